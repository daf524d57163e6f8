// What the toolkit's drawn controls tell screen readers: role, text and state.

#include "gui/toolkit/control_accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include "gui/platform/accessibility.h"
#include "gui/toolkit/html_text_ctrl.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_check_box.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/toolkit/text_wnd.h"
#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// The constructor registers the toolkit's accessibility support and installs the factory before
// any test body runs, so queryAccessibleInterface on a toolkit control returns the toolkit's
// interface for it.
class ControlAccessibilityTest : public ::testing::Test {
protected:
    ControlAccessibilityTest() {
        RegisterToolkitAccessibility();
        InstallAccessibilityFactory();
    }
    static QAccessibleInterface* Of(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget); }
    // Name dereferences the interface directly, so it is only called on controls that are known to
    // have one.
    static std::string Name(QWidget& widget) { return Of(widget)->text(QAccessible::Name).toStdString(); }

    testutil::ProgramTheme theme_;
};

// One parameter row holds a factory that builds the configured control, the role it must report
// and the accessible name it must give.
struct TextRow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    QAccessible::Role role;
    const char* text;
};

class ControlTextTest : public ControlAccessibilityTest, public ::testing::WithParamInterface<TextRow> {};

// The name must come out with markup tags and mnemonic ampersands removed: "<b>&Speichern" gives
// "Speichern", and "&&" gives a single "&".
TEST_P(ControlTextTest, RoleAndTextWithoutMarkupOrMnemonic) {
    const std::unique_ptr<QWidget> control = GetParam().make();
    QAccessibleInterface* accessible = Of(*control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), GetParam().role);
    EXPECT_EQ(Name(*control), GetParam().text);
}

// The returned function copies the setter, so it stays usable after Made returns, and every call
// builds a fresh control. The unique_ptr to the concrete control converts to one to QWidget on
// return.
template <class Control>
std::function<std::unique_ptr<QWidget>()> Made(std::function<void(Control&)> set) {
    return [set] {
        auto control = std::make_unique<Control>();
        set(*control);
        return control;
    };
}

// The rows cover tagged and mnemonic captions, a doubled ampersand, HTML text reduced to its
// words, and the heading role of the headline control.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlTextTest,
    ::testing::Values(
        TextRow{"TaggedButton", Made<CNewButtonCtrl2>([](auto& c) { c.SetCaption("<b>&Speichern"); }),
                QAccessible::PushButton, "Speichern"},
        TextRow{"DoubledAmpersand", Made<CNewButtonCtrl2>([](auto& c) { c.SetCaption("Zu- && Absagen"); }),
                QAccessible::PushButton, "Zu- & Absagen"},
        TextRow{"CheckBox", Made<CNewCheckBox>([](auto& c) { c.SetCaption("&Erinnern"); }), QAccessible::CheckBox,
                "Erinnern"},
        TextRow{"HtmlView", Made<CNewHtmlCtrl>([](auto& c) { c.SetText("<b>Fett</b> und normal"); }),
                QAccessible::StaticText, "Fett und normal"},
        TextRow{"HtmlLabel", Made<CHtmlTextCtrl>([](auto& c) { c.SetText("Ein <i>Hinweis</i>"); }),
                QAccessible::StaticText, "Ein Hinweis"},
        TextRow{"TextBox", Made<CNewTextCtrl>([](auto& c) { c.SetText("Kasten"); }), QAccessible::StaticText, "Kasten"},
        TextRow{"Headline", Made<CNewHeadlineCtrl>([](auto& c) { c.SetText("Termine"); }), QAccessible::Heading,
                "Termine"},
        TextRow{"TextWindow", Made<CTextWnd>([](auto& c) { c.SetText("Hinweis"); }), QAccessible::StaticText,
                "Hinweis"}),
    testutil::RowName());

// A three-state box maps state 0 to unchecked, 1 to checked and 2 to mixed. In the mixed state
// checked is false, and the box stays checkable in every state.
TEST_F(ControlAccessibilityTest, CheckBoxReportsItsStateAndToggles) {
    CNewCheckBox box;
    box.SetThreeState(true);
    box.SetCaption("Erledigt");
    QAccessibleInterface* accessible = Of(box);
    struct Row {
        int state;
        bool checked;
        bool mixed;
    };
    for (const Row row : {Row{0, false, false}, Row{1, true, false}, Row{2, false, true}}) {
        box.SetState(row.state);
        EXPECT_TRUE(accessible->state().checkable);
        EXPECT_EQ(accessible->state().checked, row.checked) << row.state;
        EXPECT_EQ(accessible->state().checkStateMixed, row.mixed) << row.state;
    }
    // Resetting to 0 gives the toggle action a known starting point, so one toggle must land on 1.
    box.SetState(0);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(box.State(), 1);
}

// The action interface is fetched once while the button is enabled and reused after disabling. The
// press action must then vanish from the names, and calling it anyway must not emit clicked a
// second time.
TEST_F(ControlAccessibilityTest, ButtonPressesOnlyWhileEnabled) {
    CNewButtonCtrl2 button;
    button.SetCaption("&OK");
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QAccessibleActionInterface* actions = Of(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
    button.setEnabled(false);
    EXPECT_TRUE(Of(button)->state().disabled);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ControlAccessibilityTest, TabStripListsItsTabsWithTheChosenOne) {
    CMyTabCtrl tabs;
    // The strip gets a size here, which is what the non-empty tab rectangles checked below depend
    // on.
    tabs.resize(300, 24);
    // Tabs are separated by '|'. The '&' in "&Erinnerung" is a mnemonic and must not appear in the
    // tab's name.
    tabs.SetTabs("Allgemein|&Erinnerung|Farben");
    tabs.SetCurSel(1);
    QAccessibleInterface* strip = Of(tabs);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_EQ(strip->childCount(), 3);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* tab = strip->child(i);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->state().selected, i == 1) << i;
        EXPECT_FALSE(tab->rect().isEmpty()) << i;
        names.push_back(tab->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Allgemein", "Erinnerung", "Farben"}));
    // The strip's Value text is the name of the selected tab, and its focus child is that same
    // tab's interface.
    EXPECT_EQ(strip->text(QAccessible::Value).toStdString(), "Erinnerung");
    EXPECT_EQ(strip->focusChild(), strip->child(1));
}

}  // namespace
}  // namespace orvalo
