#include "core/util/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

ino_t Inode(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Every write goes through a new file renamed over the old one, so the file's
// inode tells whether it was written.
TEST(IniFileTest, OnlyAChangeRewritesTheFile) {
    testutil::TempFolder folder;
    const std::string path = folder.Write("data.ini", "[GLOBAL]\r\nLastChild=4\r\nSound=a.wav\r\n");
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        bool rewritten;
        const char* content;
    };
    const Case cases[] = {
        {"same value", "LastChild", "4", false, "[GLOBAL]\r\nLastChild=4\r\nSound=a.wav\r\n"},
        {"same value, key in other case", "lastchild", "4", true, "[GLOBAL]\r\nlastchild=4\r\nSound=a.wav\r\n"},
        {"new value", "LastChild", "5", true, "[GLOBAL]\r\nLastChild=5\r\nSound=a.wav\r\n"},
        {"new key", "LastGroup", "0", true, "[GLOBAL]\r\nLastChild=5\r\nSound=a.wav\r\nLastGroup=0\r\n"},
        {"same again", "LastGroup", "0", false, "[GLOBAL]\r\nLastChild=5\r\nSound=a.wav\r\nLastGroup=0\r\n"},
    };
    for (const Case& c : cases) {
        const ino_t before = Inode(path);
        EXPECT_TRUE(WriteIniString(path, "GLOBAL", c.key, c.value)) << c.name;
        EXPECT_EQ(Inode(path) != before, c.rewritten) << c.name;
        EXPECT_EQ(folder.Read("data.ini"), c.content) << c.name;
    }
}

TEST(IniFileTest, MissingFileIsCreatedEvenForAnEmptyValue) {
    testutil::TempFolder folder;
    EXPECT_TRUE(WriteIniString(folder / "new.ini", "GLOBAL", "Sound", ""));
    EXPECT_EQ(folder.Read("new.ini"), "[GLOBAL]\r\nSound=\r\n");
}

}  // namespace
}  // namespace orvalo
