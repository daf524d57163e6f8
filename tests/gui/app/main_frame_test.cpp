/*
 * Exercises the main window through the public surface of CMainFrame: page switching and the Back
 * history, the start page chosen from a stored number, shutdown and the reminder timer, the page
 * toolbar and menu texts, a change of language, toolbar drop-downs and button widths, layout
 * scaling, the navigation list, the close procedure, activation requests, registered frame
 * commands and the manual. Each MainFrameTest builds its own base folder with a data.ini,
 * registers the command images and test pages, and reports a notification area through the tray
 * probe. Tests that install modal runners, responders or openers clear them again before they end,
 * since these hooks outlive the test.
 */
#include "gui/app/main_frame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QRegularExpression>
#include <QToolButton>

#include "app_test_support.h"
#include "support/scoped_globals.h"
#include "core/app/global_daten.h"
#include "core/calendar/gruppen_liste.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/app/beenden_dlg.h"
#include "gui/app/command_texts.h"
#include "gui/app/ie4_bar.h"
#include "gui/app/main_child_frame.h"
#include "gui/app/main_dlg_bar.h"
#include "gui/app/tray_icon.h"
#include "gui/platform/qt_translations.h"
#include "gui/toolkit/language_dialog.h"
#include "gui/platform/shell_open.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest() {
        SetBaseFolder(user.Root() / "base");
        MakeDataFolder();
        RegisterCommandImages(0);
        // The desktop of these tests has a notification area unless a test says otherwise.
        CTrayIcon::SetTrayProbe([] { return true; });
    }
    // Clearing the probe keeps this fixture's answer from reaching other tests.
    ~MainFrameTest() override { CTrayIcon::SetTrayProbe({}); }
    void MakeDataFolder() { user.Root().Write("base/daten/data.ini", "[GLOBAL]\r\n"); }
    // The frame's Back history as page numbers, last pushed at the end.
    std::vector<int> History() const { return frame->Navigation().History(); }

    testutil::PrivateUser user;
    testutil::ProgramTheme theme;
    testutil::TestPages pages;
    std::unique_ptr<CMainFrame> frame = std::make_unique<CMainFrame>();
};

TEST_F(MainFrameTest, BackWalksTheHistoryUntilItIsEmpty) {
    ASSERT_TRUE(frame->ShowPage(kPageMonth));
    ASSERT_TRUE(frame->ShowPage(kPageDay));
    ASSERT_TRUE(frame->ShowPage(kPageWeek));
    // Showing Day and then Week pushed the pages they left, giving {0, 2}.
    EXPECT_EQ(History(), (std::vector<int>{0, 2}));
    frame->OnCommand(CMainFrame::kCmdBack);
    EXPECT_EQ(frame->CurrentPage(), kPageDay);
    frame->OnCommand(CMainFrame::kCmdBack);
    EXPECT_EQ(frame->CurrentPage(), kPageMonth);
    frame->OnCommand(CMainFrame::kCmdBack);
    // Back on an empty history stays on the month page and leaves Back disabled.
    EXPECT_EQ(frame->CurrentPage(), kPageMonth);
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(frame->IsCommandEnabled(CMainFrame::kCmdBack));
}

TEST_F(MainFrameTest, KeysOfTable128RunTheirCommands) {
    frame->ShowPage(kPageDay);
    QShortcut* back = nullptr;
    // Looks through the frame's shortcuts for Alt+Left, and activating it behaves as Back.
    for (QShortcut* shortcut : frame->findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(QStringLiteral("Alt+Left"))) back = shortcut;
    ASSERT_NE(back, nullptr);
    emit back->activated();
    EXPECT_EQ(frame->CurrentPage(), kPageMonth);
}

TEST_F(MainFrameTest, SamePageAgainIsCreatedAnewWithoutHistory) {
    frame->ShowPage(kPageDay);
    const CMainChildDlg* first = frame->Page();
    const int created = pages.created;
    ASSERT_TRUE(frame->ShowPage(kPageDay));
    // Showing the shown page again builds a new page, counted by the test pages, and still records
    // one history entry.
    EXPECT_EQ(pages.created, created + 1);
    EXPECT_NE(frame->Page(), first);
    EXPECT_EQ(History(), (std::vector<int>{0}));
}

