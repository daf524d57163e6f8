/*
 * Tests how CNewDialog turns a parsed dialog template into live widgets. Each control's class
 * name, styles and caption tag decide which widget class is built, and the tests check the class,
 * caption, size and look of each one. Further tests cover the translation table installed through
 * ScopedLanguage and the width rule it drives, background and panel painting into a
 * RecordingSurface, and the accessors that read and write control values by id. They also cover
 * routing of clicks and keys into the overridable handlers, tolerance of unknown ids and broken
 * templates, and the swappable modal runner. Most tests parse a template with ParseOne, construct
 * the dialog and call Initialize before touching controls; the input tests call show instead and
 * rely on it building the controls.
 */
#include "gui/toolkit/new_dialog.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/platform/recording_surface.h"
#include "gui/toolkit/dialog_units.h"
#include "gui/toolkit/html_text_ctrl.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_check_box.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/toolkit/text_wnd.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// One control of every kind the program's templates use.
constexpr const char* kEveryKind = R"(
dialog 900 "Alle Arten" 400 330 font 8 "MS Shell Dlg"
  control 1000 static "" 7 7 386 290 hidden
  control 11 button "<check>Diesen Hinweis nicht mehr anzeigen" 14 14 150 10 tabstop
  control 12 button "<check>" 170 14 20 10 tabstop
  control 13 button "<html><strong>Hallo</strong>" 14 28 150 30
  control 14 button "<text>Von:" 170 28 40 12
  control 15 button "<htext><big><b>Wartung<line>" 214 28 150 14
  control 16 button "<lbutton>Eins|Zwei" 14 62 150 12
  control 17 button "<h1>Titel" 170 62 100 14
  control 18 button "<head>Kopf" 274 62 100 12
  control 19 button "<tab>Terminliste|Suchen" 14 80 150 16
  control 20 button "<textwnd>Wert" 170 80 80 12
  control 21 button "<cal>" 254 80 14 12 tabstop
  control 22 button "<line>" 14 100 150 4
  control 23 button "<img>" 170 100 20 20
  control 24 button "<u>Mehr" 200 100 50 14 tabstop
  control 25 button "Termin ist erledigt" 14 124 150 10 autocheckbox tabstop
  control 26 static "Datum:" 14 140 60 8 centre
  control 27 static "<c>Mitte" 80 140 60 8 centre
  control 28 edit "" 14 154 60 15 tabstop
  control 29 edit "" 80 154 60 15 multiline tabstop
  control 30 combobox "" 14 174 100 80 dropdownlist ownerdraw tabstop
  control 31 combobox "" 120 174 100 80 dropdownlist sort tabstop
  control 32 listbox "" 14 192 100 40 border tabstop
  control 33 listview "" 120 192 100 40 report border tabstop
  control 34 updown "" 230 192 24 12 horz
  control 35 static "24593" 260 192 20 20 bitmap
  control 36 button "<sum>" 290 192 14 12
  control 37 button "<bluewnd>" 14 240 80 12
  control 38 button "<grayline>" 100 240 80 4
  control 39 button "<btext>unten" 190 240 80 12
  control 40 button "" 290 240 20 20 ownerdraw
  control 41 monthcal "" 320 120 70 70
  control 1 button "OK" 280 306 50 14 default tabstop
  control 2 button "&Abbrechen" 336 306 50 14 tabstop
end
)";

