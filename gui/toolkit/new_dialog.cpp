/*
 * Builds a Qt dialog from a dialog template and gives it an id-based control interface. Initialize
 * runs once, on first show, DoModal or rendering. It sets title, font and size, then for each
 * control it translates and possibly widens the caption, classifies it, creates and places a
 * widget, registers it by id and connects its signals to HandleCommand or OnNotify; OnInitDialog
 * runs last. Accessors look the widget up by id and dispatch on its concrete type, doing nothing
 * or returning a neutral value for unknown ids. Painting draws the background and the panel
 * rectangle that a Panel control supplies.
 */
#include "gui/toolkit/new_dialog.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <type_traits>

#include "core/app/command_images.h"
#include "core/util/date_edit_text.h"
#include "core/util/language_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/font_faces.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/big_list_ctrl.h"
#include "gui/toolkit/bitmap_lists.h"
#include "gui/toolkit/dialog_translation.h"
#include "gui/toolkit/dialog_units.h"
#include "gui/toolkit/html_text_ctrl.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_check_box.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/toolkit/text_wnd.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/theme_paint.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

// Heights in pixels: a single-line edit is at most 20 high, a closed combo exactly 20, and each
// row of a dropped list counts as 16.
constexpr int kSingleLineEditHeight = 20;
constexpr int kClosedComboHeight = 20;
constexpr int kComboRowHeight = 16;
constexpr PxSize kPanelCorner{10, 10};
constexpr PxPoint kHeaderBitmapAt{8, 6};
constexpr Rgb kBlueWndBack{192, 220, 255};
constexpr Rgb kGrayLine{220, 220, 220};
constexpr Rgb kWhite{255, 255, 255};
// Dynamic property on a combo that tells InsertComboItem to keep its items sorted.
constexpr const char* kSortedProperty = "orvaloSorted";

// Maps the program's language numbers to calendar locales; 0 and any unlisted number give German.
QLocale LocaleOfLanguage(int language) {
    switch (language) {
        case 1: return QLocale(QLocale::Dutch, QLocale::Netherlands);
        case 2: return QLocale(QLocale::English, QLocale::UnitedKingdom);
        case 3: return QLocale(QLocale::French, QLocale::France);
        case 4: return QLocale(QLocale::Spanish, QLocale::Spain);
        case 5: return QLocale(QLocale::Italian, QLocale::Italy);
        default: return QLocale(QLocale::German, QLocale::Germany);
    }
}

// A plain one-pixel frame instead of the style's sunken edge.
void ThinBorder(QFrame* frame) {
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, QColor(122, 122, 122));
    frame->setPalette(palette);
}

// Display-only kinds: BuildControl gives them no focus unless the template marks them tabstop.
bool IsLabelKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::StaticText:
        case ControlKind::StaticBitmap:
        case ControlKind::TextBox:
        case ControlKind::HeadBox:
        case ControlKind::HtmlLabel:
        case ControlKind::Headline:
        case ControlKind::Line:
        case ControlKind::TextWnd:
        case ControlKind::GroupBox:
        case ControlKind::GroupList:
        case ControlKind::ColumnWnd:
        case ControlKind::ButtonBar:
        case ControlKind::Unknown:
            return true;
        default:
            return false;
    }
}

// Appends the item, or for a sorted combo inserts it before the first item whose text sorts after
// it. Equal texts therefore keep their insertion order. Returns the final index.
template <class Combo>
int InsertComboItem(Combo* combo, const std::string& text, int value, int image) {
    int index = combo->count();
    if (combo->property(kSortedProperty).toBool()) {
        // Compares by the item text without its bitmap markup, which is the text the combo shows.
        const QString plain = ToQString(ParseBitmapItemText(text).text);
        index = 0;
        while (index < combo->count() && QString::localeAwareCompare(combo->itemText(index), plain) <= 0) ++index;
    }
    if constexpr (std::is_same_v<Combo, CBitmapCombo>) {
        // AddItem chooses the index itself. When that differs from the sorted index, the item is
        // rebuilt at the sorted place with its icon, text, value, image, indent and font carried
        // over.
        const int added = combo->AddItem(text, image, value);
        if (added != index) {
            // Move the new item into its sorted place.
            const QIcon icon = combo->itemIcon(added);
            const QString shown = combo->itemText(added);
            const QVariant indent = combo->itemData(added, kItemIndentRole);
            const QVariant font = combo->itemData(added, Qt::FontRole);
            combo->removeItem(added);
            combo->insertItem(index, icon, shown, value);
            combo->setItemData(index, image, kItemImageRole);
            combo->setItemData(index, indent, kItemIndentRole);
            combo->setItemData(index, font, Qt::FontRole);
        }
    } else {
        combo->insertItem(index, ToQString(text), value);
    }
    return index;
}

