/*
 * Tests CBase, the reader of fixed-size record tables, against files built byte by byte in a
 * temporary folder. RawRecord writes the 57-byte layout that TestTableRecord reads: a belegt byte,
 * a number, a field fixed at 77, a 40-byte name, typ, symbol and extra. The tests cover
 * enumeration in file order through NextTableRecord, direct reads with ReadTableRecord, repair of
 * out-of-range fields, and short, missing and non-regular files. They also cover a control size
 * mismatch, progress reporting and locked ranges, with reported errors caught by the fixture's
 * sink.
 */
#include "core/storage/table_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/storage/file_lock.h"
#include "core/storage/storage_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::LittleEndian32;
using testutil::RecordingErrorSink;
using testutil::TempFolder;

// A CDataSet with one field of its own behind it: 57 bytes.
class TestTableRecord : public CDataSet {
public:
    // Clears the base fields through CDataSet::Reset, then extra.
    void Reset() override {
        CDataSet::Reset();
        extra = 0;
    }
    // The base fields are exchanged first and extra last, the same order RawRecord::Bytes writes
    // them; 53 base bytes plus 4 make 57.
    void Exchange(CTableArchive& archive) override {
        CDataSet::Exchange(archive);
        archive.ExchangeInt(extra);
    }
    std::int32_t extra = 0;
};

class TestTable : public CBase {
public:
    // The control size defaults to the measured 57. Passing another value produces the mismatch
    // tested below.
    explicit TestTable(const std::string& path, std::size_t controlSize = 57)
        : CBase(path, controlSize, MeasureRecordSize<TestTableRecord>()) {}
};

