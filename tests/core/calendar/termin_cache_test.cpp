// The occurrence cache and its list: filling, keeping, updating, and the
// display order against the exchange sort it is defined by.

#include "core/calendar/termin_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/termin_list.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;
using testutil::FakeContacts;
using testutil::Iso;
using testutil::ScopedDataFolder;
using testutil::Timed;

// ---------------------------------------------------------------------------
// Sort against the exchange sort, written out as the rule states it.

bool GoesFirst(const CTermin& j, const CTermin& i) {
    // True when j must come before i: an earlier start date first; on the same date, the smaller
    // time key; then the smaller record id.
    if (j.startDate < i.startDate) return true;
    if (j.startDate != i.startDate) return false;
    // Kinds 1 to 3 and untimed entries get key 0; a timed entry gets its minutes plus one, so
    // 09:00 gives 541 and even 00:00 (key 1) comes after an untimed entry.
    const auto key = [](const CTermin& entry) {
        if (entry.kind >= 1 && entry.kind <= 3) return 0;
        return entry.startTime.IsEmpty() ? 0 : entry.startTime.GetMinutes() + 1;
    };
    if (key(j) != key(i)) return key(j) < key(i);
    if (j.GetRecordId() < i.GetRecordId()) return true;
    // Reached also when j has the larger id, so a live entry goes before a cancelled one of the
    // same date and key whatever their ids; together with the id test, each of two such entries
    // can go first, and the start order decides.
    return i.occurrenceCancelled && !j.occurrenceCancelled;
}

// For each position i, compares the entry now at i with each later one and swaps when the later
// goes first. Any pair with an empty start date is skipped, so undated entries are never swapped
// and keep their positions.
void ExchangeSort(CTerminList& list) {
    for (int i = 0; i + 1 < list.GetSize(); ++i) {
        for (int j = i + 1; j < list.GetSize(); ++j) {
            // Fetched inside the inner loop because a swap changes what position i holds.
            const CTermin& a = list.GetAt(i);
            const CTermin& b = list.GetAt(j);
            if (a.startDate.IsEmpty() || b.startDate.IsEmpty()) continue;
            if (GoesFirst(b, a)) list.Swap(i, j);
        }
    }
}

// An entry with a chosen record id (ids come from the file or a contact).
CTermin Item(std::uint32_t id, int kind, CDate date, CTimeOfDay time, bool cancelled, const std::string& tag) {
    // Goes through FromContact so the entry takes id as its record id and tag as its text; kind,
    // dates, time and the cancelled flag are then overwritten.
    CTermin entry;
    entry.FromContact(ExternalContact{static_cast<std::int32_t>(id), 0, tag, CDate()}, 0);
    entry.kind = kind;
    entry.startDate = date;
    entry.endDate = date;
    entry.startTime = time;
    entry.occurrenceCancelled = cancelled;
    return entry;
}

// The text of each entry in list order; the "#k" tags in the sort test show each entry's position
// when the lists were built.
std::vector<std::string> Tags(const CTerminList& list) {
    std::vector<std::string> tags;
    for (int i = 0; i < list.GetSize(); ++i) tags.push_back(list.GetAt(i).text.str());
    return tags;
}

// How the random lists of one sort run are built; few distinct dates, times and ids make many
// entries tie on the first keys and reach the later tie-breaks.
struct Shape {
    const char* name;
    int lists;
    int minSize;
    int maxSize;
    int dates;    // distinct start dates
    int times;    // distinct start times
    int ids;      // distinct record ids
    int percentEmptyDate;
    int percentCancelled;
    bool lowerTail;  // a tangled class first, then a long run of earlier entries
};

