/*
 * Exercises CVarBase, a record file of 256-byte blocks, through the TestRecord helper. Block 0 is
 * a header whose bytes 4 to 7 hold the next id to hand out. Each record takes one block per 248
 * serialised bytes, and byte 1 of each block holds its piece index and byte 2 the piece count.
 * Expected files are built byte for byte with HeaderBlock and RecordBlock, and damaged files are
 * written directly. The tests check what inserting, saving, deleting, loading and enumerating
 * leave in the file, which ids they give, and which messages the RecordingErrorSink collects.
 * Several also check that the base has closed its file afterwards.
 */
#include "core/storage/var_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/storage/file_lock.h"
#include "core/storage/record_file_error.h"
#include "core/storage/var_data.h"
#include "core/storage/storage_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::FreeBlock;
using testutil::HeaderBlock;
using testutil::RecordBlock;
using testutil::RecordBlocks;
using testutil::RecordingErrorSink;
using testutil::TempFolder;
using testutil::TestRecord;
using testutil::TestRecordBytes;

class VarBaseTest : public ::testing::Test {
protected:
    std::string Path() const { return folder / "termine.vdt"; }
    std::string File() const { return folder.Read("termine.vdt"); }
    void WriteFile(const std::string& bytes) { folder.Write("termine.vdt", bytes); }
    // Block n starts at byte n * 256. Block 0 is the header, so record blocks count from 1.
    std::string BlockAt(std::size_t block) const { return File().substr(block * 256, 256); }

    // Inserts records of the given serialised sizes; returns their ids.
    std::vector<std::uint32_t> InsertSizes(const std::vector<std::size_t>& sizes) {
        std::vector<std::uint32_t> ids;
        // Record i gets number i, starting at 0, so tests can tell the inserted records apart by
        // number.
        std::int32_t number = 0;
        for (const std::size_t size : sizes) {
            TestRecord record = TestRecord::OfSize(base, size, number++);
            // A failed insert is reported, but the loop goes on, so ids still holds one entry per
            // size.
            EXPECT_TRUE(record.Insert());
            ids.push_back(record.GetRecordId());
        }
        return ids;
    }

    TempFolder folder;
    RecordingErrorSink sink;
    // Each test starts with no file at this path, as the block count of 0 and the existence checks
    // further down rely on.
    CVarBase base{folder / "termine.vdt"};
};

TEST_F(VarBaseTest, FirstInsertCreatesTheHeaderAndTakesBlockOne) {
    TestRecord record(base);
    record.number = 42;
    record.text = "Zahnarzt";
    ASSERT_TRUE(record.Insert());

    EXPECT_EQ(record.GetRecordId(), 1u);
    EXPECT_EQ(record.GetFirstBlock(), 1u);
    EXPECT_EQ(record.GetBlockCount(), 1u);
    EXPECT_TRUE(record.IsStored());
    // After id 1 is handed out, the header's next id is 2.
    EXPECT_EQ(File(), HeaderBlock(2) + RecordBlock(1, 0, 1, 1, 1, TestRecordBytes(42, "Zahnarzt")));
    // The base closes the file again after each operation, so nothing stays open between calls.
    EXPECT_FALSE(base.IsOpen());
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(VarBaseTest, WritesTheExpectedBlocksByteForByte) {
    // The second argument is the record type, which shows up as the fourth RecordBlock argument
    // below.
    TestRecord small(base, 2);
    small.number = 7;
    small.text = "Überweisung";  // Windows-1252 in the file
    ASSERT_TRUE(small.Insert());
    // 300 serialised bytes with number 3 and type 3, which needs two blocks: 248 plus 52.
    TestRecord large = TestRecord::OfSize(base, 300, 3, 3);
    ASSERT_TRUE(large.Insert());

    // The 300 bytes are the number's four, 295 text characters, and the text's closing zero byte.
    const std::string expected = HeaderBlock(3) + RecordBlock(1, 0, 1, 2, 1, TestRecordBytes(7, "\xDC" "berweisung")) +
                                 RecordBlocks(3, 2, TestRecordBytes(3, std::string(295, 'd')));
    EXPECT_EQ(File(), expected);
}

struct SizeCase {
    const char* name;
    std::size_t bytes;
    std::uint32_t blocks;
};

class RecordSizeTest : public VarBaseTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RecordSizeTest, TakesOneBlockPer248Bytes) {
    TestRecord record = TestRecord::OfSize(base, GetParam().bytes, 1);
    ASSERT_TRUE(record.Insert());
    EXPECT_EQ(record.GetBlockCount(), GetParam().blocks);
    const std::string file = File();
    // The header plus one 256-byte block per piece, with nothing else appended.
    ASSERT_EQ(file.size(), 256u * (1 + GetParam().blocks));
    for (std::uint32_t i = 0; i < GetParam().blocks; ++i) {
        const std::string block = file.substr(256u * (1 + i), 256);
        // The piece index counts up from 0 in file order, and every piece repeats the same piece
        // count.
        EXPECT_EQ(block[1], static_cast<char>(i)) << "piece index of block " << i;
        EXPECT_EQ(static_cast<unsigned char>(block[2]), GetParam().blocks);
    }
    TestRecord loaded(base);
    ASSERT_TRUE(loaded.Load(record.GetRecordId()));
    EXPECT_EQ(loaded.text, record.text);
    EXPECT_EQ(loaded.GetBlockCount(), GetParam().blocks);
}

