// The contact chooser and the editor's "..." button, on sibling programs'
// folders written by the tests.

#include "gui/dialogs/kontakt_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app/global_daten.h"
#include "core/contacts/contact_lists.h"
#include "core/util/string_table.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "support/contact_fixtures.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using testutil::ClickControl;

// Gives each test the sibling programs' contact data in temporary folders. The held search text is
// cleared because it carries over into the next opened chooser, as
// SearchListsSortedRowsAndOkTakesTheSelectedContact shows.
class KontaktDlgTest : public testutil::DialogTest {
protected:
    KontaktDlgTest() {
        InstallSiblingContacts();
        RedetectContactSources();
        CKontaktDlg::HeldSearchText().clear();
    }
    ~KontaktDlgTest() override {
        // The XDG_CONFIG_HOME override is dropped before sources are redetected, so the detection
        // no longer sees the temporary config folder.
        configEnv.reset();
        RedetectContactSources();
        SetContactSource(nullptr);
        CKontaktDlg::HeldSearchText().clear();
    }

    // Writes source `source` as folder "prog<n>" under `programs` and registers it in the
    // temporary config. Detection runs again because a source written after the last detection is
    // not found.
    void Install(int source) {
        ASSERT_TRUE(testutil::WriteContactSource(source, programs, "prog" + std::to_string(source), config.Path()));
        RedetectContactSources();
    }

    // Searches as the user does: the text into the field, then "Suchen...".
    static void Search(CKontaktDlg& dialog, const std::string& text) {
        dialog.SetText(CKontaktDlg::kSearchEdit, text);
        ClickControl(dialog, CKontaktDlg::kSearchButton);
    }

    // Gathers one column's text from every row, top to bottom, so a whole sort order can be
    // compared in one step.
    static std::vector<std::string> Column(const CKontaktDlg& dialog, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog.RowCount(); ++row) texts.push_back(dialog.RowText(row, column));
        return texts;
    }

    testutil::TempFolder config;
    testutil::TempFolder programs;
    // Held in an optional so the destructor can end the override before the folders it points to
    // are removed.
    std::optional<testutil::ScopedEnv> configEnv{std::in_place, "XDG_CONFIG_HOME", config.Path()};
};

TEST_F(KontaktDlgTest, SearchListsSortedRowsAndOkTakesTheSelectedContact) {
    Install(2);
    CKontaktDlg dialog(2);
    dialog.show();
    // OK stays disabled until a row is selected.
    EXPECT_FALSE(dialog.Control(kIdOk)->isEnabled());
    // An empty search text is refused with message 1056 and fills no rows.
    Search(dialog, "");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(1056));
    EXPECT_EQ(dialog.RowCount(), 0);

    Search(dialog, "e");  // every contact but the deleted one has an "e" somewhere
    EXPECT_EQ(Column(dialog, 1), (std::vector<std::string>{"Karl Otto", "Lang, Eva", "Müller, Hans",
                                                           "Müller, Hans Peter", "Schmidt, Anna", "Zora Zeh|"}));
    // Index 4 in the sorted names above: Karl Otto 0, Lang 1, Müller Hans 2, Müller Hans Peter 3,
    // Schmidt Anna 4.
    const int anna = 4;
    EXPECT_EQ(dialog.RowText(anna, 0), "Beispiel GmbH");
    EXPECT_EQ(dialog.RowText(anna, 2), "Ring 2");
    EXPECT_EQ(dialog.RowText(anna, 3), "50667 Köln");
    dialog.SelectRow(anna);
    EXPECT_TRUE(dialog.Control(kIdOk)->isEnabled());
    ClickControl(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), kIdOk);
    // Chosen gives the contact's number in its source (5), not the row index 4.
    // DetailsShowTheContactsCard links number 5 to the same card.
    EXPECT_EQ(dialog.Chosen(), 5);

    // The search text comes back at the next opening, with its rows.
    CKontaktDlg again(2);
    again.show();
    EXPECT_EQ(again.GetText(CKontaktDlg::kSearchEdit), "e");
    // The six rows come back with the text, but the earlier selection does not, so OK is disabled
    // again.
    EXPECT_EQ(again.RowCount(), 6);
    EXPECT_FALSE(again.Control(kIdOk)->isEnabled());
}

