/*
 * Checks SingleInstance, which lets the first copy of the program hold a lock in a folder and
 * receive activation requests from later copies over a local socket. A copy that cannot become
 * primary hands its request to the running copy. The running copy emits ActivationReceived with a
 * code and a contact number. Requests are read as text lines, and malformed lines are dropped.
 * When the runtime folder is open to others, lock and socket move to a private per-user folder
 * under the temporary folder, and any unsafe form of that folder makes the claim fail.
 */
#include "gui/platform/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // Makes the test folder private; the last two tests show an open runtime folder is not used.
    void SetUp() override { ::chmod(folder.Path().c_str(), 0700); }
    QString Folder() const { return QString::fromStdString(folder.Path()); }

    // Lets the event loop deliver until the condition holds or a second passes.
    template <class Condition>
    static bool WaitFor(Condition condition) {
        // Polls in 20 ms slices for up to one second and returns the condition's final state, so a
        // timeout gives false.
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    testutil::TempFolder folder;
};

TEST_F(SingleInstanceTest, SecondCopyFindsLockTakenUntilReleased) {
    SingleInstance first(Folder());
    SingleInstance second(Folder());
    // The lock is exclusive while held; after Release the second copy can take it.
    ASSERT_TRUE(first.TryBecomePrimary());
    EXPECT_FALSE(second.TryBecomePrimary());
    first.Release();
    EXPECT_TRUE(second.TryBecomePrimary());
}

TEST_F(SingleInstanceTest, RequestsReachTheRunningCopy) {
    SingleInstance running(Folder());
    ASSERT_TRUE(running.TryBecomePrimary());
    std::vector<std::pair<int, int>> received;
    QObject::connect(&running, &SingleInstance::ActivationReceived,
                     [&](int code, int contact) { received.emplace_back(code, contact); });
    // kActivateShow arrives as code 1 and kActivateContact as 3, each with its contact number.
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateShow, 0, Folder()));
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateContact, 123, Folder()));
    ASSERT_TRUE(WaitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], std::make_pair(1, 0));
    EXPECT_EQ(received[1], std::make_pair(3, 123));
}

TEST_F(SingleInstanceTest, MalformedRequestsAreIgnored) {
    SingleInstance running(Folder());
    ASSERT_TRUE(running.TryBecomePrimary());
    int count = 0;
    QObject::connect(&running, &SingleInstance::ActivationReceived, [&](int, int) { ++count; });
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::SocketPath(Folder()));
    ASSERT_TRUE(socket.waitForConnected(1000));
    // A wrong prefix, a non-numeric field, a missing field and 200 bytes without a line end: none
    // of these may emit the signal.
    socket.write("HELLO 1 2\nMSG_QVORVALO x 2\nMSG_QVORVALO 1\n" + QByteArray(200, 'A'));
    socket.waitForBytesWritten(1000);
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateShow, 0, Folder()));
    ASSERT_TRUE(WaitFor([&] { return count == 1; }));
    // Waits the full second so that any late stray line would still be counted.
    WaitFor([] { return false; });  // give stray lines their chance to arrive
    EXPECT_EQ(count, 1);
}

TEST_F(SingleInstanceTest, NoRunningCopyMeansNothingIsSent) {
    // Without a primary copy there is no socket to connect to, so sending fails.
    EXPECT_FALSE(SingleInstance::SendActivation(kActivateShow, 0, Folder()));
}

// A runtime folder that others may enter is not used: lock and socket move to
// the program's own private folder in the temporary folder, and a second
// start finds the first copy there.
TEST_F(SingleInstanceTest, OpenRuntimeFolderGivesWayToAPrivateFolderOfOurOwn) {
    const std::string runtime = folder / "run";
    const QString temp = QString::fromStdString(folder / "tmp");
    // The fallback folder is the temporary folder plus orvalo2- and the user id.
    const QString own = temp + QStringLiteral("/orvalo2-%1").arg(getuid());
    // Both a group-readable and a world-writable runtime folder must be refused.
    for (const mode_t mode : {0755, 0777}) {
        SCOPED_TRACE(mode);
        ::mkdir(runtime.c_str(), 0700);
        ::chmod(runtime.c_str(), mode);
        ::mkdir(temp.toLocal8Bit().constData(), 0777);
        // The third argument names the temporary folder used for the fallback.
        SingleInstance first(QString::fromStdString(runtime), nullptr, temp);
        ASSERT_EQ(first.TryClaim(), SingleInstance::Claim::Primary);
        EXPECT_EQ(first.Folder(), own);
        struct stat info{};
        ASSERT_EQ(::lstat(own.toLocal8Bit().constData(), &info), 0);
        // The private folder gets mode 0700, and no lock file appears in the open runtime folder.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_FALSE(std::filesystem::exists(runtime + "/QuorvaneOrvalo200.lock"));

        std::vector<std::pair<int, int>> received;
        QObject::connect(&first, &SingleInstance::ActivationReceived,
                         [&](int code, int contact) { received.emplace_back(code, contact); });
        // A second copy with the same folders finds the fallback lock held and hands its request
        // to the first.
        SingleInstance second(QString::fromStdString(runtime), nullptr, temp);
        ASSERT_EQ(second.TryClaim(), SingleInstance::Claim::HeldByOther);
        ASSERT_TRUE(second.HandOver(kActivateContact, 9));
        ASSERT_TRUE(WaitFor([&] { return received.size() == 1; }));
        EXPECT_EQ(received[0], std::make_pair(3, 9));
        // Releasing and removing the temporary folder lets the next mode start from scratch.
        first.Release();
        std::filesystem::remove_all(temp.toStdString());
    }
}

// The own folder in a shared place is used only when it is a real folder of
// ours that nobody else may enter; nothing is created through a planted link.
TEST_F(SingleInstanceTest, UnsafeFallbackFolderIsNeverUsed) {
    const std::string runtime = folder / "run";
    ::mkdir(runtime.c_str(), 0755);
    const std::string temp = folder / "tmp";
    const std::string own = temp + "/orvalo2-" + std::to_string(getuid());
    const std::string target = folder / "target";
    // Each plant leaves an unusable fallback: a folder others may write, one the group may enter,
    // a symbolic link to another folder, or a plain file.
    const std::function<void()> plants[] = {
        [&] { ::mkdir(own.c_str(), 0700), ::chmod(own.c_str(), 0777); },
        [&] { ::mkdir(own.c_str(), 0700), ::chmod(own.c_str(), 0750); },
        [&] { ::mkdir(target.c_str(), 0700), ::symlink(target.c_str(), own.c_str()); },
        [&] { folder.Write("tmp/orvalo2-" + std::to_string(getuid()), "x"); },
    };
    for (std::size_t i = 0; i < std::size(plants); ++i) {
        SCOPED_TRACE(i);
        ::mkdir(temp.c_str(), 0777);
        plants[i]();
        SingleInstance running(QString::fromStdString(runtime), nullptr, QString::fromStdString(temp));
        // The claim fails with NoFolder, the copy is not primary, and no request is handed over.
        EXPECT_EQ(running.TryClaim(), SingleInstance::Claim::NoFolder);
        EXPECT_FALSE(running.IsPrimary());
        EXPECT_FALSE(running.HandOver(kActivateShow, 0));
        // Nothing may be created through the planted link.
        EXPECT_FALSE(std::filesystem::exists(target + "/QuorvaneOrvalo200.lock"));
        // Cleared after each plant so the next one starts with an empty temporary folder.
        std::filesystem::remove_all(temp);
        std::filesystem::remove_all(target);
    }
}

}  // namespace
}  // namespace orvalo
