#pragma once
// The markup label of "<htext>", "<btext>", "<ctext>" and "<itext>" captions:
// one or more lines of inline markup on a plain or gradient background, with
// an optional 32 x 32 icon on the left and one clickable link.

#include <QWidget>

#include <string>

#include "gui/toolkit/label_render.h"

namespace orvalo {

class CHtmlTextCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CHtmlTextCtrl(QWidget* parent = nullptr);

    void SetText(std::string text);
    const std::string& Text() const { return text_; }

    void SetLabelColors(Rgb background, Rgb text);
    void SetLinkColor(Rgb colour);
    void SetRuleColor(Rgb colour);
    // Image `iconIndex` (-1: none) of bitmap resource `bitmapId` cut into 32 x 32 images.
    void SetLabelIcon(int bitmapId, int iconIndex);
    void SetBottomAlign(bool on);
    void SetVerticalCentre(bool on);
    void SetGradient(bool on);

    // Paints the whole control onto the surface, as the paint handler does.
    void Paint(DrawSurface& surface);
    // The layout of the last paint, for link hit tests.
    const FlowLayout& LastLayout() const { return layout_; }
    bool HitLink(PxPoint point) const;

signals:
    // A click on the link.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kIconSize = 32;
    static constexpr int kIconTextIndent = 38;

    LabelStyle Style() const;
    PxRect Client() const { return {0, 0, width(), height()}; }

    std::string text_;
    Rgb background_{255, 255, 255};
    LabelStyle style_;
    bool bottomAlign_ = false;
    bool verticalCentre_ = false;
    bool gradient_ = false;
    int iconBitmap_ = 0;
    int iconIndex_ = -1;
    int measuredHeight_ = 0;
    std::string measuredText_;
    int measuredWidth_ = -1;
    FlowLayout layout_;
    bool pressed_ = false;
};

}  // namespace orvalo
