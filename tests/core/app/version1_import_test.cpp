// The import of the previous program generation's data: what each old record
// becomes, the groups, the working hours, the backup written first, and an
// import that stops without changing anything.

#include "core/app/version1_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/app/backup_file.h"
#include "core/app/version1_groups.h"
#include "core/calendar/calendar_test_support.h"
#include "core/calendar/notiz.h"
#include "core/calendar/reminders.h"
#include "core/util/ini_cache.h"
#include "support/run_program.h"
#include "support/scoped_globals.h"
#include "support/version1_folder.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using testutil::OldAppointment;
using testutil::OldDate;
using testutil::OldDay;
using testutil::OldTask;
using testutil::OldTime;

// Tests the import of the previous generation's data into the current data folder. StoredRecords
// collects every record of one type by calling NextRecord until it returns false. The fixture
// keeps a scoped data folder with the old installation in its "alt" subfolder and the profile in
// its "config" subfolder. WriteOld lays out the old tables there, ReadVersion1Data shows what each
// old record becomes, and Import runs the whole import, optionally writing a backup first. The
// later tests check the stored records, group names and working hours afterwards, and that a
// failed import leaves the data folder's files as they were.
template <class Record>
std::vector<Record> StoredRecords() {
    std::vector<Record> records;
    for (Record record; record.NextRecord();) records.push_back(record);
    return records;
}

class Version1ImportTest : public ::testing::Test {
protected:
    // Resets the chosen old folder, so a SetVersion1Folder call does not carry into the next test.
    void TearDown() override { ResetVersion1Folder(); }

    std::string Old() const { return data.folder / "alt"; }
    void WriteOld(const std::vector<OldAppointment>& appointments, const std::vector<OldDay>& days = {},
                  const std::vector<OldTask>& tasks = {}) const {
        testutil::WriteOldFolder(data.folder, "alt", appointments, days, tasks);
    }
    Version1ImportResult Import(const std::string& backup = {}) { return ImportVersion1(Old(), backup); }

    testutil::ScopedDataFolder data;
    // Keeps the profile inside the scoped folder, so profile writes by the import or a test stay
    // there.
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", data.folder / "config"};
};

// What one old appointment becomes.
struct AppointmentRow {
    const char* name;
    OldAppointment old;
    int kind;
    CDate start, end;
    CTimeOfDay startTime, endTime;
    int reminderChoice;
    CDate reminderDate;
    CTimeOfDay reminderTime;
};

// All-day records keep both dates and drop the times; timed records end on their start date even
// when the old end is later; a reminder date without a time gets midnight.
const AppointmentRow kAppointmentRows[] = {
    {"AllDayRangeKeepsBothDatesAndNoTimes",
     {.start = OldDate(3, 5, 2001), .startTime = OldTime(9, 0), .end = OldDate(5, 5, 2001), .endTime = OldTime(10, 0),
      .text = "Messe", .allDay = true},
     kTerminAllDay, CDate(3, 5, 2001), CDate(5, 5, 2001), {}, {}, kReminderNone, {}, {}},
    {"TimedEndsOnItsStartDateWithBothTimes",
     {.start = OldDate(7, 5, 2001), .startTime = OldTime(9, 30), .end = OldDate(9, 5, 2001),
      .endTime = OldTime(11, 15), .text = "Besprechung"},
     kTerminTimed, CDate(7, 5, 2001), CDate(7, 5, 2001), CTimeOfDay(9, 30), CTimeOfDay(11, 15), kReminderNone, {}, {}},
    {"ReminderWithoutTimeAtMidnight",
     {.start = OldDate(8, 5, 2001), .text = "Zahnarzt", .reminderDate = OldDate(6, 5, 2001)},
     kTerminTimed, CDate(8, 5, 2001), CDate(8, 5, 2001), {}, {}, kReminderExplicit, CDate(6, 5, 2001), CTimeOfDay(0, 0)},
    {"ReminderAtItsTime",
     {.start = OldDate(8, 5, 2001), .text = "Bahn", .reminderDate = OldDate(8, 5, 2001), .reminderTime = OldTime(7, 45)},
     kTerminTimed, CDate(8, 5, 2001), CDate(8, 5, 2001), {}, {}, kReminderExplicit, CDate(8, 5, 2001), CTimeOfDay(7, 45)},
};

