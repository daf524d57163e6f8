// CTimeOfDay.

#include "core/util/time_of_day.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// Show prints the raw hour and minute with snprintf, or "empty". This lets the tables check a
// time's state without Format's language-dependent suffix.
std::string Show(const CTimeOfDay& time) {
    if (time.IsEmpty()) return "empty";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", time.GetHour(), time.GetMinute());
    return text;
}

// The empty time holds hour -1 and minute 0. It still counts as valid, gives -1 minutes and
// formats as an empty text. It packs to 0x00FF, which is hour -1 as the byte 0xFF in the low byte
// and minute 0 in the high byte.
TEST(CTimeOfDay, NewTimeIsEmpty) {
    const CTimeOfDay time;
    EXPECT_TRUE(time.IsEmpty());
    EXPECT_TRUE(time.IsValid());
    EXPECT_EQ(time.GetHour(), -1);
    EXPECT_EQ(time.GetMinute(), 0);
    EXPECT_EQ(time.GetMinutes(), -1);
    EXPECT_EQ(time.Format(), "");
    EXPECT_EQ(time.PackTime(), 0x00FF);
}

// Set accepts hours 0 to 23 and minutes 0 to 59, plus exactly (-1, 0) for the empty time. Every
// other pair returns false and leaves the time as it was.
TEST(CTimeOfDay, SetTable) {
    struct Row {
        int hour, minute;
        const char* expected;  // "fails": false, unchanged (07:07)
    };
    const std::vector<Row> rows = {
        {0, 0, "00:00"},   {23, 59, "23:59"}, {14, 5, "14:05"}, {-1, 0, "empty"},  {24, 0, "fails"},
        {12, 60, "fails"}, {-1, 5, "fails"},  {-2, 0, "fails"}, {12, -1, "fails"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.hour << ":" << row.minute);
        // Each row starts from 07:07, so a failed Set shows up as an unchanged time.
        CTimeOfDay time(7, 7);
        const bool ok = time.Set(row.hour, row.minute);
        EXPECT_EQ(ok, std::string(row.expected) != "fails");
        EXPECT_EQ(Show(time), ok ? row.expected : "07:07");
    }
}

// GetMinutes is hour times 60 plus minute: 14 * 60 + 5 = 845. SetMinutes accepts 0 to 1439, and -1
// for the empty time. The values 1440 and -5 fail and leave 00:00 in place.
TEST(CTimeOfDay, Minutes) {
    CTimeOfDay time(14, 5);
    EXPECT_EQ(time.GetMinutes(), 845);
    EXPECT_TRUE(time.SetMinutes(1439));
    EXPECT_EQ(Show(time), "23:59");
    EXPECT_TRUE(time.SetMinutes(0));
    EXPECT_EQ(Show(time), "00:00");
    EXPECT_FALSE(time.SetMinutes(1440));
    EXPECT_EQ(Show(time), "00:00");
    EXPECT_FALSE(time.SetMinutes(-5));
    EXPECT_TRUE(time.SetMinutes(-1));  // the empty time's minutes
    EXPECT_TRUE(time.IsEmpty());
}

TEST(CTimeOfDay, NowComesFromTheClock) {
    // Both SetNow and the static Now read the clock that ScopedFixedClock pins for this test.
    testutil::ScopedFixedClock clock(2025, 7, 15, 9, 41);
    CTimeOfDay time;
    time.SetNow();
    EXPECT_EQ(Show(time), "09:41");
    EXPECT_EQ(CTimeOfDay::Now(), time);
}

// Adding and subtracting wrap modulo 1440. For example, 23:45 is 1425 minutes, plus 30 is 1455,
// minus 1440 is 15, which gives 00:15. A step of 1500 acts as 60, and 00:00 minus 1439 gives 1,
// which is 00:01.
TEST(CTimeOfDay, AddAndSubtractMinutesWrapAroundMidnight) {
    struct Row {
        int hour, minute, n;
        const char* added;
        const char* subtracted;
    };
    const std::vector<Row> rows = {
        {23, 45, 30, "00:15", "23:15"}, {0, 2, 5, "00:07", "23:57"},     {12, 0, 0, "12:00", "12:00"},
        {12, 0, 1440, "12:00", "12:00"}, {12, 0, 1500, "13:00", "11:00"}, {0, 0, 1439, "23:59", "00:01"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.hour << ":" << row.minute << " +/- " << row.n);
        CTimeOfDay time(row.hour, row.minute);
        time.AddMinutes(row.n);
        EXPECT_EQ(Show(time), row.added);
        // Set restores the starting time, since AddMinutes has already moved it.
        time.Set(row.hour, row.minute);
        time.SubtractMinutes(row.n);
        EXPECT_EQ(Show(time), row.subtracted);
    }
    // The empty time stays empty under both adding and subtracting.
    CTimeOfDay empty;
    empty.AddMinutes(30);
    empty.SubtractMinutes(30);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CTimeOfDay, MinutesBetween) {
    // The result is this time minus the other in minutes: 870 - 735 = 135. If either time is
    // empty, the result is 0.
    EXPECT_EQ(CTimeOfDay(14, 30).MinutesBetween(CTimeOfDay(12, 15)), 135);
    EXPECT_EQ(CTimeOfDay(12, 15).MinutesBetween(CTimeOfDay(14, 30)), -135);
    EXPECT_EQ(CTimeOfDay(12, 15).MinutesBetween(CTimeOfDay()), 0);
    EXPECT_EQ(CTimeOfDay().MinutesBetween(CTimeOfDay(12, 15)), 0);
}

