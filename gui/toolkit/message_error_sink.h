#pragma once
// The windowed program's error sink: the core's markup errors (file errors)
// appear in the message box with the exclamation icon, the record file's
// plain warnings in a plain warning box.

#include "core/util/error_sink.h"

namespace orvalo {

class MessageBoxErrorSink : public ErrorSink {
public:
    void ReportError(ErrorStyle style, const std::string& text) override;
};

// Installs a MessageBoxErrorSink for its lifetime and restores standard error afterwards.
class ScopedMessageBoxErrorSink {
public:
    ScopedMessageBoxErrorSink() { SetErrorSink(&sink_); }
    ~ScopedMessageBoxErrorSink() { SetErrorSink(nullptr); }
    ScopedMessageBoxErrorSink(const ScopedMessageBoxErrorSink&) = delete;
    ScopedMessageBoxErrorSink& operator=(const ScopedMessageBoxErrorSink&) = delete;

private:
    MessageBoxErrorSink sink_;
};

}  // namespace orvalo
