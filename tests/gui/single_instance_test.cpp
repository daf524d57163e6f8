#include "gui/platform/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ::chmod(folder.Path().c_str(), 0700); }
    QString Folder() const { return QString::fromStdString(folder.Path()); }

    // Lets the event loop deliver until the condition holds or a second passes.
    template <class Condition>
    static bool WaitFor(Condition condition) {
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
    socket.write("HELLO 1 2\nMSG_QVORVALO x 2\nMSG_QVORVALO 1\n" + QByteArray(200, 'A'));
    socket.waitForBytesWritten(1000);
    ASSERT_TRUE(SingleInstance::SendActivation(kActivateShow, 0, Folder()));
    ASSERT_TRUE(WaitFor([&] { return count == 1; }));
    WaitFor([] { return false; });  // give stray lines their chance to arrive
    EXPECT_EQ(count, 1);
}

TEST_F(SingleInstanceTest, NoRunningCopyMeansNothingIsSent) {
    EXPECT_FALSE(SingleInstance::SendActivation(kActivateShow, 0, Folder()));
}

TEST_F(SingleInstanceTest, FolderOthersCanWriteIsRefused) {
    ::chmod(folder.Path().c_str(), 0777);
    SingleInstance running(Folder());
    EXPECT_FALSE(running.TryBecomePrimary());
}

}  // namespace
}  // namespace orvalo