// For example, the first shape makes 3000 lists of 1 to 14 entries over 2 dates, 2 times and 4
// ids, with half of them cancelled, so most comparisons end at the id or cancelled rule.
const Shape kShapes[] = {
    {"SmallListsFullOfTies", 3000, 1, 14, 2, 2, 4, 10, 50, false},
    {"MediumListsFewClasses", 300, 20, 60, 3, 2, 8, 5, 40, false},
    {"ManyClassesFewTies", 40, 100, 400, 40, 6, 300, 2, 10, false},
    {"LongRunsBehindTangledClasses", 20, 600, 1200, 3, 1, 6, 1, 50, true},
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class SortTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SortTest, SameOrderAsTheExchangeSort) {
    const Shape& shape = GetParam();
    // A fixed seed gives the same lists on every run, so a failing list number can be rerun;
    // below(n) yields 0 to n-1 by modulo.
    std::mt19937 random(4711);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    for (int l = 0; l < shape.lists; ++l) {
        CTerminList fast;
        CTerminList reference;
        // The size lies in minSize..maxSize; for the first shape 1 + below(14) gives 1 to 14.
        const int size = shape.minSize + below(shape.maxSize - shape.minSize + 1);
        for (int k = 0; k < size; ++k) {
            // With lowerTail the first few entries share the latest date; the rest come earlier.
            const bool tangled = shape.lowerTail && k < 6;
            // With lowerTail the six tangled entries get 10.01.2010, later than any other date
            // this shape makes (at most 03.01.2010), and are never left undated.
            CDate date = tangled ? CDate(10, 1, 2010) : CDate(1, 1, 2010).PlusDays(below(shape.dates));
            if (!tangled && below(100) < shape.percentEmptyDate) date = CDate();
            // One entry in three is untimed; the rest start on the hour, from 8 to 8 + times - 1.
            const CTimeOfDay time = below(3) == 0 ? CTimeOfDay() : CTimeOfDay(8 + below(shape.times), 0);
            // The kind is 0, 1 or 2, so kinds 1 and 2 take key 0 whatever their time.
            const CTermin entry = Item(static_cast<std::uint32_t>(below(shape.ids)), below(3), date, time,
                                       below(100) < shape.percentCancelled, "#" + std::to_string(k));
            // Every other entry as an occurrence of a record dated elsewhere.
            if (k % 2 == 0) {
                fast.AddCopy(entry);
            } else {
                // The shared record is dated 01.01.2000 with a daily recurrence, while the
                // occurrence carries the entry's own dates and cancelled flag; the sort must order
                // it by those, as the plain copy in the reference list is ordered.
                CTermin record = entry;
                record.startDate = record.endDate = CDate(1, 1, 2000);
                record.recurrence = kRecurrenceDaily;
                record.occurrenceCancelled = false;
                ASSERT_TRUE(fast.ShareRecord(record));
                fast.AddOccurrence(entry.startDate, entry.endDate, entry.occurrenceCancelled);
            }
            reference.AddCopy(entry);
        }
        // Sort on the mixed list must give exactly the exchange sort's order, ties included.
        fast.Sort();
        ExchangeSort(reference);
        ASSERT_EQ(Tags(fast), Tags(reference)) << "list " << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SortTest, ::testing::ValuesIn(kShapes), testutil::RowName());

TEST(SortRules, CancelledWithSmallerIdAndLiveWithLargerIdGoBeforeEachOther) {
    // Neither order of the two is sorted by the rule; the procedure decides.
    const CDate day(5, 5, 2020);
    CTerminList list;
    list.AddCopy(Item(5, kTerminAllDay, day, {}, true, "cancelled 5"));
    list.AddCopy(Item(7, kTerminAllDay, day, {}, false, "live 7"));
    list.AddCopy(Item(3, kTerminTimed, CDate(4, 5, 2020), CTimeOfDay(9, 0), false, "day before"));
    list.Sort();
    // Trace from [cancelled 5, live 7, day before]: live 7 swaps ahead by the cancelled rule, then
    // day before swaps to the front, leaving cancelled 5 at position 1; comparing live 7 with it
    // swaps them again.
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"day before", "live 7", "cancelled 5"}));

    CTerminList swapped;
    swapped.AddCopy(Item(7, kTerminAllDay, day, {}, false, "live 7"));
    swapped.AddCopy(Item(5, kTerminAllDay, day, {}, true, "cancelled 5"));
    swapped.Sort();
    // Here the smaller id puts cancelled 5 first in the single comparison made.
    EXPECT_EQ(Tags(swapped), (std::vector<std::string>{"cancelled 5", "live 7"}));
}

