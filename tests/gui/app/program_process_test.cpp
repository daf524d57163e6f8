// The real program as two and three processes: the single running copy, the
// hand-over of a second start, the end on request, and the access problem.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <filesystem>
#include <map>

#include "app_test_support.h"
#include "core/util/string_table.h"
#include "gui/platform/single_instance.h"

namespace orvalo {
namespace {

class ProgramProcessTest : public ::testing::Test {
protected:
    std::unique_ptr<QProcess> Start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment;
        environment.insert("HOME", QString::fromStdString(user.Root().Path()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(user.Root() / "config"));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(user.Root() / "data"));
        environment.insert("XDG_RUNTIME_DIR", Runtime());
        environment.insert("TMPDIR", Temp());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LC_ALL", "C.UTF-8");
        environment.insert("ORVALO_TRACE", "1");
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ORVALO_BIN_DIR "/orvalo2"), arguments);
        return process;
    }
    QString Runtime() const { return QString::fromStdString(user.Runtime()); }
    QString Temp() const { return QString::fromStdString(user.Root() / "tmp"); }
    static std::string MadeFolder(const std::string& path) {
        ::mkdir(path.c_str(), 0700);
        return path;
    }

    // Collects the program's trace until the line has appeared `times` times (or 10 s pass).
    static bool WaitForTrace(QProcess& process, QByteArray& trace, const QByteArray& line, int times = 1) {
        QElapsedTimer timer;
        timer.start();
        while (trace.count(line) < times && timer.elapsed() < 10000) {
            process.waitForReadyRead(50);
            trace += process.readAllStandardError();
        }
        return trace.count(line) >= times;
    }

    // Every file below the folder with its size and time of last change.
    static std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Listing(
        const std::string& folder) {
        std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
        return files;
    }

    testutil::PrivateUser user;
    // The program's own fallback folder goes here, not into the real /tmp.
    testutil::ScopedEnv temp{"TMPDIR", MadeFolder(user.Root() / "tmp")};
};

TEST_F(ProgramProcessTest, SecondStartShowsTheFirstCopyAndExitRequestEndsIt) {
    user.Root().Write("data/Orvalo2/daten/data.ini", "[GLOBAL]\r\nLastChild=7\r\n");
    auto first = Start({});
    QByteArray trace;
    ASSERT_TRUE(WaitForTrace(*first, trace, "window shown")) << trace.toStdString();
    // The first reminder check, which creates the appointment file, follows the window.
    ASSERT_TRUE(WaitForTrace(*first, trace, "start checked")) << trace.toStdString();
    const auto before = Listing(user.Root().Path());

    auto second = Start({});
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().contains("handed over 1"));
    ASSERT_TRUE(WaitForTrace(*first, trace, "window shown", 2)) << trace.toStdString();
    EXPECT_TRUE(trace.contains("activation 1"));
    EXPECT_EQ(Listing(user.Root().Path()), before);

    // Any program of the user may ask the running copy to end.
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateExit, 0, Runtime()));
    ASSERT_TRUE(first->waitForFinished(5000));
    EXPECT_EQ(first->exitCode(), 0);
    // The program started and ended on the print preview page it was left on.
    EXPECT_NE(user.Root().Read("data/Orvalo2/daten/data.ini").find("LastChild=7"), std::string::npos);
    SingleInstance next(Runtime());
    EXPECT_TRUE(next.TryBecomePrimary());
}

TEST_F(ProgramProcessTest, ContactStartOpensTheEditorOnlyForAContactNumber) {
    struct Case {
        QStringList arguments;
        bool whileRunning;  // the second start hands the contact to the running copy
        QByteArray editor;  // the expected trace of the editor; empty: no editor
    };
    const Case cases[] = {
        {{"/INSERTADRESS2:\"45\""}, false, "contact editor 0 45\n"},
        {{"/insertadress2:123"}, true, "contact editor 2 123\n"},
        {{"/insertadress2:abc"}, false, ""},
        {{"/insertadress2:abc"}, true, ""},
        {{"/insertadress2", "45"}, false, ""},
        {{"/insertadress2", "45"}, true, ""},
    };
    for (const Case& c : cases) {
        const std::string row = c.arguments.join(' ').toStdString() + (c.whileRunning ? " (second start)" : "");
        auto first = Start(c.whileRunning ? QStringList{} : c.arguments);
        QByteArray trace;
        ASSERT_TRUE(WaitForTrace(*first, trace, "window shown")) << row << "\n" << trace.toStdString();
        int shown = 1;
        if (c.whileRunning) {
            auto second = Start(c.arguments);
            ASSERT_TRUE(second->waitForFinished(5000)) << row;
            EXPECT_EQ(second->exitStatus(), QProcess::NormalExit) << row;
            EXPECT_EQ(second->exitCode(), 0) << row;
            const QByteArray code = c.editor.isEmpty() ? "activation 1" : "activation 3";
            EXPECT_TRUE(WaitForTrace(*first, trace, code)) << row << "\n" << trace.toStdString();
            shown = 2;
            EXPECT_TRUE(WaitForTrace(*first, trace, "window shown", shown)) << row << "\n" << trace.toStdString();
        }
        if (c.editor.isEmpty()) {
            // The running copy answers a later activation only after the queued contact start.
            ASSERT_TRUE(SingleInstance::SendActivation(kActivateShow, 0, Runtime())) << row;
            EXPECT_TRUE(WaitForTrace(*first, trace, "window shown", shown + 1)) << row << "\n" << trace.toStdString();
            EXPECT_FALSE(trace.contains("contact editor")) << row << "\n" << trace.toStdString();
        } else {
            EXPECT_TRUE(WaitForTrace(*first, trace, c.editor)) << row << "\n" << trace.toStdString();
            EXPECT_GT(trace.indexOf(c.editor), trace.lastIndexOf("window shown")) << row << "\n" << trace.toStdString();
        }
        ASSERT_TRUE(SingleInstance::SendActivation(kActivateExit, 0, Runtime())) << row;
        if (!first->waitForFinished(5000)) {
            first->kill();
            ASSERT_TRUE(first->waitForFinished(5000)) << row;
        }
    }
}