// Parses text as a dialog file and returns its first dialog. Any parser problem fails the current
// test and prints the first message, and dialogs.at(0) throws if the text held no dialog at all.
DialogTemplate ParseOne(const std::string& text) {
    std::vector<std::string> problems;
    std::vector<DialogTemplate> dialogs = ParseDialogs(text, "test.dlg", problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    return dialogs.at(0);
}

// Records what reaches the dialog's handlers, and the check state at the time.
class ProbeDialog : public CNewDialog {
public:
    using CNewDialog::CNewDialog;
    // Ids passed to OnCommand, in the order they arrived.
    std::vector<int> commands;
    // Each OnNotify call, kept as an (id, event) pair.
    std::vector<std::pair<int, ControlEvent>> notes;
    // GetCheck of the commanding control, read inside OnCommand. It shows whether a check box had
    // already changed state when the handler ran, and stays -1 until the first command.
    int checkAtCommand = -1;
    int okCount = 0;
    int cancelCount = 0;

protected:
    void OnCommand(int id) override {
        commands.push_back(id);
        checkAtCommand = GetCheck(id);
    }
    void OnNotify(int id, ControlEvent event) override { notes.emplace_back(id, event); }
    // Counts the call, then defers to the base class so the result and closing still happen as
    // they do without the probe.
    void OnOK() override {
        ++okCount;
        CNewDialog::OnOK();
    }
    void OnCancel() override {
        ++cancelCount;
        CNewDialog::OnCancel();
    }
};

// Uses the Qt meta-object class name, which for the program's own widgets is namespace-qualified.
// A missing control yields "none", so a comparison fails readably instead of dereferencing null.
std::string ClassOf(const QWidget* widget) { return widget != nullptr ? widget->metaObject()->className() : "none"; }

// Sends one key press synchronously with no matching release, so the dialog must react to the
// press alone.
void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

// Each test gets the program theme, a temporary folder and a language table written into it. The
// table is only consulted by tests that install it through ScopedLanguage.
class NewDialogTest : public ::testing::Test {
protected:
    testutil::ProgramTheme theme_;
    testutil::TempFolder folder_;
    // Each item pairs a German caption with its English one, separated by "##". The lookup text
    // must match the template caption exactly, tag included, as "<text>Von:" shows. The tests
    // below pass index 0 to get the German side and index 2 to get the English side.
    std::string table_ = folder_.Write(
        "lang_termin.ini",
        "[Sprachen]\r\n"
        "item=Alle Arten##Every kind\r\n"
        "item=Termin ist erledigt##The appointment has been done\r\n"
        "item=<text>Von:##<text>From the day:\r\n"
        "item=Datum:##Date of the day:\r\n"
        "item=OK##Okay, go on\r\n"
        "item=Ja##Yes, certainly\r\n"
        "item=Hoch##Tall control text\r\n");
};

// Walks every control of kEveryKind and checks the widget class its tag produced and the caption
// left after the tag is stripped. "<html>" and "<htext>" keep their markup as text. Control 27 is
// left out because its "<c>" caption is checked while painting.
TEST_F(NewDialogTest, EveryTagBecomesItsControlWithItsCaption) {
    ProbeDialog dialog(ParseOne(kEveryKind));
    dialog.Initialize();
    struct Expected {
        int id;
        const char* className;
        const char* text;
    };
    const Expected expected[] = {
        {11, "orvalo::CNewCheckBox", "Diesen Hinweis nicht mehr anzeigen"},
        {12, "orvalo::CNewCheckBox", ""},
        {13, "orvalo::CNewHtmlCtrl", "<strong>Hallo</strong>"},
        {14, "orvalo::CNewTextCtrl", "Von:"},
        {15, "orvalo::CHtmlTextCtrl", "<big><b>Wartung<line>"},
        {16, "orvalo::CLinkButtonCtrl", ""},
        {17, "orvalo::CNewHeadlineCtrl", "Titel"},
        {18, "orvalo::CNewTextCtrl", "Kopf"},
        {19, "orvalo::CMyTabCtrl", ""},
        {20, "orvalo::CTextWnd", "Wert"},
        {21, "orvalo::CMyBitmapButton", ""},
        {22, "orvalo::CLineCtrl", ""},
        {23, "orvalo::CImagelistButton", ""},
        {24, "orvalo::CNewButtonCtrl2", "Mehr"},
        {25, "orvalo::CNewCheckBox", "Termin ist erledigt"},
        {26, "orvalo::CStaticTextCtrl", "Datum:"},
        {28, "QLineEdit", ""},
        {29, "QPlainTextEdit", ""},
        {30, "orvalo::CBitmapCombo", ""},
        {31, "QComboBox", ""},
        {32, "QListWidget", ""},
        {33, "orvalo::CNewListCtrl3", ""},
        {34, "orvalo::CUpDownCtrl", ""},
        {35, "orvalo::CBitmapStatic", ""},
        {36, "orvalo::CMyBitmapButton", ""},
        {37, "orvalo::CTextWnd", ""},
        {38, "orvalo::CLineCtrl", ""},
        {39, "orvalo::CHtmlTextCtrl", "unten"},
        {40, "orvalo::CPanelCtrl", ""},
        {41, "QCalendarWidget", ""},
        {1, "orvalo::CNewButtonCtrl2", "OK"},
        {2, "orvalo::CNewButtonCtrl2", "&Abbrechen"},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(ClassOf(dialog.Control(e.id)), e.className) << "control " << e.id;
        EXPECT_EQ(dialog.GetText(e.id), e.text) << "control " << e.id;
    }
    // The hidden first static yields no widget under kPanelControlId; its rectangle becomes
    // PanelRect instead.
    EXPECT_EQ(dialog.Control(kPanelControlId), nullptr);
    // Each edge is converted separately, with right = DluToPxX(7) + DluToPxX(386). Rounding
    // therefore follows the parts and not DluToPxX(393) taken at once.
    EXPECT_EQ(dialog.PanelRect(), (PxRect{DluToPxX(7), DluToPxY(7), DluToPxX(7) + DluToPxX(386), DluToPxY(7) + DluToPxY(290)}));
    // The report-style listview, control 33, is the one recorded as the converted list.
    EXPECT_EQ(dialog.ConvertedListId(), 33);

    // The details the conversion sets.
    EXPECT_EQ(dialog.ControlAs<CMyBitmapButton>(21)->size(), QSize(20, 18));
    // The <sum> button has an empty template caption, so this bitmap value comes from the
    // conversion itself.
    EXPECT_EQ(dialog.ControlAs<CMyBitmapButton>(36)->NormalBitmap(), 24581);
    EXPECT_EQ(dialog.ControlAs<CNewButtonCtrl2>(24)->Look(), ButtonLook::Link);
    // A <grayline> gets a fixed light grey, while a plain <line> takes the theme's rule colour.
    EXPECT_EQ(dialog.ControlAs<CLineCtrl>(38)->LineColour(), Rgb(220, 220, 220));
    EXPECT_EQ(dialog.ControlAs<CLineCtrl>(22)->LineColour(), GetThemeColor(kThemeRule));
    // A <head> text is filled with the theme's head colour, a plain <text> with the panel colour.
    EXPECT_EQ(dialog.ControlAs<CNewTextCtrl>(18)->Fill(), GetThemeColor(kThemeHeadFill));
    EXPECT_EQ(dialog.ControlAs<CNewTextCtrl>(14)->Fill(), GetThemeColor(kThemePanel));
    EXPECT_TRUE(dialog.ControlAs<CNewHeadlineCtrl>(17)->IsOneLine());
    EXPECT_EQ(dialog.ControlAs<CTextWnd>(37)->Background(), Rgb(192, 220, 255));
    EXPECT_TRUE(dialog.ControlAs<QPushButton>(1)->isDefault());
    // The dialog's own size is the template's 400 by 330 units converted to pixels.
    EXPECT_EQ(dialog.size(), QSize(DluToPxX(400), DluToPxY(330)));
}

// The assertion pins the conversion so the numbers mean something: 15 units are 24 pixels. The
// single-line edit 28 is capped at 20 pixels, while the multiline edit 29 keeps all 24.
TEST_F(NewDialogTest, SingleLineEditsAreAtMostTwentyPixelsTall) {
    CNewDialog dialog(ParseOne(kEveryKind));
    dialog.Initialize();
    ASSERT_EQ(DluToPxY(15), 24);
    EXPECT_EQ(dialog.ControlRect(28).Height(), 20);
    EXPECT_EQ(dialog.ControlRect(29).Height(), 24);
}

TEST_F(NewDialogTest, StaticTextsAreDrawnLeftUnlessTheyAskForTheCentre) {
    CNewDialog dialog(ParseOne(kEveryKind));
    dialog.Initialize();
    // Mask of the alignment bits; a value of 0 means left-aligned.
    constexpr int kAlignment = kTextCenter | kTextRight;

    RecordingSurface plain;
    dialog.ControlAs<CStaticTextCtrl>(26)->Paint(plain);
    const DrawOp plainText = plain.OpsOf(DrawOpKind::Text).at(0);
    EXPECT_EQ(plainText.text, "Datum:");
    EXPECT_EQ(plainText.flags & kAlignment, 0);
    // Static text draws in this face even though the template's dialog font is "MS Shell Dlg".
    EXPECT_EQ(plainText.font.face, "Ms Sans Serif");
    EXPECT_EQ(plainText.colour, GetThemeColor(kThemeDialogText));
    // The static paints its own background in the panel colour.
    EXPECT_EQ(plain.OpsOf(DrawOpKind::Fill).at(0).colour, GetThemeColor(kThemePanel));

    RecordingSurface centred;
    dialog.ControlAs<CStaticTextCtrl>(27)->Paint(centred);
    const DrawOp centredText = centred.OpsOf(DrawOpKind::Text).at(0);
    EXPECT_EQ(centredText.text, "Mitte");
    // The "<c>" prefix is stripped and gives centre alignment. Control 26, which carries only the
    // "centre" style, still draws left as checked above.
    EXPECT_EQ(centredText.flags & kAlignment, kTextCenter);

    // Disabling through the dialog swaps the theme text colour for kGrayTextColour on the next
    // paint.
    dialog.EnableControl(26, false);
    RecordingSurface disabled;
    dialog.ControlAs<CStaticTextCtrl>(26)->Paint(disabled);
    EXPECT_EQ(disabled.OpsOf(DrawOpKind::Text).at(0).colour, kGrayTextColour);
}

// Captions and widths of the controls the translation touches.
struct Captions {
    // Window title and the captions of ids 1 to 4, in the order Read fills them.
    std::string title, check, text, date, ok;
    // Pixel widths of ids 1 to 6 after Initialize, so any translation widening is already applied.
    int checkWidth, textWidth, dateWidth, okWidth, comboWidth, tallWidth;
};

// Fills Captions by aggregate initialisation, so the order here must match the struct's field
// order exactly.
Captions Read(CNewDialog& dialog) {
    return {dialog.windowTitle().toStdString(),
            dialog.GetText(1),
            dialog.GetText(2),
            dialog.GetText(3),
            dialog.GetText(4),
            dialog.ControlRect(1).Width(),
            dialog.ControlRect(2).Width(),
            dialog.ControlRect(3).Width(),
            dialog.ControlRect(4).Width(),
            dialog.ControlRect(5).Width(),
            dialog.ControlRect(6).Width()};
}

// Every caption here has an entry in table_. The controls are only 20 to 40 units wide, so the
// English captions need more room than the template gives them. Control 5 is a combo box and
// control 6 is 16 units tall.
constexpr const char* kTranslated = R"(
dialog 901 "Alle Arten" 300 100 font 8 "MS Shell Dlg"
  control 1 button "Termin ist erledigt" 10 10 40 10 autocheckbox tabstop
  control 2 button "<text>Von:" 10 24 20 12
  control 3 static "Datum:" 10 40 20 8
  control 4 button "OK" 10 52 20 14 tabstop
  control 5 combobox "Ja" 10 70 20 60 dropdown tabstop
  control 6 static "Hoch" 100 10 20 16
end
)";