class Version1AppointmentTest : public Version1ImportTest, public ::testing::WithParamInterface<AppointmentRow> {};

TEST_P(Version1AppointmentTest, BecomesTheAppointmentOfTheOldRecord) {
    const AppointmentRow& row = GetParam();
    WriteOld({row.old});
    const Version1Data read = ReadVersion1Data(Old(), 4);
    ASSERT_EQ(read.appointments.size(), 1u);
    const CTermin& entry = read.appointments[0];
    EXPECT_EQ(entry.kind, row.kind);
    EXPECT_EQ(entry.text, row.old.text);
    EXPECT_EQ(testutil::Iso(entry.startDate), testutil::Iso(row.start));
    EXPECT_EQ(testutil::Iso(entry.endDate), testutil::Iso(row.end));
    EXPECT_EQ(entry.startTime, row.startTime);
    EXPECT_EQ(entry.endTime, row.endTime);
    EXPECT_EQ(entry.reminderChoice, row.reminderChoice);
    EXPECT_EQ(testutil::Iso(entry.reminderDate), testutil::Iso(row.reminderDate));
    EXPECT_EQ(entry.reminderTime, row.reminderTime);
}

INSTANTIATE_TEST_SUITE_P(Rows, Version1AppointmentTest, ::testing::ValuesIn(kAppointmentRows), testutil::RowName());

TEST_F(Version1ImportTest, RecordsOutOfUseCutShortOrWithoutDateAndTextsInWindows1252) {
    // Records with belegt 0 or 7 are skipped as out of use, and so is the one without a start
    // date.
    OldAppointment free{.start = OldDate(1, 2, 2001), .text = "frei", .belegt = 0};
    OldAppointment seven{.start = OldDate(1, 2, 2001), .text = "sieben", .belegt = 7};
    OldAppointment noDate{.text = "ohne Datum"};
    OldAppointment last{.start = OldDate(2, 2, 2001), .text = "Gr\xfc\xdf" "e", .group = 3, .done = true,
                        .reminderDate = OldDate(1, 2, 2001)};
    std::string bytes = free.Bytes() + seven.Bytes() + noDate.Bytes() + last.Bytes();
    bytes.resize(bytes.size() - 36);  // the last record ends before its reminder
    data.folder.Write("alt/daten/termin.dat", bytes);
    // A name that fills all 40 bytes of its field keeps 39 characters; the day without a date is
    // dropped.
    OldDay nameFillsTheField{.name = std::string(40, 'N'), .date = OldDate(9, 9, 1950)};
    OldDay noDay{.name = "ohne Tag"};
    WriteOld({}, {nameFillsTheField, noDay});

    const Version1Data read = ReadVersion1Data(Old(), 4);
    ASSERT_EQ(read.appointments.size(), 1u);
    // The 8-bit Windows-1252 text comes back as UTF-8.
    EXPECT_EQ(read.appointments[0].text, "Grüße");
    EXPECT_EQ(read.appointments[0].group, 3);
    EXPECT_TRUE(read.appointments[0].done);
    EXPECT_TRUE(read.appointments[0].reminderDate.IsEmpty()) << "the cut-off reminder reads as none";
    ASSERT_EQ(read.anniversaries.size(), 1u);
    EXPECT_EQ(read.anniversaries[0].text, std::string(39, 'N'));
}

