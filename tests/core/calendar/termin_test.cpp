// CTermin beyond its stored fields: external ids, the refusals, copies,
// contacts, cancelled dates.

#include "core/calendar/termin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/storage/storage_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::Entry;
using testutil::FakeContacts;
using testutil::ScopedDataFolder;

// The record as the file would hold it.
std::vector<std::uint8_t> Serialised(const CTermin& entry) {
    // Exchange is non-const, so the const_cast lets a const entry be written. Tests compare these
    // bytes to check that two records agree in every stored field.
    CVarArchive archive;
    const_cast<CTermin&>(entry).Exchange(archive);
    const auto bytes = archive.GetBytes();
    return {bytes.begin(), bytes.end()};
}

class TerminTest : public ::testing::Test {
protected:
    // The contacts cover three sources, the largest 24-bit number and a contact without a
    // birthday. GebGruppe 9 is the group that loaded external birthdays must get.
    TerminTest() {
        contacts.contacts = {
            {15, 2, "Erika Muster", CDate(29, 2, 1980)},
            {42, 0, "Otto Normal", CDate(3, 10, 1990)},
            {0xFFFFFF, 0, "Letzte Nummer", CDate(1, 1, 2000)},
            {7, 1, "Ohne Geburtstag", CDate()},
        };
        data.Setting("GebGruppe", 9);
    }

    ScopedDataFolder data;
    FakeContacts contacts;
    testutil::RecordingErrorSink sink;
};

struct ExternalIdRow {
    const char* name;
    std::uint32_t id;
    int source;  // what the contact source is asked for
    std::int32_t number;
    bool found;
};

// Each id is kFirstExternalId plus the source shifted left 24 plus the number, so the number takes
// the low 24 bits. UnknownContact asks source 3, which the fixture lacks, so Load fails. HighestId
// expects source 0x8F and number 0xFFFFFF.
const ExternalIdRow kExternalIds[] = {
    {"SourceInBitsAbove24", CTermin::kFirstExternalId + (2u << 24) + 15u, 2, 15, true},
    {"SmallValueIsSourceZero", CTermin::kFirstExternalId + 42u, 0, 42, true},
    {"LargestNumberOfSourceZero", CTermin::kFirstExternalId + 0xFFFFFFu, 0, 0xFFFFFF, true},
    {"SourceOneNumberSeven", CTermin::kFirstExternalId + (1u << 24) + 7u, 1, 7, true},
    {"UnknownContact", CTermin::kFirstExternalId + (3u << 24) + 15u, 3, 15, false},
    {"HighestId", 0xFFFFFFFFu, 0x8F, 0xFFFFFF, false},
};

class ExternalIdTest : public TerminTest, public ::testing::WithParamInterface<ExternalIdRow> {};

// Every external id reaches the contact source exactly once with its decoded source and number. A
// loaded birthday refuses Save, Delete and Insert while keeping its id, and the record file is
// never created.
TEST_P(ExternalIdTest, LoadAsksTheContactSourceAndNothingIsEverWritten) {
    const ExternalIdRow& row = GetParam();
    CTermin entry;
    EXPECT_EQ(entry.Load(row.id), row.found);
    ASSERT_EQ(contacts.asked.size(), 1u);
    EXPECT_EQ(contacts.asked[0].first, row.source);
    EXPECT_EQ(contacts.asked[0].second, row.number);
    if (!row.found) return;
    EXPECT_EQ(entry.GetRecordId(), row.id);
    EXPECT_TRUE(entry.IsExternal());
    EXPECT_EQ(entry.kind, kTerminExternalBirthday);
    EXPECT_EQ(entry.group, 9) << "the group of GebGruppe";
    EXPECT_EQ(entry.contactSource, row.source);
    EXPECT_EQ(entry.contactNumber, row.number);

    entry.text = "geändert";
    EXPECT_FALSE(entry.Save());
    EXPECT_FALSE(entry.Delete());
    EXPECT_FALSE(entry.Insert());
    EXPECT_EQ(entry.GetRecordId(), row.id);
    EXPECT_EQ(data.RecordFile(), "") << "the record file was never even created";
}

INSTANTIATE_TEST_SUITE_P(Ids, ExternalIdTest, ::testing::ValuesIn(kExternalIds), testutil::RowName());

