// The mini calendar in the navigation bar and the pages: the page sets it up,
// hears its picks, and shows the pick on a double click; a double click that
// the page leaves alone opens the day or month page.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/calendar/gruppen_liste.h"
#include "core/util/language_table.h"
#include "gui/app/day_dlg.h"
#include "gui/app/main_dlg_bar.h"
#include "gui/app/main_frame.h"
#include "gui/app/month_dlg.h"
#include "gui/app/program_pages.h"
#include "gui/app/woche_dlg.h"
#include "gui/platform/qt_translations.h"
#include "gui/platform/recording_surface.h"
#include "gui/toolkit/language_dialog.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/mini_calendar_ctrl.h"
#include "gui/views/month_ctrl.h"
#include "gui/views/woche_ctrl.h"

namespace orvalo {
namespace {

using testutil::Iso;

const CDate kDay(14, 12, 2026);  // today in these tests

// A page that sets the calendar up as the month page does (a year without
// drill-down) and writes down what it hears.
class ListeningPage : public testutil::TestPage {
public:
    explicit ListeningPage(QWidget* parent, bool takesDoubleClicks)
        : TestPage(128, 0, parent), takesDoubleClicks_(takesDoubleClicks) {}
    bool OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) override {
        heard.push_back(event);
        if (event == MiniCalendarEvent::PageStart) {
            calendar.SetYearMode(2026);
            calendar.SetDrillDown(false);
        }
        return event != MiniCalendarEvent::DoubleClicked || takesDoubleClicks_;
    }
    std::vector<MiniCalendarEvent> heard;

private:
    bool takesDoubleClicks_;
};

class MiniCalendarPagesTest : public testutil::DayViewTest {
protected:
    MiniCalendarPagesTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
        frame.SetStoreLastChild(false);
        frame.resize(1000, 700);
        frame.show();
        QCoreApplication::processEvents();
    }
    ~MiniCalendarPagesTest() override { ClearPageFactories(); }

    CKalenderCtrl& Calendar() { return *frame.NavigationBar()->Calendar(); }
    CDayCtrl& DayView() { return *dynamic_cast<CDayDlg&>(*frame.Page()).View(); }
    // Where a day, a month or the title lies once the calendar is drawn as it is now.
    PxRect DayRect(int day) {
        testutil::PaintView(Calendar());
        return Calendar().DayRect(day);
    }
    PxRect MonthRect(int month) {
        testutil::PaintView(Calendar());
        return Calendar().MonthRect(month);
    }
    PxRect TitleRect() {
        testutil::PaintView(Calendar());
        return Calendar().TitleRect();
    }
    static QPoint Centre(const PxRect& target) {
        return QPoint((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    }
    void Click(const PxRect& target) { testutil::Click(&Calendar(), Centre(target)); }
    // The press and release of the first click, then the double click.
    void DoubleClick(const PxRect& target) {
        Click(target);
        testutil::SendMouse(&Calendar(), QEvent::MouseButtonDblClick, Centre(target));
    }
    void PressEnter() {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&Calendar(), &event);
    }
    void RegisterListeningPage(int index, bool takesDoubleClicks) {
        RegisterPageFactory(index, [this, takesDoubleClicks](QWidget* parent) {
            auto page = std::make_unique<ListeningPage>(parent, takesDoubleClicks);
            listening = page.get();
            return page;
        });
    }

    CMainFrame frame;
    ListeningPage* listening = nullptr;
};

TEST_F(MiniCalendarPagesTest, TheCalendarSitsAtTheTopOfTheNavigationBar) {
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    CKalenderCtrl& calendar = Calendar();
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.objectName(), "control32813");
    // Above the list of functions, with room for its 203 x 160 pixels.
    EXPECT_LT(calendar.geometry().bottom(), frame.NavigationBar()->List()->geometry().top());
    EXPECT_GE(calendar.width(), 203);
    EXPECT_GE(calendar.height(), 160);
}