// Little-endian 16-bit, low byte first. For example, 999 (0x03E7) gives E7 03, and -1 gives FF FF.
std::string Short(std::int16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The defaults describe an occupied record with number 1 named Name. Field order and widths follow
// TestTableRecord's exchange.
struct RawRecord {
    int belegt = 1;
    std::int32_t nummer = 1;
    std::string name = "Name";  // padded with zeros to 40 bytes (a 40-byte name has none)
    std::int16_t typ = 0;
    std::int16_t symbol = 0;
    std::int32_t extra = 0;

    std::string Bytes() const {
        std::string padded = name;
        padded.resize(40, '\0');
        // LittleEndian32(77) fills the field that is read back as extern_, which the file-order
        // test checks.
        return std::string(1, static_cast<char>(belegt)) + LittleEndian32(static_cast<std::uint32_t>(nummer)) +
               LittleEndian32(77) + padded + Short(typ) + Short(symbol) + LittleEndian32(static_cast<std::uint32_t>(extra));
    }
};

class TableTest : public ::testing::Test {
protected:
    std::string Path() const { return folder / "adressen.dat"; }
    // tail is appended raw after the whole records, so a test can end the file with a partial one.
    void WriteTable(const std::vector<RawRecord>& records, const std::string& tail = {}) {
        std::string bytes;
        for (const RawRecord& record : records) bytes += record.Bytes();
        folder.Write("adressen.dat", bytes + tail);
    }
    // Reads the whole table by calling NextTableRecord until it returns false.
    std::vector<std::int32_t> EnumerateExtras(TestTable& table) {
        std::vector<std::int32_t> extras;
        TestTableRecord record;
        while (table.NextTableRecord(record)) extras.push_back(record.extra);
        return extras;
    }

    TempFolder folder;
    RecordingErrorSink sink;
};

// These sizes match RawRecord's layout: 1 byte, then 1 + 4 + 4 = 9, then 9 + 40 + 2 + 2 = 53.
TEST(TableRecord, BasePartsMeasureNineAndFiftyThreeBytes) {
    EXPECT_EQ(MeasureRecordSize<CBasicData>(), 1u);
    EXPECT_EQ(MeasureRecordSize<CData>(), 9u);
    EXPECT_EQ(MeasureRecordSize<CDataSet>(), 53u);
}

// valid is IsValid before repair. The last four fields are the values Repair leaves.
struct RepairCase {
    const char* name;
    RawRecord raw;
    bool valid;
    // after Repair
    int belegt;
    std::int32_t nummer;
    std::int16_t typ;
    std::int16_t symbol;
};

class DataSetRepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(DataSetRepairTest, ValidityAndRepair) {
    const RepairCase& c = GetParam();
    const std::string bytes = c.raw.Bytes();
    CTableArchive archive(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    CDataSet record;
    record.Exchange(archive);
    EXPECT_EQ(record.IsValid(), c.valid);
    // Repair returns true only for an invalid record whose nummer is not -1. A nummer of -1 makes
    // the record invalid, yet it is kept unchanged and Repair returns false.
    EXPECT_EQ(record.Repair(), !c.valid && c.raw.nummer != -1);
    EXPECT_EQ(record.belegt, c.belegt);
    EXPECT_EQ(record.nummer, c.nummer);
    EXPECT_EQ(record.typ, c.typ);
    EXPECT_EQ(record.symbol, c.symbol);
}

// The cases show these rules: belegt other than 0 or 1 becomes 1, nummer below -1 becomes 0,
// negative typ becomes 0, and symbol outside -1..999 becomes -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetRepairTest,
    ::testing::Values(RepairCase{"Sound", {1, 4, "A", 2, 999}, true, 1, 4, 2, 999},
                      RepairCase{"SymbolMinusOneIsValid", {0, 0, "A", 0, -1}, true, 0, 0, 0, -1},
                      RepairCase{"BelegtSevenBecomesOne", {7, 4, "A", 0, 0}, false, 1, 4, 0, 0},
                      RepairCase{"NummerBelowMinusOneBecomesZero", {1, -5, "A", 0, 0}, false, 1, 0, 0, 0},
                      RepairCase{"NummerMinusOneIsInvalidButKept", {1, -1, "A", 0, 0}, false, 1, -1, 0, 0},
                      RepairCase{"NegativeTypBecomesZero", {1, 4, "A", -3, 0}, false, 1, 4, 0, 0},
                      RepairCase{"SymbolAboveRangeBecomesMinusOne", {1, 4, "A", 0, 1000}, false, 1, 4, 0, -1},
                      RepairCase{"SymbolBelowRangeBecomesMinusOne", {1, 4, "A", 0, -2}, false, 1, 4, 0, -1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TableTest, DeliversRecordsInUseInFileOrderWithTheirNumbers) {
    // Record 1 is free (belegt 0), so enumeration returns file positions 0 and 2. Records are
    // numbered by position, not by nummer.
    WriteTable({{1, 1, "Anna", 0, 0, 10}, {0, 2, "frei", 0, 0, 20}, {1, 3, "Jürgen", 0, 0, 30}});
    TestTable table(Path());
    ASSERT_TRUE(table.IsUsable());
    // GetRecordCount counts every record in the file, free ones included.
    EXPECT_EQ(table.GetRecordCount(), 3u);
    TestTableRecord record;
    ASSERT_TRUE(table.NextTableRecord(record));
    EXPECT_EQ(record.GetRecordNumber(), 0);
    EXPECT_EQ(record.GetName(), "Anna");
    EXPECT_EQ(record.extern_, 77);
    ASSERT_TRUE(table.NextTableRecord(record));
    EXPECT_EQ(record.GetRecordNumber(), 2);
    EXPECT_EQ(record.extra, 30);
    EXPECT_FALSE(table.NextTableRecord(record));
    // Running past the last record closes the file without a separate call.
    EXPECT_FALSE(table.IsOpen());
}

TEST_F(TableTest, PartialLastRecordCountsAndReadsAsZeros) {
    // The second record is cut after 50 of its 57 bytes. Its name, bytes 9..48, is complete, and
    // the missing bytes cover the rest of typ, symbol and extra, which read as zero.
    WriteTable({{1, 1, "Anna", 0, 0, 10}}, RawRecord{1, 2, "Bernd", 0, 0, 0x01020304}.Bytes().substr(0, 50));
    TestTable table(Path());
    // A partial record still counts, so 57 + 50 = 107 bytes make 2 records.
    EXPECT_EQ(table.GetRecordCount(), 2u);
    TestTableRecord record;
    ASSERT_TRUE(table.ReadTableRecord(1, record));
    EXPECT_EQ(record.GetName(), "Bernd");
    EXPECT_EQ(record.typ, 0);
    EXPECT_EQ(record.extra, 0);
    EXPECT_EQ(EnumerateExtras(table), (std::vector<std::int32_t>{10, 0}));
    EXPECT_FALSE(table.ReadTableRecord(2, record));
}

TEST_F(TableTest, BelegtSevenIsSkippedByEnumerationButRepairedByDirectRead) {
    // belegt 7 is not treated as in use: enumeration passes over the record, while a direct read
    // repairs it to 1 and returns its data.
    WriteTable({{7, 1, "sieben", 0, 0, 70}, {1, 2, "eins", 0, 0, 10}});
    TestTable table(Path());
    EXPECT_EQ(EnumerateExtras(table), (std::vector<std::int32_t>{10}));
    TestTableRecord record;
    ASSERT_TRUE(table.ReadTableRecord(0, record));
    EXPECT_EQ(record.belegt, 1);
    EXPECT_EQ(record.extra, 70);
}

// The table belongs to another program: the mended name is handed out, the
// file keeps its bytes.
TEST_F(TableTest, FullLengthNameIsCutInMemoryOnly) {
    // A name that fills all 40 bytes has no terminating zero. Both read paths hand it out as 39
    // characters.
    WriteTable({{1, 1, std::string(40, 'N'), 0, 0, 5}});
    const std::string before = folder.Read("adressen.dat");
    TestTable table(Path());
    TestTableRecord record;
    ASSERT_TRUE(table.NextTableRecord(record));
    EXPECT_EQ(record.GetName(), std::string(39, 'N'));
    EXPECT_EQ(record.extra, 5);
    ASSERT_TRUE(table.ReadTableRecord(0, record));
    EXPECT_EQ(record.GetName(), std::string(39, 'N'));
    EXPECT_EQ(folder.Read("adressen.dat"), before);
}

TEST_F(TableTest, MissingTableHasNoRecordsAndIsNotCreated) {
    TestTable table(Path());
    EXPECT_EQ(table.GetRecordCount(), 0u);
    TestTableRecord record;
    EXPECT_FALSE(table.NextTableRecord(record));
    EXPECT_FALSE(table.ReadTableRecord(0, record));
    EXPECT_FALSE(std::filesystem::exists(Path()));
    // A missing table is an ordinary state and raises no error, unlike a folder or pipe standing
    // in its place.
    EXPECT_TRUE(sink.texts.empty());
}

// A folder or a pipe where the table belongs is told and never read: a pipe would wait for a writer.
TEST_F(TableTest, AFolderOrPipeInPlaceOfTheTableIsToldAndNotRead) {
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        // remove_all clears whatever the previous pass left at the path, so each pass starts
        // fresh.
        std::filesystem::remove_all(Path());
        if (pipe) ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
        else std::filesystem::create_directories(Path());
        sink.texts.clear();
        TestTable table(Path());
        TestTableRecord record;
        EXPECT_FALSE(table.NextTableRecord(record));
        EXPECT_FALSE(table.ReadTableRecord(0, record));
        // Two failed reads give two messages, and the first names the table's path.
        ASSERT_EQ(sink.texts.size(), 2u);
        EXPECT_NE(sink.texts[0].find(Path()), std::string::npos) << sink.texts[0];
    }
}

// Control size 60 against the measured 57 makes the table unusable. One warning is raised with
// both sizes and the path, and the table then behaves as empty.
TEST_F(TableTest, ControlSizeMismatchIsReportedAndTheTableUnused) {
    WriteTable({{1, 1, "Anna", 0, 0, 10}});
    TestTable table(Path(), 60);
    EXPECT_FALSE(table.IsUsable());
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.styles[0], ErrorStyle::PlainWarning);
    EXPECT_EQ(sink.texts[0], "WARNUNG!!\nControlSize stimmt nicht überein.\nSize=57 ControlSize=60\n"
                             "Daten können beschädigt werden!!Datei " + Path());
    EXPECT_EQ(table.GetRecordCount(), 0u);
    EXPECT_TRUE(EnumerateExtras(table).empty());
}

TEST_F(TableTest, EnumerationCrossesReadWindows) {
    // 262144 / 57 = 4599 records per window.
    std::vector<RawRecord> records(9300);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].extra = static_cast<std::int32_t>(i);
        // Every third record from position 0 is free, leaving 6200 of the 9300. The enumeration
        // therefore has to cross the boundary after 4599 records.
        records[i].belegt = i % 3 == 0 ? 0 : 1;
    }
    WriteTable(records);
    TestTable table(Path());
    const auto extras = EnumerateExtras(table);
    ASSERT_EQ(extras.size(), 6200u);
    for (std::size_t k = 0; k < extras.size(); ++k) {
        // The k-th record in use is at position k/2*3 + 1 + k%2, which runs 1, 2, 4, 5 and so on.
        // For example, k = 5 gives 8, and extra equals that position.
        ASSERT_EQ(extras[k], static_cast<std::int32_t>(k / 2 * 3 + 1 + k % 2));
    }
}

