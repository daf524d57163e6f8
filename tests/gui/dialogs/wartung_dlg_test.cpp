// The maintenance dialog: its default cut-off, its questions and what the
// clean-up deletes.

#include "gui/dialogs/wartung_dlg.h"

#include <gtest/gtest.h>

#include "core/calendar/termin.h"
#include "core/util/string_table.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

using Dlg = CWartungDlg;

// One row: a day and the cut-off the dialog proposes on it.
struct CutOffRow {
    const char* name;
    CDate today;
    CDate cutOff;
};

class WartungCutOffTest : public ::testing::TestWithParam<CutOffRow> {};

// The cut-off is the first of the month six months back: a today in month 6 gives the first of
// month 12 in the year before, a today in month 1 the first of month 7 in the year before.
TEST_P(WartungCutOffTest, SixMonthsBeforeTheCurrentMonth) {
    EXPECT_EQ(Dlg::DefaultCutOff(GetParam().today), GetParam().cutOff);
}

const CutOffRow kCutOffRows[] = {
    {"December", CDate(13, 12, 2026), CDate(1, 6, 2026)},
    {"July", CDate(31, 7, 2026), CDate(1, 1, 2026)},
    {"JuneIntoTheYearBefore", CDate(1, 6, 2026), CDate(1, 12, 2025)},
    {"January", CDate(15, 1, 2027), CDate(1, 7, 2026)},
};
INSTANTIATE_TEST_SUITE_P(Rows, WartungCutOffTest, ::testing::ValuesIn(kCutOffRows), testutil::RowName());

class WartungDlgTest : public testutil::DialogTest {
protected:
    // Stores the appointments of the clean-up's edge cases around 1 June 2011.
    void StoreRecords() {
        // ASSERT_TRUE inside the lambda only leaves the lambda, so StoreRecords goes on after a
        // failed insert.
        const auto store = [](CTermin record, bool done) {
            record.done = done;
            ASSERT_TRUE(record.Insert());
        };
        // Ends the day before the cut-off the first test sets; the only record deleted there.
        store(testutil::Entry(kTerminAllDay, CDate(30, 5, 2011), CDate(31, 5, 2011), 0, "endete 31. Mai"), true);
        // Ends on the cut-off day itself and is kept, so ending before the cut-off is strict.
        store(testutil::Entry(kTerminAllDay, CDate(30, 5, 2011), CDate(1, 6, 2011), 0, "endete 1. Juni"), true);
        // Recurring and birthday entries are kept although they began long before, since only
        // one-off appointments go.
        store(testutil::Timed(CDate(10, 1, 2011), 9, 0, "Serie seit Januar", kRecurrenceWeekly), true);
        store(testutil::Birthday(CDate(3, 3, 1970), "Geburtstag"), true);
        // Starts before the cut-off but ends after it, so it is kept.
        store(testutil::Entry(kTerminAllDay, CDate(20, 5, 2011), CDate(10, 6, 2011), 0, "über den Stichtag"), true);
        // Not done: kept while the only-done box is checked.
        store(testutil::Timed(CDate(2, 5, 2011), 9, 0, "offen"), false);
    }
    static std::vector<std::string> Remaining() {
        std::vector<std::string> titles;
        CTermin record;
        while (record.NextRecord()) titles.push_back(record.GetTitle());
        return titles;
    }
};

TEST_F(WartungDlgTest, OnlyDoneOneOffAppointmentsThatEndedBeforeTheCutOffGo) {
    StoreRecords();
    Dlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.GetDate(Dlg::kDateEdit), CDate(1, 9, 2010)) << "the default on 15 March 2011";
    // The only-done box starts checked.
    EXPECT_EQ(dialog.GetCheck(Dlg::kOnlyDoneBox), 1);
    EXPECT_TRUE(testutil::IsShown(dialog, Dlg::kAfterDateLabel));
    testutil::SaveSnapshot(dialog.RenderClient(), "wartung_de");
    dialog.SetDate(Dlg::kDateEdit, CDate(1, 6, 2011));
    testutil::ClickControl(dialog, Dlg::kCleanUpButton);
    // One question naming the date, then the result with the number deleted, 1.
    EXPECT_EQ(messages.texts, (std::vector<std::string>{FormatText(1085, CDate(1, 6, 2011).Format()), FormatText(1086, 1)}));
    // After the clean-up the dialog closes with OK and Deleted reports the count.
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Deleted(), 1);
    EXPECT_EQ(Remaining(), (std::vector<std::string>{"endete 1. Juni", "Serie seit Januar", "Geburtstag",
                                                     "über den Stichtag", "offen"}));
}

TEST_F(WartungDlgTest, EveryAppointmentUpToNextWeekIsAskedTwiceAndCancelKeepsThemAll) {
    StoreRecords();
    Dlg dialog;
    dialog.show();
    const CDate nextWeek(22, 3, 2011);
    dialog.SetDate(Dlg::kDateEdit, nextWeek);
    // With the only-done box cleared the first question changes and a second question follows.
    dialog.SetCheck(Dlg::kOnlyDoneBox, 0);
    std::vector<int> answers = {kIdOk, kIdCancel};
    // Answers are taken in order: OK to the first question, Cancel to the second.
    SetMessageResponder([&](const MessageRequest& request) {
        messages.texts.push_back(request.text);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    testutil::ClickControl(dialog, Dlg::kCleanUpButton);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{FormatText(1084, nextWeek.Format()), FormatText(1087, nextWeek.Format())}));
    // -1 is what Deleted gives when the second question is cancelled, and all six records remain.
    EXPECT_EQ(dialog.Deleted(), -1);
    EXPECT_EQ(Remaining().size(), 6u);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WartungDlgTest, WithoutADateNothingIsAskedOrDeleted) {
    StoreRecords();
    Dlg dialog;
    dialog.show();
    // A short date typed by hand.
    dialog.SetText(Dlg::kDateEdit, "1.6.11");
    testutil::LeaveControl(dialog, Dlg::kDateEdit);
    EXPECT_EQ(dialog.GetText(Dlg::kDateEdit), CDate(1, 6, 2011).Format()) << "leaving the edit shows the date in full";
    // Text that is no date: clicking asks nothing and deletes nothing.
    dialog.SetText(Dlg::kDateEdit, "kein Datum");
    testutil::ClickControl(dialog, Dlg::kCleanUpButton);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(Remaining().size(), 6u);
}

TEST_F(WartungDlgTest, EnglishEndsTheSentenceWithTheDate) {
    // The German dialog is built before the language changes so the two layouts can be compared.
    Dlg german;
    german.show();
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    Dlg dialog;
    dialog.show();
    // In English the label after the date edit is hidden, since the sentence ends with the date.
    EXPECT_FALSE(testutil::IsShown(dialog, Dlg::kAfterDateLabel));
    EXPECT_GT(dialog.ControlRect(Dlg::kDateEdit).left, german.ControlRect(Dlg::kDateEdit).left)
        << "the longer English text pushes the date along";
    testutil::SaveSnapshot(dialog.RenderClient(), "wartung_en");
}

}  // namespace
}  // namespace orvalo