// Worked counts: 249 bytes need two blocks because 248 fit in one. 60000 needs 242 because 241 *
// 248 = 59768.
INSTANTIATE_TEST_SUITE_P(Sizes, RecordSizeTest,
                         ::testing::Values(SizeCase{"Exactly248", 248, 1}, SizeCase{"Just249", 249, 2},
                                           SizeCase{"Exactly496", 496, 2}, SizeCase{"Just497", 497, 3},
                                           SizeCase{"FullSixtyThousand", 60000, 242}),
                         [](const auto& row) { return std::string(row.param.name); });

// A record of more than 241 pieces (over 59768 bytes) loads back whole: the
// tail of a long text is not lost on the next save.
TEST_F(VarBaseTest, LargestRecordLoadsBackWhole) {
    TestRecord record(base);
    // 59990 characters plus the number and the zero byte make 59995 bytes, which is past 59768 and
    // so takes 242 blocks.
    record.text = std::string(59990, 'L');
    record.number = 5;
    ASSERT_TRUE(record.Insert());
    ASSERT_EQ(record.GetBlockCount(), 242u);
    TestRecord loaded(base);
    ASSERT_TRUE(loaded.Load(record.GetRecordId()));
    EXPECT_EQ(loaded.text.size(), 59990u);
    // Enumeration must join all 242 pieces too, not just a loaded record.
    ASSERT_TRUE(loaded.NextRecord());
    EXPECT_EQ(loaded.text.size(), 59990u);
    // Ends the enumeration so the base closes its file.
    loaded.EndEnumeration();
}

struct ReuseCase {
    const char* name;
    // Serialised sizes of the records inserted before the deletion.
    std::vector<std::size_t> sizes;  // the records inserted first
    std::size_t deleted;                       // index of the one deleted
    // Serialised size of the record inserted into or after the gap.
    std::size_t insertedBytes;
    std::uint32_t expectedFirst;
};

class FreeRunTest : public VarBaseTest, public ::testing::WithParamInterface<ReuseCase> {};

// Freed blocks are reused only when they end at least as many blocks before
// the end of the file as the new record needs; otherwise it goes to the end.
TEST_P(FreeRunTest, ReusesFreedBlocksOnlyUnderTheBound) {
    const ReuseCase& c = GetParam();
    const auto ids = InsertSizes(c.sizes);
    TestRecord gone(base);
    ASSERT_TRUE(gone.Load(ids[c.deleted]));
    ASSERT_TRUE(gone.Delete());
    // Deleting writes a free block in place of the record, and gone still reports its old first
    // block.
    EXPECT_EQ(BlockAt(gone.GetFirstBlock()), FreeBlock());

    TestRecord added = TestRecord::OfSize(base, c.insertedBytes, 25);
    ASSERT_TRUE(added.Insert());
    // Worked case: sizes 100, 300, 100 take blocks 1, 2–3 and 4. Freeing 2–3 leaves only one block
    // behind the gap, and the new record needs two, so it goes to block 5. With five records of
    // 100, the one-block gap at 2 is too small for 300 bytes, so the record goes to 6.
    EXPECT_EQ(added.GetFirstBlock(), c.expectedFirst);
    TestRecord check(base);
    ASSERT_TRUE(check.Load(added.GetRecordId()));
    EXPECT_EQ(check.text, added.text);
}

