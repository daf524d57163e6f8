// "orvalo2 snapshot dialog ...", run as a user would run it: without a display.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "gui/toolkit/dialog_units.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Exit status and the combined output of one program run; the tests expect 0 for a written
// snapshot and 2 for a rejected command line.
struct Result {
    int status = -1;
    std::string output;  // standard output and standard error together
};

class SnapshotCommandTest : public ::testing::Test {
protected:
    // Each call starts a separate run of the program with home_'s path and the argument string, so
    // images written by one run can be read and compared after later runs.
    Result Run(const std::string& arguments) {
        const testutil::ProgramRun run = testutil::RunProgram(home_.Path(), arguments);
        return Result{run.status, run.Output()};
    }

    // Fresh temporary folder for each test; `home_ / "name"` yields a path string inside it, used
    // for every --out file.
    testutil::TempFolder home_;
};

// A plain run must exit 0 and leave a PNG that QImage can load, sized from the dialog's DLU size
// converted to pixels.
TEST_F(SnapshotCommandTest, WritesTheFramedDialogWithoutADisplay) {
    const std::string out = home_ / "112.png";
    const Result result = Run("snapshot dialog 112 --flags 35 --out " + out);
    EXPECT_EQ(result.status, 0) << result.output;
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    // The client area, a one-pixel frame and the 28-pixel title bar.
    EXPECT_EQ(image.width(), DluToPxX(274) + 2);
    // The height is only bounded from below: it must exceed the converted client height plus 30
    // pixels (two frame rows and the title bar), so extra rows still pass.
    EXPECT_GT(image.height(), DluToPxY(63) + 30);
}

// The same dialog is rendered with --lang 0 into de.png and --lang 2 into en.png; equal sizes with
// different pixels show that the language changes what is drawn but not the dialog's size.
TEST_F(SnapshotCommandTest, EnglishLooksDifferentFromGerman) {
    const std::string german = home_ / "de.png";
    const std::string english = home_ / "en.png";
    const Result de = Run("snapshot dialog 24584 --lang 0 --out " + german);
    const Result en = Run("snapshot dialog 24584 --lang 2 --out " + english);
    ASSERT_EQ(de.status, 0) << de.output;
    ASSERT_EQ(en.status, 0) << en.output;
    const QImage a(QString::fromStdString(german));
    const QImage b(QString::fromStdString(english));
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
}

TEST_F(SnapshotCommandTest, VariantsShowAnotherSample) {
    struct Case {
        std::string dialog;
        std::string variant;
    };
    // Each pair is a dialog and a variant it accepts; the error test rejects "allday" for 182 and
    // "reminder" for 112.
    const Case cases[] = {{"136", "allday"}, {"136", "recurring"}, {"182", "reminder"}};
    // Each case runs twice, without and with --variant, and the two images must differ.
    for (const Case& c : cases) {
        const std::string plain = home_ / (c.dialog + ".png");
        const std::string variant = home_ / (c.dialog + "-" + c.variant + ".png");
        const Result a = Run("snapshot dialog " + c.dialog + " --out " + plain);
        const Result b = Run("snapshot dialog " + c.dialog + " --variant " + c.variant + " --out " + variant);
        ASSERT_EQ(a.status, 0) << a.output;
        ASSERT_EQ(b.status, 0) << c.variant << "\n" << b.output;
        const QImage before(QString::fromStdString(plain));
        const QImage after(QString::fromStdString(variant));
        ASSERT_FALSE(after.isNull()) << c.variant;
        EXPECT_NE(before, after) << c.variant;
    }
}

// Every malformed command must exit with status 2 and name the problem: either the offending value
// itself or the usage fragment "snapshot dialog ID --out".
TEST_F(SnapshotCommandTest, MistakesGiveStatusTwoAndSayWhy) {
    struct Case {
        std::string arguments;
        std::string said;
    };
    // Cases in order: an unknown dialog ID, no --out, the wrong subcommand, a --lang value out of
    // range and one that is no number, an unknown option, an output folder that doesn't exist in
    // the fresh home_, a variant unknown to dialog 136, variants used on other dialogs, and
    // --variant with no value.
    const Case cases[] = {
        {"snapshot dialog 4711 --out " + (home_ / "x.png"), "4711"},
        {"snapshot dialog 112", "snapshot dialog ID --out"},
        {"snapshot window 112 --out x.png", "snapshot dialog ID --out"},
        {"snapshot dialog 112 --lang 9 --out " + (home_ / "x.png"), "9"},
        {"snapshot dialog 112 --lang zwei --out " + (home_ / "x.png"), "zwei"},
        {"snapshot dialog 112 --colour 3 --out " + (home_ / "x.png"), "--colour"},
        {"snapshot dialog 112 --out " + (home_ / "missing/folder/x.png"), "missing/folder/x.png"},
        {"snapshot dialog 136 --variant weekly --out " + (home_ / "x.png"), "weekly"},
        {"snapshot dialog 182 --variant allday --out " + (home_ / "x.png"), "allday"},
        {"snapshot dialog 112 --variant reminder --out " + (home_ / "x.png"), "reminder"},
        {"snapshot dialog 136 --variant", "snapshot dialog ID --out"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments << "\n" << result.output;
        // A substring search, so the fragment may appear anywhere in standard output or standard
        // error.
        EXPECT_NE(result.output.find(c.said), std::string::npos) << c.arguments << "\n" << result.output;
    }
}

}  // namespace
}  // namespace orvalo
