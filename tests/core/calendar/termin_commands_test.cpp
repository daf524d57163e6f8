// Deleting or cancelling an occurrence, the search rule, and the clean-up.

#include "core/calendar/termin_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin_cache.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;
using testutil::Iso;
using testutil::Timed;

// Answers from a list (Cancel once it runs out) and records every question.
class ScriptedQuestions : public UserQuestions {
public:
    // The answers are kept in the order they will be given. Question n gets answers_[n-1].
    explicit ScriptedQuestions(std::vector<int> answers) : answers_(std::move(answers)) {}
    // The question is recorded before the answer is chosen, so asked.size() is the 1-based number
    // of this question. With answers {No, Ok}, the first two questions get No and Ok, and a third
    // would get kAnswerCancel.
    int Ask(int stringId, int flags) override {
        asked.emplace_back(stringId, flags);
        return asked.size() <= answers_.size() ? answers_[asked.size() - 1] : kAnswerCancel;
    }
    // Holds (stringId, flags) pairs in call order. Tests compare the whole vector, so an extra,
    // missing or reordered question fails them.
    std::vector<std::pair<int, int>> asked;

private:
    std::vector<int> answers_;
};

// These are the flags every expected yes/no/cancel question must carry.
constexpr int kYesNoCancel = kAskYesNoCancel | kAskIconQuestion;
// These are the flags every expected ok/cancel question must carry, with the second button as
// default.
constexpr int kOkCancel = kAskOkCancel | kAskIconQuestion | kAskDefaultButton2;

// Describes one scenario of the parameterised delete-or-cancel test.
struct DeleteRow {
    const char* name;
    bool recurring;
    // These dates are added to the record's cancelled list before it is inserted.
    std::vector<CDate> cancelledBefore;
    // This is the day passed to DeleteOrCancel, as if the user had picked it in the calendar.
    CDate date;
    // Answers given to the questions in order. Any question beyond them is answered Cancel.
    std::vector<int> answers;
    // Expected questions in order, as (string id, flags).
    std::vector<std::pair<int, int>> asked;
    // Expected result.changed, which also decides whether cancelledAfter or cancelledBefore is
    // compared.
    bool changed;
    bool deleted;
    std::vector<CDate> cancelledAfter;  // when the record is still there
};

// A function-local static keeps the rows alive for ValuesIn for the whole run. The record's first
// occurrence covers 4 to 7 Jan 2010. So 6 Jan falls inside it, 28 Dec 2009 lies before the series,
// and 18 Jan is the third weekly occurrence (4, 11, 18). In the "CancelledDayYes" row, only 18 Jan
// is removed, so 11 Jan stays cancelled.
const std::vector<DeleteRow>& DeleteRows() {
    static const std::vector<DeleteRow> rows = {
        {"FirstOccurrenceNoThenOkDeletesTheSeries", true, {}, CDate(4, 1, 2010), {kAnswerNo, kAnswerOk},
         {{1032, kYesNoCancel}, {1033, kOkCancel}}, true, true, {}},
        {"FirstOccurrenceKeptOnCancel", true, {}, CDate(4, 1, 2010), {kAnswerCancel},
         {{1032, kYesNoCancel}}, false, false, {}},
        {"LaterDayOfTheFirstOccurrenceAsksTheSame", true, {}, CDate(6, 1, 2010), {kAnswerCancel},
         {{1032, kYesNoCancel}}, false, false, {}},
        {"DayBeforeTheSeriesAsksForTheSeries", true, {}, CDate(28, 12, 2009), {kAnswerCancel},
         {{1033, kOkCancel}}, false, false, {}},
        {"LaterOccurrenceYesCancelsThatDay", true, {}, CDate(18, 1, 2010), {kAnswerYes},
         {{1032, kYesNoCancel}}, true, false, {CDate(18, 1, 2010)}},
        {"LaterOccurrenceCancelChangesNothing", true, {}, CDate(18, 1, 2010), {kAnswerCancel},
         {{1032, kYesNoCancel}}, false, false, {}},
        {"LaterOccurrenceNoThenOkDeletes", true, {}, CDate(18, 1, 2010), {kAnswerNo, kAnswerOk},
         {{1032, kYesNoCancel}, {1033, kOkCancel}}, true, true, {}},
        {"LaterOccurrenceNoThenCancelKeeps", true, {}, CDate(18, 1, 2010), {kAnswerNo, kAnswerCancel},
         {{1032, kYesNoCancel}, {1033, kOkCancel}}, false, false, {}},
        {"CancelledDayYesTakesTheCancellationBack", true, {CDate(11, 1, 2010), CDate(18, 1, 2010)}, CDate(18, 1, 2010),
         {kAnswerYes}, {{1031, kYesNoCancel}}, true, false, {CDate(11, 1, 2010)}},
        {"CancelledDayNoThenOkDeletes", true, {CDate(18, 1, 2010)}, CDate(18, 1, 2010), {kAnswerNo, kAnswerOk},
         {{1031, kYesNoCancel}, {1033, kOkCancel}}, true, true, {}},
        {"SingleAppointmentAsksOnce", false, {}, CDate(4, 1, 2010), {kAnswerOk},
         {{1034, kOkCancel}}, true, true, {}},
        {"SingleAppointmentOnALaterDay", false, {}, CDate(6, 1, 2010), {kAnswerCancel},
         {{1034, kOkCancel}}, false, false, {}},
    };
    return rows;
}

