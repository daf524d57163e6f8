// Which days an appointment takes place on: the stepping rule, the direct
// computation of a series, and the cache's expansion into occurrence copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/series.h"
#include "core/calendar/termin.h"
#include "core/calendar/termin_cache.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;
using testutil::Iso;
using testutil::Timed;

// "2010-01-18", "2010-01-03..2010-01-05", "2010-01-18 cancelled".
std::string Describe(const CDate& start, const CDate& end, bool cancelled) {
    // The end is printed whenever it is set and differs from the start, even when it lies before
    // the start, so a record ending before its start shows both dates.
    std::string text = Iso(start);
    if (!end.IsEmpty() && end != start) text += ".." + Iso(end);
    return text + (cancelled ? " cancelled" : "");
}
std::string Describe(const CTermin& entry) { return Describe(entry.startDate, entry.endDate, entry.occurrenceCancelled); }

// An empty recurrenceEnd leaves the series without an end of repetition.
CTermin Series(int kind, CDate start, CDate end, int recurrence, CDate recurrenceEnd = CDate()) {
    CTermin record = Entry(kind, start, end, recurrence);
    record.recurrenceEnd = recurrenceEnd;
    return record;
}

// ---------------------------------------------------------------------------
// The cache on a data folder: the edge cases of the rules.

struct FillRow {
    const char* name;
    std::vector<CTermin> records;
    CDate from;
    CDate to;
    std::vector<std::string> expected;  // the cache, in order
};

// The record is taken by value and returned as a copy with the dates added to its cancelled list.
CTermin WithCancelled(CTermin record, std::vector<CDate> dates) {
    for (const CDate& date : dates) record.cancelled.Add(date);
    return record;
}

