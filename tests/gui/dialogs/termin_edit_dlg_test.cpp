// The appointment editor: its rows, its handlers, its refusals and what
// EditTermin does with the record.

#include "gui/dialogs/termin_edit_dlg.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "core/app/global_daten.h"
#include "core/calendar/reminder_scheduler.h"
#include "core/contacts/contact_lists.h"
#include "core/util/string_table.h"
#include "gui/dialogs/color_box.h"
#include "gui/dialogs/gruppe_edit_dlg.h"
#include "gui/dialogs/termin_dialogs.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using Dlg = CTerminEditDlg;
using testutil::ChooseItem;
using testutil::ClickControl;
using testutil::IsShown;
using testutil::LeaveControl;

// Fixture around one editor dialog. gtest builds a new fixture for each test, so every test starts
// from an editor that is neither initialized nor shown.
class TerminEditDlgTest : public testutil::DialogTest {
protected:
    // A new appointment on the 14:30 slot, as the day page makes it.
    void OpenSlot(int hour, int minute) {
        // Start and end share 15.03.2011. The values are filled before Initialize because the
        // tests then read back the controls that Initialize fills from them.
        TerminEditValues& v = dialog.Values();
        v.startDate = v.endDate = CDate(15, 3, 2011);
        v.startTime = CTimeOfDay(hour, minute);
        v.endTime = CTimeOfDay(hour, minute);
        // The end is the start plus 30 minutes, so OpenSlot(14, 30) gives the 15:00 end that the
        // first test reads back as "15:00 Uhr".
        v.endTime.AddMinutes(30);
        dialog.Initialize();
        // Showing the window lets the visibility and focus checks run on a visible dialog.
        dialog.show();
    }

    Dlg dialog;
};

// With a timed record, the end date, the calendar, the limit and the reminder fields stay hidden.
// Ticking all-day swaps both time fields for the end date, which takes the start date 15.03.2011.
TEST_F(TerminEditDlgTest, SlotShowsBothTimesAndTickingAllDayShowsTheEndDate) {
    OpenSlot(14, 30);
    EXPECT_EQ(dialog.GetText(Dlg::kStartTime), "14:30 Uhr");
    EXPECT_EQ(dialog.GetText(Dlg::kEndTime), "15:00 Uhr");
    // Each control is checked on its own, and streaming the id names the one that failed.
    for (int id : {Dlg::kEndDate, Dlg::kEndCal, Dlg::kEndLabel, Dlg::kLimitDate, Dlg::kReminderDate, Dlg::kReminderTime})
        EXPECT_FALSE(IsShown(dialog, id)) << id;
    EXPECT_TRUE(IsShown(dialog, Dlg::kStartTime));

    // OpenSlot never sets allDay, so this click ticks the box.
    ClickControl(dialog, Dlg::kAllDay);
    EXPECT_FALSE(IsShown(dialog, Dlg::kStartTime));
    EXPECT_FALSE(IsShown(dialog, Dlg::kEndTime));
    EXPECT_TRUE(IsShown(dialog, Dlg::kEndDate));
    EXPECT_EQ(dialog.GetDate(Dlg::kEndDate), CDate(15, 3, 2011));
}

// An all-day record has no times. Unticking it takes them from the test clock: 10:20 rounds up to
// 11:00, and the end follows 30 minutes later at 11:30.
TEST_F(TerminEditDlgTest, UntickingAllDayWithoutTimesTakesTheNextFullHour) {
    dialog.Values().allDay = true;
    dialog.Values().startDate = CDate(15, 3, 2011);
    dialog.Initialize();
    ClickControl(dialog, Dlg::kAllDay);  // the clock stands at 10:20
    EXPECT_EQ(dialog.GetText(Dlg::kStartTime), "11:00 Uhr");
    EXPECT_EQ(dialog.GetText(Dlg::kEndTime), "11:30 Uhr");
}

