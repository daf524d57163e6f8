/*
 * Tests WidenedWidth, which works out how wide a dialog control must become once its German
 * caption is replaced by a translation, measuring text through the function it is given.
 * SixPerCharacter makes each expected width a plain count of characters times six.
 * StripMeasureTags is checked for which tags it removes, and IsTranslationActive is checked under
 * scoped language settings that undo themselves when they go out of scope.
 */
#include "gui/toolkit/dialog_translation.h"

#include <gtest/gtest.h>

#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Six pixels for every character, so widths follow from the texts alone.
int SixPerCharacter(std::string_view text) { return 6 * CodePointCount(text); }

// Builds a control template with only a class name and a style set, which is all WidenedWidth is
// shown reading here.
ControlTemplate Control(const char* className, std::set<std::string> styles = {}) {
    ControlTemplate control;
    control.className = className;
    control.styles = std::move(styles);
    return control;
}

// One row holds a control, its German and translated captions, its current width and height,
// whether tags are stripped before measuring, and the width expected back.
struct Row {
    std::string name;
    ControlTemplate control;
    std::string german;
    std::string translated;
    int width;
    int height;
    bool stripTags;
    int expected;
};

// gtest prints a failing parameter with this, so a failure shows the row's name instead of the
// struct's bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class WidenedWidthTest : public ::testing::TestWithParam<Row> {};

TEST_P(WidenedWidthTest, FollowsTheRule) {
    const Row& row = GetParam();
    EXPECT_EQ(WidenedWidth(row.control, row.german, row.translated, row.width, row.height, row.stripTags, SixPerCharacter),
              row.expected);
}

// A widened control gets the translation's width plus 6. A check box adds 15 for its box, so
// "Yes!" gives 24 + 6 + 15 = 45. At height 24, "Yes, please" (11 characters) gives 66 + 6 = 72,
// while at height 25 the width stays. Combo boxes, shorter, equal-length and empty-German
// captions, and controls already wide enough keep their width. Unstripped, "<text>From here:" is
// 16 characters, giving 96 + 6 = 102.
const Row kRows[] = {
    // "Okay!" 30 plus "0" 6.
    {"LongerCaptionWidensAButton", Control("button"), "OK", "Okay!", 20, 20, true, 36},
    // 24 + 6, and 15 for the box in front of a check box's text.
    {"CheckBoxAddsItsBox", Control("button", {"autocheckbox"}), "Ja", "Yes!", 20, 16, true, 45},
    {"PlainCheckBoxToo", Control("button", {"checkbox"}), "Ja", "Yes!", 20, 16, true, 45},
    {"ComboBoxNever", Control("combobox"), "Ja", "Yes, please", 20, 20, true, 20},
    {"TwentyFivePixelsTallStays", Control("static"), "Ja", "Yes, please", 20, 25, true, 20},
    {"TwentyFourPixelsTallWidens", Control("static"), "Ja", "Yes, please", 20, 24, true, 72},
    {"ShorterTranslationStays", Control("static"), "Abbrechen", "Cancel", 10, 20, true, 10},
    {"EqualLengthStays", Control("static"), "Datum", "Dates", 10, 20, true, 10},
    {"EmptyGermanStays", Control("static"), "", "Something", 10, 20, true, 10},
    {"WideEnoughStays", Control("static"), "Ja", "Yes!", 100, 20, true, 100},
    // "From here:" is 10 characters once the tag is gone.
    {"DialogsMeasureWithoutTags", Control("button"), "<text>Von:", "<text>From here:", 20, 20, true, 66},
    {"PagesMeasureTheTranslationUnchanged", Control("button"), "<text>Von:", "<text>From here:", 20, 20, false, 102},
};

INSTANTIATE_TEST_SUITE_P(Rows, WidenedWidthTest, ::testing::ValuesIn(kRows), testutil::RowName());

TEST(DialogTranslationTest, StripsOnlyTheTagsThatTakeNoRoom) {
    // Opening and closing html, strong and link tags, "<line>", "</big>" and "<text>" are all
    // removed. The second check shows "<big>" and "<b>" are left in place.
    EXPECT_EQ(StripMeasureTags("<html><strong>A</strong> <link>B</link><line></big><text>"), "A B");
    EXPECT_EQ(StripMeasureTags("<big><b>Titel"), "<big><b>Titel");
}

// Translation counts as active only when a table is set and the language index is not 0. Each
// ScopedLanguage undoes itself on leaving its block, so the last check is false again.
TEST(DialogTranslationTest, ActiveOnlyWithAnotherLanguageAndATable) {
    testutil::TempFolder folder;
    const std::string table = folder.Write("lang_termin.ini", "[Sprachen]\r\nitem=Ja##Yes\r\n");
    EXPECT_FALSE(IsTranslationActive());
    {
        testutil::ScopedLanguage german(table, 0);
        EXPECT_FALSE(IsTranslationActive());
    }
    {
        testutil::ScopedLanguage english(table, 2);
        EXPECT_TRUE(IsTranslationActive());
    }
    EXPECT_FALSE(IsTranslationActive());
}

}  // namespace
}  // namespace orvalo
