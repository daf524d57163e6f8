/*
 * Paints a markup label as a Qt widget and emits clicked() when its one link is clicked. Each
 * setter stores a value and calls update(), so the actual drawing happens later in paintEvent,
 * which forwards to Paint through a PainterSurface. Paint first fills the background and places
 * the icon. It then measures the text only when the text or width changed, shifts the text for
 * bottom or centre alignment, and renders the label. The render keeps the resulting layout in
 * layout_, and the mouse handlers hit-test the link against that stored layout.
 */
#include "gui/toolkit/html_text_ctrl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/theme_paint.h"

namespace orvalo {

CHtmlTextCtrl::CHtmlTextCtrl(QWidget* parent) : QWidget(parent), style_(DefaultLabelStyle()) {
    // Without mouse tracking, mouseMoveEvent fires only while a button is held, so the hand cursor
    // would never appear over the link.
    setMouseTracking(true);
    // The attribute is set because Paint fills the whole client itself, which lets Qt skip erasing
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CHtmlTextCtrl::SetText(std::string text) {
    text_ = std::move(text);
    update();
}

void CHtmlTextCtrl::SetLabelColors(Rgb background, Rgb text) {
    background_ = background;
    style_.text = text;
    update();
}

void CHtmlTextCtrl::SetLinkColor(Rgb colour) {
    style_.link = colour;
    update();
}

void CHtmlTextCtrl::SetRuleColor(Rgb colour) {
    style_.rule = colour;
    update();
}

void CHtmlTextCtrl::SetLabelIcon(int bitmapId, int iconIndex) {
    iconBitmap_ = bitmapId;
    iconIndex_ = iconIndex;
    // A zero height forces Paint to run a fresh measuring pass on the next paint.
    measuredHeight_ = 0;
    update();
}

void CHtmlTextCtrl::SetBottomAlign(bool on) {
    bottomAlign_ = on;
    update();
}

void CHtmlTextCtrl::SetVerticalCentre(bool on) {
    verticalCentre_ = on;
    update();
}

void CHtmlTextCtrl::SetGradient(bool on) {
    gradient_ = on;
    update();
}

LabelStyle CHtmlTextCtrl::Style() const {
    LabelStyle style = style_;
    // The enabled flag is read at paint time rather than stored, so changeEvent only has to
    // trigger a repaint.
    style.enabled = isEnabled();
    return style;
}

void CHtmlTextCtrl::Paint(DrawSurface& surface) {
    const PxRect client = Client();
    if (gradient_) FillGradient(surface, client, background_, Rgb(255, 255, 255), 0);
    else surface.FillRect(client, background_);

    PxRect area = client;
    // An icon is drawn only when a bitmap id is set and the index is not negative.
    if (iconBitmap_ != 0 && iconIndex_ >= 0) {
        // A bitmap that cannot be loaded leaves the label without its icon.
        const ImageStrip icons(LoadBitmapResource(iconBitmap_, surface.DevicePixelRatio()), kIconSize);
        // An index beyond the strip's image count draws nothing, and the text keeps the full
        // width.
        if (iconIndex_ < icons.Count()) {
            // For example, a client 50 high gives top (50 − 32) / 2 = 9; a client 32 or less high
            // gives top 0.
            const int top = client.Height() > kIconSize ? (client.Height() - kIconSize) / 2 : 0;
            surface.DrawImage(icons, iconIndex_, {client.left, top});
            // The text starts 38 pixels in, which is 6 pixels to the right of the 32-pixel icon.
            area.left = client.left + kIconTextIndent;
        }
    }

    const LabelStyle style = Style();
    // The measuring pass runs with the unshifted area; its height is what decides the alignment
    // shift below.
    if (measuredHeight_ == 0 || measuredText_ != text_ || measuredWidth_ != area.Width()) {
        measuredHeight_ = RenderLabel(surface, area, text_, true, style);
        measuredText_ = text_;
        measuredWidth_ = area.Width();
    }
    // Bottom alignment wins when both flags are set. For example, a client height of 60 and a
    // content height of 40 move the text down 19 pixels (bottom) or 10 pixels (centre).
    if (bottomAlign_ && measuredHeight_ < client.Height()) area.top += client.Height() - measuredHeight_ - 1;
    else if (verticalCentre_ && measuredHeight_ < client.Height()) area.top += (client.Height() - measuredHeight_) / 2;
    // The drawing pass stores its layout, so hit tests match exactly what is shown on screen.
    RenderLabel(surface, area, text_, false, style, &layout_);
}

bool CHtmlTextCtrl::HitLink(PxPoint point) const { return HitLabelLink(layout_, Client(), point); }

void CHtmlTextCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Paint(surface);
}

void CHtmlTextCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (HitLink({p.x(), p.y()})) setCursor(LoadCursorResource(GetThemeMetric(kThemeHandCursor)));
    else unsetCursor();
}

void CHtmlTextCtrl::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void CHtmlTextCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs both the press and the release on the left button; a release without a press
    // here is ignored.
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    const QPoint p = event->position().toPoint();
    // Only the release point is tested against the link; the press point is not checked.
    if (HitLink({p.x(), p.y()})) emit clicked();
}

void CHtmlTextCtrl::changeEvent(QEvent* event) {
    // Style() reads isEnabled(), and the link colour can change with it, so the label must be
    // repainted. The base call keeps Qt's own handling of the event.
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

}  // namespace orvalo
