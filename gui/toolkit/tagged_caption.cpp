/*
 * Decides which kind of widget a dialog template control becomes, and with what options, from its
 * class name, its style names and tags at the start of its caption. Buttons first get a style
 * number from their style names, then the caption tags are tried in a fixed order and the first
 * match wins. Tags are compared ASCII case-insensitively. Some tags are removed from the caption,
 * while others stay in it or the caption is emptied. The result carries the kind, the remaining
 * caption and the options found, such as label alignment, icon index, bitmap ids and looks.
 */
#include "gui/toolkit/tagged_caption.h"

#include <cctype>

namespace orvalo {
namespace {

// A control with this id becomes a Panel whatever its class or caption.
constexpr int kPanelControlId = 1000;
constexpr int kCheckTagLength = 7;  // "<check>"

// Removes the tag when the text starts with it.
bool TakeTag(std::string& text, const std::string& tag) {
    if (!StartsWithTag(text, tag)) return false;
    text.erase(0, tag.size());
    return true;
}

// "sym:" and digits at the start of a label set its icon.
int TakeIconIndex(std::string& text) {
    // "sym:12Text" yields 12 and leaves "Text". The end < 12 bound reads at most 8 digits. Without
    // a digit after "sym:", the text is left alone and -1 is returned.
    if (text.compare(0, 4, "sym:") != 0) return -1;
    std::size_t end = 4;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) && end < 12) ++end;
    if (end == 4) return -1;
    const int index = std::stoi(text.substr(4, end - 4));
    text.erase(0, end);
    return index;
}

ClassifiedControl Classified(ControlKind kind, std::string caption) {
    ClassifiedControl result;
    result.kind = kind;
    result.caption = std::move(caption);
    return result;
}

ClassifiedControl ClassifyButton(const ControlTemplate& control, std::string caption) {
    const int style = ButtonStyleOf(control);
    // Only one style value comes from ButtonStyleOf, so the masks pick among 0xB, 5, 3, 2, 7, 9, 1
    // and 0. Low nibble 2 or 3 means a checkbox, 5 means three-state (5 & 7 is 5), and only 0xB
    // passes the owner-drawn mask (for example 7 & 0xB is 3, and 9 & 0xB is 9).
    const bool checkBox = (style & 0xF) == 2 || (style & 0xF) == 3;
    const bool threeState = (style & 7) == 5 || (style & 7) == 6;
    const bool ownerDrawn = (style & 0xB) == 0xB;

    // A "<check>" caption makes a check box even when the style is an ordinary button.
    if (checkBox || threeState || StartsWithTag(caption, "<check>")) {
        if (StartsWithTag(caption, "<check>"))
            caption = caption.size() <= kCheckTagLength ? std::string() : caption.substr(kCheckTagLength);
        ClassifiedControl result = Classified(ControlKind::CheckBox, std::move(caption));
        result.threeState = threeState;
        return result;
    }
    if (control.Has("radio")) return Classified(ControlKind::RadioButton, std::move(caption));
    if (control.Has("groupbox")) return Classified(ControlKind::GroupBox, std::move(caption));
    // The "<group>" tag is left in the caption for the group list to read.
    if (StartsWithTag(caption, "<group>")) return Classified(ControlKind::GroupList, std::move(caption));
    if (TakeTag(caption, "<html>")) return Classified(ControlKind::HtmlView, std::move(caption));
    if (TakeTag(caption, "<text>")) return Classified(ControlKind::TextBox, std::move(caption));

    static const struct {
        const char* tag;
        LabelAlign align;
    } kLabels[] = {{"<htext>", LabelAlign::Top},
                   {"<btext>", LabelAlign::Bottom},
                   {"<ctext>", LabelAlign::Centre},
                   {"<itext>", LabelAlign::Icon}};
    for (const auto& label : kLabels) {
        if (!TakeTag(caption, label.tag)) continue;
        ClassifiedControl result;
        result.kind = ControlKind::HtmlLabel;
        result.labelAlign = label.align;
        result.iconIndex = TakeIconIndex(caption);
        result.caption = std::move(caption);
        return result;
    }

    if (TakeTag(caption, "<lbutton>")) return Classified(ControlKind::LinkButton, std::move(caption));
    // The column window keeps no caption.
    if (StartsWithTag(caption, "<colwnd>")) return Classified(ControlKind::ColumnWnd, {});
    const bool h1 = StartsWithTag(caption, "<h1>");
    if (h1 || StartsWithTag(caption, "<h2>")) {
        // Both headline tags are 4 characters long, so the same erase removes either one.
        caption.erase(0, 4);
        ClassifiedControl result = Classified(ControlKind::Headline, std::move(caption));
        result.oneLineHeadline = h1;
        return result;
    }
    if (TakeTag(caption, "<head>")) return Classified(ControlKind::HeadBox, std::move(caption));
    if (TakeTag(caption, "<tab>")) return Classified(ControlKind::Tab, std::move(caption));

    static const struct {
        const char* tag;
        TextWndLook look;
    } kTextWnds[] = {{"<textwnd>", TextWndLook::Plain}, {"<bluewnd>", TextWndLook::Blue}, {"<headwnd>", TextWndLook::Head}};
    for (const auto& wnd : kTextWnds) {
        if (!TakeTag(caption, wnd.tag)) continue;
        ClassifiedControl result;
        result.kind = ControlKind::TextWnd;
        result.textWnd = wnd.look;
        if (wnd.look == TextWndLook::Head) result.bold = TakeTag(caption, "<b>");
        result.caption = std::move(caption);
        return result;
    }

    if (TakeTag(caption, "<buttonbar>")) return Classified(ControlKind::ButtonBar, std::move(caption));
    const bool calendar = StartsWithTag(caption, "<cal>");
    if (calendar || StartsWithTag(caption, "<sum>")) {
        ClassifiedControl result = Classified(ControlKind::BitmapButton, {});
        // Fixed bitmap resource ids for the normal and pressed pictures; the caption is dropped.
        result.normalBitmap = calendar ? 24579 : 24581;
        result.pressedBitmap = calendar ? 24578 : 24580;
        return result;
    }
    const bool gray = StartsWithTag(caption, "<grayline>");
    if (gray || StartsWithTag(caption, "<line>")) {
        ClassifiedControl result = Classified(ControlKind::Line, {});
        result.grayLine = gray;
        return result;
    }
    if (TakeTag(caption, "<img>")) return Classified(ControlKind::ImageButton, std::move(caption));

    // A push button needs text left after every tag above and must not be owner-drawn. Otherwise
    // the control becomes OwnerDrawn, or a PlainButton that keeps the caption.
    if (!caption.empty() && !ownerDrawn) {
        ClassifiedControl result;
        result.kind = ControlKind::PushButton;
        if (TakeTag(caption, "<u>")) result.buttonLook = ButtonLook::Link;
        else if (TakeTag(caption, "<newstyle>")) result.buttonLook = ButtonLook::Flat;
        result.caption = std::move(caption);
        return result;
    }
    return Classified(ownerDrawn ? ControlKind::OwnerDrawn : ControlKind::PlainButton, std::move(caption));
}

}  // namespace