// With the German side the captions equal the template text, so every width stays at its template
// value.
TEST_F(NewDialogTest, GermanTranslatesAndWidensNothing) {
    testutil::ScopedLanguage german(table_, 0);
    CNewDialog dialog(ParseOne(kTranslated));
    dialog.Initialize();
    const Captions shown = Read(dialog);
    EXPECT_EQ(shown.title, "Alle Arten");
    EXPECT_EQ(shown.check, "Termin ist erledigt");
    EXPECT_EQ(shown.text, "Von:");
    EXPECT_EQ(shown.ok, "OK");
    EXPECT_EQ(shown.checkWidth, DluToPxX(40));
    EXPECT_EQ(shown.textWidth, DluToPxX(20));
    EXPECT_EQ(shown.dateWidth, DluToPxX(20));
    EXPECT_EQ(shown.okWidth, DluToPxX(20));
}

// A widened control is as wide as its caption's advance plus one "0" as margin, and a check box
// adds 15 more for its box. For example, if the OK caption measures 60 pixels and "0" measures 6,
// control 4 becomes 66 wide.
TEST_F(NewDialogTest, ATranslationWidensShortControlsByTheRuleButNeverComboBoxes) {
    testutil::ScopedLanguage english(table_, 2);
    CNewDialog dialog(ParseOne(kTranslated));
    dialog.Initialize();
    const Captions shown = Read(dialog);
    EXPECT_EQ(shown.title, "Every kind");
    EXPECT_EQ(shown.check, "The appointment has been done");
    EXPECT_EQ(shown.text, "From the day:");
    EXPECT_EQ(shown.date, "Date of the day:");
    EXPECT_EQ(shown.ok, "Okay, go on");
    EXPECT_EQ(dialog.GetText(5), "Yes, certainly");

    const QFontMetrics metrics(dialog.font());
    auto needed = [&](const char* text) { return metrics.horizontalAdvance(text) + metrics.horizontalAdvance("0"); };
    EXPECT_EQ(shown.checkWidth, needed("The appointment has been done") + 15);
    EXPECT_EQ(shown.textWidth, needed("From the day:"));  // measured without "<text>"
    EXPECT_EQ(shown.dateWidth, needed("Date of the day:"));
    EXPECT_EQ(shown.okWidth, needed("Okay, go on"));
    // The combo box gets its translated text, but its width is left at the template value.
    EXPECT_EQ(shown.comboWidth, DluToPxX(20));
    // Pins the height of control 6 at 26 pixels; the test expects this tall static to keep its
    // template width despite the longer English caption.
    EXPECT_EQ(DluToPxY(16), 26);
    EXPECT_EQ(shown.tallWidth, DluToPxX(20));
    EXPECT_EQ(dialog.GetText(6), "Tall control text");
    // Left and top stay where the template put them.
    EXPECT_EQ(dialog.ControlRect(1).left, DluToPxX(10));
    EXPECT_EQ(dialog.ControlRect(1).top, DluToPxY(10));
}