// Customers from source 0 sort by the company column. A contact without a company sorts before any
// name, so the one company comes last.
TEST_F(KontaktDlgTest, CustomersAreSortedByCompany) {
    Install(0);
    CKontaktDlg dialog(0);
    dialog.show();
    Search(dialog, "a");
    const std::vector<std::string> companies = Column(dialog, 0);
    ASSERT_FALSE(companies.empty());
    EXPECT_EQ(companies.back(), "Beispiel GmbH");  // empty companies first
}

// The details window shows the card's lines that are not empty.
TEST_F(KontaktDlgTest, DetailsShowTheContactsCard) {
    Install(0);
    CTermin record;
    record.contactSource = 0;
    record.contactNumber = 5;
    // Anna's card has no phone or e-mail, and Hans Peter's has no company. Those empty lines are
    // left out instead of showing as blank rows.
    EXPECT_EQ(DetailsContactBlock(record),
              "<bmp141><newline3><tab50>Beispiel GmbH<br><tab50>Schmidt, Anna<br><tab50>Ring 2<br>"
              "<tab50>50667 Köln<br><br>");
    record.contactNumber = 4;
    EXPECT_EQ(DetailsContactBlock(record),
              "<bmp141><newline3><tab50>Müller, Hans Peter<br><tab50>Hauptstr. 5<br><tab50>12345 Berlin<br>"
              "<tab50>030 1234<br><tab50>hans@example.org<br><br>");
    record.contactNumber = 8;  // deleted
    // A deleted contact yields no block at all.
    EXPECT_EQ(DetailsContactBlock(record), "");
}

// One row per set of installed programs, with the button pressed in the program choice and the
// states its three buttons must show.
struct TypeCase {
    const char* name;
    std::vector<int> installed;
    int clicked;          // the button pressed; 0: cancel
    int chosen;           // "KontaktTyp" afterwards
    bool pernikaEnabled;  // 1102
    bool bilvaroEnabled;  // 1101
    bool horvikEnabled;   // 1103
};

// The Pernika button stores 2 when source 2 is installed and falls back to 1 when only 1 is.
// Cancel leaves the setting at -1.
const TypeCase kTypeCases[] = {
    {"CancelKeepsNone", {2, 3, 4}, 0, -1, true, true, true},
    {"PernikaTwoFirst", {1, 2}, CKontaktTypDlg::kPernikaButton, 2, true, false, false},
    {"OldPernikaWithoutTwo", {1}, CKontaktTypDlg::kPernikaButton, 1, true, false, false},
    {"Bilvaro3", {4}, CKontaktTypDlg::kBilvaro3Button, 4, false, true, false},
    {"Horvik", {3}, CKontaktTypDlg::kHorvikButton, 3, false, false, true},
};

// Built on KontaktDlgTest, so every row gets its own empty folders and a fresh detection.
class KontaktTypTest : public KontaktDlgTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(KontaktTypTest, AsksForTheProgramWhileNoneIsSet) {
    const TypeCase& row = GetParam();
    for (int source : row.installed) Install(source);
    // -1 means no program is chosen, which makes ChooseContact ask for one before searching.
    CGlobalDaten().SetKontaktTyp(-1);
    std::vector<int> opened;
    SetModalRunner([&](CNewDialog& dialog) {
        // Every opened dialog's template is recorded, so the count at the end shows whether the
        // search dialog followed the choice.
        opened.push_back(dialog.TemplateId());
        if (dialog.TemplateId() == CKontaktTypDlg::kTemplateId) {
            EXPECT_EQ(dialog.Control(CKontaktTypDlg::kPernikaButton)->isEnabled(), row.pernikaEnabled);
            EXPECT_EQ(dialog.Control(CKontaktTypDlg::kBilvaro3Button)->isEnabled(), row.bilvaroEnabled);
            EXPECT_EQ(dialog.Control(CKontaktTypDlg::kHorvikButton)->isEnabled(), row.horvikEnabled);
            // A disabled button carries the "not found" text instead of the program's name: 1088
            // for Horvik, 1059 for Bilvaro 3.
            if (!row.horvikEnabled) EXPECT_EQ(dialog.GetText(CKontaktTypDlg::kHorvikButton), LoadText(1088));
            if (!row.bilvaroEnabled) EXPECT_EQ(dialog.GetText(CKontaktTypDlg::kBilvaro3Button), LoadText(1059));
            if (row.clicked == 0) return kIdCancel;
            ClickControl(dialog, row.clicked);
            return dialog.result();
        }
        return kIdCancel;  // the search dialog
    });
    // The search dialog is always cancelled, so no row links a contact and ChooseContact returns
    // false.
    EXPECT_FALSE(ChooseContact(nullptr));
    EXPECT_EQ(CGlobalDaten().GetKontaktTyp(), row.chosen);
    // On cancel only the program choice opens. After a click the search dialog opens as well.
    EXPECT_EQ(opened.size(), row.clicked == 0 ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Programs, KontaktTypTest, ::testing::ValuesIn(kTypeCases), testutil::RowName());

TEST_F(KontaktDlgTest, AProgramThatIsGoneResetsTheSetting) {
    // Source 3 is not installed in this test, so the stored setting points at a missing program.
    CGlobalDaten().SetKontaktTyp(3);
    SetModalRunner([](CNewDialog&) {
        ADD_FAILURE() << "no dialog opens";
        return kIdCancel;
    });
    EXPECT_FALSE(ChooseContact(nullptr));
    // ChooseContact resets the setting to -1 and reports it with message 1064 without opening any
    // dialog.
    EXPECT_EQ(CGlobalDaten().GetKontaktTyp(), -1);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(1064));
}

