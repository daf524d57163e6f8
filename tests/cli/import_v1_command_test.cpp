// "orvalo2 import-v1": the data of the previous program generation, taken
// over from folders the tests write, seen through "agenda" and "tasks".

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/version1_folder.h"

namespace orvalo {
namespace {

using testutil::OldDate;
using testutil::OldTime;
using Output = testutil::ProgramRun;

// Each test starts from two folders under a temporary home: "alt" holds data of the previous
// generation, and "kalender" is the current base, which has only a settings file. The import runs
// into "kalender".
class ImportV1CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // There are three appointments, two birthday-or-anniversary entries and two tasks. The
        // third appointment has belegt 0, and the expected count of "2 Termine" shows that it is
        // not taken over.
        testutil::WriteOldFolder(
            home, "alt",
            {{.start = OldDate(3, 5, 2001), .end = OldDate(5, 5, 2001), .text = "Messe", .group = 2, .allDay = true},
             {.start = OldDate(7, 5, 2001), .startTime = OldTime(9, 30), .end = OldDate(9, 5, 2001),
              .endTime = OldTime(11, 15), .text = "Besprechung", .group = 7, .done = true,
              .reminderDate = OldDate(6, 5, 2001)},
             {.start = OldDate(8, 5, 2001), .text = "gel\xf6scht", .belegt = 0}},
            {{.name = "Anna", .date = OldDate(4, 5, 1970)}, {.name = "Hochzeitstag", .typ = 1, .date = OldDate(6, 5, 1995)}},
            {{.name = "Einkauf", .text = "Milch", .start = OldDate(1, 3, 2002), .due = OldDate(5, 3, 2002), .important = true},
             {.name = "Steuer", .start = OldDate(2, 3, 2002), .done = true}});
        // NumberedOldGroups fills the old group file. The expected gruppen.txt below names groups
        // 2, 4 and 7 "Alt N", the groups that the imported appointments use.
        home.Write("alt/daten/gruppen.dat", testutil::NumberedOldGroups());
        // The old settings differ from the current ones in all three keys, so the assertions at
        // the end can tell which keys the import copies.
        home.Write("alt/daten/data.ini", "[GLOBAL]\r\nTerminBegin=450\r\nTerminEnde=1080\r\nGebGruppe=9\r\n");
        // The current base keeps GebGruppe 4, and the expected file still has GebGruppe=4 after
        // the import.
        home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nGebGruppe=4\r\nTerminBegin=600\r\n");
    }
    Output Run(const std::string& arguments) {
        // Every run is pointed at "kalender" with --base, so import, agenda and tasks all see the
        // same base.
        return testutil::RunProgram(home.Path(), "--base " + home / "kalender" + " " + arguments);
    }

    testutil::TempFolder home;
};