// Lets gtest print a failing parameter by its row name instead of its bytes.
void PrintTo(const DeleteRow& row, std::ostream* out) { *out << row.name; }

// The fixture keeps a ScopedDataFolder alive for each instance, so the records of one row do not
// reach the next.
class DeleteOrCancelTest : public ::testing::TestWithParam<DeleteRow> {
protected:
    testutil::ScopedDataFolder data;
};

// Each row builds a weekly or one-off record at 18:00 on 4 Jan 2010 and calls DeleteOrCancel once.
// The test then checks three things: the exact questions asked, the result flags, and the stored
// outcome. The outcome is either no record at all or the expected list of cancelled dates.
TEST_P(DeleteOrCancelTest, AnswersDecide) {
    const DeleteRow& row = GetParam();
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor", row.recurring ? kRecurrenceWeekly : kRecurrenceNone);
    // With the end on 7 Jan, the first occurrence spans four days. That is why the 6 Jan row is
    // treated like the first day.
    record.endDate = CDate(7, 1, 2010);
    for (const CDate& date : row.cancelledBefore) record.cancelled.Add(date);
    ASSERT_TRUE(record.Insert());

    ScriptedQuestions questions(row.answers);
    // DeleteOrCancel reads the record by id. The test relies only on what it asks, on its result
    // flags and on what ends up stored.
    const DeleteOrCancelResult result = DeleteOrCancel(record.GetRecordId(), row.date, questions);
    EXPECT_EQ(questions.asked, row.asked);
    EXPECT_EQ(result.changed, row.changed);
    EXPECT_EQ(result.deleted, row.deleted);

    CTermin stored;
    // Load must succeed exactly when the record was not deleted, which catches a deletion the
    // result flags do not report.
    ASSERT_EQ(stored.Load(record.GetRecordId()), !row.deleted);
    if (row.deleted) return;
    std::vector<std::string> cancelled;
    // ISO strings make a mismatch readable in the failure message and compare dates by value.
    for (int i = 0; i < stored.cancelled.GetSize(); ++i) cancelled.push_back(Iso(stored.cancelled.GetAt(i)));
    std::vector<std::string> expected;
    // When nothing changed, the stored list must equal the one inserted, so a Cancel answer may
    // not touch the record.
    for (const CDate& date : row.changed ? row.cancelledAfter : row.cancelledBefore) expected.push_back(Iso(date));
    EXPECT_EQ(cancelled, expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteOrCancelTest, ::testing::ValuesIn(DeleteRows()), testutil::RowName());

// The days on which the cache shows the record in from..to, as the agenda lists them.
std::vector<std::string> AgendaDays(std::uint32_t recordId, const CDate& from, const CDate& to) {
    CTerminCache cache;
    cache.Fill(from, to, true);
    std::vector<std::string> days;
    for (int i = 0; i < cache.GetList().GetSize(); ++i) {
        const CTermin& entry = cache.GetList().GetAt(i);
        if (entry.GetRecordId() == recordId && !entry.occurrenceCancelled) days.push_back(Iso(entry.startDate));
    }
    return days;
}

// Answering Yes on the first day of a series adds no cancelled date. Instead the record itself
// moves one week on, and every other field stays as it was.
TEST(DeleteOrCancel, OnlyTheFirstDayMovesTheSeriesStartAWeekOn) {
    testutil::ScopedDataFolder data;
    testutil::ScopedFixedClock clock(2010, 1, 1);
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor\nim Gemeindehaus", kRecurrenceWeekly);
    record.group = 3;
    record.reminderChoice = 10;  // one day before
    InitialReminder(record);
    // A reminder choice of 10 on an occurrence of 4 Jan gives 3 Jan, one day earlier. This
    // precondition is what makes the moved value below meaningful.
    ASSERT_EQ(Iso(record.reminderDate), "2010-01-03");
    ASSERT_TRUE(record.Insert());

    ScriptedQuestions questions({kAnswerYes});
    const DeleteOrCancelResult result = DeleteOrCancel(record.GetRecordId(), CDate(4, 1, 2010), questions);
    EXPECT_EQ(questions.asked, (std::vector<std::pair<int, int>>{{1032, kYesNoCancel}}));
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.deleted);

    CTermin stored;
    ASSERT_TRUE(stored.Load(record.GetRecordId()));
    EXPECT_EQ(Iso(stored.startDate), "2010-01-11");
    // Start and end move together, by seven days each.
    EXPECT_EQ(Iso(stored.endDate), "2010-01-11");
    EXPECT_EQ(stored.text.str(), "Chor\nim Gemeindehaus");
    EXPECT_EQ(stored.group, 3);
    EXPECT_EQ(stored.recurrence, kRecurrenceWeekly);
    EXPECT_EQ(stored.startTime, CTimeOfDay(18, 0));
    EXPECT_EQ(stored.reminderChoice, 10);
    // The reminder moves with the start by the same seven days, from 3 Jan to 10 Jan.
    EXPECT_EQ(Iso(stored.reminderDate), "2010-01-10") << "the reminder of the dropped day moves on";
    // The agenda for January no longer shows 4 Jan and shows no cancelled entry for it. The series
    // simply begins on the 11th.
    EXPECT_EQ(AgendaDays(record.GetRecordId(), CDate(1, 1, 2010), CDate(31, 1, 2010)),
              (std::vector<std::string>{"2010-01-11", "2010-01-18", "2010-01-25"}));
}

