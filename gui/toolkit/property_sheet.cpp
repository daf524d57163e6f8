/*
 * Shows settings pages one at a time under a row of painted tabs. Each page is a dialog template
 * embedded as a child widget. Initialize runs once before the sheet is shown, run modally or
 * rendered, and again after AddPage. It lays out every page, builds the tabs from their titles and
 * colours, and sizes the sheet around the largest page. A tab change reaches SetActivePage, where
 * the current page may refuse to be left. OK asks each initialized page to apply its values.
 */
#include "gui/toolkit/property_sheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/platform/font_faces.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/dialog_units.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kSheetBack = 18;
constexpr int kMargin = 7;
constexpr int kTabPadding = 16;
constexpr int kTabExtraHeight = 8;
constexpr int kSelectedReach = 2;
constexpr int kButtonGap = 6;
constexpr int kOkText = 39710;
constexpr int kCancelText = 39711;

FontSpec TabFont() { return FontSpec::Of(StyleFaceName(), 8); }

}  // namespace

// ---- CBgPropertyPage

CBgPropertyPage::CBgPropertyPage(int templateId, QWidget* parent) : CNewDialog(templateId, parent) {
    // Makes the page a plain child widget instead of a window of its own.
    setWindowFlags(Qt::Widget);
    SetMeasureTranslationsUnchanged(true);
}

std::string CBgPropertyPage::Title() const {
    return Template() != nullptr ? TranslateText(Template()->caption) : std::string();
}

// ---- CBgTabCtrl

CBgTabCtrl::CBgTabCtrl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBgTabCtrl::SetTabs(std::vector<Tab> tabs) {
    // Tabs past kMaxTabs are dropped. A selection that no longer exists falls back to the first
    // tab.
    if (tabs.size() > kMaxTabs) tabs.resize(kMaxTabs);
    tabs_ = std::move(tabs);
    if (selected_ >= static_cast<int>(tabs_.size())) selected_ = 0;
    update();
}

void CBgTabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    selected_ = index;
    update();
}

int CBgTabCtrl::StripHeight() const {
    // The font metrics come from a 1x1 scratch surface, so the height is known without painting
    // the widget. If the font is 13 pixels high, a tab is 21 pixels and the strip 23.
    Bitmap scratch(1, 1);
    PainterSurface surface(scratch);
    return surface.Metrics(TabFont()).height + kTabExtraHeight + kSelectedReach;
}

std::vector<PxRect> CBgTabCtrl::TabRects() const {
    Bitmap scratch(1, 1);
    PainterSurface surface(scratch);
    const int tabHeight = surface.Metrics(TabFont()).height + kTabExtraHeight;
    std::vector<PxRect> rects;
    int left = 0;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // Each tab is its title's width plus 16, and tabs are 2 pixels apart. Titles 40 and 60
        // wide give tabs spanning 0..56 and 58..134.
        const int w = surface.TextExtent(tabs_[i].title, TabFont()).cx + kTabPadding;
        const bool selected = static_cast<int>(i) == selected_;
        rects.push_back({left, 0, left + w, tabHeight + (selected ? kSelectedReach : 0)});
        left += w + 2;
    }
    return rects;
}

void CBgTabCtrl::Paint(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    const int strip = StripHeight();
    surface.FillRect({0, 0, client.right, strip}, GetThemeColor(kSheetBack));
    // Everything below the strip takes the first tab's colour, whichever tab is selected.
    if (!tabs_.empty()) surface.FillRect({0, strip, client.right, client.bottom}, tabs_.front().fill);
    const std::vector<PxRect> rects = TabRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PxRect& tab = rects[i];
        // The rounded rectangle reaches 4 pixels below the tab, so its lower corners fall outside
        // the tab. The fill on the next line squares off the tab's last 2 rows.
        surface.RoundRect({tab.left, tab.top, tab.right, tab.bottom + 4}, {6, 6}, std::nullopt, tabs_[i].fill);
        surface.FillRect({tab.left, tab.bottom - 2, tab.right, tab.bottom}, tabs_[i].fill);
        FontSpec font = TabFont();
        if (static_cast<int>(i) == selected_) font.weight = 700;
        // The text box is one tab high, measured from the top. The selected tab's extra 2 pixels
        // stay below its title, so every title sits at the same height.
        surface.DrawText(tabs_[i].title, {tab.left, tab.top, tab.right, tab.top + strip - kSelectedReach}, font,
                         tabs_[i].text, kTextSingleLine | kTextCenter | kTextVCenter | kTextNoPrefix);
        if (static_cast<int>(i) == selected_ && hasFocus())
            surface.FrameRect(tab.Deflated(3, 3, 3, 3), Pen{tabs_[i].text, 1, PenStyle::Dotted});
    }
}

void CBgTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Paint(surface);
}

void CBgTabCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const std::vector<PxRect> rects = TabRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // A click outside every tab, or on the tab already selected, changes nothing and emits
        // nothing.
        if (!rects[i].Contains({p.x(), p.y()}) || static_cast<int>(i) == selected_) continue;
        selected_ = static_cast<int>(i);
        update();
        emit selectionChanged(selected_);
        return;
    }
}

