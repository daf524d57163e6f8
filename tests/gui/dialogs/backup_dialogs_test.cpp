// Backup and restore from the options page: the file questions and the messages.

#include "gui/dialogs/backup_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/backup_file.h"
#include "core/util/string_table.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/open_file_dialog.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

class BackupDialogsTest : public testutil::DialogTest {
protected:
    // DialogTest's destructor clears the message responder and the modal runner but not the file
    // dialogs, so both responders are reset here for later tests.
    ~BackupDialogsTest() override {
        SetSaveFileResponder({});
        SetOpenFileResponder({});
    }
    // Both file dialogs answer with the same path, or with nothing (std::nullopt) for cancel, and
    // record the filter shown; the open dialog also records its starting folder.
    void Answer(std::optional<std::string> path) {
        SetSaveFileResponder([this, path](const SaveFileRequest& request) {
            asked = request.filter;
            return path;
        });
        SetOpenFileResponder([this, path](const OpenFileRequest& request) {
            asked = request.filter;
            openedIn = request.folder;
            return path;
        });
    }

    testutil::TempFolder elsewhere;
    std::string asked;
    std::string openedIn;
};

// The backup is taken of the first contents; after the file is overwritten, the restore must bring
// those contents back, with one message each from string-table entries 1069 and 1071.
TEST_F(BackupDialogsTest, ABackupSaysSoAndRestoresWithTheExit) {
    data.folder.Write("daten/data.ini", "[GLOBAL]\r\nKW=1\r\n");
    Answer(elsewhere / "orvalo2.bk2");
    EXPECT_TRUE(BackupDataWithDialogs(nullptr));
    EXPECT_EQ(asked, "Backup-Datei (*.bk2)");
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1069)});

    data.folder.Write("daten/data.ini", "changed");
    messages.texts.clear();
    EXPECT_TRUE(RestoreDataWithDialogs(nullptr));
    EXPECT_EQ(asked, "Sicherungen (*.bk2)");
    // With no daily backup folder yet, the open dialog gets no starting folder.
    EXPECT_EQ(openedIn, "") << "no daily backups yet";
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1071)});
    EXPECT_EQ(data.folder.Read("daten/data.ini"), "[GLOBAL]\r\nKW=1\r\n");
}

// A file of 60 'x' characters in the daily backup folder is not accepted as a backup: the restore
// fails with message 1070, the data file keeps its contents, and the open dialog starts in that
// folder, with a trailing slash.
TEST_F(BackupDialogsTest, RestoreOpensInTheDailyBackupsAndRefusesAForeignFile) {
    data.folder.Write("daten/data.ini", "alt");
    data.folder.Write("sicherung/orvalo2-2011-03-15.bk2", std::string(60, 'x'));
    Answer(data.folder / "sicherung/orvalo2-2011-03-15.bk2");
    EXPECT_FALSE(RestoreDataWithDialogs(nullptr));
    EXPECT_EQ(openedIn, data.folder / "sicherung/");
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1070)});
    EXPECT_EQ(data.folder.Read("daten/data.ini"), "alt");
}

// Cancelling either dialog returns false with no message; a target inside a folder that doesn't
// exist makes the backup fail with one message naming the file.
TEST_F(BackupDialogsTest, CancelAsksNothingMoreAndAFailedBackupIsTold) {
    Answer(std::nullopt);
    EXPECT_FALSE(BackupDataWithDialogs(nullptr));
    EXPECT_FALSE(RestoreDataWithDialogs(nullptr));
    EXPECT_TRUE(messages.texts.empty());

    data.folder.Write("daten/data.ini", "x");
    Answer(elsewhere / "kein/Ordner.bk2");
    EXPECT_FALSE(BackupDataWithDialogs(nullptr));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Ordner.bk2"), std::string::npos) << messages.texts[0];
}

}  // namespace
}  // namespace orvalo
