#pragma once
// The core cannot show a message box. It hands every error meant for the user
// to the sink the program installed: the message box when a window exists,
// standard error for the command line.

#include <string>

namespace orvalo {

enum class ErrorStyle {
    PlainWarning,  // a plain system warning (record file errors)
    Markup,        // block markup with a bold title, shown with the exclamation icon
};

class ErrorSink {
public:
    virtual ~ErrorSink() = default;
    virtual void ReportError(ErrorStyle style, const std::string& text) = 0;
};

// Writes the text to standard error (markup tags stripped).
class StderrErrorSink : public ErrorSink {
public:
    void ReportError(ErrorStyle style, const std::string& text) override;
};

// The installed sink (standard error unless the program installed another).
ErrorSink& GetErrorSink();
// Installs a sink; nullptr restores standard error. The caller keeps ownership.
void SetErrorSink(ErrorSink* sink);

// Turns block markup into plain lines: "<br>" becomes a line break, other tags vanish.
std::string MarkupToPlainText(const std::string& markup);

}  // namespace orvalo
