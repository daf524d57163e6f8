/*
 * Compares table rows by the plain text of their sort column according to the column's sort type.
 * Each comparison reads both texts anew into a number, date, time or day-month key. Ties are
 * broken by the row data, so repeated sorts give the same order. TrailingNumber supplies the key
 * of types 7 and 8, and FitColumns divides a client width among the columns.
 */
#include "core/util/list_order.h"

#include <charconv>
#include <numeric>
#include <string>

#include "core/util/cp1252.h"
#include "core/util/date.h"
#include "core/util/time_of_day.h"

namespace orvalo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Sign(long long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int CompareTexts(std::string_view a, std::string_view b) {
    // Lower-cases both texts as UTF-8 and compares them byte by byte; Sign folds compare's result
    // of any size into -1, 0 or 1.
    return Sign(Utf8ToLower(a).compare(Utf8ToLower(b)));
}

double ReadNumber(std::string_view text) {
    std::string decimal(text);
    for (char& c : decimal)
        if (c == ',') c = '.';
    std::size_t start = decimal.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    // A leading '+' is skipped because from_chars does not accept one. Text it cannot start
    // reading gives 0, and characters after the number are ignored, so "3,5 kg" reads as 3.5.
    if (decimal[start] == '+') ++start;
    double value = 0;
    // from_chars ignores the locale: "1.5" is one and a half under de_DE too.
    const auto result = std::from_chars(decimal.data() + start, decimal.data() + decimal.size(), value);
    return result.ec == std::errc() ? value : 0;
}

CDate ReadDate(std::string_view text) {
    CDate date;
    if (!text.empty()) date.Parse(text);
    return date;
}

int CompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Empty dates come first; two empty dates are equal.
int CompareDates(const CDate& a, const CDate& b) {
    // When either date is empty: b's emptiness minus a's gives -1 if only a is empty, 1 if only b
    // is, and 0 if both are.
    if (a.IsEmpty() || b.IsEmpty()) return Sign(static_cast<int>(b.IsEmpty()) - static_cast<int>(a.IsEmpty()));
    return a < b ? -1 : (b < a ? 1 : 0);
}

int DayMonthKey(std::string_view text) {
    const CDate date = ReadDate(text);
    // Month times 32 plus day keeps every day of a month below the next month: 31 March gives
    // 3*32+31 = 127, and 1 April gives 129.
    return date.IsEmpty() ? 0 : date.GetMonth() * 32 + date.GetDay();
}

int TimeKey(std::string_view text) {
    CTimeOfDay time;
    time.Parse(text);
    return time.GetMinutes();
}

}  // namespace

int CompareRows(int sortType, const SortCell& a, const SortCell& b, bool stableTies) {
    int order = 0;
    switch (sortType) {
        case kSortText: return CompareTexts(a.text, b.text);
        case kSortNumber: order = CompareNumbers(ReadNumber(a.text), ReadNumber(b.text)); break;
        case kSortNumberDown: order = -CompareNumbers(ReadNumber(a.text), ReadNumber(b.text)); break;
        case kSortDate: order = CompareDates(ReadDate(a.text), ReadDate(b.text)); break;
        // The mirror image: empty dates last, the others from the latest.
        case kSortDateDown: order = -CompareDates(ReadDate(a.text), ReadDate(b.text)); break;
        case kSortTime: order = Sign(TimeKey(a.text) - TimeKey(b.text)); break;
        case kSortDayMonth: order = Sign(DayMonthKey(a.text) - DayMonthKey(b.text)); break;
        case kSortTrailingNumber:
        case kSortTrailingNumberDown: {
            const long long difference = static_cast<long long>(TrailingNumber(a.text)) - TrailingNumber(b.text);
            // Returns at once, so the tie-break by row data never applies here; equal numbers
            // compare by text, ascending for both directions.
            if (difference != 0) return sortType == kSortTrailingNumber ? Sign(difference) : -Sign(difference);
            return CompareTexts(a.text, b.text);
        }
        default: return 0;
    }
    // Text and trailing-number types have already returned, so only types 1 to 6 reach this
    // tie-break.
    if (order != 0 || !stableTies || a.data == b.data) return order;
    const bool descending = sortType == kSortNumberDown || sortType == kSortDateDown;
    const int byData = a.data < b.data ? -1 : 1;
    return descending ? -byData : byData;
}

int TrailingNumber(std::string_view text) {
    std::size_t last = text.size();
    while (last > 0 && !IsDigit(text[last - 1])) --last;
    if (last == 0) return ParseLeadingInt(text);
    // `stop` walks back over digits and blanks before the last digit.
    std::size_t stop = last - 1;
    // For "Woche 10": last is 8 and stop starts at 7. The '1' moves stop to 6 and the blank moves
    // it to 5, then 'e' stops the walk, so " 10" is read.
    for (int steps = 0; steps < 10 && stop > 0; ++steps) {
        const char before = text[stop - 1];
        if (!IsDigit(before) && before != ' ') break;
        --stop;
    }
    if (stop == 0) return ParseLeadingInt(text);
    return ParseLeadingInt(text.substr(stop));
}

std::optional<std::vector<int>> FitColumns(const std::vector<int>& preferred, int stretchColumn, int clientWidth) {
    const long long sum = std::accumulate(preferred.begin(), preferred.end(), 0LL);
    if (sum == 0 || clientWidth <= 0) return std::nullopt;
    std::vector<int> widths = preferred;
    if (sum >= clientWidth) return widths;
    const bool stretches = stretchColumn >= 0 && stretchColumn < static_cast<int>(widths.size());
    if (!stretches) {
        // Integer scaling truncates: preferred {100, 100} in 300 pixels gives {150, 150}, but {1,
        // 1} in 3 pixels gives {1, 1}.
        for (int& width : widths) width = static_cast<int>(static_cast<long long>(width) * clientWidth / sum);
        return widths;
    }
    // Preferred {100, 50}, client 300, stretch column 0: 100 + 300 - 150 - 2 = 248; the result is
    // never below 0.
    const long long stretched = widths[stretchColumn] + clientWidth - sum - 2;
    widths[stretchColumn] = static_cast<int>(std::max(0LL, stretched));
    return widths;
}

}  // namespace orvalo
