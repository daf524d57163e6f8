// Birthday and anniversary texts and the anniversary in a range.

#include "core/calendar/birthdays.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;

// One case of the texts: the entry, the year it is shown in, and the expected short title and
// longer text. The rows leave the age out when the year is the event's own year, 0, or earlier,
// and the title keeps only the first line.
struct TextRow {
    const char* name;
    CTermin entry;
    int year;
    std::string title;
    std::string text;
};

// A function-local static, so the rows are built once and the returned reference stays valid for
// ValuesIn.
const std::vector<TextRow>& TextRows() {
    static const std::vector<TextRow> rows = {
        {"BirthdayWithAge", Birthday(CDate(12, 3, 1970), "Anna"), 2010, "40. Geb. Anna", "Anna\n40. Geburtstag"},
        {"BirthdayInItsOwnYear", Birthday(CDate(12, 3, 1970), "Anna"), 1970, "Geb. Anna", "Anna\nGeburtstag"},
        {"BirthdayInSearchMode", Birthday(CDate(12, 3, 1970), "Anna"), 0, "Geb. Anna", "Anna\nGeburtstag"},
        {"BirthdayBeforeBirth", Birthday(CDate(12, 3, 1970), "Anna"), 1960, "Geb. Anna", "Anna\nGeburtstag"},
        {"BirthdayWithSecondLine", Birthday(CDate(12, 3, 1970), "Anna\nSchwester"), 2010, "40. Geb. Anna",
         "Anna\nSchwester\n40. Geburtstag"},
        {"Anniversary", Birthday(CDate(5, 6, 1985), "Hochzeit", 1), 2010, "Hochzeit (25.)", "25.Hochzeit"},
        {"AnniversaryInItsOwnYear", Birthday(CDate(5, 6, 1985), "Hochzeit", 1), 1985, "Hochzeit", "Hochzeit"},
        {"ExternalBirthday", Entry(kTerminExternalBirthday, CDate(1, 1, 2000), CDate(), 0, "Otto"), 2025,
         "25. Geb. Otto", "Otto\n25. Geburtstag"},
        {"AppointmentFirstLineOnly", Entry(kTerminTimed, CDate(1, 1, 2000), CDate(), 0, "Zahnarzt\r\nDr. Weiß"), 2025,
         "Zahnarzt", "Zahnarzt\r\nDr. Weiß"},
        {"AllDayNoAge", Entry(kTerminAllDay, CDate(1, 1, 2000), CDate(), 0, "Urlaub"), 2025, "Urlaub", "Urlaub"},
    };
    return rows;
}

// GoogleTest finds this PrintTo by argument lookup and uses it to print a parameter, so a failure
// shows the row's name instead of the raw bytes of a CTermin.
void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

class BirthdayTextTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(BirthdayTextTest, TitleAndText) {
    EXPECT_EQ(TitleWithAge(GetParam().entry, GetParam().year), GetParam().title);
    EXPECT_EQ(TextWithAge(GetParam().entry, GetParam().year), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, BirthdayTextTest, ::testing::ValuesIn(TextRows()), testutil::RowName());

struct AnniversaryRow {
    const char* name;
    CDate date;
    CDate from;
    CDate to;
    CDate expected;
};

// In these rows the result has the day and month of date in the year of from, or in the year of to
// when the range crosses New Year and the month lies in that year. So 2 January goes to 2010, 30
// December to 2009, and 5 January to 2010 even though it is past the range. In a common year 29
// February becomes 28 February.
const AnniversaryRow kAnniversaries[] = {
    {"InTheYearOfFrom", CDate(12, 3, 1970), CDate(1, 3, 2010), CDate(31, 3, 2010), CDate(12, 3, 2010)},
    {"WeekOverNewYear", CDate(2, 1, 1975), CDate(28, 12, 2009), CDate(3, 1, 2010), CDate(2, 1, 2010)},
    {"DecemberDayOfTheSameWeek", CDate(30, 12, 1975), CDate(28, 12, 2009), CDate(3, 1, 2010), CDate(30, 12, 2009)},
    {"LeapDayInACommonYear", CDate(29, 2, 1980), CDate(22, 2, 2010), CDate(28, 2, 2010), CDate(28, 2, 2010)},
    {"LeapDayInALeapYear", CDate(29, 2, 1980), CDate(27, 2, 2012), CDate(4, 3, 2012), CDate(29, 2, 2012)},
    {"OutsideTheRangeStillGivesADate", CDate(5, 1, 1975), CDate(28, 12, 2009), CDate(3, 1, 2010), CDate(5, 1, 2010)},
    {"NoStartDate", CDate(), CDate(1, 3, 2010), CDate(31, 3, 2010), CDate()},
};

class AnniversaryInTest : public ::testing::TestWithParam<AnniversaryRow> {};

TEST_P(AnniversaryInTest, DayAndMonthInTheRangesYear) {
    EXPECT_EQ(AnniversaryIn(Birthday(GetParam().date, "x"), GetParam().from, GetParam().to), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Dates, AnniversaryInTest, ::testing::ValuesIn(kAnniversaries), testutil::RowName());

// 2010 - 1980 gives 30; a year before the event and an empty date both give 0 instead of a
// negative count.
TEST(AgeInYear, YearsSinceTheEventNeverNegative) {
    EXPECT_EQ(AgeInYear(Birthday(CDate(29, 2, 1980), "x"), 2010), 30);
    EXPECT_EQ(AgeInYear(Birthday(CDate(29, 2, 1980), "x"), 1979), 0);
    EXPECT_EQ(AgeInYear(Birthday(CDate(), "x"), 2010), 0);
}

}  // namespace
}  // namespace orvalo