// Replacing flags with "child" and "nowiden" still translates captions, but control 4 keeps its
// 20-unit width.
TEST_F(NewDialogTest, PagesTranslateButNeverWiden) {
    testutil::ScopedLanguage english(table_, 2);
    DialogTemplate page = ParseOne(kTranslated);
    page.flags = {"child", "nowiden"};
    CNewDialog dialog(page);
    dialog.Initialize();
    EXPECT_EQ(dialog.GetText(4), "Okay, go on");
    EXPECT_EQ(dialog.ControlRect(4).Width(), DluToPxX(20));
}

// A panelled dialog paints a full light-grey fill and a white rounded rectangle over PanelRect,
// with 10-pixel corners and the theme frame colour. It also paints the header bitmap placed at (8,
// 6).
TEST_F(NewDialogTest, BackgroundWithAndWithoutPanel) {
    DialogTemplate withPanel = ParseOne(kEveryKind);
    CNewDialog panelled(withPanel);
    panelled.Initialize();
    panelled.SetHeaderBitmap(24593);
    RecordingSurface surface;
    panelled.PaintBackground(surface);
    const auto fills = surface.OpsOf(DrawOpKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect, (PxRect{0, 0, panelled.width(), panelled.height()}));
    EXPECT_EQ(fills[0].colour, Rgb(245, 245, 245));
    const DrawOp panel = surface.OpsOf(DrawOpKind::RoundRect).at(0);
    EXPECT_EQ(panel.rect, panelled.PanelRect());
    EXPECT_EQ(panel.corner, (PxSize{10, 10}));
    EXPECT_EQ(*panel.fill, Rgb(255, 255, 255));
    EXPECT_EQ(panel.outline->colour, GetThemeColor(kThemePanelFrame));
    const DrawOp header = surface.OpsOf(DrawOpKind::Bitmap).at(0);
    EXPECT_EQ(header.rect.left, 8);
    EXPECT_EQ(header.rect.top, 6);

    DialogTemplate noPanel = withPanel;
    // Erasing the first control, the hidden static, leaves the dialog without a panel.
    noPanel.controls.erase(noPanel.controls.begin());
    CNewDialog plain(noPanel);
    // Set before Initialize, this colour is still the one used. Without a panel the background is
    // then exactly one fill of it.
    plain.SetPanelColor(Rgb(1, 2, 3));
    plain.Initialize();
    RecordingSurface plainSurface;
    plain.PaintBackground(plainSurface);
    ASSERT_EQ(plainSurface.Ops().size(), 1u);
    EXPECT_EQ(plainSurface.Ops()[0].rect, (PxRect{0, 0, plain.width(), plain.height()}));
    EXPECT_EQ(plainSurface.Ops()[0].colour, Rgb(1, 2, 3));

    // On screen: the light grey around a white panel with its grey frame.
    panelled.show();
    // RenderClient captures the shown widget, so the following pixel checks cover what reaches the
    // screen. They find grey at (3, 3), the frame colour on the panel's left edge at mid-height,
    // and white just inside near the bottom.
    const Bitmap shot = panelled.RenderClient();
    testutil::SaveSnapshot(shot, "dialog_every_kind");
    EXPECT_EQ(shot.PixelAt(3, 3), Rgb(245, 245, 245));
    const PxRect rect = panelled.PanelRect();
    EXPECT_EQ(shot.PixelAt(rect.left, (rect.top + rect.bottom) / 2), GetThemeColor(kThemePanelFrame));
    EXPECT_EQ(shot.PixelAt(rect.left + 3, rect.bottom - 12), Rgb(255, 255, 255));
}

