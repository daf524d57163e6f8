// The settings, groups and language files are read only when they are regular
// files of a sane size: a FIFO, a device or a huge file gets a message and the
// defaults, and never stalls the program.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/calendar/gruppen_liste.h"
#include "core/util/file_error.h"
#include "core/util/ini_cache.h"
#include "core/util/ini_file.h"
#include "core/util/language_table.h"
#include "support/recording_error_sink.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Checks that reading settings, groups and language tables refuses files that are not regular or
// that exceed kMaxSettingsFileBytes. Each row builds one kind of bad file at bad.ini in a
// temporary folder and names the expected error code, either an errno or one of the file error
// constants. The settings test reads two keys, expects the defaults and a single message naming
// the path and the cause, then checks that a write fails without changing the file's type. The
// groups test expects default names and one message, and the language table returns the row's
// code.
struct BadFileRow {
    const char* name;
    // Puts the bad file at the path.
    std::function<void(const std::string& path)> make;
    int error;
};

// A fatal assertion here returns only from the helper; the row's test is still marked failed.
void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
void LinkTo(const char* target, const std::string& path) { std::filesystem::create_symlink(target, path); }
void MakeFolder(const std::string& path) { std::filesystem::create_directory(path); }
// A valid first section leaves size as the only reason to refuse; the file is one byte over the
// limit.
void MakeOversized(const std::string& path) {
    std::string bytes = "[GLOBAL]\r\nKW=1\r\n";
    bytes.resize(kMaxSettingsFileBytes + 1, 'x');
    std::ofstream(path, std::ios::binary) << bytes;
}
// A link to itself fails with ELOOP when it is followed.
void MakeLoop(const std::string& path) { std::filesystem::create_symlink(path, path); }

// Links to devices are followed and refused as files that are not regular, rather than being read.
const BadFileRow kBadFiles[] = {
    {"Fifo", MakeFifo, kNotRegularFileError},
    {"LinkToDevZero", [](const std::string& path) { LinkTo("/dev/zero", path); }, kNotRegularFileError},
    {"LinkToDevUrandom", [](const std::string& path) { LinkTo("/dev/urandom", path); }, kNotRegularFileError},
    {"Folder", MakeFolder, EISDIR},
    {"LinkLoop", MakeLoop, ELOOP},
    {"OneByteTooLarge", MakeOversized, kFileTooLargeError},
};

class BadSettingsFileTest : public ::testing::TestWithParam<BadFileRow> {
protected:
    // Runs before each test, so each of the three tests gets its own bad file.
    void SetUp() override { GetParam().make(path); }
    // The single message reported names the file and the cause.
    void ExpectOneMessage() {
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_NE(sink.texts[0].find(path), std::string::npos) << sink.texts[0];
        EXPECT_NE(sink.texts[0].find(FileErrorReasonText(GetParam().error)), std::string::npos) << sink.texts[0];
        // Cleared so that a later ExpectOneMessage counts only new messages.
        sink.texts.clear();
    }
    testutil::TempFolder folder;
    const std::string path = folder / "bad.ini";
    testutil::RecordingErrorSink sink;
};

TEST_P(BadSettingsFileTest, SettingsReadAsDefaultsWithOneMessageAndAreNotOverwritten) {
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "KW", "def"), "def");
    // The second read of the same bad file adds no message, so ExpectOneMessage still sees exactly
    // one.
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "Sound", "s"), "s");
    ExpectOneMessage();
    // symlink_status looks at the path itself, so for a link the link's own type is compared, not
    // its target's.
    const std::filesystem::file_status before = std::filesystem::symlink_status(path);
    EXPECT_FALSE(WriteIniString(path, "GLOBAL", "KW", "2"));
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before.type()) << "the file stays what it was";
    ForgetIniFile(path);
}

TEST_P(BadSettingsFileTest, GroupsKeepTheirDefaultsWithAMessage) {
    CGruppenListe groups;
    groups.SetFileName(path);
    EXPECT_FALSE(groups.Load());
    // A failed load leaves the names that a fresh CGruppenListe has.
    EXPECT_EQ(groups.GetName(0), CGruppenListe().GetName(0));
    ExpectOneMessage();
}

TEST_P(BadSettingsFileTest, LanguageTableIsRefused) {
    CLanguageTable table;
    // ReadFile returns the row's error code and leaves the table unloaded and empty.
    EXPECT_EQ(table.ReadFile(path), GetParam().error);
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.RowCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadSettingsFileTest, ::testing::ValuesIn(kBadFiles), testutil::RowName());

TEST(SettingsFileSizeTest, AFileAtTheLimitIsRead) {
    testutil::TempFolder folder;
    // The value of Sound pads the file with 'x' up to exactly kMaxSettingsFileBytes.
    std::string bytes = "[GLOBAL]\r\nKW=1\r\nSound=";
    bytes.resize(kMaxSettingsFileBytes, 'x');
    const std::string path = folder.Write("data.ini", bytes);
    EXPECT_EQ(ReadIniString(path, "GLOBAL", "KW", ""), "1");
    std::string read;
    // ReadRegularFile returns 0 on success and hands back every byte.
    EXPECT_EQ(ReadRegularFile(path, kMaxSettingsFileBytes, read), 0);
    EXPECT_EQ(read, bytes);
}

}  // namespace
}  // namespace orvalo
