/*
 * Checks ClassifyControl, which takes a dialog control template and its caption and returns the
 * kind of control to build, the caption it should show and settings for some variants. A table of
 * rows drives one parameterised test: each row gives a template built by Control, the raw caption,
 * and the expected kind and shown caption. Separate tests then read the side settings of the
 * variants and the two trailing arguments that keep owner-drawn combos and lists in their standard
 * form.
 */
#include "gui/toolkit/tagged_caption.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Builds a minimal template from a class name and a style set, which together with the caption
// decide the kind; the id defaults to 100, and the Panel row is the only one that passes another
// id, 1000.
ControlTemplate Control(const char* className, std::set<std::string> styles = {}, int id = 100) {
    ControlTemplate control;
    control.id = id;
    control.className = className;
    control.styles = std::move(styles);
    return control;
}

// One table entry: name labels the generated test, control and caption are the inputs, and kind
// and shown are the expected results, where shown is the caption after any recognised tag has been
// handled.
struct Row {
    std::string name;
    ControlTemplate control;
    std::string caption;
    ControlKind kind;
    std::string shown;
};

// gtest prints a failing parameter through PrintTo; printing only the name keeps failure messages
// to the row's label instead of a dump of the whole template.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class ClassifyTest : public ::testing::TestWithParam<Row> {};

TEST_P(ClassifyTest, ChoosesTheControlAndItsCaption) {
    const Row& row = GetParam();
    const ClassifiedControl result = ClassifyControl(row.control, row.caption);
    EXPECT_EQ(result.kind, row.kind);
    EXPECT_EQ(result.caption, row.shown);
}