TEST_F(NewDialogTest, ValuesGoToAndComeFromTheControls) {
    testutil::ScopedFixedClock clock(2026, 12, 13);
    // The fixed clock and date format make SetDate write day, month and year separated by dots.
    testutil::ScopedDateFormat format(0);
    CNewDialog dialog(ParseOne(kEveryKind));
    dialog.Initialize();

    dialog.SetText(28, "Hallo");
    EXPECT_EQ(dialog.GetText(28), "Hallo");
    dialog.SetText(29, "Zwei\nZeilen");
    EXPECT_EQ(dialog.GetText(29), "Zwei\nZeilen");
    dialog.SetText(15, "<b>Neu");
    EXPECT_EQ(dialog.GetText(15), "<b>Neu");
    dialog.SetDate(28, CDate(24, 12, 2026));
    EXPECT_EQ(dialog.GetText(28), "24.12.2026");
    EXPECT_EQ(dialog.GetDate(28), CDate(24, 12, 2026));
    dialog.SetText(28, "kein Datum");
    // Text that is no date reads back as an empty CDate instead of failing.
    EXPECT_TRUE(dialog.GetDate(28).IsEmpty());

    dialog.SetCheck(25, 1);
    EXPECT_EQ(dialog.GetCheck(25), 1);
    // On a two-state box an out-of-range value of 7 reads back as 1.
    dialog.SetCheck(25, 7);
    EXPECT_EQ(dialog.GetCheck(25), 1);

    // The owner-drawn combo and the list box share the item accessors. AddItem returns the new
    // index and FindItemData returns -1 when no item carries the data. Selecting index 5 of only
    // two items leaves no selection, which reads as -1.
    for (int id : {30, 32}) {
        EXPECT_EQ(dialog.AddItem(id, "Rot", 10, 0), 0);
        EXPECT_EQ(dialog.AddItem(id, "Blau", 20, 1), 1);
        EXPECT_EQ(dialog.ItemCount(id), 2);
        EXPECT_EQ(dialog.FindItemData(id, 20), 1);
        EXPECT_EQ(dialog.FindItemData(id, 99), -1);
        dialog.SetCurSel(id, 1);
        EXPECT_EQ(dialog.GetCurSel(id), 1);
        EXPECT_EQ(dialog.GetItemData(id, 1), 20);
        EXPECT_EQ(dialog.ItemText(id, 0), "Rot");
        dialog.SetCurSel(id, 5);
        EXPECT_EQ(dialog.GetCurSel(id), -1);
        dialog.ResetItems(id);
        EXPECT_EQ(dialog.ItemCount(id), 0);
    }
    // A sorted combo box puts items in alphabetical order.
    dialog.AddItem(31, "Zürich", 1);
    dialog.AddItem(31, "Aachen", 2);
    dialog.AddItem(31, "Mainz", 3);
    // Sorting moves item data with its text: "Aachen", added second with data 2, ends up at index
    // 0.
    EXPECT_EQ(dialog.ItemText(31, 0), "Aachen");
    EXPECT_EQ(dialog.ItemText(31, 2), "Zürich");
    EXPECT_EQ(dialog.GetItemData(31, 0), 2);

    // Unknown ids and controls of another kind read as empty and ignore writes.
    dialog.SetText(4711, "x");
    // Writing a check state to an edit control is ignored; GetText on an unknown id likewise reads
    // as empty.
    dialog.SetCheck(28, 1);
    EXPECT_EQ(dialog.GetText(4711), "");
    EXPECT_EQ(dialog.GetCheck(4711), 0);
    EXPECT_EQ(dialog.AddItem(28, "x"), -1);
    EXPECT_EQ(dialog.GetCurSel(4711), -1);
    EXPECT_EQ(dialog.ItemText(30, 9), "");
    EXPECT_EQ(dialog.ControlRect(4711), PxRect{});
}

