#pragma once
// The printed birthday month: a title, one row per day with its number and
// the birthdays of the day side by side in their group colours.

#include <vector>

#include "core/calendar/birthday_month.h"
#include "core/output/day_print.h"
#include "core/output/print_doc.h"

namespace orvalo {

// The margins the birthdays page prints with.
constexpr PrintMargins kBirthdayPrintMargins{20, 10, 15, 10};

// Adds the month (its first day) with the arranged entries to the document
// (which the caller empties first), on an A4 page within the margins.
void PrintBirthdayMonth(CPrintDoc& document, const CDate& month, const std::vector<BirthdayMonthItem>& items,
                        const PrintMargins& margins);

// Reads the birthdays from the record file (and the contact source the data
// folder shows) and prints the month of the date as the birthdays page would.
void PrintStoredBirthdayMonth(CPrintDoc& document, const CDate& date, const PrintMargins& margins);

}  // namespace orvalo
