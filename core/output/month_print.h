#pragma once
// The printed form of one month: the grid of six weeks with the holidays and
// up to three entry lines a day, laid out from the same arrangement the month
// view draws, without today, selection or symbols.

#include "core/calendar/month_layout.h"
#include "core/output/day_print.h"
#include "core/output/print_doc.h"

namespace orvalo {

// The margins the month page prints with.
constexpr PrintMargins kMonthPrintMargins{15, 10, 15, 10};

// Adds the shown month of the arrangement (its page 1) to the document (which
// the caller empties first). The month is laid out on a page of 210 x 250 mm
// within the margins; margins of all 0 take that whole page.
void PrintMonth(CPrintDoc& document, const MonthLayout& layout, const PrintMargins& margins);

// Reads the entries of the three months around the date's month from the
// record file and prints that month as the month page would.
void PrintStoredMonth(CPrintDoc& document, const CDate& date, const PrintMargins& margins);

}  // namespace orvalo