TEST_F(MiniCalendarPagesTest, TheDayPageShowsThePickedDay) {
    GetPageState().dayPageDate = CDate(3, 11, 2026);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    // The page starts the calendar on the month of its day, in day mode with drill-down.
    EXPECT_EQ(Calendar().GetMode(), CKalenderCtrl::kDayMode);
    EXPECT_EQ(Calendar().ShownMonth(), CDate(3, 11, 2026));
    EXPECT_TRUE(Calendar().DrillDown());
    Click(DayRect(20));
    EXPECT_EQ(DayView().Date(1), CDate(3, 11, 2026));  // a click only picks
    DoubleClick(DayRect(20));
    EXPECT_EQ(Iso(DayView().Date(1)), "2026-11-20");
    Click(DayRect(9));
    PressEnter();
    EXPECT_EQ(Iso(DayView().Date(1)), "2026-11-09");
    EXPECT_EQ(frame.CurrentPage(), kPageDay);
}

TEST_F(MiniCalendarPagesTest, OnTheDayPageAMonthOfTheYearOpensInDayMode) {
    GetPageState().dayPageDate = kDay;
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    testutil::PaintView(Calendar());
    Click(TitleRect());
    ASSERT_EQ(Calendar().GetMode(), CKalenderCtrl::kMonthMode);
    Click(MonthRect(3));
    EXPECT_EQ(Calendar().GetMode(), CKalenderCtrl::kDayMode);
    EXPECT_EQ(Iso(Calendar().ShownMonth()), "2026-03-01");
    DoubleClick(DayRect(5));
    EXPECT_EQ(Iso(DayView().Date(1)), "2026-03-05");
}

TEST_F(MiniCalendarPagesTest, TheWeekPageShowsThePickedDaysWeek) {
    GetPageState().weekPageDate = CDate(2, 11, 2026);
    ASSERT_TRUE(frame.ShowPage(kPageWeek));
    CWocheCtrl& view = *dynamic_cast<CWocheDlg&>(*frame.Page()).View();
    EXPECT_EQ(Calendar().GetMode(), CKalenderCtrl::kDayMode);
    EXPECT_EQ(Iso(Calendar().ShownMonth()), "2026-11-02");
    EXPECT_TRUE(Calendar().DrillDown());
    Click(DayRect(26));
    EXPECT_EQ(Iso(view.Monday()), "2026-11-02");  // a click only picks
    DoubleClick(DayRect(26));
    EXPECT_EQ(Iso(view.Monday()), "2026-11-23");
    EXPECT_EQ(Iso(GetPageState().weekPageDate), "2026-11-26");
}

TEST_F(MiniCalendarPagesTest, TheMonthPagePicksAMonthAndShowsItOnADoubleClick) {
    GetPageState().monthPageDate = kDay;
    ASSERT_TRUE(frame.ShowPage(kPageMonth));
    CMonthCtrl& view = *dynamic_cast<CTextDlg&>(*frame.Page()).View();
    // The months of the shown year, a click picks rather than opens.
    EXPECT_EQ(Calendar().GetMode(), CKalenderCtrl::kMonthMode);
    EXPECT_EQ(Calendar().ShownMonth().GetYear(), 2026);
    EXPECT_FALSE(Calendar().DrillDown());
    Click(MonthRect(3));
    EXPECT_EQ(Calendar().GetMode(), CKalenderCtrl::kMonthMode);
    EXPECT_EQ(Calendar().PickedMonth(), CDate(1, 3, 2026));
    EXPECT_EQ(Iso(view.ShownMonth()), "2026-12-01");
    DoubleClick(MonthRect(3));
    EXPECT_EQ(Iso(view.ShownMonth()), "2026-03-01");
    EXPECT_EQ(frame.CurrentPage(), kPageMonth);
}

TEST_F(MiniCalendarPagesTest, APageWithoutDrillDownHearsTheMonthPicked) {
    RegisterListeningPage(kPageMonth, true);
    ASSERT_TRUE(frame.ShowPage(kPageMonth));
    ASSERT_NE(listening, nullptr);
    ASSERT_EQ(Calendar().GetMode(), CKalenderCtrl::kMonthMode);
    Click(MonthRect(3));
    EXPECT_EQ(Calendar().GetMode(), CKalenderCtrl::kMonthMode);
    EXPECT_EQ(Calendar().PickedMonth(), CDate(1, 3, 2026));
    DoubleClick(MonthRect(3));
    EXPECT_EQ(listening->heard,
              (std::vector<MiniCalendarEvent>{MiniCalendarEvent::PageStart, MiniCalendarEvent::Picked,
                                              MiniCalendarEvent::Picked, MiniCalendarEvent::DoubleClicked}));
    EXPECT_EQ(frame.CurrentPage(), kPageMonth);  // the page took the double click
}