// With no contact source set, an external id loads nothing and the fake is never asked.
TEST_F(TerminTest, WithoutAContactSourceExternalIdsLoadNothing) {
    SetContactSource(nullptr);
    CTermin entry;
    EXPECT_FALSE(entry.Load(CTermin::kFirstExternalId + (2u << 24) + 15u));
    EXPECT_TRUE(contacts.asked.empty());
}

// FromContact overwrites a record that carried a recurrence, a cancelled day and a done flag. The
// id comes from source 2 and number 15, the dates from the birthday, the text from the name and
// the group from the argument.
TEST_F(TerminTest, FromContactBuildsTheExternalBirthday) {
    CTermin entry = Entry(kTerminTimed, CDate(1, 1, 2020), CDate(1, 1, 2020), kRecurrenceWeekly, "alt");
    entry.cancelled.Add(CDate(8, 1, 2020));
    entry.done = true;
    entry.FromContact(contacts.contacts[0], 12);
    EXPECT_EQ(entry.GetRecordId(), CTermin::kFirstExternalId + (2u << 24) + 15u);
    EXPECT_EQ(entry.kind, kTerminExternalBirthday);
    EXPECT_EQ(entry.startDate, CDate(29, 2, 1980));
    EXPECT_EQ(entry.endDate, CDate(29, 2, 1980));
    EXPECT_EQ(entry.text, "Erika Muster");
    EXPECT_EQ(entry.group, 12);
    EXPECT_EQ(entry.contactSource, 2);
    EXPECT_EQ(entry.contactNumber, 15);
    EXPECT_EQ(entry.recurrence, kRecurrenceNone) << "everything else starts afresh";
    EXPECT_FALSE(entry.done);
    EXPECT_EQ(entry.cancelled.GetSize(), 0);
}

// The first record inserted into an empty folder gets id 1. Load also clears occurrenceCancelled,
// which is not a stored field.
TEST_F(TerminTest, StoredRecordsLoadSaveAndDelete) {
    CTermin entry = Entry(kTerminAllDay, CDate(1, 5, 2024), CDate(3, 5, 2024), kRecurrenceNone, "Urlaub");
    ASSERT_TRUE(entry.Insert());
    EXPECT_EQ(entry.GetRecordId(), 1u);
    EXPECT_FALSE(entry.IsExternal());

    CTermin loaded;
    loaded.occurrenceCancelled = true;
    ASSERT_TRUE(loaded.Load(1));
    EXPECT_FALSE(loaded.occurrenceCancelled) << "a loaded record is no occurrence";
    EXPECT_EQ(loaded.text, "Urlaub");
    loaded.text = "Urlaub am Meer";
    ASSERT_TRUE(loaded.Save());
    CTermin again;
    ASSERT_TRUE(again.Load(1));
    EXPECT_EQ(again.text, "Urlaub am Meer");
    ASSERT_TRUE(again.Delete());
    EXPECT_FALSE(CTermin().Load(1));
    EXPECT_TRUE(contacts.asked.empty()) << "ids below the external base never reach the contact source";
}