TEST_F(ImportV1CommandTest, TakesTheOldDataOverAndLeavesTheOldFolderAsItWas) {
    // This snapshot of every file under "alt" is compared after the import to prove that the
    // source is only read.
    const auto old = testutil::FilesBelow(home / "alt");
    const Output import = Run("import-v1 " + home / "alt");
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.err, "");
    // The one file in "sicherung" is the backup of the data as it was, named in the output.
    std::string backup;
    // The loop keeps the last entry's path, so the check relies on the backup being the only file
    // in "sicherung".
    for (const auto& entry : std::filesystem::directory_iterator(home / "kalender/sicherung")) backup = entry.path();
    // Only the 23-character prefix of the name is checked; the rest of the name is not.
    EXPECT_EQ(std::filesystem::path(backup).filename().string().substr(0, 23), "orvalo2-vor-uebernahme-");
    EXPECT_EQ(import.out, "2 Termine, 2 Geburtstage und Jahrestage und 2 Aufgaben aus " + home / "alt" + " übernommen.\n"
                          "Die bisherigen Daten sind in " + backup + " gesichert.\n");
    EXPECT_EQ(testutil::FilesBelow(home / "alt"), old);

    // Messe runs from 3 to 5 May and gets one row per day. Anna, born in 1970, gives "31. Geb." in
    // 2001, and the 1995 anniversary gives "(6.)". Both show 4 in the group column, the current
    // base's GebGruppe, not the old 9. The deleted entry on 8 May is absent.
    EXPECT_EQ(Run("agenda 2001-05-02 2001-05-08 --tsv").out,
              "2001-05-03\t\t\t1\t1\t2\t0\t0\tMesse\n"
              "2001-05-04\t\t\t2\t3\t4\t0\t0\t31. Geb. Anna\n"
              "2001-05-04\t\t\t1\t1\t2\t0\t0\tMesse\n"
              "2001-05-05\t\t\t1\t1\t2\t0\t0\tMesse\n"
              "2001-05-06\t\t\t2\t4\t4\t0\t0\tHochzeitstag (6.)\n"
              "2001-05-07\t09:30\t11:15\t0\t2\t7\t1\t0\tBesprechung\n");
    // The old task's name and text are joined by a line break, which the TSV output writes as \n.
    EXPECT_EQ(Run("tasks --tsv").out,
              "2002-03-01\t2002-03-05\t1\t0\tEinkauf\\nMilch\n"
              "2002-03-02\t\t0\t1\tSteuer\n");
    const std::string groups = home.Read("kalender/daten/gruppen.txt");
    // The file is cut before the run of ";16777215" lines, so only the leading group lines are
    // compared.
    EXPECT_EQ(groups.substr(0, groups.find("\r\n;16777215\r\n;16777215\r\n;16777215\r\n;16777215\r\n;16777215\r\n;")),
              ";36095\r\n;168\r\nAlt 2;131079\r\n;7878656\r\nAlt 4;262151\r\n;16777215\r\n;16777215\r\nAlt 7;458759");
    const std::string settings = home.Read("kalender/daten/data.ini");
    EXPECT_NE(settings.find("TerminBegin=450\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("TerminEnde=1080\r\n"), std::string::npos) << settings;
    // TerminBegin and TerminEnde come from the old folder. GebGruppe keeps the current base's 4,
    // not the old 9.
    EXPECT_NE(settings.find("GebGruppe=4\r\n"), std::string::npos) << "only the working hours are taken over";
}

// Each row is one command line that import-v1 must refuse.
struct BadRow {
    const char* name;
    const char* arguments;  // "H" stands for the home folder
    const char* named;      // what the message must name
};

// The rows cover no folder, two folders, a switch, a path that does not exist, and a folder that
// lacks the expected "daten" inside it. In the last row the message must name „daten“.
const BadRow kBadRows[] = {
    {"NoFolder", "import-v1", "import-v1 ORDNER"},
    {"TwoFolders", "import-v1 H/alt H/alt", "import-v1 ORDNER"},
    {"ASwitch", "import-v1 --force", "import-v1 ORDNER"},
    {"MissingFolder", "import-v1 H/nirgends", "H/nirgends"},
    {"FolderWithoutItsData", "import-v1 H/alt/daten", "„daten“"},
};

// The fixture's SetUp still runs for each row, so a valid "alt" folder exists while the bad
// arguments are tried.
class ImportV1CommandBadTest : public ImportV1CommandTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(ImportV1CommandBadTest, ExplainsGivesStatusTwoAndChangesNothing) {
    // Every 'H' is replaced with the home path. The search resumes after the inserted path, so an
    // 'H' inside the home path itself is never replaced again.
    const auto replaced = [&](std::string text) {
        for (std::size_t at = text.find('H'); at != std::string::npos; at = text.find('H', at + home.Path().size()))
            text.replace(at, 1, home.Path());
        return text;
    };
    const auto before = testutil::FilesBelow(home.Path());
    const Output run = Run(replaced(GetParam().arguments));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(replaced(GetParam().named)), std::string::npos) << run.err;
    // A refused import must leave every file under home as it was, including
    // "kalender/daten/data.ini".
    EXPECT_EQ(testutil::FilesBelow(home.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImportV1CommandBadTest, ::testing::ValuesIn(kBadRows), testutil::RowName());

}  // namespace
}  // namespace orvalo
