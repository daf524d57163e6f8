/*
 * Exercises CBgPropertySheet, which turns added pages into tabs above a page area and shows only
 * the active page. CountingPage stands in for a real page: it counts OnApply calls and gives a
 * fixed answer. This lets the tests see that OK applies every page and closes only when all of
 * them accept. Other tests read the tab strip's geometry and its recorded paint operations, and
 * check that the caption, page titles and buttons go through the language table.
 */
#include "gui/toolkit/property_sheet.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "gui/platform/recording_surface.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

class CountingPage : public CBgPropertyPage {
public:
    CountingPage(int templateId, bool accept) : CBgPropertyPage(templateId), accept_(accept) {}
    // Number of OnApply calls, read after OK to check that each page was applied once.
    int applied = 0;
    // Counts the call before answering, so a refusing page is counted too.
    bool OnApply() override {
        ++applied;
        return accept_;
    }

private:
    bool accept_;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // The settings sheet's three pages.
    void AddPages(CBgPropertySheet& sheet, bool lastAccepts = true) {
        // The three template ids give the page titles checked below; only page 200 can be made to
        // refuse OK.
        for (int id : {196, 189, 200}) {
            auto* page = new CountingPage(id, id != 200 || lastAccepts);
            // pages_ keeps the raw pointers only to read the counters; the sheet receives each
            // page through AddPage.
            pages_.push_back(page);
            sheet.AddPage(page);
        }
    }
    std::vector<std::string> Titles(CBgPropertySheet& sheet) {
        std::vector<std::string> titles;
        for (int i = 0; i < sheet.PageCount(); ++i) titles.push_back(sheet.Page(i)->Title());
        return titles;
    }

    testutil::ProgramTheme theme_;
    std::vector<CountingPage*> pages_;
};

TEST_F(PropertySheetTest, TabsShowOnePageAtATime) {
    CBgPropertySheet sheet("Optionen");
    AddPages(sheet);
    sheet.show();
    testutil::SaveSnapshot(sheet.RenderClient(), "property_sheet");
    EXPECT_EQ(Titles(sheet), (std::vector<std::string>{"Programmoptionen", "Kontakte", "Erweiterte Einstellungen"}));
    EXPECT_TRUE(sheet.Page(0)->isVisible());
    EXPECT_FALSE(sheet.Page(1)->isVisible());

    // Tab rectangles are in the tab bar's coordinates; the click lands 4 pixels inside the third
    // tab's top left corner.
    const std::vector<PxRect> tabs = sheet.Tabs()->TabRects();
    ASSERT_EQ(tabs.size(), 3u);
    testutil::Click(sheet.Tabs(), QPoint(tabs[2].left + 4, tabs[2].top + 4));
    EXPECT_EQ(sheet.ActivePage(), 2);
    EXPECT_TRUE(sheet.Page(2)->isVisible());
    EXPECT_FALSE(sheet.Page(0)->isVisible());

    // The selected tab reaches 2 pixels further down, into its page.
    const std::vector<PxRect> after = sheet.Tabs()->TabRects();
    // The selected tab ends 2 pixels below the others, and that lower edge equals the strip
    // height, so the strip is as tall as the selected tab.
    EXPECT_EQ(after[2].bottom, after[0].bottom + 2);
    EXPECT_EQ(after[2].bottom, sheet.Tabs()->StripHeight());
    // Pages sit right below the strip.
    EXPECT_EQ(sheet.Page(2)->geometry().top(), sheet.Tabs()->geometry().bottom() + 1);
}

TEST_F(PropertySheetTest, TheStripIsPaintedInTheSheetColourAndTabsInTheirPagesColours) {
    CBgPropertySheet sheet("Optionen");
    AddPages(sheet);
    sheet.Initialize();
    RecordingSurface surface;
    // Painting into a RecordingSurface records the draw operations in order, which is why the
    // fills below are read by index.
    sheet.Tabs()->Paint(surface);
    const auto fills = surface.OpsOf(DrawOpKind::Fill);
    ASSERT_GE(fills.size(), 2u);
    // The first fill covers the strip's full height in theme colour 18; the second is the first
    // tab, in page 0's panel colour.
    EXPECT_EQ(fills[0].colour, GetThemeColor(18));
    EXPECT_EQ(fills[0].rect.Height(), sheet.Tabs()->StripHeight());
    EXPECT_EQ(fills[1].colour, sheet.Page(0)->PanelColor());
    const auto titles = surface.OpsOf(DrawOpKind::Text);
    // Exactly one text operation per tab, centred, in the theme's dialog text colour.
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0].text, "Programmoptionen");
    EXPECT_EQ(titles[0].colour, GetThemeColor(kThemeDialogText));
    EXPECT_TRUE(titles[0].flags & kTextCenter);
}

TEST_F(PropertySheetTest, OkAppliesEveryPageUnlessOneRefusesAndEscapeCancels) {
    {
        CBgPropertySheet sheet("Optionen");
        AddPages(sheet);
        sheet.show();
        sheet.OkButton()->click();
        EXPECT_EQ(sheet.result(), kIdOk);
        // All three pages report one OnApply call, including the two that were never shown.
        for (const CountingPage* page : pages_) EXPECT_EQ(page->applied, 1);
    }
    // AddPages appends the next sheet's pages, so the old pointers must be removed first.
    pages_.clear();
    {
        CBgPropertySheet sheet("Optionen");
        AddPages(sheet, false);
        sheet.show();
        // Page 200 refuses, so the sheet stays open.
        sheet.OkButton()->click();
        EXPECT_TRUE(sheet.isVisible());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The Escape goes to control 1080 on page 0 and still cancels the whole sheet; page 0
        // stays visible within it.
        QApplication::sendEvent(sheet.Page(0)->Control(1080), &escape);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), kIdCancel);
        EXPECT_TRUE(sheet.Page(0)->isVisibleTo(&sheet));
    }
}

TEST_F(PropertySheetTest, TranslatesCaptionTitlesAndButtons) {
    testutil::TempFolder folder;
    // Each item line pairs a German text with its English one; "OK" has no line and keeps its
    // text.
    const std::string table = folder.Write("lang_termin.ini",
                                           "[Sprachen]\r\nitem=Optionen##Options\r\nitem=Kontakte##Contacts\r\n"
                                           "item=Abbrechen##Cancel\r\n");
    // ScopedLanguage switches to language 2 with this table for the length of the test.
    testutil::ScopedLanguage english(table, 2);
    CBgPropertySheet sheet("Optionen");
    AddPages(sheet);
    // Initialize, without show, is enough to put the translated texts in place.
    sheet.Initialize();
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Options");
    EXPECT_EQ(Titles(sheet).at(1), "Contacts");
    EXPECT_EQ(sheet.CancelButton()->Caption(), "Cancel");
    EXPECT_EQ(sheet.OkButton()->Caption(), "OK");
}

}  // namespace
}  // namespace orvalo