TEST(CTimeOfDay, Comparisons) {
    const CTimeOfDay empty;
    const CTimeOfDay midnight(0, 0);
    const CTimeOfDay a(9, 30);
    const CTimeOfDay b(10, 0);
    EXPECT_TRUE(a == CTimeOfDay(9, 30));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(a >= a);
    EXPECT_FALSE(b <= a);
    // Times order by hour first, then by minute, so 09:59 comes before 10:00.
    EXPECT_TRUE(CTimeOfDay(9, 59) < b);
    // The empty time compares as hour -1, before 00:00.
    EXPECT_TRUE(empty < midnight);
    EXPECT_TRUE(midnight > empty);
    EXPECT_TRUE(empty == CTimeOfDay());
    EXPECT_FALSE(empty == midnight);
}

TEST(CTimeOfDay, PackAndUnpack) {
    // The hour goes into the low byte and the minute into the high byte. So 14:05 gives 0x05 << 8
    // | 0x0E = 0x050E, and 23:59 gives 0x3B17.
    EXPECT_EQ(CTimeOfDay(14, 5).PackTime(), 0x050E);
    EXPECT_EQ(CTimeOfDay(0, 0).PackTime(), 0x0000);
    EXPECT_EQ(CTimeOfDay(23, 59).PackTime(), 0x3B17);
    EXPECT_EQ(CTimeOfDay().PackTime(), 0x00FF);

    CTimeOfDay time;
    EXPECT_TRUE(time.UnpackTime(0));
    EXPECT_EQ(Show(time), "00:00");  // 0 is midnight, not empty
    EXPECT_TRUE(time.UnpackTime(0x050E));
    EXPECT_EQ(Show(time), "14:05");
    EXPECT_TRUE(time.UnpackTime(0x00FF));
    EXPECT_TRUE(time.IsEmpty());
    time.Set(8, 0);
    // The bad values are hour 24, minute 60, hour byte 0xFF with a nonzero minute, and hour byte
    // 0xFE. Each of them fails and keeps 08:00.
    for (std::uint16_t bad : {std::uint16_t{0x0018}, std::uint16_t{0x3C00}, std::uint16_t{0x05FF},
                              std::uint16_t{0x00FE}}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(time.UnpackTime(bad));
        EXPECT_EQ(Show(time), "08:00");
    }
    // Every minute of the day must survive packing and unpacking. ASSERT stops at the first
    // mismatch instead of reporting up to 1440 of them.
    for (int minutes = 0; minutes < 1440; ++minutes) {
        CTimeOfDay original;
        original.SetMinutes(minutes);
        CTimeOfDay copy;
        ASSERT_TRUE(copy.UnpackTime(original.PackTime()));
        ASSERT_EQ(copy, original);
    }
}

TEST(CTimeOfDay, Format) {
    // Under the default German table, Format appends " Uhr".
    EXPECT_EQ(CTimeOfDay(14, 5).Format(), "14:05 Uhr");
    EXPECT_EQ(CTimeOfDay(0, 0).Format(), "00:00 Uhr");
}

TEST(CTimeOfDay, FormatFollowsTheInterfaceLanguage) {
    // With the table at index 2 of lang_termin.ini loaded, Format writes the bare time without "
    // Uhr".
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    ASSERT_TRUE(GetLanguageTable().IsLoaded());
    EXPECT_EQ(CTimeOfDay(14, 5).Format(), "14:05");
}

TEST(CTimeOfDay, ParseTable) {
    struct Row {
        const char* text;
        const char* expected;  // "fails": false, unchanged (07:07)
    };
    const std::vector<Row> rows = {
        {"8", "08:00"},          {"830", "08:30"},     {"08:30", "08:30"},    {"8:30", "08:30"},
        {"930", "09:30"},        {"1745", "17:45"},    {"0000", "00:00"},     {"14:30 Uhr", "14:30"},
        {"9 Uhr", "09:00"},      {"23", "23:00"},      {"23:59", "23:59"},    {"", "empty"},
        {"8:", "08:00"},         // ':' as the last character: the whole text is the hour
        // Hour and minute apart by ':', '.', ',' or a blank, with one or two hour digits alike.
        {"10.45", "10:45"},      {"9.30", "09:30"},    {"10,45", "10:45"},    {"10 45", "10:45"},
        {"9 30", "09:30"},       {"10.45 Uhr", "10:45"}, {"7.5", "07:05"},    {" 9.30", "09:30"},
        {" 10:30", "10:30"},     {"10:", "10:00"},     {"10.", "10:00"},      {"8.", "08:00"},
        {"23.59", "23:59"},      {"23.60", "fails"},   {"24.00", "fails"},    {"-1.00", "fails"},
        {":30", "00:30"},        {" 930", "09:30"},
        {"24:00", "fails"},      {"12:60", "fails"},   {"2400", "fails"},     {"960", "fails"},
        {"24", "fails"},         {"-1", "fails"},      {"-1:00", "fails"},    {"99999", "fails"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "\"" << row.text << "\"");
        CTimeOfDay time(7, 7);
        const bool ok = time.Parse(row.text);
        EXPECT_EQ(ok, std::string(row.expected) != "fails");
        EXPECT_EQ(Show(time), ok ? row.expected : "07:07");
    }
}

// Format's output, " Uhr" included, must parse back to the same time for every minute of the day.
TEST(CTimeOfDay, FormatParsesBack) {
    for (int minutes = 0; minutes < 1440; ++minutes) {
        CTimeOfDay original;
        original.SetMinutes(minutes);
        CTimeOfDay parsed;
        ASSERT_TRUE(parsed.Parse(original.Format()));
        ASSERT_EQ(parsed, original);
    }
}

}  // namespace
}  // namespace orvalo
