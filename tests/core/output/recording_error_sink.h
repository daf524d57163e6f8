#pragma once
// Collects the errors the core reports while it is installed.

#include <string>
#include <vector>

#include "core/util/error_sink.h"

namespace orvalo::testing {

class RecordingErrorSink : public ErrorSink {
public:
    RecordingErrorSink() { SetErrorSink(this); }
    ~RecordingErrorSink() override { SetErrorSink(nullptr); }
    RecordingErrorSink(const RecordingErrorSink&) = delete;
    RecordingErrorSink& operator=(const RecordingErrorSink&) = delete;

    void ReportError(ErrorStyle, const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

}  // namespace orvalo::testing
