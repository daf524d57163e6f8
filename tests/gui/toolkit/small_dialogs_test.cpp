// The date picker, the period chooser, the language dialog and the about box.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>

#include "core/app/profile.h"
#include "core/util/language_table.h"
#include "gui/toolkit/about_dialog.h"
#include "gui/toolkit/bitmap_lists.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/language_dialog.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/period_dialog.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Picks the date in an open date picker as a click on its day would.
int ClickDay(CMyKalenderDlg& picker, const QDate& day) {
    picker.Calendar()->setSelectedDate(day);
    // The picker reacts to the calendar's clicked signal, so emitting it after setting the date
    // stands in for a click on that day.
    emit picker.Calendar()->clicked(day);
    // The result is returned so a modal runner can hand it back as the dialog's answer.
    return picker.result();
}

class SmallDialogsTest : public ::testing::Test {
protected:
    // Clears the runner a test installed, so it cannot answer dialogs in the next test.
    void TearDown() override { SetModalRunner({}); }
    testutil::ProgramTheme theme_;
    testutil::ScopedDateFormat format_{0};
};

TEST_F(SmallDialogsTest, MonthMenuInJanuaryRunsFromFebruaryWithOneSeparator) {
    // The twelve months up to and including the given one, oldest first. monthsBack counts from
    // the given month, so February 2026 is 11 back from January 2027.
    const std::vector<MonthMenuEntry> entries = MonthMenuEntries(CDate(15, 1, 2027));
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(entries.front().text, "Februar 2026");
    EXPECT_EQ(entries.front().monthsBack, 11);
    EXPECT_EQ(entries[10].text, "Dezember 2026");
    EXPECT_EQ(entries.back().text, "Januar 2027");
    EXPECT_EQ(entries.back().monthsBack, 0);
    // Only the first entry of a new year gets a separator, so from January only the last entry has
    // one. From December, all twelve fall in one year and none has one.
    int separators = 0;
    for (const MonthMenuEntry& entry : entries) separators += entry.separatorBefore ? 1 : 0;
    EXPECT_EQ(separators, 1);
    EXPECT_TRUE(entries.back().separatorBefore);

    const std::vector<MonthMenuEntry> december = MonthMenuEntries(CDate(31, 12, 2026));
    EXPECT_EQ(december.front().text, "Januar 2026");
    for (const MonthMenuEntry& entry : december) EXPECT_FALSE(entry.separatorBefore);

    // The dialog builds its menu from today, pinned here to 15.01.2027.
    testutil::ScopedFixedClock clock(2027, 1, 15);
    CMyZeitraumDlg dialog;
    dialog.Initialize();
    const std::unique_ptr<QMenu> menu = dialog.BuildMonthMenu();
    // Twelve month actions plus one separator action before "Januar 2027"; each action's data is
    // its monthsBack.
    ASSERT_EQ(menu->actions().size(), 13);
    EXPECT_TRUE(menu->actions().at(11)->isSeparator());
    EXPECT_EQ(menu->actions().at(12)->text().toStdString(), "Januar 2027");
    EXPECT_EQ(menu->actions().at(0)->data().toInt(), 11);
}

TEST_F(SmallDialogsTest, ChoosingAMonthTakesTheWholeMonthAndCloses) {
    testutil::ScopedFixedClock clock(2028, 3, 15);
    CMyZeitraumDlg dialog;
    dialog.show();
    // With today at 15.03.2028, the edits start at the first of the month and end today.
    EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kFromEdit), "01.03.2028");
    EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kToEdit), "15.03.2028");
    // One month back is February 2028, taken in full up to the leap day; choosing it closes the
    // dialog with OK.
    dialog.ChooseMonth(1);
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Period().from, CDate(1, 2, 2028));
    EXPECT_EQ(dialog.Period().to, CDate(29, 2, 2028));
    EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kToEdit), "29.02.2028");
}

