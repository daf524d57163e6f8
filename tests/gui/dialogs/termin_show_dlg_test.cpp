// The details window and reminder window, the repeat dialog and the group dialogs.

#include "gui/dialogs/termin_show_dlg.h"

#include <gtest/gtest.h>

#include "core/app/global_daten.h"
#include "core/calendar/birthdays.h"
#include "core/calendar/reminders.h"
#include "core/calendar/reminder_scheduler.h"
#include "core/util/string_table.h"
#include "gui/dialogs/color_list.h"
#include "gui/dialogs/gruppen_dlg.h"
#include "gui/dialogs/nochmal_dlg.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/platform/recording_surface.h"
#include "gui/toolkit/markup_render.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using Show = CTerminShowDlg;
using testutil::ChooseItem;
using testutil::ClickControl;
using testutil::IsShown;

// Counts overlapping hits too, because each search restarts one character after the last hit. For
// example, "<br><br><br><br>" holds "<br><br><br>" twice.
int Count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Fixture that records sound paths instead of playing them and stores 2 as the "Nochmal" setting.
class TerminShowDlgTest : public testutil::DialogTest {
protected:
    TerminShowDlgTest() {
        // The lambda captures this; the destructor clears the player because the sounds vector
        // dies with the fixture.
        SetSoundPlayer([this](const std::string& path) { sounds.push_back(path); });
        // This stored 2 is what the remind-again test later finds preselected in the repeat
        // dialog.
        data.Setting("Nochmal", 2);
    }
    ~TerminShowDlgTest() override { SetSoundPlayer({}); }

    std::vector<std::string> sounds;
};

// A weekly series from Tuesday 04.01.2011, opened on 15.03.2011 ten weeks later, shows that date's
// occurrence with the series' 09:00-10:00 times.
TEST_F(TerminShowDlgTest, RecurringEntryOpenedOnADateShowsThatOccurrence) {
    CTermin weekly = testutil::Timed(CDate(4, 1, 2011), 9, 0, "Jour fixe", kRecurrenceWeekly);
    weekly.endTime = CTimeOfDay(10, 0);
    Show dialog(weekly, CDate(15, 3, 2011), false);
    dialog.Initialize();
    EXPECT_EQ(dialog.Occurrence().start, CDate(15, 3, 2011));
    // On a failed search the streamed markup prints in full.
    EXPECT_NE(dialog.Markup().find("Dienstag, den 15.03.2011</strong><br><tab50>09:00-10:00 Uhr"), std::string::npos)
        << dialog.Markup();
    EXPECT_NE(dialog.Markup().find("<bmp140><newline3><tab50>Wiederholung: Wöchentlich"), std::string::npos);
}

// A one-line note is followed by four <br>. A five-line note keeps each line with its own <tab50>
// and never gets three breaks in a row.
TEST_F(TerminShowDlgTest, ShortNotesArePaddedToThreeLinesAndLongOnesKeepEveryLine) {
    CTermin one = testutil::Timed(CDate(15, 3, 2011), 9, 0, "Zahnarzt");
    Show shortNote(one, CDate(), false);
    shortNote.Initialize();
    EXPECT_NE(shortNote.Markup().find("<tab50>Zahnarzt<br><br><br><br>"), std::string::npos) << shortNote.Markup();

    // "\r\n" and "\n" both end a line, and the trailing "\n\n" adds one more <br>, not padding.
    CTermin five = testutil::Timed(CDate(15, 3, 2011), 9, 0, "a\r\nb\nc\nd\ne\n\n");
    Show longNote(five, CDate(), false);
    longNote.Initialize();
    EXPECT_NE(longNote.Markup().find("<tab50>a<br><tab50>b<br><tab50>c<br><tab50>d<br><tab50>e<br><br>"),
              std::string::npos)
        << longNote.Markup();
    EXPECT_EQ(Count(longNote.Markup(), "<br><br><br>"), 0);
    // The window shrinks to its text: the short note's window is the smaller.
    EXPECT_LT(shortNote.height(), 215 * 13 / 8 + 40);
    // Control 1 sits lower in the long note's window, so the layout grows with the text.
    EXPECT_LT(shortNote.ControlRect(1).top, longNote.ControlRect(1).top);
}

