// The reminder scheduler against a record file, a clock and a tick that the
// tests drive: every reminder is shown once, at the first tick at or after
// its moment, one window at a time.

#include "core/calendar/reminder_scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/reminders.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::Timed;

// The timer period in milliseconds that TicksUntil steps by, so a reminder can be shown up to 15
// seconds after its moment but never before it.
constexpr std::uint64_t kTimerMs = 15000;

// Stands in for the reminder window: notes what it shows and closes it as
// "Schliessen" does.
class FakeWindow : public ReminderPresenter {
public:
    // Records the text, checks that the scheduler passes the clock's date as today, and runs the
    // test's hook. It then returns false when acknowledges is off, or else whatever Acknowledge
    // returns after moving the record's reminder on.
    bool ShowReminder(CTermin& record, const CDate& today) override {
        shown.push_back(record.text.str());
        EXPECT_EQ(today, CDate::Today());
        if (whileShown) whileShown(record);
        if (!acknowledges) return false;
        return Acknowledge(record);
    }

    // Texts in the order the windows were opened; the tests compare the whole vector, so the order
    // and any repeated showing both count.
    std::vector<std::string> shown;
    // When false, ShowReminder reports failure without touching the record, so its stored reminder
    // stays due.
    bool acknowledges = true;
    // Runs inside ShowReminder before the acknowledgement, so a test can drive timer ticks and
    // notes while a window is still open.
    std::function<void(CTermin&)> whileShown;
};

class ReminderSchedulerTest : public ::testing::Test {
protected:
    // The scheduler is a single shared instance, so it is reset before the window is attached and
    // state from an earlier test cannot leak in. At(9, 0) then puts the tick in step with the
    // fixed clock.
    ReminderSchedulerTest() : clock_(2010, 6, 16, 9, 0) {
        ReminderScheduler::Get().Reset();
        ReminderScheduler::Get().SetPresenter(&window_);
        At(9, 0);
    }
    // Detaches the window before window_ is destroyed, because the shared scheduler outlives the
    // fixture.
    ~ReminderSchedulerTest() override {
        ReminderScheduler::Get().SetPresenter(nullptr);
        ReminderScheduler::Get().Reset();
    }

    // Stores a one-off appointment reminding at hour:minute today ("15 Minuten vorher").
    std::uint32_t Store(const std::string& text, int hour, int minute, int recurrence = 0) {
        // The reminder fields are set directly to hour:minute, so the record reminds at that
        // moment itself and not 15 minutes earlier. For example, Store("A", 10, 0) is due at 10:00
        // on 16 June.
        CTermin record = Timed(CDate(16, 6, 2010), hour, minute, text, recurrence);
        record.reminderChoice = 4;
        record.reminderDate = CDate(16, 6, 2010);
        record.reminderTime = CTimeOfDay(hour, minute);
        EXPECT_TRUE(record.Insert());
        return record.GetRecordId();
    }
    CTermin Load(std::uint32_t id) {
        CTermin record;
        EXPECT_TRUE(record.Load(id));
        return record;
    }

    // The clock at hour:minute:second of 16 June; the tick counts on with it.
    void At(int hour, int minute, int second = 0) {
        // The tick is milliseconds since midnight, so TicksUntil can turn a tick back into clock
        // time; 09:00 gives 32,400,000.
        clock_.Clock().Set(LocalDateTime{2010, 6, 16, hour, minute, second, 2});
        clock_.Clock().SetTick(static_cast<std::uint64_t>((hour * 60 + minute) * 60 + second) * 1000);
    }
    // The main window's timer from now until hour:minute, every 15 seconds.
    void TicksUntil(int hour, int minute) {
        // The end is inclusive and the first tick is one period after the current tick, so the
        // current moment is not checked again. If the clock is already at or past the end, no tick
        // runs. From 09:00, TicksUntil(9, 5) checks at 09:00:15 through 09:05:00, which is 20
        // checks.
        const std::uint64_t end = static_cast<std::uint64_t>(hour * 60 + minute) * 60000;
        for (std::uint64_t tick = clock_.Clock().TickMs() + kTimerMs; tick <= end; tick += kTimerMs) {
            // Whole seconds since midnight, split into hour, minute and second for At.
            const int seconds = static_cast<int>(tick / 1000);
            At(seconds / 3600, seconds / 60 % 60, seconds % 60);
            CheckReminders();
        }
    }