TEST(SortRules, EntriesWithoutStartDateKeepTheirPlaces) {
    CTerminList list;
    list.AddCopy(Item(1, kTerminTimed, CDate(9, 1, 2010), CTimeOfDay(9, 0), false, "9th"));
    list.AddCopy(Item(2, kTerminAnniversary, CDate(), {}, false, "undated"));
    list.AddCopy(Item(3, kTerminTimed, CDate(8, 1, 2010), CTimeOfDay(9, 0), false, "8th"));
    list.AddCopy(Item(4, kTerminTimed, CDate(8, 1, 2010), CTimeOfDay(), false, "8th untimed"));
    list.Sort();
    // The undated entry never moves; around it the untimed 8th (key 0) goes before the 8th at
    // 09:00, and both go before the 9th.
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"8th untimed", "undated", "8th", "9th"}));
}

// ---------------------------------------------------------------------------
// The list.

TEST(TerminList, OutOfRangeGivesAnEmptyEntry) {
    CTerminList list;
    // AddCopy returns the index of the new entry.
    EXPECT_EQ(list.AddCopy(Timed(CDate(1, 1, 2010), 9, 0, "a")), 0);
    EXPECT_EQ(list.AddCopy(Timed(CDate(2, 1, 2010), 9, 0, "b")), 1);
    // Indexes outside the list give an empty entry or date instead of failing; Swap and RemoveAt
    // with such an index do nothing, as the rest of the test shows.
    EXPECT_TRUE(list.GetAt(2).startDate.IsEmpty());
    EXPECT_TRUE(list.GetAt(-1).text.empty());
    EXPECT_TRUE(list.StartDateAt(2).IsEmpty());
    EXPECT_TRUE(list.EndDateAt(-1).IsEmpty());
    list.Swap(0, 1);
    list.Swap(0, 5);
    EXPECT_EQ(list.GetAt(0).text, "b");
    list.RemoveAt(0);
    list.RemoveAt(3);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0).text, "a");
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
}

struct OccurrenceDates {
    const char* name;
    CDate start;
    CDate end;
};

void PrintTo(const OccurrenceDates& row, std::ostream* out) { *out << row.name; }

class OccurrenceDatesTest : public ::testing::TestWithParam<OccurrenceDates> {};

// One occurrence of a monthly record from 31.01.2010 is added with the row's dates and cancelled
// set; its dates must come back unchanged, including the stored day, with no recurrence, the
// record's text and time, and the record's cancelled dates shared rather than copied.
TEST_P(OccurrenceDatesTest, AnOccurrenceGivesBackItsDatesExactly) {
    CTermin record = Timed(CDate(31, 1, 2010), 9, 0, "Monatlich", kRecurrenceMonthly);
    record.cancelled.Add(CDate(31, 3, 2010));
    CTerminList list;
    ASSERT_TRUE(list.ShareRecord(record));
    ASSERT_EQ(list.AddOccurrence(GetParam().start, GetParam().end, true), 0);
    const CTermin entry = list.GetAt(0);
    EXPECT_EQ(entry.startDate.GetStoredDay(), GetParam().start.GetStoredDay());
    EXPECT_EQ(entry.startDate, GetParam().start);
    EXPECT_EQ(entry.endDate.GetStoredDay(), GetParam().end.GetStoredDay());
    EXPECT_EQ(entry.endDate, GetParam().end);
    EXPECT_EQ(entry.recurrence, kRecurrenceNone);
    EXPECT_TRUE(entry.occurrenceCancelled);
    EXPECT_EQ(entry.text, "Monatlich");
    EXPECT_EQ(entry.startTime, CTimeOfDay(9, 0));
    EXPECT_TRUE(entry.cancelled.SharesWith(list.RecordAt(0).cancelled));
    EXPECT_EQ(list.StartDateAt(0), GetParam().start);
    EXPECT_EQ(list.EndDateAt(0).GetStoredDay(), GetParam().end.GetStoredDay());
    EXPECT_EQ(list.EndDateAt(0), GetParam().end);
}

