/*
 * Checks the mailto URLs built by MailToUrl and the routing of web links and mail through an
 * installable URL opener. The opener set here records each encoded URL instead of opening it, and
 * is cleared afterwards. Blank links and mail without an address fail before reaching the opener.
 */
#include "gui/platform/shell_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvalo {
namespace {

// Returns the percent-encoded form, so the expectations show exactly which characters were
// escaped.
std::string Encoded(const QUrl& url) { return url.toEncoded().toStdString(); }

TEST(ShellOpenTest, MailToUrlEncodesAddressSubjectAndBody) {
    struct Case {
        const char* name;
        const char* address;
        const char* subject;
        const char* body;
        const char* url;
    };
    // Blanks around the address are trimmed and a plus is kept. Spaces, &, = and ? are escaped,
    // umlauts become UTF-8 bytes, and a line break becomes CR LF. A ? or = inside the address is
    // escaped too, so it cannot start extra header fields.
    const Case cases[] = {
        {"address only", "info@orvalo.de", "", "", "mailto:info@orvalo.de"},
        {"plus and blanks", " max+termine@orvalo.de ", "", "", "mailto:max+termine@orvalo.de"},
        {"subject", "a@b.de", "Termin am 3.5. & mehr", "", "mailto:a@b.de?subject=Termin%20am%203.5.%20%26%20mehr"},
        {"umlauts and line breaks", "a@b.de", "Grüße", "Zeile 1\nZeile 2=ja?",
         "mailto:a@b.de?subject=Gr%C3%BC%C3%9Fe&body=Zeile%201%0D%0AZeile%202%3Dja%3F"},
        {"hostile address", "x@y.de?cc=evil@z.de", "", "", "mailto:x@y.de%3Fcc%3Devil@z.de"},
    };
    for (const Case& c : cases) EXPECT_EQ(Encoded(MailToUrl(c.address, c.subject, c.body)), c.url) << c.name;
}

TEST(ShellOpenTest, SubjectIsCutTo255Characters) {
    const std::string subject(300, 'x');
    // Only the first 255 of the 300 characters reach the URL.
    const std::string url = Encoded(MailToUrl("a@b.de", subject, ""));
    EXPECT_EQ(url, "mailto:a@b.de?subject=" + std::string(255, 'x'));
}

TEST(ShellOpenTest, LinksGoToTheInstalledOpener) {
    std::vector<std::string> opened;
    SetUrlOpener([&](const QUrl& url) {
        opened.push_back(Encoded(url));
        return true;
    });
    EXPECT_TRUE(OpenWebLink("www.orvalo.de"));
    EXPECT_TRUE(OpenWebLink("HTTP://orvalo.de/a b"));
    EXPECT_TRUE(OpenWebLink("https://orvalo.de"));
    EXPECT_FALSE(OpenWebLink("   "));
    EXPECT_TRUE(SendMailTo("info@orvalo.de", "", "", "", true));
    EXPECT_FALSE(SendMailTo("", "Betreff", "", "", true));
    SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.orvalo.de", "http://orvalo.de/a%20b", "https://orvalo.de",
                                                "mailto:info@orvalo.de"}));
}

}  // namespace
}  // namespace orvalo
