#pragma once
// Which control a template entry becomes. A caption that starts with a tag
// ("<html>", "<htext>", "<cal>" ...) chooses an owner-drawn control; plain
// push buttons, check boxes, statics, edits and lists get the toolkit's look.
// Pure data in, data out, so every rule is testable without widgets.

#include <string>

#include "gui/toolkit/resource_templates.h"

namespace orvalo {

enum class ControlKind {
    Panel,            // control 1000: its rectangle becomes the dialog's panel; no widget
    PushButton,       // CNewButtonCtrl2
    PlainButton,      // a push button without caption: the standard look
    CheckBox,         // CNewCheckBox
    RadioButton,      // standard look (no owner-drawn form exists)
    GroupBox,         // standard look
    GroupList,        // CNewGroupList (no template uses it; shown as an empty panel)
    HtmlView,         // CNewHtmlCtrl
    TextBox,          // CNewTextCtrl, "<text>"
    HeadBox,          // CNewTextCtrl in the heading colours, "<head>"
    HtmlLabel,        // CHtmlTextCtrl and its variants
    LinkButton,       // CLinkButtonCtrl
    ColumnWnd,        // CColumnWnd (no template uses it; an empty panel)
    Headline,         // CNewHeadlineCtrl
    Tab,              // CMyTabCtrl
    TextWnd,          // CTextWnd: "<textwnd>", "<bluewnd>", "<headwnd>"
    ButtonBar,        // CButtonBar (no template uses it; an empty panel)
    BitmapButton,     // CMyBitmapButton: "<cal>", "<sum>"
    Line,             // CLineCtrl: "<line>", "<grayline>"
    ImageButton,      // CImagelistButton
    OwnerDrawn,       // an owner-drawn control the dialog paints or replaces itself
    Edit,
    MultiLineEdit,
    StaticText,       // drawn as a filled text box
    StaticBitmap,     // the caption names a bitmap resource
    ComboBox,
    BitmapCombo,      // CBitmapCombo
    ListBox,
    BitmapList,       // CBitmapList
    ListView,
    UpDown,
    MonthCalendar,
    ScrollBar,
    Unknown,          // a class no rule knows: an empty, inert panel
};

enum class TextWndLook { Plain, Blue, Head };
enum class LabelAlign { Top, Bottom, Centre, Icon };
enum class ButtonLook { Normal, Link, Flat };

struct ClassifiedControl {
    ControlKind kind = ControlKind::Unknown;
    std::string caption;          // what the control shows, its tag removed
    bool threeState = false;      // check boxes
    LabelAlign labelAlign = LabelAlign::Top;
    int iconIndex = -1;           // "sym:<digits>" of labels
    TextWndLook textWnd = TextWndLook::Plain;
    bool bold = false;            // "<headwnd><b>"
    bool oneLineHeadline = false; // "<h1>"
    bool grayLine = false;        // "<grayline>"
    int normalBitmap = 0;         // "<cal>" and "<sum>"
    int pressedBitmap = 0;
    ButtonLook buttonLook = ButtonLook::Normal;
};

// The platform button style number a template's style words stand for
// (push 0, default 1, check box 2, auto check box 3, three-state 5, radio 9,
// group box 7, owner-drawn 11).
int ButtonStyleOf(const ControlTemplate& control);

// The rules of the conversion, applied to one control with its (translated)
// caption. Lists and combo boxes become the image variants only when their
// flag is on and they are owner-drawn.
ClassifiedControl ClassifyControl(const ControlTemplate& control, const std::string& caption, bool convertLists = true,
                                  bool convertCombos = true);

// Whether the text starts with the tag, ignoring case.
bool StartsWithTag(const std::string& text, const std::string& tag);

}  // namespace orvalo
