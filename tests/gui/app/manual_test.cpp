/*
 * Tests how the program finds and opens its manual. The fixture points the base folder and the
 * program data folder at a private root for each test. Instead of launching anything, it records
 * every URL the program would open and every message text it would show. The lookup test rebuilds
 * each case's files from scratch and compares ManualStartPage's path for a language suffix. The
 * other tests check that a missing manual gives one message naming the expected path, and that the
 * problem dialog's manual button opens the installed German index without closing.
 */
#include "gui/app/manual.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "gui/app/problem_dlg.h"
#include "gui/platform/shell_open.h"
#include "gui/toolkit/message_box.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

// A base folder and an installed data folder of its own for each test, and
// what the program hands to the desktop instead of opening it.
class ManualTest : public ::testing::Test {
protected:
    ManualTest() {
        SetBaseFolder(user.Root() / "base");
        // Returning true reports the open as succeeded, so the code under test carries on as if
        // the desktop had shown the page.
        SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
        // Every message is answered with OK at once, so no dialog blocks the test.
        SetMessageResponder([this](const MessageRequest& request) {
            messages.push_back(request.text);
            return kIdOk;
        });
    }
    // Both hooks are cleared so that later tests never call into this destroyed fixture's vectors.
    ~ManualTest() override {
        SetUrlOpener({});
        SetMessageResponder({});
    }
    std::string Base(const std::string& manual) const { return user.Root() / ("base/" + manual + "/index.htm"); }
    std::string Installed(const std::string& manual) const { return user.Root() / ("share/" + manual + "/index.htm"); }
    // Takes an absolute path under the root and writes a minimal page at the part after the root
    // and its separator, e.g. root/base/handbuch/index.htm is written as base/handbuch/index.htm.
    void Put(const std::string& path) const { user.Root().Write(path.substr(user.Root().Path().size() + 1), "<h1></h1>"); }

    testutil::PrivateUser user;
    // Declared after user, so the root exists when this member is built; it routes the installed
    // data folder to root/share.
    testutil::ScopedProgramDataFolder installed{user.Root() / "share"};
    std::vector<std::string> opened;
    std::vector<std::string> messages;
};

TEST_F(ManualTest, StartPageIsLookedUpInTheBaseFolderFirstThenInTheInstalledOne) {
    struct Row {
        const char* name;
        std::vector<std::string> present;  // "base:handbuch" or "share:handbuch_com"
        std::string suffix;
        std::string expected;              // same form, empty: none
    };
    const std::vector<Row> rows = {
        {"german installed", {"share:handbuch"}, "", "share:handbuch"},
        {"base folder wins", {"base:handbuch", "share:handbuch"}, "", "base:handbuch"},
        {"english installed", {"share:handbuch", "share:handbuch_com"}, "_com", "share:handbuch_com"},
        {"english missing", {"share:handbuch"}, "_com", ""},
        {"german missing", {"share:handbuch_com"}, "", ""},
        {"dutch reads english", {"share:handbuch", "share:handbuch_com"}, "_nl", "share:handbuch_com"},
        {"dutch of its own", {"base:handbuch_nl", "share:handbuch_com"}, "_nl", "base:handbuch_nl"},
        {"nothing at all", {}, "_fr", ""},
    };
    auto place = [this](const std::string& where) {
        const std::size_t colon = where.find(':');
        const std::string manual = where.substr(colon + 1);
        // For example, "share:handbuch_com" becomes root/share/handbuch_com/index.htm, and
        // "base:handbuch_nl" becomes root/base/handbuch_nl/index.htm.
        return where.substr(0, colon) == "base" ? Base(manual) : Installed(manual);
    };
    for (const Row& row : rows) {
        // Both folders are emptied before each row, so files left by one row cannot satisfy the
        // next.
        std::filesystem::remove_all(user.Root() / "base");
        std::filesystem::remove_all(user.Root() / "share");
        for (const std::string& where : row.present) Put(place(where));
        EXPECT_EQ(ManualStartPage(row.suffix), row.expected.empty() ? "" : place(row.expected)) << row.name;
    }
}

TEST_F(ManualTest, MissingManualNamesWhereItIsExpected) {
    EXPECT_FALSE(OpenManual("_es"));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.size(), 1u);
    // The message must name the base-folder path for handbuch_es, though no file was placed there.
    EXPECT_NE(messages[0].find(Base("handbuch_es")), std::string::npos) << messages[0];
}

TEST_F(ManualTest, AccessProblemDialogOpensTheGermanManualAndStaysOpen) {
    Put(Installed("handbuch"));
    Put(Installed("handbuch_com"));
    CProblemDlg dialog(user.Root() / "base/daten/", DataFolderCheck{DataFolderProblem::Missing, ENOENT});
    dialog.Initialize();
    dialog.show();
    testutil::ClickControl(dialog, CProblemDlg::kManualButton);
    EXPECT_EQ(opened, std::vector<std::string>{Installed("handbuch")});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace orvalo
