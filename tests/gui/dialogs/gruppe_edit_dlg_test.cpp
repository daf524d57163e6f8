// The group editor refuses names the group file cannot hold.

#include "gui/dialogs/gruppe_edit_dlg.h"

#include <gtest/gtest.h>

#include "core/util/string_table.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using Dlg = CGruppeEditDlg;

// Adds nothing to DialogTest; the tests below rely on its modal runner and on the message texts it
// collects.
class GruppeEditDlgTest : public testutil::DialogTest {};

// "Team;Süd" would be saved as "TeamSüd": the file separates name and colour with ';'.
TEST_F(GruppeEditDlgTest, SemicolonInTheNameIsRefusedAndNothingIsTaken) {
    CGruppenListe& groups = CGruppenListe::Get();
    // FindFree gives a slot with no group yet, and a negative value when there is none, so the
    // test stops before editing anything.
    const int slot = groups.FindFree();
    ASSERT_GE(slot, 0);
    // The runner plays the user. The first OK with a ';' is refused: the result stays 0, the
    // dialog stays open and focus goes back to the name field. The second OK, with a space
    // instead, is taken.
    SetModalRunner([](CNewDialog& opened) {
        opened.show();
        opened.SetText(Dlg::kNameEdit, "Team;Süd");
        opened.accept();
        EXPECT_EQ(opened.result(), 0);
        EXPECT_TRUE(opened.isVisible());
        EXPECT_EQ(opened.focusWidget(), opened.Control(Dlg::kNameEdit));
        opened.SetText(Dlg::kNameEdit, "Team Süd");
        opened.accept();
        return opened.result();
    });
    // EditGroup returns true only because the second OK was accepted, and the single 39721 message
    // below belongs to the refused first try.
    ASSERT_TRUE(EditGroup(groups, slot, nullptr));
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(39721)});
    EXPECT_EQ(groups.GetName(slot), "Team Süd");
    // Saving and loading into a fresh list shows that the corrected name survives the group file
    // unchanged.
    ASSERT_TRUE(groups.Save());
    CGruppenListe saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetName(slot), "Team Süd");
}

TEST_F(GruppeEditDlgTest, CancelAfterTheRefusalKeepsTheOldName) {
    CGruppenListe& groups = CGruppenListe::Get();
    const std::string before = groups.GetName(0);
    SetModalRunner([](CNewDialog& opened) {
        opened.SetText(Dlg::kNameEdit, ";");
        opened.accept();
        // A refused OK leaves the result at 0, so anything other than kIdOk is turned into the
        // Cancel the user presses next.
        return opened.result() == kIdOk ? kIdOk : kIdCancel;
    });
    EXPECT_FALSE(EditGroup(groups, 0, nullptr));
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(39721)});
    // Neither the refused ';' nor the cancel may touch the stored name.
    EXPECT_EQ(groups.GetName(0), before);
}

}  // namespace
}  // namespace orvalo
