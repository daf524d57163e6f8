// Backup files: the bytes a backup holds, backups that restore, backups that
// must change nothing, and writers that fail or die half-way.

#include "core/app/backup_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app/base_folder.h"
#include "core/app/global_daten.h"
#include "core/util/string_table.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using testutil::TempFolder;

// Int32 writes the value as four bytes, lowest byte first. It casts to unsigned so negative values
// give their two's-complement bytes; for example 5 gives 05 00 00 00.
std::string Int32(std::int32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
    return bytes;
}

// One entry as the format lays it out; without a length the content's.
std::string Entry(const std::string& name, const std::string& content, std::int32_t count = 3,
                  std::int32_t format = 5, std::optional<std::int32_t> length = std::nullopt) {
    // An entry is format, a 40-byte name field, length, count, then the content: a 52-byte header
    // in all. Count and format default to 3 and 5.
    std::string field = name;
    // resize pads with NULs but also cuts longer names. A 40-character name therefore keeps no
    // terminating NUL, which is the NameWithoutItsEnd case.
    field.resize(40, '\0');
    return Int32(format) + field + Int32(length.value_or(static_cast<std::int32_t>(content.size()))) +
           Int32(count) + content;
}

class BackupFileTest : public ::testing::Test {
protected:
    // WriteBackup and RestoreBackup work on the process-wide base folder, so each test sets it to
    // its own "base" with an empty "daten".
    void SetUp() override {
        SetBaseFolder(root / "base");
        fs::create_directories(root / "base/daten");
    }
    // Resetting the global keeps one test's base folder out of the next.
    void TearDown() override { ResetBaseFolder(); }

    std::string Data(const std::string& name) const { return root.Read("base/daten/" + name); }
    void WriteData(const std::string& name, const std::string& bytes) const { root.Write("base/daten/" + name, bytes); }
    std::map<std::string, std::string> Files() const { return testutil::FilesBelow(root.Path()); }

    TempFolder root;
};

TEST_F(BackupFileTest, AFreshInstallationGivesOneEntryThatCountsTheWholeListAndRestores) {
    WriteData("data.ini", "[GLOBAL]\r\nKW=1\r\n");
    const BackupWriteResult written = WriteBackup(root / "orvalo2.bk2");
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_EQ(written.entries, 1);
    // Only data.ini exists, so only one entry is written. Its count field is still 3, the length
    // of the whole file list, not the number of entries written.
    EXPECT_EQ(root.Read("orvalo2.bk2"), Entry("data.ini", "[GLOBAL]\r\nKW=1\r\n", 3));

    WriteData("data.ini", "[GLOBAL]\r\nKW=2\r\n");
    // A fresh CGlobalDaten reads the file anew, so it sees KW=2 before the restore and KW=1 after.
    EXPECT_EQ(CGlobalDaten().GetKW(), 2);
    const RestoreResult restored = RestoreBackup(root / "orvalo2.bk2");
    EXPECT_EQ(restored.status, RestoreStatus::Restored) << restored.message;
    EXPECT_EQ(restored.restoredFiles, 1);
    EXPECT_EQ(Data("data.ini"), "[GLOBAL]\r\nKW=1\r\n");
    EXPECT_EQ(CGlobalDaten().GetKW(), 1) << "restored settings are read anew";
}

TEST_F(BackupFileTest, EveryFileGoesBackAsItWasInListOrder) {
    const std::string records(70001, '\x7f');  // more than two pieces
    WriteData("gruppen.txt", "");
    WriteData("termine.vdt", records);
    WriteData("data.ini", "[GLOBAL]\r\n");
    WriteData("fremd.txt", "not in the list");
    ASSERT_TRUE(WriteBackup(root / "b.bk2").ok);
    // Entries follow the list order data.ini, termine.vdt, gruppen.txt, not the order the files
    // were written. The empty gruppen.txt still gets a zero-length entry, and fremd.txt, which is
    // not in the list, is left out.
    EXPECT_EQ(root.Read("b.bk2"), Entry("data.ini", "[GLOBAL]\r\n") + Entry("termine.vdt", records) +
                                       Entry("gruppen.txt", ""));

    WriteData("data.ini", "changed");
    WriteData("termine.vdt", "changed");
    WriteData("gruppen.txt", "changed");
    const RestoreResult restored = RestoreBackup(root / "b.bk2");
    EXPECT_EQ(restored.status, RestoreStatus::Restored) << restored.message;
    EXPECT_EQ(restored.restoredFiles, 3);
    EXPECT_EQ(Data("data.ini"), "[GLOBAL]\r\n");
    EXPECT_EQ(Data("termine.vdt"), records);
    EXPECT_EQ(Data("gruppen.txt"), "");
}