void CBgTabCtrl::keyPressEvent(QKeyEvent* event) {
    // Only Left and Right move the selection. At either end, and for other keys, the event goes to
    // the base class.
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    const int next = selected_ + step;
    if (step == 0 || next < 0 || next >= static_cast<int>(tabs_.size())) {
        QWidget::keyPressEvent(event);
        return;
    }
    selected_ = next;
    update();
    emit selectionChanged(selected_);
}

// ---- CBgPropertySheet

CBgPropertySheet::CBgPropertySheet(const std::string& caption, QWidget* parent)
    : QDialog(parent), tabs_(new CBgTabCtrl(this)), ok_(new CNewButtonCtrl2(this)), cancel_(new CNewButtonCtrl2(this)) {
    setWindowTitle(ToQString(TranslateText(caption)));
    setFont(MakeQFont(FontSpec::Of("Ms Shell Dlg", 8)));
    ok_->SetCaption(LoadText(kOkText));
    cancel_->SetCaption(LoadText(kCancelText));
    ok_->setDefault(true);
    connect(ok_, &QAbstractButton::clicked, this, &CBgPropertySheet::accept);
    connect(cancel_, &QAbstractButton::clicked, this, &CBgPropertySheet::reject);
    // The tab control has already moved its selection when it emits. SetActivePage may therefore
    // have to move it back.
    connect(tabs_, &CBgTabCtrl::selectionChanged, this, &CBgPropertySheet::SetActivePage);
}

void CBgPropertySheet::AddPage(CBgPropertyPage* page) {
    if (page == nullptr) return;
    // The page becomes a hidden child. Clearing initialized_ makes the next Initialize lay out the
    // sheet again, this page included.
    page->setParent(this, Qt::Widget);
    page->hide();
    pages_.push_back(page);
    initialized_ = false;
}

CBgPropertyPage* CBgPropertySheet::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void CBgPropertySheet::SetActivePage(int index) {
    if (Page(index) == nullptr) return;
    // A page with values it cannot take stays on screen.
    if (CBgPropertyPage* shown = Page(shown_); shown != nullptr && shown_ != index && shown->IsInitialized() &&
                                              !shown->OnKillActive()) {
        // Moves the tab selection back to the page that stays on screen.
        tabs_->SetCurSel(shown_);
        return;
    }
    shown_ = index;
    tabs_->SetCurSel(index);
    for (int i = 0; i < PageCount(); ++i) pages_[static_cast<std::size_t>(i)]->setVisible(i == index);
}

void CBgPropertySheet::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<CBgTabCtrl::Tab> tabs;
    for (CBgPropertyPage* page : pages_) {
        // Initializing a page gives it its size. Every page then gets the same rectangle, the
        // largest width and the largest height among them.
        page->Initialize();
        pageWidth = std::max(pageWidth, page->width());
        pageHeight = std::max(pageHeight, page->height());
        tabs.push_back({page->Title(), page->PanelColor(), page->TextColor()});
    }
    tabs_->SetTabs(tabs);
    const int strip = tabs_->StripHeight();
    tabs_->setGeometry(kMargin, kMargin, pageWidth, strip);
    for (CBgPropertyPage* page : pages_) page->setGeometry(kMargin, kMargin + strip, pageWidth, pageHeight);

    const int buttonWidth = DluToPxX(50);
    const int buttonHeight = DluToPxY(14);
    // The buttons sit one margin below the pages, right-aligned. Cancel is at the right edge and
    // OK is one gap to its left.
    const int buttonTop = kMargin + strip + pageHeight + kMargin;
    const int right = kMargin + pageWidth;
    cancel_->setGeometry(right - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    ok_->setGeometry(right - 2 * buttonWidth - kButtonGap, buttonTop, buttonWidth, buttonHeight);
    setFixedSize(pageWidth + 2 * kMargin, buttonTop + buttonHeight + kMargin);
    // Shows the tab already selected, or the first page when the selection is negative.
    SetActivePage(std::max(0, tabs_->GetCurSel()));
    SendPendingResizes(this);
}

int CBgPropertySheet::DoModal() {
    Initialize();
    return exec();
}

// Showing the sheet in any way lays it out first.
void CBgPropertySheet::setVisible(bool visible) {
    if (visible) Initialize();
    QDialog::setVisible(visible);
}

Bitmap CBgPropertySheet::RenderClient(double devicePixelRatio) {
    Initialize();
    // The bitmap is filled with the sheet colour before the widget tree is drawn into it.
    Bitmap bitmap(width(), height(), devicePixelRatio, GetThemeColor(kSheetBack));
    render(&bitmap.Image());
    return bitmap;
}

// Only the background is painted here; tabs, pages and buttons paint themselves.
void CBgPropertySheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    surface.FillRect({0, 0, width(), height()}, GetThemeColor(kSheetBack));
}

void CBgPropertySheet::accept() {
    // The first page that refuses its values keeps the sheet open. Pages that were never
    // initialized are not asked.
    for (CBgPropertyPage* page : pages_)
        if (page->IsInitialized() && !page->OnApply()) return;
    done(kIdOk);
}

void CBgPropertySheet::reject() { done(kIdCancel); }

}  // namespace orvalo
