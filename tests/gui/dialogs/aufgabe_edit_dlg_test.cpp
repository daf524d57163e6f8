// The task editor: what it shows of a task, what OK and Cancel do with it,
// and its calendar buttons.

#include "gui/dialogs/aufgabe_edit_dlg.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>

#include "core/calendar/aufgabe.h"
#include "gui/toolkit/date_picker.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using Dlg = CAufgabeEditDlg;

// Start 1 March 2011, due 31 May 2011, important set; done keeps its default, which the tests show
// as an unchecked box (0).
CAufgabe SampleTask() {
    CAufgabe task;
    task.text = "Steuer\nbis Mai";
    task.startDate = CDate(1, 3, 2011);
    task.dueDate = CDate(31, 5, 2011);
    task.important = true;
    return task;
}

// Drives the task editor through the modal runner from DialogTest, so no window is actually waited
// on.
class AufgabeEditDlgTest : public testutil::DialogTest {
protected:
    // Runs the editor on the task with the user's changes, confirmed or not.
    bool Edit(CAufgabe& task, const std::function<void(CNewDialog&)>& change, bool confirm) {
        // The runner stands in for the dialog's modal loop: it gets the opened dialog, records
        // what it shows, applies the user's changes, then either returns kIdCancel without
        // touching OK or clicks OK and returns the dialog's own result.
        SetModalRunner([&](CNewDialog& opened) {
            EXPECT_NE(dynamic_cast<Dlg*>(&opened), nullptr);
            // Read before `change` runs, so `shown` holds what the dialog filled in from the task.
            shown = {opened.GetText(Dlg::kText), opened.GetCheck(Dlg::kImportant), opened.GetCheck(Dlg::kDone),
                     opened.GetText(Dlg::kStart), opened.GetText(Dlg::kDue)};
            change(opened);
            if (!confirm) return kIdCancel;
            // Clicking the real OK button runs the dialog's own OK handling, which is what writes
            // the fields back into the task.
            opened.ControlAs<QPushButton>(kIdOk)->click();
            return opened.result();
        });
        // EditAufgabe opens the editor through the runner above; the tests expect true only after
        // OK.
        return EditAufgabe(task, nullptr);
    }

    // What the editor showed on opening; the check boxes come back as 0 or 1.
    struct Shown {
        std::string text;
        int important = 0;
        int done = 0;
        std::string start;
        std::string due;
    } shown;
};

TEST_F(AufgabeEditDlgTest, ShowsTheTaskAndTakesTheChangesOnOk) {
    CAufgabe task = SampleTask();
    const bool confirmed = Edit(
        task,
        [](CNewDialog& d) {
            d.SetText(Dlg::kText, "Steuer\nbis Juni");
            // Clicking toggles each box, so important goes from set to clear and done from clear
            // to set.
            testutil::ClickControl(d, Dlg::kImportant);
            testutil::ClickControl(d, Dlg::kDone);
            // Dates are typed in the same day.month.year form the dialog shows, as in
            // "01.03.2011".
            d.SetText(Dlg::kDue, "30.06.2011");
        },
        true);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(shown.text, "Steuer\nbis Mai");
    EXPECT_EQ(shown.important, 1);
    EXPECT_EQ(shown.done, 0);
    EXPECT_EQ(shown.start, "01.03.2011");
    EXPECT_EQ(shown.due, "31.05.2011");
    EXPECT_EQ(task.text, "Steuer\nbis Juni");
    EXPECT_FALSE(task.important);
    EXPECT_TRUE(task.done);
    // The start field was not edited, so the date read back from it equals the original.
    EXPECT_EQ(task.startDate, CDate(1, 3, 2011));
    EXPECT_EQ(task.dueDate, CDate(30, 6, 2011));
    EXPECT_TRUE(messages.texts.empty());
}

// Each row starts from a fresh sample task; empty text, words and blanks must all turn into empty
// dates while OK still succeeds.
TEST_F(AufgabeEditDlgTest, EmptyOrUnreadableDatesBecomeNoDateWithoutAMessage) {
    const struct {
        const char* start;
        const char* due;
    } rows[] = {{"", ""}, {"morgen", "bald"}, {"  ", "keins"}};
    for (const auto& row : rows) {
        CAufgabe task = SampleTask();
        EXPECT_TRUE(Edit(
            task,
            [&](CNewDialog& d) {
                d.SetText(Dlg::kStart, row.start);
                d.SetText(Dlg::kDue, row.due);
            },
            true));
        EXPECT_TRUE(task.startDate.IsEmpty()) << row.start;
        EXPECT_TRUE(task.dueDate.IsEmpty()) << row.due;
    }
    // Checked once after all three rows, so none of them may have raised a message box.
    EXPECT_TRUE(messages.texts.empty());
}

// Edits are made in the dialog, but without OK nothing is written back and EditAufgabe returns
// false.
TEST_F(AufgabeEditDlgTest, CancelLeavesTheTaskAsItWas) {
    CAufgabe task = SampleTask();
    EXPECT_FALSE(Edit(
        task,
        [](CNewDialog& d) {
            d.SetText(Dlg::kText, "anders");
            d.SetText(Dlg::kStart, "");
        },
        false));
    EXPECT_EQ(task.text, "Steuer\nbis Mai");
    EXPECT_EQ(task.startDate, CDate(1, 3, 2011));
    EXPECT_TRUE(task.important);
}

// Built without EditAufgabe: Values() is filled, Initialize() shows it, and a due date is then
// typed over the edit, so the picker's start date shows where it reads from.
TEST_F(AufgabeEditDlgTest, CalendarButtonsPickFromTheEditsDate) {
    Dlg dialog;
    dialog.Values().startDate = CDate(1, 3, 2011);
    dialog.Initialize();
    dialog.SetText(Dlg::kDue, "20.04.2011");
    QDate offered;
    SetModalRunner([&](CNewDialog& opened) {
        auto& picker = dynamic_cast<CMyKalenderDlg&>(opened);
        offered = picker.Calendar()->selectedDate();
        picker.Calendar()->setSelectedDate(QDate(2011, 4, 27));
        // setSelectedDate alone emits no clicked signal, so it is emitted by hand as a mouse click
        // would.
        emit picker.Calendar()->clicked(QDate(2011, 4, 27));
        return picker.result();
    });
    testutil::ClickControl(dialog, Dlg::kDueCal);
    EXPECT_EQ(offered, QDate(2011, 4, 20)) << "the typed date, not the one the dialog opened with";
    EXPECT_EQ(dialog.GetText(Dlg::kDue), "27.04.2011");
    // Only the field of the pressed calendar button changes; the start field keeps its value.
    EXPECT_EQ(dialog.GetText(Dlg::kStart), "01.03.2011");

    // Returning kIdCancel without touching the picker models closing it unchanged.
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    testutil::ClickControl(dialog, Dlg::kStartCal);
    EXPECT_EQ(dialog.GetText(Dlg::kStart), "01.03.2011") << "a cancelled picker changes nothing";
}

}  // namespace
}  // namespace orvalo
