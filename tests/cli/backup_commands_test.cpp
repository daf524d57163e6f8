// "orvalo2 backup" and "orvalo2 restore", run as a user or a script would run them.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using Output = testutil::ProgramRun;

class BackupCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings the backup must capture and that restore must bring back after they change.
        home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nKW=1\r\n");
        // The length of 12 keeps the embedded NUL bytes: the eleven written characters plus the
        // literal's closing NUL.
        home.Write("kalender/daten/termine.vdt", std::string("\x01\x00\xff records", 12));
    }
    Output Run(const std::string& arguments) {
        return testutil::RunProgram(home.Path(), "--base " + home / "kalender" + " " + arguments);
    }
    // Only the data folder is compared, so the backup file in elsewhere is not counted as a change
    // to it.
    std::map<std::string, std::string> DataFiles() const { return testutil::FilesBelow(home / "kalender"); }

    testutil::TempFolder home;
    // A second temporary folder, so that the backup is written outside the data folder.
    testutil::TempFolder elsewhere;
};

TEST_F(BackupCommandsTest, ABackupRestoresTheDataFolderAsItWas) {
    const auto saved = DataFiles();
    const Output backup = Run("backup " + elsewhere / "orvalo2.bk2");
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(backup.err, "");
    EXPECT_NE(backup.out.find(elsewhere / "orvalo2.bk2"), std::string::npos) << backup.out;
    EXPECT_EQ(DataFiles(), saved) << "a backup writes nothing into or beside the data folder";

    // Both data files are changed after the backup, so the restore can be checked against them.
    home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nKW=2\r\n");
    home.Write("kalender/daten/gruppen.txt", "added after the backup");
    const Output restore = Run("restore " + elsewhere / "orvalo2.bk2");
    EXPECT_EQ(restore.status, 0) << restore.err;
    // Restore puts data.ini back to KW=1.
    auto expected = saved;
    expected[home / "kalender/daten/gruppen.txt"] = "added after the backup";  // not in the backup: left alone
    EXPECT_EQ(DataFiles(), expected);
}

struct BadRow {
    const char* name;
    std::optional<std::string> backupBytes;  // written to elsewhere/b.bk2 first
    const char* arguments;    // "B" stands for elsewhere/b.bk2
    const char* named;        // what the message must name
};

// CutShort is 15 bytes in total: four bytes followed by the eleven characters of termine.vdt. In
// BackupIntoAMissingFolder the target lies below b.bk2, which does not exist.
const BadRow kBadRows[] = {
    {"NoFile", std::nullopt, "restore", "FILE.bk2"},
    {"TwoFiles", std::nullopt, "backup B B", "FILE.bk2"},
    {"UnknownSwitch", std::nullopt, "backup B --force", "--force"},
    {"MissingBackup", std::nullopt, "restore B", "b.bk2"},
    {"ForeignFile", "GIF89a and more than a header of bytes, padding padding padding", "restore B", "Orvalo 2"},
    {"CutShort", std::string("\x05\x00\x00\x00termine.vdt", 15), "restore B", "b.bk2"},
    {"BackupIntoAMissingFolder", std::nullopt, "backup B/nirgends.bk2", "nirgends.bk2"},
};

class BackupCommandsBadTest : public BackupCommandsTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BackupCommandsBadTest, ExplainsGivesStatusTwoAndChangesNothing) {
    if (GetParam().backupBytes) elsewhere.Write("b.bk2", *GetParam().backupBytes);
    const std::string backup = elsewhere / "b.bk2";
    std::string arguments = GetParam().arguments;
    // The search resumes after the inserted path, so a B inside the path is never replaced in
    // turn.
    for (std::size_t at = arguments.find('B'); at != std::string::npos; at = arguments.find('B', at + backup.size()))
        arguments.replace(at, 1, backup);
    const auto before = DataFiles();
    // The other folder is also checked, which shows that a failed backup leaves no partial file
    // behind.
    const auto beforeElsewhere = testutil::FilesBelow(elsewhere.Path());
    const Output run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_EQ(DataFiles(), before);
    EXPECT_EQ(testutil::FilesBelow(elsewhere.Path()), beforeElsewhere);
}

INSTANTIATE_TEST_SUITE_P(Rows, BackupCommandsBadTest, ::testing::ValuesIn(kBadRows), testutil::RowName());

TEST_F(BackupCommandsTest, AMissingBaseFolderIsNamed) {
    // The base folder does not exist, so the backup must fail and name the missing folder.
    const Output run = testutil::RunProgram(home.Path(), "--base " + home / "nirgends" + " backup " + elsewhere / "b.bk2");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("nirgends"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace orvalo