// Leaving the start field turns the typed "1600" into "16:00 Uhr". Because the old end of 15:00
// now lies before the start, the end moves to 16:30, 30 minutes after the new start.
TEST_F(TerminEditDlgTest, LeavingTheStartTimeMovesAnEarlierEndTime) {
    OpenSlot(14, 30);
    dialog.SetText(Dlg::kStartTime, "1600");
    LeaveControl(dialog, Dlg::kStartTime);
    EXPECT_EQ(dialog.GetText(Dlg::kStartTime), "16:00 Uhr");
    EXPECT_EQ(dialog.GetText(Dlg::kEndTime), "16:30 Uhr");
}

// One row for each way OK can be refused: the field that is spoiled, the string-table id of the
// expected message, and the field that must then have the focus.
struct RefusalRow {
    const char* name;
    // A negative value means the field gets unreadable text instead of being emptied; its absolute
    // value is the control id.
    int clearedField;
    int message;
    int focused;
};

// Both time rows expect one message and both date rows another. The last row writes "gestern" into
// the start date rather than clearing it.
const RefusalRow kRefusals[] = {
    {"EmptyEndTime", Dlg::kEndTime, 1037, Dlg::kEndTime},
    {"EmptyStartTime", Dlg::kStartTime, 1037, Dlg::kStartTime},
    {"EmptyStartDate", Dlg::kStartDate, 39950, Dlg::kStartDate},
    {"UnreadableStartDate", -Dlg::kStartDate, 39950, Dlg::kStartDate},
};

class TerminEditRefusalTest : public TerminEditDlgTest, public ::testing::WithParamInterface<RefusalRow> {};

// A refused OK shows exactly one message, leaves result() at 0, keeps the window visible and moves
// the focus to the row's field.
TEST_P(TerminEditRefusalTest, OkStaysOpenWithTheMessageAndFocusesTheField) {
    const RefusalRow& row = GetParam();
    OpenSlot(14, 30);
    // std::abs recovers the control id from the sign-coded value, and only negative rows get
    // "gestern".
    dialog.SetText(std::abs(row.clearedField), row.clearedField < 0 ? "gestern" : "");
    dialog.accept();
    // The ASSERT stops the test before texts[0] is read from an empty list.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(row.message));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(row.focused));
}

INSTANTIATE_TEST_SUITE_P(Rows, TerminEditRefusalTest, ::testing::ValuesIn(kRefusals), testutil::RowName());

// A key typed into the widget that has the focus.
void TypeKey(Dlg& dialog, int key, const QString& text) {
    // The event goes to whichever widget holds the focus, so the text lands where the dialog put
    // the focus. sendEvent delivers it at once, before the next check runs.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(dialog.focusWidget(), &press);
}

// Typed keys reach the note field from the start: the focus is not on the all-day box.
TEST_F(TerminEditDlgTest, NoteFieldStartsWithTheFocusAndTakesTypedText) {
    OpenSlot(14, 30);
    // If the focus were elsewhere, the typed keys would reach another control, so the test stops
    // here.
    ASSERT_EQ(dialog.focusWidget(), dialog.Control(Dlg::kText));
    // Two keys in turn must give "ZA": the second is added after the first and does not replace
    // it.
    TypeKey(dialog, Qt::Key_Z, "Z");
    TypeKey(dialog, Qt::Key_A, "A");
    EXPECT_EQ(dialog.GetText(Dlg::kText), "ZA");
}

TEST_F(TerminEditDlgTest, TypingIntoAnExistingNoteAddsAtItsEnd) {
    dialog.Values().text = "Zahnarzt";
    OpenSlot(9, 0);
    ASSERT_EQ(dialog.focusWidget(), dialog.Control(Dlg::kText));
    // With "Zahnarzt" already in the field, "!" must give "Zahnarzt!". The cursor therefore stands
    // at the end of the text, with nothing selected.
    TypeKey(dialog, Qt::Key_Exclam, "!");
    EXPECT_EQ(dialog.GetText(Dlg::kText), "Zahnarzt!");
}

