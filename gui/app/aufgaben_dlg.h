#pragma once
// CAufgabenDlg: the tasks page of the main window. One list shows every task
// with its state picture; rows name their task by record id, and every
// command reads the task afresh from the record file.

#include <cstdint>
#include <vector>

#include "core/calendar/task_list.h"
#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CBigListCtrl;

class CAufgabenDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 174;
    static constexpr int kMenuId = 172;
    static constexpr int kToolbarId = 172;
    static constexpr int kListId = 1041;
    static constexpr int kContextMenuId = 173;
    static constexpr int kStateImages = 175;
    static constexpr int kRowHeight = 36;

    explicit CAufgabenDlg(QWidget* parent = nullptr);

    CBigListCtrl* List() const { return list_; }

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    std::optional<bool> IsCommandChecked(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override { Fill(); }

    // The header picture of the interface language.
    static int HeaderBitmapOf(int language);

protected:
    void OnInitDialog() override;
    // The columns follow the list's width, with or without rows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpList();
    void Fill();
    int AddRow(const TaskRow& row);
    void WriteRow(int position, const TaskRow& row);
    // The task of the first selected row; 0 when no row is selected.
    std::uint32_t FirstSelectedId() const;
    std::vector<TaskRow> ShownRows() const;

    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnToggleDone();
    void OnDeleteDone();
    void OnPrint();

    CBigListCtrl* list_ = nullptr;
};

}  // namespace orvalo
