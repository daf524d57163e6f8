/*
 * Draws a scrollable board of option entries, each with a picture, a title, a description and a
 * clickable link, in two columns. Adding or changing an entry, its colour or its pictures sets
 * layoutDue_. EnsureLayout then measures the entries on a 1 x 1 bitmap, paints the whole content
 * once into the content_ bitmap, and sets the scroll bar's range. paintEvent only copies the
 * visible band of that bitmap at the scroll position. Mouse handling maps window points into
 * content coordinates to find the link under the cursor, and a press and release on links emits
 * commandChosen.
 */
#include "gui/app/option_ctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"

namespace orvalo {
namespace {

constexpr int kTitleHeight = 15;
constexpr int kTextHeight = 12;
constexpr int kPictureOffset = 4;
constexpr Rgb kTitleColour{0, 110, 18};
constexpr Rgb kDescriptionColour{60, 60, 60};
constexpr Rgb kLinkColour{103, 103, 213};
constexpr Rgb kGreyedColour{150, 150, 150};
constexpr int kWrapFlags = kTextWordBreak | kTextNoPrefix;
// The wrapped lines may end a pixel or two past the measured width: the gap
// between the columns has room for that, so nothing is cut off.
constexpr int kDrawFlags = kWrapFlags | kTextNoClip;

std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Every bar starts a new part, even at the ends: "a|b|c" gives three parts, "a||" gives "a"
    // and two empty ones, and text without a bar gives one part.
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

FontSpec WithHeight(FontSpec font, int pixels) {
    font.pixelHeight = pixels;
    return font;
}

int WrappedHeight(DrawSurface& surface, const std::string& text, int left, int right, const FontSpec& font) {
    PxRect measured;
    // Used only to measure: with the calculate flag the text is wrapped between left and right,
    // and its height is taken from the measured rectangle.
    surface.DrawText(text, {left, 0, right, 0}, font, Rgb{}, kWrapFlags | kTextCalcRect, &measured);
    return measured.Height();
}

}  // namespace

COptionCtrl::COptionCtrl(QWidget* parent) : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_->setSingleStep(kLineStep);
    scrollBar_->setPageStep(kPageStep);
    // The range stays 0 to 0 until the first layout knows the content height.
    scrollBar_->setRange(0, 0);
    // Scrolling only moves the visible band of the bitmap, so a repaint is enough and no new
    // layout is needed.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
}

int COptionCtrl::AddEntry(int stringId, int image, int command) {
    const std::vector<std::string> parts = SplitAtBars(LoadText(stringId));
    // Parts after the third are ignored. A rejected entry leaves the list and the layout as they
    // were.
    if (parts.size() < 3 || EntryCount() >= kMaxEntries) return -1;
    Entry entry;
    entry.title = parts[0];
    entry.description = parts[1];
    entry.link = parts[2];
    entry.image = image;
    entry.command = command;
    entries_.push_back(std::move(entry));
    // Every change to what the board shows sets this flag; the next paint, scroll or hit test lays
    // out and paints again.
    layoutDue_ = true;
    update();
    return EntryCount() - 1;
}

void COptionCtrl::EnableEntry(int index, bool enabled) {
    if (index < 0 || index >= EntryCount()) return;
    entries_[static_cast<std::size_t>(index)].enabled = enabled;
    layoutDue_ = true;
    update();
}

void COptionCtrl::SetBackground(Rgb colour) {
    background_ = colour;
    layoutDue_ = true;
    update();
}

void COptionCtrl::SetPictures(ImageStrip pictures) {
    pictures_ = std::move(pictures);
    layoutDue_ = true;
    update();
}

COptionCtrl::Fonts COptionCtrl::BoardFonts() const {
    const FontSpec board = FontSpec::Of("Ms Shell Dlg", 8);
    // The title uses a 15-pixel font, and the description and the link use a 12-pixel one.
    return Fonts{WithHeight(board, kTitleHeight), WithHeight(board, kTextHeight), WithHeight(board, kTextHeight)};
}

// Stays at 0 when the window is narrower than the scroll bar.
int COptionCtrl::ClientWidth() const { return std::max(0, width() - scrollBar_->sizeHint().width()); }

void COptionCtrl::LayOut(DrawSurface& measure) {
    const FontSpec board = FontSpec::Of("Ms Shell Dlg", 8);
    const PxSize unit = measure.TextExtent("AAA", board);
    // The width of "AAA" is the gap on each side of the middle, and its height is the vertical
    // spacing.
    const int gap = unit.cx;
    const int spacing = unit.cy;
    const Fonts fonts = BoardFonts();
    const int width = ClientWidth();
    int columnBottom[2] = {0, 0};
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        const int column = static_cast<int>(i % 2);
        const int left = column == 0 ? 0 : width / 2 + gap;
        // For a width of 400 and a gap of 24, the left column runs from 0 to 176 and the right one
        // from 224 to 376. The text starts 48 pixels in from each column's left edge.
        const int right = column == 0 ? width / 2 - gap : width - gap;
        const int textLeft = left + kTextIndent;
        const int title = WrappedHeight(measure, entry.title, textLeft, right, fonts.title);
        const int description = WrappedHeight(measure, entry.description, textLeft, right, fonts.description);
        const int link = WrappedHeight(measure, entry.link, textLeft, right, fonts.link);
        entry.columnLeft = left;
        entry.textRight = right;
        entry.top = columnBottom[column];
        // The height adds half a spacing after the title and after the description, plus two
        // spacings below. With a spacing of 13, that is 6 + 6 + 26 = 38 pixels beyond the text.
        entry.height = title + description + link + (spacing / 2) * 2 + 2 * spacing;
        const int linkTop = entry.top + title + spacing / 2 + description + spacing / 2;
        // The clickable area is only as wide as the link's text on one line, capped at the text
        // column's width.
        const int linkWidth = std::min(measure.TextExtent(entry.link, fonts.link).cx, right - textLeft);
        entry.linkRect = {textLeft, linkTop, textLeft + std::max(0, linkWidth), linkTop + link};
        columnBottom[column] += entry.height;
    }
    // The content is never shorter than the window, so the bitmap always fills the visible area.
    contentHeight_ = std::max({columnBottom[0], columnBottom[1], height()});
}

