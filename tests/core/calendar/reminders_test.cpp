// The reminder rules of one record: lead and repeat times, the first
// reminder of an appointment or a birthday, moving on after a reminder, and
// what closing the reminder window does.

#include "core/calendar/reminders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::Entry;
using testutil::Iso;
using testutil::ScopedFixedClock;
using testutil::Timed;

// "2010-06-16 08:45", "2010-06-16 --:--" for an empty time, "-" for no date.
std::string Moment(const CDate& date, const CTimeOfDay& time) {
    // An empty date gives "-" whatever the time is; an empty time with a date gives "--:--".
    if (date.IsEmpty()) return "-";
    if (time.IsEmpty()) return Iso(date) + " --:--";
    // "HH:MM" plus the terminator fits in 6 bytes; snprintf truncates rather than overruns if a
    // field has more digits.
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.GetHour(), time.GetMinute());
    return Iso(date) + " " + text;
}
std::string Reminder(const CTermin& record) { return Moment(record.reminderDate, record.reminderTime); }

// A negative hour stands for an empty time, as the rows' -1 uses.
CTimeOfDay Time(int hour, int minute) { return hour < 0 ? CTimeOfDay() : CTimeOfDay(hour, minute); }

// ---------------------------------------------------------------------------
// Lead and repeat times.

struct ShiftRow {
    const char* name;
    CDate date;
    int hour;  // -1: empty time
    int minute;
    // A lead choice for LeadTest and a repeat choice for RepeatDelayTest.
    int choice;
    const char* expected;
};

class LeadTest : public ::testing::TestWithParam<ShiftRow> {};

TEST_P(LeadTest, MovesTheMomentBack) {
    const ShiftRow& row = GetParam();
    CDate date = row.date;
    CTimeOfDay time = Time(row.hour, row.minute);
    // Date and time are changed in place, so the result is read back from the same two variables.
    ApplyLead(date, time, row.choice);
    EXPECT_EQ(Moment(date, time), row.expected);
}

// Minute and hour leads roll back across midnight, month and year; for example, 00:10 with choice
// 5 gives 23:40 the day before. Day and week leads keep the time, and choice 15 on 10 March 2011
// goes back over a 28-day February to 24 February. An empty time counts as 00:00 and comes out
// filled in. Choices 0, 16 and 99 leave the moment as it was.
const ShiftRow kLeadRows[] = {
    {"QuarterHourSameDay", CDate(16, 6, 2010), 9, 0, 4, "2010-06-16 08:45"},
    {"HalfHourOverMidnight", CDate(16, 6, 2010), 0, 10, 5, "2010-06-15 23:40"},
    {"OneMinuteAtMidnight", CDate(16, 6, 2010), 0, 0, 1, "2010-06-15 23:59"},
    {"OneMinuteJustAfterMidnight", CDate(16, 6, 2010), 0, 1, 1, "2010-06-16 00:00"},
    {"FourHoursJustBeforeTheLead", CDate(16, 6, 2010), 3, 59, 9, "2010-06-15 23:59"},
    {"FourHoursExactlyTheLead", CDate(16, 6, 2010), 4, 0, 9, "2010-06-16 00:00"},
    {"HourOverTheYear", CDate(1, 1, 2011), 0, 0, 6, "2010-12-31 23:00"},
    {"EmptyTimeCountsAsMidnight", CDate(16, 6, 2010), -1, 0, 6, "2010-06-15 23:00"},
    {"OneDayKeepsTheTime", CDate(16, 6, 2010), 9, 0, 10, "2010-06-15 09:00"},
    {"TwoWeeksOverFebruary", CDate(10, 3, 2011), 9, 0, 15, "2011-02-24 09:00"},
    {"NoReminderUnchanged", CDate(16, 6, 2010), 9, 0, 0, "2010-06-16 09:00"},
    {"ExplicitUnchanged", CDate(16, 6, 2010), 9, 0, 16, "2010-06-16 09:00"},
    {"DamagedChoiceUnchanged", CDate(16, 6, 2010), 9, 0, 99, "2010-06-16 09:00"},
};
INSTANTIATE_TEST_SUITE_P(Choices, LeadTest, ::testing::ValuesIn(kLeadRows), testutil::RowName());

class RepeatDelayTest : public ::testing::TestWithParam<ShiftRow> {};