// Blocks: header, then one block per 248 bytes in insertion order.
INSTANTIATE_TEST_SUITE_P(
    Bound, FreeRunTest,
    ::testing::Values(ReuseCase{"FirstBlockIsReused", {100, 100, 100, 100}, 0, 100, 1},
                      ReuseCase{"OneBlockWithOneBlockBehindIsReused", {100, 100, 100}, 1, 100, 2},
                      ReuseCase{"LastBlockIsNeverReused", {100, 100}, 1, 100, 3},
                      ReuseCase{"TwoBlockGapWithTwoBehindIsReused", {100, 300, 100, 100, 100}, 1, 300, 2},
                      ReuseCase{"TwoBlockGapWithOneBehindIsNotReused", {100, 300, 100}, 1, 300, 5},
                      ReuseCase{"TooSmallGapIsSkipped", {100, 100, 100, 100, 100}, 1, 300, 6}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(VarBaseTest, GrowingMovesTheRecordUnderItsIdAndShrinkingFreesTheTail) {
    const auto ids = InsertSizes({100, 100});
    TestRecord record(base);
    ASSERT_TRUE(record.Load(ids[0]));
    // 600 characters make 605 bytes, which is three blocks. Block 1 cannot grow into block 2,
    // which record two holds, so the record moves to blocks 3 to 5 under the same id.
    record.text.assign(600, 'g');  // three blocks
    ASSERT_TRUE(record.Save());
    EXPECT_EQ(record.GetRecordId(), ids[0]);
    EXPECT_EQ(record.GetFirstBlock(), 3u);
    EXPECT_EQ(record.GetBlockCount(), 3u);
    EXPECT_EQ(BlockAt(1), FreeBlock());

    record.text = "klein";
    // Shrinking keeps the record at its first block and writes free blocks over the tail it no
    // longer needs.
    ASSERT_TRUE(record.Save());
    EXPECT_EQ(BlockAt(3), RecordBlock(1, 0, 1, 1, ids[0], TestRecordBytes(record.number, "klein")));
    EXPECT_EQ(BlockAt(4), FreeBlock());
    EXPECT_EQ(BlockAt(5), FreeBlock());
    TestRecord loaded(base);
    ASSERT_TRUE(loaded.Load(ids[0]));
    EXPECT_EQ(loaded.GetFirstBlock(), 3u);
    EXPECT_EQ(loaded.GetBlockCount(), 1u);
    EXPECT_EQ(loaded.text, "klein");
}

// After a shrink the freed tail may go to another record; growing the same
// record object again must not write over it.
TEST_F(VarBaseTest, GrowingAfterShrinkLeavesTheNeighbourAlone) {
    InsertSizes({100});
    // Blocks 2 to 4, after the first record in block 1.
    TestRecord record = TestRecord::OfSize(base, 700, 1);  // blocks 2..4
    ASSERT_TRUE(record.Insert());
    InsertSizes({100, 100, 100, 100});                      // blocks 5..8
    record.text = "x";
    ASSERT_TRUE(record.Save());                             // frees 3 and 4
    TestRecord neighbour = TestRecord::OfSize(base, 300, 2);
    // The freed blocks 3 and 4 have four blocks behind them, which is at least the two needed, so
    // the neighbour reuses them.
    ASSERT_TRUE(neighbour.Insert());
    ASSERT_EQ(neighbour.GetFirstBlock(), 3u);

    // Needs two blocks again. The record object must not assume its old blocks 3 and 4 are still
    // its own.
    record.text.assign(400, 'y');
    ASSERT_TRUE(record.Save());
    TestRecord check(base);
    ASSERT_TRUE(check.Load(neighbour.GetRecordId()));
    EXPECT_EQ(check.text, neighbour.text);
    ASSERT_TRUE(check.Load(record.GetRecordId()));
    EXPECT_EQ(check.text, record.text);
}

TEST_F(VarBaseTest, DeletedAndUnknownIdsDoNotLoad) {
    const auto ids = InsertSizes({50, 50});
    TestRecord record(base);
    ASSERT_TRUE(record.Load(ids[0]));
    ASSERT_TRUE(record.Delete());
    EXPECT_FALSE(record.IsStored());

    TestRecord probe(base);
    EXPECT_FALSE(probe.Load(ids[0]));
    // Id 0 and an id never handed out fail like a deleted id, without a message.
    EXPECT_FALSE(probe.Load(0));
    EXPECT_FALSE(probe.Load(77));
    EXPECT_TRUE(probe.Load(ids[1]));
    EXPECT_FALSE(base.IsOpen());
    EXPECT_TRUE(sink.texts.empty());
}

// A damaged file may hold one id twice; each kind still finds its own record.
TEST_F(VarBaseTest, LoadFindsItsKindWhenAnIdAppearsTwice) {
    // Both blocks claim id 5, one with type 2 and one with type 1. A load matches the type as well
    // as the id, so each kind finds its own block and type 3 finds none.
    WriteFile(HeaderBlock(6) + RecordBlock(1, 0, 1, 2, 5, TestRecordBytes(2, "Aufgabe")) +
              RecordBlock(1, 0, 1, 1, 5, TestRecordBytes(1, "Termin")));
    TestRecord termin(base, 1), task(base, 2), note(base, 3);
    ASSERT_TRUE(termin.Load(5));
    EXPECT_EQ(termin.text, "Termin");
    EXPECT_EQ(termin.GetFirstBlock(), 2u);
    ASSERT_TRUE(task.Load(5));
    EXPECT_EQ(task.text, "Aufgabe");
    EXPECT_FALSE(note.Load(5));
}

TEST_F(VarBaseTest, IdsAreNeverHandedOutTwice) {
    const auto ids = InsertSizes({50, 50});
    TestRecord record(base);
    ASSERT_TRUE(record.Load(ids[1]));
    ASSERT_TRUE(record.Delete());
    const auto more = InsertSizes({50});
    // The deleted id 2 is not reused, and the header's next id moves on to 4.
    EXPECT_EQ(more[0], 3u);
    EXPECT_EQ(File().substr(4, 4), testutil::LittleEndian32(4));
}

TEST_F(VarBaseTest, SaveOfARecordNeverStoredFailsAndWritesNothing) {
    InsertSizes({50});
    const std::string before = File();
    TestRecord fresh(base);
    fresh.text = "neu";
    // Save on a record that was never inserted does not insert it.
    EXPECT_FALSE(fresh.Save());
    EXPECT_FALSE(fresh.Delete());
    EXPECT_EQ(File(), before);
}

TEST_F(VarBaseTest, EnumeratesOneKindAmongThreeInBlockOrder) {
    // Blocks in insert order: a takes 1, b takes 2–3, c takes 4–6, d takes 7, and e takes 8.
    TestRecord a = TestRecord::OfSize(base, 40, 1, 1);
    TestRecord b = TestRecord::OfSize(base, 400, 2, 2);
    TestRecord c = TestRecord::OfSize(base, 600, 3, 1);
    TestRecord d = TestRecord::OfSize(base, 40, 4, 3);
    TestRecord e = TestRecord::OfSize(base, 40, 5, 1);
    for (TestRecord* r : {&a, &b, &c, &d, &e}) ASSERT_TRUE(r->Insert());
    ASSERT_TRUE(a.Delete());
    // Block 1 has seven blocks behind it, so the one-block record f reuses it.
    TestRecord f = TestRecord::OfSize(base, 40, 6, 1);  // back into block 1
    ASSERT_TRUE(f.Insert());
    ASSERT_EQ(f.GetFirstBlock(), 1u);

    for (int type : {1, 2, 3}) {
        TestRecord cursor(base, type);
        std::vector<std::int32_t> numbers;
        std::vector<std::uint32_t> firsts;
        while (cursor.NextRecord()) {
            numbers.push_back(cursor.number);
            firsts.push_back(cursor.GetFirstBlock());
            EXPECT_EQ(cursor.GetRecordType(), type);
        }
        const std::vector<std::vector<std::int32_t>> expected = {{6, 3, 5}, {2}, {4}};
        EXPECT_EQ(numbers, expected[static_cast<std::size_t>(type - 1)]) << "type " << type;
        if (type == 1) {
            // Type 1 comes back in block order, not insert order: f at 1, c at 4, e at 8.
            EXPECT_EQ(firsts, (std::vector<std::uint32_t>{1, 4, 8}));
        }
    }
    EXPECT_FALSE(base.IsOpen());
}

TEST_F(VarBaseTest, AbandonedEnumerationReleasesTheFileOnResetAndDestruction) {
    InsertSizes({50, 50, 50});
    {
        TestRecord cursor(base);
        ASSERT_TRUE(cursor.NextRecord());
        // The file stays open between NextRecord calls of an unfinished enumeration.
        EXPECT_TRUE(base.IsOpen());
        // Reset closes the file and makes the next NextRecord start from the beginning.
        cursor.Reset();
        EXPECT_FALSE(base.IsOpen());
        ASSERT_TRUE(cursor.NextRecord());  // starts again at the first record
        EXPECT_EQ(cursor.number, 0);
        EXPECT_TRUE(base.IsOpen());
    }
    // Destroying the cursor mid-enumeration also closes the file.
    EXPECT_FALSE(base.IsOpen());
}

TEST_F(VarBaseTest, CopyFromTakesFieldsButKeepsIdentity) {
    const auto ids = InsertSizes({50, 80});
    TestRecord first(base), second(base);
    ASSERT_TRUE(first.Load(ids[0]));
    ASSERT_TRUE(second.Load(ids[1]));
    // Only the fields are taken, so saving first would still write to id ids[0] at block 1.
    first.CopyFrom(second);
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(first.number, second.number);
    EXPECT_EQ(first.GetRecordId(), ids[0]);
    EXPECT_EQ(first.GetFirstBlock(), 1u);
}

TEST_F(VarBaseTest, RemoveFileDeletesItAndStartsAfresh) {
    InsertSizes({50});
    // Removing the file also drops the header, so ids start again at 1.
    ASSERT_TRUE(base.RemoveFile());
    EXPECT_FALSE(std::filesystem::exists(Path()));
    // A missing file counts as successfully removed.
    EXPECT_TRUE(base.RemoveFile());  // a missing file is fine
    const auto ids = InsertSizes({50});
    EXPECT_EQ(ids[0], 1u);
}

TEST_F(VarBaseTest, BlockCountRoundsUpAPartialBlock) {
    EXPECT_EQ(base.GetBlockCount(), 0u);
    // The file is 266 bytes, and the 10-byte partial block is counted as a whole block, giving
    // two.
    WriteFile(HeaderBlock(1) + std::string(10, '\0'));
    EXPECT_EQ(base.GetBlockCount(), 2u);
    ASSERT_TRUE(base.Open());
    EXPECT_EQ(base.GetBlockCount(), 2u);
    base.Close();
}

TEST_F(VarBaseTest, OpenFailureReportsCauseAndFileName) {
    CVarBase missingFolder(folder / "fehlt/termine.vdt");
    TestRecord record(missingFolder);
    EXPECT_FALSE(record.Insert());
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.styles[0], ErrorStyle::PlainWarning);
    // The message is a fixed heading, the cause text and the full path, each on its own line.
    EXPECT_EQ(sink.texts[0], "Der folgende Fehler ist aufgetreten:\nDatei nicht gefunden\n" + (folder / "fehlt/termine.vdt"));
}

TEST(RecordFileError, CauseTableAndUnknownCodes) {
    EXPECT_EQ(RecordFileErrorMessage("/d/termine.vdt", 5), "Der folgende Fehler ist aufgetreten:\nZugriff verweigert\n/d/termine.vdt");
    EXPECT_EQ(RecordFileCauseText(14), "Zugriff hinter Dateiende");
    // A code with no table entry gets a generic text that carries the number itself.
    EXPECT_EQ(RecordFileCauseText(15), " Diskerror : 15 ");
}

// A header that is not one: nothing is appended, the file stays as it was.
TEST_F(VarBaseTest, DamagedHeaderRefusesAppendingWithAMessage) {
    // The first block does not start like a header. Appending must not rewrite it into one, so the
    // record block after it is kept too.
    const std::string damaged = std::string("PK\x03\x04", 4) + std::string(252, 'z') + RecordBlock(1, 0, 1, 1, 1, "x");
    WriteFile(damaged);
    TestRecord record(base);
    EXPECT_FALSE(record.Insert());
    EXPECT_EQ(File(), damaged);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find(Path()), std::string::npos);
    EXPECT_NE(sink.texts[0].find("keinen gültigen Kopf"), std::string::npos);
}