TEST_F(SmallDialogsTest, ChoosePeriodCopiesBackAsTheCallerExpects) {
    testutil::ScopedFixedClock clock(2026, 12, 13);
    struct Case {
        const char* from;
        const char* to;
        CDate wantFrom;
        CDate wantTo;
    };
    const CDate callerFrom(1, 6, 2026);
    const CDate callerTo(30, 6, 2026);
    // A from text that is not a date keeps the caller's from, while an empty to text gives an
    // empty CDate; ChoosePeriod still returns true.
    for (const Case& c : {Case{"05.01.2026", "31.01.2026", CDate(5, 1, 2026), CDate(31, 1, 2026)},
                          Case{"kein Datum", "", callerFrom, CDate()}}) {
        // The runner plays the user of the modal dialog that ChoosePeriod opens and returns its
        // result.
        SetModalRunner([&](CNewDialog& dialog) {
            // The edits start with the caller's period.
            EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kFromEdit), "01.06.2026");
            EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kToEdit), "30.06.2026");
            dialog.SetText(CMyZeitraumDlg::kFromEdit, c.from);
            dialog.SetText(CMyZeitraumDlg::kToEdit, c.to);
            dialog.ControlAs<QPushButton>(kIdOk)->click();
            return dialog.result();
        });
        // Set up fresh for each case, since ChoosePeriod writes into period.
        DatePeriod period{callerFrom, callerTo};
        EXPECT_TRUE(ChoosePeriod(period)) << c.from;
        EXPECT_EQ(period.from, c.wantFrom) << c.from;
        EXPECT_EQ(period.to, c.wantTo) << c.from;
    }

    // Cancel returns false and leaves the period as the caller had it, even after the edit was
    // changed.
    SetModalRunner([](CNewDialog& dialog) {
        dialog.SetText(CMyZeitraumDlg::kFromEdit, "05.01.2026");
        dialog.ControlAs<QPushButton>(kIdCancel)->click();
        return dialog.result();
    });
    DatePeriod period{callerFrom, callerTo};
    EXPECT_FALSE(ChoosePeriod(period));
    EXPECT_EQ(period.from, callerFrom);
    EXPECT_EQ(period.to, callerTo);
}

TEST_F(SmallDialogsTest, CalendarButtonsPickTheirDateStartingAtTheEditsDate) {
    testutil::ScopedFixedClock clock(2026, 12, 13);
    QDate shownByPicker;
    // One runner answers both dialogs, told apart by dynamic_cast: the period dialog, and the date
    // picker that its calendar button opens.
    SetModalRunner([&](CNewDialog& dialog) {
        if (auto* picker = dynamic_cast<CMyKalenderDlg*>(&dialog)) {
            // Recorded to check which date the picker opened on.
            shownByPicker = picker->Calendar()->selectedDate();
            return ClickDay(*picker, QDate(2026, 11, 9));
        }
        dialog.SetText(CMyZeitraumDlg::kToEdit, "20.11.2026");
        dialog.ControlAs<QPushButton>(CMyZeitraumDlg::kFromCalendar)->click();
        // The picked day lands only in the from edit; the to edit keeps what was typed.
        EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kFromEdit), "09.11.2026");
        EXPECT_EQ(dialog.GetText(CMyZeitraumDlg::kToEdit), "20.11.2026");
        dialog.ControlAs<QPushButton>(kIdOk)->click();
        return dialog.result();
    });
    // An empty period starts the edits at the first of the current month, so the picker opens on
    // 01.12.2026 with today at 13.12.2026.
    DatePeriod period;
    EXPECT_TRUE(ChoosePeriod(period));
    EXPECT_EQ(shownByPicker, QDate(2026, 12, 1));
    EXPECT_EQ(period.from, CDate(9, 11, 2026));
    EXPECT_EQ(period.to, CDate(20, 11, 2026));
}

