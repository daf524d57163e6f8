/*
 * Paints the dialog push button by hand. The normal look gets a themed face and frame with focus,
 * pressed and hover marks; the other looks get only a background fill, plus a dotted focus frame
 * for links. The caption and an optional image from a 16-pixel strip follow. Caption prefix tags
 * are stripped only at paint time, so the stored text and Caption() keep them. Hover state comes
 * from enter and leave events, and each setter stores its value and repaints.
 */
#include "gui/toolkit/new_button_ctrl.h"

#include <QPainter>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr Rgb kPressedShadow{190, 190, 190};
constexpr int kTextInset = 4;
constexpr int kImageSize = 16;

// Removes the tag only when the text begins with it. Paint tries left, big, b in that order, so
// "<b><left>Save" loses only "<b>" and draws "<left>Save".
bool TakePrefix(std::string& text, const char* prefix) {
    if (!StartsWithTag(text, prefix)) return false;
    text.erase(0, std::char_traits<char>::length(prefix));
    return true;
}

}  // namespace

CNewButtonCtrl2::CNewButtonCtrl2(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
    // Every button shows the theme's hand cursor, whatever its look.
    setCursor(LoadCursorResource(GetThemeMetric(kThemeHandCursor)));
}

void CNewButtonCtrl2::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

std::string CNewButtonCtrl2::Caption() const { return FromQString(text()); }

void CNewButtonCtrl2::SetLook(ButtonLook look, Rgb background) {
    look_ = look;
    background_ = background;
    update();
}

void CNewButtonCtrl2::SetCommandImage(int image) {
    image_ = image;
    update();
}

void CNewButtonCtrl2::SetFaceColor(std::optional<Rgb> face) {
    face_ = face;
    update();
}

void CNewButtonCtrl2::Paint(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    const bool enabled = isEnabled();
    const bool pressed = isDown();
    const bool hovered = hovered_ && enabled;
    // From style level 2 the face and rings have 5 by 5 rounded corners; below that they are plain
    // rectangles.
    const bool rounded = GetStyleLevel() >= 2;
    const PxSize corner{5, 5};

    // Takes an optional outline and an optional fill, so one call draws either a ring alone or a
    // filled, framed face.
    auto frame = [&](const PxRect& rect, const std::optional<Pen>& outline, const std::optional<Rgb>& fill) {
        if (rounded) {
            surface.RoundRect(rect, corner, outline, fill);
        } else {
            if (fill) surface.FillRect(rect, *fill);
            if (outline) surface.FrameRect(rect, *outline);
        }
    };

    if (look_ == ButtonLook::Normal) {
        // An own face colour replaces the theme face only while the button is enabled. A disabled
        // button always uses the theme's disabled face.
        const Rgb face = enabled && face_ ? *face_ : GetThemeColor(enabled ? 20 : 23);
        const Pen border{GetThemeColor(enabled ? 25 : 22)};
        PxRect faceRect = client;
        // The focus ring takes the outer pixel, and the face moves one pixel inwards.
        if (hasFocus()) {
            frame(client, Pen{GetThemeColor(kThemeFocusRing)}, std::nullopt);
            faceRect = client.Inflated(-1, -1);
        }
        frame(faceRect, border, face);
        // A pressed button gets a grey shade along the top and left edges inside its face.
        if (pressed) {
            surface.DrawLine({faceRect.left + 2, faceRect.top + 1}, {faceRect.right - 2, faceRect.top + 1}, Pen{kPressedShadow});
            surface.DrawLine({faceRect.left + 1, faceRect.top + 2}, {faceRect.left + 1, faceRect.bottom - 2}, Pen{kPressedShadow});
        }
        // Hovering draws two rings inside the face; the inner ring blends the ring colour with the
        // face colour.
        if (hovered) {
            frame(faceRect.Inflated(-1, -1), Pen{GetThemeColor(26)}, std::nullopt);
            frame(faceRect.Inflated(-2, -2), Pen{MixColours(GetThemeColor(26), GetThemeColor(20))}, std::nullopt);
        }
    } else {
        surface.FillRect(client, background_);
        if (look_ == ButtonLook::Link && hasFocus())
            surface.FrameRect(client, Pen{GetThemeColor(kThemeFocusRing), 1, PenStyle::Dotted});
    }

    std::string text = Caption();
    const bool left = TakePrefix(text, "<left>");
    const bool big = TakePrefix(text, "<big>");
    // Link buttons are always bold, with or without the tag.
    const bool bold = TakePrefix(text, "<b>") || look_ == ButtonLook::Link;
    FontSpec font = FontSpec::Of(StyleFaceName(), big ? 10 : 8, bold ? 700 : 400);
    font.underline = look_ == ButtonLook::Link;

    Rgb colour = GetThemeColor(enabled ? (hovered ? 27 : 21) : 24);
    if (look_ == ButtonLook::Link) colour = GetThemeColor(hovered ? 45 : kThemeLink);

    // A pressed button shifts its text and image one pixel right and down.
    const int shift = pressed ? 1 : 0;
    PxRect textBox = client.Deflated(kTextInset, 0, kTextInset, 0).Offset(shift, shift);
    const ImageStrip images(LoadBitmapResource(GetThemeMetric(kThemeSmallImages), surface.DevicePixelRatio()), kImageSize);
    // An image index outside the strip is treated as no image, and so is -1.
    const bool withImage = image_ >= 0 && image_ < images.Count();
    // Left-aligned text moves 24 pixels right to leave room for the image at the left inset.
    if (withImage && left) textBox.left += 24;

    int flags = kTextSingleLine | kTextVCenter | (left ? kTextLeft : kTextCenter);
    surface.DrawText(text, textBox, font, colour, flags);

    if (withImage) {
        // The image is centred vertically: a 24-pixel-high button gives a top of 4, or 5 while
        // pressed.
        const int imageTop = (client.Height() - kImageSize) / 2 + shift;
        int imageLeft = kTextInset + shift;
        if (!left) {
            PxRect measured;
            // For centred text, the width is measured with kTextCalcRect and the image goes 20
            // pixels left of where the text starts. A 40-pixel caption in a 100-pixel button has a
            // 92-pixel text box, starts at 4 + 26 = 30, and puts the image at 10.
            surface.DrawText(text, textBox, font, colour, flags | kTextCalcRect, &measured);
            const int textLeft = textBox.left + (textBox.Width() - measured.Width()) / 2;
            imageLeft = textLeft - 20;
        }
        // The last argument passes whether the button is disabled.
        surface.DrawImage(images, image_, {imageLeft, imageTop}, !enabled);
    }
}

void CNewButtonCtrl2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Paint(surface);
}

void CNewButtonCtrl2::enterEvent(QEnterEvent* event) {
    // leaveEvent clears this flag again, and Paint ignores it while the button is disabled.
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CNewButtonCtrl2::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

}  // namespace orvalo