// Records each progress call as text. accept decides what Begin returns.
class RecordingProgress : public TableProgress {
public:
    bool Begin(std::uint32_t total) override {
        calls.push_back("begin " + std::to_string(total));
        return accept;
    }
    void Step(std::uint32_t done) override { calls.push_back("step " + std::to_string(done)); }
    void End() override { calls.push_back("end"); }
    bool accept = true;
    std::vector<std::string> calls;
};

TEST_F(TableTest, ReportsProgressOnlyWhenItMayShowIt) {
    WriteTable({{1, 1, "a", 0, 0, 1}, {0, 2, "b", 0, 0, 2}});
    RecordingProgress progress;
    SetTableProgress(&progress);
    TestTable table(Path());
    EnumerateExtras(table);
    // The total is the full record count, 2, including the free record. There is one step per
    // record read, then end.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin 2", "step 1", "step 2", "end"}));

    progress.calls.clear();
    progress.accept = false;
    EnumerateExtras(table);
    // When Begin returns false, no step or end calls follow.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin 2"}));
    SetTableProgress(nullptr);
}

TEST_F(TableTest, AbandonedEnumerationIsReleased) {
    WriteTable({{1, 1, "a", 0, 0, 1}, {1, 2, "b", 0, 0, 2}});
    RecordingProgress progress;
    SetTableProgress(&progress);
    {
        TestTable table(Path());
        TestTableRecord record;
        ASSERT_TRUE(table.NextTableRecord(record));
        EXPECT_TRUE(table.IsOpen());
        // EndEnumeration closes the file before the end is reached. The next NextTableRecord then
        // starts again from the first record, whose extra is 1.
        table.EndEnumeration();
        EXPECT_FALSE(table.IsOpen());
        ASSERT_TRUE(table.NextTableRecord(record));
        EXPECT_EQ(record.extra, 1);
    }
    // Once the table is gone, the last progress call is end, so an abandoned enumeration still
    // closes the progress it began.
    EXPECT_EQ(progress.calls.back(), "end");
    SetTableProgress(nullptr);
}

TEST_F(TableTest, LockedRecordsEndTheReadQuietly) {
    WriteTable({{1, 1, "a", 0, 0, 1}});
    // A test retry policy is installed, and the saved one is restored at the end so later tests
    // keep theirs.
    const LockRetryPolicy saved = GetLockRetryPolicy();
    SetLockRetryPolicy({10, 30});
    const int fd = open(Path().c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An exclusive lock on the first record's 57 bytes, held through a separate descriptor, blocks
    // the table's reads of that record.
    ASSERT_TRUE(LockFileRange(fd, 0, 57, LockKind::Exclusive));
    TestTable table(Path());
    TestTableRecord record;
    EXPECT_FALSE(table.NextTableRecord(record));
    EXPECT_FALSE(table.ReadTableRecord(0, record));
    EXPECT_FALSE(table.IsOpen());
    close(fd);
    SetLockRetryPolicy(saved);
    // A locked record ends the reads without any error message.
    EXPECT_TRUE(sink.texts.empty());
}

}  // namespace
}  // namespace orvalo