TEST_F(SmallDialogsTest, DatePickerShowsTheDateOrTodayAndTheFirstClickCloses) {
    testutil::ScopedFixedClock clock(2026, 12, 13);
    {
        // An empty CDate opens the picker on today.
        CMyKalenderDlg picker{CDate()};
        picker.show();
        testutil::SaveSnapshot(picker.RenderClient(), "date_picker");
        EXPECT_EQ(picker.Calendar()->selectedDate(), QDate(2026, 12, 13));
        EXPECT_EQ(picker.Calendar()->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(picker.Calendar()->locale().language(), QLocale::German);
        // The first click closes the picker with OK, and Date returns the clicked day.
        EXPECT_EQ(ClickDay(picker, QDate(2026, 12, 24)), kIdOk);
        EXPECT_EQ(picker.Date(), CDate(24, 12, 2026));
    }

    SetModalRunner([](CNewDialog& dialog) {
        auto& picker = dynamic_cast<CMyKalenderDlg&>(dialog);
        EXPECT_EQ(picker.Calendar()->selectedDate(), QDate(2025, 2, 28));
        return ClickDay(picker, QDate(2025, 3, 3));
    });
    // PickDate opens on the given date and writes the picked one back.
    CDate date(28, 2, 2025);
    EXPECT_TRUE(PickDate(date));
    EXPECT_EQ(date, CDate(3, 3, 2025));

    // Rejecting returns false and leaves the date unchanged.
    SetModalRunner([](CNewDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(PickDate(date));
    EXPECT_EQ(date, CDate(3, 3, 2025));
}

TEST_F(SmallDialogsTest, LanguageListOffersGermanAndTheOfferedLanguages) {
    // Each choice becomes "number name", in list order.
    auto names = [](const std::array<bool, 6>& offered) {
        std::vector<std::string> result;
        for (const LanguageChoice& choice : LanguageChoices(offered))
            result.push_back(std::to_string(choice.language) + " " + choice.name);
        return result;
    };
    // offered[0] is false in the second case, yet German with number 0 still comes first; the
    // offered languages follow in number order.
    EXPECT_EQ(names({true, true, true, false, false, false}),
              (std::vector<std::string>{"0 Deutsch", "1 Nederlands", "2 English"}));
    EXPECT_EQ(names({false, false, true, false, true, false}),
              (std::vector<std::string>{"0 Deutsch", "2 English", "4 Español"}));
}

TEST_F(SmallDialogsTest, DateFormatsShowTodayInEachPattern) {
    // Day and month are zero-padded, as 05.03.2027 shows, and each entry adds its pattern in
    // brackets.
    EXPECT_EQ(DateFormatChoices(CDate(13, 12, 2026)),
              (std::vector<std::string>{"13.12.2026 (dd.mm.yyyy)", "13-12-2026 (dd-mm-yyyy)", "13/12/2026 (dd/mm/yyyy)",
                                        "12/13/2026 (mm/dd/yyyy)", "12-13-2026 (mm-dd-yyyy)"}));
    EXPECT_EQ(DateFormatChoices(CDate(5, 3, 2027)).front(), "05.03.2027 (dd.mm.yyyy)");
}

TEST_F(SmallDialogsTest, LanguageDialogSelectsTheCurrentChoicesAndReturnsTheNewOnes) {
    testutil::ScopedFixedClock clock(2026, 12, 13);
    // Offers languages 0 to 2 and preselects language 2 and format 3.
    CMySpracheDlg dialog({true, true, true, false, false, false}, 2, 3);
    dialog.show();
    testutil::SaveSnapshot(dialog.RenderClient(), "language_dialog");
    EXPECT_EQ(dialog.PanelColor(), Rgb(255, 255, 255));
    EXPECT_EQ(dialog.ItemCount(CMySpracheDlg::kLanguageCombo), 3);
    // Selection follows the language number, giving "English", and the format index, giving the
    // fourth pattern.
    EXPECT_EQ(dialog.GetText(CMySpracheDlg::kLanguageCombo), "English");
    EXPECT_EQ(dialog.ControlAs<CBitmapCombo>(CMySpracheDlg::kLanguageCombo)->ItemImage(1), 1);
    EXPECT_EQ(dialog.ItemCount(CMySpracheDlg::kFormatCombo), 5);
    EXPECT_EQ(dialog.GetText(CMySpracheDlg::kFormatCombo), "12/13/2026 (mm/dd/yyyy)");

    // Combo index 1 comes back as language 1 here, since the three offered languages are listed in
    // number order.
    dialog.SetCurSel(CMySpracheDlg::kLanguageCombo, 1);
    dialog.SetCurSel(CMySpracheDlg::kFormatCombo, 4);
    dialog.ControlAs<QPushButton>(kIdOk)->click();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Language(), 1);
    EXPECT_EQ(dialog.DateFormat(), 4);
}

TEST_F(SmallDialogsTest, ChooseLanguageStoresTheChoiceAndLoadsTheLanguage) {
    testutil::TempFolder folder;
    // The environment variable points into the temporary folder for the length of the test.
    testutil::ScopedEnv configHome("XDG_CONFIG_HOME", folder / "config");
    const std::string table = folder.Write("lang_termin.ini", "[Sprachen]\r\nitem=Abbrechen##Cancel\r\n");
    // Its destructor resets the language to 0 and empties the shared language table, even when a
    // check fails midway.
    struct Restore {
        ~Restore() {
            SetCurrentLanguage(0);
            GetLanguageTable().Clear();
        }
    } restore;

    SetModalRunner([](CNewDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    // Cancelling stores nothing, so Language is still unset and reads as the default -1.
    EXPECT_FALSE(ChooseLanguage(table));
    EXPECT_EQ(GetProfileInt("Language", -1), -1);

    SetModalRunner([](CNewDialog& dialog) {
        // The language is picked by its item data, 2, through FindItemData, not by a combo
        // position.
        dialog.SetCurSel(CMySpracheDlg::kLanguageCombo, dialog.FindItemData(CMySpracheDlg::kLanguageCombo, 2));
        dialog.SetCurSel(CMySpracheDlg::kFormatCombo, 2);
        dialog.ControlAs<QPushButton>(kIdOk)->click();
        return dialog.result();
    });
    EXPECT_TRUE(ChooseLanguage(table));
    // Accepting stores both choices in the profile, makes them current and loads the table, so
    // "Abbrechen" now translates.
    EXPECT_EQ(GetProfileInt("Language", -1), 2);
    EXPECT_EQ(GetProfileInt("DateFormat", -1), 2);
    EXPECT_EQ(GetCurrentLanguage(), 2);
    EXPECT_EQ(GetCurrentDateFormat(), 2);
    EXPECT_EQ(TranslateText("Abbrechen"), "Cancel");
}

TEST_F(SmallDialogsTest, AboutBoxShowsPictureNameAndVersion) {
    EXPECT_EQ(AboutVersionText(), "2.19");
    EXPECT_EQ(AboutMarkup(), "<hbmp><tab40><strong>Orvalo2</strong><br><tab40>Version 2.19<br><br>");
    CMyInfoDlg about;
    about.show();
    testutil::SaveSnapshot(about.RenderClient(), "about_box");
    // The picture comes from bitmap 191 and is wider than 100 pixels.
    EXPECT_EQ(about.Picture().Name(), "bitmap 191");
    EXPECT_GT(about.Picture().Width(), 100);
    const MarkupLayout& layout = about.ControlAs<CNewHtmlCtrl>(CMyInfoDlg::kViewId)->Layout();
    int pictures = 0;
    // The layout must hold exactly one AssignedBitmap item, which the markup's single <hbmp> is
    // expected to produce.
    for (const MarkupItem& item : layout.items) pictures += item.kind == MarkupItemKind::AssignedBitmap ? 1 : 0;
    EXPECT_EQ(pictures, 1);
}

}  // namespace
}  // namespace orvalo
