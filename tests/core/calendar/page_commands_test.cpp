/*
 * Checks the calendar page commands that build a new entry for a day, week or month view, and the
 * ones that paste a copied entry onto another day or date. The day view picks a place by slot. The
 * expected times show slots 0 to 47 as half hours from midnight and 48 as the all-day strip, with
 * -1 meaning nothing is selected. Most cases are table rows run through parameterised suites, and
 * each case is named after its row's name field. A fixed clock pins today wherever an empty date
 * is passed.
 */
#include "core/calendar/page_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "core/calendar/calendar_test_support.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// CDate takes day, month, year, so this is 14 December 2026; the fixed clocks below take year,
// month, day instead.
const CDate kDay(14, 12, 2026);

// Renders an entry's times for comparison: "-" when it has no start time, otherwise start and end
// joined by a dash, each in Format's "HH:MM Uhr" form as the expectations show.
std::string Times(const CTermin& entry) {
    return entry.startTime.IsEmpty() ? "-" : entry.startTime.Format() + "-" + entry.endTime.Format();
}

// One row of the new-entry table: the slot clicked, and the kind and times the new entry must get;
// start and end stay empty for all-day rows.
struct NewRow {
    const char* name;
    int slot;
    int kind;
    CTimeOfDay start;
    CTimeOfDay end;
};

class NewDayTerminTest : public ::testing::TestWithParam<NewRow> {};

TEST_P(NewDayTerminTest, TakesTheSelectedPlace) {
    // Each row's slot maps to a time at 30 minutes per slot. Slot 29 gives 29 × 30 = 870 minutes,
    // which is 14:30, ending one slot later at 15:00. Slot 47 ends at 0:00 while the end date
    // stays on the same day.
    const CTermin termin = NewDayTermin(kDay, GetParam().slot);
    EXPECT_EQ(termin.kind, GetParam().kind);
    EXPECT_EQ(termin.startDate, kDay);
    EXPECT_EQ(termin.endDate, kDay);
    EXPECT_EQ(termin.startTime, GetParam().start);
    EXPECT_EQ(termin.endTime, GetParam().end);
}