// ApplyRepeatDelay moves the moment forward, the mirror of ApplyLead.
TEST_P(RepeatDelayTest, MovesTheMomentOn) {
    const ShiftRow& row = GetParam();
    CDate date = row.date;
    CTimeOfDay time = Time(row.hour, row.minute);
    ApplyRepeatDelay(date, time, row.choice);
    EXPECT_EQ(Moment(date, time), row.expected);
}

// 23:57 plus five minutes is 00:02 the next day, and 20:00 plus four hours is exactly midnight.
// "morgen" (10) and one week keep the time; one week from 28 June crosses into July.
const ShiftRow kRepeatRows[] = {
    {"FiveMinutesOverMidnight", CDate(16, 6, 2010), 23, 57, 2, "2010-06-17 00:02"},
    {"FiveMinutesBeforeTheLimit", CDate(16, 6, 2010), 23, 54, 2, "2010-06-16 23:59"},
    {"TomorrowKeepsTheTime", CDate(16, 6, 2010), 14, 20, 10, "2010-06-17 14:20"},
    {"OneMinuteAt2359", CDate(16, 6, 2010), 23, 59, 1, "2010-06-17 00:00"},
    {"OneMinuteAt2358", CDate(16, 6, 2010), 23, 58, 1, "2010-06-16 23:59"},
    {"FourHoursAt2000", CDate(16, 6, 2010), 20, 0, 9, "2010-06-17 00:00"},
    {"FourHoursAt1959", CDate(16, 6, 2010), 19, 59, 9, "2010-06-16 23:59"},
    {"HalfHourIntoTheNewYear", CDate(31, 12, 2010), 23, 30, 5, "2011-01-01 00:00"},
    {"OneWeekOverTheMonth", CDate(28, 6, 2010), 8, 0, 14, "2010-07-05 08:00"},
    {"ExplicitUnchanged", CDate(16, 6, 2010), 9, 0, 16, "2010-06-16 09:00"},
};
INSTANTIATE_TEST_SUITE_P(Choices, RepeatDelayTest, ::testing::ValuesIn(kRepeatRows), testutil::RowName());

// Choices run from 0 to 16; repeat choice 17 is out of range and gives an empty text.
TEST(ReminderChoiceTexts, SeventeenOfEachInChoiceOrder) {
    EXPECT_EQ(ReminderChoiceText(0), "Nicht erinnern");
    EXPECT_EQ(ReminderChoiceText(4), "15 Minuten vorher");
    EXPECT_EQ(ReminderChoiceText(16), "Erinnern am:");
    EXPECT_EQ(RepeatChoiceText(10), "morgen");
    EXPECT_EQ(RepeatChoiceText(16), "nochmal am:");
    EXPECT_EQ(RepeatChoiceText(17), "");
}

// ---------------------------------------------------------------------------
// The first reminder. Today is Wednesday 16 June 2010, 12:00, unless a row says otherwise.

struct InitialRow {
    const char* name;
    CTermin record;
    const char* expected;
    // Only the 29 February row moves today, to 1 January 2011, so that the next birthday falls in
    // a year that is not a leap year.
    CDate today = CDate(16, 6, 2010);
};

// recurrenceEnd is always overwritten; rows without an end pass the empty default. Cancelled dates
// are added to whatever the record already has.
CTermin With(CTermin record, int choice, CDate recurrenceEnd = CDate(), std::vector<CDate> cancelled = {}) {
    record.reminderChoice = choice;
    record.recurrenceEnd = recurrenceEnd;
    for (const CDate& date : cancelled) record.cancelled.Add(date);
    return record;
}

CTermin Explicit(CTermin record, CDate date, CTimeOfDay time) {
    record.reminderChoice = kReminderExplicit;
    record.reminderDate = date;
    record.reminderTime = time;
    return record;
}

// Puts a stale reminder in place, so the rows can show that InitialReminder clears it instead of
// keeping it.
CTermin Typed(CTermin record) {
    // A reminder left over from an earlier choice.
    record.reminderDate = CDate(1, 1, 2009);
    record.reminderTime = CTimeOfDay(7, 0);
    return record;
}

