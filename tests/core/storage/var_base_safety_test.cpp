// The record file under a full disk, damaged piece counts, files of other
// programs, huge sparse files and folders that may only be read: nothing is
// lost, nothing foreign is written, and what can be read is read.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/storage/storage_test_support.h"
#include "core/storage/var_base.h"
#include "core/storage/var_data.h"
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

constexpr std::uint64_t kHugeSize = std::uint64_t{64} << 30;  // 64 GiB

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Lets files grow only up to limit bytes while it lives: a write beyond fails
// part way, as on a full disk (EFBIG instead of ENOSPC, same message).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::uint64_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{static_cast<rlim_t>(limit), saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldHandler_ = nullptr;
};

class VarBaseSafetyTest : public ::testing::Test {
protected:
    std::string Path() const { return folder / "termine.vdt"; }
    std::string File() const { return folder.Read("termine.vdt"); }
    void WriteFile(const std::string& bytes) { folder.Write("termine.vdt", bytes); }
    // The first bytes of the file (File() would read all of a huge one).
    std::string Head(std::size_t size) const {
        std::string bytes(size, '\0');
        std::ifstream(Path(), std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
        return bytes;
    }

    // The numbers of the records an enumeration delivers, checking that each
    // loads by its id to the same record.
    std::vector<std::int32_t> Enumerate(CVarBase& from) {
        std::vector<std::int32_t> numbers;
        TestRecord cursor(from);
        for (int guard = 0; guard < 1000 && cursor.NextRecord(); ++guard) {
            numbers.push_back(cursor.number);
            TestRecord loaded(from);
            EXPECT_TRUE(loaded.Load(cursor.GetRecordId())) << cursor.GetRecordId();
            EXPECT_EQ(loaded.text, cursor.text);
            EXPECT_EQ(loaded.GetBlockCount(), cursor.GetBlockCount());
        }
        return numbers;
    }
    std::vector<std::int32_t> Enumerate() { return Enumerate(base); }

    TempFolder folder;
    RecordingErrorSink sink;
    CVarBase base{folder / "termine.vdt"};
};

struct FullDiskCase {
    const char* name;
    std::vector<std::size_t> storedBefore;  // serialised sizes of the records already there
    std::uint64_t roomBytes;                // how far past the file's end a write gets
};

class FullDiskTest : public VarBaseSafetyTest, public ::testing::WithParamInterface<FullDiskCase> {};

// An append cut short leaves nothing behind, and the next record appended
// once there is room again is read as itself.
TEST_P(FullDiskTest, AppendCutShortLeavesTheFileAsItWas) {
    std::int32_t number = 1;
    for (const std::size_t size : GetParam().storedBefore) ASSERT_TRUE(TestRecord::OfSize(base, size, number++).Insert());
    const std::string before = File();
    TestRecord seven = TestRecord::OfSize(base, 7 * 248, 50);  // seven blocks
    {
        const ScopedFileSizeLimit full(before.size() + GetParam().roomBytes);
        EXPECT_FALSE(seven.Insert());
    }
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(Mentions(sink.texts[0], "Festplatte voll")) << sink.texts[0];
    EXPECT_FALSE(seven.IsStored());
    EXPECT_EQ(seven.GetRecordId(), 0u);
    // Only the header's next id may have moved on: ids are never handed out twice.
    const std::string after = File();
    ASSERT_EQ(after.size(), before.size());
    if (!before.empty()) EXPECT_EQ(after.substr(8), before.substr(8));

    TestRecord next = TestRecord::OfSize(base, 3 * 248, 60);
    ASSERT_TRUE(next.Insert());
    std::vector<std::int32_t> expected;
    for (std::int32_t n = 1; n < number; ++n) expected.push_back(n);
    expected.push_back(60);
    EXPECT_EQ(Enumerate(), expected);
    CVarBase fresh(Path());  // a later start, with a block map of its own
    EXPECT_EQ(Enumerate(fresh), expected);
    EXPECT_EQ(sink.texts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDiskTest,
                         ::testing::Values(FullDiskCase{"TwoOfSevenBlocksFit", {40, 300}, 2 * 256 + 100},
                                           FullDiskCase{"NoBlockFits", {40}, 0},
                                           FullDiskCase{"NewFileHeaderCut", {}, 100}),
                         testutil::RowName());

const std::string kTwo = RecordBlock(1, 0, 1, 1, 2, TestRecordBytes(2, "zwei"));
const std::string kThree = RecordBlocks(1, 3, TestRecordBytes(3, std::string(400, 'd')));
const std::string kFive = RecordBlock(1, 0, 1, 1, 5, TestRecordBytes(5, "fünf"));

struct LayoutCase {
    const char* name;
    std::string blocks;                    // everything after the header
    std::vector<std::int32_t> enumerated;  // the records read back, in file order
    std::uint32_t unreadableId;            // the damaged record, which does not load
};

class PieceLayoutTest : public VarBaseSafetyTest, public ::testing::WithParamInterface<LayoutCase> {};

// Records are joined only from their own pieces: a count that claims the
// blocks of the records behind it never swallows them.
TEST_P(PieceLayoutTest, RecordsAreNeverJoinedFromOtherRecordsBlocks) {
    const std::string file = HeaderBlock(10) + GetParam().blocks;
    WriteFile(file);
    EXPECT_EQ(Enumerate(), GetParam().enumerated);
    TestRecord damaged(base);
    EXPECT_FALSE(damaged.Load(GetParam().unreadableId));
    EXPECT_EQ(File(), file);
    EXPECT_TRUE(sink.texts.empty());
    // A record appended later is read as itself, never as a missing piece.
    TestRecord added = TestRecord::OfSize(base, 2 * 248, 70);
    ASSERT_TRUE(added.Insert());
    std::vector<std::int32_t> expected = GetParam().enumerated;
    expected.push_back(70);
    EXPECT_EQ(Enumerate(), expected);
}

const std::string kSevenClaimedTwoWritten =
    RecordBlock(1, 0, 7, 1, 1, TestRecordBytes(1, std::string(300, 'x'))) + RecordBlock(1, 1, 7, 1, 1, std::string(200, 'x'));

INSTANTIATE_TEST_SUITE_P(
    Layouts, PieceLayoutTest,
    ::testing::Values(
        LayoutCase{"AppendCutShortBeforeOthers", kSevenClaimedTwoWritten + kTwo + kThree + kFive, {2, 3, 5}, 1},
        LayoutCase{"AppendCutShortAtTheEnd", kTwo + kSevenClaimedTwoWritten, {2}, 1},
        LayoutCase{"OtherKindClaimsTheNextRecords", RecordBlock(1, 0, 5, 2, 1) + kTwo + kThree + kFive, {2, 3, 5}, 1},
        LayoutCase{"PieceOfAnotherIdInside",
                   RecordBlock(1, 0, 3, 1, 1, TestRecordBytes(1, std::string(600, 'a'))) + RecordBlock(1, 1, 3, 1, 9) +
                       RecordBlock(1, 2, 3, 1, 1) + kTwo,
                   {2}, 1},
        LayoutCase{"PieceOfAnotherCountInside",
                   RecordBlock(1, 0, 2, 1, 1, TestRecordBytes(1, std::string(300, 'a'))) + RecordBlock(1, 1, 3, 1, 1) + kFive,
                   {5}, 1},
        LayoutCase{"FreeBlockInside", RecordBlock(1, 0, 2, 1, 1, TestRecordBytes(1, "a")) + FreeBlock() + kThree, {3}, 1}),
    testutil::RowName());

std::string PseudoRandomBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

struct ForeignCase {
    const char* name;
    std::string bytes;
};

class ForeignFileTest : public VarBaseSafetyTest, public ::testing::WithParamInterface<ForeignCase> {};

// A file that is no record file of this program is told about once and then
// never written: not by enumerating (which repairs damaged blocks of a record
// file), not by a save.
TEST_P(ForeignFileTest, IsReportedOnceAndNeverWritten) {
    WriteFile(GetParam().bytes);
    EXPECT_EQ(Enumerate(), std::vector<std::int32_t>{});
    TestRecord probe(base);
    for (std::uint32_t id = 1; id < 6; ++id) EXPECT_FALSE(probe.Load(id));
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(Mentions(sink.texts[0], "keinen gültigen Kopf")) << sink.texts[0];
    EXPECT_TRUE(Mentions(sink.texts[0], Path()));
    EXPECT_FALSE(base.CheckFile());
    EXPECT_EQ(sink.texts.size(), 1u);

    TestRecord added(base);
    added.text = "neu";
    EXPECT_FALSE(added.Insert());
    EXPECT_EQ(sink.texts.size(), 2u);  // the save says why it failed
    EXPECT_TRUE(File() == GetParam().bytes) << "the foreign file was written";
    EXPECT_FALSE(base.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignFileTest,
                         ::testing::Values(ForeignCase{"Executable", "\x7F" "ELF" + PseudoRandomBytes(30000, 3)},
                                           ForeignCase{"AllOnes", std::string(8192, '\xFF')},
                                           ForeignCase{"TextFile", std::string(700, 'T')}),
                         testutil::RowName());

// Whether the file system tells a sparse file's holes apart from its data.
bool HolesAreKnown(const std::string& path, std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
    ::close(fd);
    return hole >= 0 && static_cast<std::uint64_t>(hole) < size;
}

// A sparse file of 64 GiB whose data are a few records: they are read, and
// the rest counts as the free space it is, without reading it.
TEST_F(VarBaseSafetyTest, HugeSparseFileIsReadUpToItsData) {
    WriteFile(HeaderBlock(3) + kTwo + kThree);
    ASSERT_EQ(::truncate(Path().c_str(), static_cast<off_t>(kHugeSize)), 0);
    if (!HolesAreKnown(Path(), kHugeSize)) GTEST_SKIP() << "this file system does not report holes";
    ASSERT_LE(base.GetBlockCount(), 64u);
    EXPECT_EQ(Enumerate(), (std::vector<std::int32_t>{2, 3}));
    TestRecord added = TestRecord::OfSize(base, 100, 9);
    ASSERT_TRUE(added.Insert());
    EXPECT_LT(added.GetFirstBlock(), 64u);
    EXPECT_EQ(Enumerate(), (std::vector<std::int32_t>{2, 3, 9}));
    EXPECT_EQ(std::filesystem::file_size(Path()), kHugeSize);
    EXPECT_TRUE(sink.texts.empty());
}

// Data beyond the largest record file there can be: the file is refused with
// a message and left as it is.
TEST_F(VarBaseSafetyTest, FileWithDataBeyondAnyRecordFileIsRefused) {
    const std::string start = HeaderBlock(3) + kTwo;
    WriteFile(start);
    {
        const int fd = ::open(Path().c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, kFive.data(), kFive.size(), static_cast<off_t>(kHugeSize - kFive.size())),
                  static_cast<ssize_t>(kFive.size()));
        ::close(fd);
    }
    EXPECT_EQ(Enumerate(), std::vector<std::int32_t>{});
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(Mentions(sink.texts[0], "größer, als eine Termindatei")) << sink.texts[0];
    TestRecord added(base);
    EXPECT_FALSE(added.Insert());
    EXPECT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(std::filesystem::file_size(Path()), kHugeSize);
    EXPECT_EQ(Head(start.size()), start);
}

// A file system that lets the record file be read but not opened for writing
// (a read-only mount, a folder and file without write permission).
class WriteRefusingBase : public CVarBase {
public:
    WriteRefusingBase(std::string fileName, int refusal) : CVarBase(std::move(fileName)), refusal_(refusal) {}

protected:
    int OpenDescriptor(const std::string& name, int flags) const override {
        if ((flags & O_ACCMODE) != O_RDONLY) {
            errno = refusal_;
            return -1;
        }
        return CVarBase::OpenDescriptor(name, flags);
    }

private:
    int refusal_;
};

// Everything that can be read is read; each change fails with the message of
// the refused access, and the file stays as it was.
void ExpectReadOnlyUse(CVarBase& base, const std::string& path, RecordingErrorSink& sink,
                       const std::string& cause = "Zugriff verweigert") {
    TestRecord cursor(base);
    std::vector<std::int32_t> numbers;
    while (cursor.NextRecord()) numbers.push_back(cursor.number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 3}));
    TestRecord loaded(base);
    ASSERT_TRUE(loaded.Load(3));
    EXPECT_EQ(loaded.text, std::string(400, 'd'));
    EXPECT_TRUE(sink.texts.empty());

