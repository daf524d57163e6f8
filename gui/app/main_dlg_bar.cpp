/*
 * Builds the navigation bar's content once its dialog template is in place. OnInitDialog creates a
 * tree list at the place of the hidden template control, puts a CKalenderCtrl in place of the
 * template's calendar control, and fills the list through RebuildList. Each group row stands for a
 * popup of the functions menu, and each child row for a command item that carries its command id
 * in a custom item role; a click on a row with a non-zero id emits commandChosen. RebuildList also
 * raises the bar's minimum height so that every row fits, and StretchList keeps the list reaching
 * the bar's right and bottom edges on every resize.
 */
#include "gui/app/main_dlg_bar.h"

#include <QGuiApplication>

#include <algorithm>

#include "core/app/command_images.h"
#include "core/util/language_table.h"
#include "gui/app/command_texts.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/resource_templates.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"
#include "gui/views/mini_calendar_ctrl.h"

namespace orvalo {
namespace {

// Item data role that holds the command id. Group rows never get it, so their data reads as 0 and
// a click on them sends nothing.
constexpr int kCommandRole = Qt::UserRole + 1;
// The list reaches the right and bottom edges of the bar.
constexpr int kMargin = 0;

// Menu texts mark mnemonics with '&', which a list row would show literally. Every ampersand is
// removed after translation, so "&Datei" becomes "Datei".
std::string MenuItemText(const std::string& german) {
    std::string text = TranslateText(german);
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

}  // namespace

// The bar is embedded as a plain child widget, not a window. Background, panel and (in
// OnInitDialog) the list's base colour all use the same sidebar colour.
CMainDlgBar::CMainDlgBar(QWidget* parent) : CNewDialog(kTemplateId, parent) {
    setWindowFlags(Qt::Widget);
    SetPageFlag(true);
    SetBackgroundColor(GetThemeColor(kThemeSideBar));
    SetPanelColor(GetThemeColor(kThemeSideBar));
}

void CMainDlgBar::OnInitDialog() {
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("control%1").arg(kListId));
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setIndentation(8);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(16, 16));
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, ToQColor(GetThemeColor(kThemeSideBar)));
    list_->setPalette(palette);
    // The list takes the hidden placeholder's geometry. StretchList later changes only its width
    // and height, so this left and top stay. Without a placeholder the list keeps its default
    // geometry.
    if (QWidget* place = Control(kListPlaceId)) list_->setGeometry(place->geometry());
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int command = item->data(0, kCommandRole).toInt();
        if (command != 0) emit commandChosen(command);
    });
    calendar_ = new CKalenderCtrl(this);
    ReplaceControl(kCalendarId, calendar_);
    RebuildList();
    list_->show();
    StretchList();
}

void CMainDlgBar::RebuildList() {
    if (list_ == nullptr) return;
    list_->clear();
    const MenuResource* menu = FindMenuResource(kFunctionsMenu);
    if (menu == nullptr) return;
    // Images are loaded for the screen's device pixel ratio, which falls back to 1.0 while no
    // application object exists.
    const double ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const ImageStrip images(LoadBitmapResource(kCommandImagesBitmap, ratio), 16);
    QFont groupFont = list_->font();
    groupFont.setBold(true);
    for (const MenuItem& popup : menu->items) {
        auto* group = new QTreeWidgetItem(list_, QStringList(ToQString(MenuItemText(popup.text))));
        group->setFont(0, groupFont);
        // Group rows are enabled but not selectable, so a click on a heading neither highlights it
        // nor sends a command.
        group->setFlags(Qt::ItemIsEnabled);
        for (const MenuItem& item : popup.items) {
            // Separators and nested popups are skipped; only command items become rows.
            if (item.kind != MenuItem::Kind::Command) continue;
            auto* entry = new QTreeWidgetItem(group, QStringList(ToQString(MenuItemText(item.text))));
            entry->setData(0, kCommandRole, item.command);
            entry->setToolTip(0, ToQString(CommandPrompt(item.command)));
            const int image = GetCommandImage(item.command);
            // An image index outside the strip, such as a negative result, leaves the row without
            // an icon.
            if (image >= 0 && image < images.Count()) entry->setIcon(0, QIcon(QPixmap::fromImage(images.ImageAt(image))));
        }
    }
    list_->expandAll();
    // The least height is the list's top plus the height of every row, so all functions fit below
    // the calendar without scrolling.
    setMinimumHeight(list_->geometry().top() + ListContentHeight() + kMargin);
}

int CMainDlgBar::ListContentHeight() const {
    // Forces the pending item layout so that visualItemRect gives real row heights right after the
    // rows were added.
    list_->doItemsLayout();
    // Starts from the frame's top and bottom widths, which are zero with NoFrame.
    int height = 2 * list_->frameWidth();
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* group = list_->topLevelItem(i);
        height += list_->visualItemRect(group).height();
        for (int j = 0; j < group->childCount(); ++j) height += list_->visualItemRect(group->child(j)).height();
    }
    return height;
}

void CMainDlgBar::StretchList() {
    if (list_ == nullptr) return;
    const QRect at = list_->geometry();
    // Both sizes are clamped at zero: a list whose left is 4 inside a bar 2 wide gets width 0, not
    // -2.
    list_->setGeometry(at.left(), at.top(), std::max(0, width() - kMargin - at.left()),
                       std::max(0, height() - kMargin - at.top()));
}

void CMainDlgBar::resizeEvent(QResizeEvent* event) {
    CNewDialog::resizeEvent(event);
    StretchList();
}

}  // namespace orvalo