const std::vector<FillRow>& FillRows() {
    // The rows show several rules. The first occurrence is never marked cancelled. Monthly and
    // quarterly dates fall back to the month's last day and return to the stored day later: 31
    // January gives 28 February, then 31 March. A yearly 29 February stays on the 28th even in
    // 2012. A multi-day occurrence counts once its end reaches the range. Nothing goes past 31
    // December 2100. Birthday copies keep the birth date.
    static const std::vector<FillRow> rows = {
        {"WeeklyWithCancelled18January",
         {WithCancelled(Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly), {CDate(18, 1, 2010)})},
         CDate(1, 1, 2010), CDate(31, 1, 2010),
         {"2010-01-04", "2010-01-11", "2010-01-18 cancelled", "2010-01-25"}},
        {"CancelledFirstDateIsNotMarked",
         {WithCancelled(Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly), {CDate(4, 1, 2010)})},
         CDate(1, 1, 2010), CDate(15, 1, 2010),
         {"2010-01-04", "2010-01-11"}},
        {"MonthlyFrom31January",
         {Series(kTerminAllDay, CDate(31, 1, 2010), CDate(31, 1, 2010), kRecurrenceMonthly)},
         CDate(1, 1, 2010), CDate(31, 5, 2010),
         {"2010-01-31", "2010-02-28", "2010-03-31", "2010-04-30", "2010-05-31"}},
        {"QuarterlyFrom30November",
         {Series(kTerminAllDay, CDate(30, 11, 2009), CDate(30, 11, 2009), kRecurrenceQuarterly)},
         CDate(1, 1, 2010), CDate(31, 12, 2010),
         {"2010-02-28", "2010-05-30", "2010-08-30", "2010-11-30"}},
        {"YearlyFrom29February2008",
         {Series(kTerminAllDay, CDate(29, 2, 2008), CDate(29, 2, 2008), kRecurrenceYearly)},
         CDate(1, 1, 2008), CDate(31, 12, 2012),
         {"2008-02-29", "2009-02-28", "2010-02-28", "2011-02-28", "2012-02-28"}},
        {"FortnightlyEndingOn15March",
         {Series(kTerminAllDay, CDate(1, 3, 2010), CDate(1, 3, 2010), kRecurrenceFortnightly, CDate(15, 3, 2010))},
         CDate(1, 3, 2010), CDate(30, 4, 2010),
         {"2010-03-01", "2010-03-15"}},
        {"SeriesFromLongAgo",
         {Series(kTerminAllDay, CDate(17, 5, 1990), CDate(17, 5, 1990), kRecurrenceDaily)},
         CDate(30, 12, 2026), CDate(2, 1, 2027),
         {"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02"}},
        {"MultiDayOccurrenceReachingIntoTheRange",
         {Series(kTerminAllDay, CDate(3, 1, 2010), CDate(5, 1, 2010), kRecurrenceWeekly)},
         CDate(5, 1, 2010), CDate(11, 1, 2010),
         {"2010-01-03..2010-01-05", "2010-01-10..2010-01-12"}},
        {"CancelledDayInsideAMultiDayOccurrence",
         {WithCancelled(Series(kTerminAllDay, CDate(3, 1, 2010), CDate(5, 1, 2010), kRecurrenceWeekly),
                        {CDate(11, 1, 2010)})},
         CDate(5, 1, 2010), CDate(11, 1, 2010),
         {"2010-01-03..2010-01-05", "2010-01-10..2010-01-12 cancelled"}},
        {"EmptyEndDateEndsOnTheStartDate",
         {Entry(kTerminAllDay, CDate(5, 1, 2010)), Entry(kTerminAllDay, CDate(4, 1, 2010))},
         CDate(5, 1, 2010), CDate(6, 1, 2010),
         {"2010-01-05"}},
        {"EndBeforeStartEndsOnTheStartDate",
         {Entry(kTerminAllDay, CDate(5, 1, 2010), CDate(1, 1, 2010))},
         CDate(5, 1, 2010), CDate(5, 1, 2010),
         {"2010-01-05..2010-01-01"}},
        {"DailySeriesStopsAtTheEndOf2100",
         {Series(kTerminAllDay, CDate(30, 12, 2100), CDate(30, 12, 2100), kRecurrenceDaily)},
         CDate(1, 12, 2100), CDate(31, 12, 2100),
         {"2100-12-30", "2100-12-31"}},
        {"YearlySeriesStopsAt2100",
         {Series(kTerminAllDay, CDate(1, 6, 2098), CDate(1, 6, 2098), kRecurrenceYearly)},
         CDate(1, 1, 2098), CDate(31, 12, 2100),
         {"2098-06-01", "2099-06-01", "2100-06-01"}},
        {"BirthdayOn29FebruaryIn2010",
         {Birthday(CDate(29, 2, 1980), "Erika")}, CDate(28, 2, 2010), CDate(28, 2, 2010), {"1980-02-29"}},
        {"BirthdayOn29FebruaryIn2012",
         {Birthday(CDate(29, 2, 1980), "Erika")}, CDate(29, 2, 2012), CDate(29, 2, 2012), {"1980-02-29"}},
        {"BirthdayOn29FebruaryNotOn28In2012",
         {Birthday(CDate(29, 2, 1980), "Erika")}, CDate(28, 2, 2012), CDate(28, 2, 2012), {}},
        {"WeekOverNewYearShowsBirthdayOf2January",
         {Birthday(CDate(2, 1, 1975), "Jan")}, CDate(28, 12, 2009), CDate(3, 1, 2010), {"1975-01-02"}},
    };
    return rows;
}

// Lets gtest print a row by its name instead of its bytes when a case fails.
void PrintTo(const FillRow& row, std::ostream* out) { *out << row.name; }

class FillTest : public ::testing::TestWithParam<FillRow> {};

TEST_P(FillTest, CacheHoldsTheOccurrencesOfTheRange) {
    testutil::ScopedDataFolder data;
    // Each record is copied out of the const parameter because Insert is called on it.
    for (CTermin record : GetParam().records) ASSERT_TRUE(record.Insert());
    CTerminCache cache;
    cache.Fill(GetParam().from, GetParam().to, true);
    std::vector<std::string> got;
    for (int i = 0; i < cache.GetList().GetSize(); ++i) got.push_back(Describe(cache.GetList().GetAt(i)));
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, FillTest, ::testing::ValuesIn(FillRows()), testutil::RowName());

