// The program's parts working together: an appointment for a contact handed
// over at start, and a reminder from the record file through the scheduler's
// timer into the reminder window and back into the file.

#include "gui/app/program_wiring.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/calendar/reminder_scheduler.h"
#include "core/calendar/reminders.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "gui/app/app_hooks.h"
#include "gui/app/day_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/dialogs/nochmal_dlg.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/views/day_ctrl.h"
#include "tests/gui/app/app_test_support.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using testutil::ChooseItem;
using testutil::ClickControl;

// The constructor empties the cache and the scheduler and silences sound. It answers every message
// with kIdOk and then wires the program. The destructor undoes each hook and clears again, so the
// next test inherits none of them.
class ProgramWiringTest : public ::testing::Test {
protected:
    ProgramWiringTest() {
        RegisterCommandImages(0);
        CTerminCache::Get().Clear();
        ReminderScheduler::Get().Reset();
        SetSoundPlayer([](const std::string&) {});
        SetMessageResponder([](const MessageRequest&) { return kIdOk; });
        WireProgram();
    }
    ~ProgramWiringTest() override {
        SetReminderCheck({});
        SetContactStartHandler({});
        ReminderScheduler::Get().SetPresenter(nullptr);
        ReminderScheduler::Get().Reset();
        SetModalRunner({});
        SetMessageResponder({});
        SetSoundPlayer({});
        CTerminCache::Get().Clear();
    }

    // Every stored record, in file order.
    static std::vector<CTermin> Stored() {
        // A single record is reused: NextRecord refills it until it returns false, and each
        // push_back keeps a copy of its current state.
        std::vector<CTermin> records;
        CTermin record;
        while (record.NextRecord()) records.push_back(record);
        return records;
    }

    // The private user goes first: it resets the base folder the data folder sets.
    testutil::PrivateUser user;
    testutil::ScopedDataFolder data;
    testutil::ProgramTheme theme;
    testutil::ScopedDateFormat format{0};
    // Today is 15 March 2011 at 10:20; the contact appointment and the reminder times below are
    // measured against it.
    testutil::ScopedFixedClock clock{2011, 3, 15, 10, 20};
};

// One path into the contact editor, with the contact number and source the stored appointment must
// carry.
struct ContactRow {
    const char* name;
    bool handedOver;  // by a later start (activation code 3) instead of the start switch
    int contact;
    bool confirmed;
    int source;
};

const ContactRow kContactRows[] = {
    {"StartSwitch", false, 45, true, 0},
    {"HandedOver", true, 123, true, 2},
    {"Cancelled", false, 45, false, 0},
};

class ContactStartTest : public ProgramWiringTest, public ::testing::WithParamInterface<ContactRow> {};

TEST_P(ContactStartTest, ConfirmedEditorStoresTodaysAppointmentForTheContact) {
    const ContactRow& row = GetParam();
    testutil::TestPages pages;
    CMainFrame frame;
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    const CMainChildDlg* pageBefore = frame.Page();
    // Stands in for the editor. When the row is not confirmed it cancels; otherwise it fills text
    // and times and accepts.
    SetModalRunner([&row](CNewDialog& opened) {
        if (!row.confirmed) {
            opened.reject();
            return opened.result();
        }
        opened.SetText(CTerminEditDlg::kText, "Rückruf");
        opened.SetText(CTerminEditDlg::kStartTime, "09:00");
        opened.SetText(CTerminEditDlg::kEndTime, "09:30");
        opened.accept();
        return opened.result();
    });
    if (row.handedOver) {
        frame.OnActivation(3, row.contact);
        // The hand-over is queued, so the posted events are run before the file is read.
        QCoreApplication::sendPostedEvents();
    } else {
        frame.ContactTermin(0, row.contact);
    }

    const std::vector<CTermin> stored = Stored();
    // The frame shows the new appointment by creating its page anew.
    EXPECT_EQ(frame.Page() != pageBefore, row.confirmed);
    if (!row.confirmed) {
        EXPECT_TRUE(stored.empty());
        return;
    }
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].contactNumber, row.contact);
    EXPECT_EQ(stored[0].contactSource, row.source);
    // The appointment is dated on the fixed clock's day, with the time the editor entered.
    EXPECT_EQ(stored[0].startDate, CDate(15, 3, 2011));
    EXPECT_EQ(stored[0].startTime, CTimeOfDay(9, 0));
    EXPECT_EQ(stored[0].text.str(), "Rückruf");
}

INSTANTIATE_TEST_SUITE_P(Rows, ContactStartTest, ::testing::ValuesIn(kContactRows), testutil::RowName());