TEST_F(Version1ImportTest, BirthdaysAndAnniversariesGoIntoTheBirthdayGroupHeldToTheSlots) {
    WriteOld({}, {{.name = "Anna", .date = OldDate(12, 3, 1970), .reminderDate = OldDate(11, 3, 2002)},
                  {.name = "Hochzeitstag", .typ = 2, .date = OldDate(1, 6, 1995)}});
    // The birthday group 99 passed here lands on every anniversary.
    const Version1Data read = ReadVersion1Data(Old(), 99);
    ASSERT_EQ(read.anniversaries.size(), 2u);
    // A birthday keeps its date as both start and end, gets occasion 0 and its reminder date at
    // midnight; typ 2 gives occasion 1 and no reminder.
    const CTermin& anna = read.anniversaries[0];
    EXPECT_EQ(anna.kind, kTerminAnniversary);
    EXPECT_EQ(anna.startDate, CDate(12, 3, 1970));
    EXPECT_EQ(anna.endDate, CDate(12, 3, 1970));
    EXPECT_EQ(anna.occasion, 0);
    EXPECT_EQ(anna.group, 99);
    EXPECT_EQ(anna.reminderChoice, kReminderExplicit);
    EXPECT_EQ(anna.reminderDate, CDate(11, 3, 2002));
    EXPECT_EQ(anna.reminderTime, CTimeOfDay(0, 0));
    EXPECT_EQ(read.anniversaries[1].occasion, 1);
    EXPECT_EQ(read.anniversaries[1].reminderChoice, kReminderNone);

    // Settings above the slots become 99, negatives become 0, and values within 0 to 99 stay: 250
    // gives 99, -3 gives 0 and 4 gives 4.
    for (const auto& [setting, group] : std::vector<std::pair<int, int>>{{250, 99}, {-3, 0}, {4, 4}, {99, 99}})
        EXPECT_EQ(Version1BirthdayGroup(setting), group) << setting;
}

TEST_F(Version1ImportTest, ATaskTitleWithItsTextOnTheNextLine) {
    WriteOld({}, {},
             {{.name = "Einkauf", .text = "Milch", .start = OldDate(1, 3, 2002), .due = OldDate(5, 3, 2002), .important = true},
              {.name = "Steuer", .done = true}});
    const Version1Data read = ReadVersion1Data(Old(), 4);
    ASSERT_EQ(read.tasks.size(), 2u);
    // The old title and text are joined with CRLF; a task without text keeps just its title.
    EXPECT_EQ(read.tasks[0].text, "Einkauf\r\nMilch");
    EXPECT_EQ(read.tasks[0].startDate, CDate(1, 3, 2002));
    EXPECT_EQ(read.tasks[0].dueDate, CDate(5, 3, 2002));
    EXPECT_TRUE(read.tasks[0].important);
    EXPECT_FALSE(read.tasks[0].done);
    EXPECT_EQ(read.tasks[1].text, "Steuer");
    EXPECT_TRUE(read.tasks[1].done);
    EXPECT_TRUE(read.tasks[1].dueDate.IsEmpty());
}

// Groups 2 and 7 used by appointments, the birthday group 4: only these slots keep a name.
TEST_F(Version1ImportTest, OnlyTheUsedGroupsAreNamedFromTheOldFile) {
    WriteOld({{.start = OldDate(1, 1, 2002), .text = "a", .group = 2},
              {.start = OldDate(2, 1, 2002), .text = "b", .group = 7},
              {.start = OldDate(3, 1, 2002), .text = "c", .group = 2},
              {.start = OldDate(4, 1, 2002), .text = "d", .group = 150}},
             {{.name = "Anna", .date = OldDate(12, 3, 1970)}});
    data.folder.Write("alt/daten/gruppen.dat", testutil::NumberedOldGroups());
    // Four appointments and one birthday are stored, so five records follow the import.
    ASSERT_TRUE(Import().ok);

    CGruppenListe groups;
    ASSERT_TRUE(groups.Load());
    std::map<int, std::pair<std::string, std::uint32_t>> named;
    for (int slot = 0; slot < CGruppenListe::kSlotCount; ++slot)
        if (!groups.IsFree(slot)) named[slot] = {groups.GetName(slot), groups.GetColor(slot)};
    const std::map<int, std::pair<std::string, std::uint32_t>> expected = {
        {2, {"Alt 2", 0x020007}}, {4, {"Alt 4", 0x040007}}, {7, {"Alt 7", 0x070007}}};
    EXPECT_EQ(named, expected);
    const auto stored = StoredRecords<CTermin>();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[3].group, 150) << "a group beyond the slots is kept as it was";
}

TEST_F(Version1ImportTest, ABirthdayGroupOf250UsesGroup99) {
    // GebGruppe 250 lies beyond the slots and is held to 99, as Version1BirthdayGroup shows.
    data.Setting("GebGruppe", 250);
    WriteOld({}, {{.name = "Anna", .date = OldDate(12, 3, 1970)}});
    data.folder.Write("alt/daten/gruppen.dat", testutil::NumberedOldGroups());
    ASSERT_TRUE(Import().ok);
    const auto stored = StoredRecords<CTermin>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].group, 99);
    CGruppenListe groups;
    groups.Load();
    EXPECT_EQ(groups.GetName(99), "Alt 99");
    // Slot 4 is not named, because the birthday group is now 99.
    EXPECT_TRUE(groups.IsFree(4));
}