// Shifts a copy, so the caller's date is left as it is; GetStoredDay is checked apart from
// equality because a date moved on from the 31st may keep a day its month does not have.
CDate MonthsAfter(CDate date, int months) {
    date.AddMonths(months, 0);
    return date;
}

const OccurrenceDates kOccurrenceDates[] = {
    {"OneDay", CDate(5, 3, 2010), CDate(5, 3, 2010)},
    {"EmptyEnd", CDate(5, 3, 2010), CDate()},
    {"StoredDayBeyondTheMonth", MonthsAfter(CDate(31, 1, 2010), 1), MonthsAfter(CDate(31, 1, 2010), 1)},
    {"EndBeforeStart", CDate(5, 3, 2010), CDate(1, 1, 1980)},
    {"LastYearOfSeries", CDate(31, 12, 2100), CDate(31, 12, 2100)},
    {"BeyondTheLastYear", MonthsAfter(CDate(31, 12, 2100), 1), MonthsAfter(CDate(31, 12, 2100), 13)},
};

INSTANTIATE_TEST_SUITE_P(Dates, OccurrenceDatesTest, ::testing::ValuesIn(kOccurrenceDates), testutil::RowName());

// ShareRecord copies the record when it is called; edits to the record object afterwards only
// reach occurrences added after the next share.
TEST(TerminList, OccurrencesShareOneCopyMadeBeforeTheRecordChanges) {
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly);
    CTerminList list;
    ASSERT_TRUE(list.ShareRecord(record));
    list.AddOccurrence(CDate(4, 1, 2010), CDate(4, 1, 2010), false);
    list.AddOccurrence(CDate(11, 1, 2010), CDate(11, 1, 2010), false);
    // The same object loaded with the next record, as a walk through the file does it.
    record.text = "Turnen";
    record.startTime = CTimeOfDay(7, 0);
    ASSERT_TRUE(list.ShareRecord(record));
    list.AddOccurrence(CDate(5, 1, 2010), CDate(5, 1, 2010), false);
    record.text = "danach geändert";
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"Chor", "Chor", "Turnen"}));
    EXPECT_EQ(list.GetAt(1).startTime, CTimeOfDay(18, 0));
    EXPECT_EQ(list.RecordAt(1).recurrence, kRecurrenceWeekly) << "the shared record stays as it is";
    EXPECT_EQ(list.RecordAt(1).startDate, CDate(4, 1, 2010));
    EXPECT_EQ(list.GetRecordCopyCount(), 2);

    // Sharing the changed record makes a third copy; sharing again before any occurrence took it
    // replaces that copy, so the count stays at 3.
    EXPECT_TRUE(list.ShareRecord(record));
    EXPECT_EQ(list.GetRecordCopyCount(), 3);
    EXPECT_TRUE(list.ShareRecord(record));
    EXPECT_EQ(list.GetRecordCopyCount(), 3) << "a shared copy no occurrence took is not kept";
}

