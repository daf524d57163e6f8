#pragma once
// The printed form of one year: twelve small month calendars, three across
// and four down, each day in the colour of its group and holidays with red
// numbers, laid out from the same table the year view draws, without today
// or selection marks.

#include "core/calendar/year_layout.h"
#include "core/output/day_print.h"
#include "core/output/print_doc.h"

namespace orvalo {

// The margins the year page prints with.
constexpr PrintMargins kYearPrintMargins{20, 10, 10, 10};

// Adds the shown year of the table (its page 1) to the document (which the
// caller empties first), on an A4 page within the margins.
void PrintYear(CPrintDoc& document, const YearLayout& layout, const PrintMargins& margins);

// Reads the year's entries from the record file and prints it as the year page would.
void PrintStoredYear(CPrintDoc& document, int year, const PrintMargins& margins);

}  // namespace orvalo
