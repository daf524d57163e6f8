// "orvalo2 agenda", run as a user or a script would run it, on data folders
// written by the program's own record code.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/calendar/termin.h"
#include "core/storage/var_base.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using Output = testutil::ProgramRun;

// One appointment as the tests describe it. Store copies each field one for one into a CTermin,
// and the record code turns it into the TSV columns date, from, to, kind, id, group, done,
// cancelled and the first line of the text.
struct Record {
    int kind;
    CDate start;
    CDate end;
    CTimeOfDay from;
    CTimeOfDay to;
    const char* text;
    int group;
    int recurrence;
    CDate recurrenceEnd;
    // Dates on which a repeating appointment is dropped; an occurrence on such a date is still
    // listed, with a 1 in the cancelled column, as Chor on 4 March shows.
    std::vector<CDate> cancelled;
    bool done;
    int occasion;
};

// Every kind, every recurrence and flag; ids 1 to 16 in this order.
const std::vector<Record>& Calendar() {
    // Laufen uses recurrence 1 with an end date, which gives exactly 5, 6 and 7 March. Chor starts
    // on Monday 1 January and reappears on the Mondays 26 February and 4 March. Müll comes 14 days
    // after 16 February. Miete moves from 31 January to 29 February. Quartal moves from 10
    // December to 10 March. Halbjahr moves from 1 September to 1 March.
    static const std::vector<Record> records = {
        {0, CDate(27, 2, 2024), CDate(27, 2, 2024), {9, 0}, {10, 0}, "Zahnarzt\r\nDr. Weiß", 1, 0, {}, {}, true, 0},
        {1, CDate(28, 2, 2024), CDate(1, 3, 2024), {}, {}, "Messe", 3, 0, {}, {}, false, 0},
        {2, CDate(29, 2, 1980), CDate(29, 2, 1980), {}, {}, "Erika\nSchwester", 4, 0, {}, {}, false, 0},
        {2, CDate(3, 3, 2000), CDate(3, 3, 2000), {}, {}, "Hochzeit", 4, 0, {}, {}, false, 1},
        {0, CDate(5, 3, 2024), CDate(5, 3, 2024), {7, 0}, {7, 30}, "Laufen", 2, 1, CDate(7, 3, 2024), {}, false, 0},
        {0, CDate(1, 1, 2024), CDate(1, 1, 2024), {18, 0}, {19, 0}, "Chor", 2, 2, {}, {CDate(4, 3, 2024)}, false, 0},
        {1, CDate(16, 2, 2024), CDate(16, 2, 2024), {}, {}, "Müll", 0, 3, {}, {}, false, 0},
        {1, CDate(31, 1, 2024), CDate(31, 1, 2024), {}, {}, "Miete", 0, 4, {}, {}, false, 0},
        {0, CDate(10, 12, 2023), CDate(10, 12, 2023), {10, 0}, {11, 0}, "Quartal", 0, 5, {}, {}, false, 0},
        {1, CDate(1, 9, 2023), CDate(1, 9, 2023), {}, {}, "Halbjahr", 0, 6, {}, {}, false, 0},
        {1, CDate(29, 2, 2020), CDate(29, 2, 2020), {}, {}, "Schaltjahr", 0, 7, {}, {}, false, 0},
        {3, CDate(1, 3, 1990), CDate(1, 3, 1990), {}, {}, "Kontakt", 4, 0, {}, {}, false, 0},
        {0, CDate(2, 3, 2024), CDate(2, 3, 2024), {}, {}, "Ohne Uhrzeit", 0, 0, {}, {}, false, 0},
        {0, CDate(1, 4, 2024), CDate(1, 4, 2024), {9, 0}, {10, 0}, "Später", 0, 0, {}, {}, false, 0},
        {0, CDate(4, 3, 2024), CDate(4, 3, 2024), {18, 0}, {18, 30}, "Probe", 0, 0, {}, {}, false, 0},
        {1, CDate(27, 2, 2024), CDate(), {}, {}, "Nachtrag", 0, 0, {}, {}, false, 0},
    };
    return records;
}

