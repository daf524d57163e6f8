// The automatic daily backups in "sicherung/" beside "daten/".

#include "core/app/daily_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/app/base_folder.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using testutil::TempFolder;

// The time is fixed at 08:00, so only the date decides which daily backup a start belongs to.
LocalDateTime Day(int year, int month, int day) {
    LocalDateTime now;
    now.year = year;
    now.month = month;
    now.day = day;
    now.hour = 8;
    return now;
}

class DailyBackupTest : public ::testing::Test {
protected:
    // RunDailyBackup works on the process-wide base folder, so each test sets it to its own
    // "base".
    void SetUp() override { SetBaseFolder(root / "base"); }
    void TearDown() override { ResetBaseFolder(); }

    // Each call simulates a program start on the given day through a fixed clock.
    DailyBackupResult StartOn(int year, int month, int day) { return RunDailyBackup(FixedClock(Day(year, month, day))); }
    std::set<std::string> Saved() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "base/sicherung")) names.insert(entry.path().filename());
        return names;
    }

    TempFolder root;
    // Redirecting the configuration folder keeps anything written to the user configuration inside
    // the temporary folder.
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", root / "config"};
};

TEST_F(DailyBackupTest, TwoStartsOnOneDayWriteOneBackup) {
    root.Write("base/daten/data.ini", "erster Start");
    EXPECT_EQ(StartOn(2026, 12, 14).status, DailyBackupStatus::Written);
    root.Write("base/daten/data.ini", "zweiter Start");
    EXPECT_EQ(StartOn(2026, 12, 14).status, DailyBackupStatus::AlreadyWritten);
    // The second start on the same day leaves the file written by the first, so the content still
    // says "erster Start".
    EXPECT_EQ(Saved(), std::set<std::string>{"orvalo2-2026-12-14.bk2"});
    EXPECT_NE(root.Read("base/sicherung/orvalo2-2026-12-14.bk2").find("erster Start"), std::string::npos);
}

TEST_F(DailyBackupTest, TheFifteenthDayRemovesTheOldestAndNothingElse) {
    root.Write("base/daten/data.ini", "x");
    root.Write("base/sicherung/eigene.bk2", "a backup of the user's own");
    root.Write("base/sicherung/orvalo2-2025-01-01.bk2.tmp", "not one of the daily backups");
    // The 14 days from 18 to 31 December plus 1 January make 15 daily backups. Only the oldest,
    // 2026-12-18, is removed across the change of year.
    for (int day = 18; day <= 31; ++day) ASSERT_EQ(StartOn(2026, 12, day).status, DailyBackupStatus::Written);
    ASSERT_EQ(StartOn(2027, 1, 1).status, DailyBackupStatus::Written);
    // Files not named exactly like a daily backup stay, even one with the daily prefix and an
    // extra ".tmp".
    std::set<std::string> expected = {"eigene.bk2", "orvalo2-2025-01-01.bk2.tmp", "orvalo2-2027-01-01.bk2"};
    for (int day = 19; day <= 31; ++day) expected.insert("orvalo2-2026-12-" + std::to_string(day) + ".bk2");
    EXPECT_EQ(Saved(), expected);
}

TEST_F(DailyBackupTest, NoDataFileNoBackupAndNoFolder) {
    fs::create_directories(root / "base/daten");
    EXPECT_EQ(StartOn(2026, 12, 14).status, DailyBackupStatus::NothingToSave);
    // With no data file, no backup is written and no "sicherung" folder is created.
    EXPECT_FALSE(fs::exists(root / "base/sicherung"));
}

TEST_F(DailyBackupTest, AFailureIsToldOnceADay) {
    root.Write("base/daten/data.ini", "x");
    // A file stands where the backup folder belongs, so creating the backup fails.
    root.Write("base/sicherung", "a file where the folder belongs");
    const DailyBackupResult first = StartOn(2026, 12, 14);
    EXPECT_EQ(first.status, DailyBackupStatus::Failed);
    // The first failure on a day gives a message naming the folder path with its trailing slash.
    EXPECT_NE(first.messageToShow.find(root / "base/sicherung/"), std::string::npos) << first.messageToShow;
    const DailyBackupResult again = StartOn(2026, 12, 14);
    EXPECT_EQ(again.status, DailyBackupStatus::Failed);
    // Later failures on the same day keep the Failed status but give an empty message. A new date
    // shows the message again.
    EXPECT_EQ(again.messageToShow, "");
    EXPECT_NE(StartOn(2026, 12, 15).messageToShow, "") << "a new day tells it again";
    EXPECT_EQ(root.Read("base/sicherung"), "a file where the folder belongs");
}

}  // namespace
}  // namespace orvalo
