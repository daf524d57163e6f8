// The holiday dialogs: taking over a region, adding, removing, OK and cancel.

#include "gui/dialogs/feiertage_dlg.h"

#include <gtest/gtest.h>

#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/holiday_catalogue.h"
#include "core/util/string_table.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using Dlg = CMyFeiertageDlg;

// The holiday list object is reset on both ends, since ChooseHolidays writes the one reached
// through CFeiertage::Get() and it would otherwise carry over between tests.
class FeiertageDlgTest : public testutil::DialogTest {
protected:
    FeiertageDlgTest() { CFeiertage::Reset(); }
    ~FeiertageDlgTest() override { CFeiertage::Reset(); }

    // Holiday indices of the dialog's rows, in display order.
    static std::vector<int> Rows(const Dlg& dialog) {
        std::vector<int> rows;
        for (int row = 0; row < dialog.RowCount(); ++row) rows.push_back(dialog.RowHoliday(row));
        return rows;
    }
    // The region combo is searched by item data, not position, because the entries are sorted by
    // name.
    static void ChooseRegion(Dlg& dialog, int region) {
        testutil::ChooseItem(dialog, Dlg::kRegionCombo, dialog.FindItemData(Dlg::kRegionCombo, region));
    }
};

// The setting "16,0,5" is the region followed by the listed holiday indices, so the dialog opens
// with rows 0 and 5, each dated for the year 2010.
TEST_F(FeiertageDlgTest, TakingOverARegionReplacesTheListAfterTheHint) {
    CFeiertage holidays(16, "16,0,5");
    Dlg dialog(holidays, 2010);
    dialog.show();
    EXPECT_EQ(Rows(dialog), (std::vector<int>{0, 5}));
    EXPECT_EQ(dialog.RowText(1, 0), CDate(6, 1, 2010).Format());
    EXPECT_EQ(dialog.RowText(1, 1), "Heilige Dreikönige");
    // Choosing a region in the combo only selects it; the list is replaced after the take-over
    // button, which first shows hint 29042 and then sets the object's region to 12.
    ChooseRegion(dialog, 12);
    EXPECT_EQ(Rows(dialog), (std::vector<int>{0, 5})) << "choosing alone changes nothing";
    testutil::ClickControl(dialog, Dlg::kTakeOverButton);
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(29042)});
    EXPECT_EQ(holidays.GetRegion(), 12);
    EXPECT_EQ(Rows(dialog), DefaultHolidayList(12));
    testutil::SaveSnapshot(dialog.RenderClient(), "feiertage_de");
}

// The combo holds every region, and each name must not sort after the next by the locale-aware
// order; a default-constructed object opens with region 9 selected.
TEST_F(FeiertageDlgTest, TheRegionsAreSortedByName) {
    CFeiertage holidays;
    Dlg dialog(holidays, 2010);
    dialog.show();
    ASSERT_EQ(dialog.ItemCount(Dlg::kRegionCombo), kRegionCount);
    for (int i = 1; i < kRegionCount; ++i)
        EXPECT_LE(QString::localeAwareCompare(QString::fromStdString(dialog.ItemText(Dlg::kRegionCombo, i - 1)),
                                              QString::fromStdString(dialog.ItemText(Dlg::kRegionCombo, i))),
                  0);
    EXPECT_EQ(dialog.GetItemData(Dlg::kRegionCombo, dialog.GetCurSel(Dlg::kRegionCombo)), 9);
}

// The chooser opens on item data 0 in combo 49164; the runner selects `chosen` by its item data
// and accepts.
TEST_F(FeiertageDlgTest, AddingAListedHolidayChangesNothingAndRemovingTakesTheSelectedRow) {
    CFeiertage holidays(16, "16,0,5");
    Dlg dialog(holidays, 2010);
    dialog.show();
    int chosen = 0;
    SetModalRunner([&](CNewDialog& opened) {
        EXPECT_EQ(opened.TemplateId(), CMyFeierAuswahlDlg::kTemplateId);
        EXPECT_EQ(opened.GetItemData(49164, opened.GetCurSel(49164)), 0) << "starts on the first holiday";
        opened.SetCurSel(49164, opened.FindItemData(49164, chosen));
        opened.accept();
        return opened.result();
    });
    // Holiday 5 is already listed, so adding it again leaves the rows as they were; 7 is new and
    // is appended.
    chosen = 5;
    dialog.AddHoliday();
    EXPECT_EQ(Rows(dialog), (std::vector<int>{0, 5}));
    chosen = 7;
    dialog.AddHoliday();
    EXPECT_EQ(Rows(dialog), (std::vector<int>{0, 5, 7}));

    // Remove stays disabled until a row is selected; removing row 1 drops holiday 5 and writes to
    // the holiday object at once, without OK, giving "16,0,7".
    EXPECT_FALSE(dialog.Control(Dlg::kRemoveButton)->isEnabled());
    dialog.SelectRow(1);
    EXPECT_TRUE(dialog.Control(Dlg::kRemoveButton)->isEnabled());
    testutil::ClickControl(dialog, Dlg::kRemoveButton);
    EXPECT_EQ(Rows(dialog), (std::vector<int>{0, 7}));
    EXPECT_EQ(holidays.FormatSetting(), "16,0,7");
}

// Both runs take over region 12 in the dialog; cancel must leave the stored setting and the global
// holiday object at "16,0,5".
TEST_F(FeiertageDlgTest, OkWritesTheSettingAndCancelPutsTheOldSelectionBack) {
    CGlobalDaten().SetFeiertageS("16,0,5");
    const auto takeOverSaxony = [](CNewDialog& opened) {
        auto& dialog = static_cast<Dlg&>(opened);
        dialog.show();
        ChooseRegion(dialog, 12);
        dialog.TakeOverRegion();
    };
    SetModalRunner([&](CNewDialog& opened) {
        takeOverSaxony(opened);
        return kIdCancel;
    });
    EXPECT_FALSE(ChooseHolidays(nullptr));
    EXPECT_EQ(CGlobalDaten().GetFeiertageS(), "16,0,5");
    EXPECT_EQ(CFeiertage::Get().FormatSetting(), "16,0,5");

    SetModalRunner([&](CNewDialog& opened) {
        takeOverSaxony(opened);
        ChooseRegion(static_cast<Dlg&>(opened), 16);  // OK takes the region shown, the list stays
        opened.accept();
        return opened.result();
    });
    EXPECT_TRUE(ChooseHolidays(nullptr));
    // After OK the setting starts with the region shown in the combo, 16, followed by the list
    // taken over from region 12.
    std::string expected = "16";
    for (int index : DefaultHolidayList(12)) expected += "," + std::to_string(index);
    EXPECT_EQ(CGlobalDaten().GetFeiertageS(), expected);
    EXPECT_EQ(CFeiertage::Get().FormatSetting(), expected);
}

// Language 2 from lang_termin.ini is loaded for this test only; the chooser must list every
// holiday, kHolidayCount entries.
TEST_F(FeiertageDlgTest, TheChooserInEnglish) {
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    CFeiertage holidays;
    Dlg dialog(holidays, 2010);
    dialog.show();
    testutil::SaveSnapshot(dialog.RenderClient(), "feiertage_en");
    CMyFeierAuswahlDlg chooser;
    chooser.show();
    EXPECT_EQ(chooser.ItemCount(CMyFeierAuswahlDlg::kHolidayCombo), kHolidayCount);
    testutil::SaveSnapshot(chooser.RenderClient(), "feierauswahl_en");
}

}  // namespace
}  // namespace orvalo