TEST_F(MainFrameTest, PageThatCannotBeCreatedLeavesTheShownPage) {
    frame->ShowPage(kPageDay);
    const CMainChildDlg* shown = frame->Page();
    // The tasks page cannot be created, so the day page stays shown and unchanged.
    EXPECT_FALSE(frame->ShowPage(kPageTasks));
    EXPECT_EQ(frame->CurrentPage(), kPageDay);
    EXPECT_EQ(frame->Page(), shown);
    // The entry pushed before the attempt stays, as "Zurück" expects.
    EXPECT_EQ(History(), (std::vector<int>{0, 2}));
}

TEST_F(MainFrameTest, YearPageHidesTheNavigationBar) {
    frame->show();
    frame->ShowPage(kPageYear);
    // The year page hides the navigation bar, and leaving it for the month page shows the bar
    // again.
    EXPECT_TRUE(frame->NavigationBar()->isHidden());
    frame->OnCommand(32784);  // "Monatskalender"
    EXPECT_EQ(frame->CurrentPage(), kPageMonth);
    EXPECT_FALSE(frame->NavigationBar()->isHidden());
}

struct StartRow {
    const char* name;
    int lastChild;
    int page;
    std::vector<int> history;
};

class StartPageTest : public MainFrameTest, public ::testing::WithParamInterface<StartRow> {};

// Each row gives a stored last page and expects the page shown and the history after the start.
TEST_P(StartPageTest, LastChildChoosesTheStartPage) {
    frame->ShowStartPage(GetParam().lastChild);
    EXPECT_EQ(frame->CurrentPage(), GetParam().page);
    EXPECT_EQ(History(), GetParam().history);
}