TEST(OccurrenceOrder, BirthdayAllDayThenTimedByStartTime) {
    testutil::ScopedDataFolder data;
    // The records are inserted out of order. The cache must list the birthday first, then the
    // all-day entry, then the timed ones by start time.
    for (CTermin record : {Timed(CDate(12, 3, 2010), 9, 0, "Neun"), Entry(kTerminAllDay, CDate(12, 3, 2010), {}, 0, "Urlaub"),
                           Timed(CDate(12, 3, 2010), 8, 0, "Acht"), Birthday(CDate(12, 3, 1970), "Anna")})
        ASSERT_TRUE(record.Insert());
    CTerminCache cache;
    cache.Fill(CDate(12, 3, 2010), CDate(12, 3, 2010), true);
    std::vector<std::string> titles;
    for (int i = 0; i < cache.GetList().GetSize(); ++i) titles.push_back(cache.GetList().GetAt(i).GetTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"Anna", "Urlaub", "Acht", "Neun"}));
}

// ---------------------------------------------------------------------------
// OccursIn on single entries.

struct OccursRow {
    const char* name;
    CTermin entry;
    CDate from;
    CDate to;
    bool occurs;
};

// A cancelled occurrence still counts as taking place, and the unknown recurrence 9 acts as a
// single entry. An empty or reversed range, or a missing start date, never matches. A birthday
// matches in any year the range touches, as the June birthday inside July 2025 to January 2027
// shows.
const std::vector<OccursRow>& OccursRows() {
    static const std::vector<OccursRow> rows = {
        {"Birthday29FebruaryOn28February2010", Birthday(CDate(29, 2, 1980), "E"), CDate(28, 2, 2010), CDate(28, 2, 2010), true},
        {"Birthday29FebruaryOn29February2012", Birthday(CDate(29, 2, 1980), "E"), CDate(29, 2, 2012), CDate(29, 2, 2012), true},
        {"Birthday29FebruaryNotOn28February2012", Birthday(CDate(29, 2, 1980), "E"), CDate(28, 2, 2012), CDate(28, 2, 2012), false},
        {"BirthdayInTheYearOfTo", Birthday(CDate(2, 1, 1975), "J"), CDate(28, 12, 2009), CDate(3, 1, 2010), true},
        {"BirthdayOutsideAWeek", Birthday(CDate(5, 1, 1975), "J"), CDate(28, 12, 2009), CDate(3, 1, 2010), false},
        {"BirthdayInAYearBetweenFromAndTo", Birthday(CDate(5, 6, 1975), "J"), CDate(1, 7, 2025), CDate(31, 1, 2027), true},
        {"ExternalBirthdayLikeAStoredOne", Entry(kTerminExternalBirthday, CDate(2, 1, 1975)), CDate(2, 1, 2010), CDate(2, 1, 2010), true},
        {"OneOffOverlapsAtItsEnd", Entry(kTerminAllDay, CDate(1, 1, 2010), CDate(5, 1, 2010)), CDate(5, 1, 2010), CDate(9, 1, 2010), true},
        {"OneOffBeforeTheRange", Entry(kTerminAllDay, CDate(1, 1, 2010), CDate(5, 1, 2010)), CDate(6, 1, 2010), CDate(9, 1, 2010), false},
        {"OneOffAfterTheRange", Entry(kTerminAllDay, CDate(10, 1, 2010), CDate(12, 1, 2010)), CDate(6, 1, 2010), CDate(9, 1, 2010), false},
        {"TimedWithEmptyEndOnItsStartDay", Entry(kTerminTimed, CDate(6, 1, 2010)), CDate(6, 1, 2010), CDate(6, 1, 2010), true},
        {"TimedWithEmptyEndNotTheDayAfter", Entry(kTerminTimed, CDate(6, 1, 2010)), CDate(7, 1, 2010), CDate(7, 1, 2010), false},
        {"EmptyFrom", Entry(kTerminAllDay, CDate(6, 1, 2010)), CDate(), CDate(7, 1, 2010), false},
        {"EmptyTo", Entry(kTerminAllDay, CDate(6, 1, 2010)), CDate(6, 1, 2010), CDate(), false},
        {"NoStartDate", Entry(kTerminAllDay, CDate()), CDate(6, 1, 2010), CDate(7, 1, 2010), false},
        {"RangeEndingBeforeItStarts", Entry(kTerminAllDay, CDate(6, 1, 2010)), CDate(9, 1, 2010), CDate(3, 1, 2010), false},
        {"OnlyOccurrenceOfTheDayIsCancelled",
         WithCancelled(Series(kTerminTimed, CDate(4, 1, 2010), CDate(4, 1, 2010), kRecurrenceWeekly), {CDate(18, 1, 2010)}),
         CDate(18, 1, 2010), CDate(18, 1, 2010), true},
        {"WeeklyBetweenTwoOccurrences", Series(kTerminTimed, CDate(4, 1, 2010), CDate(4, 1, 2010), kRecurrenceWeekly),
         CDate(5, 1, 2010), CDate(10, 1, 2010), false},
        {"SeriesAfterItsEnd", Series(kTerminTimed, CDate(1, 3, 2010), CDate(1, 3, 2010), kRecurrenceFortnightly, CDate(15, 3, 2010)),
         CDate(29, 3, 2010), CDate(29, 3, 2010), false},
        {"UnknownRecurrenceIsASingleEntry", Series(kTerminTimed, CDate(1, 3, 2010), CDate(1, 3, 2010), 9),
         CDate(8, 3, 2010), CDate(8, 3, 2010), false},
    };
    return rows;
}