TEST_F(Version1ImportTest, ReplacesAppointmentsTasksAndNotesAndTakesTheWorkingHours) {
    CTermin mine = testutil::Timed(CDate(1, 12, 2026), 9, 0, "mein Termin");
    // An appointment and a note in the current format, stored before the import so that their
    // replacement can be seen.
    ASSERT_TRUE(mine.Insert());
    CNotiz note;
    note.text = "meine Notiz";
    ASSERT_TRUE(note.Insert());
    data.Setting("TerminBegin", 600);
    WriteOld({{.start = OldDate(1, 1, 2002), .text = "alt"}}, {}, {{.name = "Einkauf", .text = "Milch"}});
    data.folder.Write("alt/daten/data.ini", "[GLOBAL]\r\nTerminBegin=450\r\nTerminEnde=1080\r\n");

    const Version1ImportResult result = Import();
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.appointments, 1);
    EXPECT_EQ(result.tasks, 1);
    const auto appointments = StoredRecords<CTermin>();
    ASSERT_EQ(appointments.size(), 1u);
    EXPECT_EQ(appointments[0].text, "alt");
    const auto tasks = StoredRecords<CAufgabe>();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].text, "Einkauf\r\nMilch");
    EXPECT_TRUE(StoredRecords<CNotiz>().empty()) << "notes are gone after the import";
    // The old working hours of 450 and 1080 minutes replace the current 600.
    EXPECT_EQ(CGlobalDaten().GetTerminBegin(), 450);
    EXPECT_EQ(CGlobalDaten().GetTerminEnde(), 1080);
}

TEST_F(Version1ImportTest, WithoutOldSettingsTheOldDefaultsApply) {
    data.Setting("TerminBegin", 600);
    data.Setting("TerminEnde", 660);
    WriteOld({});
    ASSERT_TRUE(Import().ok);
    // Without an old data.ini the old defaults apply: 480 = 8 × 60 and 1200 = 20 × 60 minutes.
    EXPECT_EQ(CGlobalDaten().GetTerminBegin(), 480);
    EXPECT_EQ(CGlobalDaten().GetTerminEnde(), 1200);
}

TEST_F(Version1ImportTest, TheBackupHoldsTheDataAsItWasBeforeTheImport) {
    CTermin mine = testutil::Timed(CDate(1, 12, 2026), 9, 0, "mein Termin");
    ASSERT_TRUE(mine.Insert());
    // The record file as it was before the import, to compare with the backup's content.
    const std::string recordFile = data.RecordFile();
    WriteOld({{.start = OldDate(1, 1, 2002), .text = "alt"}});
    // A fixed clock makes the backup name, stamped to the minute, predictable.
    const testutil::ScopedFixedClock clock(2026, 12, 14, 18, 30);
    const std::string backup = PlanVersion1Backup(GetClock());
    EXPECT_EQ(backup, data.folder / "sicherung/orvalo2-vor-uebernahme-2026-12-14-1830.bk2");

    const Version1ImportResult result = Import(backup);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.backup, backup);
    std::vector<BackupEntry> entries;
    ASSERT_EQ(ReadBackupEntries(data.folder.Read("sicherung/orvalo2-vor-uebernahme-2026-12-14-1830.bk2"), entries),
              BackupCheck::Complete);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "termine.vdt");
    // The backup holds one entry, termine.vdt, with the bytes from before the import, while the
    // live file has since changed.
    EXPECT_EQ(entries[0].content, recordFile);
    EXPECT_NE(data.RecordFile(), recordFile);

    EXPECT_EQ(PlanVersion1Backup(GetClock()), data.folder / "sicherung/orvalo2-vor-uebernahme-2026-12-14-1830-2.bk2")
        << "a second import in the same minute keeps the first backup";
}

TEST_F(Version1ImportTest, NothingToSaveNoBackup) {
    // With no daten folder there is nothing to back up, so the plan is the empty path.
    fs::remove_all(data.folder / "daten");
    EXPECT_EQ(PlanVersion1Backup(GetClock()), "");
}