void COptionCtrl::EnsureLayout() {
    if (!layoutDue_) return;
    layoutDue_ = false;
    const int width = std::max(1, ClientWidth());
    Bitmap measureBitmap(1, 1);
    {
        PainterSurface measure(measureBitmap);
        LayOut(measure);
    }
    // Both sizes are at least 1, so the bitmap is never empty, even in a collapsed window.
    content_ = Bitmap(width, std::max(1, contentHeight_), devicePixelRatioF(), background_);
    PainterSurface surface(content_);
    PaintContent(surface);
    // For content of 900 and a window of 300, the bar runs from 0 to 600.
    scrollBar_->setRange(0, std::max(0, contentHeight_ - height()));
}

void COptionCtrl::PaintContent(DrawSurface& surface) {
    const Fonts fonts = BoardFonts();
    surface.FillRect({0, 0, ClientWidth(), contentHeight_}, background_);
    // The spacing is measured here just as in LayOut, so the painted link sits where linkRect
    // expects it.
    const int spacing = surface.TextExtent("AAA", FontSpec::Of("Ms Shell Dlg", 8)).cy;
    for (const Entry& entry : entries_) {
        // A disabled entry's picture is drawn greyed.
        surface.DrawImage(pictures_, entry.image, {entry.columnLeft, entry.top + kPictureOffset}, !entry.enabled);
        const int left = entry.columnLeft + kTextIndent;
        int y = entry.top;
        // DrawText's returned height moves y down, so each part starts below the wrapped lines of
        // the one before.
        y += surface.DrawText(entry.title, {left, y, entry.textRight, contentHeight_}, fonts.title,
                              entry.enabled ? kTitleColour : kGreyedColour,
                              kDrawFlags) +
             spacing / 2;
        y += surface.DrawText(entry.description, {left, y, entry.textRight, contentHeight_}, fonts.description,
                              entry.enabled ? kDescriptionColour : kGreyedColour, kDrawFlags) +
             spacing / 2;
        surface.DrawText(entry.link, {left, y, entry.textRight, contentHeight_}, fonts.link,
                         entry.enabled ? kLinkColour : kGreyedColour, kDrawFlags);
    }
}

int COptionCtrl::ContentHeight() {
    EnsureLayout();
    return contentHeight_;
}

int COptionCtrl::ScrollPos() const { return scrollBar_->value(); }

void COptionCtrl::SetScrollPos(int position) {
    EnsureLayout();
    scrollBar_->setValue(position);  // the bar keeps it within its range
}

int COptionCtrl::ScrollMax() {
    EnsureLayout();
    return scrollBar_->maximum();
}

int COptionCtrl::CommandAt(PxPoint point) {
    EnsureLayout();
    // The scroll position turns a window point into content: a click at y 10 with the bar at 50
    // tests content y 60.
    const PxPoint inContent{point.x, point.y + ScrollPos()};
    for (const Entry& entry : entries_)
        if (entry.command != 0 && entry.enabled && entry.linkRect.Contains(inContent)) return entry.command;
    return 0;
}

void COptionCtrl::paintEvent(QPaintEvent*) {
    EnsureLayout();
    QPainter painter(this);
    PainterSurface surface(painter);
    const int width = ClientWidth();
    // Only the band from the scroll position to one window height below it is copied to the
    // window.
    surface.DrawBitmap(content_, {0, 0}, {0, ScrollPos(), width, ScrollPos() + height()});
}

void COptionCtrl::resizeEvent(QResizeEvent*) {
    const int bar = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - bar, 0, bar, height());
    // The width changed, so the entries must be wrapped and placed again on the next paint.
    layoutDue_ = true;
}

void COptionCtrl::UpdateCursor(PxPoint point) {
    // While a press is held, the hand stays even when the cursor leaves the link.
    if (captured_ || CommandAt(point) != 0) setCursor(LoadCursorResource(kHandCursor));
    else unsetCursor();
}

void COptionCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Only a left press on a live link starts capture; a press anywhere else only updates the
    // cursor.
    if (event->button() == Qt::LeftButton && CommandAt({p.x(), p.y()}) != 0) captured_ = true;
    UpdateCursor({p.x(), p.y()});
}

void COptionCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const bool wasCaptured = captured_;
    captured_ = false;
    UpdateCursor({p.x(), p.y()});
    if (event->button() != Qt::LeftButton || !wasCaptured) return;
    // The command is looked up again at the release point: a release off any link does nothing,
    // and a release over another link runs that link's command.
    if (const int command = CommandAt({p.x(), p.y()}); command != 0) emit commandChosen(command);
}

void COptionCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    UpdateCursor({p.x(), p.y()});
}

void COptionCtrl::wheelEvent(QWheelEvent* event) {
    // A notch of the wheel moves as far as a page step of the bar.
    const int notches = event->angleDelta().y() / 120;
    scrollBar_->setValue(scrollBar_->value() - notches * kPageStep);
    event->accept();
}

}  // namespace orvalo
