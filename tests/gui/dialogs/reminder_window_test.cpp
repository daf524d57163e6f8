// The reminder window with its desktop notification: what the notification
// says, what its actions do in the window's place, and the window alone
// where there is no bus or no notification server.

#include "gui/dialogs/reminder_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "core/calendar/reminders.h"
#include "core/calendar/termin_cache.h"
#include "gui/dialogs/nochmal_dlg.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/platform/notification_bus.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/platform/notification_test_support.h"

namespace orvalo {
namespace {

// Processes Qt events until the condition holds or 5000 ms pass, and returns whether it held.
bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

class ReminderWindowTest : public testutil::DialogTest {
protected:
    ReminderWindowTest() {
        // The reminder sound is silenced, and the scheduler presents its reminders through this
        // fixture's window.
        SetSoundPlayer([](const std::string&) {});
        ReminderScheduler::Get().SetPresenter(&window);
    }
    ~ReminderWindowTest() override {
        // Every setting the fixture changed is undone, so later tests neither reach this fixture's
        // window nor use its bus.
        SetNotificationBusAddress("");
        ReminderScheduler::Get().SetPresenter(nullptr);
        SetSoundPlayer({});
    }

    // A notification server with these capabilities on a bus of the test's own.
    void StartServer(QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")}) {
        // Without a dbus-daemon there is no private bus to host the fake server.
        if (!bus.Running()) GTEST_SKIP() << "dbus-daemon is not installed: no bus for the notification tests";
        server = std::make_unique<testutil::FakeNotificationServer>(std::move(capabilities));
        ASSERT_TRUE(server->Start(bus.Address()));
        // From here on, reminders send their notifications to the fake server on the private bus.
        SetNotificationBusAddress(bus.Address());
    }

    // "Zahnarzt" today 11:00-11:30, reminding 15 minutes ahead: at 10:45.
    CTermin StoreDentist() {
        CTermin record = testutil::Timed(CDate(15, 3, 2011), 11, 0, "Zahnarzt");
        record.endTime = CTimeOfDay(11, 30);
        // Choice 4 reminds 15 minutes ahead. InitialReminder computes the 10:45 moment before the
        // record is stored, and NoteReminder registers it for the scheduler.
        record.reminderChoice = 4;
        InitialReminder(record);
        EXPECT_TRUE(record.Insert());
        NoteReminder(record);
        return record;
    }

    // The main window's timer fires at that time of the day.
    void TickAt(int hour, int minute) {
        // Sets the clock to that minute of 15.03.2011 and advances the tick by 15 s before the
        // check, as the main window's timer would.
        clock.Clock().Set(LocalDateTime{2011, 3, 15, hour, minute, 0, 1});
        clock.Clock().AdvanceTick(15000);
        CheckReminders();
    }

    // The notifications sent so far, once `count` of them have arrived.
    std::vector<testutil::SentNotification> SentOnce(std::size_t count) {
        // Waits up to 5 s for `count` notifications and then returns every one sent, which may be
        // more.
        EXPECT_TRUE(WaitFor([&] { return server->Sent().size() >= count; }));
        return server->Sent();
    }

    static CTermin Reloaded(const CTermin& record) {
        CTermin reloaded;
        // Reads the record back from storage by its id, so a test sees what the window wrote
        // rather than its own copy.
        EXPECT_TRUE(reloaded.Load(record.GetRecordId()));
        return reloaded;
    }