TEST_F(ProgramWiringTest, ReminderShowsOnceComesBackWhenAskedAndEndsWhenClosed) {
    CTermin stored = testutil::Timed(CDate(15, 3, 2011), 11, 0, "Zahnarzt");
    stored.reminderChoice = 4;  // 15 Minuten vorher: 10:45
    InitialReminder(stored);
    ASSERT_TRUE(stored.Insert());
    NoteReminder(stored);

    // What the user does in the reminder window: ask again in five minutes, then close it.
    bool askAgain = true;
    std::vector<std::string> shownAt;
    SetModalRunner([&](CNewDialog& opened) {
        // Template 185 is the repeat dialog; item 2 asks again in five minutes.
        if (opened.TemplateId() == 185) {  // the repeat dialog
            ChooseItem(opened, CNochmalDlg::kChoice, 2);  // in 5 Minuten
            opened.accept();
            return opened.result();
        }
        // Notes the clock time at each opening of the reminder window, so the test can count how
        // often it came up.
        shownAt.push_back(CTimeOfDay::Now().Format());
        EXPECT_TRUE(opened.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        if (askAgain) ClickControl(opened, CTerminShowDlg::kRemindAgainButton);
        else opened.accept();
        return opened.result();
    });
    // Sets the clock to the given minute, advances the tick and runs one reminder check, as the
    // scheduler's timer would.
    const auto tickAt = [this](int hour, int minute) {
        clock.Clock().Set(LocalDateTime{2011, 3, 15, hour, minute, 0, 1});
        clock.Clock().AdvanceTick(15000);
        RunReminderCheck();
    };

    tickAt(10, 20);
    tickAt(10, 44);
    EXPECT_TRUE(shownAt.empty());
    tickAt(10, 45);
    tickAt(10, 45);
    tickAt(10, 49);
    // Nothing shows at 10:20 or 10:44. The first 10:45 tick shows the window, and the second 10:45
    // and the 10:49 tick do not show it again.
    EXPECT_EQ(shownAt, std::vector<std::string>{"10:45 Uhr"});

    askAgain = false;
    tickAt(10, 50);
    tickAt(10, 51);
    tickAt(12, 0);
    // The repeat asked for at 10:45 comes at 10:50. That window is closed, so 10:51 and 12:00
    // bring nothing more.
    EXPECT_EQ(shownAt, (std::vector<std::string>{"10:45 Uhr", "10:50 Uhr"}));

    CTermin reloaded;
    ASSERT_TRUE(reloaded.Load(stored.GetRecordId()));
    CDate date;
    CTimeOfDay time;
    // Once the window is closed the reloaded record has no reminder left; on failure the found
    // date and time are printed.
    EXPECT_FALSE(ReminderCandidate(reloaded, date, time))
        << testutil::Iso(date) << " " << time.Format();
    EXPECT_EQ(reloaded.text.str(), "Zahnarzt");
}

TEST_F(ProgramWiringTest, DoneInTheReminderWindowShowsOnTheDayPageAtOnce) {
    CTermin stored = testutil::Timed(CDate(15, 3, 2011), 11, 0, "Zahnarzt");
    stored.reminderChoice = 4;
    InitialReminder(stored);
    ASSERT_TRUE(stored.Insert());
    NoteReminder(stored);
    // Only the day page has a factory here, so ShowPage builds a CDayDlg.
    RegisterPageFactory(kPageDay, [](QWidget* parent) { return std::make_unique<CDayDlg>(parent); });
    GetPageState().dayPageDate = CDate(15, 3, 2011);
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    frame.resize(1000, 700);
    CDayCtrl& view = *dynamic_cast<CDayDlg*>(frame.Page())->View();
    const auto shownDone = [&view] {
        // Grabbing the view paints it, so Entries reflect what the page now shows.
        static_cast<void>(view.grab());
        return view.Entries().GetSize() == 1 && view.Entries().GetAt(0).done;
    };
    ASSERT_FALSE(shownDone());

    SetModalRunner([](CNewDialog& opened) {
        ClickControl(opened, CTerminShowDlg::kDoneButton);
        return opened.result();
    });
    clock.Clock().Set(LocalDateTime{2011, 3, 15, 10, 45, 0, 1});
    clock.Clock().AdvanceTick(15000);
    RunReminderCheck();
    // Runs the events posted by the Done click, so the day page can update before it is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(shownDone());
    // Removes the day factory and resets the page state this test set up.
    ClearPageFactories();
    GetPageState() = CalendarPageState{};
}

}  // namespace
}  // namespace orvalo