void PrintTo(const OccursRow& row, std::ostream* out) { *out << row.name; }

class OccursInTest : public ::testing::TestWithParam<OccursRow> {};

TEST_P(OccursInTest, Rule) {
    EXPECT_EQ(GetParam().entry.OccursIn(GetParam().from, GetParam().to), GetParam().occurs);
}

INSTANTIATE_TEST_SUITE_P(Rules, OccursInTest, ::testing::ValuesIn(OccursRows()), testutil::RowName());

// ---------------------------------------------------------------------------
// Next and Step.

TEST(OccurrenceNext, FirstOccurrenceIsTheRecordAndNeverCancelled) {
    // The cancelled list names the first date too, yet the first copy is not marked; only 11
    // January is.
    CTermin record = WithCancelled(Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly), {CDate(4, 1, 2010), CDate(11, 1, 2010)});
    // An empty cursor makes Next start at the first occurrence, and each later call moves it on by
    // one.
    CTermin cursor;
    ASSERT_TRUE(record.Next(cursor));
    EXPECT_EQ(cursor.startDate, CDate(4, 1, 2010));
    // Copies carry no recurrence, so each one is a single entry.
    EXPECT_EQ(cursor.recurrence, kRecurrenceNone);
    EXPECT_FALSE(cursor.occurrenceCancelled);
    EXPECT_EQ(cursor.text, "Chor");
    ASSERT_TRUE(record.Next(cursor));
    EXPECT_EQ(cursor.startDate, CDate(11, 1, 2010));
    EXPECT_TRUE(cursor.occurrenceCancelled);
    ASSERT_TRUE(record.Next(cursor));
    EXPECT_FALSE(cursor.occurrenceCancelled);

    CTermin single = Entry(kTerminTimed, CDate(4, 1, 2010));
    CTermin only;
    EXPECT_TRUE(single.Next(only));
    EXPECT_FALSE(single.Next(only)) << "a single entry has one occurrence";
    // Without a start date, a series has no occurrence at all.
    CTermin undated = Entry(kTerminTimed, CDate(), CDate(), kRecurrenceDaily);
    CTermin none;
    EXPECT_FALSE(undated.Next(none));
}

struct EndRow {
    const char* name;
    CTermin record;
    int occurrences;  // before Next gives up
    CDate last;
};