// CopyEntry takes the id, every stored field and the occurrenceCancelled flag, but keeps the
// target's own first block. Text and cancelled list stay shared only until one side changes them.
TEST_F(TerminTest, CopyEntryTakesIdFieldsAndFlagButKeepsItsPlace) {
    CTermin original = testutil::Timed(CDate(4, 1, 2010), 9, 30, "Turnen\nHalle 2", kRecurrenceWeekly);
    original.group = 3;
    original.recurrenceEnd = CDate(31, 12, 2010);
    original.reminderChoice = 16;
    original.reminderDate = CDate(3, 1, 2010);
    original.reminderTime = CTimeOfDay(18, 0);
    original.repeatChoice = 2;
    original.repeatDate = CDate(4, 1, 2010);
    original.repeatTime = CTimeOfDay(8, 0);
    original.contactSource = 2;
    original.contactNumber = 77;
    original.done = true;
    original.occasion = 1;
    original.cancelled.Add(CDate(18, 1, 2010));
    ASSERT_TRUE(original.Insert());
    // This flag is set after Insert, so it exists only in memory. The test checks that copies take
    // it anyway.
    original.occurrenceCancelled = true;

    CTermin other = Entry(kTerminAllDay, CDate(1, 1, 2000));
    ASSERT_TRUE(other.Insert());
    const std::uint32_t otherBlock = other.GetFirstBlock();
    other.CopyEntry(original);
    EXPECT_EQ(other.GetRecordId(), original.GetRecordId());
    EXPECT_EQ(Serialised(other), Serialised(original)) << "every stored field";
    EXPECT_TRUE(other.occurrenceCancelled);
    EXPECT_EQ(other.GetFirstBlock(), otherBlock) << "its own place in the file";
    EXPECT_TRUE(other.text.SharesWith(original.text));
    EXPECT_TRUE(other.cancelled.SharesWith(original.cancelled));

    // Changing the copy leaves the original alone.
    other.text += " (verlegt)";
    other.CancelOccurrence(CDate(25, 1, 2010));
    EXPECT_EQ(original.text, "Turnen\nHalle 2");
    EXPECT_EQ(original.cancelled.GetSize(), 1);

    // EntryCopyOf builds the same copy in one step but is not stored and has first block 0.
    const CTermin inOneStep = CTermin::EntryCopyOf(original);
    EXPECT_EQ(inOneStep.GetRecordId(), original.GetRecordId());
    EXPECT_EQ(Serialised(inOneStep), Serialised(original));
    EXPECT_TRUE(inOneStep.occurrenceCancelled);
    EXPECT_FALSE(inOneStep.IsStored()) << "a copy never takes the record's place";
    EXPECT_EQ(inOneStep.GetFirstBlock(), 0u);

    // Records 1 and 2 already exist, so inserting the copy gives id 3 even though it carried id 1.
    // Record 1 stays unchanged.
    CTermin fresh;
    fresh.CopyEntry(original);
    ASSERT_TRUE(fresh.Insert());
    EXPECT_EQ(fresh.GetRecordId(), 3u) << "Insert stores the copy as a new record";
    CTermin first;
    ASSERT_TRUE(first.Load(1));
    EXPECT_EQ(first.text, "Turnen\nHalle 2");
}

struct KindRow {
    const char* name;
    int kind;
    bool allDayLike;
};

// Kinds 1 to 3 count as all-day-like. Kind 0 and the values 4 and -1, outside the known kinds, do
// not.
const KindRow kKinds[] = {
    {"Timed", 0, false},          {"AllDay", 1, true},  {"Anniversary", 2, true},
    {"ExternalBirthday", 3, true}, {"Unknown", 4, false}, {"Negative", -1, false},
};

class KindTest : public ::testing::TestWithParam<KindRow> {};

TEST_P(KindTest, AllDayLikeKinds) {
    CTermin entry;
    entry.kind = GetParam().kind;
    EXPECT_EQ(entry.IsAllDayLike(), GetParam().allDayLike);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(kKinds), testutil::RowName());

// CancelOccurrence refuses a non-recurring record, an empty date and a duplicate, and keeps dates
// in the order added. So 11 Jan sits at index 1 until RemoveCancelled(0) drops 18 Jan.
// RemoveCancelled(7) is out of range and changes nothing.
TEST(TerminCancelled, CancelFindAndRemove) {
    CTermin single = Entry(kTerminTimed, CDate(4, 1, 2010));
    EXPECT_FALSE(single.CancelOccurrence(CDate(11, 1, 2010))) << "nothing recurs";

    CTermin series = Entry(kTerminTimed, CDate(4, 1, 2010), CDate(4, 1, 2010), kRecurrenceWeekly);
    EXPECT_FALSE(series.CancelOccurrence(CDate()));
    EXPECT_TRUE(series.CancelOccurrence(CDate(18, 1, 2010)));
    EXPECT_TRUE(series.CancelOccurrence(CDate(11, 1, 2010)));
    EXPECT_FALSE(series.CancelOccurrence(CDate(18, 1, 2010))) << "stored once";
    EXPECT_EQ(series.cancelled.GetSize(), 2);
    EXPECT_EQ(series.FindCancelled(CDate(11, 1, 2010)), 1);
    EXPECT_EQ(series.FindCancelled(CDate(25, 1, 2010)), -1);
    series.RemoveCancelled(0);
    series.RemoveCancelled(7);
    EXPECT_EQ(series.FindCancelled(CDate(18, 1, 2010)), -1);
    EXPECT_EQ(series.FindCancelled(CDate(11, 1, 2010)), 0);
}

