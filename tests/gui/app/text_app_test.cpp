/*
 * Tests how CtextApp starts and ends. The tests cover a normal first start, each data-folder
 * problem and its dialog, the single-instance lock and the hand-over to a copy that is already
 * running, minimised starts, the stored start page and the daily backup. Dialogs are caught
 * through SetModalRunner and reminder checks through SetReminderCheck, so no test needs a user.
 * Work that happens after InitInstance returns, such as the first paint or an activation message,
 * is awaited by pumping the event loop in 20 ms slices for at most 2000 ms.
 */
#include "gui/app/text_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "app_test_support.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"
#include "core/app/global_daten.h"
#include "core/app/profile.h"
#include "core/util/string_table.h"
#include "gui/app/main_frame.h"
#include "gui/app/problem_dlg.h"
#include "gui/app/tray_icon.h"
#include "gui/platform/single_instance.h"
#include "support/recording_error_sink.h"

namespace orvalo {
namespace {

class TextAppTest : public ::testing::Test {
protected:
    // Both hooks are reset because their lambdas capture this fixture or a test's locals by
    // reference. Left set, a later test would call into destroyed objects.
    ~TextAppTest() override {
        SetModalRunner({});
        SetReminderCheck({});
    }
    // Gives the runtime folder as a QString. It keys the single-instance lock, so each test's lock
    // stays apart from any other.
    QString Runtime() const { return QString::fromStdString(user.Runtime()); }
    // The second field is false here, while the minimised starts set it to true next to
    // "--minimized".
    CtextApp::StartOptions Options(const std::string& commandLine = {}) const {
        return {commandLine, false, Runtime()};
    }
    // Records the dialogs that open and answers them.
    void AnswerDialogs(int answer) {
        // The dialog's TemplateId is recorded, so tests compare against CProblemDlg::kTemplateId.
        // Every dialog that opens gets the same answer.
        SetModalRunner([this, answer](CNewDialog& dialog) {
            dialogs.push_back(dialog.TemplateId());
            return answer;
        });
    }