// The monthly series falls on the 31st. Its next occurrence, 28 Feb, is cancelled, so the new
// start goes to 31 Mar. The agenda then shows 31 May and 30 Jun, so the day of month stays 31
// rather than drifting to the shortened day. 30 Apr stays cancelled and is left out.
TEST(DeleteOrCancel, FirstDayPassesOverCancelledDaysAndKeepsTheMonthDay) {
    testutil::ScopedDataFolder data;
    CTermin record = Entry(kTerminAllDay, CDate(31, 1, 2010), CDate(31, 1, 2010), kRecurrenceMonthly, "Miete");
    record.cancelled.Add(CDate(28, 2, 2010));
    record.cancelled.Add(CDate(30, 4, 2010));
    ASSERT_TRUE(record.Insert());
    ScriptedQuestions questions({kAnswerYes});
    EXPECT_TRUE(DeleteOrCancel(record.GetRecordId(), CDate(31, 1, 2010), questions).changed);

    CTermin stored;
    ASSERT_TRUE(stored.Load(record.GetRecordId()));
    EXPECT_EQ(Iso(stored.startDate), "2010-03-31");
    ASSERT_EQ(stored.cancelled.GetSize(), 1) << "a cancelled day before the new start is dropped";
    EXPECT_EQ(Iso(stored.cancelled.GetAt(0)), "2010-04-30");
    EXPECT_EQ(AgendaDays(record.GetRecordId(), CDate(1, 1, 2010), CDate(30, 6, 2010)),
              (std::vector<std::string>{"2010-03-31", "2010-05-31", "2010-06-30"}));
}