TEST_F(NewDialogTest, CheckBoxesAdvanceBeforeTheDialogHearsOfTheClick) {
    DialogTemplate boxes = ParseOne(kEveryKind);
    // Appends a third control with the 3state style, taken from a one-control dialog parsed on the
    // spot.
    boxes.controls.push_back(ParseOne(R"(dialog 1 "" 10 10
  control 42 button "Drei" 0 0 50 10 3state
end)").controls.at(0));
    ProbeDialog dialog(boxes);
    dialog.show();
    auto* two = dialog.ControlAs<CNewCheckBox>(25);
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        testutil::Click(two, QPoint(5, 5));
        // Reads the state OnCommand saw. The first click already reports 1, which proves the box
        // toggled before the command reached the dialog.
        states.push_back(dialog.checkAtCommand);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(dialog.commands, (std::vector<int>{25, 25, 25}));

    auto* three = dialog.ControlAs<CNewCheckBox>(42);
    ASSERT_TRUE(three->IsThreeState());
    states.clear();
    for (int i = 0; i < 4; ++i) {
        testutil::Click(three, QPoint(5, 5));
        states.push_back(dialog.GetCheck(42));
    }
    // A three-state box cycles through 1, 2 and 0, so four clicks from 0 give 1, 2, 0, 1.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
}

// Escape cancels and hides the dialog, Return runs OnOK, and closing the window counts as cancel.
// Each case uses a fresh dialog so counters and results do not mix.
TEST_F(NewDialogTest, KeyboardEnterEscapeMnemonicsAndTabOrder) {
    {
        ProbeDialog dialog(ParseOne(kEveryKind));
        dialog.show();
        PressKey(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.cancelCount, 1);
        EXPECT_EQ(dialog.result(), kIdCancel);
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        ProbeDialog dialog(ParseOne(kEveryKind));
        dialog.show();
        PressKey(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.okCount, 1);
        EXPECT_EQ(dialog.result(), kIdOk);
    }
    {
        ProbeDialog dialog(ParseOne(kEveryKind));
        dialog.show();
        dialog.close();
        EXPECT_EQ(dialog.result(), kIdCancel);
    }

    ProbeDialog dialog(ParseOne(kEveryKind));
    dialog.Initialize();
    // The ampersand in "&Abbrechen" gives button 2 the Alt+A shortcut.
    EXPECT_EQ(dialog.ControlAs<QAbstractButton>(2)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));

    // Tab visits the controls marked as tab stops in the template's order.
    std::vector<int> tabStops;
    // The expected order is the template's control order, filtered to controls with the tabstop
    // style.
    for (const ControlTemplate& control : dialog.Template()->controls)
        if (control.Has("tabstop")) tabStops.push_back(control.id);
    std::vector<int> visited;
    QWidget* widget = dialog.Control(tabStops.front());
    ASSERT_NE(widget, nullptr);
    // Initialize leaves focus on the first tab stop, where the walk starts.
    EXPECT_EQ(dialog.focusWidget(), widget);
    for (std::size_t i = 0; i < tabStops.size(); ++i) {
        // Control widgets are named "control" followed by their id, so mid(7) cuts off the seven
        // letters and leaves the id.
        visited.push_back(widget->objectName().mid(7).toInt());
        // Follows Qt's focus chain, skipping widgets without tab focus and inner widgets not named
        // after a control. The walk stops if the chain wraps back to the dialog.
        do {
            widget = widget->nextInFocusChain();
        } while (widget != &dialog && !(widget->focusPolicy() & Qt::TabFocus && widget->objectName().startsWith("control")));
    }
    EXPECT_EQ(visited, tabStops);
    // A <text> label takes no focus at all.
    EXPECT_EQ(dialog.Control(14)->focusPolicy(), Qt::NoFocus);
}

