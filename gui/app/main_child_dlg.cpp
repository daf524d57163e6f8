/*
 * Base of the main window's pages: a child widget inside the frame that scales its controls with
 * its own size. OnInitDialog records each direct child's geometry together with the page size and
 * the panel rectangle, and every later resize scales those rectangles by the ratio of the new size
 * to the recorded one. RunCommand sends a command to the frame when the page sits in one, else
 * straight to the page's own OnPageCommand.
 */
#include "gui/app/main_child_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QResizeEvent>

#include "gui/app/main_frame.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

int IdOfWidget(const QWidget* widget) {
    const QString name = widget->objectName();
    // Ids are read from names of the form control<id>; any other name gives 0.
    if (!name.startsWith(QStringLiteral("control"))) return 0;
    bool ok = false;
    const int id = name.mid(7).toInt(&ok);
    return ok ? id : 0;
}

bool ShowsPicture(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && !label->pixmap().isNull();
}

// Integer scaling that truncates: 100 recorded at width 400 becomes 150 at width 600; a recorded
// size of 0 leaves the value as it is.
int Scale(int value, int now, int recorded) { return recorded == 0 ? value : value * now / recorded; }

}  // namespace

CMainChildDlg::CMainChildDlg(int dialogId, int menuId, int toolbarId, QWidget* parent)
    : CNewDialog(dialogId, parent), menuId_(menuId), toolbarId_(toolbarId) {
    setWindowFlags(Qt::Widget);
    SetPageFlag(true);
}

CMainChildDlg::CMainChildDlg(DialogTemplate dialogTemplate, int menuId, int toolbarId, QWidget* parent)
    : CNewDialog(std::move(dialogTemplate), parent), menuId_(menuId), toolbarId_(toolbarId) {
    setWindowFlags(Qt::Widget);
    SetPageFlag(true);
}

bool CMainChildDlg::AddDropDown(int command, int menuId) {
    // Only positive menu ids are taken, and at most kMaxDropDowns of them; further calls return
    // false.
    if (menuId <= 0 || static_cast<int>(dropDowns_.size()) >= kMaxDropDowns) return false;
    dropDowns_.emplace_back(command, menuId);
    return true;
}

void CMainChildDlg::OnInitDialog() { RecordLayout(); }

void CMainChildDlg::RecordLayout() {
    layout_.clear();
    recordedClient_ = {width(), height()};
    recordedPanel_ = PanelRect();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Top-level children are skipped, and children beyond kMaxLayoutControls are never scaled.
        if (child->isWindow() || static_cast<int>(layout_.size()) >= kMaxLayoutControls) continue;
        LayoutEntry entry;
        entry.id = IdOfWidget(child);
        entry.widget = child;
        entry.rect = FromQRect(child->geometry());
        entry.keepHeight = qobject_cast<QComboBox*>(child) != nullptr;
        // Combo boxes keep their height and pictures their whole size, while their positions still
        // scale.
        entry.keepSize = ShowsPicture(child);
        layout_.push_back(entry);
    }
}

PxRect CMainChildDlg::ScaledRect(const LayoutEntry& entry, PxSize recorded, PxSize now) {
    const PxRect& r = entry.rect;
    const int left = Scale(r.left, now.cx, recorded.cx);
    const int top = Scale(r.top, now.cy, recorded.cy);
    int w = Scale(r.Width(), now.cx, recorded.cx);
    int h = Scale(r.Height(), now.cy, recorded.cy);
    // At twice the recorded height a combo box 20 high at top 50 moves to top 100 but stays 20
    // high.
    if (entry.keepHeight || entry.keepSize) h = r.Height();
    if (entry.keepSize) w = r.Width();
    return {left, top, left + w, top + h};
}

void CMainChildDlg::ApplyLayout() {
    const PxSize now{width(), height()};
    // Nothing moves until both the page size and the recorded size are positive.
    if (now.cx <= 0 || now.cy <= 0 || recordedClient_.cx <= 0 || recordedClient_.cy <= 0) return;
    for (const LayoutEntry& entry : layout_) entry.widget->setGeometry(ToQRect(ScaledRect(entry, recordedClient_, now)));
    if (!recordedPanel_.IsEmpty()) {
        LayoutEntry panel;
        panel.rect = recordedPanel_;
        SetPanelRect(ScaledRect(panel, recordedClient_, now));
    }
}

void CMainChildDlg::resizeEvent(QResizeEvent* event) {
    CNewDialog::resizeEvent(event);
    // Before initialisation no layout has been recorded to scale.
    if (IsInitialized()) ApplyLayout();
}

void CMainChildDlg::RunCommand(int command) {
    if (CMainFrame* frame = FrameOf(this)) frame->OnCommand(command);
    else if (IsCommandEnabled(command).value_or(true)) OnPageCommand(command);
}

void CMainChildDlg::ShowContextMenu(int menuId, QPoint globalPosition) {
    if (CMainFrame* frame = FrameOf(this)) frame->ShowContextMenu(menuId, globalPosition);
}

}  // namespace orvalo