// Each row pairs the bytes of a backup with the content termine.vdt must have after restoring it.
struct EndRow {
    const char* name;
    std::string backup;
    std::string termine;  // termine.vdt afterwards
};

// Where reading stops: after the counted entries, or at a clean end of the file.
class BackupEndTest : public BackupFileTest, public ::testing::WithParamInterface<EndRow> {};

// Every row must restore, and termine.vdt must end up as the row expects.
TEST_P(BackupEndTest, Restores) {
    WriteData("termine.vdt", "alt");
    root.Write("b.bk2", GetParam().backup);
    const RestoreResult restored = RestoreBackup(root / "b.bk2");
    EXPECT_EQ(restored.status, RestoreStatus::Restored) << restored.message;
    EXPECT_EQ(Data("termine.vdt"), GetParam().termine);
}

// The first row counts 3 but holds only two entries, and the clean end of the file stops reading.
// In the second row the count of 1 stops reading before the trailing bytes. In the third row the
// second termine.vdt entry lies past the count, so "später" is never applied.
const EndRow kEndRows[] = {
    {"EndsCleanlyBeforeTheCountIsReached", Entry("data.ini", "a") + Entry("termine.vdt", "neu"), "neu"},
    {"BytesBehindTheCountedEntriesAreNoPartOfIt", Entry("termine.vdt", "neu", 1) + "Datenmüll", "neu"},
    {"AnEntryBehindTheCountIsNotRestored",
     Entry("termine.vdt", "neu", 1) + Entry("termine.vdt", "später", 1), "neu"},
};
INSTANTIATE_TEST_SUITE_P(Rows, BackupEndTest, ::testing::ValuesIn(kEndRows), testutil::RowName());

struct RefusedRow {
    const char* name;
    std::string backup;
    RestoreStatus status;
};

class RefusedBackupTest : public BackupFileTest, public ::testing::WithParamInterface<RefusedRow> {};

// The rows have a good first entry or none. Nothing may change, not even files whose entries came
// before the bad part, so the whole backup must be checked before any file is written.
TEST_P(RefusedBackupTest, ChangesNothing) {
    WriteData("data.ini", "alt");
    WriteData("termine.vdt", "alt");
    root.Write("b.bk2", GetParam().backup);
    const auto before = Files();
    const RestoreResult restored = RestoreBackup(root / "b.bk2");
    EXPECT_EQ(restored.status, GetParam().status);
    EXPECT_NE(restored.message, "");
    EXPECT_EQ(Files(), before);
}

const std::string kGood = Entry("data.ini", "neu");
// A format of 4 in any entry, or a file that is no backup at all, gives WrongFormat. A cut-off, an
// unterminated name, a negative length or an empty file gives Damaged.
const RefusedRow kRefusedRows[] = {
    {"FirstEntryOfFormat4", Entry("data.ini", "neu", 3, 4), RestoreStatus::WrongFormat},
    {"SecondEntryOfFormat4", kGood + Entry("termine.vdt", "neu", 3, 4), RestoreStatus::WrongFormat},
    {"ForeignFile", std::string(200, 'x'), RestoreStatus::WrongFormat},
    {"CutShortInAHeader", kGood + Entry("termine.vdt", "neu").substr(0, 30), RestoreStatus::Damaged},
    {"CutShortInAContent", kGood + Entry("termine.vdt", "neuer Inhalt").substr(0, 60), RestoreStatus::Damaged},
    {"NameWithoutItsEnd", Entry(std::string(40, 'n'), "neu"), RestoreStatus::Damaged},
    {"NegativeLength", Entry("termine.vdt", "neu", 3, 5, -3), RestoreStatus::Damaged},
    {"Empty", "", RestoreStatus::Damaged},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefusedBackupTest, ::testing::ValuesIn(kRefusedRows), testutil::RowName());

TEST_F(BackupFileTest, WrongFormatSaysItIsNoBackupOfThisProgram) {
    root.Write("b.bk2", Entry("data.ini", "neu", 3, 4));
    EXPECT_EQ(RestoreBackup(root / "b.bk2").message, LoadText(1070));
}