const std::vector<EndRow>& EndRows() {
    // A yearly series from 2099 has two occurrences, 2099 and 2100. A monthly one from 31 October
    // 2100 ends with 30 November and 31 December. A recurrence end before the start still leaves
    // the first occurrence, and an end falling on an occurrence keeps it.
    static const std::vector<EndRow> rows = {
        // Set refuses 2101: the step cannot move the date, which ends the series.
        {"YearlyFrom2099", Series(kTerminAllDay, CDate(1, 6, 2099), CDate(1, 6, 2099), kRecurrenceYearly), 2, CDate(1, 6, 2100)},
        {"DailyInto2101", Series(kTerminAllDay, CDate(29, 12, 2100), CDate(29, 12, 2100), kRecurrenceDaily), 3, CDate(31, 12, 2100)},
        {"MonthlyInto2101", Series(kTerminAllDay, CDate(31, 10, 2100), CDate(31, 10, 2100), kRecurrenceMonthly), 3, CDate(31, 12, 2100)},
        {"RecurrenceEndBeforeStart", Series(kTerminAllDay, CDate(5, 1, 2010), CDate(5, 1, 2010), kRecurrenceDaily, CDate(1, 1, 2010)), 1, CDate(5, 1, 2010)},
        {"RecurrenceEndOnAnOccurrence", Series(kTerminAllDay, CDate(5, 1, 2010), CDate(5, 1, 2010), kRecurrenceWeekly, CDate(19, 1, 2010)), 3, CDate(19, 1, 2010)},
    };
    return rows;
}

void PrintTo(const EndRow& row, std::ostream* out) { *out << row.name; }

class SeriesEndTest : public ::testing::TestWithParam<EndRow> {};

TEST_P(SeriesEndTest, NextStopsAndTheDirectWalkAgrees) {
    const CTermin& record = GetParam().record;
    CTermin cursor;
    int count = 0;
    CDate last;
    // The cap of ten stops a series that fails to end from looping forever; every row expects
    // fewer.
    while (count < 10 && record.Next(cursor)) {
        ++count;
        last = cursor.startDate;
    }
    EXPECT_EQ(count, GetParam().occurrences);
    EXPECT_EQ(last, GetParam().last);

    CSeries series(record);
    // Seek lands on the first occurrence, which counts as one, so the count starts at 1 and each
    // successful Advance adds one.
    ASSERT_TRUE(series.Seek(record.startDate));
    int direct = 1;
    while (direct < 10 && series.Advance()) ++direct;
    EXPECT_EQ(direct, GetParam().occurrences);
    EXPECT_EQ(series.Start(), GetParam().last) << "Start stays on the last occurrence";
}

INSTANTIATE_TEST_SUITE_P(Ends, SeriesEndTest, ::testing::ValuesIn(EndRows()), testutil::RowName());

// ---------------------------------------------------------------------------
// The direct computation against the stepping rule, on generated series.

// OccursIn for a series as the rule states it: walk the occurrences with
// Step from the first date until one starts after `to`.
bool SteppedOccursIn(const CTermin& record, const CDate& from, const CDate& to) {
    // Empty or reversed ranges and undated records never occur, matching the OccursIn rows.
    if (from.IsEmpty() || to.IsEmpty() || record.startDate.IsEmpty() || to < from) return false;
    CDate start;
    CDate end;
    bool cancelled = false;
    // Step starts from empty dates and gives the first occurrence first. The guard bounds the walk
    // for series that would run on.
    for (int guard = 0; guard < 1000000 && record.Step(start, end, cancelled); ++guard) {
        if (start > to) return false;
        // An empty end, or one before the start, makes the occurrence a single day.
        const CDate& last = end.IsEmpty() || end < start ? start : end;
        if (!(last < from)) return true;
    }
    return false;
}

// AddOccurrences as the rule states it: Step from the first date while the
// occurrence does not start after `to`, keeping those that take place. An
// occurrence that reaches the next one's start ends the day before it (the
// last one keeps its length), and its cancelled flag looks at those days.
std::vector<std::string> SteppedOccurrences(const CTermin& record, const CDate& from, const CDate& to) {
    // All occurrences are collected first, including the first one past to, because each
    // occurrence's end is cut against the next one's start.
    std::vector<std::pair<CDate, CDate>> walk;
    CDate start;
    CDate end;
    bool flag = false;
    for (int guard = 0; guard < 1000000 && record.Step(start, end, flag); ++guard) {
        walk.emplace_back(start, end);
        if (start > to) break;
    }
    std::vector<std::string> occurrences;
    for (std::size_t i = 0; i < walk.size() && !(walk[i].first > to); ++i) {
        const CDate first = walk[i].first;
        CDate last = walk[i].second;
        // Only an end that lies after the start and reaches the next start is cut: to the day
        // before that start, but never before its own start. For example, a weekly 4 to 11 January
        // becomes 4 to 10 January. The last walked occurrence has no successor and keeps its
        // length.
        if (i + 1 < walk.size() && !last.IsEmpty() && first < last && !(last < walk[i + 1].first))
            last = std::max(first, walk[i + 1].first.MinusDays(1));
        // Occurrences ending before the range are skipped; an empty or reversed end counts as the
        // start day.
        if ((last.IsEmpty() || last < first ? first : last) < from) continue;
        bool cancelled = false;
        // i > 0 keeps the first occurrence unmarked. A cancelled date marks an occurrence when it
        // equals the start or lies within the occurrence's cut days.
        for (int c = 0; i > 0 && c < record.cancelled.GetSize(); ++c) {
            const CDate date = record.cancelled.GetAt(c);
            cancelled = cancelled || (!date.IsEmpty() && (date == first || (!last.IsEmpty() && date >= first && date <= last)));
        }
        occurrences.push_back(Describe(first, last, cancelled));
    }
    return occurrences;
}

