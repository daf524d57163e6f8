// The options page: its board of entries, scrolling and links.

#include "gui/app/option_dlg.h"

#include <gtest/gtest.h>

#include "gui/app/option_ctrl.h"
#include "gui/platform/bitmap_resources.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Text id whose string splits into the three parts of an entry. The assertions on entry 0 show
// them in order: title, description and link.
constexpr int kSettingsText = 1062;
constexpr int kNoBarsText = 1069;  // a message: no "|" at all

// The fixture only keeps a testutil::ProgramTheme alive for the whole of each test, so every board
// below is built and laid out while it exists.
class OptionCtrlTest : public ::testing::Test {
protected:
    testutil::ProgramTheme theme;
};

// AddEntry returns the index of the new entry, or -1 when it refuses the text or the board is
// full. A refused text leaves the count unchanged, here at 0.
TEST_F(OptionCtrlTest, AnEntryNeedsThreePartsAndTheBoardHoldsTwenty) {
    COptionCtrl board;
    EXPECT_EQ(board.AddEntry(kNoBarsText, 0, 1), -1);
    EXPECT_EQ(board.EntryCount(), 0);
    EXPECT_EQ(board.AddEntry(kSettingsText, 4, 32854), 0);
    EXPECT_EQ(board.GetEntry(0).title, "Programm-Einstellungen");
    EXPECT_EQ(board.GetEntry(0).description, "Ändern Sie hier diverse Grundeinstellungen für den Orvalo");
    EXPECT_EQ(board.GetEntry(0).link, "Grundeinstellungen öffnen...");
    // Each entry gets its own command (32854 + i), so the check after the refused twenty-first add
    // can tell the last accepted entry from the rejected one.
    for (int i = 1; i < COptionCtrl::kMaxEntries; ++i) EXPECT_EQ(board.AddEntry(kSettingsText, 4, 32854 + i), i);
    EXPECT_EQ(board.AddEntry(kSettingsText, 4, 1), -1) << "the twenty-first entry";
    // Entry kMaxEntries - 1 still holds its own command 32854 + 19, not the 1 of the refused add,
    // so a full board overwrites nothing.
    EXPECT_EQ(board.GetEntry(COptionCtrl::kMaxEntries - 1).command, 32854 + COptionCtrl::kMaxEntries - 1);
}

// Even entries go left, odd ones right, each below the one before in its column.
TEST_F(OptionCtrlTest, TwoColumnsWithLinksBelowTheirTexts) {
    COptionCtrl board;
    // At a width of 600 the right column starts past 250. A height of 100 is less than four
    // entries need, so the content is taller than the widget.
    board.resize(600, 100);
    for (int i = 0; i < 4; ++i) board.AddEntry(kSettingsText, 4, 100 + i);
    // Reading ContentHeight lays the board out. The entry geometry checked below is only
    // meaningful after this call.
    ASSERT_GT(board.ContentHeight(), 100);
    const auto& e0 = board.GetEntry(0);
    const auto& e1 = board.GetEntry(1);
    const auto& e2 = board.GetEntry(2);
    EXPECT_EQ(e0.columnLeft, 0);
    EXPECT_GT(e1.columnLeft, 250);
    EXPECT_EQ(e0.linkRect.left, COptionCtrl::kTextIndent);
    EXPECT_EQ(e1.top, 0);
    // Entry 2 starts exactly where entry 0 ends, so entries in one column touch with no gap
    // between them.
    EXPECT_EQ(e2.top, e0.top + e0.height);
    EXPECT_GT(e0.linkRect.top, e0.top);
    // The link lies inside its own entry's band: below the entry's top and above the next entry in
    // the column.
    EXPECT_LT(e0.linkRect.bottom, e2.top);
}