TEST(TerminList, RemovingTheLastOccurrenceFreesTheRecordCopy) {
    CTerminList list;
    // AddOccurrence returns the new index, or -1 while no record is shared.
    EXPECT_EQ(list.AddOccurrence(CDate(4, 1, 2010), CDate(4, 1, 2010), false), -1) << "no record shared";
    ASSERT_TRUE(list.ShareRecord(Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly)));
    list.AddOccurrence(CDate(4, 1, 2010), CDate(4, 1, 2010), false);
    list.AddOccurrence(CDate(11, 1, 2010), CDate(11, 1, 2010), true);
    list.AddCopy(Item(1, kTerminTimed, CDate(5, 1, 2010), CTimeOfDay(9, 0), false, "Einmal"));
    // The shared series record and the plain copy of "Einmal" each count as one record copy.
    ASSERT_EQ(list.GetRecordCopyCount(), 2);

    list.RemoveAt(0);
    EXPECT_EQ(list.GetRecordCopyCount(), 2) << "one occurrence still refers to it";
    EXPECT_EQ(list.GetAt(0).startDate, CDate(11, 1, 2010));
    // The list is now [11th, Einmal], so the new occurrence goes at index 2.
    EXPECT_EQ(list.AddOccurrence(CDate(18, 1, 2010), CDate(18, 1, 2010), false), 2) << "still shared";
    list.RemoveAt(0);
    // Index 0 removes the 11th, and index 1 then removes the 18th.
    list.RemoveAt(1);
    EXPECT_EQ(list.GetRecordCopyCount(), 1);
    EXPECT_EQ(list.AddOccurrence(CDate(25, 1, 2010), CDate(25, 1, 2010), false), -1) << "its copy is gone";
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"Einmal"}));

    // A freed place takes the next copy.
    CTermin daily = Item(2, kTerminTimed, CDate(6, 1, 2010), CTimeOfDay(8, 0), false, "Neu");
    daily.recurrence = kRecurrenceDaily;
    ASSERT_TRUE(list.ShareRecord(daily));
    list.AddOccurrence(CDate(6, 1, 2010), CDate(6, 1, 2010), false);
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"Einmal", "Neu"}));
    // RemoveRecord removes every entry with that record id and returns how many it removed.
    EXPECT_EQ(list.RemoveRecord(list.GetAt(0).GetRecordId()), 1);
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"Neu"}));
    EXPECT_EQ(list.GetRecordCopyCount(), 1);
}

// ---------------------------------------------------------------------------
// The cache on a data folder.

class CacheTest : public ::testing::Test {
protected:
    // Inserts into the record file of the test's data folder and returns the id it was given.
    std::uint32_t Store(CTermin record) {
        EXPECT_TRUE(record.Insert());
        return record.GetRecordId();
    }
    std::vector<std::string> Content() const {
        std::vector<std::string> lines;
        for (int i = 0; i < cache.GetList().GetSize(); ++i) {
            const CTermin& entry = cache.GetList().GetAt(i);
            // Each entry as "ISO start date, title", with " cancelled" for a cancelled occurrence.
            lines.push_back(Iso(entry.startDate) + " " + entry.GetTitle() + (entry.occurrenceCancelled ? " cancelled" : ""));
        }
        return lines;
    }

    ScopedDataFolder data;
    FakeContacts contacts;
    CTerminCache cache;
};

TEST_F(CacheTest, RangesWithinTheCachedOneDoNotReadTheFile) {
    Store(Timed(CDate(1, 3, 2010), 9, 0, "Erster"));
    cache.Fill(CDate(1, 3, 2010), CDate(31, 3, 2010), false);
    EXPECT_EQ(cache.GetFrom(), CDate(1, 3, 2010));
    EXPECT_EQ(cache.GetTo(), CDate(31, 3, 2010));
    Store(Timed(CDate(5, 3, 2010), 9, 0, "Später gespeichert"));

    // An unforced fill of a range within the cached one leaves the list as it is: the file is not
    // read, so the record stored later is missing, and Erster on 01.03.2010 stays although it lies
    // before the range.
    cache.Fill(CDate(2, 3, 2010), CDate(10, 3, 2010), false);
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-03-01 Erster"})) << "the cached range holds it";
    cache.Fill(CDate(2, 3, 2010), CDate(10, 3, 2010), true);
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-03-05 Später gespeichert"})) << "forced";
    cache.Fill(CDate(1, 3, 2010), CDate(10, 3, 2010), false);
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-03-01 Erster", "2010-03-05 Später gespeichert"}))
        << "a range reaching beyond the cached one";
}