// With the series ending on 10 Jan, the next weekly date (11 Jan) lies past the end. So the only
// question asked is the one for the whole series, and Cancel leaves everything as it was.
TEST(DeleteOrCancel, FirstDayOfASeriesWithoutAnotherOccurrenceOffersOnlyTheWhole) {
    testutil::ScopedDataFolder data;
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly);
    record.recurrenceEnd = CDate(10, 1, 2010);
    ASSERT_TRUE(record.Insert());
    ScriptedQuestions questions({kAnswerCancel});
    EXPECT_FALSE(DeleteOrCancel(record.GetRecordId(), CDate(4, 1, 2010), questions).changed);
    EXPECT_EQ(questions.asked, (std::vector<std::pair<int, int>>{{1033, kOkCancel}}));
}

// The first call cancels 18 Jan after question 1032. The second call, on the same day, asks 1031
// instead, and Yes removes the cancellation again.
TEST(DeleteOrCancel, CancellingTwiceOffersToTakeItBack) {
    testutil::ScopedDataFolder data;
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor", kRecurrenceWeekly);
    ASSERT_TRUE(record.Insert());
    ScriptedQuestions questions({kAnswerYes, kAnswerYes});
    EXPECT_TRUE(DeleteOrCancel(record.GetRecordId(), CDate(18, 1, 2010), questions).changed);
    EXPECT_TRUE(DeleteOrCancel(record.GetRecordId(), CDate(18, 1, 2010), questions).changed);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0].first, 1032);
    EXPECT_EQ(questions.asked[1].first, 1031);
    CTermin stored;
    ASSERT_TRUE(stored.Load(record.GetRecordId()));
    EXPECT_EQ(stored.cancelled.GetSize(), 0) << "the occurrence takes place again";
}

TEST(DeleteOrCancel, NothingToLoadAsksNothing) {
    testutil::ScopedDataFolder data;
    testutil::FakeContacts contacts;
    contacts.contacts = {{15, 2, "Erika", CDate(29, 2, 1980)}};
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor");
    ASSERT_TRUE(record.Insert());
    // This snapshot of the record file proves afterwards that no call wrote anything.
    const std::string before = data.RecordFile();

    // The Ok answers are ready so that any question asked here would confirm a deletion. The check
    // that asked stays empty is therefore strict.
    ScriptedQuestions questions({kAnswerOk, kAnswerOk});
    // The list holds an id never inserted, a high id, and an external id for source 3, which
    // FakeContacts does not hold. None of these has a record to load.
    for (std::uint32_t id : {99u, 0x80000001u, CTermin::kFirstExternalId + (3u << 24) + 15u}) {
        const DeleteOrCancelResult result = DeleteOrCancel(id, CDate(4, 1, 2010), questions);
        EXPECT_FALSE(result.changed || result.deleted) << id;
    }
    EXPECT_TRUE(questions.asked.empty());

    // An external birthday can be asked about, but deleting it is refused.
    const DeleteOrCancelResult external =
        DeleteOrCancel(CTermin::kFirstExternalId + (2u << 24) + 15u, CDate(28, 2, 2010), questions);
    EXPECT_FALSE(external.changed || external.deleted);
    EXPECT_EQ(data.RecordFile(), before);
}

struct SearchRow {
    const char* name;
    const char* text;
    const char* search;
    bool matches;
};