// An end of 14:00 before the 15:00 start raises a question. Answering kIdNo keeps the editor open,
// focuses the end field and keeps the typed end, shown in its normal form.
TEST_F(TerminEditDlgTest, EndBeforeStartAnsweredNoReturnsToTheEndTime) {
    OpenSlot(15, 0);
    dialog.SetText(Dlg::kEndTime, "14:00");
    // messages.answer is what the test message box returns to that question.
    messages.answer = kIdNo;
    dialog.accept();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(39720));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(Dlg::kEndTime));
    EXPECT_EQ(dialog.GetText(Dlg::kEndTime), "14:00 Uhr");
}

// Choosing item 16 while no reminder date is set shows the date field, preset to the start date
// and to 14:00, 30 minutes before the 14:30 start. Choosing recurrence item 2 then shows the limit
// date.
TEST_F(TerminEditDlgTest, ReminderChoiceWithoutDatePresetsHalfAnHourBeforeTheStart) {
    OpenSlot(14, 30);
    ChooseItem(dialog, Dlg::kReminderChoice, 16);
    EXPECT_TRUE(IsShown(dialog, Dlg::kReminderDate));
    EXPECT_EQ(dialog.GetDate(Dlg::kReminderDate), CDate(15, 3, 2011));
    EXPECT_EQ(dialog.GetText(Dlg::kReminderTime), "14:00 Uhr");
    ChooseItem(dialog, Dlg::kRecurrence, 2);
    EXPECT_TRUE(IsShown(dialog, Dlg::kLimitDate));
}

// EditTermin through the editor as a person would fill it in.
class EditTerminTest : public testutil::DialogTest {
protected:
    // EditTermin's modal editor is run by this runner. fill edits it, then accept() runs the
    // dialog's own checks, and the runner returns whatever result they leave, so a refused OK
    // gives 0 and not kIdOk.
    void Answer(std::function<void(Dlg&)> fill) {
        // fill is captured by value so the runner still holds it after Answer returns.
        SetModalRunner([fill](CNewDialog& opened) {
            // A dynamic_cast to a reference throws std::bad_cast if EditTermin opened some other
            // dialog type, and that fails the test.
            auto& editor = dynamic_cast<Dlg&>(opened);
            fill(editor);
            opened.accept();
            return opened.result();
        });
    }
};

// Moving an all-day end to 18.03, before the 20.03 start, is not refused. The record stays
// all-day, and its end is set to the start, making it one day long.
TEST_F(EditTerminTest, AllDayEndBeforeStartIsStoredAsOneDay) {
    CTermin record = testutil::Entry(kTerminAllDay, CDate(20, 3, 2011), CDate(22, 3, 2011));
    Answer([](Dlg& editor) { editor.SetDate(Dlg::kEndDate, CDate(18, 3, 2011)); });
    ASSERT_TRUE(EditTermin(record, nullptr));
    EXPECT_EQ(record.kind, kTerminAllDay);
    EXPECT_EQ(record.endDate, CDate(20, 3, 2011));
}

// One row for each case: a timed record at 0:10 on start, its recurrence, the reminder-list item
// chosen, and the reminder moment EditTermin must compute.
struct ReminderRow {
    const char* name;
    CDate start;  // at 0:10
    int recurrence;
    int choice;
    CDate reminderDate;
    CTimeOfDay reminderTime;
};

// The clock stands at Tuesday, 15.03.2011, 10:20.
const ReminderRow kReminderRows[] = {
    {"QuarterHourBeforeMidnightStart", CDate(16, 3, 2011), kRecurrenceNone, 4, CDate(15, 3, 2011), CTimeOfDay(23, 55)},
    // Today's occurrence at 0:10 has gone: the reminder is for next Tuesday's.
    {"WeeklyPastTodaysLead", CDate(4, 1, 2011), kRecurrenceWeekly, 4, CDate(21, 3, 2011), CTimeOfDay(23, 55)},
    {"WeeklyDayBeforeNextThursday", CDate(6, 1, 2011), kRecurrenceWeekly, 10, CDate(16, 3, 2011), CTimeOfDay(0, 10)},
};

