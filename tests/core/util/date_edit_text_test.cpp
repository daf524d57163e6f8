// The text-box binding of dates and times.

#include "core/util/date_edit_text.h"

#include <gtest/gtest.h>

#include "support/scoped_globals.h"

namespace orvalo {
namespace {

TEST(DateEditText, ShowsTheFormat) {
    EXPECT_EQ(DateToEditText(CDate(5, 3, 2010)), "05.03.2010");
    EXPECT_EQ(DateToEditText(CDate()), "");
    EXPECT_EQ(TimeToEditText(CTimeOfDay(8, 30)), "08:30 Uhr");
    EXPECT_EQ(TimeToEditText(CTimeOfDay()), "");
    // Under format 4, 5 March 2010 reads "03-05-2010". The guard restores the previous format when
    // it goes out of scope.
    testutil::ScopedDateFormat format(4);
    EXPECT_EQ(DateToEditText(CDate(5, 3, 2010)), "03-05-2010");
}

TEST(DateEditText, ReadsDatesBackOrGivesTheEmptyDate) {
    // The clock is fixed so that a missing month or year is filled from 15 July 2025.
    testutil::ScopedFixedClock clock(2025, 7, 15);
    EXPECT_EQ(DateFromEditText("5.3.2010"), CDate(5, 3, 2010));
    EXPECT_EQ(DateFromEditText("05.03.2010"), CDate(5, 3, 2010));
    // A lone day takes the month and year of the fixed today, so "5" becomes 5.7.2025.
    EXPECT_EQ(DateFromEditText("5"), CDate(5, 7, 2025));
    EXPECT_TRUE(DateFromEditText("").IsEmpty());
    // A three-digit year is refused, which gives the empty date.
    EXPECT_TRUE(DateFromEditText("5.3.999").IsEmpty());
    EXPECT_TRUE(DateFromEditText("Montag").IsEmpty());
    testutil::ScopedDateFormat format(3);
    // Format 3 reads the month first, so "3/5/2010" is 5 March and a month of 13 is refused.
    EXPECT_EQ(DateFromEditText("3/5/2010"), CDate(5, 3, 2010));
    EXPECT_TRUE(DateFromEditText("13/5/2010").IsEmpty());
}

TEST(DateEditText, ReadsTimesBackOrGivesTheEmptyTime) {
    EXPECT_EQ(TimeFromEditText("08:30 Uhr"), CTimeOfDay(8, 30));
    // Four digits without a separator read as hours and minutes.
    EXPECT_EQ(TimeFromEditText("1745"), CTimeOfDay(17, 45));
    EXPECT_TRUE(TimeFromEditText("").IsEmpty());
    EXPECT_TRUE(TimeFromEditText("25:00").IsEmpty());
}

TEST(DateEditText, ReadsAtMost63Characters) {
    testutil::ScopedFixedClock clock(2025, 7, 15);
    // The year starts at the 64th character and is not read: today's year.
    const std::string text = "5.3" + std::string(60, ' ') + ".2010";
    // "5.3" plus 60 spaces fills all 63 characters, so ".2010" is cut off entirely.
    EXPECT_EQ(DateFromEditText(text), CDate(5, 3, 2025));
    // Here 61 characters come before ".2010", so only ".2" fits in the 63 characters read. The
    // year digit "2" comes back as 2002.
    EXPECT_EQ(DateFromEditText("5.3" + std::string(58, ' ') + ".2010"), CDate(5, 3, 2002));
    // Characters, not bytes: each "ä" is two bytes in UTF-8.
    const std::string umlauts = std::string("5.3") + [] {
        std::string s;
        for (int i = 0; i < 59; ++i) s += "\xC3\xA4";
        return s;
    }() + ".2010";
    // "5.3" plus 59 two-byte letters is 62 characters, and the "." makes 63. The prefix therefore
    // ends after the dot: 3 + 118 + 1 bytes.
    EXPECT_EQ(EditTextPrefix(umlauts).size(), 3u + 59u * 2u + 1u);
    EXPECT_EQ(EditTextPrefix("short"), "short");
    EXPECT_EQ(EditTextPrefix(std::string(100, 'x')).size(), 63u);
    // A time text longer than 63 characters is cut as well.
    EXPECT_EQ(TimeFromEditText("12:" + std::string(60, ' ') + "30"), CTimeOfDay(12, 0));
}

}  // namespace
}  // namespace orvalo
