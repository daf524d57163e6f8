/*
 * Shows markup errors in the warning-icon message box and all other errors as plain warnings.
 */
#include "gui/toolkit/message_error_sink.h"

#include "gui/toolkit/message_box.h"

namespace orvalo {

void MessageBoxErrorSink::ReportError(ErrorStyle style, const std::string& text) {
    if (style == ErrorStyle::Markup) ShowMessage(text, kMbIconWarning);
    else ShowPlainWarning(text);
}

}  // namespace orvalo
