/*
 * Checks how parsed menu resources become Qt menus. SampleItems parses a small resource script,
 * BuildPopupMenu turns its items into actions that carry their command numbers, and lookups find
 * actions by command, also inside submenus. The fixture writes a language table of German##English
 * pairs, and ScopedLanguage selects it so that building or TranslateMenu replaces the texts it
 * knows.
 */
#include "gui/toolkit/menu_builder.h"

#include <gtest/gtest.h>

#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

std::vector<MenuItem> SampleItems() {
    std::vector<std::string> problems;
    const std::vector<MenuResource> menus = ParseMenus(
        "menu 1\n"
        "  popup \"&Programm\"\n"
        "    item 32802 \"&Tagesansicht\"\n"
        "    separator\n"
        "    popup \"&Ansicht\"\n"
        "      item 59392 \"&Symbolleiste\"\n"
        "    end\n"
        "    item 57665 \"&Beenden\"\n"
        "  end\n"
        "end\n",
        "test", problems);
    EXPECT_TRUE(problems.empty());
    // Returns the items of the first popup in menu 1: "&Tagesansicht", a separator, the "&Ansicht"
    // submenu and "&Beenden".
    return menus.at(0).items.at(0).items;
}

std::vector<std::string> Texts(const QMenu& menu) {
    std::vector<std::string> texts;
    // Separators appear as "-", so a whole menu compares as one list.
    for (const QAction* action : menu.actions()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

class MenuBuilderTest : public ::testing::Test {
protected:
    testutil::TempFolder folder_;
    std::string table_ = folder_.Write("lang_termin.ini",
                                       "[Sprachen]\r\nitem=&Tagesansicht##&Day view\r\nitem=&Ansicht##&View\r\n"
                                       "item=&Symbolleiste##&Toolbar\r\n");
};

TEST_F(MenuBuilderTest, ItemsKeepTheirCommandsAndOrder) {
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(SampleItems());
    EXPECT_EQ(Texts(*menu), (std::vector<std::string>{"&Tagesansicht", "-", "&Ansicht", "&Beenden"}));
    EXPECT_EQ(CommandOfAction(menu->actions().at(0)), 32802);
    // Separators and submenu entries carry command 0.
    EXPECT_EQ(CommandOfAction(menu->actions().at(1)), 0);
    EXPECT_EQ(CommandOfAction(menu->actions().at(2)), 0);
    ASSERT_NE(menu->actions().at(2)->menu(), nullptr);
    // 59392 lies inside the submenu, so the lookup searches nested menus; an unknown command gives
    // null.
    EXPECT_EQ(CommandOfAction(FindCommandAction(*menu, 59392)), 59392);
    EXPECT_EQ(FindCommandAction(*menu, 4711), nullptr);
}

TEST_F(MenuBuilderTest, TranslatesItemsAndSubmenusAndKeepsUnknownTexts) {
    testutil::ScopedLanguage english(table_, 2);
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(SampleItems());
    // "&Beenden" has no row in the table and keeps its text, and the command stays with the
    // translated action.
    EXPECT_EQ(Texts(*menu), (std::vector<std::string>{"&Day view", "-", "&View", "&Beenden"}));
    EXPECT_EQ(Texts(*menu->actions().at(2)->menu()), (std::vector<std::string>{"&Toolbar"}));
    EXPECT_EQ(CommandOfAction(menu->actions().at(0)), 32802);
}

TEST_F(MenuBuilderTest, GermanOrAMissingMenuChangesNothing) {
    testutil::ScopedLanguage german(table_, 0);
    MenuBuildOptions untranslated;
    untranslated.translate = false;
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(SampleItems(), nullptr, untranslated);
    // With German selected, translating succeeds but leaves the texts unchanged; a null menu
    // reports false.
    EXPECT_TRUE(TranslateMenu(menu.get()));
    EXPECT_EQ(Texts(*menu).at(0), "&Tagesansicht");
    EXPECT_FALSE(TranslateMenu(nullptr));
}

TEST_F(MenuBuilderTest, MenuBarGetsTheResourcesPopupsTranslated) {
    testutil::ScopedLanguage english(table_, 2);
    // Menu 128 comes from the program's own resources, not from the sample script.
    const MenuResource* resource = FindMenuResource(128);
    ASSERT_NE(resource, nullptr);
    QMenuBar bar;
    FillMenuBar(bar, *resource);
    // Each top-level popup of the resource becomes one menu bar action, in order.
    ASSERT_EQ(bar.actions().size(), static_cast<qsizetype>(resource->items.size()));
    EXPECT_EQ(bar.actions().at(1)->text().toStdString(), "&View");
    EXPECT_NE(FindCommandAction(*bar.actions().at(0)->menu(), 57665), nullptr);
}

}  // namespace
}  // namespace orvalo
