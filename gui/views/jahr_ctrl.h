#pragma once
// CJahrCtrl: the birthday month view. One row per day of the month, the
// birthdays and anniversaries of a day side by side in its row; the previous
// and the next month lie beside it in the strip of CScrollCtrl, so a drag
// flips the month. The entries come from the shared occurrence cache, which
// the birthdays page fills with every birthday.

#include <array>
#include <cstdint>
#include <vector>

#include "core/calendar/birthday_month.h"
#include "core/output/day_print.h"
#include "gui/platform/bitmap.h"
#include "gui/views/scroll_ctrl.h"

class QKeyEvent;

namespace orvalo {

class CPrintDoc;

// Where the rows of a birthday month lie on a page of the given size;
// drawing and hit tests both read it.
struct BirthdayMonthGrid {
    static constexpr int kHeaderHeight = 40;
    static constexpr int kRows = 31;  // every month takes the rows of the longest one
    static constexpr int kItemsLeft = 24;

    PxRect body;
    int rowHeight = 0;

    BirthdayMonthGrid(int pageWidth, int pageHeight);
    // The box of an entry on the page, before it is shrunk for drawing.
    PxRect SlotRect(int day, int slot, int slotCount) const;
    // The day 1..days under the point, or 0.
    int DayAt(int x, int y, int days) const;
};

class CJahrCtrl : public CScrollCtrl {
    Q_OBJECT

public:
    // A shown entry with the rectangle it was drawn in on the shown page.
    struct ShownItem {
        BirthdayMonthItem item;
        PxRect hit;
    };

    explicit CJahrCtrl(QWidget* parent = nullptr);

    // Shows the date's month with its neighbours.
    void SetDate(const CDate& date);
    // The first day of the shown month.
    const CDate& ShownMonth() const { return shown_; }

    void SetContextMenuId(int id) { contextMenuId_ = id; }
    int ContextMenuId() const { return contextMenuId_; }

    // Arranges the pages again from the cache at the next paint.
    void RefreshData();

    // In client coordinates: the index of the shown month's entry under the point, or -1.
    int HitItem(int x, int y) const;
    // The day of the shown month under the point, or the empty date.
    CDate HitDate(int x, int y) const;

    // The shown month's entries in their order (day, then place in the row).
    const std::vector<ShownItem>& Items() const { return items_[1]; }
    // The index of the selected entry in Items(), or -1.
    int SelectedItem() const;
    const BirthdayMonthItem* SelectedEntry() const;
    const CDate& SelectedDate() const { return selectedDate_; }
    // Selects the record's entry (0: none) and the date, and redraws on a change.
    void Select(std::uint32_t recordId, const CDate& date);
    // Selects the shown month's entry by its index (-1: none), with its day.
    void SelectItem(int index);

    // Lays the shown month out into the document for printing.
    void PrintBirthdayMonth(CPrintDoc& document, const PrintMargins& margins);

    void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) override;

signals:
    void contextMenuRequested(int menuId, QPoint globalPosition);
    // A key asks for a page command (Enter: edit or new, Delete: delete).
    void commandRequested(int command);
    void selectionChanged();

protected:
    void PreparePages() override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyPageShift();
    bool ChangeMonth(const CDate& month);
    std::vector<ShownItem> ArrangeMonth(const CDate& month) const;
    void DrawMonth(DrawSurface& surface, const PxRect& page, int index);
    void DrawRows(DrawSurface& surface, const BirthdayMonthGrid& grid, const CDate& month);
    void DrawItems(DrawSurface& surface, const BirthdayMonthGrid& grid, int index);
    void MoveSelectedItem(int step);
    void MoveSelectedDay(int days);
    void MoveMonth(int months);

    CDate shown_;
    std::array<CDate, 3> months_;
    std::array<std::vector<ShownItem>, 3> items_;
    std::uint32_t selectedRecord_ = 0;
    CDate selectedDate_;
    int contextMenuId_ = 0;
    double pictureRatio_ = 0;
    Bitmap picture_;
};

}  // namespace orvalo