// In details mode the stored reminder moment appears as the next reminder. Change is shown,
// remind-again is hidden, and no sound is played.
TEST_F(TerminShowDlgTest, DetailsModeShowsTheNextReminderAndPlaysNothing) {
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 9, 0);
    record.reminderChoice = 4;
    record.reminderDate = CDate(15, 3, 2011);
    record.reminderTime = CTimeOfDay(8, 45);
    Show dialog(record, CDate(), false);
    dialog.Initialize();
    EXPECT_NE(dialog.Markup().find("Nächste Erinnerung:<br><tab50>15.03.2011 - 08:45 Uhr"), std::string::npos);
    EXPECT_TRUE(IsShown(dialog, Show::kChangeButton));
    EXPECT_FALSE(IsShown(dialog, Show::kRemindAgainButton));
    EXPECT_TRUE(sounds.empty());
}

// One row per record kind and done flag, with the expected visibility and enabled state of the
// Done button.
struct ButtonRow {
    const char* name;
    int kind;
    bool done;
    bool doneShown;
    bool doneEnabled;
};

// Done is hidden for both birthday kinds and disabled only for a timed entry that is already done.
const ButtonRow kButtonRows[] = {
    {"Timed", kTerminTimed, false, true, true},
    {"TimedDone", kTerminTimed, true, true, false},
    {"AllDay", kTerminAllDay, false, true, true},
    {"Birthday", kTerminAnniversary, false, false, true},
    {"ExternalBirthday", kTerminExternalBirthday, false, false, true},
};

class ReminderButtonsTest : public TerminShowDlgTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ReminderButtonsTest, ReminderModeButtonsByKind) {
    const ButtonRow& row = GetParam();
    CTermin record = testutil::Entry(row.kind, CDate(15, 3, 1970));
    record.done = row.done;
    // true opens reminder mode: a string-table heading, no Change button, and the default sound
    // played exactly once.
    Show dialog(record, CDate(15, 3, 2011), true);
    dialog.Initialize();
    EXPECT_EQ(dialog.GetText(Show::kHeading), LoadText(1057));
    EXPECT_FALSE(IsShown(dialog, Show::kChangeButton));
    EXPECT_TRUE(IsShown(dialog, Show::kRemindAgainButton));
    EXPECT_EQ(IsShown(dialog, Show::kDoneButton), row.doneShown);
    EXPECT_EQ(dialog.Control(Show::kDoneButton)->isEnabled(), row.doneEnabled);
    EXPECT_EQ(sounds, std::vector<std::string>{CGlobalDaten::DefaultSound()});
    // Reminder mode leaves out the next-reminder line.
    EXPECT_EQ(dialog.Markup().find("Nächste Erinnerung"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReminderButtonsTest, ::testing::ValuesIn(kButtonRows), testutil::RowName());

struct CloseRow {
    const char* name;
    int button;  // 0: the window's close button
    bool done;
};

// Close accepts, window close rejects, and Done clicks its button; only Done marks the record
// done.
const CloseRow kCloseRows[] = {{"Close", 1, false}, {"WindowClose", 0, false}, {"Done", Show::kDoneButton, true}};

class ReminderCloseTest : public TerminShowDlgTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(ReminderCloseTest, EveryWayOutAcknowledgesOnce) {
    // A pending repeat makes a second acknowledgement visible: the first only
    // ends the repeat, the second would stop the reminder as well.
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 9, 0);
    record.reminderChoice = 4;
    record.reminderDate = CDate(15, 3, 2011);
    record.reminderTime = CTimeOfDay(8, 45);
    record.repeatChoice = 2;
    record.repeatDate = CDate(15, 3, 2011);
    record.repeatTime = CTimeOfDay(8, 50);
    // GetParam is static in gtest's WithParamInterface, so this captureless lambda can call it.
    SetModalRunner([](CNewDialog& opened) {
        const int button = GetParam().button;
        if (button == 0) opened.reject();
        else if (button == 1) opened.accept();
        else ClickControl(opened, button);
        return opened.result();
    });
    // This first acknowledgement cancels only the pending repeat: repeatChoice drops to 0 and
    // reminderChoice stays 4.
    EXPECT_TRUE(ShowTerminDetails(record, nullptr, CDate(15, 3, 2011), true));
    EXPECT_EQ(record.repeatChoice, 0);
    EXPECT_EQ(record.reminderChoice, 4);
    EXPECT_EQ(record.done, GetParam().done);

    // Without the repeat, closing a one-off's reminder ends its reminding.
    SetModalRunner([](CNewDialog& opened) {
        opened.reject();
        return opened.result();
    });
    EXPECT_TRUE(ShowTerminDetails(record, nullptr, CDate(15, 3, 2011), true));
    // With no repeat left, closing the reminder sets reminderChoice to 0.
    EXPECT_EQ(record.reminderChoice, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReminderCloseTest, ::testing::ValuesIn(kCloseRows), testutil::RowName());

// Closing the details window changes nothing, so ShowTerminDetails returns false.
TEST_F(TerminShowDlgTest, DetailsCloseChangesNothingAndChangeRunsTheEditor) {
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 9, 0, "alt");
    SetModalRunner([](CNewDialog& opened) {
        opened.accept();
        return opened.result();
    });
    EXPECT_FALSE(ShowTerminDetails(record, nullptr, CDate(), false));

    SetModalRunner([](CNewDialog& opened) {
        // One runner serves both windows. On template 182 it clicks Change, which opens the editor
        // through this same runner; there control 1023 gets "neu" and is accepted.
        if (opened.TemplateId() == 182) ClickControl(opened, Show::kChangeButton);
        else {
            opened.SetText(1023, "neu");
            opened.accept();
        }
        return opened.result();
    });
    EXPECT_TRUE(ShowTerminDetails(record, nullptr, CDate(), false));
    EXPECT_EQ(record.text.str(), "neu");
}

// Choice 16 shows the date field. OK with a date but no time is refused with a message and result
// 0; after 9:15 is typed, OK succeeds. Choosing item 3 then hides the date.
TEST_F(TerminShowDlgTest, RepeatChoiceOnADateNeedsDateAndTime) {
    CNochmalDlg dialog(16);
    dialog.Initialize();
    EXPECT_TRUE(IsShown(dialog, CNochmalDlg::kDate));
    dialog.SetDate(CNochmalDlg::kDate, CDate(16, 3, 2011));
    dialog.accept();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(1089));
    EXPECT_EQ(dialog.result(), 0);
    dialog.SetText(CNochmalDlg::kTime, "9:15");
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Time(), CTimeOfDay(9, 15));
    ChooseItem(dialog, CNochmalDlg::kChoice, 3);
    EXPECT_FALSE(IsShown(dialog, CNochmalDlg::kDate));
}

