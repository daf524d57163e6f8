// The import dialog: the folder it proposes, the questions before anything
// changes (naming the backup), the import itself, and the old program's
// autostart entry afterwards.

#include "gui/dialogs/uebernahme_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/version1_import.h"
#include "core/calendar/termin.h"
#include "core/util/ini_cache.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "support/run_program.h"
#include "support/version1_folder.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using Dlg = CUebernahmeDlg;

// Fixture for the import tests: an appointment of its own in the data, an old-format folder "alt"
// with one entry, and a modal runner that drives the dialog whenever the code under test opens it.
class UebernahmeDlgTest : public testutil::DialogTest {
protected:
    UebernahmeDlgTest() {
        CTermin mine = testutil::Timed(CDate(1, 3, 2011), 9, 0, "mein Termin");
        EXPECT_TRUE(mine.Insert());
        testutil::WriteOldFolder(data.folder, "alt", {{.start = testutil::OldDate(3, 5, 2001), .text = "alt"}}, {}, {});
        // Every modal opening of the dialog lands here: it is shown, snapshotted, given the folder
        // in `typed` as it stands at that moment, and the import is started, so a test can change
        // `typed` before the run.
        SetModalRunner([this](CNewDialog& opened) {
            opened.show();
            testutil::SaveSnapshot(opened.RenderClient(), "uebernahme_de");
            // The cast to a reference throws std::bad_cast if some other dialog is opened modally
            // through this runner.
            auto& dialog = dynamic_cast<Dlg&>(opened);
            dialog.SetText(Dlg::kFolderEdit, typed);
            dialog.StartImport();
            return dialog.result();
        });
    }
    // The import remembers the old folder (see the first test), so it is reset here to keep it
    // from reaching the next test.
    ~UebernahmeDlgTest() override { ResetVersion1Folder(); }

    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        // A fresh record steps through all stored appointments in turn until NextRecord returns
        // false.
        for (CTermin record; record.NextRecord();) titles.push_back(record.GetTitle());
        return titles;
    }
    // The only backup name the tests accept; the import must write its backup under sicherung in
    // the data folder with exactly this name.
    std::string Backup() const { return data.folder / "sicherung/orvalo2-vor-uebernahme-2011-03-15-1020.bk2"; }

    // Configuration is looked up below the data folder, so the ini and autostart files the tests
    // write under config/ are the ones the code reads.
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", data.folder / "config"};
    std::string typed = data.folder / "alt";
};

TEST_F(UebernahmeDlgTest, AskingNamesTheBackupThenImportsTellsAndCloses) {
    std::vector<MessageRequest> asked;
    SetMessageResponder([&](const MessageRequest& request) {
        asked.push_back(request);
        return kIdOk;
    });
    // Taken before the import so the test can see afterwards that the data now lives in another
    // record file.
    const std::string recordFile = data.RecordFile();
    EXPECT_TRUE(RunVersion1ImportWithDialogs(nullptr));
    // Exactly two messages: the question that names the backup, then the one after the import.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, LoadText(1073) + FormatText(41604, "orvalo2-vor-uebernahme-2011-03-15-1020.bk2"));
    EXPECT_EQ(asked[0].flags, kMbOkCancel | kMbDefButton2 | kMbIconQuestion);
    // The recorded question is rebuilt as a box of its own only to save a picture of it.
    CMyMessageBoxDlg question(asked[0].text, asked[0].flags);
    question.show();
    testutil::SaveSnapshot(question.RenderClient(), "uebernahme_frage_de");
    EXPECT_EQ(asked[1].text, LoadText(1065));
    // The appointment stored in the fixture is gone, so the import replaces the data rather than
    // adding to it.
    EXPECT_EQ(Titles(), std::vector<std::string>{"alt"});
    EXPECT_TRUE(fs::exists(Backup()));
    EXPECT_EQ(GetVersion1Folder(), data.folder / "alt/") << "the folder is kept for the next time";
    EXPECT_NE(data.RecordFile(), recordFile);
}

struct RefusalRow {
    const char* name;
    const char* typed;  // below the data folder; "" is an empty edit
    int answer;         // to every question
    int textId;         // the message shown first
};

// Each row is refused with one message and leaves the files untouched; the last row gets as far as
// the question and is cancelled there.
const RefusalRow kRefusalRows[] = {
    {"EmptyFolder", "", kIdOk, 1068},
    {"MissingFolder", "nirgends", kIdOk, 41602},
    {"FolderWithoutData", "alt/daten", kIdOk, 41603},
    {"CancelledQuestion", "alt", kIdCancel, 1073},
};