    // Members are built in declaration order: the data folder first, then the clock, then the
    // window.
    testutil::ScopedDataFolder data_;
    testutil::ScopedFixedClock clock_;
    FakeWindow window_;
};

TEST_F(ReminderSchedulerTest, ShownOnceAtTheFirstTickAtItsMoment) {
    // Store("A", 10, 0) sets up a one-off due at 10:00; after its window is acknowledged, no later
    // tick up to 11:00 shows it again.
    Store("A", 10, 0);
    CheckReminders();  // start-up
    TicksUntil(9, 59);
    EXPECT_TRUE(window_.shown.empty());
    TicksUntil(10, 0);
    EXPECT_EQ(window_.shown, std::vector<std::string>{"A"});
    TicksUntil(11, 0);
    EXPECT_EQ(window_.shown, std::vector<std::string>{"A"});
}

TEST_F(ReminderSchedulerTest, DueWhileNotRunningShownAtTheFirstTick) {
    // The reminder fell due on 13 June, before the run started. The start-up check only notes it
    // as the next reminder, and the first timer tick shows it.
    CTermin record = Timed(CDate(14, 6, 2010), 9, 0, "missed");
    record.reminderChoice = 10;
    record.reminderDate = CDate(13, 6, 2010);
    record.reminderTime = CTimeOfDay(9, 0);
    ASSERT_TRUE(record.Insert());
    CheckReminders();  // start-up: the file is read
    EXPECT_TRUE(window_.shown.empty());
    EXPECT_EQ(ReminderScheduler::Get().NextRecordId(), record.GetRecordId());
    // The tick is already 09:00, so this runs no check; the explicit 09:00:15 tick below is the
    // first one.
    TicksUntil(9, 0);
    At(9, 0, 15);
    CheckReminders();
    EXPECT_EQ(window_.shown, std::vector<std::string>{"missed"});
    // The window acknowledged a one-off, so its stored choice is cleared.
    EXPECT_EQ(Load(record.GetRecordId()).reminderChoice, 0);
}

TEST_F(ReminderSchedulerTest, WeeklySeriesMovesOneWeekAfterItsReminder) {
    // Choice 2 puts the reminder five minutes before the occurrence. From 16 June, the first
    // reminder is Monday 21 June at 09:25.
    CTermin record = Timed(CDate(4, 1, 2010), 9, 30, "weekly", kRecurrenceWeekly);  // Mondays
    record.reminderChoice = 2;
    InitialReminder(record);
    ASSERT_TRUE(record.Insert());
    // Only the wall clock jumps to the reminder moment; the tick advances separately, so the show
    // happens at the check after the start-up scan.
    clock_.Clock().Set(LocalDateTime{2010, 6, 21, 9, 25, 0, 0});
    CheckReminders();
    clock_.Clock().AdvanceTick(kTimerMs);
    CheckReminders();
    EXPECT_EQ(window_.shown, std::vector<std::string>{"weekly"});
    const CTermin saved = Load(record.GetRecordId());
    // The series moves exactly seven days and keeps the time of day.
    EXPECT_EQ(saved.reminderDate, CDate(28, 6, 2010));
    EXPECT_EQ(saved.reminderTime, CTimeOfDay(9, 25));
    // The scan after the window found the series' next reminder.
    EXPECT_EQ(ReminderScheduler::Get().NextDate(), CDate(28, 6, 2010));
}

