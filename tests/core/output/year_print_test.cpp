#include "core/output/year_print.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"

namespace orvalo {
namespace {

using testutil::Entry;

constexpr std::uint32_t kDark = PackRgb(0, 0, 128);
constexpr std::uint32_t kLight = PackRgb(255, 255, 200);

// With margins 20/10/10/10 the page is (200, 100, 2000, 2870); a 10-point
// line is 42 high and a digit 19 wide. Below the year (100..226) a month
// takes 600 x 661, a day 80 x 77, and day numbers keep 21 from the right.
// December is the third month of the fourth row: its box starts at (1419, 2251).
PrintRect DecemberDay(int day) {
    const int cell = 1 + day - 1;  // 1 December 2026 is a Tuesday
    const int left = 1419 + cell % 7 * 80;
    const int top = 2251 + (2 + cell / 7) * 77;
    return {left, top, left + 80, top + 77};
}

class YearPrintTest : public ::testing::Test {
protected:
    YearPrintTest() {
        data.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
        CFeiertage::Reset();
        CGruppenListe::Get().SetColor(1, kDark);
        CGruppenListe::Get().SetColor(2, kLight);
    }
    ~YearPrintTest() override {
        CGruppenListe::Get().Load();
        CFeiertage::Reset();
    }

    void Print(const std::vector<CTermin>& entries, int year = 2026) {
        CTerminList list;
        for (const CTermin& entry : entries) list.AddCopy(entry);
        YearLayout layout;
        LayoutYears(list, year, layout);
        PrintYear(document, layout, kYearPrintMargins);
    }
    std::optional<CPrintCommand> Text(const std::string& text, const PrintRect& rect) const {
        for (const CPrintCommand& command : document.PageCommands(0))
            if (command.kind == PrintCommandKind::Text && command.text == text && command.rect == rect) return command;
        return std::nullopt;
    }
    std::optional<CPrintCommand> FillAt(const PrintRect& rect) const {
        for (const CPrintCommand& command : document.PageCommands(0))
            if (command.kind == PrintCommandKind::Fill && command.rect == rect) return command;
        return std::nullopt;
    }
    static CTermin AllDay(const CDate& day, int group) {
        CTermin entry = Entry(kTerminAllDay, day, day);
        entry.group = group;
        return entry;
    }

    testutil::ScopedDataFolder data;
    CPrintDoc document;
};

TEST_F(YearPrintTest, TheYearItsMonthsAndWeekdays) {
    Print({});
    EXPECT_EQ(document.PrintPageCount(), 1);
    const auto year = Text("2026", {200, 100, 2000, 226});
    ASSERT_TRUE(year.has_value());
    EXPECT_EQ(year->size, 16);
    // January's box starts at (219, 268): its name in the first row, "Mo" in the second.
    const auto january = Text("Januar", {219, 268, 781, 345});
    ASSERT_TRUE(january.has_value());
    EXPECT_EQ(january->size, 10);
    EXPECT_TRUE(Text("Mo", {219, 345, 299, 422}).has_value());
    EXPECT_TRUE(Text("Dezember", {1419, 2251, 1981, 2328}).has_value());
    bool lineUnderWeekdays = false;
    for (const CPrintCommand& line : document.PageCommands(0))
        lineUnderWeekdays = lineUnderWeekdays || (line.kind == PrintCommandKind::Line &&
                                                  line.rect == PrintRect{219, 421, 781, 421} &&
                                                  line.color == MakeRgb(204, 204, 204));
    EXPECT_TRUE(lineUnderWeekdays);
}

struct PrintedDay {
    const char* name;
    int day;
    std::optional<std::uint32_t> fill;
    std::uint32_t number;
};

// Christmas in a dark group shows a white number, Boxing Day in a light group
// a red one; a holiday without entries is red, a plain day black.
TEST_F(YearPrintTest, DaysTakeTheirGroupsAndHolidayColours) {
    Print({AllDay(CDate(25, 12, 2026), 1), AllDay(CDate(26, 12, 2026), 2), AllDay(CDate(23, 12, 2026), 1)});
    const PrintedDay rows[] = {
        {"HolidayInADarkGroup", 25, kDark, PackRgb(255, 255, 255)},
        {"HolidayInALightGroup", 26, kLight, PackRgb(192, 0, 0)},
        {"DarkGroup", 23, kDark, PackRgb(255, 255, 255)},
        {"PlainDay", 24, std::nullopt, PackRgb(0, 0, 0)},
    };
    for (const PrintedDay& row : rows) {
        SCOPED_TRACE(row.name);
        const PrintRect d = DecemberDay(row.day);
        const auto number = Text(std::to_string(row.day), {d.left, d.top, d.right - 21, d.bottom});
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->color, PrintColorOf(row.number));
        const auto fill = FillAt({d.left + 4, d.top + 7, d.right - 4, d.bottom - 7});
        ASSERT_EQ(fill.has_value(), row.fill.has_value());
        if (fill) EXPECT_EQ(fill->color, PrintColorOf(*row.fill));
    }
}

TEST_F(YearPrintTest, TheStoredYearAsTheFileHoldsIt) {
    CTermin trip = Entry(kTerminAllDay, CDate(20, 12, 2026), CDate(9, 1, 2027), 0, "Reise");
    trip.group = 1;
    ASSERT_TRUE(trip.Insert());
    PrintStoredYear(document, 2026, kYearPrintMargins);
    EXPECT_TRUE(Text("2026", {200, 100, 2000, 226}).has_value());
    for (const int day : {20, 31}) {
        const PrintRect d = DecemberDay(day);
        const auto fill = FillAt({d.left + 4, d.top + 7, d.right - 4, d.bottom - 7});
        ASSERT_TRUE(fill.has_value()) << day;
        EXPECT_EQ(fill->color, PrintColorOf(kDark));
    }
    const PrintRect before = DecemberDay(19);
    EXPECT_FALSE(FillAt({before.left + 4, before.top + 7, before.right - 4, before.bottom - 7}).has_value());
}

}  // namespace
}  // namespace orvalo