TEST_F(CacheTest, CopiesOfASeriesShareTheRecordsTextAndCancelledDates) {
    CTermin series = Timed(CDate(4, 1, 2010), 18, 0, "Chor\nGemeindehaus", kRecurrenceWeekly);
    series.cancelled.Add(CDate(18, 1, 2010));
    Store(series);
    // A weekly series from 04.01.2010 falls on the 4th, 11th, 18th and 25th of January, so there
    // are four entries, the cancelled 18th included.
    cache.Fill(CDate(1, 1, 2010), CDate(31, 1, 2010), true);
    const CTerminList& list = cache.GetList();
    ASSERT_EQ(list.GetSize(), 4);
    for (int i = 1; i < list.GetSize(); ++i) {
        EXPECT_TRUE(list.GetAt(i).text.SharesWith(list.GetAt(0).text));
        EXPECT_TRUE(list.GetAt(i).cancelled.SharesWith(list.GetAt(0).cancelled));
        EXPECT_EQ(list.GetAt(i).GetRecordId(), list.GetAt(0).GetRecordId());
    }
}

// One settings case; the comments name the settings keys the test writes.
struct ExternalRow {
    const char* name;
    int show;         // "GeburtstagAnzeigen"
    int contactType;  // "KontaktTyp"
    std::vector<std::string> expected;
};

const std::vector<ExternalRow>& ExternalRows() {
    static const std::vector<ExternalRow> rows = {
        {"SourceTwoShown", 1, 2, {"1970-03-12 Anna", "1985-03-20 Bernd", "2010-03-15 Termin"}},
        {"SourceZeroShown", 1, 0, {"1990-03-01 Carla", "2010-03-15 Termin"}},
        {"NoSourceChosen", 1, -1, {"2010-03-15 Termin"}},
        {"BirthdaysSwitchedOff", 0, 2, {"2010-03-15 Termin"}},
    };
    return rows;
}

void PrintTo(const ExternalRow& row, std::ostream* out) { *out << row.name; }

class ExternalBirthdayTest : public CacheTest, public ::testing::WithParamInterface<ExternalRow> {};