// A function-local static, so the runner exists on first use. When empty, DoModal uses exec().
ModalRunner& Runner() {
    static ModalRunner runner;
    return runner;
}

}  // namespace

// Replaces the runner for all later DoModal calls; an empty runner brings back exec().
void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

// Delivers the resize events that Qt holds back for widgets not yet shown, so children placed by
// setGeometry can lay themselves out before focus is chosen, OnInitDialog runs or the dialog is
// rendered. Recurses into child widgets but not into separate windows.
void SendPendingResizes(QWidget* widget) {
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        // The old size is left invalid, as for a first resize.
        QResizeEvent event(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &event);
    }
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child); childWidget != nullptr && !childWidget->isWindow())
            SendPendingResizes(childWidget);
}

CNewDialog::CNewDialog(int templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId), template_(FindDialogTemplate(templateId)) {
    SetUp();
}

CNewDialog::CNewDialog(DialogTemplate dialogTemplate, QWidget* parent)
    : QDialog(parent), templateId_(dialogTemplate.id), ownTemplate_(std::move(dialogTemplate)), template_(&*ownTemplate_) {
    SetUp();
}

void CNewDialog::SetUp() {
    background_ = GetThemeColor(kThemeDialogBack);
    panel_ = GetThemeColor(kThemePanel);
    panelFrame_ = GetThemeColor(kThemePanelFrame);
    text_ = GetThemeColor(kThemeDialogText);
    headFill_ = GetThemeColor(kThemeHeadFill);
    headText_ = GetThemeColor(kThemeHeadText);
    // A "child" template makes the dialog an embedded widget instead of a top-level window.
    if (template_ != nullptr && template_->Has("child")) setWindowFlags(Qt::Widget);
    // Enough for a dialog without a template to be seen and closed.
    resize(DluToPxX(template_ != nullptr ? template_->width : 100), DluToPxY(template_ != nullptr ? template_->height : 40));
}

CNewDialog::~CNewDialog() = default;

// Pages and "nowiden" templates keep their template widths when captions are translated; see
// BuildControl.
bool CNewDialog::IsPage() const { return page_ || (template_ != nullptr && template_->Has("nowiden")); }

void CNewDialog::setVisible(bool visible) {
    // Builds the controls before Qt shows the dialog, so they exist when it first appears.
    if (visible) Initialize();
    QDialog::setVisible(visible);
}

int CNewDialog::DoModal() {
    Initialize();
    // A runner takes over after initialisation, and its result is returned instead of running the
    // event loop.
    if (Runner()) return Runner()(*this);
    return exec();
}

void CNewDialog::EndDialog(int result) { done(result); }

// Qt's accept goes through OnOK, so the dialog's own handler decides whether and how it closes.
void CNewDialog::accept() { OnOK(); }

