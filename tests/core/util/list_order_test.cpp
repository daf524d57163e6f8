// The order of table rows by column type, the number at the end of a cell and
// the widths the columns get in a client area.

#include "core/util/list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::ScopedDateFormat;
using testutil::ScopedFixedClock;

struct Row {
    std::string text;
    std::uint32_t data;
};

// The row data in the order a stable sort by the column type gives.
std::vector<std::uint32_t> Sorted(int type, std::vector<Row> rows, bool stableTies = true) {
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return CompareRows(type, {a.text, a.data}, {b.text, b.data}, stableTies) < 0;
    });
    std::vector<std::uint32_t> order;
    for (const Row& row : rows) order.push_back(row.data);
    return order;
}

struct SortCase {
    const char* name;
    int type;
    std::vector<Row> rows;  // in list order
    std::vector<std::uint32_t> expected;
};

class CompareRowsTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(CompareRowsTable, SortsTheRows) {
    const ScopedDateFormat format(0);
    const ScopedFixedClock clock(2010, 6, 1);
    const SortCase& c = GetParam();
    EXPECT_EQ(Sorted(c.type, c.rows), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, CompareRowsTable,
    ::testing::Values(
        SortCase{"TextIgnoresCaseAndUmlautCase", kSortText,
                 {{"beta", 1}, {"Äpfel", 2}, {"Alpha", 3}, {"äpfel", 4}, {"alpha", 5}},
                 // Equal texts keep the list order: no tie on row data for texts.
                 {3, 5, 1, 2, 4}},
        SortCase{"NumberReadsCommaAsPoint", kSortNumber,
                 {{"10", 1}, {"2,5", 2}, {"x", 3}, {"2.25", 4}, {"-1", 5}},
                 {5, 3, 4, 2, 1}},
        SortCase{"NumberEqualKeysBySmallerData", kSortNumber, {{"1", 9}, {"1,0", 4}, {"0", 7}}, {7, 4, 9}},
        SortCase{"NumberDescendingEqualKeysByLargerData", kSortNumberDown,
                 {{"1", 4}, {"3", 1}, {"1", 9}}, {1, 9, 4}},
        SortCase{"DateEmptyFirstEqualDatesByData", kSortDate,
                 {{"03.05.2010", 5}, {"", 8}, {"01.05.2010", 7}, {"03.05.2010", 2}, {"", 3}},
                 {3, 8, 7, 2, 5}},
        SortCase{"DateDescendingEmptyLast", kSortDateDown,
                 {{"", 3}, {"01.05.2010", 7}, {"03.05.2010", 2}, {"03.05.2010", 5}, {"", 8}},
                 {5, 2, 7, 8, 3}},
        SortCase{"TimeOfDay", kSortTime, {{"14:30 - 15:00", 1}, {"9:05", 2}, {"", 3}, {"09:00", 4}},
                 {3, 4, 2, 1}},
        SortCase{"DayMonthIgnoresTheYear", kSortDayMonth,
                 {{"12.03.1970", 1}, {"01.12.1950", 2}, {"05.01.2020", 3}, {"12.03.2001", 4}},
                 {3, 1, 4, 2}},
        SortCase{"TrailingNumberWeekTwoBeforeTen", kSortTrailingNumber,
                 {{"Woche 10", 1}, {"Woche 2", 2}, {"Monat 2", 3}, {"ohne", 4}},
                 // Equal numbers fall back to the text: "Monat 2" before "Woche 2".
                 {4, 3, 2, 1}},
        SortCase{"TrailingNumberDescendingTiesByTextAscending", kSortTrailingNumberDown,
                 {{"Woche 2", 1}, {"Woche 10", 2}, {"Monat 2", 3}}, {2, 3, 1}},
        SortCase{"UnknownTypeKeepsTheOrder", 9, {{"b", 2}, {"a", 1}}, {2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompareRows, WithoutStableTiesEqualKeysAreEqual) {
    const ScopedDateFormat format(0);
    for (int type : {kSortNumber, kSortDate, kSortTime, kSortDayMonth, kSortNumberDown, kSortDateDown}) {
        const std::string text = type == kSortTime ? "10:00" : (type == kSortNumber || type == kSortNumberDown ? "4" : "02.02.2010");
        EXPECT_EQ(CompareRows(type, {text, 1}, {text, 2}, false), 0) << type;
        EXPECT_NE(CompareRows(type, {text, 1}, {text, 2}, true), 0) << type;
    }
}

TEST(CompareRows, IsAntisymmetricForEmptyDates) {
    // Two rows without a date are equal keys, whichever comes first.
    EXPECT_EQ(CompareRows(kSortDate, {"", 1}, {"", 2}, false), 0);
    EXPECT_EQ(CompareRows(kSortDateDown, {"", 1}, {"", 2}, false), 0);
    EXPECT_LT(CompareRows(kSortDate, {"", 1}, {"", 2}, true), 0);
    EXPECT_GT(CompareRows(kSortDate, {"", 2}, {"", 1}, true), 0);
}

TEST(CompareRows, NumbersIgnoreTheLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    // Under a decimal comma a locale-bound reader would stop at the point and see 1 twice.
    const int order = CompareRows(kSortNumber, {"1.5", 1}, {"1,25", 2}, false);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_GT(order, 0);
}

struct TrailingCase {
    const char* text;
    int expected;
};

TEST(TrailingNumber, ReadsTheNumberAtTheEnd) {
    const TrailingCase cases[] = {
        {"Woche 10", 10},    {"Woche 2", 2},       {"KW 12 Tag 3", 3},   {"12", 12},
        {"7 Tage", 7},       {"ohne Zahl", 0},     {"", 0},
        // Blanks may stand among the digits; reading stops at the first one.
        {"Nr. 1 2", 1},
        // Ten characters back at most: without the limit the scan would reach
        // the start and read the 7.
        {"7 123456789 5", 123456789},
        {"Abschnitt  4  ", 4},
        // A sign is no digit: it ends the scan.
        {"Saldo -5", 5}};
    for (const TrailingCase& c : cases) EXPECT_EQ(TrailingNumber(c.text), c.expected) << c.text;
}

struct FitCase {
    const char* name;
    std::vector<int> preferred;
    int stretch;
    int client;
    std::optional<std::vector<int>> expected;
};

TEST(FitColumns, ThreeCasesAndNothingToFit) {
    const FitCase cases[] = {
        {"wider than the client: preferred, scrolls", {100, 200}, 1, 250, std::vector<int>{100, 200}},
        {"exactly the client: preferred", {100, 150}, -1, 250, std::vector<int>{100, 150}},
        {"no stretch column: in proportion, truncated", {100, 50, 50}, -1, 301, std::vector<int>{150, 75, 75}},
        {"stretch column out of range counts as none", {10, 20}, 5, 60, std::vector<int>{20, 40}},
        {"stretch column takes the rest less 2", {100, 50, 50}, 1, 300, std::vector<int>{100, 148, 50}},
        {"stretch never negative", {1, 0}, 1, 2, std::vector<int>{1, 0}},
        {"no preferred width", {0, 0}, 0, 300, std::nullopt},
        {"no client width", {10, 20}, 0, 0, std::nullopt},
    };
    for (const FitCase& c : cases) EXPECT_EQ(FitColumns(c.preferred, c.stretch, c.client), c.expected) << c.name;
}

}  // namespace
}  // namespace orvalo
