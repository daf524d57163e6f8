#pragma once
// The order and the column widths of the program's tables. A table column has
// a sort type that says how its cell texts compare; each row carries a 32-bit
// value (its row data) that is unique in its table and breaks ties.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvalo {

enum ListSortType : int {
    kSortText = 0,            // lower-cased texts, byte by byte
    kSortNumber = 1,          // "," read as ".", then a decimal number; unreadable: 0
    kSortDate = 2,            // a date in the current date format; empty dates first
    kSortTime = 3,            // a time of day
    kSortDayMonth = 4,        // a date by month and day; the year is ignored
    kSortNumberDown = 5,      // as kSortNumber, descending
    kSortDateDown = 6,        // as kSortDate, descending; empty dates last
    kSortTrailingNumber = 7,  // TrailingNumber, equal numbers by text
    kSortTrailingNumberDown = 8,  // descending; equal numbers by text, ascending
};

// One row as the comparison sees it: the plain text of the sort column and the row data.
struct SortCell {
    std::string_view text;
    std::uint32_t data = 0;
};

// Negative when a comes before b, positive when after, 0 when they are equal.
// With stableTies, rows of types 1 to 6 with equal keys are ordered by their
// data (smaller first, for the descending types 5 and 6 larger first). Two
// empty dates are equal keys. A type outside 0..8 makes every row equal.
int CompareRows(int sortType, const SortCell& a, const SortCell& b, bool stableTies);

// The number at the end of a text ("Woche 10" gives 10): the digits before
// the last digit, with blanks among them, up to 10 characters back. A text
// without a digit, or whose number reaches back to its start, is read from its
// start (0 when it does not begin with a number).
int TrailingNumber(std::string_view text);

// The widths of the columns in a client area of clientWidth pixels: when the
// preferred widths fill it or more, the preferred widths (the table scrolls);
// otherwise the stretch column (0..n-1) takes the spare width less 2 pixels,
// or, with no stretch column, every column grows in proportion. Nothing when
// the preferred widths add up to 0 or the client area has no width.
std::optional<std::vector<int>> FitColumns(const std::vector<int>& preferred, int stretchColumn, int clientWidth);

}  // namespace orvalo