class Generator {
public:
    // A fixed seed makes every run generate the same records, so a failure repeats.
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    // This is the modulo of the raw 32-bit value, so n must be positive.
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    // Any stored day 1..31 in any month, so that stored days beyond the month's length occur.
    CDate StoredDate(int firstYear, int lastYear) {
        // 29, 30 and 31 appear twice so that month ends come up often.
        static constexpr int kDays[] = {1, 2, 13, 15, 27, 28, 29, 29, 30, 30, 31, 31};
        CDate date;
        const int year = firstYear + Below(lastYear - firstYear + 1);
        // One draw in four forces February, where stored days past the month's end are most
        // frequent.
        const int month = Below(4) == 0 ? 2 : 1 + Below(12);
        // The day goes in the low byte, the month in the byte above it and the year in the bits
        // above that.
        date.UnpackDate(static_cast<std::uint32_t>(year << 16 | month << 8 | kDays[Below(12)]));
        return date;
    }

    CTermin Record() {
        CTermin record;
        record.kind = Below(2);
        record.recurrence = 1 + Below(7);
        // One record in ten starts between 2090 and 2100 so that series reach the end of 2100.
        record.startDate = Below(10) == 0 ? StoredDate(2090, 2100) : StoredDate(1996, 2030);
        // The end-date cases are: none, up to 30 days before the start, up to 40 days after it,
        // any stored day of the same year, or the start itself.
        switch (Below(6)) {
            case 0: break;  // no end date
            case 1: record.endDate = record.startDate.MinusDays(1 + Below(30)); break;
            case 2: record.endDate = record.startDate.PlusDays(1 + Below(40)); break;
            case 3: record.endDate = StoredDate(record.startDate.GetYear(), record.startDate.GetYear()); break;
            default: record.endDate = record.startDate; break;
        }
        // Half the records get an end of repetition up to 4000 days after the start.
        if (Below(2) == 0) record.recurrenceEnd = record.startDate.PlusDays(Below(4000));
        const int cancelledCount = Below(5);
        for (int i = 0; i < cancelledCount; ++i) {
            // Mostly dates the series really reaches, some anywhere.
            CDate date = record.startDate.PlusDays(Below(2000));
            if (Below(3) != 0) {
                CDate start;
                CDate end;
                bool flag = false;
                // The walk takes one to 40 steps from the first occurrence and keeps the start it
                // reaches. If Step yields nothing, the random date stays.
                for (int steps = Below(40); steps >= 0 && record.Step(start, end, flag); --steps) date = start;
            }
            record.cancelled.Add(date);
        }
        record.text = "Serie";
        return record;
    }

    void Range(CDate& from, CDate& to) {
        // from lies within about 106 years from 1995 on, a length of 0 is drawn twice as often,
        // and to is cut back to 31 December 2100.
        from = CDate(1, 1, 1995).PlusDays(Below(106 * 365));
        static constexpr int kLengths[] = {0, 0, 1, 6, 13, 30, 45, 92, 200, 366, 800, 3000};
        to = from.PlusDays(kLengths[Below(12)]);
        if (to.GetYear() > 2100) to = CDate(31, 12, 2100);
    }

private:
    std::mt19937 random_;
};

