#include "gui/app/main_child_frame.h"

#include "gui/app/main_child_dlg.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {

CMainChildFrame::CMainChildFrame(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

CMainChildFrame::~CMainChildFrame() = default;

bool CMainChildFrame::SetPage(std::unique_ptr<CMainChildDlg> page, const std::string& title) {
    if (page == nullptr) {
        page_.reset();
        return true;
    }
    if (page->Template() == nullptr) return false;
    // The old page goes first: a page stores what it shows when it is
    // destroyed, and its successor (maybe the same page again) starts from that.
    page_.reset();
    page->setParent(this);
    page->setWindowFlags(Qt::Widget);
    page->Initialize();
    page_ = std::move(page);
    page_->setGeometry(rect());
    page_->show();
    setWindowTitle(ToQString(title));
    return true;
}

bool CMainChildFrame::RouteCommand(int command) { return page_ != nullptr && page_->OnPageCommand(command); }

void CMainChildFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_ != nullptr) page_->setGeometry(rect());
}

void CMainChildFrame::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (page_ != nullptr) page_->setFocus();
}

}  // namespace orvalo