// The editor's "..." runs the chooser and shows the contact it links.
void LinkAContact(const char* snapshotSuffix) {
    CGlobalDaten().SetKontaktTyp(4);
    // Captures nothing but constants, yet the runner is kept by value in the test support beyond
    // this call only as long as the test runs.
    SetModalRunner([&](CNewDialog& opened) {
        auto& chooser = static_cast<CKontaktDlg&>(opened);
        chooser.SetText(CKontaktDlg::kSearchEdit, "Müller");
        ClickControl(chooser, CKontaktDlg::kSearchButton);
        // Row 1 is "Müller, Hans": "Karl Otto" takes row 0 because of his town.
        chooser.SelectRow(1);
        testutil::SaveSnapshot(chooser.RenderClient(), std::string("kontakt_suche_") + snapshotSuffix);
        ClickControl(chooser, kIdOk);
        return chooser.result();
    });
    CTerminEditDlg editor;
    // Start and end share one date, and the times give a half-hour appointment. Initialize has to
    // run before show so the dialog's fields reflect these values.
    editor.Values().startDate = editor.Values().endDate = CDate(15, 3, 2011);
    editor.Values().startTime = CTimeOfDay(9, 0);
    editor.Values().endTime = CTimeOfDay(9, 30);
    editor.Initialize();
    editor.show();
    ClickControl(editor, CTerminEditDlg::kChooseContact);
    // The rows are "Karl Otto" (his town has "Müller" in it), "Müller, Hans", "Müller, Hans Peter".
    EXPECT_EQ(editor.Values().contactSource, 4);
    // Number 6 is Hans Müller's number in source 4, the one the chooser returned for row 1.
    EXPECT_EQ(editor.Values().contactNumber, 6);
    EXPECT_EQ(editor.GetText(CTerminEditDlg::kContact), "Müller, Hans");
    // The remove button is shown only once a contact is linked.
    EXPECT_TRUE(editor.Control(CTerminEditDlg::kRemoveContact)->isVisible());
    testutil::SaveSnapshot(editor.RenderClient(), std::string("termin_kontakt_") + snapshotSuffix);
}

TEST_F(KontaktDlgTest, EditorLinksTheChosenContact) {
    Install(4);
    LinkAContact("de");
}

TEST_F(KontaktDlgTest, EditorLinksTheChosenContactInEnglish) {
    Install(4);
    // Loads the English text table as language 2 for the rest of this test. The snapshots then
    // carry the "en" suffix.
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    LinkAContact("en");
    CKontaktTypDlg programs;
    programs.show();
    // Horvik (source 3) is not installed here, so its button shows the English not-found text.
    EXPECT_EQ(programs.GetText(CKontaktTypDlg::kHorvikButton), "Horvik not found");
    testutil::SaveSnapshot(programs.RenderClient(), "kontakt_auswahl_en");
}

TEST_F(KontaktDlgTest, ProgramChoiceInGerman) {
    Install(2);
    CKontaktTypDlg programs;
    programs.show();
    // With source 2 installed the Pernika button is enabled.
    EXPECT_TRUE(programs.Control(CKontaktTypDlg::kPernikaButton)->isEnabled());
    testutil::SaveSnapshot(programs.RenderClient(), "kontakt_auswahl_de");
}

}  // namespace
}  // namespace orvalo
