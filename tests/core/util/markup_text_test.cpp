/*
 * Typed text is escaped for markup, unescaped back, and rendered to plain text. File error
 * messages are markup too, so a file name in them must survive that rendering.
 */
#include "core/util/markup_text.h"

#include <gtest/gtest.h>

#include "core/util/error_sink.h"
#include "core/util/file_error.h"

namespace orvalo {
namespace {

struct EscapeRow {
    const char* typed;
    const char* escaped;
};

// A typed "&lt;" becomes "&amp;lt;", so unescaping returns those four characters rather than '<'.
const EscapeRow kEscapeRows[] = {
    {"Zahnarzt <b>fett</b>", "Zahnarzt &lt;b&gt;fett&lt;/b&gt;"},
    {"a<b ok", "a&lt;b ok"},
    {"Erinnerungstest <Chef> & Co", "Erinnerungstest &lt;Chef&gt; &amp; Co"},
    {"&lt; stays", "&amp;lt; stays"},
    {"plain Text äöü", "plain Text äöü"},
    {"", ""},
};

TEST(MarkupText, EscapedTextHasNoTagAndComesBackAsTyped) {
    for (const EscapeRow& row : kEscapeRows) {
        const std::string escaped = EscapeMarkup(row.typed);
        EXPECT_EQ(escaped, row.escaped);
        EXPECT_EQ(escaped.find('<'), std::string::npos);
        EXPECT_EQ(UnescapeMarkup(escaped), row.typed);
        // Wrapped in <strong> with a trailing <br>, the escaped text renders to exactly what was
        // typed, with <br> as a newline.
        EXPECT_EQ(MarkupToPlainText("<strong>" + escaped + "</strong><br>"), std::string(row.typed) + "\n");
    }
}

TEST(MarkupText, AnAmpersandOfNoEscapeStaysAsItIs) {
    // Only complete escapes with their semicolon are replaced, and "&amp;amp;" loses just one
    // level.
    EXPECT_EQ(UnescapeMarkup("A & B &amp C &gt"), "A & B &amp C &gt");
    EXPECT_EQ(UnescapeMarkup("&amp;amp;"), "&amp;");
}

TEST(MarkupText, FileErrorShowsTheFileNameAsItIs) {
    const std::string name = "/home/anna/<alt> & neu.pdf";
    // The name must appear whole on a line of its own in the plain text, so its '<' and '&' were
    // escaped in the message.
    EXPECT_NE(MarkupToPlainText(FileErrorMessage(name, 13)).find("\n" + name + "\n"), std::string::npos)
        << FileErrorMessage(name, 13);
}

}  // namespace
}  // namespace orvalo
