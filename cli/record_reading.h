#pragma once
// What the commands that read a data folder share: dates on the command
// line, and opening the record file for reading only, with its errors on
// the command's error output.

#include <iosfwd>
#include <string>

#include "core/util/date.h"
#include "core/util/error_sink.h"

namespace orvalo::cli {

// Exactly YYYY-MM-DD, a real calendar day from 1800 to 2100: nothing is clamped or guessed.
bool ParseIsoDate(const std::string& text, CDate& date);
std::string IsoDate(const CDate& date);

// Settles the base folder and makes its record file the program's, read-only:
// the command only looks, so nothing is created, repaired or written. False
// (with the message written) for a missing folder or an unreadable or foreign file.
bool OpenRecordFileToRead(std::ostream& err);

// Keeps what the record file reports, for the command's own error output and status.
class CollectingSink : public ErrorSink {
public:
    explicit CollectingSink(std::ostream& err);
    ~CollectingSink() override;
    CollectingSink(const CollectingSink&) = delete;
    CollectingSink& operator=(const CollectingSink&) = delete;

    void ReportError(ErrorStyle style, const std::string& text) override;
    bool failed = false;

private:
    std::ostream& err_;
};

}  // namespace orvalo::cli