class EditTerminReminderTest : public EditTerminTest, public ::testing::WithParamInterface<ReminderRow> {};

// Each row checks the computed moment. A second edit then changes only the note and must leave a
// stored reminder untouched.
TEST_P(EditTerminReminderTest, ChosenReminderIsComputedAndTheSchedulerTold) {
    const ReminderRow& row = GetParam();
    CTermin record = testutil::Timed(row.start, 0, 10, "Nachtzug", row.recurrence);
    // Row one: its item gives 23:55 on 15.03, 15 minutes before 0:10 on 16.03. Row three: the
    // series began Thursday 06.01, the next occurrence is 17.03, and the reminder is the day
    // before at 0:10.
    Answer([&row](Dlg& editor) { ChooseItem(editor, Dlg::kReminderChoice, row.choice); });
    ASSERT_TRUE(EditTermin(record, nullptr));
    EXPECT_EQ(testutil::Iso(record.reminderDate), testutil::Iso(row.reminderDate));
    EXPECT_EQ(record.reminderTime, row.reminderTime);
    // Not stored yet: the scheduler reads it from the file at its next check.
    EXPECT_TRUE(ReminderScheduler::Get().RescanNeeded());

    // Unchanged choice, date and time: the stored moment stays.
    record.reminderDate = CDate(1, 3, 2011);
    // The moment is set to 8:00 on 01.03, which no choice here computes, so any recomputation
    // would show.
    record.reminderTime = CTimeOfDay(8, 0);
    // Only the note changes; the choice, date and time fields keep what Initialize put in them.
    Answer([](Dlg& editor) { editor.SetText(Dlg::kText, "Nachtzug nach Wien"); });
    ASSERT_TRUE(EditTermin(record, nullptr));
    EXPECT_EQ(record.text.str(), "Nachtzug nach Wien");
    EXPECT_EQ(record.reminderDate, CDate(1, 3, 2011));
    EXPECT_EQ(record.reminderTime, CTimeOfDay(8, 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, EditTerminReminderTest, ::testing::ValuesIn(kReminderRows), testutil::RowName());

// The record's repeat (16.03, 8:50) is cleared together with its choice by an unchanged edit. A
// copy whose repeat lies on 15.03 keeps repeat choice 2.
TEST_F(EditTerminTest, RepeatAfterTheNewReminderIsDroppedAndKeptOtherwise) {
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 9, 0);
    record.reminderChoice = 4;
    record.reminderDate = CDate(15, 3, 2011);
    record.reminderTime = CTimeOfDay(8, 45);
    record.repeatChoice = 2;
    record.repeatDate = CDate(16, 3, 2011);
    record.repeatTime = CTimeOfDay(8, 50);
    // kept is copied after all fields are set, so it differs from record only in its repeat date.
    CTermin kept = record;
    kept.repeatDate = CDate(15, 3, 2011);
    // An empty fill accepts the editor exactly as Initialize filled it.
    Answer([](Dlg&) {});
    ASSERT_TRUE(EditTermin(record, nullptr));
    EXPECT_EQ(record.repeatChoice, 0);
    EXPECT_TRUE(record.repeatDate.IsEmpty());
    EXPECT_TRUE(record.repeatTime.IsEmpty());
    // The runner from Answer is still installed, so this second EditTermin is accepted unchanged
    // too.
    ASSERT_TRUE(EditTermin(kept, nullptr));
    EXPECT_EQ(kept.repeatChoice, 2);
}

// For a new record the group box preselects the stored LastGroup 2. Choosing group 3 stores it in
// the record and as the new LastGroup.
TEST_F(EditTerminTest, NewRecordStartsInLastGroupAndRemembersTheChosenOne) {
    data.Setting("LastGroup", 2);
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 9, 0);
    int shownGroup = -1;
    Answer([&shownGroup](Dlg& editor) {
        // The group number is read from the selected item's data, and FindItemData maps group 3
        // back to its row.
        shownGroup = editor.GetItemData(Dlg::kGroup, editor.GetCurSel(Dlg::kGroup));
        ChooseItem(editor, Dlg::kGroup, editor.FindItemData(Dlg::kGroup, 3));
    });
    ASSERT_TRUE(EditTermin(record, nullptr));
    EXPECT_EQ(shownGroup, 2);
    EXPECT_EQ(record.group, 3);
    EXPECT_EQ(CGlobalDaten().GetLastGroup(), 3);
}

