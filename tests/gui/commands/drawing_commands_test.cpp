// What the drawing commands ("snapshot page", "print day", "snapshot dialog")
// do with the data folder and with the file they are asked to write, run as
// a user would run them: the data is only read, a folder or record file they
// cannot use ends them with status 2 and a message before anything is drawn,
// and their picture or PDF replaces only a regular file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "core/calendar/calendar_test_support.h"
#include "support/busy_day.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using testutil::ProgramRun;
using testutil::TempFolder;

// Each row below is run with both commands, so a row passes only when both give the same status
// and both leave the home folder as they found it.
const char* const kDrawingCommands[] = {
    "snapshot page 2 --size 800x600 --date 2026-12-14 --out OUT",
    "print day 2026-12-14 --pdf OUT",
};

// Only the first "OUT" is replaced, and each command used here holds it exactly once.
std::string WithOut(std::string command, const std::string& out) {
    command.replace(command.find("OUT"), 3, out);
    return command;
}

// ---------------------------------------------------------------------------
// The data folder is only read.

struct FolderRow {
    // The row's name, which PrintTo prints so that a failing instance shows which folder layout it
    // used.
    const char* name;
    // Prepares the home folder; the base folder is home/base.
    std::function<void(const TempFolder&)> prepare;
    // The expected exit status: 2 where the commands refuse the folder or the record file, and 0
    // where they still draw.
    int status;
    // It is looked for with find, so a fragment such as the file's name is enough.
    const char* said;  // in the error output when the status is 2
};

// The busy day in home/base/daten/termine.vdt, written by the program's own code.
void StoreBusyDayIn(const TempFolder& home) {
    home.Write("base/daten/data.ini", "[GLOBAL]\r\nLastChild=2\r\n");
    // Points the record base at the temporary file so that Insert writes there; the last line
    // points it back to daten.vdt so that later tests do not write into this home.
    GetTerminBase().SetFileName(home / "base/daten/termine.vdt");
    for (CTermin record : testutil::BusyDayRecords()) ASSERT_TRUE(record.Insert());
    GetTerminBase().SetFileName("daten.vdt");
}

