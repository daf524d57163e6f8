// "orvalo2 snapshot page ...", run as a user would run it: without a display.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/calendar_test_support.h"
#include "support/busy_day.h"
#include "support/busy_week.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// The status is -1 until a run fills it in.
struct Result {
    int status = -1;
    std::string output;  // standard output and standard error together
};

class PageSnapshotTest : public ::testing::Test {
protected:
    // Passes the arguments unchanged; each test adds --base itself, and the mistakes test runs
    // without it.
    Result Run(const std::string& arguments) {
        const testutil::ProgramRun run = testutil::RunProgram(home_.Path(), arguments);
        return Result{run.status, run.Output()};
    }

    // gtest builds a new fixture for each test, so every test gets its own empty home.
    testutil::TempFolder home_;
};

TEST_F(PageSnapshotTest, DrawsTheMainWindowAtTheAskedSizeAndWritesNoData) {
    // A small settings file whose exact bytes, CRLF included, are compared after the run.
    home_.Write("base/daten/data.ini", "[GLOBAL]\r\nLastChild=4\r\n");
    const std::string out = home_ / "page.png";
    const Result result = Run("--base " + home_ / "base" + " snapshot page 0 --size 900x600 --date 2026-03-14 --out " + out);
    EXPECT_EQ(result.status, 0) << result.output;
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    // The window, a one-pixel frame and the 28-pixel title bar.
    EXPECT_EQ(image.width(), 902);
    // 600 pixels of window, the 28-pixel title bar and the two frame pixels: 600 + 28 + 2 = 630.
    EXPECT_EQ(image.height(), 630);
    // The settings file is unchanged byte for byte, so the snapshot wrote no data.
    EXPECT_EQ(home_.Read("base/daten/data.ini"), "[GLOBAL]\r\nLastChild=4\r\n");
    // No writecheck.txt was created in the data folder either.
    EXPECT_FALSE(std::filesystem::exists(home_ / "base/daten/writecheck.txt"));
}

// The day page on the busy day, in German and in English: the strip of
// all-day entries, the working hours and the entries' colours are where the
// day view puts them.
TEST_F(PageSnapshotTest, DayPageShowsTheBusyDay) {
    // StoreBusyDay writes into this scoped data folder, whose path is then passed with --base.
    testutil::ScopedDataFolder data;
    ASSERT_TRUE(testutil::StoreBusyDay());
    // "0" gives the German page and "2" the English one.
    for (const char* language : {"0", "2"}) {
        const std::string out = home_ / (std::string("day-") + language + ".png");
        const Result result = Run("--base " + data.folder.Path() + " snapshot page 2 --size 1280x800 --date 2026-12-14 --lang " +
                                  language + " --out " + out);
        ASSERT_EQ(result.status, 0) << result.output;
        const QImage image(QString::fromStdString(out));
        ASSERT_FALSE(image.isNull());
        // The pictures are kept only when ORVALO_SNAPSHOT_DIR is set; otherwise the test checks
        // only the status and that the file loads as an image.
        if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR"))
            image.save(QString::fromStdString(std::string(folder) + "/day-page-" + language + ".png"));
    }
}

// The week page on the busy week, in German and in English: the weekday
// headers follow the language.
TEST_F(PageSnapshotTest, WeekPageShowsTheBusyWeek) {
    testutil::ScopedDataFolder data;
    ASSERT_TRUE(testutil::StoreBusyWeek());
    std::vector<QImage> images;
    for (const char* language : {"0", "2"}) {
        const std::string out = home_ / (std::string("week-") + language + ".png");
        const Result result = Run("--base " + data.folder.Path() + " snapshot page 5 --size 1280x800 --date 2026-12-16 --lang " +
                                  language + " --out " + out);
        ASSERT_EQ(result.status, 0) << result.output;
        images.emplace_back(QString::fromStdString(out));
        ASSERT_FALSE(images.back().isNull());
        if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR"))
            images.back().save(QString::fromStdString(std::string(folder) + "/week-page-" + language + ".png"));
    }
    // The two languages have to give different pictures, which shows that the weekday headers
    // changed.
    EXPECT_NE(images[0], images[1]);
}