// One row per end-time case: the opening times, the end typed or a text-only edit, the answer to
// the end-before-start question, whether it was asked, EditTermin's return, and the end held
// afterwards.
struct PastMidnightRow {
    const char* name;
    CTimeOfDay openStart;
    CTimeOfDay openEnd;
    const char* typedEnd;  // nullptr: only the text is changed
    int answer;
    bool asked;
    bool stored;
    CTimeOfDay storedEnd;
};

// The question is skipped for an end of 0:00. For an overnight pair already stored (22:00 to
// 1:00), it is asked only once the end field is changed.
const PastMidnightRow kPastMidnightRows[] = {
    {"EarlierEndConfirmedIsStoredAsTyped", {15, 0}, {15, 30}, "14:00", kIdYes, true, true, {14, 0}},
    {"EarlierEndRefusedStoresNothing", {15, 0}, {15, 30}, "14:00", kIdNo, true, false, {15, 30}},
    {"EndAtMidnightIsNoQuestion", {23, 0}, {23, 30}, "0:00", kIdNo, false, true, {0, 0}},
    {"LaterEndIsNoQuestion", {15, 0}, {15, 30}, "16:00", kIdNo, false, true, {16, 0}},
    {"OvernightTimesKeptAreNotAskedAgain", {22, 0}, {1, 0}, nullptr, kIdNo, false, true, {1, 0}},
    {"OvernightEndMovedIsAskedAgain", {22, 0}, {1, 0}, "2:00", kIdYes, true, true, {2, 0}},
};

class EditTerminPastMidnightTest : public EditTerminTest, public ::testing::WithParamInterface<PastMidnightRow> {};

TEST_P(EditTerminPastMidnightTest, EndBeforeStartIsAskedAbout) {
    const PastMidnightRow& row = GetParam();
    // Timed takes the hour and minute separately, so openStart is split.
    CTermin record = testutil::Timed(CDate(15, 3, 2011), row.openStart.GetHour(), row.openStart.GetMinute(), "Nachtschicht");
    // The end is set after Timed so the overnight rows can open with an end that lies before their
    // start.
    record.endTime = row.openEnd;
    messages.answer = row.answer;
    // Rows without a typed end change only the note, so the end field still holds the stored time.
    Answer([&row](Dlg& editor) {
        if (row.typedEnd != nullptr) editor.SetText(Dlg::kEndTime, row.typedEnd);
        else editor.SetText(Dlg::kText, "Nachtschicht am Empfang");
    });
    // After a kIdNo the editor refuses accept, the runner returns 0, and EditTermin reports false
    // with the end still at 15:30.
    EXPECT_EQ(EditTermin(record, nullptr), row.stored);
    EXPECT_EQ(messages.texts, row.asked ? std::vector<std::string>{LoadText(39720)} : std::vector<std::string>{});
    EXPECT_EQ(record.startTime, row.openStart);
    EXPECT_EQ(record.endTime, row.storedEnd);
    EXPECT_EQ(record.endDate, CDate(15, 3, 2011)) << "a timed appointment keeps one date";
}

INSTANTIATE_TEST_SUITE_P(Rows, EditTerminPastMidnightTest, ::testing::ValuesIn(kPastMidnightRows), testutil::RowName());

