#pragma once
// CDruckenDlg: the print preview page, where every "Drucken" of the other
// pages leads. It shows the print document page by page under a label
// "Seite n von m" and the arrows that turn the pages, zooms to the page's
// width, prints on paper and saves the document as a PDF file.
//
// Keys: Left and Right turn the pages; zoomed, Up/Down, Page Up/Page Down,
// Home/End and the wheel scroll the page.

#include <string>

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CNewDCPreview;

class CDruckenDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 169;
    static constexpr int kMenuId = 171;
    static constexpr int kToolbarId = 171;
    static constexpr int kPreviewId = 1015;
    static constexpr int kLabelId = 1016;
    static constexpr int kSpinId = 1074;
    static constexpr int kCmdMakePdf = 32826;
    static constexpr int kCmdPrint = 32827;
    static constexpr int kCmdZoom = 32828;
    // The name the save question suggests.
    static constexpr const char* kPdfName = "Termine";

    explicit CDruckenDlg(QWidget* parent = nullptr);

    CNewDCPreview* Preview() const { return preview_; }
    int PageCount() const { return pageCount_; }
    // The page shown, from 0.
    int ShownPage() const { return shownPage_; }
    // Turns one page back (step < 0) or forward (step > 0), within the document.
    void StepPage(int step);
    // The label's markup as shown.
    std::string LabelText() const;

    // The zoom stays as it was left for the rest of the run (off at start).
    static bool& ZoomFlag();

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    std::optional<bool> IsCommandChecked(int command) const override;
    void OnActivatePage() override;

protected:
    void OnInitDialog() override;
    void OnNotify(int id, ControlEvent event) override;

private:
    void OnPrint();
    void OnMakePdf();
    void OnZoom();
    void ShowCurrentPage();

    CNewDCPreview* preview_ = nullptr;
    int pageCount_ = 1;
    int shownPage_ = 0;
};

}  // namespace orvalo