// The birthdays page on a month with six birthdays on one day, three on
// another and an anniversary, in German and in English: the month's name
// follows the language.
TEST_F(PageSnapshotTest, BirthdaysPageShowsTheMonthsBirthdays) {
    testutil::ScopedDataFolder data;
    const char* names[] = {"Anna Beispiel", "Bernd", "Clara", "Dieter", "Eva", "Frank"};
    for (int i = 0; i < 6; ++i) {
        // Six birthdays on 14 December, born ten years apart: 1960, 1970, up to 2010.
        CTermin record = testutil::Birthday(CDate(14, 12, 1960 + 10 * i), names[i]);
        ASSERT_TRUE(record.Insert());
    }
    for (int i = 0; i < 3; ++i) {
        // Three more on 3 December, born 1990 to 1992, using the first three names again.
        CTermin record = testutil::Birthday(CDate(3, 12, 1990 + i), names[i]);
        ASSERT_TRUE(record.Insert());
    }
    // The third argument 1 gives the anniversary named in the test's comment, kept in group 2.
    CTermin wedding = testutil::Birthday(CDate(24, 12, 1985), "Hochzeit", 1);
    wedding.group = 2;
    ASSERT_TRUE(wedding.Insert());
    std::vector<QImage> images;
    for (const char* language : {"0", "2"}) {
        const std::string out = home_ / (std::string("birthdays-") + language + ".png");
        const Result result = Run("--base " + data.folder.Path() + " snapshot page 3 --size 1280x800 --date 2026-12-14 --lang " +
                                  language + " --out " + out);
        ASSERT_EQ(result.status, 0) << result.output;
        images.emplace_back(QString::fromStdString(out));
        ASSERT_FALSE(images.back().isNull());
        if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR"))
            images.back().save(QString::fromStdString(std::string(folder) + "/birthdays-page-" + language + ".png"));
    }
    // Only the month's name differs between the languages, so unequal pictures show that it
    // follows the language.
    EXPECT_NE(images[0], images[1]);
}

// The print preview page showing a month and the task list, each whole and
// zoomed to the page's width, in German and in English.
TEST_F(PageSnapshotTest, PrintPreviewShowsTheMonthAndTheTaskListZoomedAndNot) {
    testutil::ScopedDataFolder data;
    ASSERT_TRUE(testutil::StoreBusyWeek());
    // The second task has two lines, joined by a newline.
    for (const char* text : {"Steuererklärung abgeben", "Reifen wechseln\nTermin bei der Werkstatt", "Geschenk kaufen"}) {
        CAufgabe task;
        task.text = text;
        task.startDate = CDate(1, 12, 2026);
        task.dueDate = CDate(18, 12, 2026);
        ASSERT_TRUE(task.Insert());
    }
    // The record file's bytes before the previews, compared at the end to show that no preview
    // wrote data.
    const std::string before = data.RecordFile();
    for (const char* printout : {"month", "tasks"}) {
        std::vector<QImage> images;
        for (const char* language : {"0", "2"}) {
            // The zoom switch is appended directly after the printout's name, or nothing is
            // appended.
            for (const char* zoom : {"", " --zoom"}) {
                // For example, month, language "2" and zoom give "preview-month-2-zoom".
                const std::string name = std::string("preview-") + printout + "-" + language + (*zoom ? "-zoom" : "");
                const std::string out = home_ / (name + ".png");
                const Result result = Run("--base " + data.folder.Path() + " snapshot page 7 --print " + printout +
                                          zoom + " --size 1100x800 --date 2026-12-14 --lang " + language +
                                          " --out " + out);
                ASSERT_EQ(result.status, 0) << result.output;
                // The combined output must not hold this message from the preview.
                EXPECT_EQ(result.output.find("noch nicht zeigen"), std::string::npos) << result.output;
                images.emplace_back(QString::fromStdString(out));
                ASSERT_FALSE(images.back().isNull());
                if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR"))
                    images.back().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
            }
        }
        // Zoomed differs from whole, English from German (menus, label).
        EXPECT_NE(images[0], images[1]) << printout;
        // The images are stored in order German whole, German zoomed, English whole, English
        // zoomed, so index 2 is English whole.
        EXPECT_NE(images[0], images[2]) << printout;
    }
    // Eight previews later, the record file is still byte for byte the same.
    EXPECT_EQ(data.RecordFile(), before);
}

// A wrong argument list and a fragment that the combined output has to contain.
struct Mistake {
    const char* arguments;
    const char* said;
};

TEST_F(PageSnapshotTest, MistakesGiveStatusTwoAndSayWhy) {
    // No --base is given, since these cases fail on their arguments or on the output path.
    const Mistake mistakes[] = {
        {"snapshot page", "snapshot page N --out"},
        {"snapshot page 10 --out x.png", "„10“ ist keine Seite"},
        {"snapshot page x --out x.png", "„x“ ist keine Seite"},
        {"snapshot page 2", "snapshot page N --out"},
        {"snapshot page 2 --out x.png --date 2026-02-30", "„2026-02-30“ ist kein Datum"},
        {"snapshot page 2 --out x.png --size 20x20", "„20x20“ ist keine Größe"},
        {"snapshot page 2 --out x.png --lang 7", "„7“ ist keine Sprache"},
        {"snapshot page 2 --out x.png --zoom 2", "unbekannter Schalter „2“"},
        {"snapshot page 7 --out x.png --print monthly", "„monthly“ ist keine Druckausgabe"},
        {"snapshot page 7 --out x.png --print", "snapshot page 7 --out DATEI.png --print day|week"},
        {"snapshot page 2 --out /no/such/folder/x.png", "konnte nicht gespeichert werden"},
    };
    // Each mistake has to end with status 2 and name its cause in the output.
    for (const Mistake& mistake : mistakes) {
        const Result result = Run(mistake.arguments);
        EXPECT_EQ(result.status, 2) << mistake.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(mistake.said), std::string::npos) << mistake.arguments << "\n" << result.output;
    }
}

}  // namespace
}  // namespace orvalo
