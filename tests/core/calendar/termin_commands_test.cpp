// Deleting or cancelling an occurrence, the search rule, and the clean-up.

#include "core/calendar/termin_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar/calendar_test_support.h"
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
    explicit ScriptedQuestions(std::vector<int> answers) : answers_(std::move(answers)) {}
    int Ask(int stringId, unsigned flags) override {
        asked.emplace_back(stringId, flags);
        return asked.size() <= answers_.size() ? answers_[asked.size() - 1] : kAnswerCancel;
    }
    std::vector<std::pair<int, unsigned>> asked;

private:
    std::vector<int> answers_;
};

constexpr unsigned kYesNoCancel = kAskYesNoCancel | kAskIconQuestion;
constexpr unsigned kOkCancel = kAskOkCancel | kAskIconQuestion | kAskDefaultButton2;

struct DeleteRow {
    const char* name;
    bool recurring;
    std::vector<CDate> cancelledBefore;
    CDate date;
    std::vector<int> answers;
    std::vector<std::pair<int, unsigned>> asked;
    bool changed;
    bool deleted;
    std::vector<CDate> cancelledAfter;  // when the record is still there
};

const std::vector<DeleteRow>& DeleteRows() {
    static const std::vector<DeleteRow> rows = {
        {"FirstOccurrenceDeletesTheSeriesOnOk", true, {}, CDate(4, 1, 2010), {kAnswerOk},
         {{1033, kOkCancel}}, true, true, {}},
        {"FirstOccurrenceKeptOnCancel", true, {}, CDate(4, 1, 2010), {kAnswerCancel},
         {{1033, kOkCancel}}, false, false, {}},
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

void PrintTo(const DeleteRow& row, std::ostream* out) { *out << row.name; }

class DeleteOrCancelTest : public ::testing::TestWithParam<DeleteRow> {
protected:
    testutil::ScopedDataFolder data;
};

TEST_P(DeleteOrCancelTest, AnswersDecide) {
    const DeleteRow& row = GetParam();
    CTermin record = Timed(CDate(4, 1, 2010), 18, 0, "Chor", row.recurring ? kRecurrenceWeekly : kRecurrenceNone);
    record.endDate = CDate(7, 1, 2010);
    for (const CDate& date : row.cancelledBefore) record.cancelled.Add(date);
    ASSERT_TRUE(record.Insert());

    ScriptedQuestions questions(row.answers);
    const DeleteOrCancelResult result = DeleteOrCancel(record.GetRecordId(), row.date, questions);
    EXPECT_EQ(questions.asked, row.asked);
    EXPECT_EQ(result.changed, row.changed);
    EXPECT_EQ(result.deleted, row.deleted);

    CTermin stored;
    ASSERT_EQ(stored.Load(record.GetRecordId()), !row.deleted);
    if (row.deleted) return;
    std::vector<std::string> cancelled;
    for (int i = 0; i < stored.cancelled.GetSize(); ++i) cancelled.push_back(Iso(stored.cancelled.GetAt(i)));
    std::vector<std::string> expected;
    for (const CDate& date : row.changed ? row.cancelledAfter : row.cancelledBefore) expected.push_back(Iso(date));
    EXPECT_EQ(cancelled, expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteOrCancelTest, ::testing::ValuesIn(DeleteRows()), testutil::RowName());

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
    const std::string before = data.RecordFile();

    ScriptedQuestions questions({kAnswerOk, kAnswerOk});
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

TEST(SearchTest, ExternalBirthdayByTheContactsName) {
    CTermin entry;
    entry.FromContact(ExternalContact{15, 2, "Erika Müller", CDate(29, 2, 1980)}, 4);
    EXPECT_TRUE(MatchesSearch(entry, "MÜLLER"));
}

TEST(RemoveOld, OnlyOneOffAppointmentsBeforeTheDate) {
    testutil::ScopedDataFolder data;
    struct Stored {
        const char* title;
        CTermin record;
        bool done;
    };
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
        entry.record.done = entry.done;
        ASSERT_TRUE(entry.record.Insert());
    }
    const auto remaining = [] {
        std::vector<std::string> titles;
        CTermin record;
        while (record.NextRecord()) titles.push_back(record.GetTitle());
        return titles;
    };
    EXPECT_EQ(RemoveOld(CDate(1, 1, 2010), true), 2);
    EXPECT_EQ(remaining(),
              (std::vector<std::string>{"offen", "bis ins neue Jahr", "am Stichtag", "Serie", "Geburtstag"}));
    EXPECT_EQ(RemoveOld(CDate(1, 1, 2010), false), 1);
    EXPECT_EQ(remaining(), (std::vector<std::string>{"bis ins neue Jahr", "am Stichtag", "Serie", "Geburtstag"}));
}

}  // namespace
}  // namespace orvalo
