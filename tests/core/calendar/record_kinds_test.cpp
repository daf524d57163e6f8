/*
 * Checks how calendar appointments, tasks and notes share one record file. Record bytes are built
 * by hand with Fields and wrapped into blocks by the storage helpers. They are then read back
 * field by field, and inserts are compared byte for byte against the same layout. Each CTermin,
 * CAufgabe and CNotiz reaches only records of its own kind through NextRecord or Load, passing
 * over free blocks and the other kinds. The fixture points the record file into a temporary folder
 * and pins today to 15 July 2025. Further cases cover Reset defaults, a limit on damaged
 * cancelled-date counts, CopyFrom keeping record identity, and saves and deletes across kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/notiz.h"
#include "core/calendar/termin.h"
#include "core/storage/storage_test_support.h"
#include "core/storage/var_base.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::FreeBlock;
using testutil::HeaderBlock;
using testutil::LittleEndian32;
using testutil::RecordBlock;
using testutil::RecordBlocks;
using testutil::RecordingErrorSink;
using testutil::ScopedFixedClock;
using testutil::TempFolder;

// Serialised fields written out by hand, so the tests do not lean on Exchange.
class Fields {
public:
    // Each integer goes out as four little-endian bytes. Negative values are cast to unsigned
    // first, so their two's-complement bit pattern is what gets written.
    Fields& Int(std::int32_t value) { return Raw(LittleEndian32(static_cast<std::uint32_t>(value))); }
    // Packs a date into one 32-bit value as year, month, day from high to low. For 24.12.2010 that
    // is 2010<<16 | 12<<8 | 24 = 0x07DA0C18, written as 18 0C DA 07.
    Fields& Date(int day, int month, int year) {
        return Raw(LittleEndian32(static_cast<std::uint32_t>(year << 16 | month << 8 | day)));
    }
    // An empty date is stored as the integer zero.
    Fields& NoDate() { return Int(0); }
    // A time takes two bytes, hour then minute, with no padding.
    Fields& Time(int hour, int minute) { return Raw({static_cast<char>(hour), static_cast<char>(minute)}); }
    // An empty time is an hour byte of 0xFF with minute 0. That keeps it apart from midnight's two
    // zero bytes, as the midnight record below checks.
    Fields& NoTime() { return Raw(std::string("\xFF\x00", 2)); }
    // Text is written as single-byte Windows-1252 bytes followed by a NUL terminator, so an empty
    // string is a single zero byte.
    Fields& Text(const std::string& cp1252) { return Raw(cp1252 + std::string(1, '\0')); }
    // Stores the low eight bits of value as one byte, used here for the done marker and the task
    // flags.
    Fields& Byte(int value) { return Raw(std::string(1, static_cast<char>(value))); }
    // Every builder ends in this append, so the order of calls is exactly the order of fields in
    // the record.
    Fields& Raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Points the program's record file at a temporary termine.vdt.
class RecordKindsTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so folder already exists when the record file
    // is redirected into it.
    RecordKindsTest() { GetTerminBase().SetFileName(folder / "termine.vdt"); }
    // Returns the program to its usual file name so later code is not left pointing into this
    // fixture's temporary folder.
    ~RecordKindsTest() override { GetTerminBase().SetFileName("daten.vdt"); }

    // Reads the raw record file back for byte-for-byte comparisons.
    std::string File() const { return folder.Read("termine.vdt"); }
    void WriteFile(const std::string& bytes) { folder.Write("termine.vdt", bytes); }

    TempFolder folder;
    RecordingErrorSink sink;
    // Fixes today at 15 July 2025; a task created without a start date takes this day.
    ScopedFixedClock clock{2025, 7, 15};
};

// A timed yearly appointment with a pending reminder, a contact and two cancelled dates.
const std::string kChristmas = Fields()
                                   .Int(0)
                                   .Date(24, 12, 2010)
                                   .Date(24, 12, 2010)
                                   .Time(10, 5)
                                   .Time(11, 30)
                                   .Text("Weihnachtsfeier bei M\xFCller\nmit Geschenken")
                                   .Int(3)
                                   .Int(7)
                                   .NoDate()
                                   .Int(2)
                                   .Int(0)
                                   .Date(24, 12, 2010)
                                   .Time(9, 50)
                                   .NoDate()
                                   .NoTime()
                                   .Int(1)
                                   .Int(15)
                                   .Byte(1)
                                   .Int(0)
                                   .Int(0)
                                   .Int(2)
                                   .Date(24, 12, 2011)
                                   .Date(24, 12, 2012)
                                   .Bytes();

// A birthday whose text needs a second block.
const std::string kBirthdayText(300, 'g');
// An appointment's fields, in order: kind (the reads show 0 timed, 1 all-day, 2 anniversary),
// start and end date, start and end time, text, and group. Then come recurrence, recurrence end,
// the reminder and repeat choices, the reminder date and time, the repeat date and time, and the
// contact source and number. The record ends with the done byte, occasion, one further integer,
// and a count followed by that many cancelled dates.
const std::string kBirthday = Fields()
                                  .Int(2)
                                  .Date(5, 3, 1970)
                                  .Date(5, 3, 1970)
                                  .NoTime()
                                  .NoTime()
                                  .Text(kBirthdayText)
                                  .Int(4)
                                  .Int(0)
                                  .NoDate()
                                  .Int(0)
                                  .Int(0)
                                  .NoDate()
                                  .NoTime()
                                  .NoDate()
                                  .NoTime()
                                  .Int(0)
                                  .Int(0)
                                  .Byte(0)
                                  .Int(1)
                                  .Int(0)
                                  .Int(0)
                                  .Bytes();

// A task is its text, start date, due date and one flag byte; the reads below show 0x01 as
// important and 0x02 as done.
const std::string kTaxes = Fields().Text("Steuererkl\xE4rung").Date(1, 3, 2011).Date(31, 5, 2011).Byte(0x01).Bytes();
const std::string kPostDone = Fields().Text("Post").Date(2, 1, 2011).NoDate().Byte(0x02).Bytes();
// A note is its text followed by x, y and stack index as integers.
const std::string kMilk = Fields().Text("Milch & Brot").Int(120).Int(80).Int(2).Bytes();
// The negative x checks that signed integers come back unchanged.
const std::string kEmptyNote = Fields().Text("").Int(-5).Int(0).Int(0).Bytes();

TEST_F(RecordKindsTest, ReadsAHandBuiltFileFieldByField) {
    // The blocks hold, in order, an appointment, a free block, a task, a two-block birthday, a
    // note, a done task and an empty note, so each reader must pass over free space and other
    // kinds. Here and in the write case, the header value is one more than the highest record id.
    WriteFile(HeaderBlock(8) + RecordBlocks(1, 1, kChristmas) + FreeBlock() + RecordBlocks(2, 3, kTaxes) +
              RecordBlocks(1, 4, kBirthday) + RecordBlocks(3, 5, kMilk) + RecordBlocks(2, 6, kPostDone) +
              RecordBlocks(3, 7, kEmptyNote));

    CTermin termin;
    // NextRecord starts from the beginning of the file and yields only appointment records, so ids
    // 1 and 4 come back while the task and note records are skipped.
    ASSERT_TRUE(termin.NextRecord());
    EXPECT_EQ(termin.GetRecordId(), 1u);
    EXPECT_EQ(termin.kind, kTerminTimed);
    EXPECT_EQ(termin.startDate, CDate(24, 12, 2010));
    EXPECT_EQ(termin.endDate, CDate(24, 12, 2010));
    EXPECT_EQ(termin.startTime, CTimeOfDay(10, 5));
    EXPECT_EQ(termin.endTime, CTimeOfDay(11, 30));
    // The Windows-1252 bytes in the file must load as the same text as this source literal.
    EXPECT_EQ(termin.text, "Weihnachtsfeier bei Müller\nmit Geschenken");
    EXPECT_EQ(termin.group, 3);
    EXPECT_EQ(termin.recurrence, 7);
    EXPECT_TRUE(termin.recurrenceEnd.IsEmpty());
    EXPECT_EQ(termin.reminderChoice, 2);
    EXPECT_EQ(termin.repeatChoice, 0);
    EXPECT_EQ(termin.reminderDate, CDate(24, 12, 2010));
    EXPECT_EQ(termin.reminderTime, CTimeOfDay(9, 50));
    EXPECT_TRUE(termin.repeatDate.IsEmpty());
    EXPECT_TRUE(termin.repeatTime.IsEmpty());
    EXPECT_EQ(termin.contactSource, 1);
    EXPECT_EQ(termin.contactNumber, 15);
    EXPECT_TRUE(termin.done);
    EXPECT_EQ(termin.occasion, 0);
    ASSERT_EQ(termin.cancelled.GetSize(), 2);
    EXPECT_EQ(termin.cancelled.GetAt(0), CDate(24, 12, 2011));
    EXPECT_EQ(termin.cancelled.GetAt(1), CDate(24, 12, 2012));

    ASSERT_TRUE(termin.NextRecord());
    EXPECT_EQ(termin.GetRecordId(), 4u);
    // The birthday's 300-character text spills into a second block, so the record reports two
    // blocks starting from its first one.
    EXPECT_EQ(termin.GetFirstBlock(), 4u);
    EXPECT_EQ(termin.GetBlockCount(), 2u);
    EXPECT_EQ(termin.kind, kTerminAnniversary);
    EXPECT_EQ(termin.startDate, CDate(5, 3, 1970));
    EXPECT_TRUE(termin.startTime.IsEmpty());
    EXPECT_EQ(termin.text, kBirthdayText);
    EXPECT_EQ(termin.group, 4);
    EXPECT_FALSE(termin.done);
    EXPECT_EQ(termin.occasion, 1);
    EXPECT_EQ(termin.cancelled.GetSize(), 0);
    // After the last appointment, NextRecord returns false instead of wrapping around.
    EXPECT_FALSE(termin.NextRecord());

    CAufgabe aufgabe;
    // A separate object iterates on its own from the file's beginning, so task id 3 comes back
    // before task id 6 even though the appointment walk has already passed both.
    ASSERT_TRUE(aufgabe.NextRecord());
    EXPECT_EQ(aufgabe.GetRecordId(), 3u);
    EXPECT_EQ(aufgabe.text, "Steuererklärung");
    EXPECT_EQ(aufgabe.startDate, CDate(1, 3, 2011));
    EXPECT_EQ(aufgabe.dueDate, CDate(31, 5, 2011));
    EXPECT_TRUE(aufgabe.important);
    EXPECT_FALSE(aufgabe.done);
    ASSERT_TRUE(aufgabe.NextRecord());
    EXPECT_EQ(aufgabe.GetRecordId(), 6u);
    EXPECT_EQ(aufgabe.text, "Post");
    EXPECT_TRUE(aufgabe.dueDate.IsEmpty());
    EXPECT_FALSE(aufgabe.important);
    EXPECT_TRUE(aufgabe.done);
    EXPECT_FALSE(aufgabe.NextRecord());

    CNotiz notiz;
    // Load goes straight to a record id instead of iterating.
    ASSERT_TRUE(notiz.Load(5));
    EXPECT_EQ(notiz.text, "Milch & Brot");
    EXPECT_EQ(notiz.x, 120);
    EXPECT_EQ(notiz.y, 80);
    EXPECT_EQ(notiz.stackIndex, 2);
    ASSERT_TRUE(notiz.Load(7));
    EXPECT_EQ(notiz.text, "");
    EXPECT_EQ(notiz.x, -5);
    // Id 2 has no record because its block is free, and id 3 holds a task, so both loads fail.
    EXPECT_FALSE(notiz.Load(2));
    EXPECT_FALSE(notiz.Load(3));  // a task, not a note
    // Nothing in this whole pass may have been reported to the error sink.
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(RecordKindsTest, WritesEachKindByteForByte) {
    CTermin termin;
    termin.startDate = termin.endDate = CDate(24, 12, 2010);
    termin.startTime = CTimeOfDay(10, 5);
    termin.endTime = CTimeOfDay(11, 30);
    termin.text = "Weihnachtsfeier bei Müller\nmit Geschenken";
    termin.group = 3;
    termin.recurrence = 7;
    termin.reminderChoice = 2;
    termin.reminderDate = CDate(24, 12, 2010);
    termin.reminderTime = CTimeOfDay(9, 50);
    termin.contactSource = 1;
    termin.contactNumber = 15;
    termin.done = true;
    termin.cancelled.Add(CDate(24, 12, 2011));
    termin.cancelled.Add(CDate(24, 12, 2012));
    // Inserts get ids 1, 2, 3 and 4 in call order whatever their kind, which is why the expected
    // file lists the records in exactly this sequence.
    ASSERT_TRUE(termin.Insert());

    CAufgabe aufgabe;
    aufgabe.text = "Steuererklärung";
    aufgabe.startDate = CDate(1, 3, 2011);
    aufgabe.dueDate = CDate(31, 5, 2011);
    aufgabe.important = true;
    ASSERT_TRUE(aufgabe.Insert());

    CNotiz notiz;
    notiz.text = "Milch & Brot";
    notiz.x = 120;
    notiz.y = 80;
    notiz.stackIndex = 2;
    ASSERT_TRUE(notiz.Insert());

    // An all-day entry with no dates and a reminder at exactly midnight checks that an empty time
    // and 00:00 are written differently.
    CTermin midnight;
    midnight.kind = kTerminAllDay;
    midnight.reminderDate = CDate(1, 1, 2020);
    midnight.reminderTime = CTimeOfDay(0, 0);
    midnight.cancelled.Add(CDate(1, 2, 2020));
    midnight.cancelled.Add(CDate(1, 3, 2020));
    midnight.cancelled.Add(CDate(1, 4, 2020));
    ASSERT_TRUE(midnight.Insert());
    // Expected bytes for that entry: kind 1, empty dates and times in their empty forms, the
    // reminder time as two zero bytes, and a count of 3 before the three cancelled dates.
    const std::string midnightBytes = Fields()
                                          .Int(1)
                                          .NoDate()
                                          .NoDate()
                                          .NoTime()
                                          .NoTime()
                                          .Text("")
                                          .Int(0)
                                          .Int(0)
                                          .NoDate()
                                          .Int(0)
                                          .Int(0)
                                          .Date(1, 1, 2020)
                                          .Raw(std::string("\x00\x00", 2))
                                          .NoDate()
                                          .NoTime()
                                          .Int(0)
                                          .Int(0)
                                          .Byte(0)
                                          .Int(0)
                                          .Int(0)
                                          .Int(3)
                                          .Date(1, 2, 2020)
                                          .Date(1, 3, 2020)
                                          .Date(1, 4, 2020)
                                          .Bytes();

    // The written file must match the hand-built layout exactly, with no free block left between
    // the records.
    EXPECT_EQ(File(), HeaderBlock(5) + RecordBlocks(1, 1, kChristmas) + RecordBlocks(2, 2, kTaxes) +
                          RecordBlocks(3, 3, kMilk) + RecordBlocks(1, 4, midnightBytes));
}

TEST_F(RecordKindsTest, ResetGivesTheDefaultsAndATaskStartsToday) {
    CTermin termin;
    termin.kind = 2;
    termin.text = "x";
    termin.startTime = CTimeOfDay(8, 0);
    termin.cancelled.Add(CDate(1, 1, 2020));
    termin.done = true;
    termin.occurrenceCancelled = true;
    // Reset must undo every field set above, including the cancelled list and the per-occurrence
    // flag, and must drop the record id back to 0.
    termin.Reset();
    const CTermin fresh;
    EXPECT_EQ(termin.kind, 0);
    EXPECT_TRUE(termin.startTime.IsEmpty());
    EXPECT_TRUE(termin.text.empty());
    EXPECT_EQ(termin.cancelled.GetSize(), 0);
    EXPECT_FALSE(termin.done);
    EXPECT_FALSE(termin.occurrenceCancelled);
    EXPECT_EQ(termin.GetRecordId(), 0u);
    // A freshly built appointment starts with empty dates and times, the same state Reset leaves.
    EXPECT_TRUE(fresh.startDate.IsEmpty() && fresh.reminderTime.IsEmpty() && fresh.recurrenceEnd.IsEmpty());

    CAufgabe aufgabe;
    // A new task starts on the fixture's fixed today rather than with an empty date, while its due
    // date stays empty.
    EXPECT_EQ(aufgabe.startDate, CDate(15, 7, 2025));
    EXPECT_TRUE(aufgabe.dueDate.IsEmpty());
    // Moving the clock shows that Reset reads today again instead of keeping the date taken at
    // construction.
    clock.Clock().Set(LocalDateTime{2026, 1, 2, 9, 0, 0, 4});
    aufgabe.text = "t";
    aufgabe.done = true;
    aufgabe.Reset();
    EXPECT_EQ(aufgabe.startDate, CDate(2, 1, 2026));
    EXPECT_TRUE(aufgabe.text.empty());
    EXPECT_FALSE(aufgabe.done);

    CNotiz notiz;
    notiz.x = 3;
    notiz.stackIndex = 9;
    notiz.Reset();
    EXPECT_EQ(notiz.x, 0);
    EXPECT_EQ(notiz.stackIndex, 0);
}

// storedCount is the count the record claims, datesInRecord is how many dates actually follow it,
// and expectedDates is how many must be loaded.
struct CancelledCase {
    const char* name;
    std::int32_t storedCount;
    int datesInRecord;
    int expectedDates;
};

class CancelledCountTest : public ::testing::TestWithParam<CancelledCase> {};

// A damaged count never makes a load read more than 10000 dates.
TEST_P(CancelledCountTest, LoadsAtMostTenThousandDates) {
    Fields fields;
    // Takes the birthday record without its last four bytes, which hold its zero cancelled count,
    // then appends a new count and the dates that follow it.
    fields.Raw(kBirthday.substr(0, kBirthday.size() - 4)).Int(GetParam().storedCount);
    // The day never goes above 28, so every generated date is valid. For example, i = 0 gives
    // 1.1.2000, i = 29 gives 2.2.2000, and i = 336 starts 2001.
    for (int i = 0; i < GetParam().datesInRecord; ++i) fields.Date(1 + i % 28, 1 + i / 28 % 12, 2000 + i / 336);
    const std::string& bytes = fields.Bytes();
    // The archive reads from the byte span, so Exchange runs in the loading direction here.
    CVarArchive archive(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    CTermin termin;
    termin.cancelled.Add(CDate(9, 9, 1999));  // loading replaces what was there
    termin.Exchange(archive);
    // The loaded count is the stored count limited to 0..10000 and also to the dates present. A
    // claim of 20000 with 12000 dates loads 10000, a claim of 500 with 3 dates loads 3, and zero
    // or negative counts load none.
    EXPECT_EQ(termin.cancelled.GetSize(), GetParam().expectedDates);
    if (GetParam().expectedDates > 0) {
        EXPECT_EQ(termin.cancelled.GetAt(0), CDate(1, 1, 2000));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, CancelledCountTest,
                         ::testing::Values(CancelledCase{"Three", 3, 3, 3}, CancelledCase{"Zero", 0, 2, 0},
                                           CancelledCase{"Negative", -4, 2, 0},
                                           CancelledCase{"TwentyThousand", 20000, 12000, 10000},
                                           CancelledCase{"CountBeyondTheRecord", 500, 3, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordKindsTest, CopyFromTakesEveryStoredFieldButKeepsIdentity) {
    CTermin original;
    original.kind = kTerminAllDay;
    original.startDate = CDate(1, 5, 2024);
    original.endDate = CDate(3, 5, 2024);
    original.text = "Urlaub";
    original.recurrence = 4;
    original.cancelled.Add(CDate(1, 6, 2024));
    ASSERT_TRUE(original.Insert());

    CTermin copy;
    copy.text = "alt";
    ASSERT_TRUE(copy.Insert());
    // The target is inserted first so that it owns record 2. CopyFrom then takes every stored
    // field from record 1 but keeps id 2 and first block 2.
    copy.CopyFrom(original);
    EXPECT_EQ(copy.GetRecordId(), 2u);
    EXPECT_EQ(copy.GetFirstBlock(), 2u);
    EXPECT_EQ(copy.kind, kTerminAllDay);
    EXPECT_EQ(copy.endDate, CDate(3, 5, 2024));
    EXPECT_EQ(copy.text, "Urlaub");
    EXPECT_EQ(copy.recurrence, 4);
    EXPECT_EQ(copy.cancelled, original.cancelled);
    // Save writes to record 2, so afterwards both records hold the same text and record 1 keeps
    // its own.
    ASSERT_TRUE(copy.Save());

    CTermin reloaded;
    ASSERT_TRUE(reloaded.Load(2));
    EXPECT_EQ(reloaded.text, "Urlaub");
    ASSERT_TRUE(reloaded.Load(1));
    EXPECT_EQ(reloaded.text, "Urlaub");
}

TEST_F(RecordKindsTest, SaveAndDeleteKeepTheOtherKindsIntact) {
    CAufgabe aufgabe;
    aufgabe.text = "a";
    ASSERT_TRUE(aufgabe.Insert());
    CNotiz notiz;
    notiz.text = "n";
    ASSERT_TRUE(notiz.Insert());
    aufgabe.text.assign(700, 'l');
    // Growing the task to 700 characters makes it need more space while the note after it still
    // exists; the reload checks that the whole text survived.
    ASSERT_TRUE(aufgabe.Save());
    // Deleting the note must leave the task record readable.
    ASSERT_TRUE(notiz.Delete());

    CAufgabe loaded;
    ASSERT_TRUE(loaded.Load(aufgabe.GetRecordId()));
    EXPECT_EQ(loaded.text, aufgabe.text);
    // The start date is still the fixed today taken when the task was created, showing that the
    // bigger save kept the other fields.
    EXPECT_EQ(loaded.startDate, CDate(15, 7, 2025));
    CNotiz gone;
    EXPECT_FALSE(gone.Load(notiz.GetRecordId()));
    // With the only note deleted, iterating notes finds nothing.
    EXPECT_FALSE(gone.NextRecord());
}

}  // namespace
}  // namespace orvalo