    CReminderWindow window;
    testutil::PrivateBus bus;
    std::unique_ptr<testutil::FakeNotificationServer> server;
    std::vector<std::string> shownAt;  // the times the reminder window opened
};

TEST_F(ReminderWindowTest, OneNotificationWithTimeTitleAndActionsLeavesWithTheWindow) {
    StartServer();
    const CTermin stored = StoreDentist();
    SetModalRunner([&](CNewDialog& opened) {
        shownAt.push_back(CTimeOfDay::Now().Format());
        // The notification for this opening has to arrive before the window closes, or the close
        // would have no id to take away.
        SentOnce(shownAt.size());
        opened.accept();  // the user closes the window
        return opened.result();
    });

    TickAt(10, 45);
    TickAt(10, 46);
    // The reminder was cleared when the window closed at 10:45, so neither 10:46 nor 11:00 opens
    // the window again.
    TickAt(11, 0);

    EXPECT_EQ(shownAt, std::vector<std::string>{"10:45 Uhr"});
    const std::vector<testutil::SentNotification> sent = server->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].appName, "Orvalo2");
    EXPECT_EQ(sent[0].summary, "Zahnarzt");
    EXPECT_EQ(sent[0].body, "Dienstag, den 15.03.2011, 11:00-11:30 Uhr");
    EXPECT_EQ(sent[0].actions, (QStringList{"details", "Details", "remind-in-5-minutes", "In 5 Minuten", "done",
                                            "Erledigt"}));
    // A timeout of 0 keeps the notification until the program takes it away.
    EXPECT_EQ(sent[0].expireTimeout, 0);
    // The program plays the reminder sound itself, as the "Sound" setting says.
    EXPECT_EQ(sent[0].hints.value("suppress-sound"), QVariant(true));
    // Closing the window closes exactly the one notification it sent.
    EXPECT_TRUE(WaitFor([&] { return server->Closed() == std::vector<uint>{sent[0].id}; }));
    EXPECT_EQ(Reloaded(stored).reminderChoice, kReminderNone);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ReminderWindowTest, WindowClosedBeforeTheServerAnsweredStillTakesTheNotificationAway) {
    StartServer();
    // Holds the server's reply, so the window closes before the notification's id is known. The
    // close must still follow once the answers are released.
    server->HoldAnswers();
    StoreDentist();
    SetModalRunner([&](CNewDialog& opened) {
        SentOnce(1);
        opened.accept();
        return opened.result();
    });

    TickAt(10, 45);
    server->ReleaseAnswers();

    EXPECT_TRUE(WaitFor([&] { return server->Closed() == std::vector<uint>{server->Sent().at(0).id}; }));
}

TEST_F(ReminderWindowTest, InFiveMinutesActionClosesTheWindowAndRemindsAgainFiveMinutesLater) {
    StartServer();
    const CTermin stored = StoreDentist();
    SetModalRunner([&](CNewDialog& opened) {
        shownAt.push_back(CTimeOfDay::Now().Format());
        // On the second opening the five-minute reminder simply closes. Only the first opening
        // uses the action.
        const std::vector<testutil::SentNotification> sent = SentOnce(shownAt.size());
        if (shownAt.size() > 1) {
            opened.accept();
            return opened.result();
        }
        QSignalSpy finished(&opened, &QDialog::finished);
        // The action arrives over the bus, and the spy waits until the window finishes because of
        // it.
        server->InvokeAction(sent.back().id, kFiveMinutesAction);
        EXPECT_TRUE(finished.wait(5000));
        return opened.result();
    });

    TickAt(10, 45);
    // At 10:49 the snoozed reminder is not yet due, so the window does not open.
    TickAt(10, 49);
    EXPECT_EQ(shownAt, std::vector<std::string>{"10:45 Uhr"});
    const CTermin snoozed = Reloaded(stored);
    EXPECT_EQ(snoozed.repeatChoice, 2);
    // Snoozing at 10:45 sets repeat choice 2 and moves the repeat to 10:45 + 5 = 10:50.
    EXPECT_EQ(snoozed.repeatTime, CTimeOfDay(10, 50));
    TickAt(10, 50);

    EXPECT_EQ(shownAt, (std::vector<std::string>{"10:45 Uhr", "10:50 Uhr"}));
    EXPECT_EQ(server->Sent().size(), 2u);
    CDate date;
    CTimeOfDay time;
    // After the second closing no reminder moment is left. On failure the stray date and time are
    // printed.
    EXPECT_FALSE(ReminderCandidate(Reloaded(stored), date, time)) << testutil::Iso(date) << " " << time.Format();
}

TEST_F(ReminderWindowTest, DoneActionMarksTheAppointmentDoneAndClosesTheWindow) {
    StartServer();
    const CTermin stored = StoreDentist();
    SetModalRunner([&](CNewDialog& opened) {
        shownAt.push_back(CTimeOfDay::Now().Format());
        QSignalSpy finished(&opened, &QDialog::finished);
        // The done action finishes the window without any click in it.
        server->InvokeAction(SentOnce(1).back().id, kDoneAction);
        EXPECT_TRUE(finished.wait(5000));
        return opened.result();
    });

    TickAt(10, 45);
    // The appointment is done and its reminder cleared, so 10:50 opens nothing.
    TickAt(10, 50);

    EXPECT_EQ(shownAt.size(), 1u);
    const CTermin reloaded = Reloaded(stored);
    EXPECT_TRUE(reloaded.done);
    EXPECT_EQ(reloaded.reminderChoice, kReminderNone);
    EXPECT_TRUE(WaitFor([&] { return server->Closed().size() == 1; }));
}