TEST_F(TerminShowDlgTest, RemindAgainStoresTheChoiceAndSetsTheRepeatMoment) {
    int presetShown = -1;
    // On the reminder window the runner clicks remind-again. In the repeat dialog it notes the
    // preselected item, taken from the stored setting 2, and picks item 3.
    SetModalRunner([&presetShown](CNewDialog& opened) {
        if (opened.TemplateId() == 182) {
            ClickControl(opened, Show::kRemindAgainButton);
            return opened.result();
        }
        presetShown = opened.GetCurSel(CNochmalDlg::kChoice);
        ChooseItem(opened, CNochmalDlg::kChoice, 3);
        opened.accept();
        return opened.result();
    });
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 10, 30);
    record.reminderChoice = 4;
    record.reminderDate = CDate(15, 3, 2011);
    record.reminderTime = CTimeOfDay(10, 15);
    EXPECT_TRUE(ShowTerminDetails(record, nullptr, CDate(15, 3, 2011), true));
    EXPECT_EQ(presetShown, 2);
    // The reminder that was shown is done with; "in 10 Minuten" from 10:20.
    EXPECT_EQ(record.reminderChoice, 0);
    EXPECT_EQ(record.repeatChoice, 3);
    EXPECT_EQ(record.repeatDate, CDate(15, 3, 2011));
    EXPECT_EQ(record.repeatTime, CTimeOfDay(10, 30));
    // The chosen item is stored as the new "Nochmal" setting.
    EXPECT_EQ(CGlobalDaten().GetNochmal(), 3);
    EXPECT_TRUE(ReminderScheduler::Get().RescanNeeded());
}

// The text the markup shows, word after word, one line per line.
std::string Rendered(const std::string& markup) {
    RecordingSurface surface;
    // The markup is laid out on a recording surface in a 5000 by 5000 box, and the resulting items
    // are read back.
    const MarkupLayout layout = LayoutMarkup(surface, {0, 0, 5000, 5000}, markup, 8, 0);
    std::string text;
    int top = -1;
    for (const MarkupItem& item : layout.items) {
        if (item.kind != MarkupItemKind::Text) continue;
        // top starts at -1, so no newline comes before the first text item. A change of top
        // between text items starts a new line, and items on one row are joined with no separator.
        if (top >= 0 && item.box.top != top) text += '\n';
        top = item.box.top;
        text += item.text;
    }
    return text;
}