TEST_P(ExternalBirthdayTest, SettingsChooseTheSource) {
    // Dora's birthday is in April and Ohne has no date, so neither appears in March; Carla is the
    // only contact of type 0.
    contacts.contacts = {{1, 2, "Anna", CDate(12, 3, 1970)},  {2, 2, "Bernd", CDate(20, 3, 1985)},
                         {3, 2, "Dora", CDate(12, 4, 1970)},  {4, 2, "Ohne", CDate()},
                         {5, 0, "Carla", CDate(1, 3, 1990)}};
    data.Setting("GeburtstagAnzeigen", GetParam().show);
    data.Setting("KontaktTyp", GetParam().contactType);
    data.Setting("GebGruppe", 6);
    Store(Timed(CDate(15, 3, 2010), 9, 0, "Termin"));
    cache.Fill(CDate(1, 3, 2010), CDate(31, 3, 2010), true);
    EXPECT_EQ(Content(), GetParam().expected);
    for (int i = 0; i < cache.GetList().GetSize(); ++i) {
        const CTermin& entry = cache.GetList().GetAt(i);
        // Only external birthdays take the group from "GebGruppe"; every other entry keeps 0.
        EXPECT_EQ(entry.group, entry.kind == kTerminExternalBirthday ? 6 : 0) << entry.GetTitle();
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ExternalBirthdayTest, ::testing::ValuesIn(ExternalRows()), testutil::RowName());

TEST_F(CacheTest, BirthdaysFillHoldsEveryBirthdayUntilTheNextFill) {
    contacts.contacts = {{1, 2, "Extern", CDate(12, 8, 1960)}, {2, 2, "Ohne Datum", CDate()}};
    data.Setting("KontaktTyp", 2);
    Store(Timed(CDate(15, 3, 2010), 9, 0, "Termin"));
    Store(Birthday(CDate(12, 3, 1970), "Anna"));
    Store(Birthday(CDate(5, 6, 1985), "Hochzeit", 1));

    // A forced range fill comes first, so the unforced birthdays fill after it changes nothing.
    cache.Fill(CDate(1, 3, 2010), CDate(31, 3, 2010), true);
    cache.FillBirthdays(false);
    EXPECT_EQ(Content(), (std::vector<std::string>{"1970-03-12 Anna", "2010-03-15 Termin"})) << "not forced: nothing happens";

    cache.FillBirthdays(true);
    // A forced birthdays fill brings every stored birthday and every dated contact of the chosen
    // type, whatever their month; the contact without a date is left out.
    EXPECT_EQ(Content(), (std::vector<std::string>{"1970-03-12 Anna", "1985-06-05 Hochzeit", "1960-08-12 Extern"}));
    EXPECT_EQ(cache.GetFrom(), CDate(1, 1, 2008));
    EXPECT_EQ(cache.GetTo(), CDate(31, 12, 2008));

    cache.Fill(CDate(1, 6, 2008), CDate(30, 6, 2008), false);
    EXPECT_EQ(Content(), (std::vector<std::string>{"1985-06-05 Hochzeit"})) << "the birthdays fill forces the next fill";
    cache.FillBirthdays(false);
    EXPECT_EQ(Content(), (std::vector<std::string>{"1985-06-05 Hochzeit"})) << "after a range fill, only a forced one runs";
}

TEST_F(CacheTest, UpdateReplacesTheRecordsEntries) {
    CTermin series = Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly);
    const std::uint32_t id = Store(series);
    Store(Timed(CDate(12, 1, 2010), 7, 0, "Früh"));
    // In 11.01.2010 to 17.01.2010 the weekly series falls on the 11th.
    cache.Fill(CDate(11, 1, 2010), CDate(17, 1, 2010), true);
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-01-11 Chor", "2010-01-12 Früh"}));

    CTermin edited;
    ASSERT_TRUE(edited.Load(id));
    edited.startDate = edited.endDate = CDate(5, 1, 2010);
    edited.startTime = CTimeOfDay(6, 0);
    edited.text = "Chor (Dienstag)";
    ASSERT_TRUE(edited.Save());
    // After the edit the series starts on Tuesday 05.01.2010, so in this range it falls on the
    // 12th; at 06:00 it goes before Früh at 07:00.
    EXPECT_TRUE(cache.Update(edited, CDate(11, 1, 2010), CDate(17, 1, 2010)));
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-01-12 Chor (Dienstag)", "2010-01-12 Früh"}));

    EXPECT_TRUE(cache.RemoveRecord(id));
    // RemoveRecord returns false once the record has no entries left.
    EXPECT_FALSE(cache.RemoveRecord(id));
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-01-12 Früh"}));

    // The birthdays page adds an edited birthday with an empty range: one copy as stored.
    CTermin birthday = Birthday(CDate(12, 3, 1970), "Anna");
    EXPECT_TRUE(cache.Update(birthday, CDate(), CDate()));
    EXPECT_EQ(cache.GetList().GetSize(), 2);
    // Clear empties the list and the cached range.
    cache.Clear();
    EXPECT_EQ(cache.GetList().GetSize(), 0);
    EXPECT_TRUE(cache.GetFrom().IsEmpty());
    EXPECT_TRUE(cache.GetTo().IsEmpty());
}