// A start has nothing to go back to, but the year page leads to the month page.
const StartRow kStartRows[] = {
    {"Year", 4, 4, {0}},
    {"Week", 5, 5, {}},
    {"Month", 0, 0, {}},
    {"TooLarge", 12, 0, {}},
    {"Negative", -1, 0, {}},
    // A page this version cannot create: the start falls back to the day page.
    {"NotYetBuilt", 8, 2, {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, StartPageTest, ::testing::ValuesIn(kStartRows), testutil::RowName());

TEST_F(MainFrameTest, ShutdownStoresThePageAndStopsTheTimer) {
    // The reminder timer runs every 15000 milliseconds from construction.
    EXPECT_EQ(frame->ReminderTimer().interval(), 15000);
    EXPECT_TRUE(frame->ReminderTimer().isActive());
    frame->ShowPage(kPageYear);
    frame->Shutdown();
    EXPECT_FALSE(frame->ReminderTimer().isActive());
    // Shutdown stores the shown page's number, 4 for the year page, as the Year start row reads it
    // back, and drops the page.
    EXPECT_EQ(CGlobalDaten().GetLastChild(), 4);
    EXPECT_EQ(frame->Page(), nullptr);
}

TEST_F(MainFrameTest, TimerKeepsRunningWhileHidden) {
    // With the closing hint switched off, hiding asks nothing and still leaves the reminder timer
    // running.
    CGlobalDaten().SetBeendenHinweis(0);
    frame->show();
    frame->OnCommand(CMainFrame::kCmdHide);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(frame->ReminderTimer().isActive());
}

TEST_F(MainFrameTest, PageBringsItsMenuToolbarAndTexts) {
    frame->resize(1000, 640);
    frame->show();
    frame->ShowPage(kPageDay);
    QCoreApplication::processEvents();
    testutil::SaveSnapshot(Bitmap(frame->grab().toImage()), "main_frame_test_page");
    CIE4Bar* toolbar = frame->PageToolbar();
    ASSERT_NE(toolbar, nullptr);
    // The toolbar's Back button takes its text and tooltip from the command label, and has an
    // icon.
    QToolButton* back = toolbar->Button(CMainFrame::kCmdBack);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(FromQString(back->text()), CommandLabel(CMainFrame::kCmdBack));
    EXPECT_EQ(FromQString(back->toolTip()), CommandLabel(CMainFrame::kCmdBack));
    EXPECT_FALSE(back->icon().isNull());
    // "Zurück" is available as soon as there is history.
    EXPECT_TRUE(back->isEnabled());

    QAction* today = nullptr;
    // Searches every top-level menu for command 32808 and keeps the first action found.
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() != nullptr && today == nullptr) today = FindCommandAction(*top->menu(), 32808);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(FromQString(today->text()), "&Heute zeigen");
    EXPECT_EQ(FromQString(today->statusTip()), CommandPrompt(32808));
    EXPECT_FALSE(today->icon().isNull());

    // The week page declares no toolbar: the day page's goes.
    frame->ShowPage(kPageWeek);
    EXPECT_EQ(frame->PageToolbar(), nullptr);
}

// A change of language makes the toolbar, the status texts and the default
// group names anew in the new language, and the standard dialogs follow.
TEST_F(MainFrameTest, LanguageChangeRemakesToolbarStatusTextsAndGroupNames) {
    // Its destructor restores German, the group names and the Qt translations even when an
    // assertion ends the test early.
    struct Restore {
        ~Restore() {
            SetModalRunner({});
            SetCurrentLanguage(0);
            GetLanguageTable().Clear();
            CGruppenListe::Get().Load();
            InstallQtTranslations(2);
        }
    } restore;
    // The runner picks the combo entry whose item data is the language and clicks OK, as a user
    // would.
    const auto choose = [this](int language) {
        SetModalRunner([language](CNewDialog& dialog) {
            dialog.SetCurSel(CMySpracheDlg::kLanguageCombo, dialog.FindItemData(CMySpracheDlg::kLanguageCombo, language));
            dialog.ControlAs<QPushButton>(kIdOk)->click();
            return dialog.result();
        });
        frame->OnCommand(CMainFrame::kCmdLanguage);
        QCoreApplication::processEvents();
    };
    struct Expected {
        int language;
        const char* label;
        const char* prompt;
        std::vector<std::string> groups;
        const char* cancel;  // Qt's own text
    };
    // English first, then back to German, so both directions of the change are checked.
    const Expected rows[] = {
        {2, "Back", "Return to the page shown before", {"Important", "Private", "Business", "Birthday"}, "Cancel"},
        {0, "Zurück", "Zur zuletzt angezeigten Seite zurückkehren", {"Wichtig", "Privat", "Geschäftlich", "Geburtstag"},
         "Abbrechen"},
    };
    frame->resize(1000, 640);
    frame->show();
    frame->ShowPage(kPageDay);
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.language);
        choose(row.language);
        ASSERT_EQ(GetCurrentLanguage(), row.language);
        testutil::SaveSnapshot(Bitmap(frame->grab().toImage()),
                               "main_frame_test_toolbar_language_" + std::to_string(row.language));
        ASSERT_NE(frame->PageToolbar(), nullptr);
        const QToolButton* back = frame->PageToolbar()->Button(CMainFrame::kCmdBack);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(FromQString(back->text()), row.label);
        EXPECT_EQ(FromQString(back->toolTip()), row.label);
        EXPECT_EQ(FromQString(back->defaultAction()->statusTip()), row.prompt);
        std::vector<std::string> groups;
        // The four default groups sit in slots 1 to 4.
        for (int slot = 1; slot <= 4; ++slot) groups.push_back(CGruppenListe::Get().GetName(slot));
        EXPECT_EQ(groups, row.groups);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), row.cancel);
        // No label is cut: "New appointment" is wider than a screen share of the bar.
        for (const QToolButton* button : frame->PageToolbar()->findChildren<QToolButton*>(
                 QRegularExpression(QStringLiteral("^button")))) {
            SCOPED_TRACE(FromQString(button->text()));
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
    }
}