// Whether one of the shown lines is exactly the text.
bool ShowsLine(const std::string& rendered, const std::string& line) {
    // start may equal size, so the empty line after a trailing '\n' is compared too. The last line
    // ends at size.
    std::size_t start = 0;
    while (start <= rendered.size()) {
        std::size_t end = rendered.find('\n', start);
        if (end == std::string::npos) end = rendered.size();
        // compare limits the match to end - start characters, so only an exact whole line returns
        // 0.
        if (rendered.compare(start, end - start, line) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Texts full of tags, entities and lone angle brackets that must appear as typed, not as markup.
const char* const kTypedTexts[] = {
    "Zahnarzt <b>fett</b>", "a<b ok", "Erinnerungstest <Chef> & Co", "vor<br>nach", "<tab50>eingerückt",
    "&lt; bleibt &amp; so", "x > y <strong>", "<",
};

TEST_F(TerminShowDlgTest, TypedTextShowsAsTypedInDetailsReminderAndBirthday) {
    // For each text: the details block renders exactly as typed, both window modes show it as a
    // whole line, and a birthday's text with age appears as a whole line in its reminder window.
    for (const char* typed : kTypedTexts) {
        CTermin timed = testutil::Timed(CDate(15, 3, 2011), 9, 0, typed);
        EXPECT_EQ(Rendered(DetailsTextBlock(timed, 2011)), typed);
        for (const bool reminderMode : {false, true}) {
            Show dialog(timed, CDate(15, 3, 2011), reminderMode);
            dialog.Initialize();
            const std::string shown = Rendered(dialog.Markup());
            EXPECT_TRUE(ShowsLine(shown, typed)) << shown;
        }
        CTermin birthday = testutil::Birthday(CDate(15, 3, 1970), typed);
        const std::string withAge = TextWithAge(birthday, 2011);
        ASSERT_NE(withAge.find(typed), std::string::npos);
        EXPECT_EQ(Rendered(DetailsTextBlock(birthday, 2011)), withAge);
        Show birthdayWindow(birthday, CDate(15, 3, 2011), true);
        birthdayWindow.Initialize();
        // The surrounding "\n" lets find match a whole line even when it is the first or last
        // line.
        const std::string shown = "\n" + Rendered(birthdayWindow.Markup()) + "\n";
        EXPECT_NE(shown.find("\n" + withAge + "\n"), std::string::npos) << shown;
    }
}

// The occurrence on 15.03 is cancelled. Opened on 08.03, the series shows no note; on 15.03 the
// note follows the times line, and in language 2 it appears translated.
TEST_F(TerminShowDlgTest, CancelledOccurrenceSaysSo) {
    CTermin weekly = testutil::Timed(CDate(1, 3, 2011), 9, 0, "Jour fixe", kRecurrenceWeekly);
    weekly.endTime = CTimeOfDay(10, 0);
    // CancelOccurrence must report success for a date of the series before the windows are
    // checked.
    ASSERT_TRUE(weekly.CancelOccurrence(CDate(15, 3, 2011)));
    const std::string cancelled = "Fällt an diesem Tag aus";
    Show open(weekly, CDate(8, 3, 2011), false);
    open.Initialize();
    EXPECT_FALSE(open.Occurrence().cancelled);
    EXPECT_EQ(open.Markup().find(cancelled), std::string::npos);
    Show gone(weekly, CDate(15, 3, 2011), false);
    gone.Initialize();
    EXPECT_TRUE(gone.Occurrence().cancelled);
    EXPECT_NE(Rendered(gone.Markup()).find("09:00-10:00 Uhr\n" + cancelled + "\n"), std::string::npos)
        << Rendered(gone.Markup());

    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    Show translated(weekly, CDate(15, 3, 2011), false);
    translated.Initialize();
    EXPECT_NE(translated.Markup().find("Cancelled on this day"), std::string::npos) << translated.Markup();
}

TEST_F(TerminShowDlgTest, SnapshotsOfMarkupCharactersInBothLanguages) {
    CTermin weekly = testutil::Timed(CDate(1, 3, 2011), 9, 0,
                                     "Angebot <Müller & Söhne> prüfen: a<b, b>c && <br> bleibt\n<tab50> & <strong>",
                                     kRecurrenceWeekly);
    weekly.endTime = CTimeOfDay(10, 0);
    weekly.CancelOccurrence(CDate(15, 3, 2011));
    // Each language checks the two typed lines as whole lines and saves a snapshot of the shown
    // window under its own name.
    for (const int language : {0, 2}) {
        testutil::ScopedLanguage chosen(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", language);
        Show dialog(weekly, CDate(15, 3, 2011), false);
        dialog.Initialize();
        dialog.show();
        const std::string shown = Rendered(dialog.Markup());
        EXPECT_TRUE(ShowsLine(shown, "Angebot <Müller & Söhne> prüfen: a<b, b>c && <br> bleibt")) << shown;
        EXPECT_TRUE(ShowsLine(shown, "<tab50> & <strong>")) << shown;
        testutil::SaveSnapshot(Bitmap(dialog.grab().toImage()),
                               "details_markup_characters_" + std::to_string(language));
    }
}

// "Erledigt" in the reminder window of a series is done with that date only.
TEST_F(TerminShowDlgTest, DoneInASeriesReminderMovesTheReminderOn) {
    // Done in the reminder window of a weekly series leaves done unset. It moves the reminder on
    // one week, from 15.03 to 22.03, and keeps choice 4.
    CTermin weekly = testutil::Timed(CDate(1, 3, 2011), 11, 0, "Jour fixe", kRecurrenceWeekly);
    weekly.reminderChoice = 4;
    weekly.reminderDate = CDate(15, 3, 2011);
    weekly.reminderTime = CTimeOfDay(10, 45);
    SetModalRunner([](CNewDialog& opened) {
        ClickControl(opened, Show::kDoneButton);
        return opened.result();
    });
    EXPECT_TRUE(ShowTerminDetails(weekly, nullptr, CDate(15, 3, 2011), true));
    EXPECT_FALSE(weekly.done);
    EXPECT_EQ(weekly.reminderDate, CDate(22, 3, 2011));
    EXPECT_EQ(weekly.reminderChoice, 4);
}

// The groups dialog on a table whose group 2 is used by a stored appointment.
class GruppenDlgTest : public testutil::DialogTest {
protected:
    // Storing an appointment in group 2 makes that group count as used.
    GruppenDlgTest() {
        CTermin used = testutil::Timed(CDate(15, 3, 2011), 9, 0);
        used.group = 2;
        used.Insert();
    }
    // Selects a slot's row and deletes it.
    void Delete(CGruppenDlg& dialog, int slot) {
        // FindItemData maps the group slot to its row before the row is selected.
        dialog.SetCurSel(CGruppenDlg::kList, dialog.FindItemData(CGruppenDlg::kList, slot));
        ClickControl(dialog, CGruppenDlg::kDeleteButton);
    }
    CGruppenListe groups;
};

TEST_F(GruppenDlgTest, DeletingAUsedGroupAsksTwiceAndCancelKeepsIt) {
    ASSERT_TRUE(groups.Load());
    CGruppenDlg dialog(groups);
    dialog.Initialize();
    // The loaded table fills five rows.
    ASSERT_EQ(dialog.ItemCount(CGruppenDlg::kList), 5);
    EXPECT_EQ(dialog.List()->ItemColor(1), 0x0000A8u);

    int asked = 0;
    // The responder records each text and answers the second question with Cancel and every other
    // with OK. The counter runs across both deletes, so group 3's question gets OK.
    SetMessageResponder([&asked, this](const MessageRequest& request) {
        messages.texts.push_back(request.text);
        return ++asked == 2 ? kIdCancel : kIdOk;
    });
    Delete(dialog, 2);
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], LoadText(1026));
    EXPECT_EQ(messages.texts[1], LoadText(1027));
    EXPECT_EQ(groups.GetName(2), "Privat");
    EXPECT_FALSE(dialog.Changed());

    // Group 3 is not used by any stored appointment, so deleting it asks one question, frees the
    // slot and leaves four rows.
    Delete(dialog, 3);  // unused: one question
    EXPECT_EQ(messages.texts.size(), 3u);
    EXPECT_TRUE(groups.IsFree(3));
    EXPECT_EQ(dialog.ItemCount(CGruppenDlg::kList), 4);
    EXPECT_EQ(dialog.List()->ItemColor(3), 0x00DCFFu);
    EXPECT_TRUE(dialog.Changed());
}

TEST_F(GruppenDlgTest, NewGroupNeedsANameAndIsAppended) {
    ASSERT_TRUE(groups.Load());
    CGruppenDlg dialog(groups);
    dialog.Initialize();
    // The first accept, without a name, is refused with one message and result 0. The runner then
    // types "Sport" into control 1036 and accepts.
    SetModalRunner([this](CNewDialog& opened) {
        opened.accept();  // without a name: refused
        EXPECT_EQ(opened.result(), 0);
        EXPECT_EQ(messages.texts.size(), 1u);
        opened.SetText(1036, "Sport");
        opened.accept();
        return opened.result();
    });
    ClickControl(dialog, CGruppenDlg::kNewButton);
    // The new group takes slot 5 and its row is selected.
    EXPECT_EQ(groups.GetName(5), "Sport");
    EXPECT_EQ(dialog.GetCurSel(CGruppenDlg::kList), 5);
    EXPECT_TRUE(dialog.Changed());
}

}  // namespace
}  // namespace orvalo