struct StoredRangeRow {
    const char* what;
    CTermin entry;
    bool mayOccur;
};

// The look at a stored record's leading fields decides as the whole decoded
// record would (a series always may: its days come from the whole record).
TEST(TerminStoredRange, LeadingFieldsDecideAsTheDecodedRecord) {
    // The range is 13 to 15 Dec 2026. A record whose end lies before its start is judged by its
    // start day, so 14 Dec is inside and 20 Dec is after.
    const CDate from(13, 12, 2026), to(15, 12, 2026);
    CTermin backwards = Entry(kTerminAllDay, CDate(20, 12, 2026), CDate(1, 12, 2026));
    const std::string longText(700, 'l');  // the record takes several blocks
    const std::vector<StoredRangeRow> rows = {
        {"timed inside", Entry(kTerminTimed, CDate(14, 12, 2026), CDate(14, 12, 2026)), true},
        {"timed before", Entry(kTerminTimed, CDate(10, 12, 2026), CDate(10, 12, 2026)), false},
        {"timed after", Entry(kTerminTimed, CDate(16, 12, 2026), CDate(16, 12, 2026)), false},
        {"all day across the range", Entry(kTerminAllDay, CDate(1, 12, 2026), CDate(31, 12, 2026)), true},
        {"end before start inside", Entry(kTerminAllDay, CDate(14, 12, 2026), CDate(1, 12, 2026)), true},
        {"end before start after", backwards, false},
        {"birthday on the day", Entry(kTerminAnniversary, CDate(14, 12, 1980), CDate(14, 12, 1980)), true},
        {"birthday in June", Entry(kTerminAnniversary, CDate(1, 6, 1980), CDate(1, 6, 1980)), false},
        {"weekly series from 2020", Entry(kTerminTimed, CDate(1, 1, 2020), CDate(1, 1, 2020), kRecurrenceWeekly), true},
        {"series that has not begun", Entry(kTerminTimed, CDate(1, 1, 2030), CDate(1, 1, 2030), kRecurrenceWeekly),
         true},
        {"no start date", Entry(kTerminTimed, CDate(), CDate()), false},
        {"long text inside", Entry(kTerminTimed, CDate(15, 12, 2026), CDate(15, 12, 2026), 0, longText), true},
        {"long text before", Entry(kTerminTimed, CDate(1, 12, 2026), CDate(1, 12, 2026), 0, longText), false},
    };
    for (const StoredRangeRow& row : rows) {
        // Each row is serialised and read back as a stored record, so StoredMayOccurIn sees only
        // the bytes. The long text checks records that span several blocks.
        const std::vector<std::uint8_t> bytes = Serialised(row.entry);
        CVarArchive stored(bytes);
        // This is the answer from the full record: a non-anniversary series always may occur, and
        // otherwise OccursIn decides. An anniversary on 14 Dec 1980 therefore matches by its day
        // in the year.
        const bool decoded = (!row.entry.IsAnniversary() && row.entry.IsRecurring()) || row.entry.OccursIn(from, to);
        EXPECT_EQ(CTermin::StoredMayOccurIn(stored, from, to), row.mayOccur) << row.what;
        EXPECT_EQ(decoded, row.mayOccur) << row.what;
    }
}

// The title is the text up to the first line break, with the carriage return dropped. Empty text
// gives an empty title.
TEST(TerminTitle, FirstLineWithoutCarriageReturns) {
    EXPECT_EQ(Entry(0, CDate(1, 1, 2020), CDate(), 0, "Zahnarzt\r\nDr. Weiß").GetTitle(), "Zahnarzt");
    EXPECT_EQ(Entry(0, CDate(1, 1, 2020), CDate(), 0, "Nur eine Zeile").GetTitle(), "Nur eine Zeile");
    EXPECT_EQ(Entry(0, CDate(1, 1, 2020), CDate(), 0, "").GetTitle(), "");
}

}  // namespace
}  // namespace orvalo