TEST_F(NewDialogTest, ClicksReachTheHandlersByControlId) {
    ProbeDialog dialog(ParseOne(kEveryKind));
    dialog.show();
    // QAbstractButton::click emits clicked like a real click, so both the link-look button 24 and
    // the bitmap button 21 reach OnCommand in click order.
    dialog.ControlAs<QAbstractButton>(24)->click();
    dialog.ControlAs<QAbstractButton>(21)->click();
    EXPECT_EQ(dialog.commands, (std::vector<int>{24, 21}));
    auto* tabs = dialog.ControlAs<CMyTabCtrl>(19);
    const PxRect second = tabs->TabRects().at(1);
    // Clicks 5 and 3 pixels inside the second tab's rectangle. The tab control reports a SelChange
    // notification through OnNotify, and GetCurSel follows the new tab.
    testutil::Click(tabs, QPoint(second.left + 5, second.top + 3));
    ASSERT_FALSE(dialog.notes.empty());
    EXPECT_EQ(dialog.notes.back(), std::make_pair(19, ControlEvent::SelChange));
    EXPECT_EQ(dialog.GetCurSel(19), 1);
    // Clicking the default OK button runs OnOK.
    dialog.ControlAs<QAbstractButton>(1)->click();
    EXPECT_EQ(dialog.okCount, 1);
}

