/*
 * Paints the small owner-drawn controls of converted dialogs and turns mouse and key input on two
 * of them into signals. Each control keeps its look in a few fields; each setter stores the values
 * and calls update(), and most paintEvent overrides hand a QPainter-backed surface to a public
 * Paint method that draws from those fields alone. The link row works out its segment rectangles
 * in one method, so painting and hit-testing place the segments the same way. The stepper keeps
 * which half is held between press and release, and emits its step only when the release lands
 * inside the control.
 */
#include "gui/toolkit/simple_ctrls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/tagged_caption.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/theme_paint.h"

namespace orvalo {
namespace {

// Wraps the widget's QPainter in a PainterSurface so each control's drawing lives in Paint, which
// takes any DrawSurface rather than Qt's painter.
template <class Control>
void PaintThrough(Control& control) {
    QPainter painter(&control);
    PainterSurface surface(painter);
    control.Paint(surface);
}

// Splits at '|' into at most limit pieces; once the limit is reached, text after the last piece
// taken is dropped. "A|B|<center>C" gives {"A", "B", "<center>C"}, an empty text gives one empty
// piece, and a trailing bar gives an empty last piece.
std::vector<std::string> SplitBars(const std::string& text, std::size_t limit) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < limit) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

}  // namespace

// ---- CNewTextCtrl, CStaticTextCtrl

CNewTextCtrl::CNewTextCtrl(QWidget* parent) : QWidget(parent) {}

void CNewTextCtrl::SetText(const std::string& text) {
    text_ = text;
    update();
}

void CNewTextCtrl::SetColors(Rgb fill, Rgb text) {
    fill_ = fill;
    textColour_ = text;
    update();
}

void CNewTextCtrl::Paint(DrawSurface& surface) {
    // The colour is chosen here from isEnabled(), which is why changeEvent repaints on
    // EnabledChange. Disabled text is drawn in kGrayTextColour whatever SetColors set.
    DrawTextBox(surface, {0, 0, width(), height()}, text_, fill_, isEnabled() ? textColour_ : kGrayTextColour, format_, 8,
                "Ms Sans Serif");
}

void CNewTextCtrl::paintEvent(QPaintEvent*) { PaintThrough(*this); }