// Every status-0 row still leaves a base folder, so the drawn file can be checked there.
const FolderRow kFolderRows[] = {
    {"MissingBaseFolder", [](const TempFolder&) {}, 2, "/base"},
    {"BaseFolderIsAFile", [](const TempFolder& h) { h.Write("base", "kein Ordner"); }, 2, "/base"},
    {"RecordFileIsAFolder", [](const TempFolder& h) { fs::create_directories(h / "base/daten/termine.vdt"); }, 2,
     "termine.vdt"},
    {"RecordFileIsALoop",
     [](const TempFolder& h) {
         // create_symlink does not create parent folders, so the daten folder comes first.
         fs::create_directories(h / "base/daten");
         // A relative link whose target is its own name, so following it never reaches a file.
         fs::create_symlink("termine.vdt", h / "base/daten/termine.vdt");
     },
     2, "termine.vdt"},
    {"RecordFileIsAFifo",
     [](const TempFolder& h) {
         fs::create_directories(h / "base/daten");
         // A FIFO where the records belong; opening it for reading could wait for a writer, so the
         // commands have to refuse it by its type.
         ASSERT_EQ(mkfifo((h / "base/daten/termine.vdt").c_str(), 0600), 0);
     },
     2, "termine.vdt"},
    // Only read through the link, never written.
    {"RecordFileIsADevice",
     [](const TempFolder& h) {
         fs::create_directories(h / "base/daten");
         // The link leads to a character device and not to a regular file.
         fs::create_symlink("/dev/null", h / "base/daten/termine.vdt");
     },
     2, "termine.vdt"},
    {"RecordFileWithABadHeader", [](const TempFolder& h) { h.Write("base/daten/termine.vdt", "BEGIN:VCALENDAR\r\n"); },
     2, "keinen gültigen Kopf"},
    {"MissingRecordFileIsAnEmptyCalendar", [](const TempFolder& h) { h.Write("base/daten/data.ini", ""); }, 0, ""},
    {"DamagedBlocksAreNotRepaired",
     [](const TempFolder& h) {
         // Starts from a record file that the program's own code wrote and damages it afterwards.
         StoreBusyDayIn(h);
         std::string bytes = h.Read("base/daten/termine.vdt");
         // Overwrites bytes 520 through 767 with a value that depends on each byte's offset, and
         // leaves the first 520 bytes unchanged.
         for (std::size_t i = 2 * 256 + 8; i < 3 * 256; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         // Then adds 300 trailing bytes; with status 0 the commands still draw, and the folder
         // comparison shows that nothing was written back.
         bytes += std::string(300, '\x5A');
         h.Write("base/daten/termine.vdt", bytes);
     },
     0, ""},
};

// Lets gtest print a row by its name in messages, because a std::function member cannot be shown
// in a readable way.
void PrintTo(const FolderRow& row, std::ostream* out) { *out << row.name; }

class DrawingReadsOnlyTest : public ::testing::TestWithParam<FolderRow> {};

// Each command gets a fresh home, so one command's files cannot affect the check of the other.
TEST_P(DrawingReadsOnlyTest, UnusableDataEndsWithStatusTwoAndNothingIsWritten) {
    const FolderRow& row = GetParam();
    for (const char* command : kDrawingCommands) {
        TempFolder home;
        row.prepare(home);
        // Taken after prepare and before the run; the comparison at the end shows that the command
        // changed nothing below home.
        const auto before = testutil::FilesBelow(home.Path());
        const std::string out = home / "bild.out";
        const ProgramRun run = testutil::RunProgram(home.Path(), "--base " + home / "base" + " " + WithOut(command, out));
        EXPECT_EQ(run.status, row.status) << command << "\n" << run.Output();
        if (row.status != 0) {
            EXPECT_NE(run.err.find(row.said), std::string::npos) << command << "\n" << run.err;
            // Together with the message this shows that the refusal comes before any drawing.
            EXPECT_FALSE(fs::exists(out)) << command << ": nothing is drawn";
        } else {
            EXPECT_TRUE(fs::is_regular_file(out)) << command;
            // The drawn file lies below home, so it is removed before the comparison, which would
            // otherwise see one more file.
            fs::remove(out);
        }
        EXPECT_EQ(testutil::FilesBelow(home.Path()), before) << command << ": the data folder stays as it was";
    }
}

// ValuesIn makes one test instance for each FolderRow.
INSTANTIATE_TEST_SUITE_P(Folders, DrawingReadsOnlyTest, ::testing::ValuesIn(kFolderRows), testutil::RowName());

// ---------------------------------------------------------------------------
// The written file replaces only a regular file.

struct TargetRow {
    const char* name;
    std::function<void(const TempFolder&)> prepare;  // makes home/ziel/target
    // Whether the command has to succeed; when false it has to end with status 2 and leave ziel as
    // it was.
    bool written;
    // For a link this is the link's target and not "target" itself.
    const char* writtenFile;  // below home/ziel, when written
};

const TargetRow kTargetRows[] = {
    {"Absent", [](const TempFolder& h) { fs::create_directories(h / "ziel"); }, true, "target"},
    {"RegularFile", [](const TempFolder& h) { h.Write("ziel/target", "alt"); }, true, "target"},
    {"LinkToRegularFile",
     [](const TempFolder& h) {
         h.Write("ziel/real", "alt");
         // A relative link inside ziel: writing has to follow it into "real" and keep the link.
         fs::create_symlink("real", h / "ziel/target");
     },
     true, "real"},
    {"DanglingLinkMakesItsFile",
     [](const TempFolder& h) {
         fs::create_directories(h / "ziel");
         // The link points at "neu", which does not exist yet, so writing through it creates
         // "neu".
         fs::create_symlink("neu", h / "ziel/target");
     },
     true, "neu"},
    {"Folder", [](const TempFolder& h) { fs::create_directories(h / "ziel/target"); }, false, ""},
    {"Fifo",
     [](const TempFolder& h) {
         fs::create_directories(h / "ziel");
         ASSERT_EQ(mkfifo((h / "ziel/target").c_str(), 0600), 0);
     },
     false, ""},
    {"CharacterDevice",
     [](const TempFolder& h) {
         fs::create_directories(h / "ziel");
         // /dev/null is a character device, so writing through this link has to be refused.
         fs::create_symlink("/dev/null", h / "ziel/target");
     },
     false, ""},
};

void PrintTo(const TargetRow& row, std::ostream* out) { *out << row.name; }

class DrawingTargetTest : public ::testing::TestWithParam<TargetRow> {};

TEST_P(DrawingTargetTest, OnlyARegularFileIsReplaced) {
    const TargetRow& row = GetParam();
    // snapshot dialog takes the place of snapshot page, so both kinds of drawn output meet every
    // kind of target.
    const char* const commands[] = {"print day 2026-12-14 --pdf OUT", "snapshot dialog 112 --out OUT"};
    for (const char* command : commands) {
        TempFolder home;
        // An empty settings file and no record file give a base folder that the commands accept,
        // as the MissingRecordFileIsAnEmptyCalendar row shows.
        home.Write("base/daten/data.ini", "");
        row.prepare(home);
        // symlink_status reports the entry itself, so a link is seen as a link; for Absent the
        // kind is not_found.
        const fs::file_type kindBefore = fs::symlink_status(home / "ziel/target").type();
        const auto before = testutil::FilesBelow(home / "ziel");
        const ProgramRun run =
            testutil::RunProgram(home.Path(), "--base " + home / "base" + " " + WithOut(command, home / "ziel/target"));
        if (row.written) {
            EXPECT_EQ(run.status, 0) << command << "\n" << run.Output();
            const std::string file = home / ("ziel/" + std::string(row.writtenFile));
            // The written file has to be a regular file and not a link.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << command;
            // More than 100 bytes, so a picture or PDF was written and not just an empty file
            // created.
            EXPECT_GT(fs::file_size(file), 100u) << command;
            // For example, LinkToRegularFile starts as a symlink and has to stay one, while Absent
            // goes from not_found to regular.
            EXPECT_EQ(fs::symlink_status(home / "ziel/target").type(),
                      kindBefore == fs::file_type::not_found ? fs::file_type::regular : kindBefore)
                << command << ": a link stays a link";
        } else {
            EXPECT_EQ(run.status, 2) << command << "\n" << run.Output();
            EXPECT_NE(run.err.find("ist keine gewöhnliche Datei"), std::string::npos) << command << "\n" << run.err;
            // A refused target keeps its kind, so a folder or FIFO is not replaced.
            EXPECT_EQ(fs::symlink_status(home / "ziel/target").type(), kindBefore) << command;
            // Nothing is left in ziel either, such as a half-written file.
            EXPECT_EQ(testutil::FilesBelow(home / "ziel"), before) << command << ": nothing is left behind";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, DrawingTargetTest, ::testing::ValuesIn(kTargetRows), testutil::RowName());

}  // namespace
}  // namespace orvalo