// The rows cover the all-day strip, an ordinary half hour, the last slot whose end wraps to
// midnight, and no selection, which falls back to an all-day entry.
INSTANTIATE_TEST_SUITE_P(Cases, NewDayTerminTest,
                         ::testing::Values(NewRow{"AllDayStrip", 48, kTerminAllDay, {}, {}},
                                           NewRow{"HalfPastTwo", 29, kTerminTimed, {14, 30}, {15, 0}},
                                           NewRow{"LastSlot", 47, kTerminTimed, {23, 30}, {0, 0}},
                                           NewRow{"NothingSelected", -1, kTerminAllDay, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewDayTerminTest, EmptyDayMeansToday) {
    // Fixes today at 2 March 2026 so that an empty day resolves to a known date.
    const testutil::ScopedFixedClock clock(2026, 3, 2);
    EXPECT_EQ(NewDayTermin(CDate(), 20).startDate, CDate(2, 3, 2026));
    // A new birthday follows the same rule: an empty date becomes today, and the kind is
    // anniversary.
    const CTermin birthday = NewBirthday(CDate());
    EXPECT_EQ(birthday.kind, kTerminAnniversary);
    EXPECT_EQ(birthday.startDate, CDate(2, 3, 2026));
}

// One paste-into-day row: the copied entry, the target slot, and the kind, end date and times the
// pasted copy must have.
struct PasteRow {
    const char* name;
    CTermin source;
    int slot;
    int kind;
    CDate end;
    std::string times;
};

// Builds a timed source on 1 June 2026, then sets both times explicitly so that a row can put the
// end before the start.
CTermin TimedSource(int h1, int m1, int h2, int m2) {
    CTermin source = testutil::Timed(CDate(1, 6, 2026), h1, m1, "Quelle");
    source.startTime = CTimeOfDay(h1, m1);
    source.endTime = CTimeOfDay(h2, m2);
    return source;
}

// Builds an all-day source starting 1 June 2026 and spanning the given number of days, so 1 gives
// a single-day entry and 3 ends on 3 June.
CTermin AllDaySource(int days) {
    return testutil::Entry(kTerminAllDay, CDate(1, 6, 2026), CDate(1, 6, 2026).PlusDays(days - 1), 0, "Quelle");
}

class PasteIntoDayTest : public ::testing::TestWithParam<PasteRow> {};

// The copy must start on the target day and keep the source text in every row; only the kind, end
// date and times vary.
TEST_P(PasteIntoDayTest, KeepsWhatFitsTheTarget) {
    const PasteRow& row = GetParam();
    CTermin copy;
    ASSERT_TRUE(PasteIntoDay(row.source, kDay, row.slot, copy));
    EXPECT_EQ(copy.kind, row.kind);
    EXPECT_EQ(copy.startDate, kDay);
    EXPECT_EQ(copy.endDate, row.end);
    EXPECT_EQ(Times(copy), row.times);
    EXPECT_EQ(copy.text.str(), "Quelle");
}

// Slot 46 is 23:00, and a 90-minute source would run to 00:30, so its end is cut to 23:59. Slot 20
// is 10:00, and 8:15–9:45 keeps its 90 minutes, ending at 11:30. A source that ends before it
// starts gets one minute. An all-day source becomes a timed entry of 30 minutes at 10:00 but only
// one minute at 23:00. On the strip, a multi-day source keeps its length and a timed source turns
// all-day.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteIntoDayTest,
    ::testing::Values(PasteRow{"TimedCutAtMidnight", TimedSource(22, 0, 23, 30), 46, kTerminTimed, kDay, "23:00 Uhr-23:59 Uhr"},
                      PasteRow{"TimedKeepsItsLength", TimedSource(8, 15, 9, 45), 20, kTerminTimed, kDay, "10:00 Uhr-11:30 Uhr"},
                      PasteRow{"EndBeforeStartGetsOneMinute", TimedSource(23, 0, 1, 0), 20, kTerminTimed, kDay,
                               "10:00 Uhr-10:01 Uhr"},
                      PasteRow{"AllDayInHour23", AllDaySource(1), 46, kTerminTimed, kDay, "23:00 Uhr-23:01 Uhr"},
                      PasteRow{"AllDayInTheDay", AllDaySource(1), 20, kTerminTimed, kDay, "10:00 Uhr-10:30 Uhr"},
                      PasteRow{"ThreeDaysOnTheStrip", AllDaySource(3), 48, kTerminAllDay, kDay.PlusDays(2), "-"},
                      PasteRow{"TimedOnTheStripBecomesAllDay", TimedSource(9, 0, 10, 0), 48, kTerminAllDay, kDay, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots outside 0..48 make the paste fail, so both -1 and 49 are rejected.
TEST(PasteIntoDayTest, NoSlotNoPaste) {
    CTermin copy;
    EXPECT_FALSE(PasteIntoDay(TimedSource(9, 0, 10, 0), kDay, -1, copy));
    EXPECT_FALSE(PasteIntoDay(TimedSource(9, 0, 10, 0), kDay, 49, copy));
}

TEST(PasteIntoDayTest, ReminderFollowsTheNewMoment) {
    // The clock is fixed to 1 December 2026, before the target day, so the recomputed reminder
    // lies ahead.
    const testutil::ScopedFixedClock clock(2026, 12, 1);
    CTermin source = TimedSource(9, 0, 10, 0);
    source.reminderChoice = 5;  // 30 minutes before the start
    source.reminderDate = CDate(1, 6, 2026);
    source.reminderTime = CTimeOfDay(8, 30);
    CTermin copy;
    // Slot 28 starts at 14:00. With the 30-minutes-before choice, the reminder moves from 8:30 on
    // the source day to 13:30 on the target day, following the new start instead of keeping its
    // stored moment.
    ASSERT_TRUE(PasteIntoDay(source, kDay, 28, copy));
    EXPECT_EQ(copy.reminderDate, kDay);
    EXPECT_EQ(copy.reminderTime, CTimeOfDay(13, 30));
}

TEST(NewWeekTerminTest, TimedOnTheDayWithoutTimes) {
    // A new week entry is timed but has no times. This part runs before the clock is fixed, so it
    // depends only on the given date.
    const CTermin termin = NewWeekTermin(kDay.PlusDays(3));
    EXPECT_EQ(termin.kind, kTerminTimed);
    EXPECT_EQ(termin.startDate, kDay.PlusDays(3));
    EXPECT_EQ(termin.endDate, kDay.PlusDays(3));
    EXPECT_EQ(Times(termin), "-");
    // From here on today is 2 March 2026, and an empty date resolves to it.
    const testutil::ScopedFixedClock clock(2026, 3, 2);
    EXPECT_EQ(NewWeekTermin(CDate()).startDate, CDate(2, 3, 2026));
}

// Row for PasteOntoDay: the expected end date and times; the kind is compared with the source's
// own kind.
struct OntoDayRow {
    const char* name;
    CTermin source;
    CDate end;
    std::string times;
};

TEST(NewMonthTerminTest, TimedWithoutTimesOnTheDayOrToday) {
    const testutil::ScopedFixedClock clock(2026, 12, 3);
    for (const CDate& day : {kDay, CDate()}) {
        // The loop runs once with a real day and once with an empty one, which must fall back to
        // the fixed 3 December 2026.
        const CTermin termin = NewMonthTermin(day);
        const CDate expected = day.IsEmpty() ? CDate(3, 12, 2026) : day;
        EXPECT_EQ(termin.kind, kTerminTimed);
        EXPECT_EQ(termin.startDate, expected);
        EXPECT_EQ(termin.endDate, expected);
        EXPECT_EQ(Times(termin), "-");
    }
}

// Row for PasteOntoDate, with the same fields as OntoDayRow.
struct DatePasteRow {
    const char* name;
    CTermin source;
    CDate end;
    std::string times;
};

class PasteOntoDayTest : public ::testing::TestWithParam<OntoDayRow> {};

TEST_P(PasteOntoDayTest, KeepsLengthOrTimes) {
    // This paste takes no slot, so the kind is always kept and a timed source keeps its own clock
    // times.
    const CTermin copy = PasteOntoDay(GetParam().source, kDay);
    EXPECT_EQ(copy.kind, GetParam().source.kind);
    EXPECT_EQ(copy.startDate, kDay);
    EXPECT_EQ(copy.endDate, GetParam().end);
    EXPECT_EQ(Times(copy), GetParam().times);
    EXPECT_EQ(copy.text.str(), "Quelle");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteOntoDayTest,
    ::testing::Values(OntoDayRow{"ThreeDaysStayThree", AllDaySource(3), kDay.PlusDays(2), "-"},
                      OntoDayRow{"OneDay", AllDaySource(1), kDay, "-"},
                      OntoDayRow{"TimedKeepsItsTimes", TimedSource(22, 0, 23, 30), kDay, "22:00 Uhr-23:30 Uhr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasteOntoDateTest, KeepsLengthAndTimes) {
    // The three-day all-day source runs 1 to 3 March, so pasting it on 30 December makes it end on
    // 1 January 2027, across the year boundary.
    const CDate target(30, 12, 2026);
    const DatePasteRow rows[] = {
        {"TimedKeepsItsTimes", TimedSource(9, 0, 10, 30), target, "09:00 Uhr-10:30 Uhr"},
        {"AllDayKeepsItsDays", testutil::Entry(kTerminAllDay, CDate(1, 3, 2026), CDate(3, 3, 2026)), CDate(1, 1, 2027), "-"},
        {"BirthdayStaysOneDay", testutil::Birthday(CDate(5, 5, 1980), "Anna"), target, "-"},
    };
    for (const DatePasteRow& row : rows) {
        // Labels any failure with the row name, since these rows run in a plain loop rather than
        // as parameterised cases.
        SCOPED_TRACE(row.name);
        CTermin copy;
        ASSERT_TRUE(PasteOntoDate(row.source, target, copy));
        EXPECT_EQ(copy.kind, row.source.kind);
        EXPECT_EQ(copy.startDate, target);
        EXPECT_EQ(copy.endDate, row.end);
        EXPECT_EQ(Times(copy), row.times);
        EXPECT_EQ(copy.text.str(), row.source.text.str());
    }
    CTermin copy;
    // An empty target date makes the paste fail instead of defaulting to today.
    EXPECT_FALSE(PasteOntoDate(TimedSource(9, 0, 10, 0), CDate(), copy));
}

}  // namespace
}  // namespace orvalo