TEST_F(ReminderWindowTest, DetailsActionBringsTheWindowToTheFrontAndLeavesItOpen) {
    StartServer();
    const CTermin stored = StoreDentist();
    QWidget otherWindow;
    SetModalRunner([&](CNewDialog& opened) {
        opened.show();
        const uint id = SentOnce(1).back().id;
        otherWindow.show();
        otherWindow.activateWindow();
        // Another window is brought to the front first, so the details action's raising of the
        // reminder window can be observed.
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &otherWindow; }));
        QSignalSpy finished(&opened, &QDialog::finished);
        server->InvokeAction(id, kDetailsAction);
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &opened; }));
        // Details brings the window forward without finishing it. Only the explicit accept below
        // closes it.
        EXPECT_EQ(finished.count(), 0);
        opened.accept();
        return opened.result();
    });

    TickAt(10, 45);

    EXPECT_FALSE(Reloaded(stored).done);
}

TEST_F(ReminderWindowTest, ActionsWaitWhileTheWindowAsksWhenToRemindAgain) {
    StartServer();
    const CTermin stored = StoreDentist();
    QWidget otherWindow;
    CNewDialog* reminder = nullptr;
    SetModalRunner([&](CNewDialog& opened) {
        if (opened.TemplateId() == 185) {  // the repeat dialog
            const uint id = server->Sent().back().id;
            // Both actions are sent while the repeat dialog is still open. They are handled only
            // after it.
            server->InvokeAction(id, kDoneAction);
            server->InvokeAction(id, kDetailsAction);
            // The actions arrive in order: once the window is in front, "done" has come too.
            EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == reminder; }));
            EXPECT_TRUE(reminder->isVisible());
            // Item 3 reminds again in 10 minutes: 10:45 + 10 gives the 10:55 checked below.
            testutil::ChooseItem(opened, CNochmalDlg::kChoice, 3);  // in 10 Minuten
            opened.accept();
            return opened.result();
        }
        // The first opening is the reminder window, kept so the repeat-dialog branch can check it.
        reminder = &opened;
        opened.show();
        SentOnce(1);
        otherWindow.show();
        otherWindow.activateWindow();
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &otherWindow; }));
        // The button opens the repeat dialog, which reaches this same runner while the reminder
        // window is still in it.
        testutil::ClickControl(opened, CTerminShowDlg::kRemindAgainButton);
        return opened.result();
    });

    TickAt(10, 45);

    const CTermin reloaded = Reloaded(stored);
    // The queued done action has no effect once the window has asked when to remind again: the
    // repeat choice stands and the appointment stays open.
    EXPECT_FALSE(reloaded.done);
    EXPECT_EQ(reloaded.repeatChoice, 3);
    EXPECT_EQ(reloaded.repeatTime, CTimeOfDay(10, 55));
}

TEST_F(ReminderWindowTest, ServerWithoutActionsGetsTheNotificationWithoutThem) {
    // A server that reports no "actions" capability gets the notification without action keys.
    StartServer({QStringLiteral("body")});
    StoreDentist();
    SetModalRunner([&](CNewDialog& opened) {
        SentOnce(1);
        opened.accept();
        return opened.result();
    });

    TickAt(10, 45);

    const std::vector<testutil::SentNotification> sent = server->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].summary, "Zahnarzt");
    EXPECT_TRUE(sent[0].actions.isEmpty()) << sent[0].actions.join(',').toStdString();
}

// The three ways a reminder can find no notification server: no bus address, an address nobody
// listens on, and a running bus with no server on it.
struct NoServerRow {
    const char* name;
    enum Where { kNoAddress, kNowhere, kBusWithoutServer } where;
};

const NoServerRow kNoServerRows[] = {
    {"NoBusAddress", NoServerRow::kNoAddress},
    {"NoBusListening", NoServerRow::kNowhere},
    {"BusWithoutServer", NoServerRow::kBusWithoutServer},
};

class NoNotificationTest : public ReminderWindowTest, public ::testing::WithParamInterface<NoServerRow> {};

