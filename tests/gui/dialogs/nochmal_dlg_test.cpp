// The repeat dialog's "nochmal am:": a moment that has come already is refused.

#include "gui/dialogs/nochmal_dlg.h"

#include <gtest/gtest.h>

#include "core/util/string_table.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

// A date and the time as typed into the dialog, whether OK is taken, and which control gets focus
// after a refusal (0 in accepted rows, where it is not read).
struct MomentRow {
    const char* name;
    CDate date;
    const char* time;
    bool accepted;
    int focused;  // when refused
};

// The clock stands at Tuesday, 15.03.2011, 10:20.
const MomentRow kMoments[] = {
    {"MinuteAgo", CDate(15, 3, 2011), "10:19", false, CNochmalDlg::kTime},
    {"ThisMinute", CDate(15, 3, 2011), "10:20", false, CNochmalDlg::kTime},
    {"Yesterday", CDate(14, 3, 2011), "23:00", false, CNochmalDlg::kDate},
    {"NextMinute", CDate(15, 3, 2011), "10:21", true, 0},
    {"TomorrowEarlier", CDate(16, 3, 2011), "8:00", true, 0},
};

class NochmalMomentTest : public testutil::DialogTest, public ::testing::WithParamInterface<MomentRow> {};

TEST_P(NochmalMomentTest, PastMomentIsRefusedWithAMessage) {
    const MomentRow& row = GetParam();
    // The on-date mode is the one whose date and time fields are checked on OK.
    CNochmalDlg dialog(CNochmalDlg::kOnDate);
    dialog.show();
    dialog.SetDate(CNochmalDlg::kDate, row.date);
    dialog.SetText(CNochmalDlg::kTime, row.time);
    // OK runs the check against the fixed clock. A moment not after 10:20 today is refused,
    // including 10:20 itself.
    dialog.accept();
    if (row.accepted) {
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(dialog.result(), kIdOk);
        // Date returns the date as it was accepted.
        EXPECT_EQ(dialog.Date(), row.date);
        return;
    }
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LoadText(39722));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // Focus goes to the field at fault: the time on the same day, the date when the day itself has
    // passed.
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(row.focused));
}

INSTANTIATE_TEST_SUITE_P(Rows, NochmalMomentTest, ::testing::ValuesIn(kMoments), testutil::RowName());

class NochmalDlgTest : public testutil::DialogTest {};

// The user corrects a refused moment; the reminder keeps the one accepted.
TEST_F(NochmalDlgTest, RemindAgainTakesOnlyAMomentToCome) {
    // Stores the on-date mode under "Nochmal", so the dialog that RemindAgain opens starts with
    // the date and time fields the runner fills in.
    data.Setting("Nochmal", CNochmalDlg::kOnDate);
    int tries = 0;
    SetModalRunner([&tries](CNewDialog& opened) {
        opened.SetDate(CNochmalDlg::kDate, CDate(15, 3, 2011));
        // 9:30 is before the clock's 10:20 and is refused. 11:45 is later and ends the loop, so
        // `tries` reaches 2.
        for (const char* time : {"9:30", "11:45"}) {
            opened.SetText(CNochmalDlg::kTime, time);
            opened.accept();
            ++tries;
            if (opened.result() == kIdOk) break;
        }
        return opened.result();
    });
    // A 10:30 appointment whose reminder at 10:15 has already come.
    CTermin record = testutil::Timed(CDate(15, 3, 2011), 10, 30);
    record.reminderChoice = 4;
    record.reminderDate = CDate(15, 3, 2011);
    record.reminderTime = CTimeOfDay(10, 15);
    ASSERT_TRUE(RemindAgain(record, nullptr));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(messages.texts, std::vector<std::string>{LoadText(39722)});
    // The repeat fields hold the accepted 11:45, not the refused 9:30.
    EXPECT_EQ(record.repeatChoice, CNochmalDlg::kOnDate);
    EXPECT_EQ(record.repeatDate, CDate(15, 3, 2011));
    EXPECT_EQ(record.repeatTime, CTimeOfDay(11, 45));
}

}  // namespace
}  // namespace orvalo
