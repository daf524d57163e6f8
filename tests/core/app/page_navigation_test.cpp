/*
 * Tests the page history of the main window, the choice of start page, the close action and the
 * startup checks of the data folder. PageNavigation starts on the month page. ShowPage pushes the
 * current page and asks the CreatePage callback to build the new one, and Back pops the history
 * and builds that page again. The fixture's callback records every index it is asked for and fails
 * only for brokenPage. The data folder tests redirect the base folder and restore it with
 * ResetBaseFolder, and the command image test clears the global image table around its check.
 */
#include "core/app/page_navigation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/app/base_folder.h"
#include "core/app/command_images.h"
#include "core/app/startup_files.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

class PageNavigationTest : public ::testing::Test {
protected:
    // Returns false only for brokenPage, so a test can make exactly one page fail; -1 matches no
    // page.
    PageNavigation::CreatePage create = [this](int index) {
        created.push_back(index);
        return index != brokenPage;
    };
    PageNavigation navigation;
    std::vector<int> created;
    int brokenPage = -1;
};

TEST_F(PageNavigationTest, BackWalksTheHistoryUntilItIsEmpty) {
    // Starting from the month page, showing the day page pushes month, then showing the week page
    // pushes day.
    navigation.ShowPage(kPageDay, false, create);
    navigation.ShowPage(kPageWeek, false, create);
    ASSERT_TRUE(navigation.Back(create));
    EXPECT_EQ(navigation.Current(), kPageDay);
    ASSERT_TRUE(navigation.Back(create));
    EXPECT_EQ(navigation.Current(), kPageMonth);
    EXPECT_FALSE(navigation.CanGoBack());
    EXPECT_FALSE(navigation.Back(create));
    // Every Back builds its page anew through the callback, so created holds four entries, not
    // two.
    EXPECT_EQ(created, (std::vector<int>{kPageDay, kPageWeek, kPageDay, kPageMonth}));
}

TEST_F(PageNavigationTest, SamePageIsRecreatedWithoutHistory) {
    // Showing the page already shown calls the callback again but pushes nothing.
    navigation.ShowPage(kPageMonth, false, create);
    EXPECT_TRUE(navigation.History().empty());
    EXPECT_EQ(created, std::vector<int>{kPageMonth});
}

TEST_F(PageNavigationTest, PageThatCannotBeCreatedKeepsCurrentButPushedEntry) {
    brokenPage = kPageNotes;
    EXPECT_FALSE(navigation.ShowPage(kPageNotes, false, create));
    EXPECT_EQ(navigation.Current(), kPageMonth);
    // The month entry pushed before the failed creation stays, so Back would return to the page
    // still shown.
    EXPECT_EQ(navigation.History(), std::vector<int>{kPageMonth});
}

TEST_F(PageNavigationTest, StartOnTheYearPageLeadsBackToTheMonthPageOnce) {
    // Start value 4 selects the year page, the only start page here that gets a month page to go
    // back to, and only once.
    navigation.ShowStartPage(4, create);
    EXPECT_EQ(navigation.Current(), kPageYear);
    EXPECT_EQ(navigation.History(), std::vector<int>{kPageMonth});
    // ShowsNavigationBar is a static rule per page index and needs no instance.
    EXPECT_FALSE(PageNavigation::ShowsNavigationBar(kPageYear));
    EXPECT_TRUE(PageNavigation::ShowsNavigationBar(kPageDay));
}

TEST_F(PageNavigationTest, StartOnAPageThatCannotBeCreatedOpensTheDayPage) {
    brokenPage = kPageMonth;
    // Start value 0 selects the month page, which fails here, so the day page is opened instead.
    navigation.ShowStartPage(0, create);
    EXPECT_EQ(navigation.Current(), kPageDay);
    EXPECT_EQ(created, (std::vector<int>{kPageMonth, kPageDay}));
    // As after a start named the day page: nothing to go back to.
    EXPECT_FALSE(navigation.CanGoBack());
}

TEST_F(PageNavigationTest, StartOnAnyOtherPageHasNothingToGoBackTo) {
    // Each page constant used as a start value opens that same page; a fresh PageNavigation per
    // value keeps the histories apart.
    for (int page : {kPageMonth, kPageDay, kPageWeek, kPageNotes}) {
        PageNavigation fresh;
        fresh.ShowStartPage(page, create);
        EXPECT_EQ(fresh.Current(), page);
        EXPECT_FALSE(fresh.CanGoBack()) << page;
    }
}

TEST(StartPageTest, OutOfRangeOpensTheMonthPage) {
    // Values outside the accepted range fall back to the month page, while 9 still selects the
    // notes page.
    EXPECT_EQ(PageNavigation::StartPage(12), kPageMonth);
    EXPECT_EQ(PageNavigation::StartPage(-1), kPageMonth);
    EXPECT_EQ(PageNavigation::StartPage(9), kPageNotes);
}