TEST_F(OptionCtrlTest, AClickOnALinkAfterScrollingRunsTheEntryUnderThePointer) {
    COptionCtrl board;
    // A height of 90 cannot show seven entries, so ScrollMax is positive.
    board.resize(400, 90);
    for (int i = 0; i < 7; ++i) board.AddEntry(kSettingsText, 4, 100 + i);
    board.show();
    ASSERT_GT(board.ScrollMax(), 0);
    board.SetScrollPos(board.ScrollMax());
    EXPECT_EQ(board.ScrollPos(), board.ScrollMax());
    // A position past the maximum is clamped to ScrollMax, not stored as given.
    board.SetScrollPos(board.ScrollMax() + 500);
    EXPECT_EQ(board.ScrollPos(), board.ScrollMax()) << "the position stays within the range";

    const COptionCtrl::Entry& last = board.GetEntry(6);
    // Entry rectangles are in content coordinates, and subtracting ScrollPos turns them into
    // widget coordinates. For example, a link top of 300 at position 250 gives y = 52. The two
    // asserts make sure that point is visible.
    const QPoint onLink(last.linkRect.left + 3, last.linkRect.top + 2 - board.ScrollPos());
    ASSERT_GE(onLink.y(), 0);
    ASSERT_LT(onLink.y(), board.height());
    std::vector<int> chosen;
    QObject::connect(&board, &COptionCtrl::commandChosen, [&](int command) { chosen.push_back(command); });
    testutil::Click(&board, onLink);
    // Entry 6 was added with command 100 + 6, so a hit on its link emits 106.
    EXPECT_EQ(chosen, std::vector<int>{106});
    EXPECT_EQ(board.cursor().shape(), LoadCursorResource(kHandCursor).shape()) << "the hand over a link";
    EXPECT_NE(board.cursor().shape(), Qt::ArrowCursor);

    board.SetScrollPos(0);
    // After scrolling back to 0 the same widget point lies over other content, so CommandAt
    // applies the scroll offset before hit-testing.
    EXPECT_NE(board.CommandAt({onLink.x(), onLink.y()}), 106);
}

TEST_F(OptionCtrlTest, AGreyedEntryRunsNothing) {
    COptionCtrl board;
    board.resize(400, 300);
    board.AddEntry(kSettingsText, 4, 100);
    board.EnableEntry(0, false);
    board.show();
    // The layout comes first, so linkRect is filled in before the click point is taken from it.
    ASSERT_GT(board.ContentHeight(), 0);  // lays the board out
    const PxRect link = board.GetEntry(0).linkRect;
    std::vector<int> chosen;
    QObject::connect(&board, &COptionCtrl::commandChosen, [&](int command) { chosen.push_back(command); });
    testutil::Click(&board, QPoint(link.left + 2, link.top + 2));
    EXPECT_TRUE(chosen.empty());
    // Re-enabling the entry makes the very same click emit its command 100.
    board.EnableEntry(0, true);
    testutil::Click(&board, QPoint(link.left + 2, link.top + 2));
    EXPECT_EQ(chosen, std::vector<int>{100});
}

TEST_F(OptionCtrlTest, ThePageListsItsEntriesAllUsable) {
    // The German titles in page order with their commands; the page is compared as a whole, so
    // order matters.
    const std::vector<std::pair<int, std::string>> expected = {
        {32854, "Programm-Einstellungen"}, {32774, "Termingruppen"}, {32811, "Feiertage"}, {32776, "Datensicherung"},
        {32778, "Wiederherstellen"},       {32862, "Daten übernehmen"}, {32877, "Wartung"},
        {32950, "Kalender importieren"},   {32951, "Kalender exportieren"}};
    COptionDlg page;
    page.resize(800, 480);
    page.show();
    std::vector<std::pair<int, std::string>> entries;
    for (int i = 0; i < page.Board()->EntryCount(); ++i)
        entries.emplace_back(page.Board()->GetEntry(i).command, page.Board()->GetEntry(i).title);
    EXPECT_EQ(entries, expected);
    for (int i = 0; i < page.Board()->EntryCount(); ++i) EXPECT_TRUE(page.Board()->GetEntry(i).enabled) << i;
    // value_or(true) lets the test pass when IsCommandEnabled returns no value; only a present
    // false fails.
    EXPECT_TRUE(page.IsCommandEnabled(32862).value_or(true));
    testutil::SaveSnapshot(page.RenderClient(), "option_page_de");
}

TEST_F(OptionCtrlTest, ThePageInEnglish) {
    // Language index 2 switches the texts for the scope of this object, so the first title comes
    // out in English.
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    COptionDlg page;
    page.resize(800, 480);
    page.show();
    EXPECT_EQ(page.Board()->GetEntry(0).title, "Program settings");
    testutil::SaveSnapshot(page.RenderClient(), "option_page_en");
}

TEST(OptionDlgHeader, PictureByLanguage) {
    // HeaderBitmap maps a language index to a bitmap id; index 5 gives the same id as index 0.
    EXPECT_EQ(COptionDlg::HeaderBitmap(0), 145);
    EXPECT_EQ(COptionDlg::HeaderBitmap(1), 209);
    EXPECT_EQ(COptionDlg::HeaderBitmap(2), 210);
    EXPECT_EQ(COptionDlg::HeaderBitmap(3), 215);
    EXPECT_EQ(COptionDlg::HeaderBitmap(4), 219);
    EXPECT_EQ(COptionDlg::HeaderBitmap(5), 145);
}

}  // namespace
}  // namespace orvalo
