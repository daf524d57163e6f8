// The list page's printout: its title in each mode, its column titles and
// the rows' texts as typed.

#include "core/output/list_page_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/gruppen_liste.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// Each state lists mode, first and last day, group (−1 for none) and search text, and the title
// follows from them.
TEST(ListPagePrint, TitleOfPeriodGroupOrSearch) {
    const testutil::ScopedDateFormat format(0);
    const std::string work = CGruppenListe::Get().GetName(1);
    ASSERT_FALSE(work.empty());
    const struct {
        ListPageState state;
        std::string title;
    } cases[] = {
        {{kListMode, CDate(1, 6, 2008), CDate(30, 6, 2008), -1, "Zahn"}, " Juni 2008"},
        {{kListMode, CDate(1, 6, 2008), CDate(30, 6, 2008), 1, ""}, work + " Juni 2008"},
        {{kListMode, CDate(3, 6, 2008), CDate(5, 7, 2008), -1, ""}, " 03.06.2008 - 05.07.2008"},
        {{kSearchMode, CDate(1, 6, 2008), CDate(30, 6, 2008), 1, "Zahn <b>arzt"}, "Suchen nach: Zahn <b>arzt"},
    };
    // A whole month gives its name, with the group name in front or nothing (hence the leading
    // space), and any other range shows both dates. Search mode shows only the search text, tags
    // kept as typed, while list mode ignores its search text.
    for (const auto& c : cases) EXPECT_EQ(ListPrintTitle(c.state), c.title);
}

TEST(ListPagePrint, ColumnTitlesAndTypedTexts) {
    ListRow row;
    row.cells = {"20.06.2008", "", "09:00", "<b>Zahnarzt</b> & Co", "", "wöchentlich"};
    const ListPageState state{kListMode, CDate(1, 6, 2008), CDate(30, 6, 2008), -1, ""};
    CPrintDoc document;
    // Empty cells add no text command, so twelve texts come out: title, page number, six column
    // titles and four filled cells. The tag stays literal and the text is not bold.
    ASSERT_TRUE(PrintListRows(document, {row}, state));
    std::vector<std::string> texts;
    for (const CPrintCommand& command : document.Commands())
        if (command.kind == PrintCommandKind::Text) {
            texts.push_back(command.text);
            if (command.text == "<b>Zahnarzt</b> & Co") EXPECT_FALSE(command.bold);
        }
    const std::vector<std::string> expected = {" Juni 2008", "Seite 1 von 1", "Datum", "Ende", "Zeit", "Notiz",
                                               "Kontakt", "Wiederholen", "20.06.2008", "09:00",
                                               "<b>Zahnarzt</b> & Co", "wöchentlich"};
    EXPECT_EQ(texts, expected);
    CPrintDoc empty;
    // With no rows nothing is printed and the call reports false.
    EXPECT_FALSE(PrintListRows(empty, {}, state));
    EXPECT_TRUE(empty.Commands().empty());
}

}  // namespace
}  // namespace orvalo