void CNewDialog::keyPressEvent(QKeyEvent* event) {
    // A dialog placed inside another window (a page, a sheet's page) leaves
    // Escape, and Enter when it has no default button of its own, to that window.
    if (!isWindow()) {
        const int key = event->key();
        bool ownDefault = false;
        for (const QPushButton* button : findChildren<QPushButton*>())
            ownDefault = ownDefault || (button->isDefault() && button->isVisible());
        if (key == Qt::Key_Escape || ((key == Qt::Key_Return || key == Qt::Key_Enter) && !ownDefault)) {
            // An ignored key event goes on to the parent widget.
            event->ignore();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// Escape and the window's close button reach Qt's reject, which goes through OnCancel just as a
// Cancel button does.
void CNewDialog::reject() { OnCancel(); }

void CNewDialog::Initialize() {
    // initialized_ makes later calls no-ops. building_ blocks re-entry from a show or DoModal
    // triggered while controls are built or OnInitDialog runs.
    if (initialized_ || building_) return;
    building_ = true;
    const bool translate = IsTranslationActive();
    if (template_ != nullptr) {
        setWindowTitle(ToQString(translate ? TranslateText(template_->caption) : template_->caption));
        // An empty face name falls back to Ms Shell Dlg, and a non-positive size to 8 points.
        const FontSpec font = FontSpec::Of(template_->fontFace.empty() ? std::string("Ms Shell Dlg") : template_->fontFace,
                                           template_->fontPoints > 0 ? template_->fontPoints : 8);
        setFont(MakeQFont(font));
        const QSize size(DluToPxX(template_->width), DluToPxY(template_->height));
        // Only resizable and child dialogs can change size later; the others are fixed at the
        // template size.
        if (template_->Has("resizable") || template_->Has("child")) resize(size);
        else setFixedSize(size);
        // Controls are created in template order, which is also Qt's default tab order for them.
        for (const ControlTemplate& control : template_->controls) BuildControl(control, translate);
    }
    // Sends the children's pending resizes before the first focus is chosen and before
    // OnInitDialog measures anything.
    SendPendingResizes(this);

    // Like the platform's dialogs, the first control that Tab reaches starts with the focus.
    if (template_ != nullptr) {
        for (const ControlTemplate& control : template_->controls) {
            QWidget* widget = Control(control.id);
            // Skips hidden and disabled controls, and template controls that got no widget.
            if (widget != nullptr && control.Has("tabstop") && !control.Has("hidden") && !control.Has("disabled")) {
                widget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // Set before OnInitDialog runs, so the controls it queries and anything it triggers see a
    // built dialog.
    initialized_ = true;
    OnInitDialog();
    building_ = false;
}

void CNewDialog::BuildControl(const ControlTemplate& control, bool translate) {
    // For dialogs that are not pages, a translated caption can widen the control. WidenedWidth
    // gets the original and translated captions and the template size, and measures text in the
    // dialog font.
    std::string caption = control.caption;
    PxRect rect = ControlPixelRect(control);
    if (translate && !caption.empty()) {
        const std::string translated = TranslateText(caption);
        if (!IsPage()) {
            const QFontMetrics metrics(font());
            const auto measure = [&](std::string_view text) {
                return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            };
            rect.right = rect.left + WidenedWidth(control, caption, translated, rect.Width(), rect.Height(),
                                                  !measureUnchanged_, measure);
        }
        caption = translated;
    }
    const ClassifiedControl classified = ClassifyControl(control, caption, convertLists_, convertCombos_);
    // A panel gets no widget. Its rectangle only tells PaintBackground where to draw, and a later
    // panel replaces an earlier one.
    if (classified.kind == ControlKind::Panel) {
        panelRect_ = rect;
        return;
    }
    QWidget* widget = CreateWidget(control, classified, rect);
    if (widget == nullptr) return;

    // Tabstop controls take both Tab and click focus, labels and HTML views take none, and
    // everything else takes focus only by click.
    if (control.Has("tabstop")) widget->setFocusPolicy(Qt::StrongFocus);
    else if (IsLabelKind(classified.kind) || classified.kind == ControlKind::HtmlView) widget->setFocusPolicy(Qt::NoFocus);
    else widget->setFocusPolicy(Qt::ClickFocus);
    if (control.Has("disabled")) widget->setEnabled(false);
    if (control.Has("hidden")) widget->setVisible(false);
    // Registered under its id, which is the id each connected handler then reports.
    Register(control.id, widget, classified.kind);
    Connect(control.id, widget);
}

// Makes one widget for each kind, parented to the dialog, and sets its geometry last. Some kinds
// adjust the rectangle first, so the final size can differ from the template's.
QWidget* CNewDialog::CreateWidget(const ControlTemplate& control, const ClassifiedControl& c, PxRect rect) {
    QWidget* widget = nullptr;
    const QString caption = ToQString(c.caption);
    switch (c.kind) {
        case ControlKind::PushButton: {
            auto* button = new CNewButtonCtrl2(this);
            button->SetCaption(c.caption);
            button->SetLook(c.buttonLook, panel_);
            // Only positive ids look up a command image.
            if (control.id > 0) button->SetCommandImage(GetCommandImage(control.id));
            button->setDefault(control.Has("default"));
            widget = button;
            break;
        }
        case ControlKind::PlainButton: {
            auto* button = new QPushButton(caption, this);
            button->setDefault(control.Has("default"));
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new CNewCheckBox(this);
            box->SetCaption(c.caption);
            box->SetColors(panel_, text_);
            box->SetThreeState(c.threeState);
            widget = box;
            break;
        }
        case ControlKind::RadioButton:
            widget = new QRadioButton(caption, this);
            break;
        case ControlKind::GroupBox:
            widget = new QGroupBox(caption, this);
            break;
        case ControlKind::HtmlView: {
            auto* view = new CNewHtmlCtrl(this);
            view->SetText(c.caption);
            view->SetMarkupBackColor(panel_);
            widget = view;
            break;
        }
        case ControlKind::TextBox:
        case ControlKind::HeadBox: {
            auto* box = new CNewTextCtrl(this);
            box->SetText(c.caption);
            if (c.kind == ControlKind::HeadBox) box->SetColors(headFill_, headText_);
            else box->SetColors(panel_, text_);
            widget = box;
            break;
        }
        case ControlKind::HtmlLabel: {
            auto* label = new CHtmlTextCtrl(this);
            label->SetText(c.caption);
            label->SetLabelColors(panel_, text_);
            label->SetBottomAlign(c.labelAlign == LabelAlign::Bottom);
            label->SetVerticalCentre(c.labelAlign == LabelAlign::Centre || c.labelAlign == LabelAlign::Icon);
            // Icon-aligned labels take the label-icons bitmap from the theme; other labels with an
            // icon index pass 0 as the first argument.
            if (c.iconIndex >= 0 || c.labelAlign == LabelAlign::Icon)
                label->SetLabelIcon(c.labelAlign == LabelAlign::Icon ? GetThemeMetric(kThemeLabelIcons) : 0, c.iconIndex);
            widget = label;
            break;
        }
        case ControlKind::LinkButton: {
            auto* row = new CLinkButtonCtrl(this);
            row->SetSegments(c.caption);
            row->SetBackground(panel_);
            widget = row;
            break;
        }
        case ControlKind::Headline: {
            auto* headline = new CNewHeadlineCtrl(this);
            headline->SetText(c.caption);
            headline->SetOneLine(c.oneLineHeadline);
            headline->SetColors(panel_, text_);
            widget = headline;
            break;
        }
        case ControlKind::Tab: {
            auto* tabs = new CMyTabCtrl(this);
            tabs->SetTabs(c.caption);
            tabs->SetColors(panel_, text_);
            widget = tabs;
            break;
        }
        case ControlKind::TextWnd: {
            auto* field = new CTextWnd(this);
            field->SetText(c.caption);
            field->SetImages(GetThemeMetric(kThemeSmallImages));
            // The Blue and Head looks set their own colours, and other looks keep the widget's
            // defaults. Only the Head look has no border.
            if (c.textWnd == TextWndLook::Blue) field->SetColors(kBlueWndBack, Rgb(0, 0, 0));
            if (c.textWnd == TextWndLook::Head) field->SetColors(GetThemeColor(50), GetThemeColor(59));
            field->SetBold(c.bold);
            field->SetBorder(c.textWnd != TextWndLook::Head);
            widget = field;
            break;
        }
        case ControlKind::BitmapButton: {
            auto* button = new CMyBitmapButton(this);
            button->setGeometry(ToQRect(rect));
            button->SetBitmaps(c.normalBitmap, c.pressedBitmap);
            // The rectangle is read back after SetBitmaps, so the final setGeometry keeps any size
            // the button gave itself.
            rect = FromQRect(button->geometry());
            button->setDefault(control.Has("default"));
            widget = button;
            break;
        }
        case ControlKind::Line: {
            auto* line = new CLineCtrl(this);
            line->SetColors(panel_, c.grayLine ? kGrayLine : GetThemeColor(kThemeRule));
            widget = line;
            break;
        }
        case ControlKind::ImageButton: {
            auto* button = new CImagelistButton(this);
            button->SetBackground(panel_);
            button->SetImage(GetThemeMetric(kThemeLabelIcons), 0, 32);
            widget = button;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(caption, this);
            edit->setReadOnly(control.Has("readonly"));
            if (control.Has("password")) edit->setEchoMode(QLineEdit::Password);
            // Number edits accept 0 to 999999999; the validator is a child of the edit.
            if (control.Has("number")) edit->setValidator(new QIntValidator(0, 999999999, edit));
            // Caps a single-line edit at 20 pixels high, so a 30-pixel template rectangle becomes
            // 20.
            rect.bottom = rect.top + std::min(rect.Height(), kSingleLineEditHeight);
            widget = edit;
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(caption, this);
            edit->setReadOnly(control.Has("readonly"));
            // Without "vscroll" the bar never shows.
            edit->setVerticalScrollBarPolicy(control.Has("vscroll") ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // Tab moves the focus on instead of inserting a tab character.
            edit->setTabChangesFocus(true);
            widget = edit;
            break;
        }
        case ControlKind::StaticText: {
            auto* text = new CStaticTextCtrl(this);
            text->SetText(c.caption);
            text->SetColors(panel_, text_);
            widget = text;
            break;
        }
        case ControlKind::StaticBitmap: {
            auto* picture = new CBitmapStatic(this);
            int bitmapId = 0;
            try {
                // std::stoi reads leading digits, so "42abc" gives 42. A caption with no leading
                // number throws and is caught.
                bitmapId = std::stoi(c.caption);
            } catch (...) {
                bitmapId = 0;  // a caption that names no number shows nothing
            }
            picture->SetBitmap(bitmapId, control.Has("centre"));
            widget = picture;
            break;
        }
        case ControlKind::ComboBox:
        case ControlKind::BitmapCombo: {
            QComboBox* combo = c.kind == ControlKind::BitmapCombo ? new CBitmapCombo(this) : new QComboBox(this);
            combo->setEditable(control.Has("dropdown"));
            if (combo->isEditable()) combo->setEditText(caption);
            combo->setProperty(kSortedProperty, control.Has("sort"));
            // The template height includes the dropped list. A 100-pixel combo shows max(5, 80 /
            // 16) = 5 rows and a 200-pixel one 11; the widget itself is then cut to 20 pixels.
            combo->setMaxVisibleItems(std::max(5, (rect.Height() - kClosedComboHeight) / kComboRowHeight));
            rect.bottom = rect.top + kClosedComboHeight;
            widget = combo;
            break;
        }
        case ControlKind::ListBox:
        case ControlKind::BitmapList: {
            QListWidget* list = c.kind == ControlKind::BitmapList ? new CBitmapList(this) : new QListWidget(this);
            list->setSortingEnabled(control.Has("sort"));
            if (control.Has("border")) ThinBorder(list);
            widget = list;
            break;
        }
        case ControlKind::ListView: {
            // A converted list draws its markup: the picture list for list kind 1, else the markup list.
            CNewListCtrl2* list = !convertLists_ ? new CNewListCtrl2(this)
                                  : listKind_ == 1 ? static_cast<CNewListCtrl2*>(new CNewJpgListCtrl(this))
                                                   : new CNewListCtrl3(this);
            // Without "report" the header row is hidden.
            list->setHeaderHidden(!control.Has("report"));
            list->setSelectionMode(control.Has("singlesel") ? QAbstractItemView::SingleSelection
                                                            : QAbstractItemView::ExtendedSelection);
            ThinBorder(list);
            // Records the id of the last converted list built.
            if (convertLists_) convertedListId_ = control.id;
            widget = list;
            break;
        }
        case ControlKind::UpDown:
            widget = new CUpDownCtrl(this);
            break;
        case ControlKind::MonthCalendar: {
            auto* calendar = new QCalendarWidget(this);
            // The calendar follows the interface language, starts weeks on Monday and allows dates
            // from 1800 to 2100.
            calendar->setLocale(LocaleOfLanguage(GetCurrentLanguage()));
            calendar->setFirstDayOfWeek(Qt::Monday);
            calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
            calendar->setDateRange(QDate(1800, 1, 1), QDate(2100, 12, 31));
            widget = calendar;
            break;
        }
        case ControlKind::ScrollBar:
            // A rectangle wider than tall gives a horizontal bar.
            widget = new QScrollBar(rect.Width() > rect.Height() ? Qt::Horizontal : Qt::Vertical, this);
            break;
        case ControlKind::Panel:
            return nullptr;
        case ControlKind::GroupList:
        case ControlKind::ColumnWnd:
        case ControlKind::ButtonBar:
        case ControlKind::OwnerDrawn:
        case ControlKind::Unknown: {
            // Kinds without a widget of their own get an empty panel in the panel colour, which
            // ReplaceControl can swap out.
            auto* panel = new CPanelCtrl(this);
            panel->SetBackground(panel_);
            widget = panel;
            break;
        }
    }
    // Every case that does not return sets widget, so it is never null here.
    widget->setGeometry(ToQRect(rect));
    return widget;
}

void CNewDialog::Register(int id, QWidget* widget, ControlKind kind) {
    // Every widget is named after its id, including -1 and duplicates that are not registered.
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    // The first control with a given id wins. Controls with id -1 and later duplicates cannot be
    // reached through Control.
    if (id == -1 || controls_.count(id) != 0) return;
    controls_[id] = widget;
    kinds_[id] = kind;
}

void CNewDialog::Connect(int id, QWidget* widget) {
    // The first matching branch wins, so each widget gets one set of connections. Every button
    // kind, CNewButtonCtrl2 and CNewCheckBox included, reports clicks as a command with its own
    // id.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, id] { HandleCommand(id); });
    } else if (auto* label = qobject_cast<CHtmlTextCtrl*>(widget)) {
        connect(label, &CHtmlTextCtrl::clicked, this, [this, id] { HandleCommand(id); });
    } else if (auto* view = qobject_cast<CNewHtmlCtrl*>(widget)) {
        connect(view, &CNewHtmlCtrl::clicked, this, [this, id] { HandleCommand(id); });
    } else if (auto* tabs = qobject_cast<CMyTabCtrl*>(widget)) {
        connect(tabs, &CMyTabCtrl::selectionChanged, this, [this, id] { OnNotify(id, ControlEvent::SelChange); });
    } else if (auto* row = qobject_cast<CLinkButtonCtrl*>(widget)) {
        connect(row, &CLinkButtonCtrl::segmentClicked, this, [this, id] { OnNotify(id, ControlEvent::Clicked); });
    } else if (auto* field = qobject_cast<CTextWnd*>(widget)) {
        // A text window reports the command it carries, not its own control id.
        connect(field, &CTextWnd::commandChosen, this, [this](int command) { HandleCommand(command); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated fires only on a user choice, so SetCurSel on a combo sends no SelChange.
        connect(combo, &QComboBox::activated, this, [this, id] { OnNotify(id, ControlEvent::SelChange); });
        connect(combo, &QComboBox::editTextChanged, this, [this, id] { OnNotify(id, ControlEvent::EditChange); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // currentRowChanged also fires on setCurrentRow and clear, so code-driven changes to a
        // list do notify.
        connect(list, &QListWidget::currentRowChanged, this, [this, id] { OnNotify(id, ControlEvent::SelChange); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { OnNotify(id, ControlEvent::DoubleClick); });
    } else if (auto* table = qobject_cast<CNewListCtrl2*>(widget)) {
        connect(table, &CNewListCtrl2::rowSelectionChanged, this, [this, id] { OnNotify(id, ControlEvent::SelChange); });
        connect(table, &CNewListCtrl2::rowOpened, this, [this, id] { OnNotify(id, ControlEvent::DoubleClick); });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, id] { OnNotify(id, ControlEvent::SelChange); });
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, id] { OnNotify(id, ControlEvent::DoubleClick); });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // textEdited does not fire for setText, so SetText on a line edit sends no EditChange,
        // while the plain-text edit below does send one.
        connect(line, &QLineEdit::textEdited, this, [this, id] { OnNotify(id, ControlEvent::EditChange); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(edit, &QPlainTextEdit::textChanged, this, [this, id] { OnNotify(id, ControlEvent::EditChange); });
    } else if (auto* stepper = qobject_cast<CUpDownCtrl*>(widget)) {
        connect(stepper, &CUpDownCtrl::stepped, this, [this, id](int delta) {
            OnNotify(id, delta < 0 ? ControlEvent::StepBack : ControlEvent::StepForward);
        });
    } else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        connect(calendar, &QCalendarWidget::clicked, this, [this, id] { OnNotify(id, ControlEvent::Clicked); });
        connect(calendar, &QCalendarWidget::activated, this, [this, id] { OnNotify(id, ControlEvent::Clicked); });
    }
}

void CNewDialog::HandleCommand(int id) {
    // The signal goes out before the handler, so observers see the command even if the handler
    // closes the dialog.
    emit commandIssued(id);
    // The OK and Cancel ids take the same path as Qt's accept and reject.
    if (id == kIdOk) OnOK();
    else if (id == kIdCancel) OnCancel();
    else OnCommand(id);
}

QWidget* CNewDialog::Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

ControlKind CNewDialog::KindOf(int id) const {
    const auto found = kinds_.find(id);
    // Unknown ids report Unknown.
    return found == kinds_.end() ? ControlKind::Unknown : found->second;
}

void CNewDialog::ReplaceControl(int id, QWidget* widget) {
    QWidget* old = Control(id);
    // A null widget changes nothing, and the old control stays.
    if (widget == nullptr) return;
    widget->setParent(this);
    if (old != nullptr) {
        // The new widget takes the old one's geometry and visibility, and comes right after it in
        // the tab order.
        widget->setGeometry(old->geometry());
        widget->setVisible(!old->isHidden());
        QWidget::setTabOrder(old, widget);
        old->hide();
        // Out of the dialog at once, so that nothing that walks the children
        // (a page's layout record) keeps it until the deferred deletion.
        old->setParent(nullptr);
        old->deleteLater();
    }
    controls_[id] = widget;
    // A replaced control counts as owner-drawn, whatever its type.
    kinds_[id] = ControlKind::OwnerDrawn;
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    // The widget reports to the dialog as the control it replaces did.
    Connect(id, widget);
}

PxRect CNewDialog::ControlRect(int id) const {
    const QWidget* widget = Control(id);
    // Unknown ids give an empty rectangle; the setters below do nothing for them.
    return widget != nullptr ? FromQRect(widget->geometry()) : PxRect{};
}

void CNewDialog::SetControlRect(int id, const PxRect& rect) {
    if (QWidget* widget = Control(id)) widget->setGeometry(ToQRect(rect));
}

void CNewDialog::ShowControl(int id, bool show) {
    if (QWidget* widget = Control(id)) widget->setVisible(show);
}

void CNewDialog::EnableControl(int id, bool enable) {
    if (QWidget* widget = Control(id)) widget->setEnabled(enable);
}

void CNewDialog::FocusControl(int id) {
    if (QWidget* widget = Control(id)) widget->setFocus(Qt::OtherFocusReason);
}

void CNewDialog::SetText(int id, const std::string& text) {
    QWidget* widget = Control(id);
    // The custom button and check box come before the general QAbstractButton branch, so their own
    // caption setters are used. Non-editable combos, lists and unknown ids ignore the text.
    if (auto* button = qobject_cast<CNewButtonCtrl2*>(widget)) button->SetCaption(text);
    else if (auto* check = qobject_cast<CNewCheckBox*>(widget)) check->SetCaption(text);
    else if (auto* other = qobject_cast<QAbstractButton*>(widget)) other->setText(ToQString(text));
    else if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setText(ToQString(text));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->setPlainText(ToQString(text));
    else if (auto* box = qobject_cast<CNewTextCtrl*>(widget)) box->SetText(text);
    else if (auto* label = qobject_cast<CHtmlTextCtrl*>(widget)) label->SetText(text);
    else if (auto* view = qobject_cast<CNewHtmlCtrl*>(widget)) view->SetText(text);
    else if (auto* field = qobject_cast<CTextWnd*>(widget)) field->SetText(text);
    else if (auto* headline = qobject_cast<CNewHeadlineCtrl*>(widget)) headline->SetText(text);
    else if (auto* tabs = qobject_cast<CMyTabCtrl*>(widget)) tabs->SetTabs(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->isEditable())
        combo->setEditText(ToQString(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(ToQString(text));
}

std::string CNewDialog::GetText(int id) const {
    QWidget* widget = Control(id);
    // Any button returns its Qt text, so custom captions come back with their prefix tags as
    // stored.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQString(button->text());
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return FromQString(line->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return FromQString(edit->toPlainText());
    if (auto* box = qobject_cast<CNewTextCtrl*>(widget)) return box->Text();
    if (auto* label = qobject_cast<CHtmlTextCtrl*>(widget)) return label->Text();
    if (auto* view = qobject_cast<CNewHtmlCtrl*>(widget)) return view->Text();
    if (auto* field = qobject_cast<CTextWnd*>(widget)) return field->Text();
    if (auto* headline = qobject_cast<CNewHeadlineCtrl*>(widget)) return headline->Text();
    // The current item's text, or the edit text when the combo is editable.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return FromQString(combo->currentText());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return FromQString(group->title());
    return {};
}

void CNewDialog::SetCheck(int id, int state) {
    QWidget* widget = Control(id);
    // Custom check boxes take 0 to 2. Other checkable buttons treat any non-zero value as checked,
    // and non-checkable buttons ignore the call.
    if (auto* check = qobject_cast<CNewCheckBox*>(widget)) check->SetState(state);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable())
        button->setChecked(state != 0);
}

int CNewDialog::GetCheck(int id) const {
    QWidget* widget = Control(id);
    if (auto* check = qobject_cast<CNewCheckBox*>(widget)) return check->State();
    // Any other button reports 1 or 0, and non-buttons report 0.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->isChecked() ? 1 : 0;
    return 0;
}

// Dates travel as edit text, so the control must be one that SetText and GetText handle.
void CNewDialog::SetDate(int id, const CDate& date) { SetText(id, DateToEditText(date)); }

CDate CNewDialog::GetDate(int id) const { return DateFromEditText(GetText(id)); }

void CNewDialog::ResetItems(int id) {
    QWidget* widget = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(widget)) list->clear();
}

int CNewDialog::AddItem(int id, const std::string& text, int value, int image) {
    QWidget* widget = Control(id);
    // CBitmapCombo is tested before QComboBox, and CBitmapList before QListWidget, because each is
    // also the more general type. Returns -1 when the control holds no items.
    if (auto* bitmapCombo = qobject_cast<CBitmapCombo*>(widget)) return InsertComboItem(bitmapCombo, text, value, image);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return InsertComboItem(combo, text, value, image);
    if (auto* bitmapList = qobject_cast<CBitmapList*>(widget)) {
        bitmapList->AddItem(text, image, value);
        // The new item is taken to be the last one.
        return bitmapList->count() - 1;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        auto* item = new QListWidgetItem(ToQString(text), list);
        item->setData(kItemValueRole, value);
        // A sorting list places the new item itself, so its row is read back.
        return list->row(item);
    }
    return -1;
}

int CNewDialog::ItemCount(int id) const {
    QWidget* widget = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(widget)) return list->count();
    return 0;
}

std::string CNewDialog::ItemText(int id, int index) const {
    QWidget* widget = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && index >= 0 && index < combo->count())
        return FromQString(combo->itemText(index));
    if (auto* list = qobject_cast<QListWidget*>(widget); list != nullptr && list->item(index) != nullptr)
        return FromQString(list->item(index)->text());
    return {};
}

int CNewDialog::GetItemData(int id, int index) const {
    QWidget* widget = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && index >= 0 && index < combo->count())
        return combo->itemData(index, kItemValueRole).toInt();
    if (auto* list = qobject_cast<QListWidget*>(widget); list != nullptr && list->item(index) != nullptr)
        return list->item(index)->data(kItemValueRole).toInt();
    return 0;
}

// A linear search: the first item with the value wins, and -1 means none has it.
int CNewDialog::FindItemData(int id, int value) const {
    for (int i = 0; i < ItemCount(id); ++i)
        if (GetItemData(id, i) == value) return i;
    return -1;
}

int CNewDialog::GetCurSel(int id) const {
    QWidget* widget = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(widget)) return list->currentRow();
    if (auto* tabs = qobject_cast<CMyTabCtrl*>(widget)) return tabs->GetCurSel();
    return -1;
}

void CNewDialog::SetCurSel(int id, int index) {
    QWidget* widget = Control(id);
    // Out-of-range indexes clear the selection of combos and lists, while tabs keep theirs.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    else if (auto* list = qobject_cast<QListWidget*>(widget)) list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    else if (auto* tabs = qobject_cast<CMyTabCtrl*>(widget)) tabs->SetCurSel(index);
}

void CNewDialog::SetPanelRect(const PxRect& rect) {
    panelRect_ = rect;
    update();
}

void CNewDialog::PaintBackground(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    // Without a panel rectangle the whole client takes the panel colour.
    if (panelRect_.IsEmpty()) {
        surface.FillRect(client, panel_);
    } else if (GetStyleLevel() >= 2) {
        // The panel covers the background inside its frame, so the background
        // can be filled whole and the panel drawn over it.
        if (GetStyleLevel() >= 3 && background_ != kWhite) FillGradient(surface, client, background_, kWhite, 0);
        else surface.FillRect(client, background_);
        surface.RoundRect(panelRect_, kPanelCorner, Pen{panelFrame_}, panel_);
    } else {
        // Below style level 2 the background comes from the palette's window colour, not the
        // theme.
        const QColor window = palette().color(QPalette::Window);
        surface.FillRect(client, Rgb(window.red(), window.green(), window.blue()));
        surface.FillRect(panelRect_, panel_);
        surface.FrameRect(panelRect_, Pen{panelFrame_});
    }
    // A header bitmap id of 0 means none, and a bitmap that fails to load is skipped.
    if (headerBitmap_ != 0) {
        const Bitmap header = LoadBitmapResource(headerBitmap_, surface.DevicePixelRatio());
        if (!header.IsNull()) surface.DrawBitmap(header, kHeaderBitmapAt);
    }
}

void CNewDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    PaintBackground(surface);
}

// Builds the dialog if needed and renders it into an off-screen bitmap without showing it. Pending
// resizes are sent first, so the children have their sizes.
Bitmap CNewDialog::RenderClient(double devicePixelRatio) {
    Initialize();
    SendPendingResizes(this);
    // The panel colour fills the bitmap before the dialog is rendered onto it.
    Bitmap bitmap(width(), height(), devicePixelRatio, panel_);
    render(&bitmap.Image());
    return bitmap;
}

}  // namespace orvalo