TEST(SeriesAgainstSteppingRule, GeneratedSeriesOfEveryKind) {
    Generator generate(20240229);
    int compared = 0;
    for (int r = 0; r < 800; ++r) {
        const CTermin record = generate.Record();
        for (int q = 0; q < 5; ++q) {
            CDate from;
            CDate to;
            generate.Range(from, to);
            const std::string where = "record " + std::to_string(r) + " (" + Describe(record.startDate, record.endDate, false) +
                                      ", recurrence " + std::to_string(record.recurrence) + ", until " +
                                      Iso(record.recurrenceEnd) + ") in " + Iso(from) + ".." + Iso(to);
            // The direct OccursIn must agree with walking the steps for every generated range.
            ASSERT_EQ(record.OccursIn(from, to), SteppedOccursIn(record, from, to)) << where;

            CTerminCache cache;
            // No data folder is used: AddOccurrences expands the given record straight into the
            // fresh cache.
            cache.AddOccurrences(record, from, to);
            std::vector<std::string> direct;
            for (int i = 0; i < cache.GetList().GetSize(); ++i) {
                const CTermin& copy = cache.GetList().GetAt(i);
                ASSERT_EQ(copy.recurrence, kRecurrenceNone);
                ASSERT_TRUE(copy.text.SharesWith(record.text)) << "copies share the record's text";
                direct.push_back(Describe(copy));
            }
            ASSERT_EQ(direct, SteppedOccurrences(record, from, to)) << where;
            compared += static_cast<int>(direct.size());

            // Limits the day-by-day comparison, which calls OccursIn once per day, to short
            // ranges.
            if (from.DaysSince(to) > -100) {
                std::vector<std::string> days;
                for (const CDate& day : DaysTakingPlace(record, from, to)) days.push_back(Iso(day));
                std::vector<std::string> oneByOne;
                // Each day taken as a one-day range must match DaysTakingPlace day for day.
                for (CDate day = from; day <= to; day.AddDays(1))
                    if (record.OccursIn(day, day)) oneByOne.push_back(Iso(day));
                ASSERT_EQ(days, oneByOne) << where;
            }
        }
    }
    // This guards against a generator that reaches too few occurrences to prove anything.
    EXPECT_GT(compared, 20000) << "the generated ranges reach plenty of occurrences";
}

