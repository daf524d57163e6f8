/*
 * Tests the text format of menus and dialogs. ParseMenus and ParseDialogs read line-based blocks
 * closed by end, with quoted captions, backslash escapes, # comments, numbers and trailing style
 * words. Each problem is appended to a vector as "file:line: message" instead of stopping the
 * parse. The resources built into the program are then checked to parse without problems and to
 * hold some known ids. Every German text shown in a dialog or menu must also have an English line
 * in the shipped language table.
 */
#include "gui/toolkit/resource_templates.h"

#include <gtest/gtest.h>

#include "core/util/cp1252.h"
#include "core/util/language_table.h"

#include <algorithm>
#include <cctype>
#include "support/temp_folder.h"

namespace orvalo {
namespace {

TEST(ResourceTemplatesTest, ParsesNestedMenus) {
    std::vector<std::string> problems;
    // Menu 7 holds popup "&Datei", which holds item 5, a separator and popup "Unter" with item 6.
    // The & stays in the text, the trailing # comment is dropped, and \" becomes a quote.
    const auto menus = ParseMenus(
        "# comment\nmenu 7\n  popup \"&Datei\"\n    item 5 \"&Neu\"  # trailing comment\n    separator\n"
        "    popup \"Unter\"\n      item 6 \"Sag \\\"Hallo\\\"\"\n    end\n  end\nend\n",
        "t", problems);
    // gtest evaluates the streamed message only on failure, so problems.front() is never called on
    // an empty vector.
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(menus.size(), 1u);
    const MenuItem& popup = menus[0].items.at(0);
    EXPECT_EQ(popup.text, "&Datei");
    ASSERT_EQ(popup.items.size(), 3u);
    EXPECT_EQ(popup.items[0].command, 5);
    EXPECT_EQ(popup.items[1].kind, MenuItem::Kind::Separator);
    EXPECT_EQ(popup.items[2].items.at(0).text, "Sag \"Hallo\"");
}

TEST(ResourceTemplatesTest, ParsesDialogWithFontFlagsAndStyles) {
    std::vector<std::string> problems;
    // A dialog line gives id, caption, width and height, then an optional font size and face, then
    // style words. A control line gives id, class, caption, x, y, width, height and its styles.
    const auto dialogs = ParseDialogs(
        "dialog 9 \"Titel\" 200 100 font 8 \"MS Shell Dlg\" child nowiden\n"
        "  control 1 button \"OK\" 143 79 50 14 default tabstop\n"
        "  control -1 static \"Zeile\\nzwei\" 7 7 50 8\nend\n",
        "t", problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(dialogs.size(), 1u);
    const DialogTemplate& dialog = dialogs[0];
    EXPECT_EQ(dialog.fontFace, "MS Shell Dlg");
    EXPECT_TRUE(dialog.Has("nowiden"));
    // Find looks controls up by id, while controls[] indexes by position. The static text with id
    // -1 is the second control, and its \n has become a newline.
    ASSERT_NE(dialog.Find(1), nullptr);
    EXPECT_TRUE(dialog.Find(1)->Has("default"));
    EXPECT_EQ(dialog.Find(1)->x, 143);
    EXPECT_EQ(dialog.controls[1].caption, "Zeile\nzwei");
}

// name labels the case in the test name, text is the input, and problem is the expected first
// message.
struct BadCase {
    const char* name;
    const char* text;
    const char* problem;
};

class BadResourceTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadResourceTest, ReportsLineAndKeepsGoing) {
    std::vector<std::string> problems;
    ParseDialogs(GetParam().text, "x.dlg", problems);
    ASSERT_FALSE(problems.empty());
    // Only the first problem is compared; parsing goes on after it, so more problems may follow.
    EXPECT_EQ(problems.front(), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadResourceTest,
    ::testing::Values(BadCase{"MissingEnd", "dialog 1 \"a\" 10 10\n", "x.dlg:1: missing end"},
                      BadCase{"UnterminatedString", "dialog 1 \"a 10 10\nend\n", "x.dlg:1: unterminated string"},
                      BadCase{"BadNumber", "dialog 1 \"a\" 10 10\ncontrol 1 button \"b\" 1 2 x 4\nend\n",
                              "x.dlg:2: expected control <id> <class> \"<caption>\" x y w h [styles] or end"},
                      BadCase{"NotADialog", "menu 4\n", "x.dlg:1: expected dialog <id> \"<caption>\" <width> <height> ..."}),
    testutil::RowName());

TEST(CompiledResourcesTest, ParseCleanlyAndHoldTheMessageBox) {
    // ResourceProblems collects what parsing the built-in resources reported. The ids looked up
    // must exist, and an unknown id gives nullptr.
    EXPECT_TRUE(ResourceProblems().empty()) << ResourceProblems().front();
    const DialogTemplate* box = FindDialogTemplate(112);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, "Hinweis");
    EXPECT_EQ(box->width, 274);
    EXPECT_EQ(box->height, 63);
    ASSERT_NE(FindMenuResource(155), nullptr);
    ASSERT_NE(FindToolbarResource(155), nullptr);
    ASSERT_NE(FindAcceleratorTable(128), nullptr);
    EXPECT_EQ(FindDialogTemplate(4711), nullptr);
}

// Every German text of a menu or dialog needs its English line in the shipped table.
class EnglishCoverage {
public:
    // ORVALO_DATA_DIR is a compile-time definition, so the check reads the table in the program's
    // data folder.
    EnglishCoverage() { table_.LoadFile(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini"); }
    void Check(const std::string& text, const std::string& where) {
        if (!NeedsTranslation(text)) return;
        // The first row whose column 0 equals the text, ignoring case, decides; its column 2 is
        // taken as the English text and must not be empty.
        for (std::size_t row = 0; row < table_.RowCount(); ++row)
            if (EqualsIgnoreCase(table_.Entry(row, 0), text)) {
                EXPECT_FALSE(table_.Entry(row, 2).empty()) << where << ": empty English for \"" << text << "\"";
                return;
            }
        ADD_FAILURE() << where << ": no English line for \"" << text << "\"";
    }
    // Recurses into popups so nested items are checked too.
    void CheckItems(const std::vector<MenuItem>& items, const std::string& where) {
        for (const MenuItem& item : items) {
            Check(item.text, where);
            CheckItems(item.items, where);
        }
    }

private:
    // Texts without a letter (numbers, "...") and a bare tag like "<cal>" need none.
    static bool NeedsTranslation(const std::string& text) {
        // "<cal>" is a bare tag because it starts with '<' and its first '>' is the last character
        // (index 4 of 5). "<b>Neu" has its first '>' at 2, not 5, so it still needs a line.
        const bool bareTag = !text.empty() && text.front() == '<' && text.find('>') == text.size() - 1;
        return !bareTag && std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    }
    CLanguageTable table_;
};

TEST(CompiledResourcesTest, EveryTextHasAnEnglishLine) {
    EnglishCoverage coverage;
    // Checks every dialog's caption and each control caption, except on bitmap and icon controls.
    for (int id : AllDialogIds()) {
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        const std::string where = "dialog " + std::to_string(id);
        coverage.Check(dialog.caption, where);
        for (const ControlTemplate& control : dialog.controls)
            if (!control.Has("bitmap") && !control.Has("icon")) coverage.Check(control.caption, where);
    }
    // Menus are listed by id; a missing one stops the test with its id in the message.
    for (int id : {128, 129, 152, 154, 155, 162, 163, 164, 171, 172, 173, 174, 175, 194}) {
        const MenuResource* menu = FindMenuResource(id);
        ASSERT_NE(menu, nullptr) << id;
        coverage.CheckItems(menu->items, "menu " + std::to_string(id));
    }
}

}  // namespace
}  // namespace orvalo
