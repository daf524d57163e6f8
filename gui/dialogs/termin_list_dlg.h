#pragma once
// CTerminListDlg, dialog 162: the entries of one day that the month view
// opens over the day's cell when the day has more entries than lines.
// Clicking an entry chooses it and closes the list; "Schliessen" closes it
// without a choice.

#include <QRect>

#include <cstdint>

#include "core/util/date.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CTerminListCtrl;

class CTerminListDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 162;
    static constexpr int kHeading = 1067;
    static constexpr int kList = 1041;
    static constexpr int kClose = 2;

    // The day's entries come from the occurrence cache.
    explicit CTerminListDlg(const CDate& day, QWidget* parent = nullptr);

    // Opens the list in this screen rectangle instead of its template's place.
    void SetPlace(const QRect& screenRect);
    CTerminListCtrl* List() const { return list_; }
    // The chosen entry's record id; 0 until one is chosen.
    std::uint32_t Chosen() const { return chosen_; }

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeControls();

    CDate day_;
    QRect place_;
    CTerminListCtrl* list_ = nullptr;
    std::uint32_t chosen_ = 0;
};

// Opens the day's list (at the screen rectangle unless it is empty) and
// returns the chosen record id, or 0.
std::uint32_t ChooseFromDayList(const CDate& day, const QRect& screenRect, QWidget* owner);

}  // namespace orvalo