TEST_F(MiniCalendarPagesTest, ADoubleClickNoPageTakesOpensTheDayOrMonthPage) {
    RegisterListeningPage(kPageTasks, false);
    RegisterPageFactory(kPageMonth, [](QWidget* parent) { return std::make_unique<testutil::TestPage>(128, 0, parent); });
    // A month picked on a page that leaves the double click alone: the month page opens on it.
    ASSERT_TRUE(frame.ShowPage(kPageTasks));
    DoubleClick(MonthRect(7));
    EXPECT_EQ(frame.CurrentPage(), kPageMonth);
    EXPECT_EQ(Iso(GetPageState().monthPageDate), "2026-07-01");
    // A day picked there: the day page opens on it.
    ASSERT_TRUE(frame.ShowPage(kPageTasks));
    Calendar().SetDate(kDay);
    DoubleClick(DayRect(24));
    EXPECT_EQ(frame.CurrentPage(), kPageDay);
    EXPECT_EQ(Iso(DayView().Date(1)), "2026-12-24");
}

TEST_F(MiniCalendarPagesTest, ChangedRecordsColourTheDaysAfterACommandOrARefresh) {
    GetPageState().dayPageDate = kDay;
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    testutil::PaintView(Calendar());
    const auto colourOf20th = [this] {
        testutil::PaintView(Calendar());
        return Calendar().DayColours().At(1, 20);
    };
    ASSERT_EQ(colourOf20th(), MiniCalendarColours::kBackground);
    CTermin entry = testutil::Timed(CDate(20, 12, 2026), 9, 0, "Neu");
    entry.group = 1;
    ASSERT_TRUE(entry.Insert());
    EXPECT_EQ(colourOf20th(), MiniCalendarColours::kBackground);  // drawn from what was read
    frame.OnCommand(CMainFrame::kCmdToday);
    EXPECT_EQ(colourOf20th(), CGruppenListe::Get().GetColor(1));

    entry.group = 2;
    ASSERT_TRUE(entry.Save());
    frame.RefreshData();
    EXPECT_EQ(colourOf20th(), CGruppenListe::Get().GetColor(2));
}

// The navigation bar with the calendar, in German and then in English after
// the language command.
TEST_F(MiniCalendarPagesTest, NavigationBarInGermanAndEnglish) {
    struct Restore {
        ~Restore() {
            SetModalRunner({});
            SetCurrentLanguage(0);
            GetLanguageTable().Clear();
            CGruppenListe::Get().Load();
            InstallQtTranslations(2);
        }
    } restore;
    CTermin series = testutil::Timed(CDate(1, 12, 2026), 9, 0, "Sport", kRecurrenceWeekly);
    series.group = 1;
    ASSERT_TRUE(series.Insert());
    GetPageState().dayPageDate = kDay;
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    Click(DayRect(17));
    struct Row {
        int language;
        const char* title;
    };
    for (const Row row : {Row{0, "Dezember 2026"}, Row{2, "December 2026"}}) {
        SCOPED_TRACE(row.language);
        if (row.language != GetCurrentLanguage()) {
            SetModalRunner([&row](CNewDialog& dialog) {
                dialog.SetCurSel(CMySpracheDlg::kLanguageCombo,
                                 dialog.FindItemData(CMySpracheDlg::kLanguageCombo, row.language));
                dialog.ControlAs<QPushButton>(kIdOk)->click();
                return dialog.result();
            });
            frame.OnCommand(CMainFrame::kCmdLanguage);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(GetCurrentLanguage(), row.language);
        // The calendar keeps its month and its pick through the language change.
        EXPECT_EQ(Calendar().PickedDay(), CDate(17, 12, 2026));
        RecordingSurface surface;
        Calendar().RenderPage(surface, 1, Calendar().ClientSize().cx, Calendar().ClientSize().cy);
        EXPECT_NE(surface.FindText(row.title), nullptr);
        testutil::SaveSnapshot(Bitmap(frame.NavigationBar()->grab().toImage()),
                               "navigation_bar_calendar_" + std::to_string(row.language));
    }
}

}  // namespace
}  // namespace orvalo