TEST_F(MainFrameTest, DropDownsAreLimitedAndNeedAMenu) {
    testutil::TestPage page(128, 155, nullptr);
    // A drop-down without a menu (0) is refused; kMaxDropDowns are accepted and one more is
    // refused.
    EXPECT_FALSE(page.AddDropDown(32823, 0));
    for (int i = 0; i < CMainChildDlg::kMaxDropDowns; ++i) EXPECT_TRUE(page.AddDropDown(32823 + i, 154));
    EXPECT_FALSE(page.AddDropDown(32900, 154));

    const ToolbarResource* resource = FindToolbarResource(155);
    ASSERT_NE(resource, nullptr);
    // Only command 32771 gets menu 154, so its button pops up a filled menu and 32790 has none.
    CIE4Bar bar(*resource, {{32771, 154}});
    ASSERT_NE(bar.Button(32771), nullptr);
    EXPECT_EQ(bar.Button(32771)->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(bar.Button(32771)->menu(), nullptr);
    EXPECT_FALSE(bar.Button(32771)->menu()->actions().isEmpty());
    EXPECT_EQ(bar.Button(32790)->menu(), nullptr);
}

TEST(IE4BarWidthTest, ButtonWidthIsClamped) {
    // 800 − 16 − 8 = 776, divided over 8 buttons gives 97; the next two cases are clamped to 30
    // and 100, and a zero width gives 50.
    EXPECT_EQ(CIE4Bar::ButtonWidth(800, 8, 2), (800 - 16 - 8) / 8);
    EXPECT_EQ(CIE4Bar::ButtonWidth(200, 10, 0), 30);
    EXPECT_EQ(CIE4Bar::ButtonWidth(4000, 5, 1), 100);
    EXPECT_EQ(CIE4Bar::ButtonWidth(0, 5, 1), 50);
}

TEST_F(MainFrameTest, PageControlsFollowTheWindowSize) {
    frame->resize(1000, 700);
    frame->show();
    frame->ShowPage(kPageMonth);
    QCoreApplication::processEvents();
    CMainChildDlg* page = frame->Page();
    ASSERT_NE(page, nullptr);
    // The page takes the child frame's full size.
    EXPECT_EQ(page->size(), frame->ChildFrame()->size());
    const QWidget* edit = page->Control(1001);
    const QWidget* combo = page->Control(1002);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(combo, nullptr);
    const PxRect panel = page->BackgroundRect();
    // The page was laid out at 300 x 162 pixels and now fills the client area.
    EXPECT_GT(panel.Width(), 300);
    EXPECT_GT(edit->width(), 150);
    for (const CMainChildDlg::LayoutEntry& entry : page->Layout())
        if (entry.id == 1002) {
            // The combo keeps the height it had in the layout while the page grows.
            EXPECT_EQ(combo->height(), entry.rect.Height());
        }
}

TEST(MainChildDlgLayoutTest, ScalingKeepsWhatMustNotGrow) {
    CMainChildDlg::LayoutEntry entry;
    entry.rect = {10, 20, 60, 40};
    // Scaling 100 × 100 to 200 × 300 doubles x and triples y: {10, 20, 60, 40} becomes {20, 60,
    // 120, 120}.
    EXPECT_EQ(CMainChildDlg::ScaledRect(entry, {100, 100}, {200, 300}), (PxRect{20, 60, 120, 120}));
    entry.keepHeight = true;
    // With keepHeight the bottom stays 20 below the scaled top: 60 + 20 = 80.
    EXPECT_EQ(CMainChildDlg::ScaledRect(entry, {100, 100}, {200, 300}), (PxRect{20, 60, 120, 80}));
    entry.keepSize = true;
    // With keepSize the width stays 50 as well: right = 20 + 50 = 70.
    EXPECT_EQ(CMainChildDlg::ScaledRect(entry, {100, 100}, {200, 300}), (PxRect{20, 60, 70, 80}));
}

TEST_F(MainFrameTest, NavigationListHoldsTheFunctionsOfMenu152) {
    QTreeWidget* list = frame->NavigationBar()->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(FromQString(list->topLevelItem(0)->text(0)), "Kalender");
    EXPECT_EQ(list->topLevelItem(1)->childCount(), 5);
    std::vector<int> chosen;
    // Records the commands the navigation bar emits, to compare them with the page shown.
    QObject::connect(frame->NavigationBar(), &CMainDlgBar::commandChosen, [&](int command) { chosen.push_back(command); });
    QTreeWidgetItem* week = list->topLevelItem(0)->child(1);
    // Clicking the second entry of the first group emits 32804 and shows the week page.
    emit list->itemClicked(week, 0);
    EXPECT_EQ(chosen, (std::vector<int>{32804}));
    EXPECT_EQ(frame->CurrentPage(), kPageWeek);
}

// The close box and "Beenden" (hide) with the two settings and the answer to the closing hint.
struct CloseRow {
    const char* name;
    int hinweis;
    int option;
    int answer;      // what the closing hint is answered with
    bool tick;       // "Diesen Hinweis nicht mehr anzeigen"
    bool hidden;
    bool hintShown;
    bool exits;
    int hinweisAfter;
    bool tray;       // the desktop has a notification area
    bool minimized;  // without one, the window is minimised instead
};

class CloseProcedureTest : public MainFrameTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseProcedureTest, HidesHintsOrEnds) {
    const CloseRow& row = GetParam();
    CGlobalDaten().SetBeendenHinweis(row.hinweis);
    CGlobalDaten().SetBeendenOption(row.option);
    // The probe reads the row, so a desktop without a notification area is simulated per row.
    CTrayIcon::SetTrayProbe([&] { return row.tray; });
    int hints = 0;
    std::string where;
    bool iconShown = false;
    // The runner counts closing hints, notes where the hint says the program went and whether the
    // icon is shown, and ticks the box when the row asks.
    SetModalRunner([&](CNewDialog& dialog) {
        hints += dialog.TemplateId() == CBeendenDlg::kTemplateId;
        where = dialog.GetText(CBeendenDlg::kWhereText);
        iconShown = !dialog.Control(CBeendenDlg::kIconPicture)->isHidden();
        testutil::SaveSnapshot(dialog.RenderClient(), std::string("beenden_dlg_") + row.name);
        if (row.tick) dialog.SetCheck(CBeendenDlg::kDontShowAgain, 1);
        return row.answer;
    });
    int exits = 0;
    QObject::connect(frame.get(), &CMainFrame::exitRequested, [&] { ++exits; });
    frame->show();
    frame->close();  // the close box
    // Events are processed twice before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    SetModalRunner({});
    EXPECT_EQ(frame->isHidden(), row.hidden);
    EXPECT_EQ(frame->isMinimized(), row.minimized);
    EXPECT_EQ(hints, row.hintShown ? 1 : 0);
    if (row.hintShown) {
        // The hint speaks of the icon only where there is one.
        EXPECT_EQ(iconShown, row.tray);
        // The location text 39555 is used exactly when there is no notification area.
        EXPECT_EQ(where == LoadText(39555), !row.tray) << where;
    }
    EXPECT_EQ(exits, row.exits ? 1 : 0);
    EXPECT_EQ(CGlobalDaten().GetBeendenHinweis(), row.hinweisAfter);
}

