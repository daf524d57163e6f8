#include "core/util/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/util/atomic_file.h"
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

// The start asks for its settings many times: the file is read from the disk
// once and kept, and what the program writes itself is taken up at once.
TEST(IniFileTest, FileIsReadOnceUntilTheProgramWritesIt) {
    testutil::TempFolder folder;
    const std::string path = folder.Write("data.ini", "[GLOBAL]\r\nKW=1\r\n");
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "KW", ""), "1");
    folder.Write("data.ini", "[GLOBAL]\r\nKW=2\r\n");
    EXPECT_EQ(ReadIniString(path, "global", "kw", ""), "1") << "not read again";

    // A write starts from the file as it is now, and is seen by the next read.
    ASSERT_TRUE(WriteIniString(path, "GLOBAL", "Sound", "a.wav"));
    EXPECT_EQ(folder.Read("data.ini"), "[GLOBAL]\r\nKW=2\r\nSound=a.wav\r\n");
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "KW", ""), "2");
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "Sound", ""), "a.wav");

    // So is any file the program replaces.
    ASSERT_TRUE(WriteFileAtomically(path, "[GLOBAL]\r\nKW=0\r\n"));
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "KW", ""), "0");
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "Sound", "none"), "none");
}

struct LookupRow {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* value;  // nullptr: the default
};

class IniLookupTest : public ::testing::TestWithParam<LookupRow> {};

TEST_P(IniLookupTest, FindsTheValueAsTheFileSaysIt) {
    testutil::TempFolder folder;
    const std::string path = folder.Write("x.ini", GetParam().file);
    const std::string value = ReadIniString(path, GetParam().section, GetParam().key, "<default>");
    EXPECT_EQ(value, GetParam().value ? GetParam().value : "<default>");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IniLookupTest,
    ::testing::Values(LookupRow{"Plain", "[GLOBAL]\r\nKW=1\r\n", "GLOBAL", "KW", "1"},
                      LookupRow{"CaseAndBlanks", "[ global ]\nkw = 7 \t\r\n", "Global", "KW", "7"},
                      LookupRow{"FirstOfTwoWins", "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nk=4\n", "A", "k", "1"},
                      LookupRow{"SecondSectionOfTheSameName", "[A]\nx=1\n[B]\nk=2\n[A]\nk=3\n", "A", "k", "3"},
                      LookupRow{"BeforeAnySection", "k=1\n[A]\n", "A", "k", nullptr},
                      LookupRow{"OtherSection", "[B]\nk=1\n", "A", "k", nullptr},
                      LookupRow{"EmptyValue", "[A]\nk=\n", "A", "k", ""},
                      LookupRow{"Umlauts", "[A]\n\xC4nderung=gr\xFCn\n", "A", "\xC3\xA4nderung", "gr\xC3\xBCn"},
                      LookupRow{"NoEndOfLine", "[A]\nk=v", "A", "k", "v"}),
    testutil::RowName());

TEST(IniFileTest, MissingFileIsCreatedEvenForAnEmptyValue) {
    testutil::TempFolder folder;
    EXPECT_TRUE(WriteIniString(folder / "new.ini", "GLOBAL", "Sound", ""));
    EXPECT_EQ(folder.Read("new.ini"), "[GLOBAL]\r\nSound=\r\n");
}

}  // namespace
}  // namespace orvalo
