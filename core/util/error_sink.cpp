/*
 * Turns markup error text into plain lines for standard error. Also keeps the installed sink
 * pointer, which GetErrorSink falls back from to the static standard-error sink.
 */
#include "core/util/error_sink.h"

#include <cstdio>

#include "core/util/markup_text.h"

namespace orvalo {

std::string MarkupToPlainText(const std::string& markup) {
    std::string out;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] != '<') {
            out += markup[i];
            continue;
        }
        const std::size_t end = markup.find('>', i);
        // A '<' without a later '>' is copied with the rest of the text unchanged.
        if (end == std::string::npos) {
            out += markup.substr(i);
            break;
        }
        const std::string tag = markup.substr(i + 1, end - i - 1);
        // Only br, p and /p become line breaks; any other tag is dropped, so "<b>Title</b><p>x"
        // gives "Title\nx".
        if (tag == "br" || tag == "p" || tag == "/p") out += '\n';
        i = end;
    }
    // Unescaping runs last, so characters it produces are never taken for tags.
    return UnescapeMarkup(out);
}

void StderrErrorSink::ReportError(ErrorStyle style, const std::string& text) {
    // PlainWarning text is written as it is.
    const std::string plain = style == ErrorStyle::Markup ? MarkupToPlainText(text) : text;
    std::fprintf(stderr, "%s\n", plain.c_str());
}

namespace {
ErrorSink* installedSink = nullptr;
}

ErrorSink& GetErrorSink() {
    // Constructed on first call and used whenever no sink is installed.
    static StderrErrorSink stderrSink;
    return installedSink ? *installedSink : stderrSink;
}

void SetErrorSink(ErrorSink* sink) { installedSink = sink; }

}  // namespace orvalo