// The runner changes the note but returns kIdCancel without accepting. EditTermin reports false
// and the record keeps "alt", so edits reach the record only on an accepted editor.
TEST_F(EditTerminTest, CancelLeavesTheRecord) {
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 9, 0, "alt");
    SetModalRunner([](CNewDialog& opened) {
        opened.SetText(Dlg::kText, "neu");
        return kIdCancel;
    });
    EXPECT_FALSE(EditTermin(record, nullptr));
    EXPECT_EQ(record.text.str(), "alt");
}

// The group box ends with a new-group entry that has no swatch. Choosing it runs the group editor:
// a cancel restores the previous group 1, and an accepted name and colour create group 5, select
// it and save it.
TEST_F(TerminEditDlgTest, NewGroupEntryMakesAndSelectsTheGroupOrRestoresTheOldOne) {
    dialog.Values().group = 1;
    OpenSlot(9, 0);
    const int newEntry = dialog.FindItemData(Dlg::kGroup, CGruppenListe::kNewGroupValue);
    ASSERT_EQ(newEntry, dialog.ItemCount(Dlg::kGroup) - 1);
    EXPECT_EQ(dialog.GroupBox()->ItemColor(newEntry), CGruppenListe::kNoSwatchColor);

    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    ChooseItem(dialog, Dlg::kGroup, newEntry);
    EXPECT_EQ(dialog.GetItemData(Dlg::kGroup, dialog.GetCurSel(Dlg::kGroup)), 1);

    // The colour chooser is replaced so the choose button yields 0x0000FF without a real picker.
    // It is cleared again right after the choice.
    SetColorChooser([](std::uint32_t, QWidget*) { return std::optional<std::uint32_t>(0x0000FF); });
    SetModalRunner([](CNewDialog& opened) {
        opened.SetText(CGruppeEditDlg::kNameEdit, "Reise");
        testutil::ClickControl(opened, CGruppeEditDlg::kChooseButton);
        opened.accept();
        return opened.result();
    });
    ChooseItem(dialog, Dlg::kGroup, newEntry);
    SetColorChooser({});
    const int selected = dialog.GetCurSel(Dlg::kGroup);
    EXPECT_EQ(dialog.GetItemData(Dlg::kGroup, selected), 5);
    EXPECT_EQ(dialog.ItemText(Dlg::kGroup, selected), "Reise");
    EXPECT_EQ(dialog.GroupBox()->ItemColor(selected), 0x0000FFu);
    // A freshly loaded list reads the stored table, so this shows the group was written, not only
    // added to the box.
    CGruppenListe saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetName(5), "Reise");
}

// Contact 45 from the fake list shows by name. Removing it empties the field, hides the remove
// button, zeroes contactNumber and sets the contact type to -1.
TEST_F(TerminEditDlgTest, ContactFieldShowsTheLinkedContact) {
    testutil::FakeContacts contacts;
    contacts.contacts = {{45, 0, "Erika Muster", CDate()}};
    // The chosen contact program is not installed: "..." says so.
    testutil::TempFolder noPrograms;
    // XDG_CONFIG_HOME points at an empty folder before RedetectContactSources runs, so detection
    // finds no contact program.
    testutil::ScopedEnv configHome("XDG_CONFIG_HOME", noPrograms.Path());
    RedetectContactSources();
    CGlobalDaten().SetKontaktTyp(2);
    dialog.Values().contactNumber = 45;
    OpenSlot(9, 0);
    EXPECT_EQ(dialog.GetText(Dlg::kContact), "Erika Muster");
    EXPECT_TRUE(IsShown(dialog, Dlg::kRemoveContact));
    // With no program found, "..." shows one message, and the linked contact stays until it is
    // removed.
    ClickControl(dialog, Dlg::kChooseContact);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(1064));
    ClickControl(dialog, Dlg::kRemoveContact);
    EXPECT_EQ(dialog.GetText(Dlg::kContact), "");
    EXPECT_FALSE(IsShown(dialog, Dlg::kRemoveContact));
    EXPECT_EQ(dialog.Values().contactNumber, 0);
    EXPECT_EQ(CGlobalDaten().GetKontaktTyp(), -1);
}

}  // namespace
}  // namespace orvalo