// A next id of 0 or below an id in use would give two records one id.
TEST_F(VarBaseTest, DamagedNextIdContinuesAfterTheHighestIdInUse) {
    for (const std::uint32_t badNext : {0u, 3u, 0x70000000u}) {
        // Three bad next ids: 0, 3 (which is below id 5 in use) and a large value. A block of all
        // 0xFF bytes claims the id 0xFFFFFFFF.
        WriteFile(HeaderBlock(badNext) + RecordBlock(1, 0, 1, 1, 5, TestRecordBytes(1, "a")) +
                  RecordBlock(0xFF, 0xFF, 0xFF, 0xFF, 0xFFFFFFFF));  // a stray id that was never handed out
        // Points the base at the rewritten file again before each round.
        base.SetFileName(Path());
        TestRecord record(base);
        ASSERT_TRUE(record.Insert()) << badNext;
        // Every case gives 6, one past id 5, so the id of the all-0xFF block is not counted as in
        // use.
        EXPECT_EQ(record.GetRecordId(), 6u) << badNext;
        EXPECT_EQ(File().substr(4, 4), testutil::LittleEndian32(7)) << badNext;
    }
}

TEST_F(VarBaseTest, ReadOnlyBaseNeverCreatesOrWrites) {
    // A read-only base must neither create a missing file nor report its absence.
    base.SetReadOnly(true);
    TestRecord record(base);
    EXPECT_FALSE(record.NextRecord());
    EXPECT_FALSE(record.Load(1));
    record.text = "x";
    EXPECT_FALSE(record.Insert());
    EXPECT_FALSE(base.RemoveFile());
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_TRUE(sink.texts.empty());

    const std::string file = HeaderBlock(2) + RecordBlock(1, 0, 1, 1, 1, TestRecordBytes(3, "fremd"));
    WriteFile(file);
    // Once a file exists, reading works as usual, but Save and Delete are refused and the bytes
    // stay as written.
    ASSERT_TRUE(record.Load(1));
    EXPECT_EQ(record.text, "fremd");
    record.text = "geändert";
    EXPECT_FALSE(record.Save());
    EXPECT_FALSE(record.Delete());
    EXPECT_EQ(File(), file);
}

