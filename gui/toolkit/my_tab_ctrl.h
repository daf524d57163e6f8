#pragma once
// CMyTabCtrl: the tab strip of "<tab>First|Second" captions. Tabs start 16
// pixels from the left and stand on the bottom edge; the selected one is
// open towards the content below it. Clicking another tab selects it and
// tells the parent, which reads the selected index. The tab rectangles of the
// last layout serve painting and hit tests alike.

#include <QWidget>

#include <string>
#include <vector>

#include "gui/platform/draw_surface.h"

namespace orvalo {

class CMyTabCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxTabs = 20;

    explicit CMyTabCtrl(QWidget* parent = nullptr);

    // Tab names separated by "|"; at most 20 are kept.
    void SetTabs(const std::string& names);
    const std::vector<std::string>& Tabs() const { return names_; }
    void SetColors(Rgb background, Rgb selectedText);

    int GetCurSel() const { return selected_; }
    // An index outside the tabs is ignored.
    void SetCurSel(int index);

    // The tab rectangles at the current size (laid out on demand).
    const std::vector<PxRect>& TabRects();
    // The tab under the point, or -1.
    int HitTab(PxPoint point);

    void Paint(DrawSurface& surface);

signals:
    // The user chose another tab.
    void selectionChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout(DrawSurface& surface);
    void Choose(int index);

    std::vector<std::string> names_;
    std::vector<PxRect> rects_;
    bool laidOut_ = false;
    Rgb background_{255, 255, 255};
    Rgb selectedText_{0, 0, 0};
    int selected_ = 0;
};

}  // namespace orvalo
