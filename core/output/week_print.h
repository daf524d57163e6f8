#pragma once
// The printed form of one week: seven weekday columns on A4 pages, laid out
// from the same arrangement the week view draws. A week with more rows than
// a page holds continues on further pages, each with the title, the weekday
// headers and the hour marks of its rows.

#include "core/calendar/week_layout.h"
#include "core/output/day_print.h"
#include "core/output/print_doc.h"

namespace orvalo {

// The margins the week page prints with.
constexpr PrintMargins kWeekPrintMargins{20, 10, 10, 10};

struct WeekPrintInput {
    const CTerminList& list;
    const WeekLayout& layout;
};

// The rows of the week that one page holds within the margins.
int WeekPrintRowsPerPage(const PrintMargins& margins);

// Adds the week's drawing commands to the document (which the caller empties first).
void PrintWeek(CPrintDoc& document, const WeekPrintInput& week, const PrintMargins& margins);

// Fills the shared occurrence cache for the week of the date and its
// neighbours, as the week page does, and prints the week.
void PrintStoredWeek(CPrintDoc& document, const CDate& date, const PrintMargins& margins);

}  // namespace orvalo
