/*
 * Construction installs the object as the core's error sink, and destruction sets the sink to none
 * rather than back to any earlier one; each report in between appends its style and text.
 */
#pragma once
// Keeps every error the core reports while it is installed.

#include <string>
#include <vector>

#include "core/util/error_sink.h"

namespace orvalo::testutil {

class RecordingErrorSink : public ErrorSink {
public:
    RecordingErrorSink() { SetErrorSink(this); }
    ~RecordingErrorSink() override { SetErrorSink(nullptr); }
    RecordingErrorSink(const RecordingErrorSink&) = delete;
    RecordingErrorSink& operator=(const RecordingErrorSink&) = delete;

    void ReportError(ErrorStyle style, const std::string& text) override {
        styles.push_back(style);
        texts.push_back(text);
    }
    // Parallel lists: index i of styles and of texts belong to the same report, kept in the order
    // reports arrived.
    std::vector<ErrorStyle> styles;
    std::vector<std::string> texts;
};

}  // namespace orvalo::testutil