    loaded.text = "geändert";
    EXPECT_FALSE(loaded.Save());
    TestRecord added(base);
    added.text = "neu";
    EXPECT_FALSE(added.Insert());
    ASSERT_EQ(sink.texts.size(), 2u);
    for (const std::string& text : sink.texts) {
        EXPECT_EQ(text, "Der folgende Fehler ist aufgetreten:\n" + cause + "\n" + path);
    }
    EXPECT_FALSE(base.IsOpen());
}

class ReadOnlyFileSystemTest : public VarBaseSafetyTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadOnlyFileSystemTest, RecordsAreReadAndOnlySavingFails) {
    const std::string file = HeaderBlock(4) + kTwo + kThree;
    WriteFile(file);
    WriteRefusingBase readOnly(Path(), GetParam());
    // A drive mounted read-only is named as such.
    ExpectReadOnlyUse(readOnly, Path(), sink,
                      GetParam() == EROFS ? "Das Laufwerk ist schreibgeschützt eingehängt" : "Zugriff verweigert");
    EXPECT_EQ(File(), file);
}

INSTANTIATE_TEST_SUITE_P(Errors, ReadOnlyFileSystemTest, ::testing::Values(EACCES, EROFS, EPERM),
                         [](const auto& row) { return std::string(row.param == EACCES ? "EACCES" : row.param == EROFS ? "EROFS" : "EPERM"); });

// Without a file, a folder that may not be written has no records: nothing is
// said until something is to be saved.
TEST_F(VarBaseSafetyTest, MissingFileInAReadOnlyFolderIsEmptyUntilASave) {
    WriteRefusingBase readOnly(Path(), EACCES);
    TestRecord record(readOnly);
    EXPECT_FALSE(record.NextRecord());
    EXPECT_FALSE(record.Load(1));
    EXPECT_TRUE(sink.texts.empty());
    record.text = "neu";
    EXPECT_FALSE(record.Insert());
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(Mentions(sink.texts[0], "Zugriff verweigert"));
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

// The same with real permissions, where they apply (not to the superuser).
TEST_F(VarBaseSafetyTest, ReadOnlyFolderAndFileAreRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only files";
    const std::string file = HeaderBlock(4) + kTwo + kThree;
    WriteFile(file);
    ::chmod(Path().c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0555);
    ExpectReadOnlyUse(base, Path(), sink);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(File(), file);
}

}  // namespace
}  // namespace orvalo
