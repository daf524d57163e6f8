/*
 * Builds screen-reader objects for the toolkit's drawn controls. Each registration ties a class
 * name to a factory that makes a CControlAccessible with a role and a function reading the caption
 * from the widget; check boxes also get a state hook. Tabs and link rows are registered as views
 * whose items are described on demand. CControlAccessible answers name, state and actions from
 * these functions and falls back to QAccessibleWidget for everything else.
 */
#include "gui/toolkit/control_accessibility.h"

#include <QAbstractButton>

#include "gui/platform/accessibility.h"
#include "gui/toolkit/html_text_ctrl.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_check_box.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/toolkit/text_wnd.h"

namespace orvalo {
namespace {

// This is an unchecked static cast. It is correct only because each registration pairs its class
// name with the matching Control type.
template <class Control>
const Control& As(const QWidget& widget) {
    return static_cast<const Control&>(widget);
}

// For controls whose caption comes from Text() and that have no state hook.
template <class Control>
void RegisterText(const char* className, QAccessible::Role role) {
    RegisterAccessibleControl(className, [role](QWidget* widget) {
        return new CControlAccessible(widget, role,
                                      [](const QWidget& w) { return AccessibleCaption(As<Control>(w).Text()); });
    });
}

// State() 1 means checked and 2 means mixed; any other value leaves both flags off.
void CheckBoxState(const QWidget& widget, QAccessible::State& state) {
    const int checked = As<CNewCheckBox>(widget).State();
    state.checkable = true;
    state.checked = checked == 1;
    state.checkStateMixed = checked == 2;
}

// Makes one PageTab item per tab, marked chosen and focused when its index equals GetCurSel(). A
// tab without a stored rectangle gets an empty one, and with no selection focusedItem keeps its
// default.
AccessibleViewText DescribeTabs(QWidget& widget) {
    auto& tabs = static_cast<CMyTabCtrl&>(widget);
    AccessibleViewText text;
    const std::vector<PxRect>& rects = tabs.TabRects();
    for (std::size_t i = 0; i < tabs.Tabs().size(); ++i) {
        const bool chosen = static_cast<int>(i) == tabs.GetCurSel();
        if (chosen) text.focusedItem = static_cast<int>(i);
        text.items.push_back({AccessibleCaption(tabs.Tabs()[i]), {}, i < rects.size() ? rects[i] : PxRect{},
                              QAccessible::PageTab, chosen});
    }
    return text;
}

// Each segment becomes a Link item with no rectangle, and none of them is chosen.
AccessibleViewText DescribeLinkRow(QWidget& widget) {
    const auto& row = static_cast<const CLinkButtonCtrl&>(widget);
    AccessibleViewText text;
    for (const std::string& segment : row.Segments())
        text.items.push_back({AccessibleCaption(segment), {}, {}, QAccessible::Link, false});
    return text;
}

}  // namespace

CControlAccessible::CControlAccessible(QWidget* widget, QAccessible::Role role, TextOf name, StateOf state)
    : QAccessibleWidget(widget, role), name_(std::move(name)), state_(std::move(state)) {}

QString CControlAccessible::text(QAccessible::Text kind) const {
    // A name the program gave the widget on purpose wins over its caption.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QString::fromStdString(name_(*widget()));
    return QAccessibleWidget::text(kind);
}

QAccessible::State CControlAccessible::state() const {
    // Sets the base state first, then the button flags, then the control's hook, so the hook has
    // the last word, as the check box's mixed state needs.
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
        state.pressed = button->isDown();
        if (button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
    }
    if (state_) state_(*widget(), state);
    return state;
}

bool CControlAccessible::IsButton() const { return qobject_cast<const QAbstractButton*>(widget()) != nullptr; }

QStringList CControlAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Check-box roles offer toggle and other roles offer press, and only while the button is
    // enabled, so a disabled button lists only the base actions.
    if (IsButton() && widget()->isEnabled()) names.prepend(role() == QAccessible::CheckBox ? toggleAction() : pressAction());
    return names;
}

void CControlAccessible::doAction(const QString& action) {
    auto* button = qobject_cast<QAbstractButton*>(widget());
    // Either action name performs a click on the enabled button.
    if (button != nullptr && button->isEnabled() && (action == pressAction() || action == toggleAction())) {
        button->click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

void RegisterToolkitAccessibility() {
    RegisterAccessibleControl("orvalo::CNewButtonCtrl2", [](QWidget* widget) {
        return new CControlAccessible(widget, QAccessible::PushButton,
                                      [](const QWidget& w) { return AccessibleCaption(As<CNewButtonCtrl2>(w).Caption()); });
    });
    RegisterAccessibleControl("orvalo::CNewCheckBox", [](QWidget* widget) {
        return new CControlAccessible(
            widget, QAccessible::CheckBox,
            [](const QWidget& w) { return AccessibleCaption(As<CNewCheckBox>(w).Caption()); }, CheckBoxState);
    });
    RegisterText<CNewHtmlCtrl>("orvalo::CNewHtmlCtrl", QAccessible::StaticText);
    RegisterText<CHtmlTextCtrl>("orvalo::CHtmlTextCtrl", QAccessible::StaticText);
    RegisterText<CNewTextCtrl>("orvalo::CNewTextCtrl", QAccessible::StaticText);
    RegisterText<CNewHeadlineCtrl>("orvalo::CNewHeadlineCtrl", QAccessible::Heading);
    RegisterText<CTextWnd>("orvalo::CTextWnd", QAccessible::StaticText);
    RegisterAccessibleView("orvalo::CMyTabCtrl", QAccessible::PageTabList, DescribeTabs);
    RegisterAccessibleView("orvalo::CLinkButtonCtrl", QAccessible::Grouping, DescribeLinkRow);
}

}  // namespace orvalo