class AgendaCommandTest : public ::testing::Test {
protected:
    // GetTerminBase() is shared by the whole test process. If an ASSERT inside Store returns
    // early, the reset at the end of Store is skipped, so the destructor resets the file name as
    // well; otherwise later tests would keep pointing at this test's deleted temporary folder.
    ~AgendaCommandTest() override { GetTerminBase().SetFileName("daten.vdt"); }

    // The folder given to --base; the records and settings lie in its daten subfolder.
    std::string Base() const { return home / "kalender"; }

    // Stores the records through the program's own Insert.
    void Store(const std::vector<Record>& records) {
        // The same settings file is all that ADataFolderWithoutRecordFileIsAnEmptyCalendar writes,
        // and that run succeeds; the record file here is created by Insert.
        home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
        // Insert writes to whatever file the shared base names, so it is pointed at the temporary
        // data folder only while the records go in.
        GetTerminBase().SetFileName(home / "kalender/daten/termine.vdt");
        for (const Record& r : records) {
            CTermin termin;
            termin.kind = r.kind;
            termin.startDate = r.start;
            termin.endDate = r.end;
            termin.startTime = r.from;
            termin.endTime = r.to;
            termin.text = r.text;
            termin.group = r.group;
            termin.recurrence = r.recurrence;
            termin.recurrenceEnd = r.recurrenceEnd;
            for (const CDate& date : r.cancelled) termin.cancelled.Add(date);
            termin.done = r.done;
            termin.occasion = r.occasion;
            // Insert numbers the records in call order, which gives the ids 1 to 16 seen in the
            // fifth TSV column.
            ASSERT_TRUE(termin.Insert());
        }
        // Points the shared base away again, so the program under test is the only reader of
        // termine.vdt from here on.
        GetTerminBase().SetFileName("daten.vdt");
    }

    // Runs the built program with the temporary folder as its home, so a run without --base reads
    // the per-user folder below it.
    Output Agenda(const std::string& arguments) {
        return testutil::RunProgram(home.Path(), arguments);
    }

    // Maps each file below the temporary home to its contents, so two snapshots compare both file
    // names and bytes.
    std::map<std::string, std::string> Files() const { return testutil::FilesBelow(home.Path()); }

    testutil::TempFolder home;
};