TEST_F(ReminderSchedulerTest, TwoDueInTheSameMinuteOneTickAfterTheOtherInFileOrder) {
    Store("first", 10, 0);
    Store("second", 10, 0);
    // Both records are due in the same minute, but each check opens at most one window. The one
    // inserted first is shown at 10:00 and the other at a later tick.
    CheckReminders();
    At(10, 0);
    CheckReminders();
    EXPECT_EQ(window_.shown, std::vector<std::string>{"first"});
    TicksUntil(10, 1);
    EXPECT_EQ(window_.shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ReminderSchedulerTest, EarlierReminderNotedAfterAnEditTakesEffectAtOnce) {
    Store("late", 11, 0);
    CheckReminders();
    // This record is inserted after the scan and not noted, so only the edit below tells the
    // scheduler about it.
    const std::uint32_t id = Store("edited", 12, 0);
    CTermin edited = Load(id);
    edited.reminderTime = CTimeOfDay(9, 30);
    ASSERT_TRUE(edited.Save());
    NoteReminder(edited);
    // An earlier moment replaces the pending next reminder at once, without waiting for a scan.
    EXPECT_EQ(ReminderScheduler::Get().NextRecordId(), id);
    EXPECT_EQ(ReminderScheduler::Get().NextTime(), CTimeOfDay(9, 30));
    TicksUntil(9, 30);
    EXPECT_EQ(window_.shown, std::vector<std::string>{"edited"});
}

TEST_F(ReminderSchedulerTest, LaterReminderNotedWaitsForTheNextScan) {
    const std::uint32_t first = Store("first", 10, 0);
    CheckReminders();
    const std::uint32_t id = Store("later", 10, 30);
    // A noted moment later than the pending one does not replace it; the record is still found by
    // a later scan after "first" is shown.
    NoteReminder(Load(id));
    EXPECT_EQ(ReminderScheduler::Get().NextRecordId(), first);
    TicksUntil(10, 30);
    EXPECT_EQ(window_.shown, (std::vector<std::string>{"first", "later"}));
}

TEST_F(ReminderSchedulerTest, RecordChangedUnnoticedIsFoundByTheFiveMinuteScan) {
    Store("planned", 12, 0);
    CheckReminders();  // full scan at 09:00
    // Stored after the 09:00 scan and due at 09:02, but never noted, so only a rescan can find it.
    Store("unnoticed", 9, 2);
    TicksUntil(9, 5);
    EXPECT_TRUE(window_.shown.empty());  // no scan has run since 09:00 + 5 minutes
    // The tick is already 09:05, so this runs no check.
    TicksUntil(9, 5);
    At(9, 5, 15);
    CheckReminders();  // more than five minutes: the scan finds it
    EXPECT_TRUE(window_.shown.empty());
    At(9, 5, 30);
    CheckReminders();
    // The scan at 09:05:15 only finds the record; it is shown at the next tick.
    EXPECT_EQ(window_.shown, std::vector<std::string>{"unnoticed"});
}

TEST_F(ReminderSchedulerTest, NewRecordNotedBeforeItIsStoredIsReadAtTheNextCheck) {
    Store("later", 11, 0);
    CheckReminders();
    CTermin fresh = Timed(CDate(16, 6, 2010), 9, 20, "new");
    fresh.reminderChoice = 4;
    InitialReminder(fresh);  // 09:05
    // The record is noted before Insert, so the scheduler is expected to ask for a rescan rather
    // than rely on the noted record.
    NoteReminder(fresh);     // as the editor does, before the page inserts it
    ASSERT_TRUE(fresh.Insert());
    EXPECT_TRUE(ReminderScheduler::Get().RescanNeeded());
    TicksUntil(9, 5);
    At(9, 5, 15);
    CheckReminders();
    EXPECT_EQ(window_.shown, std::vector<std::string>{"new"});
}

TEST_F(ReminderSchedulerTest, RecordMovedLaterIsNotShownAtItsOldMoment) {
    // Each pass uses its own data folder and a reset scheduler. Once with a note and once without,
    // the moved record must be re-read and not shown at 10:00, its old moment.
    for (const bool noted : {true, false}) {
        SCOPED_TRACE(noted ? "noted" : "changed elsewhere");
        testutil::ScopedDataFolder data;
        ReminderScheduler::Get().Reset();
        window_.shown.clear();
        At(9, 0);
        const std::uint32_t id = Store("moved", 10, 0);
        Store("other", 10, 10);
        CheckReminders();
        ASSERT_EQ(ReminderScheduler::Get().NextRecordId(), id);
        CTermin moved = Load(id);
        moved.reminderTime = CTimeOfDay(10, 20);
        ASSERT_TRUE(moved.Save());
        if (noted) NoteReminder(moved);
        TicksUntil(10, 9);
        EXPECT_TRUE(window_.shown.empty());
        TicksUntil(10, 20);
        // The record left at 10:10 comes first, and the moved one follows at 10:20.
        EXPECT_EQ(window_.shown, (std::vector<std::string>{"other", "moved"}));
    }
}

TEST_F(ReminderSchedulerTest, NoSecondWindowWhileOneIsShown) {
    Store("first", 10, 0);
    Store("second", 10, 0);
    CheckReminders();
    int depth = 0;
    int deepest = 0;
    // Three ticks and a note run while "first" is open. None of them may open a second window, so
    // depth never exceeds 1 and "second" is not shown from inside.
    window_.whileShown = [&](CTermin& record) {
        ++depth;
        deepest = std::max(deepest, depth);
        // The timer goes on while the window is open, and the window notes its own change.
        for (int i = 0; i < 3; ++i) {
            clock_.Clock().AdvanceTick(kTimerMs);
            CheckReminders();
        }
        NoteReminder(record);
        EXPECT_TRUE(ReminderScheduler::Get().IsShowing());
        --depth;
    };
    At(10, 0);
    CheckReminders();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(window_.shown, std::vector<std::string>{"first"});
    EXPECT_FALSE(ReminderScheduler::Get().IsShowing());
}

TEST_F(ReminderSchedulerTest, RecordThatCannotBeSavedIsNotShownAgain) {
    Store("stuck", 10, 0);
    Store("next", 10, 5);
    // A failed acknowledgement still must not bring the same record back at every later tick.
    window_.acknowledges = false;  // as when the window's change cannot be written
    CheckReminders();
    TicksUntil(10, 30);
    EXPECT_EQ(window_.shown, (std::vector<std::string>{"stuck", "next"}));
}

TEST_F(ReminderSchedulerTest, DeletedRecordIsDroppedSilently) {
    const std::uint32_t id = Store("gone", 10, 0);
    Store("kept", 10, 5);
    CheckReminders();
    CTermin gone = Load(id);
    // Deleted after the scan picked it as next; its moment passes without a window, and the next
    // record is shown normally.
    ASSERT_TRUE(gone.Delete());
    TicksUntil(10, 5);
    EXPECT_EQ(window_.shown, std::vector<std::string>{"kept"});
}

TEST_F(ReminderSchedulerTest, FinishedSeriesAndDoneChoicesNeverRemind) {
    // The series ended on 31 May, before today, so InitialReminder leaves it without a reminder.
    CTermin ended = Timed(CDate(4, 1, 2010), 9, 30, "ended", kRecurrenceWeekly);
    ended.recurrenceEnd = CDate(31, 5, 2010);
    ended.reminderChoice = 2;
    InitialReminder(ended);
    ASSERT_TRUE(ended.Insert());
    // A reminder moment is stored, but the choice stays as Timed leaves it, and the record is
    // expected never to remind.
    CTermin off = Timed(CDate(16, 6, 2010), 9, 30, "off");
    off.reminderDate = CDate(16, 6, 2010);
    off.reminderTime = CTimeOfDay(9, 15);
    ASSERT_TRUE(off.Insert());
    CheckReminders();
    TicksUntil(23, 59);
    EXPECT_TRUE(window_.shown.empty());
    // An id of 0 means the scan found nothing pending.
    EXPECT_EQ(ReminderScheduler::Get().NextRecordId(), 0u);
}

}  // namespace
}  // namespace orvalo