TEST_F(BackupFileTest, AMissingBackupIsUnreadable) {
    // A backup that does not exist is Unreadable, which is kept apart from the empty file that is
    // Damaged.
    EXPECT_EQ(RestoreBackup(root / "nirgends.bk2").status, RestoreStatus::Unreadable);
}

TEST_F(BackupFileTest, NamesThatAreNoPlainFileNamesWriteNothing) {
    fs::create_directories(root / "base/daten/sub");
    WriteData("termine.vdt", "alt");
    std::string backup;
    // The count of 8 covers the seven bad names plus the good entry, so all of them are read. Bad
    // names are skipped, not refused, and "sub/termine.vdt" must not reach the subfolder.
    for (const char* name : {"../x", "sub/termine.vdt", "a:b", "..", ".", "a\\b", ""}) backup += Entry(name, "böse", 8);
    root.Write("b.bk2", backup + Entry("termine.vdt", "neu", 8));
    auto expected = Files();
    expected[root / "base/daten/termine.vdt"] = "neu";
    const RestoreResult restored = RestoreBackup(root / "b.bk2");
    EXPECT_EQ(restored.status, RestoreStatus::Restored) << restored.message;
    EXPECT_EQ(restored.restoredFiles, 1);
    EXPECT_EQ(Files(), expected);
}

// termine.vdt is a directory, so it cannot be replaced. data.ini comes first in the backup but
// must also stay "alt", so every target is checked before any is replaced.
TEST_F(BackupFileTest, AFileThatCannotBeReplacedStopsTheRestoreBeforeAnyFileChanges) {
    WriteData("data.ini", "alt");
    fs::create_directories(root / "base/daten/termine.vdt");
    root.Write("b.bk2", Entry("data.ini", "neu") + Entry("termine.vdt", "neu"));
    const auto before = Files();
    const RestoreResult restored = RestoreBackup(root / "b.bk2");
    EXPECT_EQ(restored.status, RestoreStatus::WriteFailed);
    EXPECT_NE(restored.message.find("termine.vdt"), std::string::npos) << restored.message;
    EXPECT_EQ(Files(), before);
}

// A directory named termine.vdt cannot be read as a file. The failed write must keep the old
// backup's bytes and leave no partial file beside it.
TEST_F(BackupFileTest, AFailedBackupKeepsTheOldBackupAndLeavesNothingBeside) {
    root.Write("alt.bk2", "die alte Sicherung");
    WriteData("data.ini", "neu");
    fs::create_directories(root / "base/daten/termine.vdt");  // there, but no file to read
    const auto before = Files();
    const BackupWriteResult written = WriteBackup(root / "alt.bk2");
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.message.find("termine.vdt"), std::string::npos) << written.message;
    EXPECT_EQ(Files(), before);

    // A target in a missing folder fails the same way and leaves nothing behind.
    EXPECT_FALSE(WriteBackup(root / "kein/Ordner.bk2").ok);
    EXPECT_EQ(Files(), before);
}

TEST_F(BackupFileTest, AWriterKilledHalfWayLeavesTheOldBackupIntact) {
    root.Write("alt.bk2", "die alte Sicherung");
    WriteData("termine.vdt", std::string(100000, 'r'));
    // The third argument of WriteBackup is called after the first written piece, and 100000 bytes
    // need more than one piece. Raising SIGKILL there kills the death-test child in the middle of
    // the write.
    const auto stopAfterFirstPiece = [] { std::raise(SIGKILL); };
    EXPECT_EXIT(WriteBackup(root / "alt.bk2", BackupFileNames(), stopAfterFirstPiece), ::testing::KilledBySignal(SIGKILL),
                "");
    EXPECT_EQ(root.Read("alt.bk2"), "die alte Sicherung");
    // Afterwards the parent checks that the old backup still holds its bytes and that no other
    // file with the extension .bk2 appeared in root.
    for (const auto& entry : fs::directory_iterator(root.Path()))
        if (entry.path().filename() != "alt.bk2")
            EXPECT_NE(entry.path().extension(), ".bk2") << entry.path() << " looks like a backup";
}

TEST(BackupName, OnlyPlainFileNamesArePlain) {
    // Names are plain unless they are empty, "." or "..", or contain a slash, backslash or colon.
    // "..." and a name with a blank are still plain.
    for (const char* name : {"data.ini", "termine.vdt", "x", "...", "a b"}) EXPECT_TRUE(IsPlainBackupName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs", "a\\b", "c:x"}) EXPECT_FALSE(IsPlainBackupName(name)) << name;
}

}  // namespace
}  // namespace orvalo