TEST_F(AgendaCommandTest, TsvShowsEachDaysEntriesInCacheOrder) {
    Store(Calendar());
    const auto before = Files();
    // Fourteen days, 26 February to 10 March 2024. They cover a leap day, month ends, the weekly
    // and fortnightly series, and one cancelled date.
    const Output run = Agenda("--base " + Base() + " agenda 2024-02-26 2024-03-10 --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // All-day lines come before timed ones on the same day. The untimed birthday and anniversary
    // lines of kinds 2 and 3 lead their day; for example, Erika, id 3, comes before Messe, id 2.
    // Hochzeit has occasion 1, so it shows the count in brackets instead of "Geb.". Nachtrag has
    // an empty end date, so it appears only on its start day.
    EXPECT_EQ(run.out,
              "2024-02-26\t18:00\t19:00\t0\t6\t2\t0\t0\tChor\n"
              "2024-02-27\t\t\t1\t16\t0\t0\t0\tNachtrag\n"
              "2024-02-27\t09:00\t10:00\t0\t1\t1\t1\t0\tZahnarzt\n"
              "2024-02-28\t\t\t1\t2\t3\t0\t0\tMesse\n"
              "2024-02-28\t\t\t1\t11\t0\t0\t0\tSchaltjahr\n"
              "2024-02-29\t\t\t2\t3\t4\t0\t0\t44. Geb. Erika\n"
              "2024-02-29\t\t\t1\t2\t3\t0\t0\tMesse\n"
              "2024-02-29\t\t\t1\t8\t0\t0\t0\tMiete\n"
              "2024-03-01\t\t\t3\t12\t4\t0\t0\t34. Geb. Kontakt\n"
              "2024-03-01\t\t\t1\t2\t3\t0\t0\tMesse\n"
              "2024-03-01\t\t\t1\t7\t0\t0\t0\tMüll\n"
              "2024-03-01\t\t\t1\t10\t0\t0\t0\tHalbjahr\n"
              "2024-03-02\t\t\t0\t13\t0\t0\t0\tOhne Uhrzeit\n"
              "2024-03-03\t\t\t2\t4\t4\t0\t0\tHochzeit (24.)\n"
              // Same day and time: the live entry ends up before the cancelled one with the lower id.
              "2024-03-04\t18:00\t18:30\t0\t15\t0\t0\t0\tProbe\n"
              "2024-03-04\t18:00\t19:00\t0\t6\t2\t0\t1\tChor\n"
              "2024-03-05\t07:00\t07:30\t0\t5\t2\t0\t0\tLaufen\n"
              "2024-03-06\t07:00\t07:30\t0\t5\t2\t0\t0\tLaufen\n"
              "2024-03-07\t07:00\t07:30\t0\t5\t2\t0\t0\tLaufen\n"
              "2024-03-10\t10:00\t11:00\t0\t9\t0\t0\t0\tQuartal\n");
    // Compares the snapshots taken before and after the run, which shows that listing the agenda
    // leaves every file untouched.
    EXPECT_EQ(Files(), before) << "nothing is written";
}

TEST_F(AgendaCommandTest, AYearLaterTheSeriesAndBirthdaysMoveOn) {
    Store(Calendar());
    // Five days in 2025: Laufen has ended and Quartal's next date, 10 March, is outside the range.
    const Output run = Agenda("--base " + Base() + " agenda 2025-02-27 2025-03-03 --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    // Miete falls back from the 31st to 28 February, and Chor lands on Monday 3 March 2025.
    EXPECT_EQ(run.out,
              "2025-02-28\t\t\t2\t3\t4\t0\t0\t45. Geb. Erika\n"  // no 29 February: on the 28th
              "2025-02-28\t\t\t1\t7\t0\t0\t0\tMüll\n"          // 26 fortnights after 1 March 2024
              "2025-02-28\t\t\t1\t8\t0\t0\t0\tMiete\n"
              "2025-02-28\t\t\t1\t11\t0\t0\t0\tSchaltjahr\n"
              "2025-03-01\t\t\t3\t12\t4\t0\t0\t35. Geb. Kontakt\n"
              "2025-03-01\t\t\t1\t10\t0\t0\t0\tHalbjahr\n"
              "2025-03-03\t\t\t2\t4\t4\t0\t0\tHochzeit (25.)\n"
              "2025-03-03\t18:00\t19:00\t0\t6\t2\t0\t0\tChor\n");
}

TEST_F(AgendaCommandTest, ReadableFormForPeople) {
    Store(Calendar());
    const Output run = Agenda("--base " + Base() + " agenda 2024-02-27 2024-02-29");
    EXPECT_EQ(run.status, 0) << run.err;
    // Each day gets a German weekday and long date as its heading, with a blank line only between
    // days. A timed entry shows its span with an en dash, and an untimed one shows "ganztägig".
    // The group is shown by name: 0 Normal, 1 Wichtig, 3 Geschäftlich, 4 Geburtstag. A done entry
    // gets "(erledigt)".
    EXPECT_EQ(run.out,
              "Dienstag, 27. Februar 2024\n"
              "  ganztägig    Nachtrag  [Normal]\n"
              "  09:00–10:00  Zahnarzt  [Wichtig]  (erledigt)\n"
              "\n"
              "Mittwoch, 28. Februar 2024\n"
              "  ganztägig    Messe  [Geschäftlich]\n"
              "  ganztägig    Schaltjahr  [Normal]\n"
              "\n"
              "Donnerstag, 29. Februar 2024\n"
              "  ganztägig    44. Geb. Erika  [Geburtstag]\n"
              "  ganztägig    Messe  [Geschäftlich]\n"
              "  ganztägig    Miete  [Normal]\n");
}

TEST_F(AgendaCommandTest, ADataFolderWithoutRecordFileIsAnEmptyCalendar) {
    home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
    const auto before = Files();
    const Output run = Agenda("--base " + Base() + " agenda 2024-01-01 2024-12-31 --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Files(), before) << "no record file is created";

    // The second run has no --base, so it reads the data folder below the temporary home, which
    // does not exist there.
    const Output firstRun = Agenda("agenda 2024-01-01 2024-01-31 --tsv");
    EXPECT_EQ(firstRun.status, 0) << firstRun.err;
    EXPECT_EQ(firstRun.out, "");
    EXPECT_EQ(Files(), before) << "without --base the per-user folder is read, never created";
}

TEST_F(AgendaCommandTest, DamagedRecordsNeverStopOrChangeAnything) {
    Store(Calendar());
    // Overwrite the block of record 2 ("Messe") and append junk blocks.
    std::string bytes = home.Read("kalender/daten/termine.vdt");
    // The file is read in 256-byte blocks with the header in block 0, so record 2 occupies bytes
    // 512 to 767.
    for (std::size_t i = 2 * 256; i < 3 * 256; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
    // 700 bytes is two full blocks and 188 bytes more, so the file now ends in a partial block.
    for (int i = 0; i < 700; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
    home.Write("kalender/daten/termine.vdt", bytes);
    const auto before = Files();
    const Output run = Agenda("--base " + Base() + " agenda 2024-02-27 2024-02-28 --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    // Messe no longer shows on 28 February, while the undamaged records on the same days still do.
    EXPECT_EQ(run.out,
              "2024-02-27\t\t\t1\t16\t0\t0\t0\tNachtrag\n"
              "2024-02-27\t09:00\t10:00\t0\t1\t1\t1\t0\tZahnarzt\n"
              "2024-02-28\t\t\t1\t11\t0\t0\t0\tSchaltjahr\n");
    EXPECT_EQ(Files(), before) << "a read-only look repairs nothing";
}

TEST_F(AgendaCommandTest, ADamagedStartYearListsADailySeriesOncePerDay) {
    Store({{0, CDate(14, 5, 2012), CDate(14, 5, 2012), {9, 0}, {10, 0}, "Runde", 0, 1, {}, {}, false, 0}});
    // One damaged date: the start year 2012 (packed 0x07DC050E, stored little-endian) becomes 1828.
    std::string bytes = home.Read("kalender/daten/termine.vdt");
    // The search starts at 256 so that it skips the header block and finds the start date inside
    // the record.
    const std::size_t start = bytes.find(std::string("\x0e\x05\xdc\x07", 4), 256);
    ASSERT_NE(start, std::string::npos);
    bytes[start + 2] = '\x24';
    home.Write("kalender/daten/termine.vdt", bytes);

    // A week, not a year: before the series kept its occurrences apart this listed every day 67 000 times.
    const Output run = Agenda("--base " + Base() + " agenda 2013-12-25 2014-01-02 --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    // The loop covers the range inclusively across the turn of the year, so exactly nine lines are
    // expected.
    for (CDate day(25, 12, 2013); day <= CDate(2, 1, 2014); day.AddDays(1)) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.GetYear(), day.GetMonth(), day.GetDay());
        expected += std::string(date) + "\t09:00\t10:00\t0\t1\t0\t0\t0\tRunde\n";
    }
    EXPECT_EQ(run.out, expected) << "every day once";
}

TEST_F(AgendaCommandTest, HelpNamesTheCommand) {
    // The help text must show the command's usage line.
    EXPECT_NE(Agenda("--help").out.find("agenda FROM TO [--tsv]"), std::string::npos);
}

struct BadRow {
    const char* name;
    const char* arguments;  // after "--base <base folder>"
    const char* named;      // what the message must name
};

// Every row must fail with status 2 and a message that contains the row's named text. Date checks
// reject the day that does not exist, the short form, the German form, 1799-12-31, 2101-01-01, and
// an end that lies before the start.
const BadRow kBadRows[] = {
    {"NoDates", "agenda --tsv", "JJJJ-MM-TT"},
    {"OneDate", "agenda 2024-01-01", "JJJJ-MM-TT"},
    {"ThreeDates", "agenda 2024-01-01 2024-01-02 2024-01-03", "2024-01-03"},
    {"NoSuchDay", "agenda 2024-02-30 2024-03-01", "2024-02-30"},
    {"ShortForm", "agenda 2024-2-3 2024-03-01", "2024-2-3"},
    {"GermanForm", "agenda 01.03.2024 2024-03-01", "01.03.2024"},
    {"BeforeTheRange", "agenda 1799-12-31 2024-03-01", "1799-12-31"},
    {"AfterTheRange", "agenda 2024-01-01 2101-01-01", "2101-01-01"},
    {"EndBeforeStart", "agenda 2024-03-01 2024-02-01", "2024-02-01"},
    {"UnknownSwitch", "agenda 2024-01-01 2024-01-31 --csv", "--csv"},
    {"TsvTwice", "agenda 2024-01-01 2024-01-31 --tsv --tsv", "--tsv"},
};

// gtest calls this to print a parameter in its failure messages, so a failing row shows its name.
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class AgendaBadArgumentsTest : public AgendaCommandTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(AgendaBadArgumentsTest, ClearMessageAndStatusTwo) {
    // Data is stored first, so that the check of the files afterwards shows that a rejected
    // command changes nothing.
    Store(Calendar());
    const auto before = Files();
    const Output run = Agenda("--base " + Base() + " " + GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message must name both the subcommand and the offending argument.
    EXPECT_NE(run.err.find("orvalo2 agenda"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Arguments, AgendaBadArgumentsTest, ::testing::ValuesIn(kBadRows), testutil::RowName());

TEST_F(AgendaCommandTest, MissingFoldersAndUnreadableFiles) {
    const Output missing = Agenda("--base " + home / "nirgends" + " agenda 2024-01-01 2024-01-31 --tsv");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(home / "nirgends"), std::string::npos) << missing.err;

    // Puts a directory where the record file belongs.
    std::filesystem::create_directories(home / "kalender/daten/termine.vdt");
    const Output folder = Agenda("--base " + Base() + " agenda 2024-01-01 2024-01-31 --tsv");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("termine.vdt"), std::string::npos) << folder.err;
    EXPECT_EQ(folder.out, "");

    // The directory is empty, so remove deletes it.
    std::filesystem::remove(home / "kalender/daten/termine.vdt");
    home.Write("kalender/daten/termine.vdt", "BEGIN:VCALENDAR\r\n");
    const Output foreign = Agenda("--base " + Base() + " agenda 2024-01-01 2024-01-31 --tsv");
    EXPECT_EQ(foreign.status, 2);
    EXPECT_NE(foreign.err.find("keinen gültigen Kopf"), std::string::npos) << foreign.err;
    // A file with a foreign header is refused and left byte for byte as it was.
    EXPECT_EQ(home.Read("kalender/daten/termine.vdt"), "BEGIN:VCALENDAR\r\n");
}

// A folder, a link loop or a FIFO where the record file belongs is named as such.
TEST_F(AgendaCommandTest, UnreadableRecordFileNamesTheRealCause) {
    const std::string path = home / "kalender/daten/termine.vdt";
    struct Row {
        const char* name;
        std::function<void()> make;
        const char* cause;
    };
    const Row rows[] = {
        {"folder", [&] { std::filesystem::create_directories(path); }, "Es ist ein Ordner, keine Datei"},
        {"loop", [&] { std::filesystem::create_symlink(path, path); }, "Zu viele symbolische Verknüpfungen"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "Keine gewöhnliche Datei"},
    };
    for (const Row& row : rows) {
        // Clears whatever the previous row left at the path; on the first row nothing is there
        // yet.
        std::filesystem::remove(path);
        row.make();
        const Output run = Agenda("--base " + Base() + " agenda 2024-01-01 2024-01-31 --tsv");
        EXPECT_EQ(run.status, 2) << row.name;
        EXPECT_NE(run.err.find(row.cause), std::string::npos) << row.name << ": " << run.err;
        // Each cause must be named specifically rather than reported as an unknown error.
        EXPECT_EQ(run.err.find("Unbekannter Fehler"), std::string::npos) << row.name << ": " << run.err;
    }
    // Removes the FIFO left by the last row.
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace orvalo