std::vector<InitialRow> InitialRows() {
    // Each row is run with the clock at 12:00 of its today. For example, the weekly series from
    // Monday 4 January with a five-minute lead gives next Monday, 21 June, at 08:55. A Wednesday
    // series keeps today's 08:55 even though noon has passed. With a one-day lead, today's
    // occurrence would remind on 15 June, which is already over, so the series moves to 22 June. A
    // monthly series on the 31st falls on 30 June and reminds on the 29th. A one-off in the past
    // keeps its moment.
    return {
        {"TimedQuarterHour", With(Timed(CDate(20, 6, 2010), 9, 0), 4), "2010-06-20 08:45"},
        {"TimedHalfHourOverMidnight", With(Timed(CDate(20, 6, 2010), 0, 10), 5), "2010-06-19 23:40"},
        {"TimedOneDay", With(Timed(CDate(20, 6, 2010), 9, 0), 10), "2010-06-19 09:00"},
        {"NoStartTimeOneHour", With(Entry(kTerminAllDay, CDate(20, 6, 2010), CDate(20, 6, 2010)), 6),
         "2010-06-19 23:00"},
        {"OneOffInThePastKeepsItsMoment", With(Timed(CDate(1, 6, 2010), 9, 0), 4), "2010-06-01 08:45"},
        {"WeeklyFromMonthsAgoRemindsOfTheNextOccurrence",
         With(Timed(CDate(4, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 2), "2010-06-21 08:55"},
        {"WeeklyOccurrenceTodayStays", With(Timed(CDate(6, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 2),
         "2010-06-16 08:55"},
        {"WeeklyReminderBeforeTodayMovesOn",
         With(Timed(CDate(6, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 10), "2010-06-22 09:00"},
        {"WeeklyCancelledOccurrenceDoesNotRemind",
         With(Timed(CDate(4, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 2, CDate(), {CDate(21, 6, 2010)}),
         "2010-06-28 08:55"},
        {"MonthlyOnThe31st", With(Timed(CDate(31, 1, 2010), 9, 0, "x", kRecurrenceMonthly), 10), "2010-06-29 09:00"},
        {"SeriesNotStartedYet", With(Timed(CDate(1, 9, 2010), 9, 0, "x", kRecurrenceDaily), 6), "2010-09-01 08:00"},
        {"FinishedSeriesHasNoReminder",
         With(Typed(Timed(CDate(4, 1, 2010), 9, 0, "x", kRecurrenceWeekly)), 10, CDate(31, 5, 2010)), "-"},
        {"SeriesEndingBeforeTheLeadReminder",
         With(Timed(CDate(4, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 15, CDate(21, 6, 2010)), "-"},
        {"NoReminderClears", With(Typed(Timed(CDate(20, 6, 2010), 9, 0)), 0), "-"},
        {"NoStartDateClears", With(Typed(Entry(kTerminTimed, CDate())), 4), "-"},
        {"ExplicitKeepsTheTypedMoment",
         Explicit(Timed(CDate(20, 6, 2010), 9, 0), CDate(3, 6, 2010), CTimeOfDay(17, 30)), "2010-06-03 17:30"},
        {"BirthdayLaterThisYear", With(testutil::Birthday(CDate(12, 8, 1970), "Anna"), 10), "2010-08-11 00:00"},
        {"BirthdayTodayRemindsNextYear", With(testutil::Birthday(CDate(16, 6, 1970), "Anna"), 2),
         "2011-06-15 23:55"},
        {"BirthdayOn29FebruaryInAnOrdinaryYear", With(testutil::Birthday(CDate(29, 2, 1980), "Anna"), 10),
         "2011-02-27 00:00", CDate(1, 1, 2011)},
        {"BirthdayExplicit", Explicit(testutil::Birthday(CDate(1, 7, 1970), "Anna"), CDate(30, 6, 2010), CTimeOfDay()),
         "2010-06-30 --:--"},
    };
}

class InitialReminderTest : public ::testing::TestWithParam<InitialRow> {};

TEST_P(InitialReminderTest, StoresTheFirstReminder) {
    const InitialRow& row = GetParam();
    // The clock is fixed at noon of the row's today, which is the base for deciding whether an
    // occurrence or a reminder has already passed.
    ScopedFixedClock clock(row.today.GetYear(), row.today.GetMonth(), row.today.GetDay(), 12, 0);
    CTermin record = row.record;
    const int choice = record.reminderChoice;
    InitialReminder(record);
    EXPECT_EQ(Reminder(record), row.expected);
    // InitialReminder only sets the moment: the choice stays as it was, even when the reminder is
    // cleared.
    EXPECT_EQ(record.reminderChoice, choice);
}
INSTANTIATE_TEST_SUITE_P(Rules, InitialReminderTest, ::testing::ValuesIn(InitialRows()), testutil::RowName());

// ---------------------------------------------------------------------------
// Closing the reminder window.

struct AcknowledgeRow {
    const char* name;
    // The record's reminder fields hold the moment that was just shown.
    CTermin record;  // with its reminder as it was shown
    const char* expected;
    int expectedChoice;
    // Defaults to 0, which is what every row expects after acknowledging: any pending repeat is
    // finished.
    int expectedRepeat = 0;
};

CTermin Shown(CTermin record, int choice, CDate date, CTimeOfDay time, std::vector<CDate> cancelled = {},
              CDate recurrenceEnd = CDate()) {
    record.reminderChoice = choice;
    record.reminderDate = date;
    record.reminderTime = time;
    record.recurrenceEnd = recurrenceEnd;
    for (const CDate& day : cancelled) record.cancelled.Add(day);
    return record;
}

// Adds a five-minute repeat pending at 11:00 today, before noon, so the rows can check that
// acknowledging finishes it.
CTermin RepeatPending(CTermin record) {
    record.repeatChoice = 2;
    record.repeatDate = CDate(16, 6, 2010);
    record.repeatTime = CTimeOfDay(11, 0);
    return record;
}

// Today is Wednesday 16 June 2010, 12:00: every reminder below has just been shown.
std::vector<AcknowledgeRow> AcknowledgeRows() {
    // The weekly series starts on Wednesday 6 January, so today is an occurrence day. A reminder
    // shown late on 26 May catches up to today's 08:55, not to the next week. The daily day-lead
    // row skips the cancelled 18 June and reminds for the 19th. The monthly row goes from 30 April
    // past 31 May, which is before today, to 30 June for 1 July. A series ending on 20 June loses
    // its reminder but keeps its choice.
    const CDate today(16, 6, 2010);
    const CTermin weekly = Timed(CDate(6, 1, 2010), 9, 0, "x", kRecurrenceWeekly);
    const CTermin daily = Timed(CDate(1, 1, 2010), 9, 0, "x", kRecurrenceDaily);
    const CTermin monthly = Timed(CDate(1, 1, 2010), 9, 0, "x", kRecurrenceMonthly);
    const CTermin birthday = testutil::Birthday(CDate(17, 6, 1970), "Anna");
    return {
        {"OneOffStopsReminding", Shown(Timed(CDate(16, 6, 2010), 9, 0), 4, today, CTimeOfDay(8, 45)),
         "2010-06-16 08:45", 0},
        {"WeeklyMovesExactlyOneWeek", Shown(weekly, 2, today, CTimeOfDay(8, 55)), "2010-06-23 08:55", 2},
        {"WeeklyShownLateCatchesUp", Shown(weekly, 2, CDate(26, 5, 2010), CTimeOfDay(8, 55)), "2010-06-16 08:55", 2},
        {"MinuteLeadOverMidnight", Shown(Timed(CDate(7, 1, 2010), 0, 10, "x", kRecurrenceWeekly), 5, today,
                                         CTimeOfDay(23, 40)),
         "2010-06-23 23:40", 5},
        {"DayLeadSkipsACancelledOccurrence", Shown(daily, 10, today, CTimeOfDay(9, 0), {CDate(18, 6, 2010)}),
         "2010-06-18 09:00", 10},
        {"MonthlyDayLeadFollowsTheMonthLength", Shown(monthly, 10, CDate(30, 4, 2010), CTimeOfDay(9, 0)),
         "2010-06-30 09:00", 10},
        {"SeriesEndedStopsWithChoiceKept", Shown(weekly, 2, today, CTimeOfDay(8, 55), {}, CDate(20, 6, 2010)), "-",
         2},
        {"ExplicitOnASeriesStepsItsOwnDate", Shown(weekly, 16, CDate(15, 6, 2010), CTimeOfDay(17, 0)),
         "2010-06-22 17:00", 16},
        {"BirthdayMovesOneYearWithoutTime", Shown(birthday, 10, today, CTimeOfDay(0, 0)), "2011-06-16 --:--", 10},
        // Years the program was not running are passed over; this year's reminder is still to come today.
        {"BirthdayYearsAgoCatchesUpWithThisYear", Shown(birthday, 10, CDate(16, 6, 2007), CTimeOfDay(0, 0)),
         "2010-06-16 --:--", 10},
        {"BirthdayYearsAgoPastThisYearsReminder", Shown(birthday, 11, CDate(15, 6, 2007), CTimeOfDay(0, 0)),
         "2011-06-15 --:--", 11},
        {"RepeatPendingIsDoneWith", RepeatPending(Shown(weekly, 2, CDate(23, 6, 2010), CTimeOfDay(8, 55))),
         "2010-06-23 08:55", 2},
        {"RepeatOnAOneOffKeepsTheChoice",
         RepeatPending(Shown(Timed(CDate(20, 6, 2010), 9, 0), 0, CDate(), CTimeOfDay())), "-", 0},
    };
}

class AcknowledgeTest : public ::testing::TestWithParam<AcknowledgeRow> {};

TEST_P(AcknowledgeTest, MovesTheReminderOn) {
    const AcknowledgeRow& row = GetParam();
    ScopedFixedClock clock(2010, 6, 16, 12, 0);
    CTermin record = row.record;
    // Every row expects success, because no file is written here.
    EXPECT_TRUE(Acknowledge(record));
    EXPECT_EQ(Reminder(record), row.expected);
    EXPECT_EQ(record.reminderChoice, row.expectedChoice);
    EXPECT_EQ(record.repeatChoice, row.expectedRepeat);
}
INSTANTIATE_TEST_SUITE_P(Rules, AcknowledgeTest, ::testing::ValuesIn(AcknowledgeRows()), testutil::RowName());

// "Erledigt" in the reminder window: a series is done with the occurrence shown, not with every date.
TEST(AcknowledgeDone, SeriesMovesOnAndStaysOpenOneOffIsDone) {
    ScopedFixedClock clock(2010, 6, 16, 12, 0);
    const CDate today(16, 6, 2010);
    struct Row {
        const char* name;
        CTermin record;
        bool done;
        const char* reminder;
        int choice;
    } rows[] = {
        {"Weekly", Shown(Timed(CDate(6, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 2, today, CTimeOfDay(8, 55)), false,
         "2010-06-23 08:55", 2},
        {"Daily", Shown(Timed(CDate(1, 1, 2010), 9, 0, "x", kRecurrenceDaily), 2, today, CTimeOfDay(8, 55)), false,
         "2010-06-17 08:55", 2},
        {"OneOff", Shown(Timed(today, 9, 0), 4, today, CTimeOfDay(8, 45)), true, "2010-06-16 08:45", 0},
    };
    for (Row& row : rows) {
        // A series moves on to its next occurrence and stays not done. A one-off is marked done,
        // its choice is cleared, and the shown moment stays in place.
        AcknowledgeDone(row.record);
        EXPECT_EQ(row.record.done, row.done) << row.name;
        EXPECT_EQ(Reminder(row.record), row.reminder) << row.name;
        EXPECT_EQ(row.record.reminderChoice, row.choice) << row.name;
    }
}

TEST(AdvanceReminder, EmptyDateOrNoChoice) {
    ScopedFixedClock clock(2010, 6, 16);
    CTermin none =
        Shown(Timed(CDate(6, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 0, CDate(16, 6, 2010), CTimeOfDay(8, 55));
    // With choice 0 the reminder is cleared, and an empty date stays empty. A one-off is not
    // moved, because it has no later occurrence.
    AdvanceReminder(none);
    EXPECT_EQ(Reminder(none), "-");
    CTermin empty = Shown(none, 2, CDate(), CTimeOfDay());
    AdvanceReminder(empty);
    EXPECT_EQ(Reminder(empty), "-");
    CTermin oneOff = Shown(Timed(CDate(16, 6, 2010), 9, 0), 4, CDate(16, 6, 2010), CTimeOfDay(8, 45));
    AdvanceReminder(oneOff);
    EXPECT_EQ(Reminder(oneOff), "2010-06-16 08:45");
}

TEST(WeeklySeriesFromMonthsAgo, FirstReminderThenExactlyOneWeekPerAcknowledge) {
    ScopedFixedClock clock(2010, 6, 16, 12, 0);
    CTermin record = With(Timed(CDate(4, 1, 2010), 9, 0, "x", kRecurrenceWeekly), 2);
    InitialReminder(record);
    EXPECT_EQ(Reminder(record), "2010-06-21 08:55");
    // The acknowledgement on 28 June comes after the occurrence at 09:00, yet the reminder still
    // moves exactly one week, to 5 July.
    clock.Clock().Set(LocalDateTime{2010, 6, 21, 8, 55, 0, 0});
    Acknowledge(record);
    EXPECT_EQ(Reminder(record), "2010-06-28 08:55");
    clock.Clock().Set(LocalDateTime{2010, 6, 28, 9, 30, 0, 0});
    Acknowledge(record);
    EXPECT_EQ(Reminder(record), "2010-07-05 08:55");
}

// ---------------------------------------------------------------------------
// "Nochmal erinnern".

TEST(RemindAgain, FiveMinutesAt2357OnAOneOff) {
    ScopedFixedClock clock(2010, 6, 16, 23, 57);
    CTermin record = Shown(Timed(CDate(17, 6, 2010), 0, 30), 5, CDate(16, 6, 2010), CTimeOfDay(23, 0));
    // The repeat is counted from the clock, 23:57, not from the shown 23:00, and it crosses
    // midnight. On a one-off, the reminder choice is cleared.
    RemindAgain(record, 2, CDate(), CTimeOfDay());
    EXPECT_EQ(record.reminderChoice, 0);
    EXPECT_EQ(record.repeatChoice, 2);
    EXPECT_EQ(Moment(record.repeatDate, record.repeatTime), "2010-06-17 00:02");
}

TEST(RemindAgain, TomorrowOnASeriesMovesTheReminderOnOnce) {
    ScopedFixedClock clock(2010, 6, 16, 14, 20);
    CTermin record = Shown(Timed(CDate(6, 1, 2010), 15, 0, "x", kRecurrenceWeekly), 6, CDate(16, 6, 2010),
                           CTimeOfDay(14, 0));
    // On a series, the reminder moves on once, to next week, and the repeat "morgen" is set to
    // tomorrow at the current time.
    RemindAgain(record, 10, CDate(), CTimeOfDay());
    EXPECT_EQ(Reminder(record), "2010-06-23 14:00");
    EXPECT_EQ(Moment(record.repeatDate, record.repeatTime), "2010-06-17 14:20");
    // The repeat is shown and closed: the series' own reminder is next again.
    Acknowledge(record);
    EXPECT_EQ(record.repeatChoice, 0);
    EXPECT_EQ(Reminder(record), "2010-06-23 14:00");
}

TEST(RemindAgain, ExplicitMomentTakenAsTyped) {
    ScopedFixedClock clock(2010, 6, 16, 14, 20);
    CTermin record = Shown(Timed(CDate(16, 6, 2010), 15, 0), 6, CDate(16, 6, 2010), CTimeOfDay(14, 0));
    // For the explicit repeat choice, the date and time are stored exactly as given.
    RemindAgain(record, 16, CDate(18, 6, 2010), CTimeOfDay(7, 15));
    EXPECT_EQ(record.repeatChoice, 16);
    EXPECT_EQ(Moment(record.repeatDate, record.repeatTime), "2010-06-18 07:15");
}

// ---------------------------------------------------------------------------
// The candidate moment and its order.

TEST(ReminderCandidate, RepeatBeforeReminderAndEmptyDatesNever) {
    CTermin record = Shown(Timed(CDate(20, 6, 2010), 9, 0), 4, CDate(20, 6, 2010), CTimeOfDay(8, 45));
    CDate date;
    CTimeOfDay time;
    // With no repeat, the candidate is the reminder moment.
    ASSERT_TRUE(ReminderCandidate(record, date, time));
    EXPECT_EQ(Moment(date, time), "2010-06-20 08:45");
    record = RepeatPending(record);
    ASSERT_TRUE(ReminderCandidate(record, date, time));
    // A pending repeat wins over the reminder.
    EXPECT_EQ(Moment(date, time), "2010-06-16 11:00");
    record.repeatDate.Clear();
    // With the repeat choice still set but its date empty, there is no candidate; it does not fall
    // back to the reminder.
    EXPECT_FALSE(ReminderCandidate(record, date, time));
    record.repeatChoice = 0;
    record.reminderChoice = 0;
    EXPECT_FALSE(ReminderCandidate(record, date, time));
}

TEST(MomentBefore, EmptyTimeBeforeMidnight) {
    const CDate day(16, 6, 2010);
    // An empty time sorts before 00:00 of the same day, and the comparison is strict, so equal
    // moments are not before each other.
    EXPECT_TRUE(MomentBefore(day, CTimeOfDay(), day, CTimeOfDay(0, 0)));
    EXPECT_FALSE(MomentBefore(day, CTimeOfDay(0, 0), day, CTimeOfDay()));
    EXPECT_TRUE(MomentBefore(CDate(15, 6, 2010), CTimeOfDay(23, 59), day, CTimeOfDay()));
    EXPECT_FALSE(MomentBefore(day, CTimeOfDay(9, 0), day, CTimeOfDay(9, 0)));
}

}  // namespace
}  // namespace orvalo