void CNewTextCtrl::changeEvent(QEvent* event) {
    // Without this repaint the text would keep its old colour until something else invalidated the
    // widget.
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

CStaticTextCtrl::CStaticTextCtrl(QWidget* parent) : CNewTextCtrl(parent) { SetFormat(kTextLeft | kTextTop); }

// ---- CLineCtrl

CLineCtrl::CLineCtrl(QWidget* parent) : QWidget(parent), line_(GetThemeColor(kThemeRule)) {}

void CLineCtrl::SetColors(Rgb background, Rgb line) {
    background_ = background;
    line_ = line;
    update();
}

void CLineCtrl::Paint(DrawSurface& surface) {
    surface.FillRect({0, 0, width(), height()}, background_);
    // The rule runs at half the height, rounded down: a height of 5 puts it on row 2.
    surface.DrawLine({0, height() / 2}, {width(), height() / 2}, Pen{line_});
}

void CLineCtrl::paintEvent(QPaintEvent*) { PaintThrough(*this); }

// ---- CMyBitmapButton

CMyBitmapButton::CMyBitmapButton(QWidget* parent) : QPushButton(parent) {}

void CMyBitmapButton::SetBitmaps(int normal, int pressed) {
    normal_ = normal;
    pressed_ = pressed;
    const Bitmap bitmap = LoadBitmapResource(normal_);
    // The button sizes itself once, from the normal bitmap loaded without a device pixel ratio. If
    // that bitmap does not load, the size is left unchanged.
    if (!bitmap.IsNull()) resize(bitmap.Width(), bitmap.Height());
    update();
}

void CMyBitmapButton::Paint(DrawSurface& surface) {
    // The pressed bitmap is used only while the button is held down. A bitmap is loaded on each
    // paint at the surface's pixel ratio.
    const Bitmap bitmap = LoadBitmapResource(isDown() ? pressed_ : normal_, surface.DevicePixelRatio());
    if (bitmap.IsNull()) {
        // Without its pictures the button still shows where it is.
        surface.RoundRect({0, 0, width(), height()}, {5, 5}, Pen{GetThemeColor(25)}, GetThemeColor(20));
    } else if (isEnabled()) {
        surface.DrawBitmap(bitmap, {0, 0});
    } else {
        // Disabled buttons draw the bitmap as a one-image strip with the flag set that
        // CImagelistButton sets when disabled.
        surface.DrawImage(ImageStrip(bitmap, bitmap.Width(), std::nullopt), 0, {0, 0}, true);
    }
    if (hasFocus())
        surface.FrameRect({2, 2, width() - 2, height() - 2}, Pen{GetThemeColor(kThemeFocusRing), 1, PenStyle::Dotted});
}

void CMyBitmapButton::paintEvent(QPaintEvent*) { PaintThrough(*this); }

// ---- CNewHeadlineCtrl

CNewHeadlineCtrl::CNewHeadlineCtrl(QWidget* parent)
    : QWidget(parent), background_(GetThemeColor(kThemeHeadFill)), textColour_(GetThemeColor(kThemeHeadText)) {}

void CNewHeadlineCtrl::SetColors(Rgb background, Rgb text) {
    background_ = background;
    textColour_ = text;
    update();
}

void CNewHeadlineCtrl::Paint(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    surface.FillRect(client, background_);
    // Only the first line feed splits the text. Without one, substr(0, npos) keeps the whole text
    // as the headline and the sub-line stays empty.
    const std::size_t feed = text_.find('\n');
    const std::string head = text_.substr(0, feed);
    const std::string sub = feed == std::string::npos ? std::string() : text_.substr(feed + 1);
    const FontSpec headFont = FontSpec::Of("Ms Sans Serif", 10, 700);
    const FontSpec subFont = FontSpec::Of("Ms Sans Serif", 8);
    const int flags = kTextSingleLine | kTextNoPrefix;
    if (oneLine_) {
        surface.DrawText(head, client, headFont, textColour_, flags | kTextVCenter);
        const int headWidth = surface.TextExtent(head, headFont).cx;
        surface.DrawText(sub, {headWidth + 16, 0, client.right, client.bottom}, subFont, textColour_, flags | kTextVCenter);
    } else {
        // In the two-line form the sub-line starts 2 pixels below the headline font's height.
        const int headHeight = surface.Metrics(headFont).height;
        surface.DrawText(head, client, headFont, textColour_, flags);
        surface.DrawText(sub, {0, headHeight + 2, client.right, client.bottom}, subFont, textColour_, flags);
    }
}

void CNewHeadlineCtrl::paintEvent(QPaintEvent*) { PaintThrough(*this); }

// ---- CLinkButtonCtrl

CLinkButtonCtrl::CLinkButtonCtrl(QWidget* parent) : QWidget(parent) {
    setCursor(LoadCursorResource(GetThemeMetric(kThemeHandCursor)));
}

void CLinkButtonCtrl::SetSegments(const std::string& caption) {
    segments_.clear();
    stretch_.clear();
    for (std::string segment : SplitBars(caption, kMaxSegments)) {
        const bool centre = StartsWithTag(segment, "<center>");
        // Drops the 8 characters of "<center>". The tag is matched case-insensitively, so
        // "<CENTER>" is removed as well.
        if (centre) segment.erase(0, 8);
        segments_.push_back(segment);
        stretch_.push_back(centre);
    }
    update();
}

std::vector<PxRect> CLinkButtonCtrl::SegmentRects(DrawSurface& surface) const {
    const FontSpec font = FontSpec::Of("Ms Sans Serif", 8, 700);
    // Each segment is given two blanks of padding on top of its bold text width, so neighbouring
    // segments do not touch.
    const int blanks = surface.TextExtent("  ", font).cx;
    std::vector<int> widths;
    int total = 0;
    bool anyStretch = false;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        widths.push_back(surface.TextExtent(segments_[i], font).cx + blanks);
        total += widths.back();
        anyStretch = anyStretch || stretch_[i];
    }
    if (anyStretch) {
        // Fixed is the summed width of the segments that do not stretch; each stretched segment
        // then gets what is left, but never less than 10. With widths 40, 30 and a stretched 50 in
        // a 200-pixel control, fixed is 70 and the stretched one becomes 130.
        const int fixed = total - [&] {
            int stretched = 0;
            for (std::size_t i = 0; i < widths.size(); ++i)
                if (stretch_[i]) stretched += widths[i];
            return stretched;
        }();
        for (std::size_t i = 0; i < widths.size(); ++i)
            if (stretch_[i]) widths[i] = std::max(10, width() - fixed);
    } else if (total > 0) {
        // Scales the widths to the control. Widths 40 and 60 in a 200-pixel control become 80 and
        // 120, and integer division can leave a few pixels free at the right.
        for (int& w : widths) w = w * width() / total;
    }
    std::vector<PxRect> rects;
    int left = 0;
    for (int w : widths) {
        rects.push_back({left, 0, left + w, height()});
        left += w;
    }
    return rects;
}

void CLinkButtonCtrl::Paint(DrawSurface& surface) {
    surface.FillRect({0, 0, width(), height()}, background_);
    FontSpec font = FontSpec::Of("Ms Sans Serif", 8, 700);
    font.underline = true;
    const std::vector<PxRect> rects = SegmentRects(surface);
    for (std::size_t i = 0; i < rects.size(); ++i)
        surface.DrawText(segments_[i], rects[i], font, GetThemeColor(kThemeLink),
                         kTextSingleLine | kTextCenter | kTextVCenter | kTextNoPrefix);
}