// A block whose every header byte is implausible and that does not continue
// into the next block is cleared; sound blocks around it are kept.
TEST_F(VarBaseTest, EnumerationClearsAGarbageBlock) {
    const std::string garbage = RecordBlock(7, 3, 5, 1, 0xDEADBEEF, "Müll");
    const std::string good = RecordBlocks(1, 2, TestRecordBytes(9, std::string(300, 'k')));
    // Block 1 is a sound record, block 2 is the garbage, and blocks 3 and 4 hold the two-piece
    // record number 9.
    WriteFile(HeaderBlock(3) + RecordBlock(1, 0, 1, 1, 1, TestRecordBytes(8, "a")) + garbage + good);

    TestRecord cursor(base);
    std::vector<std::int32_t> numbers;
    while (cursor.NextRecord()) numbers.push_back(cursor.number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{8, 9}));
    // Enumerating writes a free block over the garbage block.
    EXPECT_EQ(BlockAt(2), FreeBlock());
    EXPECT_EQ(File().substr(3 * 256), good);
}

// The filter sees each record whole, a long one joined from its blocks, and
// what it turns down is stepped over.
TEST_F(VarBaseTest, FilteredEnumerationStepsOverWhatTheFilterTurnsDown) {
    const std::string longText(600, 'l');
    WriteFile(HeaderBlock(4) + RecordBlock(1, 0, 1, 1, 1, TestRecordBytes(1, "eins")) +
              RecordBlocks(1, 2, TestRecordBytes(2, longText)) + RecordBlock(1, 0, 1, 1, 3, TestRecordBytes(3, "drei")));
    std::vector<std::pair<std::int32_t, std::size_t>> seen;  // number and text length, as the filter read them
    // The filter gets the archived record and reads it through a probe. Returning false makes
    // NextRecord step over that record.
    const auto odd = [&](CVarArchive& stored) {
        TestRecord probe(base);
        probe.Exchange(stored);
        seen.emplace_back(probe.number, probe.text.size());
        return probe.number % 2 == 1;
    };
    TestRecord cursor(base);
    std::vector<std::int32_t> numbers;
    while (cursor.NextRecord(odd)) numbers.push_back(cursor.number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 3}));
    // The filter sees all three records, including the 600-character one joined from its two
    // blocks.
    EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, std::size_t>>{{1, 4}, {2, 600}, {3, 4}}));
    // The cursor keeps the fields of the last record the filter accepted.
    EXPECT_EQ(cursor.text, "drei");
}

