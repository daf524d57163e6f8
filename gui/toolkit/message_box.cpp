/*
 * Shows message boxes. ShowMessage first asks an installed responder, then falls back to standard
 * error when no application exists, and otherwise runs CMyMessageBoxDlg modally. The dialog takes
 * its buttons, their results and the default button from PlanMessageButtons. OnInitDialog sets the
 * button texts, hides unused buttons, centres the rest, shows the markup after an icon and grows
 * the box to fit. Each button ends the dialog with the result planned for its slot.
 */
#include "gui/toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

#include "core/util/error_sink.h"
#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kYesText = 29029;
constexpr int kNoText = 29030;
constexpr int kProgramName = 128;
constexpr int kButtonGap = 8;
constexpr int kMinimumTextHeight = 40;
constexpr int kTextMargin = 20;
constexpr int kLargestGrowth = 200;
constexpr int kGrowthBeyondLargest = 300;
constexpr int kIconWidth = 32;

// One responder for the whole program, empty until SetMessageResponder installs one.
MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}

// Without a parent the box is owned by the active window, if there is one.
QWidget* OwnerOr(QWidget* parent) { return parent != nullptr ? parent : QApplication::activeWindow(); }

}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

// The icon bits of the flags pick an index into the message icon strip; any other value gives
// index 3.
int MessageIconIndex(int flags) {
    switch (flags & 0xF0) {
        case kMbIconError: return 2;
        case kMbIconQuestion: return 1;
        case kMbIconInformation: return 0;
        default: return 3;
    }
}

// Examples: flags 0 give OK; 0x1 gives OK and Cancel; 0x4 gives Yes and No; 0x3 gives Yes, No and
// Cancel. The default button flags pick slot 1 or 2 when that slot is used.
MessageButtonPlan PlanMessageButtons(int flags) {
    const bool cancel = (flags & 0x1) != 0 || (flags & 0x3) == 0x3;
    const bool yesNo = (flags & 0x4) != 0 || (flags & 0x3) == 0x3;
    MessageButtonPlan plan;
    if (yesNo) {
        plan.results[0] = kIdYes;
        plan.results[1] = kIdNo;
        if (cancel) plan.results[2] = kIdCancel;
    } else {
        plan.results[0] = kIdOk;
        if (cancel) plan.results[1] = kIdCancel;
    }
    if (flags & kMbDefButton2) plan.defaultButton = 1;
    else if (flags & kMbDefButton3) plan.defaultButton = 2;
    // A default that names a button the box does not show stays on the first.
    if (plan.results[plan.defaultButton] == 0) plan.defaultButton = 0;
    return plan;
}

// The icon and a tab of 40 open the text. Each "<br>" gets its own "<tab40>" because a break
// clears the wrap indent, so "a<br>b" at index 0 becomes "<img0><tab40>a<br><tab40>b".
std::string CMyMessageBoxDlg::ViewMarkup(const std::string& text, int flags) {
    std::string indented;
    const std::string br = "<br>";
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(br, start)) != std::string::npos; start = at + br.size())
        indented += text.substr(start, at - start) + "<br><tab40>";
    indented += text.substr(start);
    return "<img" + std::to_string(MessageIconIndex(flags)) + "><tab40>" + indented;
}

CMyMessageBoxDlg::CMyMessageBoxDlg(std::string text, int flags, QWidget* parent)
    : CNewDialog(112, parent), text_(std::move(text)), flags_(flags), plan_(PlanMessageButtons(flags)) {}

void CMyMessageBoxDlg::OnInitDialog() {
    // In yes/no plans the first two buttons are relabelled; otherwise they keep the dialog's own
    // texts.
    if (plan_.results[0] == kIdYes) {
        SetText(kButtonIds[0], LoadText(kYesText));
        SetText(kButtonIds[1], LoadText(kNoText));
    }
    // The first button is always shown; the other two only when their slot has a result.
    for (int i = 1; i < 3; ++i) ShowControl(kButtonIds[i], plan_.results[i] != 0);
    PlaceButtons();

    if (auto* view = ControlAs<CNewHtmlCtrl>(kViewId)) {
        view->SetMarkupImages(kMessageIconsBitmap, kIconWidth);
        view->SetText(ViewMarkup(text_, flags_));
    }
    FitMessageBox();

    for (int i = 0; i < 3; ++i)
        if (auto* button = ControlAs<QPushButton>(kButtonIds[i])) button->setDefault(i == plan_.defaultButton);
    FocusControl(DefaultButtonId());
}