    testutil::PrivateUser user;
    testutil::ProgramTheme theme;
    testutil::TestPages pages;
    // Template ids of the dialogs opened through AnswerDialogs, in opening order.
    std::vector<int> dialogs;
};

TEST_F(TextAppTest, FirstStartCreatesTheDefaultFolderAndOpensTheWindow) {
    // Cancel makes any problem dialog end the start, so the assertion that InitInstance succeeds
    // also shows that no such dialog was needed.
    AnswerDialogs(kIdCancel);
    int checks = 0;
    SetReminderCheck([&] { ++checks; });
    CtextApp app;
    ASSERT_TRUE(app.InitInstance(Options()));
    EXPECT_TRUE(dialogs.empty());
    // The write probe leaves writecheck.txt in the default data folder, which shows the folder was
    // created and found writable.
    EXPECT_TRUE(std::filesystem::exists(user.DefaultDataFolder() + "/writecheck.txt"));
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "Orvalo2");
    // The first check reads every appointment: it comes right after the first paint, not before.
    EXPECT_EQ(checks, 0);
    bool painted = false;
    // painted is true only if no reminder check had run when the frame first painted, which checks
    // that the check comes after the paint.
    QObject::connect(app.MainFrame(), &CMainFrame::firstPainted, [&] { painted = checks == 0; });
    QElapsedTimer timer;
    timer.start();
    while (checks == 0 && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(painted);
    EXPECT_EQ(checks, 1);
    // The lock is held while the program runs and is given up by ExitInstance.
    EXPECT_TRUE(app.HoldsLock());
    app.ExitInstance();
    EXPECT_FALSE(app.HoldsLock());
}

TEST_F(TextAppTest, MissingDataFolderAsksBeforeAnyWindowAndEndsWithTheLockFree) {
    // The base folder does not exist, so the data folder under it cannot be found.
    SetBaseFolder(user.Root() / "nowhere");
    AnswerDialogs(kIdCancel);
    CtextApp app;
    EXPECT_FALSE(app.InitInstance(Options()));
    EXPECT_EQ(dialogs, (std::vector<int>{CProblemDlg::kTemplateId}));
    EXPECT_EQ(app.MainFrame(), nullptr);
    // Cancelling must not leave behind a folder created while checking.
    EXPECT_FALSE(std::filesystem::exists(user.Root() / "nowhere"));
    // A fresh SingleInstance can become primary only if the failed start released the lock.
    SingleInstance next(Runtime());
    EXPECT_TRUE(next.TryBecomePrimary());
}

// The access-problem dialog names the folder, the real cause and the way out;
// it no longer blames another system's security or asks for administrator rights.
TEST_F(TextAppTest, AccessProblemNamesTheFolderAndTheCause) {
    // Each row gives a base folder, a fragment the cause text must contain and a fragment the
    // remedy text must contain.
    struct Row {
        const char* name;
        std::string base;
        const char* cause;
        const char* remedy;
    };
    // A plain file put where a folder is expected gives the "not a folder" case.
    user.Root().Write("a-file", "x");
    const Row rows[] = {
        {"missing", user.Root() / "nowhere", "ist nicht vorhanden.", "legen Sie ihn an"},
        {"not a folder", user.Root() / "a-file", "ist kein Ordner", "legen Sie den Ordner an"},
    };
    for (const Row& row : rows) {
        std::string cause;
        std::string remedy;
        // Each pass installs a runner that stores both texts of the problem dialog and cancels it.
        SetModalRunner([&](CNewDialog& dialog) {
            cause = dialog.GetText(CProblemDlg::kCauseText);
            remedy = dialog.GetText(CProblemDlg::kRemedyText);
            return kIdCancel;
        });
        SetBaseFolder(row.base);
        CtextApp app;
        EXPECT_FALSE(app.InitInstance(Options())) << row.name;
        // The cause names the data folder, which is the "/daten/" subfolder of the base.
        EXPECT_NE(cause.find(row.base + "/daten/"), std::string::npos) << row.name << ": " << cause;
        EXPECT_NE(cause.find(row.cause), std::string::npos) << row.name << ": " << cause;
        EXPECT_NE(remedy.find(row.remedy), std::string::npos) << row.name << ": " << remedy;
        // Both remedies point to the --base option as a way out.
        EXPECT_NE(remedy.find("--base"), std::string::npos) << row.name;
        for (const std::string& text : {cause, remedy})
            EXPECT_EQ(text.find("Windows"), std::string::npos) << row.name << ": " << text;
    }
}

// Language 0 and language 2 of lang_termin.ini are expected to give the German and the English
// sentence.
TEST(ProblemDlgTest, NotWritableSaysWhyInGermanAndEnglish) {
    const std::string table = std::string(ORVALO_DATA_DIR) + "/lang_termin.ini";
    struct Row {
        int language;
        const char* cause;
    };
    for (const Row& row : {Row{0, "kann nicht geschrieben werden: Das Laufwerk ist schreibgeschützt eingehängt."},
                           Row{2, "cannot be written: The drive is mounted read-only."}}) {
        testutil::ScopedLanguage language(table, row.language);
        // The dialog is built straight from a NotWritable check that carries errno EROFS, without
        // starting the program.
        CProblemDlg dialog("/srv/kalender/daten/", DataFolderCheck{DataFolderProblem::NotWritable, EROFS});
        dialog.Initialize();
        const std::string cause = dialog.GetText(CProblemDlg::kCauseText);
        EXPECT_NE(cause.find("/srv/kalender/daten/"), std::string::npos) << cause;
        EXPECT_NE(cause.find(row.cause), std::string::npos) << cause;
        // The remedy suggests chmod u+w in both languages.
        EXPECT_NE(dialog.GetText(CProblemDlg::kRemedyText).find("chmod u+w"), std::string::npos);
    }
}

TEST_F(TextAppTest, StartAnywayOpensTheWindow) {
    // The profile's "Daten" entry points to a missing folder, so the problem dialog opens.
    WriteProfileString("Daten", user.Root() / "nowhere");
    // Ok is the answer that starts anyway despite the problem.
    AnswerDialogs(kIdOk);
    CtextApp app;
    ASSERT_TRUE(app.InitInstance(Options()));
    EXPECT_EQ(dialogs, (std::vector<int>{CProblemDlg::kTemplateId}));
    EXPECT_NE(app.MainFrame(), nullptr);
}

TEST_F(TextAppTest, ReadOnlyDataFolderFailsTheWriteCheck) {
    // The superuser ignores permission bits, so the folder would stay writable and the check could
    // not fail.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    user.Root().Write("ro/daten/data.ini", "");
    // With read and exec only, the folder can be found and listed but not written, so only the
    // write check fails.
    std::filesystem::permissions(user.Root() / "ro/daten", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SetBaseFolder(user.Root() / "ro");
    AnswerDialogs(kIdCancel);
    CtextApp app;
    EXPECT_FALSE(app.InitInstance(Options()));
    EXPECT_EQ(dialogs, (std::vector<int>{CProblemDlg::kTemplateId}));
    // Write permission is given back so the temporary folder can be removed afterwards.
    std::filesystem::permissions(user.Root() / "ro/daten", std::filesystem::perms::owner_all);
}

// A file of another program where the record file belongs is told about
// once, before the window shows, and the window never writes into it.
TEST_F(TextAppTest, ForeignRecordFileIsToldOnceAndNeverWritten) {
    // 20000 bytes that do not begin with a valid header of a record file.
    const std::string foreign = "\x7F" "ELF" + std::string(20000, '\xFF');
    user.Root().Write("data/Orvalo2/daten/termine.vdt", foreign);
    // Collects every error text raised while it exists.
    testutil::RecordingErrorSink sink;
    AnswerDialogs(kIdCancel);
    CtextApp app;
    ASSERT_TRUE(app.InitInstance(Options()));
    // The message is raised during InitInstance, before any paint.
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find("keinen gültigen Kopf"), std::string::npos) << sink.texts[0];
    bool painted = false;
    QObject::connect(app.MainFrame(), &CMainFrame::firstPainted, [&] { painted = true; });
    QElapsedTimer timer;
    timer.start();
    while (!painted && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(painted);
    // Byte-for-byte comparison after the first paint shows the window wrote nothing into the file.
    EXPECT_TRUE(user.Root().Read("data/Orvalo2/daten/termine.vdt") == foreign) << "the foreign file was written";
    // Painting did not raise the message a second time.
    EXPECT_EQ(sink.texts.size(), 1u);
}

// A command line for the second start and the code and contact the running copy is expected to
// receive.
struct HandOverRow {
    const char* name;
    const char* commandLine;
    int code;
    int contact;
};

class HandOverTest : public TextAppTest, public ::testing::WithParamInterface<HandOverRow> {};

TEST_P(HandOverTest, SecondStartHandsOverAndTouchesNothing) {
    // The test plays the running copy: it takes the lock first, so the CtextApp start finds it
    // held.
    SingleInstance running(Runtime());
    ASSERT_TRUE(running.TryBecomePrimary());
    std::vector<std::pair<int, int>> received;
    // Each activation received from the second start is recorded as a (code, contact) pair.
    QObject::connect(&running, &SingleInstance::ActivationReceived,
                     [&](int code, int contact) { received.emplace_back(code, contact); });
    CtextApp app;
    // A start that hands over reports failure, so the caller ends it.
    EXPECT_FALSE(app.InitInstance(Options(GetParam().commandLine)));
    QElapsedTimer timer;
    timer.start();
    while (received.empty() && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{GetParam().code, GetParam().contact}}));
    EXPECT_EQ(app.MainFrame(), nullptr);
    // Neither the data folder nor the profile was created.
    EXPECT_FALSE(std::filesystem::exists(user.Root() / "data"));
    EXPECT_FALSE(std::filesystem::exists(user.Root() / "config"));
}

// A plain start sends code 1 with contact 0. /insertadress2:N sends code 3 with contact N, also in
// upper case and with N in quotes. A switch without a colon or without a number falls back to the
// plain start.
const HandOverRow kHandOverRows[] = {
    {"Plain", "", 1, 0},
    {"Contact", "/insertadress2:123", 3, 123},
    {"QuotedUpperCase", "/INSERTADRESS2:\"45\"", 3, 45},
    {"NoColon", "/insertadress2 9", 1, 0},
    {"NoNumber", "/insertadress2:abc", 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, HandOverTest, ::testing::ValuesIn(kHandOverRows), testutil::RowName());

TEST_F(TextAppTest, StartsOnTheLastPageAndOpensTheEditorForTheStartContact) {
    // A stored LastChild of 4 is expected to lead to kPageYear.
    user.Root().Write("data/Orvalo2/daten/data.ini", "[GLOBAL]\r\nLastChild=4\r\n");
    std::vector<std::pair<int, int>> contacts;
    SetContactStartHandler([&](CMainFrame&, int source, int contact) {
        contacts.emplace_back(source, contact);
        // The recorded handler returns false.
        return false;
    });
    CtextApp app;
    ASSERT_TRUE(app.InitInstance(Options("/insertadress2:45")));
    // The contact start runs from the event loop, so events are processed once before checking.
    QCoreApplication::processEvents();
    // The handler captures a local by reference and must not outlive it.
    SetContactStartHandler({});
    EXPECT_EQ(app.MainFrame()->CurrentPage(), kPageYear);
    // "Zurück" leads from the year page to the month page, once.
    EXPECT_EQ(app.MainFrame()->Navigation().History(), std::vector<int>{0});
    EXPECT_EQ(contacts, (std::vector<std::pair<int, int>>{{0, 45}}));
    app.ExitInstance();
    // After ExitInstance the stored last page is still 4.
    EXPECT_EQ(CGlobalDaten().GetLastChild(), 4);
}

TEST_F(TextAppTest, MinimisedStartShowsNoWindow) {
    int checks = 0;
    SetReminderCheck([&] { ++checks; });
    // The probe reports a notification area, so the minimised start can hide the window.
    CTrayIcon::SetTrayProbe([] { return true; });
    CtextApp app;
    ASSERT_TRUE(app.InitInstance({"--minimized", true, Runtime()}));
    CTrayIcon::SetTrayProbe({});
    EXPECT_FALSE(app.MainFrame()->isVisible());
    // Reminders run while the window is hidden.
    EXPECT_TRUE(app.MainFrame()->ReminderTimer().isActive());
    // Without a window to paint, reminders are checked as soon as the program runs.
    EXPECT_EQ(checks, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 1);
    // The switch is matched without regard to case, anywhere in the line.
    EXPECT_TRUE(CtextApp::HasMinimizedSwitch("/x --MINIMIZED"));
    // The switch must end where its word ends, so "--minimizedx" does not count.
    EXPECT_FALSE(CtextApp::HasMinimizedSwitch("--minimizedx"));
}

// Without a notification area a window started "minimised" could never be
// reached: it starts as a minimised window instead.
TEST_F(TextAppTest, MinimisedStartWithoutTrayMinimisesTheWindow) {
    // Without a notification area the window stays reachable: it is shown, but minimised.
    CTrayIcon::SetTrayProbe([] { return false; });
    CtextApp app;
    ASSERT_TRUE(app.InitInstance({"--minimized", true, Runtime()}));
    CTrayIcon::SetTrayProbe({});
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.MainFrame()->isMinimized());
}

// A copy that holds the lock but takes no request: the second start says so
// and ends with status 1 instead of reporting a hand-over.
TEST_F(TextAppTest, LockHeldWithoutListenerIsNoHandOver) {
    // The test takes the lock file's flock itself and listens for nothing. LOCK_NB makes the test
    // fail at once instead of blocking if the lock is already taken.
    const QByteArray lockPath = SingleInstance::LockPath(Runtime()).toLocal8Bit();
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    CtextApp app;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.InitInstance(Options()));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.ExitInstance(), 1);
    // The expected text is string 39553 of the string table, formatted with the runtime folder.
    EXPECT_NE(said.find(FormatText(39553, user.Runtime())), std::string::npos) << said;
    EXPECT_EQ(app.MainFrame(), nullptr);
    ::close(lock);
}

