// Files written whole: which targets are replaced, which are followed and
// which are refused, and that a refusal leaves nothing behind.

#include "core/util/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using testutil::TempFolder;

// Lists each entry directly in the folder, without recursion, so a whole folder like "sub" counts
// as one name. A temporary file left beside the target would show up as an extra name.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

struct TargetRow {
    const char* name;
    // Prepares "target" in the folder; the test then writes "neu" to it.
    std::function<void(const TempFolder&)> prepare;
    int refusal;  // 0: written; else the errno of the refusal
    // Compared with the whole folder listing after the write, so any leftover temporary file fails
    // the row.
    std::set<std::string> namesAfter;
    // Set to "" in refused rows, where it is never read.
    const char* writtenFile;  // the file that holds "neu" afterwards (written rows)
};

const TargetRow kTargetRows[] = {
    {"Absent", [](const TempFolder&) {}, 0, {"target"}, "target"},
    {"RegularFile", [](const TempFolder& f) { f.Write("target", "alt und länger"); }, 0, {"target"}, "target"},
    {"LinkToRegularFileKeepsTheLink",
     [](const TempFolder& f) {
         f.Write("real", "alt");
         // The link text is relative, so it resolves against the folder holding the link and
         // "target" points at "real" beside it.
         fs::create_symlink("real", f / "target");
     },
     0, {"real", "target"}, "real"},
    {"LinkToLinkToRegularFile",
     [](const TempFolder& f) {
         f.Write("sub/real", "alt");
         // "middle" holds an absolute path and "target" points at "middle", so the write must
         // follow two hops and land in sub/real while both links stay.
         fs::create_symlink(f / "sub/real", f / "middle");
         fs::create_symlink("middle", f / "target");
     },
     0, {"middle", "sub", "target"}, "sub/real"},
    {"DanglingLinkCreatesItsFile", [](const TempFolder& f) { fs::create_symlink("made", f / "target"); }, 0,
     {"made", "target"}, "made"},
    {"Folder", [](const TempFolder& f) { fs::create_directory(f / "target"); }, EISDIR, {"target"}, ""},
    {"Fifo", [](const TempFolder& f) { ASSERT_EQ(mkfifo((f / "target").c_str(), 0600), 0); }, ESPIPE, {"target"}, ""},
    // /dev/null only through a link: the test never writes to it, it only sees the refusal.
    {"CharacterDevice", [](const TempFolder& f) { fs::create_symlink("/dev/null", f / "target"); }, ENODEV, {"target"}, ""},
    {"LoopOfLinks",
     [](const TempFolder& f) {
         // The two links point at each other, so resolving either never ends; the row expects
         // ELOOP with both links kept.
         fs::create_symlink("other", f / "target");
         fs::create_symlink("target", f / "other");
     },
     ELOOP, {"other", "target"}, ""},
};

// Lets gtest print a row by its name instead of dumping its bytes.
void PrintTo(const TargetRow& row, std::ostream* out) { *out << row.name; }

class AtomicFileTest : public ::testing::TestWithParam<TargetRow> {};

TEST_P(AtomicFileTest, ReplacesRegularFilesFollowsLinksRefusesTheRest) {
    const TargetRow& row = GetParam();
    TempFolder folder;
    row.prepare(folder);
    // Taken with symlink_status, which does not follow links, and before the write. The refused
    // branch uses it to check that nothing changed, and the written branch uses it to know whether
    // a link must survive.
    const fs::file_type kindBefore = fs::symlink_status(folder / "target").type();
    // Cleared so that a leftover errno from the prepare step cannot pass for the refusal code.
    errno = 0;
    const bool written = WriteFileAtomically(folder / "target", "neu");
    // Saved at once, because the listing and assertions that follow may change errno.
    const int error = errno;
    EXPECT_EQ(Names(folder.Path()), row.namesAfter) << "no temporary file is left";
    if (row.refusal == 0) {
        ASSERT_TRUE(written) << std::strerror(error);
        EXPECT_EQ(folder.Read(row.writtenFile), "neu");
        // Checked without following links, so the file holding "neu" must be a plain file and not
        // a link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / row.writtenFile)));
        if (kindBefore == fs::file_type::symlink) EXPECT_TRUE(fs::is_symlink(folder / "target")) << "the link stays";
        EXPECT_FALSE(IsSpecialFile(folder / "target"));
    } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(error, row.refusal);
        EXPECT_EQ(fs::symlink_status(folder / "target").type(), kindBefore) << "the target stays what it was";
        // IsSpecialFile is expected to be true for the folder, fifo and device targets but false
        // for the loop of links.
        EXPECT_EQ(IsSpecialFile(folder / "target"), row.refusal != ELOOP);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, AtomicFileTest, ::testing::ValuesIn(kTargetRows), testutil::RowName());

TEST(AtomicFile, AReplacedFileKeepsItsPermissionsANewOneIsReadableByAll) {
    TempFolder folder;
    folder.Write("privat", "alt");
    // The mode is narrowed to owner read and write, so the check after the write shows the mode
    // was kept rather than reset to a new file's default.
    fs::permissions(folder / "privat", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(folder / "privat", "neu"));
    // Masked with perms::all so that only the permission bits are compared.
    EXPECT_EQ(fs::status(folder / "privat").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(folder / "neu", "neu"));
    // A file that did not exist before ends up as rw-r--r--.
    EXPECT_EQ(fs::status(folder / "neu").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(AtomicFile, AMissingFolderFailsWithoutTrace) {
    TempFolder folder;
    errno = 0;
    // The parent "fehlt" does not exist. The write must fail with ENOENT and, as the next lines
    // check, create nothing: no subfolder and no temporary file.
    EXPECT_FALSE(WriteFileAtomically(folder / "fehlt/datei", "neu"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(Names(folder.Path()).empty());
}

}  // namespace
}  // namespace orvalo