// Matching ignores case, including umlauts, accented capitals and the capital sharp s. It also
// ignores line breaks in both the text and the search, and an empty search matches everything. An
// umlaut is still not equal to its base letter.
const SearchRow kSearches[] = {
    {"InsideAWord", "Zahnarzt", "arzt", true},
    {"SecondLineInCapitals", "Termin\nbeim ARZT", "arzt", true},
    {"UmlautLowerFindsCapital", "Übung im Verein", "übung", true},
    {"UmlautCapitalFindsLower", "Chorübung", "ÜBUNG", true},
    {"CapitalSharpSFindsSharpS", "Hauptstraße 5", "STRAẞE", true},
    {"AccentedLetters", "ÉCLAIRS kaufen", "éclairs", true},
    {"LineBreaksDoNotCount", "Zahn\r\narzt", "zahnarzt", true},
    {"LineBreakInTheSearch", "Zahnarzt", "zahn\narzt", true},
    {"EmptySearchMatchesAll", "Zahnarzt", "", true},
    {"NotThere", "Zahnarzt", "augen", false},
    {"UmlautIsNotItsBaseLetter", "Übung", "ubung", false},
};

class SearchTest : public ::testing::TestWithParam<SearchRow> {};

TEST_P(SearchTest, MatchesSearch) {
    const CTermin entry = Entry(kTerminTimed, CDate(1, 1, 2010), CDate(1, 1, 2010), 0, GetParam().text);
    EXPECT_EQ(MatchesSearch(entry, GetParam().search), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Texts, SearchTest, ::testing::ValuesIn(kSearches), testutil::RowName());

// For an external birthday, the contact's name is searched case-insensitively, umlaut included.
TEST(SearchTest, ExternalBirthdayByTheContactsName) {
    CTermin entry;
    entry.FromContact(ExternalContact{15, 2, "Erika Müller", CDate(29, 2, 1980)}, 4);
    EXPECT_TRUE(MatchesSearch(entry, "MÜLLER"));
}

// RemoveOld deletes one-off appointments that ended before the date and returns their count.
// Series, anniversaries, entries reaching the date, and entries on the date itself all stay.
TEST(RemoveOld, OnlyOneOffAppointmentsBeforeTheDate) {
    testutil::ScopedDataFolder data;
    struct Stored {
        const char* title;
        CTermin record;
        bool done;
    };
    // This entry has an empty end date. The first call still removes it, as done and before the
    // date.
    CTermin endless = Entry(kTerminAllDay, CDate(1, 1, 2009), CDate(), 0, "ohne Enddatum");
    CTermin spanning = Entry(kTerminAllDay, CDate(20, 12, 2009), CDate(5, 1, 2010), 0, "bis ins neue Jahr");
    std::vector<Stored> stored = {
        {"erledigt", Timed(CDate(3, 3, 2009), 9, 0, "erledigt"), true},
        {"offen", Timed(CDate(3, 3, 2009), 9, 0, "offen"), false},
        {"ohne Enddatum", endless, true},
        {"bis ins neue Jahr", spanning, true},
        {"am Stichtag", Timed(CDate(1, 1, 2010), 9, 0, "am Stichtag"), true},
        {"Serie", Timed(CDate(3, 3, 2005), 9, 0, "Serie", kRecurrenceWeekly), true},
        {"Geburtstag", Birthday(CDate(3, 3, 1970), "Geburtstag"), true},
    };
    for (Stored& entry : stored) {
        // The done flag is set before Insert, so it is stored with each record.
        entry.record.done = entry.done;
        ASSERT_TRUE(entry.record.Insert());
    }
    // Reads every stored record with NextRecord and lists the titles in storage order.
    const auto remaining = [] {
        std::vector<std::string> titles;
        CTermin record;
        while (record.NextRecord()) titles.push_back(record.GetTitle());
        return titles;
    };
    // With true, only the done entries go: "erledigt" and "ohne Enddatum". "bis ins neue Jahr"
    // runs to 5 Jan and so stays.
    EXPECT_EQ(RemoveOld(CDate(1, 1, 2010), true), 2);
    EXPECT_EQ(remaining(),
              (std::vector<std::string>{"offen", "bis ins neue Jahr", "am Stichtag", "Serie", "Geburtstag"}));
    // With false, done no longer matters, so the open one-off "offen" is removed as well.
    EXPECT_EQ(RemoveOld(CDate(1, 1, 2010), false), 1);
    EXPECT_EQ(remaining(), (std::vector<std::string>{"bis ins neue Jahr", "am Stichtag", "Serie", "Geburtstag"}));
}

}  // namespace
}  // namespace orvalo