TEST_F(VarBaseTest, ReadOnlyEnumerationSkipsAGarbageBlockWithoutTouchingTheFile) {
    // A garbage block, a free block, then record 4. In read-only mode the garbage is stepped over,
    // not cleared.
    const std::string file = HeaderBlock(3) + RecordBlock(9, 2, 4, 1, 0xF0000000, "x") + FreeBlock() +
                             RecordBlock(1, 0, 1, 1, 2, TestRecordBytes(4, "b"));
    WriteFile(file);
    base.SetReadOnly(true);
    TestRecord cursor(base);
    std::vector<std::int32_t> numbers;
    while (cursor.NextRecord()) numbers.push_back(cursor.number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(File(), file);
}

struct DamageCase {
    const char* name;
    std::string file;
    std::vector<std::int32_t> enumerated;  // numbers NextRecord delivers
    bool unrecognised = false;             // the header is no header: told once, never read nor written
};

class DamagedFileTest : public VarBaseTest, public ::testing::WithParamInterface<DamageCase> {};

// Whatever the file holds, enumerating, loading and appending finish.
TEST_P(DamagedFileTest, NeverCrashesOrHangs) {
    WriteFile(GetParam().file);
    TestRecord cursor(base);
    std::vector<std::int32_t> numbers;
    // The guard keeps an enumeration that never ends from hanging the test.
    for (int guard = 0; guard < 100000 && cursor.NextRecord(); ++guard) numbers.push_back(cursor.number);
    EXPECT_EQ(numbers, GetParam().enumerated);
    EXPECT_FALSE(base.IsOpen());
    TestRecord probe(base);
    // Results are ignored. The loads only have to finish and must not add messages.
    for (std::uint32_t id = 1; id < 12; ++id) probe.Load(id);
    EXPECT_EQ(sink.texts.size(), GetParam().unrecognised ? 1u : 0u);
    TestRecord added(base);
    added.text = "neu";
    if (GetParam().unrecognised) {
        EXPECT_FALSE(added.Insert());
        EXPECT_TRUE(File() == GetParam().file) << "the foreign file was written";
        ASSERT_EQ(sink.texts.size(), 2u);
        EXPECT_NE(sink.texts[1].find("keinen gültigen Kopf"), std::string::npos);
    } else {
        ASSERT_TRUE(added.Insert());
        TestRecord check(base);
        ASSERT_TRUE(check.Load(added.GetRecordId()));
        EXPECT_EQ(check.text, "neu");
        EXPECT_TRUE(sink.texts.empty());
    }
    EXPECT_FALSE(base.IsOpen());
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    // A linear congruential sequence: the same seed always gives the same bytes, each taken from
    // bits 16 to 23 of the state.
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

const std::string kOne = RecordBlock(1, 0, 1, 1, 1, TestRecordBytes(1, "eins"));
// Id 2 with number 2 and 605 serialised bytes, which is three blocks. The cases cut it after 300
// bytes or drop its first piece, so record 2 is never delivered whole.
const std::string kThree = RecordBlocks(1, 2, TestRecordBytes(2, std::string(600, 'd')));

// In the damaged rows, only a file whose first block is present but is not a header is refused. A
// short or empty file and broken record blocks still allow appending.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamageCase{"RandomBytes", RandomBytes(5000, 7), {}, true},
        DamageCase{"CutInTheMiddleOfABlock", HeaderBlock(3) + kOne + kThree.substr(0, 300), {1}},
        DamageCase{"PieceCountZero", HeaderBlock(3) + RecordBlock(1, 0, 0, 1, 1, TestRecordBytes(1, "null")) + kThree, {1, 2}},
        DamageCase{"PieceCountBeyondTheEnd", HeaderBlock(3) + kOne + RecordBlock(1, 0, 200, 1, 2, TestRecordBytes(2, "x")), {1}},
        DamageCase{"OtherKindWithHugeCountHidesNothing", HeaderBlock(3) + RecordBlock(1, 0, 250, 2, 1) + kOne, {1}},
        DamageCase{"StrayPieceIsNotARecord", HeaderBlock(3) + kThree.substr(256) + kOne, {1}},
        DamageCase{"HeaderOnlyPartly", std::string("\x01\0\0", 3), {}},
        DamageCase{"NotAHeader", std::string(256, '\xFF') + kOne, {}, true},
        DamageCase{"Empty", std::string(), {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Two processes appending to one file at the same time never share blocks or ids.
TEST_F(VarBaseTest, TwoProcessesAppendingConcurrentlyKeepEveryRecord) {
    constexpr int kEach = 500;
    int ready[2];
    // The pipe makes the child wait until the parent has opened its own base, so both start
    // appending together.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Parent numbers start at 0 and child numbers at 10000, so every record is distinct.
    const int who = child == 0 ? 1 : 0;
    {
        CVarBase own(Path());
        if (child == 0) {
            char go;
            if (read(ready[0], &go, 1) != 1) _exit(3);
        } else {
            if (write(ready[1], "g", 1) != 1) FAIL();
        }
        for (int i = 0; i < kEach; ++i) {
            TestRecord record(own);
            record.number = who * 10000 + i;
            // Text lengths from 0 to 599 give records of one to three blocks, so both free space
            // and block boundaries vary.
            record.text = std::string(static_cast<std::size_t>(i % 600), 'p');
            if (!record.Insert()) {
                // The child reports failure only through its exit code: 3 if the pipe read failed,
                // 1 if an insert failed.
                if (child == 0) _exit(1);
                ADD_FAILURE() << "insert " << i;
                break;
            }
        }
    }
    // The child leaves at once so it never runs the parent's test teardown.
    if (child == 0) _exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    TestRecord cursor(base);
    std::set<std::uint32_t> ids;
    std::set<std::int32_t> numbers;
    while (cursor.NextRecord()) {
        ids.insert(cursor.GetRecordId());
        numbers.insert(cursor.number);
    }
    // 1000 distinct ids and numbers mean no record overwrote another and no id was handed out
    // twice.
    EXPECT_EQ(ids.size(), 2u * kEach);
    EXPECT_EQ(numbers.size(), 2u * kEach);
    for (const std::uint32_t id : ids) {
        TestRecord loaded(base);
        ASSERT_TRUE(loaded.Load(id)) << id;
        // number % 10000 recovers i, and i % 600 is the text length stored with it.
        EXPECT_EQ(loaded.text.size(), static_cast<std::size_t>(loaded.number % 10000 % 600));
    }
    close(ready[0]);
    close(ready[1]);
}

// A range held by another program for longer than the retry limit makes the
// operation fail quietly: the other program is busy, nothing is broken.
TEST_F(VarBaseTest, LockHeldElsewhereFailsWithoutAMessage) {
    InsertSizes({50});
    const LockRetryPolicy saved = GetLockRetryPolicy();
    // A short retry policy so the blocked calls give up quickly. The saved policy is put back at
    // the end.
    SetLockRetryPolicy({10, 50});
    const int fd = open(Path().c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Bytes 0 to 511 cover the header and block 1, which both the insert and the load need.
    ASSERT_TRUE(LockFileRange(fd, 0, 512, LockKind::Exclusive));
    TestRecord record(base);
    EXPECT_FALSE(record.Insert());
    EXPECT_FALSE(record.Load(1));
    UnlockFileRange(fd, 0, 512);
    // Once the other lock is gone, the same record object loads normally.
    EXPECT_TRUE(record.Load(1));
    close(fd);
    SetLockRetryPolicy(saved);
    EXPECT_TRUE(sink.texts.empty());
}

}  // namespace
}  // namespace orvalo