// The day's backup is written before the window opens, once a day; a backup
// that cannot be written is told once and the program runs on.
TEST_F(TextAppTest, TheFirstStartOfADayBacksTheDataUpAndAFailureIsToldOnce) {
    // Fixes the clock to one day, so the backup's file name carries that day.
    testutil::ScopedFixedClock clock(2026, 12, 14, 9);
    user.Root().Write("data/Orvalo2/daten/data.ini", "[GLOBAL]\r\nLastChild=2\r\n");
    {
        CtextApp app;
        ASSERT_TRUE(app.InitInstance(Options()));
    }
    EXPECT_NE(user.Root().Read("data/Orvalo2/sicherung/orvalo2-2026-12-14.bk2").find("LastChild=2"), std::string::npos);

    // The backup folder is replaced by a file, so the next backup cannot be written.
    std::filesystem::remove_all(user.Root() / "data/Orvalo2/sicherung");
    user.Root().Write("data/Orvalo2/sicherung", "a file where the folder belongs");
    testutil::RecordingErrorSink sink;
    // Two starts on the same fixed day. Each must still open its window.
    for (int start = 0; start < 2; ++start) {
        CtextApp app;
        ASSERT_TRUE(app.InitInstance(Options()));
        EXPECT_TRUE(app.MainFrame()->isVisible());
    }
    // Only the first start reports the failed backup.
    ASSERT_EQ(sink.texts.size(), 1u) << "told at the first start only";
    EXPECT_NE(sink.texts[0].find("sicherung"), std::string::npos) << sink.texts[0];
}

}  // namespace
}  // namespace orvalo
