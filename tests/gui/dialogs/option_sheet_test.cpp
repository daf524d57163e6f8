// The settings sheet: what it refuses, what OK writes, and the data folder.

#include "gui/dialogs/option_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/global_daten.h"
#include "core/app/profile.h"
#include "core/contacts/contact_lists.h"
#include "core/contacts/source_folder.h"
#include "core/util/string_table.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "support/contact_fixtures.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;
using Times = CStammOptionPage;
using Contacts = CStammKontaktPage;
using Folder = CStammExtraPage;

class OptionSheetTest : public testutil::DialogTest {
protected:
    // Points XDG_CONFIG_HOME at a folder inside the test data for each test, so the sheet's
    // contact detection reads and writes only there.
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", data.folder / "config"};
};

// A begin and end time as typed, the message id expected on OK (0 when accepted), and the minutes
// since midnight stored after an accepted OK.
struct TimesRow {
    const char* name;
    const char* begin;
    const char* end;
    int message;  // 0: accepted
    int beginMinutes;
    int endMinutes;
};

class OptionSheetTimesTest : public OptionSheetTest, public ::testing::WithParamInterface<TimesRow> {};

TEST_P(OptionSheetTimesTest, OkChecksTheWorkingHours) {
    COptionSheet sheet;
    sheet.show();
    sheet.TimesPage()->SetText(Times::kBeginEdit, GetParam().begin);
    sheet.TimesPage()->SetText(Times::kEndEdit, GetParam().end);
    sheet.OkButton()->click();
    if (GetParam().message != 0) {
        EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(GetParam().message)});
        // A refused OK leaves the sheet open for correction.
        EXPECT_TRUE(sheet.isVisible()) << "the sheet stays open";
        return;
    }
    EXPECT_TRUE(messages.texts.empty());
    ASSERT_EQ(sheet.result(), kIdOk);
    // Changing only the working hours makes Store return false.
    // ANewFolderGetsItsDataFolderAndTheProgramEnds shows true once the data folder moves.
    EXPECT_FALSE(sheet.Store(nullptr));
    EXPECT_EQ(CGlobalDaten().GetTerminBegin(), GetParam().beginMinutes);
    EXPECT_EQ(CGlobalDaten().GetTerminEnde(), GetParam().endMinutes);
}

// 1072 is shown when the begin is not before the end, and 1090 when a time cannot be read. "7:30"
// gives 7*60+30 = 450. "18.15" with a dot is read as well, giving 18*60+15 = 1095.
const TimesRow kTimesRows[] = {
    {"BeginEqualsEnd", "08:00", "08:00", 1072, 0, 0},
    {"BeginAfterEnd", "18:00", "08:00", 1072, 0, 0},
    {"EmptyBegin", "", "17:00", 1090, 0, 0},
    {"UnreadableEnd", "08:00", "25:00", 1090, 0, 0},
    {"MinutesAsTyped", "7:30", "18.15", 0, 450, 1095},
};
INSTANTIATE_TEST_SUITE_P(Rows, OptionSheetTimesTest, ::testing::ValuesIn(kTimesRows), testutil::RowName());

TEST_F(OptionSheetTest, LeavingATimeEditRewritesItsText) {
    COptionSheet sheet;
    sheet.show();
    sheet.TimesPage()->SetText(Times::kBeginEdit, "7.5");
    testutil::LeaveControl(*sheet.TimesPage(), Times::kBeginEdit);
    // Leaving the field rewrites "7.5" as 7:05 in the format CTimeOfDay uses.
    EXPECT_EQ(sheet.TimesPage()->GetText(Times::kBeginEdit), CTimeOfDay(7, 5).Format());
}

TEST_F(OptionSheetTest, LeavingThePageWithWrongTimesIsRefused) {
    COptionSheet sheet;
    sheet.show();
    sheet.TimesPage()->SetText(Times::kBeginEdit, "");
    // Going from page 0 to page 2 with an empty begin time is refused: the sheet stays on page 0
    // and shows 1090.
    sheet.SetActivePage(2);
    EXPECT_EQ(sheet.ActivePage(), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1090)});
}

TEST_F(OptionSheetTest, PleaseChooseStoresNoSourceAndCancelWritesNothing) {
    CGlobalDaten().SetKontaktTyp(2);
    {
        COptionSheet sheet;
        sheet.show();
        sheet.SetActivePage(1);
        // Source 2 appears as item 3 of the combo. Item 0 is the "please choose" entry.
        EXPECT_EQ(sheet.ContactPage()->GetCurSel(Contacts::kSourceCombo), 3);
        testutil::ChooseItem(*sheet.ContactPage(), Contacts::kSourceCombo, 0);
        sheet.CancelButton()->click();
        EXPECT_EQ(sheet.result(), kIdCancel);
    }
    // Cancel writes nothing, so choosing item 0 before it has no effect.
    EXPECT_EQ(CGlobalDaten().GetKontaktTyp(), 2);
    COptionSheet sheet;
    sheet.show();
    sheet.SetActivePage(1);
    testutil::ChooseItem(*sheet.ContactPage(), Contacts::kSourceCombo, 0);
    sheet.OkButton()->click();
    ASSERT_EQ(sheet.result(), kIdOk);
    EXPECT_TRUE(sheet.ContactPage()->SourceChanged());
    sheet.Store(nullptr);
    // OK with item 0 marks the source as changed, and Store clears the setting to -1.
    EXPECT_EQ(CGlobalDaten().GetKontaktTyp(), -1);
}