void CLinkButtonCtrl::paintEvent(QPaintEvent*) { PaintThrough(*this); }

void CLinkButtonCtrl::mousePressEvent(QMouseEvent* event) {
    // There is no painter outside a paint event, so a 1×1 scratch bitmap gives a surface for
    // measuring text the same way Paint does.
    Bitmap scratch(1, 1);
    PainterSurface surface(scratch);
    const std::vector<PxRect> rects = SegmentRects(surface);
    const QPoint p = event->position().toPoint();
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains({p.x(), p.y()})) emit segmentClicked(static_cast<int>(i));
}

// ---- CImagelistButton

CImagelistButton::CImagelistButton(QWidget* parent) : QAbstractButton(parent) {}

void CImagelistButton::SetImage(int bitmapId, int index, int size) {
    bitmapId_ = bitmapId;
    index_ = index;
    // A size of zero or less falls back to 32 pixels per image.
    size_ = size > 0 ? size : 32;
    update();
}

void CImagelistButton::Paint(DrawSurface& surface) {
    surface.FillRect({0, 0, width(), height()}, background_);
    // An id of 0 means no image is set, so only the background is filled.
    if (bitmapId_ == 0) return;
    const ImageStrip images(LoadBitmapResource(bitmapId_, surface.DevicePixelRatio()), size_);
    surface.DrawImage(images, index_, {0, 0}, !isEnabled());
}

void CImagelistButton::paintEvent(QPaintEvent*) { PaintThrough(*this); }

// ---- CBitmapStatic

CBitmapStatic::CBitmapStatic(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void CBitmapStatic::SetBitmap(int bitmapId, bool centred) {
    bitmapId_ = bitmapId;
    centred_ = centred;
    update();
}

void CBitmapStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    const Bitmap bitmap = LoadBitmapResource(bitmapId_, surface.DevicePixelRatio());
    if (bitmap.IsNull()) return;
    // Centring uses the natural bitmap size. A bitmap larger than the control gets a negative
    // offset and is cut off equally on both sides.
    const PxPoint at = centred_ ? PxPoint{(width() - bitmap.Width()) / 2, (height() - bitmap.Height()) / 2} : PxPoint{0, 0};
    surface.DrawBitmap(bitmap, at);
}

// ---- CUpDownCtrl

CUpDownCtrl::CUpDownCtrl(QWidget* parent) : QWidget(parent) {}

void CUpDownCtrl::Paint(DrawSurface& surface) {
    const int half = width() / 2;
    const Rgb arrow = isEnabled() ? GetThemeColor(21) : GetThemeColor(24);
    for (int side = -1; side <= 1; side += 2) {
        const PxRect box = side < 0 ? PxRect{0, 0, half, height()} : PxRect{half, 0, width(), height()};
        // Side -1 is the left half and +1 the right, the same values pressedHalf_ and the stepped
        // signal use. The held half is drawn in another fill, with its arrow moved 1 pixel right
        // and down.
        const bool down = pressedHalf_ == side;
        surface.RoundRect(box, {4, 4}, Pen{GetThemeColor(isEnabled() ? 25 : 22)}, GetThemeColor(down ? 23 : 20));
        const int cx = (box.left + box.right) / 2 + (down ? 1 : 0);
        const int cy = (box.top + box.bottom) / 2 + (down ? 1 : 0);
        // A small solid triangle, drawn as vertical lines of growing length.
        for (int i = 0; i < 4; ++i) {
            // The shortest line, 1 pixel long plus its end pixel, sits at the tip: at cx-2 for the
            // left arrow and cx+1 for the right. The lines grow by 2 pixels per column away from
            // the tip.
            const int x = side < 0 ? cx - 2 + i : cx + 1 - i;
            surface.DrawLine({x, cy - i}, {x, cy + i + 1}, Pen{arrow});
        }
    }
}

void CUpDownCtrl::paintEvent(QPaintEvent*) { PaintThrough(*this); }

void CUpDownCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    // Only a left press on an enabled control selects a half, chosen by which side of the midpoint
    // it lands.
    pressedHalf_ = event->position().x() < width() / 2 ? -1 : 1;
    update();
}

void CUpDownCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const int half = pressedHalf_;
    // The pressed state is cleared before the hit test, so releasing outside the control cancels
    // the step but still redraws it unpressed.
    pressedHalf_ = 0;
    update();
    if (half == 0 || !rect().contains(event->position().toPoint())) return;
    emit stepped(half);
}

void CUpDownCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left) emit stepped(-1);
    else if (event->key() == Qt::Key_Right) emit stepped(1);
    else QWidget::keyPressEvent(event);
}

// ---- CPanelCtrl

CPanelCtrl::CPanelCtrl(QWidget* parent) : QWidget(parent) {}

void CPanelCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    surface.FillRect({0, 0, width(), height()}, background_);
}

}  // namespace orvalo
