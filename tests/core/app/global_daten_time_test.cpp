// CGlobalDaten: "TerminBegin"/"TerminEnde" as times of day, and the week
// numbering rule taken from "KW".

#include <gtest/gtest.h>

#include "core/app/global_daten.h"
#include "core/util/date.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Checks how CGlobalDaten keeps the begin and end of the appointment day as minutes after midnight
// in a data.ini inside a temporary folder, and how it turns them into CTimeOfDay values. The
// fixture points a fresh settings object at that file before each test. Minute values outside 0 to
// 1439, and -1, read back as the empty time. The last test writes KW, applies it as the global
// week number rule and checks one date's week under each rule.
class GlobalDatenTimes : public ::testing::Test {
protected:
    GlobalDatenTimes() { settings.SetFile(folder / "data.ini", true); }
    testutil::TempFolder folder;
    CGlobalDaten settings;
};

TEST_F(GlobalDatenTimes, DefaultsAreEightAndTwenty) {
    EXPECT_EQ(settings.GetTerminBeginTime(), CTimeOfDay(8, 0));
    EXPECT_EQ(settings.GetTerminEndeTime(), CTimeOfDay(20, 0));
}

TEST_F(GlobalDatenTimes, MinutesBecomeTimesAndBack) {
    ASSERT_TRUE(settings.SetTerminBeginTime(CTimeOfDay(7, 45)));
    // 7:45 is 7 × 60 + 45 = 465 minutes.
    EXPECT_EQ(settings.GetTerminBegin(), 465);
    EXPECT_EQ(settings.GetTerminBeginTime(), CTimeOfDay(7, 45));
    ASSERT_TRUE(settings.SetTerminEndeTime(CTimeOfDay(23, 59)));
    EXPECT_EQ(settings.GetTerminEnde(), 1439);
    EXPECT_EQ(settings.GetTerminEndeTime(), CTimeOfDay(23, 59));
    // Only the two keys set here are written, in the order they were set, with CRLF line endings;
    // the 8:00 and 20:00 defaults were never stored.
    EXPECT_EQ(folder.Read("data.ini"), "[GLOBAL]\r\nTerminBegin=465\r\nTerminEnde=1439\r\n");
}

TEST_F(GlobalDatenTimes, NoTimeIsMinusOne) {
    ASSERT_TRUE(settings.SetTerminBeginTime(CTimeOfDay()));
    EXPECT_EQ(settings.GetTerminBegin(), -1);
    EXPECT_TRUE(settings.GetTerminBeginTime().IsEmpty());
    ASSERT_TRUE(settings.SetTerminEnde(-1));
    EXPECT_TRUE(settings.GetTerminEndeTime().IsEmpty());
}

TEST_F(GlobalDatenTimes, ValuesThatAreNoTimeGiveTheEmptyTime) {
    // 1440 is the first value past 23:59, so like the negative -5 it names no time of day.
    for (int value : {1440, 5000, -5}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(settings.SetTerminBegin(value));
        EXPECT_TRUE(settings.GetTerminBeginTime().IsEmpty());
    }
    EXPECT_EQ(CGlobalDaten::TimeFromMinutes(0), CTimeOfDay(0, 0));
    EXPECT_EQ(CGlobalDaten::TimeFromMinutes(1439), CTimeOfDay(23, 59));
}

TEST_F(GlobalDatenTimes, WeekRuleComesFromKW) {
    testutil::ScopedWeekRule restore(2);
    ASSERT_TRUE(settings.SetKW(0));
    // ApplyWeekNumberRuleSetting returns the rule it installed, and GetWeekNumberRule then reports
    // the same rule.
    EXPECT_EQ(ApplyWeekNumberRuleSetting(settings), 0);
    EXPECT_EQ(GetWeekNumberRule(), 0);
    // The same date gets week 1, 52 or 53 depending on the rule, so this one date tells the three
    // rules apart.
    EXPECT_EQ(CDate(1, 1, 2010).WeekNumber(), 1);
    ASSERT_TRUE(settings.SetKW(1));
    EXPECT_EQ(ApplyWeekNumberRuleSetting(settings), 1);
    EXPECT_EQ(CDate(1, 1, 2010).WeekNumber(), 52);
    ASSERT_TRUE(settings.SetKW(7));  // out of range: ISO
    EXPECT_EQ(ApplyWeekNumberRuleSetting(settings), 2);
    EXPECT_EQ(CDate(1, 1, 2010).WeekNumber(), 53);
}

}  // namespace
}  // namespace orvalo
