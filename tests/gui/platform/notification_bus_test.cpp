// Where the desktop's session bus is found: the address the session gives,
// else the user's bus socket; never a bus started for the purpose.

#include "gui/platform/notification_bus.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

// A listening Unix socket at `path`, as a bus daemon leaves one.
class SocketFile {
public:
    explicit SocketFile(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~SocketFile() { ::close(fd_); }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    bool Bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

struct AddressRow {
    const char* name;
    const char* sessionAddress;  // nullptr: not set
    const char* runtimeEntry;    // what lies in the runtime folder under "bus"
    const char* expected;        // "$RUNTIME" stands for the runtime folder
};

const AddressRow kAddressRows[] = {
    {"SessionAddressFirst", "unix:path=/run/user/7/bus", "socket", "unix:path=/run/user/7/bus"},
    {"UserBusSocket", nullptr, "socket", "unix:path=$RUNTIME/bus"},
    {"EmptySessionAddressCountsAsNone", "", "socket", "unix:path=$RUNTIME/bus"},
    {"PlainFileIsNoBus", nullptr, "file", ""},
    {"NothingThere", nullptr, "", ""},
};

class SessionBusAddressTest : public ::testing::TestWithParam<AddressRow> {};

TEST_P(SessionBusAddressTest, FollowsTheSessionThenTheUserSocket) {
    const AddressRow& row = GetParam();
    // A folder name with a character D-Bus addresses must escape.
    testutil::TempFolder root;
    const std::string runtime = root / "run time";
    root.Write("run time/.keep", "");
    std::unique_ptr<SocketFile> socket;
    if (std::string(row.runtimeEntry) == "socket") {
        socket = std::make_unique<SocketFile>(runtime + "/bus");
        ASSERT_TRUE(socket->Bound());
    } else if (std::string(row.runtimeEntry) == "file") {
        root.Write("run time/bus", "");
    }
    testutil::ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime);
    testutil::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", row.sessionAddress ? row.sessionAddress : "");
    if (row.sessionAddress == nullptr) unsetenv("DBUS_SESSION_BUS_ADDRESS");

    std::string expected = row.expected;
    if (const auto at = expected.find("$RUNTIME"); at != std::string::npos)
        expected.replace(at, 8, root.Path() + "/run%20time");
    EXPECT_EQ(DesktopSessionBusAddress(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SessionBusAddressTest, ::testing::ValuesIn(kAddressRows), testutil::RowName());

}  // namespace
}  // namespace orvalo