// A program installed while the calendar runs is found after the sheet's OK.
TEST_F(OptionSheetTest, OkLooksForTheContactProgramsAgain) {
    testutil::TempFolder programs;
    // Source 3 is missing before the test writes it.
    EXPECT_EQ(FindSourceFolder(3, true), "");
    ASSERT_TRUE(testutil::WriteContactSource(3, programs, "horvik", data.folder / "config"));
    // Found only after detection runs again, and writing the files alone does not trigger it.
    EXPECT_EQ(FindSourceFolder(3), "");
    COptionSheet sheet;
    sheet.show();
    sheet.OkButton()->click();
    ASSERT_EQ(sheet.result(), kIdOk);
    sheet.Store(nullptr);
    // The sheet's OK followed by Store redetects, so the new folder is found and its contacts can
    // be read.
    EXPECT_EQ(FindSourceFolder(3), programs / "horvik");
    ExternalContact contact;
    EXPECT_TRUE(SiblingContacts().FindContact(4, 3, contact));
    EXPECT_EQ(contact.name, "Müller, Hans Peter");
    // Removes the Horvik entry and redetects, so later tests in the same run do not find source 3.
    fs::remove_all(data.folder / "config/Quorvane/Horvik.ini");
    RedetectContactSources();
}

TEST_F(OptionSheetTest, ANewFolderGetsItsDataFolderAndTheProgramEnds) {
    fs::create_directories(data.folder / "neu");
    COptionSheet sheet;
    sheet.show();
    sheet.SetActivePage(2);
    Folder& page = *sheet.FolderPage();
    // The folder field stays disabled until the change button confirms with message 1074.
    EXPECT_FALSE(page.Control(Folder::kFolderEdit)->isEnabled());
    testutil::ClickControl(page, Folder::kChangeFolderButton);
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1074)});
    EXPECT_TRUE(page.Control(Folder::kFolderEdit)->isEnabled());
    page.SetText(Folder::kFolderEdit, data.folder / "neu");
    sheet.OkButton()->click();
    ASSERT_EQ(sheet.result(), kIdOk);
    // Store returns true for a new data folder. It shows 1077, creates the "daten" subfolder and
    // records the folder under "Daten" in the profile.
    EXPECT_TRUE(sheet.Store(nullptr));
    EXPECT_EQ(messages.texts.back(), LoadText(1077));
    EXPECT_TRUE(fs::is_directory(data.folder / "neu/daten"));
    EXPECT_EQ(GetProfileString("Daten", ""), data.folder / "neu");
}

TEST_F(OptionSheetTest, TheSameFolderTypedAgainOnlySavesTheOtherSettings) {
    COptionSheet sheet;
    sheet.show();
    sheet.SetActivePage(2);
    Folder& page = *sheet.FolderPage();
    const std::string shown = page.GetText(Folder::kFolderEdit);
    // The current folder is shown with a trailing '/'.
    EXPECT_EQ(shown, data.folder.Path() + "/");
    testutil::ClickControl(page, Folder::kChangeFolderButton);
    page.SetText(Folder::kFolderEdit, shown);
    page.SetCheck(Folder::kExitHintBox, 0);
    sheet.OkButton()->click();
    // Typing the shown folder again counts as no change: Store returns false and writes no "Daten"
    // entry, so the default "nichts" comes back. The exit hint still gets saved.
    EXPECT_FALSE(sheet.Store(nullptr));
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1074)});
    EXPECT_EQ(GetProfileString("Daten", "nichts"), "nichts");
    EXPECT_EQ(CGlobalDaten().GetBeendenHinweis(), 0);
}

TEST_F(OptionSheetTest, AMissingFolderIsRefusedWith1075) {
    COptionSheet sheet;
    sheet.show();
    sheet.SetActivePage(2);
    sheet.FolderPage()->SetText(Folder::kFolderEdit, data.folder / "fehlt");
    sheet.OkButton()->click();
    // A folder that does not exist is refused with 1075, and nothing reaches the profile.
    EXPECT_FALSE(sheet.Store(nullptr));
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(1075)});
    EXPECT_EQ(GetProfileString("Daten", "nichts"), "nichts");
}

TEST_F(OptionSheetTest, ThePagesInGermanAndEnglish) {
    for (int language : {0, 2}) {
        // Created only for language 2 and destroyed at the end of each pass, so the German pass
        // runs with the default texts.
        std::optional<testutil::ScopedLanguage> english;
        if (language == 2) english.emplace(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
        COptionSheet sheet;
        sheet.show();
        for (int page = 0; page < sheet.PageCount(); ++page) {
            sheet.SetActivePage(page);
            testutil::SaveSnapshot(sheet.RenderClient(),
                                   "option_sheet_" + std::to_string(page) + (language == 2 ? "_en" : "_de"));
        }
        EXPECT_EQ(sheet.ContactPage()->ItemText(Contacts::kSourceCombo, 0), language == 2 ? "Please select..." : "Bitte wählen...");
    }
}

}  // namespace
}  // namespace orvalo
