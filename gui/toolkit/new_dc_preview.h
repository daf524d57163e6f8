#pragma once
// CNewDCPreview: shows one page of the print document, fitted into the
// control on a background colour. Zoomed, the page fills the control's width
// and scrolls vertically: the scroll bar, the keys Up/Down (a pixel),
// Page Up/Page Down (ten pixels), Home/End, and the wheel (portrait only;
// otherwise the wheel goes on to the parent). Left and Right ask the owner
// to turn the page.

#include <QWidget>

#include "core/output/print_types.h"
#include "gui/platform/draw_surface.h"

class QScrollBar;

namespace orvalo {

class CPrintDoc;

class CNewDCPreview : public QWidget {
    Q_OBJECT

public:
    explicit CNewDCPreview(QWidget* parent = nullptr);

    // The document shown (nullptr: only the background).
    void SetPreviewDoc(CPrintDoc* document);
    // Shows page index (from 0).
    void SetPreviewPage(int index);
    int PreviewPage() const { return page_; }
    void SetZoom(bool zoomed);
    bool IsZoomed() const { return zoomed_; }
    void SetLandscape(bool landscape);
    void SetBackground(Rgb colour);

    int ScrollPos() const;
    int ScrollMax() const;
    void SetScrollPos(int position);
    // The area the pages are drawn in: the control without the scroll bar.
    PxSize ClientSize() const;
    // Where the page was fitted into at the last paint, in client pixels.
    PrintRect PageArea() const { return pageArea_; }

    // Draws what the control shows into a surface of the client's size.
    void PaintPreview(DrawSurface& surface);

signals:
    // Left (-1) or Right (+1) was pressed.
    void pageStepRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sets the scroll bar up for the page area at the current size and zoom.
    void UpdateScrollRange();

    CPrintDoc* document_ = nullptr;
    int page_ = 0;
    bool zoomed_ = false;
    bool landscape_ = false;
    Rgb background_;
    QScrollBar* scrollBar_;
    PrintRect pageArea_;
};

}  // namespace orvalo