bool StartsWithTag(const std::string& text, const std::string& tag) {
    // An empty tag matches any text. The unsigned char casts keep tolower defined for bytes above
    // 127.
    if (text.size() < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(tag[i])))
            return false;
    return true;
}

int ButtonStyleOf(const ControlTemplate& control) {
    // The first matching name wins, so a control listing both "ownerdraw" and "checkbox" is
    // owner-drawn and not a check box.
    if (control.Has("ownerdraw")) return 0xB;
    if (control.Has("3state")) return 5;
    if (control.Has("autocheckbox")) return 3;
    if (control.Has("checkbox")) return 2;
    if (control.Has("groupbox")) return 7;
    if (control.Has("radio")) return 9;
    return control.Has("default") ? 1 : 0;
}

ClassifiedControl ClassifyControl(const ControlTemplate& control, const std::string& caption, bool convertLists,
                                  bool convertCombos) {
    if (control.id == kPanelControlId) return Classified(ControlKind::Panel, {});
    const std::string& name = control.className;
    // Class names are compared exactly, so "Button" falls through to Unknown.
    if (name == "button") return ClassifyButton(control, caption);
    if (name == "edit")
        return Classified(control.Has("multiline") ? ControlKind::MultiLineEdit : ControlKind::Edit, caption);
    if (name == "static") {
        if (control.Has("bitmap") || control.Has("icon")) return Classified(ControlKind::StaticBitmap, caption);
        if (control.Has("ownerdraw")) return Classified(ControlKind::OwnerDrawn, caption);
        return Classified(ControlKind::StaticText, caption);
    }
    if (name == "combobox")
        return Classified(convertCombos && control.Has("ownerdraw") ? ControlKind::BitmapCombo : ControlKind::ComboBox,
                          caption);
    if (name == "listbox")
        return Classified(convertLists && control.Has("ownerdraw") ? ControlKind::BitmapList : ControlKind::ListBox,
                          caption);
    if (name == "listview") return Classified(ControlKind::ListView, caption);
    if (name == "updown") return Classified(ControlKind::UpDown, caption);
    if (name == "monthcal") return Classified(ControlKind::MonthCalendar, caption);
    if (name == "scrollbar") return Classified(ControlKind::ScrollBar, caption);
    return Classified(ControlKind::Unknown, caption);
}

}  // namespace orvalo
