/*
 * Draws a value field through a DrawSurface, so Paint can run on any surface, and paintEvent
 * supplies one backed by a QPainter. Each setter stores its value and schedules a repaint. The
 * static helpers turn numbers into field texts, always with a dot as the decimal separator. A
 * right click builds a popup from a menu resource and reports the chosen command through
 * commandChosen.
 */
#include "gui/toolkit/text_wnd.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <cstdio>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

constexpr int kImageSize = 16;
constexpr Rgb kBorderColour{122, 122, 122};

std::string Printf(const char* format, double value, const char* unit = nullptr) {
    char text[64];
    if (unit != nullptr) std::snprintf(text, sizeof text, format, value, unit);
    else std::snprintf(text, sizeof text, format, value);
    // Numbers are shown the same way whatever the process locale says.
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

}  // namespace

// Paint fills the whole client area first, so Qt need not erase the background before each paint.
CTextWnd::CTextWnd(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CTextWnd::SetText(const std::string& text) {
    text_ = text;
    update();
}

void CTextWnd::SetColors(Rgb background, Rgb text) {
    background_ = background;
    textColour_ = text;
    update();
}

std::string CTextWnd::FormatNumber(int value) { return std::to_string(value); }
std::string CTextWnd::FormatAmount(double value) { return Printf("%.2f", value); }
std::string CTextWnd::FormatWhole(double value) { return Printf("%.0f", value); }

std::string CTextWnd::FormatBytes(double bytes) {
    static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB"};
    int unit = 0;
    // Divides while the value is above 1024, stopping at GB. 1536 becomes 1.5 in KB and shows as
    // "2 KB"; 1572864 shows as "1.50 MB". Exactly 1024 stays "1024 Bytes" because the test is
    // strict.
    while (bytes > 1024 && unit < 3) {
        bytes /= 1024;
        ++unit;
    }
    return Printf(unit < 2 ? "%.0f %s" : "%.2f %s", bytes, kUnits[unit]);
}

void CTextWnd::Paint(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    surface.FillRect(client, background_);
    if (border_) surface.FrameRect(client, Pen{kBorderColour});
    PxRect box = client.Deflated(3, 1, 3, 1);
    // The strip is loaded again on every paint at the surface's pixel ratio. An index past its end
    // draws no image and leaves the text where it was.
    if (image_ >= 0 && imagesId_ != 0) {
        const ImageStrip images(LoadBitmapResource(imagesId_, surface.DevicePixelRatio()), kImageSize);
        if (image_ < images.Count()) {
            surface.DrawImage(images, image_, {box.left, (client.Height() - kImageSize) / 2});
            // The text then starts 3 pixels to the right of the 16-pixel image.
            box.left += 19;
        }
    }
    FontSpec font = FontSpec::Of(StyleFaceName(), 8, bold_ ? 700 : 400);
    // Word wrap draws from the top; otherwise the text is one vertically centred line that ends in
    // an ellipsis when too long.
    const int flags = wordWrap_ ? kTextWordBreak | alignment_ : kTextSingleLine | kTextVCenter | kTextEndEllipsis | alignment_;
    surface.DrawText(text_, box, font, isEnabled() ? textColour_ : GetThemeColor(24), flags | kTextNoPrefix);
}

void CTextWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Paint(surface);
}

void CTextWnd::contextMenuEvent(QContextMenuEvent* event) {
    const MenuResource* resource = FindMenuResource(contextMenu_);
    if (resource == nullptr || resource->items.empty()) return;
    // Only the items of the first top-level entry form the popup. exec blocks until the user picks
    // or dismisses, and a dismissal returns null, so no signal is sent.
    std::unique_ptr<QMenu> menu = BuildPopupMenu(resource->items.front().items, this);
    if (QAction* chosen = menu->exec(event->globalPos())) emit commandChosen(CommandOfAction(chosen));
}

}  // namespace orvalo
