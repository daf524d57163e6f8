#pragma once
// The property sheet of the settings: CBgPropertySheet shows its pages
// (CBgPropertyPage, each a dialog template) one at a time under the
// owner-drawn tabs of CBgTabCtrl, with OK and Cancel below.

#include <QDialog>

#include <string>
#include <vector>

#include "gui/platform/draw_surface.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CNewButtonCtrl2;

class CBgPropertyPage : public CNewDialog {
    Q_OBJECT

public:
    explicit CBgPropertyPage(int templateId, QWidget* parent = nullptr);
    // The tab title: the template's caption in the interface language.
    std::string Title() const;
    // Stores the page's values when the sheet closes with OK; false keeps the sheet open.
    virtual bool OnApply() { return true; }
    // Whether the user may leave the page for another one; false keeps it shown.
    virtual bool OnKillActive() { return true; }
};

// The tabs: a strip in the sheet's colour, each tab filled with its page's
// panel colour and titled in its text colour; the selected tab reaches 2
// pixels lower, into its page.
class CBgTabCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxTabs = 30;

    explicit CBgTabCtrl(QWidget* parent = nullptr);
    struct Tab {
        std::string title;
        Rgb fill;
        Rgb text;
    };
    void SetTabs(std::vector<Tab> tabs);
    int GetCurSel() const { return selected_; }
    void SetCurSel(int index);
    // The height of a tab plus 2: the strip's height.
    int StripHeight() const;
    // The tab rectangles as the last layout placed them (laid out on demand).
    std::vector<PxRect> TabRects() const;
    void Paint(DrawSurface& surface);

signals:
    void selectionChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<Tab> tabs_;
    int selected_ = 0;
};

class CBgPropertySheet : public QDialog {
    Q_OBJECT

public:
    // The caption is German; it is shown in the interface language.
    explicit CBgPropertySheet(const std::string& caption, QWidget* parent = nullptr);

    // The sheet takes the page over.
    void AddPage(CBgPropertyPage* page);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    CBgPropertyPage* Page(int index) const;
    void SetActivePage(int index);
    int ActivePage() const { return tabs_ != nullptr ? tabs_->GetCurSel() : 0; }
    CBgTabCtrl* Tabs() const { return tabs_; }
    CNewButtonCtrl2* OkButton() const { return ok_; }
    CNewButtonCtrl2* CancelButton() const { return cancel_; }

    // Lays the sheet out (once); opening it does this too.
    void Initialize();
    int DoModal();
    Bitmap RenderClient(double devicePixelRatio = 1.0);
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void accept() override;
    void reject() override;

private:
    std::vector<CBgPropertyPage*> pages_;
    CBgTabCtrl* tabs_;
    CNewButtonCtrl2* ok_;
    CNewButtonCtrl2* cancel_;
    bool initialized_ = false;
    int shown_ = -1;  // the page on screen
};

}  // namespace orvalo