// An old file that cannot be read, or new data that cannot be written: nothing changes.
TEST_F(Version1ImportTest, AFailureLeavesTheDataFolderAsItWas) {
    CTermin mine = testutil::Timed(CDate(1, 12, 2026), 9, 0, "mein Termin");
    ASSERT_TRUE(mine.Insert());
    data.Setting("TerminBegin", 600);
    CGruppenListe groups;
    groups.SetName(9, "Meine");
    ASSERT_TRUE(groups.Save());
    WriteOld({{.start = OldDate(1, 1, 2002), .text = "alt", .group = 2}});
    data.folder.Write("alt/daten/data.ini", "[GLOBAL]\r\nTerminBegin=450\r\n");
    // A snapshot of every file below daten, compared after each failed import.
    const auto before = testutil::FilesBelow(data.folder / "daten");

    fs::rename(data.folder / "alt/daten/termin.dat", data.folder / "termin.dat");
    // Moving the table away and putting a folder in its place makes reading fail before anything
    // is written.
    fs::create_directories(data.folder / "alt/daten/termin.dat");  // a folder where the table belongs
    Version1ImportResult result = Import(data.folder / "sicherung/vorher.bk2");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("termin.dat"), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(data.folder / "sicherung")) << "nothing read, nothing backed up";
    EXPECT_EQ(testutil::FilesBelow(data.folder / "daten"), before);

    fs::remove(data.folder / "alt/daten/termin.dat");
    fs::rename(data.folder / "termin.dat", data.folder / "alt/daten/termin.dat");
    data.folder.Write("daten/termine.vdt.uebernahme/besetzt", "");  // the new record file cannot be made
    // The blocking folder and its file are the only expected additions; the map marks a folder
    // with "/".
    auto expected = before;
    expected[data.folder / "daten/termine.vdt.uebernahme"] = "/";
    expected[data.folder / "daten/termine.vdt.uebernahme/besetzt"] = "";
    result = Import(data.folder / "sicherung/vorher.bk2");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("termine.vdt.uebernahme"), std::string::npos) << result.message;
    // The message says that the data stayed unchanged ("unverändert").
    EXPECT_NE(result.message.find("unverändert"), std::string::npos) << result.message;
    EXPECT_EQ(testutil::FilesBelow(data.folder / "daten"), expected);
    // The old working hours were not taken over.
    EXPECT_EQ(CGlobalDaten().GetTerminBegin(), 600);
    // The backup is written before the write that fails, and it is kept.
    EXPECT_TRUE(fs::exists(data.folder / "sicherung/vorher.bk2"));
}

TEST_F(Version1ImportTest, TheOldFolderComesFromTheProfileUntilOneIsChosen) {
    EXPECT_EQ(GetVersion1Folder(), "") << "no old installation";
    data.folder.Write("config/Quorvane/Orvalo.ini", "[Orvalo]\r\nPath=/opt/orvalo\r\n");
    ForgetIniFiles();  // as at the next start
    // A path from the profile gains a trailing slash.
    EXPECT_EQ(GetVersion1Folder(), "/opt/orvalo/");
    // A chosen folder replaces the one from the profile.
    SetVersion1Folder("/srv/alt/");
    EXPECT_EQ(GetVersion1Folder(), "/srv/alt/");
    // Old files lie in the old folder's daten subfolder, and a missing slash is added.
    EXPECT_EQ(Version1FilePath("/srv/alt", "termin.dat"), "/srv/alt/daten/termin.dat");
}

TEST_F(Version1ImportTest, AFolderToImportFromHasItsDataFolder) {
    // The problem text names the folder that does not exist.
    EXPECT_NE(Version1FolderProblem(data.folder / "nirgends").find("nirgends"), std::string::npos);
    data.folder.Write("leer/nur.txt", "");
    // A folder without a daten subfolder gets a message naming daten.
    EXPECT_NE(Version1FolderProblem(data.folder / "leer").find("daten"), std::string::npos);
    WriteOld({});
    // A folder that holds the old data gives the empty string.
    EXPECT_EQ(Version1FolderProblem(Old()), "");
}

}  // namespace
}  // namespace orvalo
