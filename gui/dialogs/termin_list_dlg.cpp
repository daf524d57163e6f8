/*
 * Shows one day's entries in a CTerminListCtrl below a heading with the day number, and returns
 * the chosen record id. OnInitDialog puts the list in place of the template control, fills it from
 * the occurrence cache for that single day, and ends the dialog with OK when the list emits
 * entryChosen. ArrangeControls lays out the heading, close button and list for the dialog's
 * current size and runs again on each resize. SetPlace must be called before the dialog runs, so
 * OnInitDialog can apply the place.
 */
#include "gui/dialogs/termin_list_dlg.h"

#include <algorithm>
#include <string>

#include "core/calendar/month_layout.h"
#include "core/calendar/termin_cache.h"
#include "gui/dialogs/termin_list_ctrl.h"

namespace orvalo {
namespace {

constexpr int kGap = 4;
constexpr int kHeadingHeight = 20;

}  // namespace

CTerminListDlg::CTerminListDlg(const CDate& day, QWidget* parent) : CNewDialog(kTemplateId, parent), day_(day) {}

void CTerminListDlg::SetPlace(const QRect& screenRect) {
    place_ = screenRect;
    // A popup over the view: no frame, and a click elsewhere closes it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setGeometry(place_);
}

void CTerminListDlg::OnInitDialog() {
    list_ = new CTerminListCtrl(this);
    ReplaceControl(kList, list_);
    SetText(kHeading, "<b>" + std::to_string(day_.GetDay()));
    CTerminCache& cache = CTerminCache::Get();
    // The cache is filled for day_ alone before its list is read.
    cache.Fill(day_, day_, false);
    list_->SetEntries(DayListEntries(cache.GetList(), day_));
    connect(list_, &CTerminListCtrl::entryChosen, this, [this](std::uint32_t recordId) {
        chosen_ = recordId;
        EndDialog(kIdOk);
    });
    // The template's fixed size limits are lifted, so the given rectangle can be smaller or larger
    // than the template.
    if (!place_.isEmpty()) {
        // The template's size no longer holds: the list takes the place it was given.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(place_);
    }
    ArrangeControls();
    list_->setFocus();
}

void CTerminListDlg::ArrangeControls() {
    // Resize events can arrive before OnInitDialog has created the list.
    if (list_ == nullptr) return;
    // The list takes whatever place the month view gives the dialog.
    QWidget* heading = Control(kHeading);
    QWidget* close = Control(kClose);
    const int closeWidth = close != nullptr ? close->width() : 0;
    // The close button sits at the top right. The heading takes the rest of that row, minus three
    // gaps, and the list fills everything below.
    if (close != nullptr) close->move(std::max(kGap, width() - kGap - closeWidth), kGap);
    if (heading != nullptr) heading->setGeometry(kGap, kGap, std::max(0, width() - 3 * kGap - closeWidth), kHeadingHeight);
    const int top = kGap + kHeadingHeight + kGap;
    list_->setGeometry(kGap, top, std::max(0, width() - 2 * kGap), std::max(0, height() - top - kGap));
}

void CTerminListDlg::resizeEvent(QResizeEvent* event) {
    CNewDialog::resizeEvent(event);
    ArrangeControls();
}

std::uint32_t ChooseFromDayList(const CDate& day, const QRect& screenRect, QWidget* owner) {
    CTerminListDlg dialog(day, owner);
    if (!screenRect.isEmpty()) dialog.SetPlace(screenRect);
    // Any result other than kIdOk gives 0.
    return dialog.DoModal() == kIdOk ? dialog.Chosen() : 0;
}

}  // namespace orvalo
