#pragma once
// Errors met while a view paints must not open a message box there: a modal
// box inside a paint event runs an event loop in the middle of painting. This
// sink keeps the reports while it is installed and hands them to the sink
// installed before it once the current event is over.

#include <string>
#include <utility>
#include <vector>

#include "core/util/error_sink.h"

namespace orvalo {

class ScopedDeferredErrors : public ErrorSink {
public:
    ScopedDeferredErrors();
    ~ScopedDeferredErrors() override;
    ScopedDeferredErrors(const ScopedDeferredErrors&) = delete;
    ScopedDeferredErrors& operator=(const ScopedDeferredErrors&) = delete;

    void ReportError(ErrorStyle style, const std::string& text) override;

private:
    ErrorSink* previous_;
    std::vector<std::pair<ErrorStyle, std::string>> kept_;
};

}  // namespace orvalo