// Centres the visible buttons using the first button's width and a gap of 8. Example: client 300,
// width 80, two buttons starts at 66 and puts the second at 154; each button keeps its own height
// and top.
void CMyMessageBoxDlg::PlaceButtons() {
    const int used = 1 + (plan_.results[1] != 0 ? 1 : 0) + (plan_.results[2] != 0 ? 1 : 0);
    const PxRect first = ControlRect(kButtonIds[0]);
    const int w = first.Width();
    const int clientWidth = width();
    int x = 0;
    if (used == 1) x = (clientWidth - w) / 2;
    else if (used == 2) x = (clientWidth - 2 * w - kButtonGap) / 2;
    else x = (clientWidth - 3 * w - 2 * kButtonGap) / 2;
    int slot = 0;
    for (int i = 0; i < 3; ++i) {
        if (plan_.results[i] == 0) continue;
        PxRect rect = ControlRect(kButtonIds[i]);
        const int left = x + slot * (w + kButtonGap);
        SetControlRect(kButtonIds[i], {left, rect.top, left + rect.Width(), rect.bottom});
        ++slot;
    }
}

// Needs the measured text height, at least 40, plus a margin of 20. Example: 150 against a
// viewport of 100 grows the box by 70; any growth above 200 becomes 300. The panel, the box and
// the view grow and the buttons move down by the same amount, and pending resizes are sent so the
// new sizes apply right away.
void CMyMessageBoxDlg::FitMessageBox() {
    auto* view = ControlAs<CNewHtmlCtrl>(kViewId);
    if (view == nullptr) return;
    int needed = std::max(view->MeasureMarkupHeight(), kMinimumTextHeight) + kTextMargin;
    const int clientHeight = view->viewport()->height();
    if (clientHeight >= needed) return;
    int growth = needed - clientHeight;
    if (growth > kLargestGrowth) growth = kGrowthBeyondLargest;

    PxRect panel = PanelRect();
    if (!panel.IsEmpty()) {
        panel.bottom += growth;
        SetPanelRect(panel);
    }
    setFixedSize(width(), height() + growth);
    for (int id : kButtonIds) {
        const PxRect rect = ControlRect(id);
        SetControlRect(id, rect.Offset(0, growth));
    }
    PxRect viewRect = ControlRect(kViewId);
    viewRect.bottom += growth;
    SetControlRect(kViewId, viewRect);
    SendPendingResizes(this);
}

// Ids of hidden buttons end nothing, since their slot has no result.
void CMyMessageBoxDlg::OnCommand(int id) {
    for (int i = 0; i < 3; ++i)
        if (id == kButtonIds[i] && plan_.results[i] != 0) EndDialog(plan_.results[i]);
}

// The box has no control 1; Enter reaches the default button through the dialog.
void CMyMessageBoxDlg::OnOK() { EndDialog(plan_.results[plan_.defaultButton]); }

// Escape and closing always give the Cancel result, even in plans without a Cancel button.
void CMyMessageBoxDlg::OnCancel() { EndDialog(kIdCancel); }

// A responder receives the markup and returns the result. Without an application the text is
// printed as plain text and the default button's result is returned.
int ShowMessage(const std::string& markup, int flags, QWidget* parent) {
    if (Responder()) return Responder()(MessageRequest{markup, flags, false});
    if (qApp == nullptr) {
        // Without a window system the message still reaches the user.
        std::cerr << MarkupToPlainText(markup) << std::endl;
        const MessageButtonPlan plan = PlanMessageButtons(flags);
        return plan.results[plan.defaultButton];
    }
    CMyMessageBoxDlg box(markup, flags, OwnerOr(parent));
    return box.DoModal();
}

int ShowMessageId(int textId, int flags, QWidget* parent) { return ShowMessage(LoadText(textId), flags, parent); }

// The text is plain, not markup. The responder gets the warning flag with the plain marker, and
// its result is ignored.
void ShowPlainWarning(const std::string& text, QWidget* parent) {
    if (Responder()) {
        Responder()(MessageRequest{text, kMbIconWarning, true});
        return;
    }
    if (qApp == nullptr) {
        std::cerr << text << std::endl;
        return;
    }
    // The title is the program name loaded from the string table.
    QMessageBox box(QMessageBox::Warning, ToQString(LoadText(kProgramName)), ToQString(text), QMessageBox::Ok,
                    OwnerOr(parent));
    box.exec();
}

}  // namespace orvalo