TEST_P(NoNotificationTest, OnlyTheWindowShowsWithoutAMessage) {
    const NoServerRow& row = GetParam();
    // Only the no-address row can run without a dbus-daemon.
    if (row.where != NoServerRow::kNoAddress && !bus.Running())
        GTEST_SKIP() << "dbus-daemon is not installed: no bus for the notification tests";
    SetNotificationBusAddress(row.where == NoServerRow::kNoAddress ? ""
                              : row.where == NoServerRow::kNowhere ? bus.NowhereAddress()
                                                                   : bus.Address());
    const CTermin stored = StoreDentist();
    SetModalRunner([&](CNewDialog& opened) {
        shownAt.push_back(CTimeOfDay::Now().Format());
        // Gives the failed connection or the missing server time to answer while the window is
        // open. The empty message list shows that no error is reported to the user.
        QTest::qWait(50);  // whatever answer there is comes while the window is open
        opened.accept();
        return opened.result();
    });

    TickAt(10, 45);
    TickAt(10, 50);

    EXPECT_EQ(shownAt, std::vector<std::string>{"10:45 Uhr"});
    // Without a notification the window still clears the reminder, so 10:50 opens nothing.
    EXPECT_EQ(Reloaded(stored).reminderChoice, kReminderNone);
    EXPECT_TRUE(messages.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, NoNotificationTest, ::testing::ValuesIn(kNoServerRows), testutil::RowName());

// A record, the summary and body expected when it is shown on 15.03.2011, and whether the done
// action is offered.
struct ContentRow {
    const char* name;
    CTermin record;
    const char* summary;
    const char* body;
    bool offersDone;
};

CTermin AllDay(CDate start, CDate end, const std::string& text) {
    // An all-day entry from `start` to `end` with no time of day.
    return testutil::Entry(kTerminAllDay, start, end, 0, text);
}

CTermin WithoutEnd(CTermin record) {
    // Clearing the end time makes the body show the start time alone.
    record.endTime.Clear();
    return record;
}

CTermin Done(CTermin record) {
    record.done = true;
    return record;
}

// The summary is the first line of the text. A timed entry without a set end runs one hour, so
// 9:00 shows as 09:00-10:00. The birthday in 1971 gives 2011 - 1971 = 40 in "40. Geb.". Birthdays
// and entries already done get no done action.
const ContentRow kContentRows[] = {
    {"Timed", testutil::Timed(CDate(15, 3, 2011), 9, 0, "Zahnarzt\nPraxis Lenz"), "Zahnarzt",
     "Dienstag, den 15.03.2011, 09:00-10:00 Uhr", true},
    {"TimedWithoutEnd", WithoutEnd(testutil::Timed(CDate(16, 3, 2011), 9, 5, "Bus")), "Bus",
     "Mittwoch, den 16.03.2011, 09:05 Uhr", true},
    {"AllDay", AllDay(CDate(16, 3, 2011), CDate(16, 3, 2011), "Umzug"), "Umzug", "Mittwoch, den 16.03.2011", true},
    {"SeveralDays", AllDay(CDate(16, 3, 2011), CDate(18, 3, 2011), "Messe"), "Messe",
     "Mittwoch, 16.03.2011 - Freitag, 18.03.2011", true},
    {"Birthday", testutil::Birthday(CDate(16, 3, 1971), "Anna"), "40. Geb. Anna", "Mittwoch, den 16.03.2011",
     false},
    {"AlreadyDone", Done(testutil::Timed(CDate(15, 3, 2011), 9, 0, "Bericht")), "Bericht",
     "Dienstag, den 15.03.2011, 09:00-10:00 Uhr", false},
};

class ReminderContentTest : public testutil::DialogTest, public ::testing::WithParamInterface<ContentRow> {};

TEST_P(ReminderContentTest, SaysTitleDayAndTimeAndOffersWhatTheWindowAllows) {
    const ContentRow& row = GetParam();
    // Today is passed in as 15.03.2011, the date from which a birthday's age is counted.
    const NotificationContent content = ReminderNotificationContent(row.record, CDate(15, 3, 2011));
    EXPECT_EQ(content.summary, row.summary);
    EXPECT_EQ(content.body, row.body);
    std::vector<std::string> keys;
    for (const NotificationAction& action : content.actions) keys.push_back(action.key);
    // Details and the five-minute action are always offered, in this order, and done comes last
    // when it is offered at all.
    std::vector<std::string> expected{kDetailsAction, kFiveMinutesAction};
    if (row.offersDone) expected.push_back(kDoneAction);
    EXPECT_EQ(keys, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReminderContentTest, ::testing::ValuesIn(kContentRows), testutil::RowName());

}  // namespace
}  // namespace orvalo
