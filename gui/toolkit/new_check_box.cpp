/*
 * Draws the check box from a strip of 13-pixel images plus a caption, and owns its three-value
 * state. A click calls Advance, which calls SetState. SetState ignores values outside 0 to 2 and
 * repeats of the current value; otherwise it repaints and emits stateChanged.
 */
#include "gui/toolkit/new_check_box.h"

#include <QPainter>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {

CNewCheckBox::CNewCheckBox(QWidget* parent) : QAbstractButton(parent) {
    // Strong focus lets both Tab and clicks focus the box, so the keyboard can toggle it.
    setFocusPolicy(Qt::StrongFocus);
    // Connected first, so the state has changed when the parent handles the click.
    connect(this, &QAbstractButton::clicked, this, [this] { Advance(); });
}

void CNewCheckBox::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

std::string CNewCheckBox::Caption() const { return FromQString(text()); }

void CNewCheckBox::SetColors(Rgb background, Rgb text) {
    background_ = background;
    text_ = text;
    update();
}

void CNewCheckBox::SetState(int state) {
    if (state < 0 || state > 2 || state == state_) return;
    state_ = state;
    update();
    emit stateChanged(state_);
}

void CNewCheckBox::Advance() {
    // A two-state box cycles 0, 1, 0. A state of 2 set from code goes back to 0 on the next click,
    // even in a two-state box.
    if (state_ == 0) SetState(1);
    else if (state_ == 1 && threeState_) SetState(2);
    else SetState(0);
}

void CNewCheckBox::Paint(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    surface.FillRect(client, background_);
    const bool enabled = isEnabled();
    const ImageStrip images(LoadBitmapResource(GetThemeMetric(kThemeCheckBoxImages), surface.DevicePixelRatio()),
                            kImageSize, Rgb(255, 0, 255));
    // Image and caption share one line, centred in the control's height.
    const int imageTop = std::max(0, (client.Height() - kImageSize) / 2);
    // Images 0 to 2 are the enabled states and 3 to 5 their disabled forms.
    surface.DrawImage(images, state_ + (enabled ? 0 : 3), {0, imageTop});

    const std::string caption = Caption();
    // Without a caption there is no focus frame either.
    if (caption.empty()) return;
    const FontSpec font = FontSpec::Of(StyleFaceName(), 8);
    const PxRect textBox{kTextOffset, client.top, client.right, client.bottom};
    const Rgb colour = enabled ? text_ : GetThemeColor(24);
    surface.DrawText(caption, textBox, font, colour, kTextSingleLine | kTextVCenter);
    if (hasFocus()) {
        PxRect measured;
        // The text is measured a second time only to size the focus frame.
        surface.DrawText(caption, textBox, font, colour, kTextSingleLine | kTextVCenter | kTextCalcRect, &measured);
        const int lineHeight = surface.Metrics(font).height;
        const int top = (client.Height() - lineHeight) / 2;
        // The frame reaches 2 pixels past the text on each side and 1 pixel above and below one
        // line height. It is clamped to the client.
        surface.FrameRect({kTextOffset - 2, std::max(0, top - 1), std::min(client.right, kTextOffset + measured.Width() + 2),
                           std::min(client.bottom, top + lineHeight + 1)},
                          Pen{text_, 1, PenStyle::Dotted});
    }
}

// The hint uses the widget's font rather than the 8-point style face that Paint draws with, and a
// fixed height of 16.
QSize CNewCheckBox::sizeHint() const { return QSize(kTextOffset + fontMetrics().horizontalAdvance(text()), 16); }

void CNewCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Paint(surface);
}

}  // namespace orvalo