// Tags match in any case (<CHECK>) and are usually stripped from the shown caption, but not
// always: <group> keeps its tag, <colwnd> shows nothing, <itext>sym:12 drops both tag and number,
// and an unknown tag such as <blink> stays on a push button. Without a tag the class and styles
// decide, and an empty caption on a plain button gives PlainButton, not PushButton.
const Row kRows[] = {
    {"CheckBoxStyle", Control("button", {"autocheckbox"}), "Termin ist erledigt", ControlKind::CheckBox, "Termin ist erledigt"},
    {"CheckTagWithText", Control("button"), "<check>Diesen Hinweis nicht mehr anzeigen", ControlKind::CheckBox,
     "Diesen Hinweis nicht mehr anzeigen"},
    {"CheckTagAlone", Control("button"), "<check>", ControlKind::CheckBox, ""},
    {"CheckTagAnyCase", Control("button"), "<CHECK>x", ControlKind::CheckBox, "x"},
    {"Html", Control("button"), "<html><strong>Hallo</strong>", ControlKind::HtmlView, "<strong>Hallo</strong>"},
    {"Text", Control("button"), "<text><b>Zeitraum wählen", ControlKind::TextBox, "<b>Zeitraum wählen"},
    {"Head", Control("button"), "<head>Kopf", ControlKind::HeadBox, "Kopf"},
    {"Label", Control("button"), "<htext><big><b>Wartung", ControlKind::HtmlLabel, "<big><b>Wartung"},
    {"LabelWithIcon", Control("button"), "<itext>sym:12Hinweis", ControlKind::HtmlLabel, "Hinweis"},
    {"LinkButton", Control("button"), "<lbutton>A|B", ControlKind::LinkButton, "A|B"},
    {"ColumnWindow", Control("button"), "<colwnd>Spalten", ControlKind::ColumnWnd, ""},
    {"HeadlineOne", Control("button"), "<h1>Titel\nUnter", ControlKind::Headline, "Titel\nUnter"},
    {"HeadlineTwo", Control("button"), "<h2>Titel", ControlKind::Headline, "Titel"},
    {"Tab", Control("button"), "<tab>Terminliste|Suchen", ControlKind::Tab, "Terminliste|Suchen"},
    {"TextWindow", Control("button"), "<textwnd>", ControlKind::TextWnd, ""},
    {"HeadWindowBold", Control("button"), "<headwnd><b>Kopf", ControlKind::TextWnd, "Kopf"},
    {"ButtonBar", Control("button"), "<buttonbar>A|B", ControlKind::ButtonBar, "A|B"},
    {"Calendar", Control("button"), "<cal>", ControlKind::BitmapButton, ""},
    {"Sum", Control("button"), "<sum>", ControlKind::BitmapButton, ""},
    {"Line", Control("button"), "<line>", ControlKind::Line, ""},
    {"GrayLine", Control("button"), "<grayline>", ControlKind::Line, ""},
    {"ImageButton", Control("button"), "<img>", ControlKind::ImageButton, ""},
    {"GroupList", Control("button"), "<group>Gruppen", ControlKind::GroupList, "<group>Gruppen"},
    {"PushButton", Control("button", {"default"}), "&Abbrechen", ControlKind::PushButton, "&Abbrechen"},
    {"LinkStyle", Control("button"), "<u>Mehr", ControlKind::PushButton, "Mehr"},
    {"FlatStyle", Control("button"), "<newstyle>Flach", ControlKind::PushButton, "Flach"},
    {"UnknownTagStaysOnTheButton", Control("button"), "<blink>Hallo", ControlKind::PushButton, "<blink>Hallo"},
    {"OwnerDrawnView", Control("button", {"ownerdraw"}), "", ControlKind::OwnerDrawn, ""},
    {"EmptyPushButton", Control("button"), "", ControlKind::PlainButton, ""},
    {"Panel", Control("static", {"hidden"}, 1000), "", ControlKind::Panel, ""},
    {"StaticText", Control("static", {"centre"}), "Datum:", ControlKind::StaticText, "Datum:"},
    {"StaticBitmap", Control("static", {"bitmap"}), "24593", ControlKind::StaticBitmap, "24593"},
    {"Edit", Control("edit"), "", ControlKind::Edit, ""},
    {"MultiLineEdit", Control("edit", {"multiline"}), "", ControlKind::MultiLineEdit, ""},
    {"OwnerDrawnCombo", Control("combobox", {"dropdownlist", "ownerdraw"}), "", ControlKind::BitmapCombo, ""},
    {"PlainCombo", Control("combobox", {"dropdownlist"}), "", ControlKind::ComboBox, ""},
    {"OwnerDrawnList", Control("listbox", {"ownerdraw"}), "", ControlKind::BitmapList, ""},
    {"ListView", Control("listview", {"report"}), "", ControlKind::ListView, ""},
    {"UnknownClass", Control("trackbar"), "x", ControlKind::Unknown, "x"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ClassifyTest, ::testing::ValuesIn(kRows), testutil::RowName());

TEST(ClassifyControlTest, SettingsOfTheVariants) {
    // The 3state style sets threeState, while autocheckbox alone does not.
    EXPECT_TRUE(ClassifyControl(Control("button", {"3state"}), "Drei").threeState);
    EXPECT_FALSE(ClassifyControl(Control("button", {"autocheckbox"}), "Zwei").threeState);

    // <itext> reads the number after sym: as iconIndex and removes it; <htext> with sym:Text keeps
    // it as caption and leaves iconIndex at -1.
    const ClassifiedControl icon = ClassifyControl(Control("button"), "<itext>sym:12Hinweis");
    EXPECT_EQ(icon.labelAlign, LabelAlign::Icon);
    EXPECT_EQ(icon.iconIndex, 12);
    EXPECT_EQ(ClassifyControl(Control("button"), "<btext>x").labelAlign, LabelAlign::Bottom);
    EXPECT_EQ(ClassifyControl(Control("button"), "<ctext>x").labelAlign, LabelAlign::Centre);
    EXPECT_EQ(ClassifyControl(Control("button"), "<htext>sym:Text").iconIndex, -1);
    EXPECT_EQ(ClassifyControl(Control("button"), "<htext>sym:Text").caption, "sym:Text");

    // <cal> and <sum> each get a normal and a pressed bitmap id, the pressed id one below the
    // normal one in both cases.
    const ClassifiedControl calendar = ClassifyControl(Control("button"), "<cal>");
    EXPECT_EQ(calendar.normalBitmap, 24579);
    EXPECT_EQ(calendar.pressedBitmap, 24578);
    const ClassifiedControl sum = ClassifyControl(Control("button"), "<sum>");
    EXPECT_EQ(sum.normalBitmap, 24581);
    EXPECT_EQ(sum.pressedBitmap, 24580);

    // <h1> and <h2> both classify as Headline; only <h1> sets oneLineHeadline.
    EXPECT_TRUE(ClassifyControl(Control("button"), "<h1>x").oneLineHeadline);
    EXPECT_FALSE(ClassifyControl(Control("button"), "<h2>x").oneLineHeadline);
    EXPECT_TRUE(ClassifyControl(Control("button"), "<grayline>").grayLine);
    EXPECT_EQ(ClassifyControl(Control("button"), "<bluewnd>").textWnd, TextWndLook::Blue);
    // A <b> after <headwnd> sets bold and is removed, so the HeadWindowBold row shows just Kopf.
    const ClassifiedControl head = ClassifyControl(Control("button"), "<headwnd><b>Kopf");
    EXPECT_EQ(head.textWnd, TextWndLook::Head);
    EXPECT_TRUE(head.bold);
    EXPECT_EQ(ClassifyControl(Control("button"), "<u>Mehr").buttonLook, ButtonLook::Link);
    EXPECT_EQ(ClassifyControl(Control("button"), "<newstyle>x").buttonLook, ButtonLook::Flat);
}

// The combo call passes false as the fourth argument and the list call false as the third, each
// with the other flag true, and both fall back to the standard kind despite the ownerdraw style.
TEST(ClassifyControlTest, ListsAndCombosKeepTheStandardFormWhenTheirFlagIsOff) {
    EXPECT_EQ(ClassifyControl(Control("combobox", {"ownerdraw"}), "", true, false).kind, ControlKind::ComboBox);
    EXPECT_EQ(ClassifyControl(Control("listbox", {"ownerdraw"}), "", false, true).kind, ControlKind::ListBox);
}

}  // namespace
}  // namespace orvalo