TEST(CloseActionTest, FourCombinations) {
    // A first argument of 1 gives HideWithHint whatever the second one is; with 0 the second
    // argument chooses between Hide and Exit.
    EXPECT_EQ(DecideCloseAction(0, 0), CloseAction::Hide);
    EXPECT_EQ(DecideCloseAction(0, 1), CloseAction::Exit);
    EXPECT_EQ(DecideCloseAction(1, 0), CloseAction::HideWithHint);
    EXPECT_EQ(DecideCloseAction(1, 1), CloseAction::HideWithHint);
}

TEST(StartupFilesTest, DefaultFolderIsCreatedAChosenOneNever) {
    testutil::TempFolder data;
    // XDG_DATA_HOME puts the default data folder inside the temporary folder.
    testutil::ScopedEnv dataHome("XDG_DATA_HOME", data.Path());
    ResetBaseFolder();
    CreateDefaultDataFolder();
    EXPECT_TRUE(DataFolderIsWritable());
    // Creating the default folder leaves the writecheck.txt probe file in its daten subfolder.
    EXPECT_TRUE(std::filesystem::exists(data / "Orvalo2/daten/writecheck.txt"));

    SetBaseFolder(data / "chosen");
    // A base folder chosen with SetBaseFolder is never created, so it reads as not writable.
    CreateDefaultDataFolder();
    EXPECT_FALSE(DataFolderIsWritable());
    EXPECT_FALSE(std::filesystem::exists(data / "chosen"));
    ResetBaseFolder();
}

// One layout of the base folder, with the problem class and errno that FindDataFolderProblem must
// report for it.
struct FolderProblemRow {
    const char* name;
    // Lays out the base folder "base" below the temporary folder.
    std::function<void(const testutil::TempFolder&)> make;
    DataFolderProblem problem;
    int error;
};

// Rows go from a writable layout to ones where a path part is missing, a file sits where a folder
// belongs, or the probe file cannot be opened for writing.
const FolderProblemRow kFolderProblems[] = {
    {"Writable", [](const testutil::TempFolder& t) { std::filesystem::create_directories(t / "base/daten"); },
     DataFolderProblem::None, 0},
    {"BaseMissing", [](const testutil::TempFolder&) {}, DataFolderProblem::Missing, ENOENT},
    {"DataFolderMissing", [](const testutil::TempFolder& t) { std::filesystem::create_directories(t / "base"); },
     DataFolderProblem::Missing, ENOENT},
    {"DataFolderIsAFile", [](const testutil::TempFolder& t) { t.Write("base/daten", "x"); },
     DataFolderProblem::NotAFolder, ENOTDIR},
    {"BaseIsAFile", [](const testutil::TempFolder& t) { t.Write("base", "x"); }, DataFolderProblem::NotAFolder,
     ENOTDIR},
    {"CheckFileIsAFolder",
     [](const testutil::TempFolder& t) { std::filesystem::create_directories(t / "base/daten/writecheck.txt"); },
     DataFolderProblem::NotWritable, EISDIR},
    {"CheckFileIsAFifoWithoutReader",
     [](const testutil::TempFolder& t) {
         // The expected ENXIO is what POSIX gives a non-blocking write-only open of a FIFO that
         // has no reader, so the probe must not wait for a reader.
         std::filesystem::create_directories(t / "base/daten");
         // A fatal assertion here returns only from the lambda; the test is still marked failed
         // and goes on.
         ASSERT_EQ(::mkfifo((t / "base/daten/writecheck.txt").c_str(), 0600), 0);
     },
     DataFolderProblem::NotWritable, ENXIO},
};

class DataFolderProblemTest : public ::testing::TestWithParam<FolderProblemRow> {};

TEST_P(DataFolderProblemTest, NamesWhatStandsInTheWay) {
    testutil::TempFolder folder;
    GetParam().make(folder);
    SetBaseFolder(folder / "base");
    // FindDataFolderProblem reports both the problem class and the errno behind it.
    const DataFolderCheck check = FindDataFolderProblem();
    ResetBaseFolder();
    EXPECT_EQ(check.problem, GetParam().problem);
    EXPECT_EQ(check.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolderProblemTest, ::testing::ValuesIn(kFolderProblems), testutil::RowName());

TEST(StartupFilesTest, LanguageCommandShowsTheLanguagesFlag) {
    // The image table is global; clearing it before and after keeps registrations from other tests
    // out of this result.
    ClearCommandImages();
    RegisterCommandImages(2);
    EXPECT_EQ(GetCommandImage(32879), 43);
    EXPECT_EQ(GetCommandImage(57665), 6);
    EXPECT_EQ(GetCommandImage(32842), 47) << "the done mark of the tasks page";
    ClearCommandImages();
}

}  // namespace
}  // namespace orvalo