TEST_F(CacheTest, AFillCopiesEachRecordOnceAndUpdateReplacesTheCopy) {
    CTermin series = Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly);
    series.cancelled.Add(CDate(18, 1, 2010));
    const std::uint32_t id = Store(series);
    Store(Timed(CDate(12, 1, 2010), 7, 0, "Früh"));
    cache.Fill(CDate(1, 1, 2010), CDate(31, 1, 2010), true);
    // One copy of the series record, shared by its occurrences, and one of Früh.
    EXPECT_EQ(cache.GetList().GetRecordCopyCount(), 2);
    const std::vector<std::string> filled = {"2010-01-04 Chor", "2010-01-11 Chor", "2010-01-12 Früh",
                                             "2010-01-18 Chor cancelled", "2010-01-25 Chor"};
    EXPECT_EQ(Content(), filled);

    CTermin edited;
    ASSERT_TRUE(edited.Load(id));
    edited.text = "Chor (neu)";
    edited.startTime = CTimeOfDay(6, 0);
    ASSERT_TRUE(edited.Save());
    EXPECT_EQ(Content(), filled) << "the cache keeps its own copy until told";

    EXPECT_TRUE(cache.Update(edited, CDate(1, 1, 2010), CDate(31, 1, 2010)));
    EXPECT_EQ(Content(), (std::vector<std::string>{"2010-01-04 Chor (neu)", "2010-01-11 Chor (neu)", "2010-01-12 Früh",
                                                   "2010-01-18 Chor (neu) cancelled", "2010-01-25 Chor (neu)"}));
    EXPECT_EQ(cache.GetList().GetAt(0).startTime, CTimeOfDay(6, 0));
    // Update takes a new copy for the edited record and frees the old one, so the count stays at
    // 2.
    EXPECT_EQ(cache.GetList().GetRecordCopyCount(), 2) << "the old copy is freed";
    EXPECT_TRUE(cache.RemoveRecord(id));
    EXPECT_EQ(cache.GetList().GetRecordCopyCount(), 1);
}

TEST_F(CacheTest, AddOccurrencesWithoutRangeOrRecurrenceAddsOneCopy) {
    CTerminCache other;
    const CTermin series = Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly);
    // With an empty start of the range the series gives one copy, recurrence kept, rather than
    // occurrences.
    other.AddOccurrences(series, CDate(), CDate(31, 1, 2010));
    // A record without recurrence gives one copy even when it lies outside the range.
    other.AddOccurrences(Timed(CDate(4, 6, 2010), 9, 0, "Einmal"), CDate(1, 1, 2010), CDate(31, 1, 2010));
    // A birthday stored with a recurrence (by another program) is still one yearly entry.
    CTermin recurringBirthday = Birthday(CDate(12, 1, 1970), "Anna");
    recurringBirthday.recurrence = kRecurrenceDaily;
    other.AddOccurrences(recurringBirthday, CDate(1, 1, 2010), CDate(31, 1, 2010));
    ASSERT_EQ(other.GetList().GetSize(), 3);
    EXPECT_EQ(other.GetList().GetAt(0).recurrence, kRecurrenceWeekly) << "the record as it is";
    EXPECT_EQ(other.GetList().GetAt(1).startDate, CDate(4, 6, 2010));
    EXPECT_EQ(other.GetList().GetAt(2).startDate, CDate(12, 1, 1970));
}

TEST_F(CacheTest, DamagedSeriesNeverLoop) {
    // Stored with a start in year 100 and no end: the walk is bounded by the
    // year 2100 and never starts from the first date.
    CTermin ancient = Entry(kTerminAllDay, CDate(), CDate(), kRecurrenceDaily, "alt");
    ancient.startDate.UnpackDate(100u << 16 | 1u << 8 | 1u);
    ancient.endDate = ancient.startDate;
    Store(ancient);
    CTermin lastYear = Entry(kTerminAllDay, CDate(1, 6, 2100), CDate(1, 6, 2100), kRecurrenceYearly, "2100");
    Store(lastYear);
    cache.Fill(CDate(30, 12, 2100), CDate(31, 12, 2100), true);
    // The daily series gives both days of the range; the yearly entry of 01.06.2100 has no date
    // inside it.
    EXPECT_EQ(Content(), (std::vector<std::string>{"2100-12-30 alt", "2100-12-31 alt"}));
}

}  // namespace
}  // namespace orvalo