class UebernahmeRefusalTest : public UebernahmeDlgTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(UebernahmeRefusalTest, StaysOpenAndChangesNothing) {
    const RefusalRow& row = GetParam();
    // Every message box in this test gets this one answer.
    messages.answer = row.answer;
    const auto before = testutil::FilesBelow(data.folder.Path());
    Dlg dialog;
    dialog.show();
    // The empty row types two blanks, so a folder of only blanks must count as empty.
    dialog.SetText(Dlg::kFolderEdit, *row.typed ? data.folder / row.typed : "  ");
    testutil::ClickControl(dialog, Dlg::kStartButton);
    ASSERT_EQ(messages.texts.size(), 1u);
    const std::string first = LoadText(row.textId);
    // Only the text up to the first '<' at or after index 8 is compared; with no '<' there, find
    // gives npos and the whole texts are compared.
    EXPECT_EQ(messages.texts[0].substr(0, first.find('<', 8)), first.substr(0, first.find('<', 8)));
    EXPECT_TRUE(dialog.isVisible());
    // The start button stays enabled so the user can correct the folder and try again.
    EXPECT_TRUE(dialog.Control(Dlg::kStartButton)->isEnabled());
    EXPECT_EQ(testutil::FilesBelow(data.folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, UebernahmeRefusalTest, ::testing::ValuesIn(kRefusalRows), testutil::RowName());

TEST_F(UebernahmeDlgTest, TheFolderOfTheOldInstallationIsProposed) {
    // The old program's ini names the folder; ForgetIniFiles makes the cache read it anew instead
    // of using a copy read earlier.
    data.folder.Write("config/Quorvane/Orvalo.ini", "[Orvalo]\r\nPath=" + data.folder / "alt" + "\r\n");
    ForgetIniFiles();
    Dlg dialog;
    dialog.show();
    // The proposed folder ends in a slash although the ini gives it without one.
    EXPECT_EQ(dialog.GetText(Dlg::kFolderEdit), data.folder / "alt/");
    messages.answer = kIdYes;
    EXPECT_TRUE(AskForVersion1Import(nullptr));
    // With Yes to the single question, AskForVersion1Import returns true.
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1067)});

    // Now the ini names a folder that does not exist.
    data.folder.Write("config/Quorvane/Orvalo.ini", "[Orvalo]\r\nPath=" + data.folder / "weg" + "\r\n");
    ForgetIniFiles();
    messages.texts.clear();
    EXPECT_FALSE(AskForVersion1Import(nullptr)) << "a folder that is gone is not offered";
    EXPECT_TRUE(messages.texts.empty());
}

// After the import the old program's autostart entry is offered for removal: Yes removes it, No keeps it.
TEST_F(UebernahmeDlgTest, TheOldAutostartEntryGoesOnlyOnYes) {
    const std::string entry = data.folder.Write("config/autostart/orvalo.desktop", "[Desktop Entry]\nExec=wine Orvalo.exe\n");
    std::vector<std::string> asked;
    int answer = kIdNo;
    SetMessageResponder([&](const MessageRequest& request) {
        asked.push_back(request.text);
        // Only the autostart question gets the variable answer; every other message is answered
        // OK.
        return request.text == LoadText(1076) ? answer : kIdOk;
    });
    ASSERT_TRUE(RunVersion1ImportWithDialogs(nullptr));
    EXPECT_EQ(asked.back(), LoadText(1076));
    // No on the first offer keeps the entry.
    EXPECT_TRUE(fs::exists(entry));
    answer = kIdYes;
    // Offered again on its own, Yes removes the entry.
    OfferRemovingVersion1Autostart(nullptr);
    EXPECT_FALSE(fs::exists(entry));
    asked.clear();
    OfferRemovingVersion1Autostart(nullptr);
    EXPECT_TRUE(asked.empty()) << "nothing left to ask about";
}

TEST_F(UebernahmeDlgTest, InEnglish) {
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    data.folder.Write("config/Quorvane/Orvalo.ini", "[Orvalo]\r\nPath=/home/anna/.wine/drive_c/Orvalo\r\n");
    ForgetIniFiles();
    Dlg dialog;
    dialog.show();
    // The window title is checked in the switched language before the snapshot.
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Data import");
    testutil::SaveSnapshot(dialog.RenderClient(), "uebernahme_en");
}

}  // namespace
}  // namespace orvalo