// Sound, other picture scales and image files are loaded when first needed, not to start.
TEST_F(ProgramProcessTest, StartLoadsNoModuleAndNoImagePlugin) {
    auto program = Start({});
    QByteArray trace;
    ASSERT_TRUE(WaitForTrace(*program, trace, "start checked")) << trace.toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Widgets"));
    for (const char* library : {"liborvalo2_", "imageformats/", "libQt6Svg", "libQt6Multimedia", "libQt6Network",
                                "libQt6PrintSupport", "libcups"})
        EXPECT_FALSE(mapped.contains(library)) << library;
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateExit, 0, Runtime()));
    ASSERT_TRUE(program->waitForFinished(5000));
}

TEST_F(ProgramProcessTest, MissingDataFolderShowsTheAccessProblemFirst) {
    auto program = Start({"--base", QString::fromStdString(user.Root() / "nowhere")});
    QByteArray trace;
    ASSERT_TRUE(WaitForTrace(*program, trace, "access problem")) << trace.toStdString();
    EXPECT_FALSE(trace.contains("window shown"));
    program->terminate();
    ASSERT_TRUE(program->waitForFinished(5000));
    EXPECT_FALSE(std::filesystem::exists(user.Root() / "nowhere"));
    SingleInstance next(Runtime());
    EXPECT_TRUE(next.TryBecomePrimary());
}

// A runtime folder that others can enter: the program starts with lock and
// socket in a private folder of its own, and a second start finds it there.
TEST_F(ProgramProcessTest, OpenRuntimeFolderStillStartsOneCopy) {
    ::chmod(user.Runtime().c_str(), 0755);
    auto first = Start({});
    QByteArray trace;
    ASSERT_TRUE(WaitForTrace(*first, trace, "window shown")) << trace.toStdString();
    EXPECT_FALSE(trace.contains("handed over")) << trace.toStdString();
    const std::string own = user.Root() / ("tmp/orvalo2-" + std::to_string(getuid()));
    EXPECT_TRUE(trace.contains(QByteArray::fromStdString(FormatText(39550, user.Runtime(), own))))
        << trace.toStdString();

    auto second = Start({});
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().contains("handed over 1"));
    ASSERT_TRUE(WaitForTrace(*first, trace, "activation 1")) << trace.toStdString();
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateExit, 0, Runtime()));
    ASSERT_TRUE(first->waitForFinished(5000));
    EXPECT_EQ(first->exitCode(), 0);
}

// A second start that names another data folder is brought to the running
// copy, which keeps its own folder: the second start says so.
TEST_F(ProgramProcessTest, SecondStartWithAnotherBaseSaysTheFolderIsNotOpened) {
    auto first = Start({});
    QByteArray trace;
    ASSERT_TRUE(WaitForTrace(*first, trace, "window shown")) << trace.toStdString();
    user.Root().Write("other/daten/data.ini", "[GLOBAL]\r\n");
    const std::string other = user.Root() / "other";
    auto second = Start({"--base", QString::fromStdString(other)});
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitCode(), 0);
    const QByteArray said = second->readAllStandardError();
    EXPECT_TRUE(said.contains("handed over 1")) << said.toStdString();
    EXPECT_TRUE(said.contains(QByteArray::fromStdString(FormatText(39554, other + "/")))) << said.toStdString();
    ASSERT_TRUE(WaitForTrace(*first, trace, "activation 1")) << trace.toStdString();

    // Without --base the hand-over says nothing more.
    auto third = Start({});
    ASSERT_TRUE(third->waitForFinished(5000));
    EXPECT_FALSE(third->readAllStandardError().contains("--base"));
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateExit, 0, Runtime()));
    ASSERT_TRUE(first->waitForFinished(5000));
}

}  // namespace
}  // namespace orvalo