TEST(SeriesAgainstSteppingRule, EveryStoredDayOfEveryMonthAndEveryStep) {
    // Stored days 28 to 31 in every month of a leap year and the years around it.
    for (int recurrence = kRecurrenceDaily; recurrence <= kRecurrenceYearly; ++recurrence) {
        // 2008 is a leap year. The second range below, four years on, reaches leap February 2012,
        // while 2011 and 2099 have no 29 February.
        for (int year : {2007, 2008, 2095}) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 28; day <= 31; ++day) {
                    CTermin record = Series(kTerminAllDay, CDate(), CDate(), recurrence);
                    // The date is unpacked raw, so 30 and 31 February and 31 April are stored as
                    // they are.
                    record.startDate.UnpackDate(static_cast<std::uint32_t>(year << 16 | month << 8 | day));
                    record.endDate = record.startDate;
                    // The two ranges are the first quarter of the following year and the end of
                    // February four years on.
                    for (const auto& [from, to] : {std::pair{CDate(1, 1, year + 1), CDate(31, 3, year + 1)},
                                                   std::pair{CDate(20, 2, year + 4), CDate(1, 3, year + 4)}}) {
                        CTerminCache cache;
                        cache.AddOccurrences(record, from, to);
                        std::vector<std::string> direct;
                        for (int i = 0; i < cache.GetList().GetSize(); ++i) direct.push_back(Describe(cache.GetList().GetAt(i)));
                        ASSERT_EQ(direct, SteppedOccurrences(record, from, to))
                            << Iso(record.startDate) << " stored day " << day << ", recurrence " << recurrence;
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// A series takes place at most once on any day: an occurrence that reaches
// the next one's start ends the day before it.

struct OverlapRow {
    const char* name;
    CTermin record;
    CDate from;
    CDate to;
    std::vector<std::string> expected;  // the copies of AddOccurrences, in order
};

const std::vector<OverlapRow>& OverlapRows() {
    // In the two-day daily row, each occurrence is cut to one day by the next one's start, and the
    // last, on 6 January, keeps both days. In the monthly row, the first occurrence ends 27
    // February and the second ends 30 March, the day before the 31 March start, which lies outside
    // the range but still cuts.
    static const std::vector<OverlapRow> rows = {
        {"TwoDaysDailyTheLastKeepsItsLength",
         WithCancelled(Series(kTerminAllDay, CDate(3, 1, 2010), CDate(4, 1, 2010), kRecurrenceDaily, CDate(6, 1, 2010)),
                       {CDate(5, 1, 2010)}),
         CDate(1, 1, 2010), CDate(31, 1, 2010),
         {"2010-01-03", "2010-01-04", "2010-01-05 cancelled", "2010-01-06..2010-01-07"}},
        {"EightDaysWeekly", Series(kTerminAllDay, CDate(4, 1, 2010), CDate(11, 1, 2010), kRecurrenceWeekly),
         CDate(1, 1, 2010), CDate(20, 1, 2010),
         {"2010-01-04..2010-01-10", "2010-01-11..2010-01-17", "2010-01-18..2010-01-24"}},
        {"SixWeeksMonthly", Series(kTerminAllDay, CDate(31, 1, 2010), CDate(15, 3, 2010), kRecurrenceMonthly),
         CDate(1, 2, 2010), CDate(10, 3, 2010), {"2010-01-31..2010-02-27", "2010-02-28..2010-03-30"}},
        {"TwoYearsYearly", Series(kTerminAllDay, CDate(1, 6, 2010), CDate(1, 6, 2012), kRecurrenceYearly),
         CDate(1, 1, 2011), CDate(31, 12, 2011), {"2010-06-01..2011-05-31", "2011-06-01..2012-05-31"}},
        // The start year of a daily appointment damaged from 2012 to 1828: its
        // first occurrence would last 184 years, and every later one as long.
        {"DamagedStartYearDaily", Series(kTerminTimed, CDate(14, 5, 1828), CDate(14, 5, 2012), kRecurrenceDaily), CDate(30, 12, 2012),
         CDate(2, 1, 2013), {"2012-12-30", "2012-12-31", "2013-01-01", "2013-01-02"}},
        {"DamagedStartYearTheLastOccurrenceStillReaches",
         Series(kTerminTimed, CDate(14, 5, 1828), CDate(14, 5, 2012), kRecurrenceDaily, CDate(20, 5, 1828)),
         CDate(1, 1, 2012), CDate(31, 12, 2012), {"1828-05-20..2012-05-20"}},
    };
    return rows;
}

void PrintTo(const OverlapRow& row, std::ostream* out) { *out << row.name; }

class SeriesOverlapTest : public ::testing::TestWithParam<OverlapRow> {};

TEST_P(SeriesOverlapTest, EachDayAtMostOnce) {
    const CTermin& record = GetParam().record;
    CTerminCache cache;
    cache.AddOccurrences(record, GetParam().from, GetParam().to);
    std::vector<std::string> copies;
    std::vector<CDate> days;
    for (int i = 0; i < cache.GetList().GetSize(); ++i) {
        copies.push_back(Describe(cache.GetList().GetAt(i)));
        // Each copy is expanded over the range on its own, so a day shared by two copies would
        // appear twice in days.
        const std::vector<CDate> own = DaysTakingPlace(cache.GetList().GetAt(i), GetParam().from, GetParam().to);
        days.insert(days.end(), own.begin(), own.end());
    }
    EXPECT_EQ(copies, GetParam().expected);
    // Together the copies hold every day the record takes place on, each once.
    std::vector<std::string> listed;
    for (const CDate& day : days) listed.push_back(Iso(day));
    std::vector<std::string> takingPlace;
    for (const CDate& day : DaysTakingPlace(record, GetParam().from, GetParam().to)) takingPlace.push_back(Iso(day));
    // Concatenated in order, the copies' days must be exactly the record's days.
    EXPECT_EQ(listed, takingPlace);
    // The stepping rule must produce the expected copies as well.
    EXPECT_EQ(SteppedOccurrences(record, GetParam().from, GetParam().to), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesOverlapTest, ::testing::ValuesIn(OverlapRows()), testutil::RowName());

}  // namespace
}  // namespace orvalo