// With a tray the window hides; without one it is minimised instead; ticking the box turns the
// hint off (0); option 1 without a hint ends the program.
const CloseRow kCloseRows[] = {
    {"HintOk", 1, 0, kIdOk, false, true, true, false, 1, true, false},
    {"HintTickedOk", 1, 1, kIdOk, true, true, true, false, 0, true, false},
    {"HintExitNow", 1, 0, CBeendenDlg::kExitNow, false, true, true, true, 1, true, false},
    {"SilentHide", 0, 0, kIdOk, false, true, false, false, 0, true, false},
    {"Ends", 0, 1, kIdOk, false, true, false, true, 0, true, false},
    {"NoTrayHintOk", 1, 0, kIdOk, false, false, true, false, 1, false, true},
    {"NoTraySilent", 0, 0, kIdOk, false, false, false, false, 0, false, true},
    {"NoTrayEnds", 0, 1, kIdOk, false, true, false, true, 0, false, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, CloseProcedureTest, ::testing::ValuesIn(kCloseRows), testutil::RowName());

TEST_F(MainFrameTest, TickedHintMakesTheNextCloseEndTheProgram) {
    CGlobalDaten().SetBeendenOption(1);
    SetModalRunner([](CNewDialog& dialog) {
        dialog.SetCheck(CBeendenDlg::kDontShowAgain, 1);
        return kIdOk;
    });
    int exits = 0;
    QObject::connect(frame.get(), &CMainFrame::exitRequested, [&] { ++exits; });
    // The first close shows the hint, which is ticked and answered OK: no exit, and the hint is
    // off.
    frame->CloseToTray();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    // With the hint off and option 1, the second close requests the exit.
    frame->CloseToTray();
    QCoreApplication::processEvents();
    SetModalRunner({});
    EXPECT_EQ(exits, 1);
}

TEST_F(MainFrameTest, ActivationShowsEndsOrHandsTheContactOn) {
    std::vector<std::pair<int, int>> contacts;
    // The handler records source and contact and reports false.
    SetContactStartHandler([&](CMainFrame&, int source, int contact) {
        contacts.emplace_back(source, contact);
        return false;
    });
    int exits = 0;
    QObject::connect(frame.get(), &CMainFrame::exitRequested, [&] { ++exits; });
    frame->hide();
    // Activation 1 shows the hidden window.
    frame->OnActivation(1, 0);
    EXPECT_TRUE(frame->isVisible());
    frame->hide();
    // Activation 3 with contact 7 shows the window and hands the contact on as source 2.
    frame->OnActivation(3, 7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(contacts, (std::vector<std::pair<int, int>>{{2, 7}}));
    EXPECT_EQ(exits, 0);
    // Activation 2 requests the program's end once.
    frame->OnActivation(2, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 1);
    SetContactStartHandler({});
}

TEST_F(MainFrameTest, RegisteredFrameCommandRunsBeforeTheFrames) {
    int searches = 0;
    // The registered command runs in place of the frame's own handling and shows the week page.
    RegisterFrameCommand(32822, [&](CMainFrame& target) {
        ++searches;
        return target.ShowPage(kPageWeek);
    });
    frame->OnCommand(32822);
    ClearFrameCommands();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(frame->CurrentPage(), kPageWeek);
    // Without its dialog the search command does nothing.
    frame->OnCommand(32822);
    EXPECT_EQ(frame->CurrentPage(), kPageWeek);
}

TEST_F(MainFrameTest, MissingManualIsReported) {
    // No manual installed either (the build puts one into its own data folder).
    testutil::ScopedProgramDataFolder installed(user.Root() / "share");
    std::vector<std::string> messages;
    SetMessageResponder([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return kIdOk;
    });
    int opened = 0;
    SetUrlOpener([&](const QUrl&) { return ++opened, true; });
    frame->OnCommand(CMainFrame::kCmdManual);
    ASSERT_EQ(messages.size(), 1u);
    // The message names the missing manual's path.
    EXPECT_NE(messages[0].find("handbuch/index.htm"), std::string::npos);
    user.Root().Write("base/handbuch/index.htm", "<html></html>");
    // Once the base folder holds the manual, it is opened with no further message.
    frame->OnCommand(CMainFrame::kCmdManual);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(opened, 1);
    SetUrlOpener({});
    SetMessageResponder({});
}

TEST_F(MainFrameTest, ManualOpensInTheInterfaceLanguage) {
    testutil::ScopedProgramDataFolder installed(user.Root() / "share");
    user.Root().Write("share/handbuch/index.htm", "<h1></h1>");
    user.Root().Write("share/handbuch_com/index.htm", "<h1></h1>");
    std::vector<std::string> opened;
    SetUrlOpener([&](const QUrl& url) { return opened.push_back(url.toLocalFile().toStdString()), true; });
    // German opens handbuch, and language 2 opens handbuch_com from the program data folder.
    frame->OnCommand(CMainFrame::kCmdManual);
    {
        testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
        frame->OnCommand(CMainFrame::kCmdManual);
    }
    SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{user.Root() / "share/handbuch/index.htm",
                                                user.Root() / "share/handbuch_com/index.htm"}));
}

}  // namespace
}  // namespace orvalo