// A dialog built from an id with no template still initialises. It has no controls, ignores
// writes, gets a positive width and renders a non-null client bitmap.
TEST_F(NewDialogTest, UnknownIdsAndBrokenTemplatesStillOpen) {
    CNewDialog missing(4711);
    missing.Initialize();
    EXPECT_EQ(missing.Template(), nullptr);
    EXPECT_EQ(missing.Control(1), nullptr);
    missing.SetText(1, "x");
    EXPECT_GT(missing.width(), 0);
    EXPECT_FALSE(missing.RenderClient().IsNull());

    // Hand-built template: control 5 has a class the converter does not know, and control 6 asks
    // for a bitmap with a caption that is not a number. A third control repeats id 5 as an edit.
    DialogTemplate broken;
    broken.id = 902;
    broken.width = 100;
    broken.height = 50;
    ControlTemplate strange;
    strange.id = 5;
    strange.className = "trackbar";
    ControlTemplate badBitmap;
    badBitmap.id = 6;
    badBitmap.className = "static";
    badBitmap.caption = "kein Bild";
    badBitmap.styles = {"bitmap"};
    ControlTemplate duplicate = strange;
    duplicate.className = "edit";
    broken.controls = {strange, badBitmap, duplicate};
    CNewDialog dialog(broken);
    dialog.Initialize();
    // The unknown class falls back to a panel, and the duplicate edit does not replace the first
    // control with id 5.
    EXPECT_EQ(ClassOf(dialog.Control(5)), "orvalo::CPanelCtrl");
    EXPECT_EQ(ClassOf(dialog.Control(6)), "orvalo::CBitmapStatic");
    EXPECT_FALSE(dialog.RenderClient().IsNull());
}

TEST_F(NewDialogTest, ReplacedControlTakesThePlaceAndId) {
    CNewDialog dialog(ParseOne(kEveryKind));
    dialog.Initialize();
    const PxRect place = dialog.ControlRect(40);
    auto* view = new QWidget;
    // ReplaceControl reparents the new widget to the dialog, registers it under id 40 and gives it
    // the old control's rectangle. As its Qt parent the dialog owns view from here on, which is
    // why the test never deletes it.
    dialog.ReplaceControl(40, view);
    EXPECT_EQ(dialog.Control(40), view);
    EXPECT_EQ(view->parentWidget(), &dialog);
    EXPECT_EQ(dialog.ControlRect(40), place);
}

TEST_F(NewDialogTest, ModalRunnerAnswersInPlaceOfTheUser) {
    // The runner is global, so it is cleared at the end; EXPECT failures do not abort, so the
    // reset still runs. DoModal returns whatever the runner returns, and the runner works on the
    // dialog's live controls.
    SetModalRunner([](CNewDialog& dialog) {
        dialog.SetText(28, "vom Test");
        return 7;
    });
    CNewDialog dialog(ParseOne(kEveryKind));
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(dialog.GetText(28), "vom Test");
    SetModalRunner({});
}

}  // namespace
}  // namespace orvalo
