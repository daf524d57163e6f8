#pragma once
// The printed form of one day: all 24 hours on an A4 page, laid out from the
// same arrangement the day view draws, with square boxes and no selection.

#include "core/calendar/day_layout.h"
#include "core/output/print_doc.h"

namespace orvalo {

struct PrintMargins {
    int left = 0;  // millimetres
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsNone() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// The A4 page within the margins (the whole page when there are none).
PrintRect PrintableRect(const PrintMargins& margins);
// The rectangle moved inwards by dx on the left and right, dy at the top and bottom.
PrintRect Shrunk(const PrintRect& rect, int dx, int dy);

// The margins the day page prints with.
constexpr PrintMargins kDayPrintMargins{20, 10, 10, 10};

struct DayPrintInput {
    const CTerminList& list;
    const DayLayout& layout;
    CDate date;
    int workBegin = 8;  // hours outside begin..end (the end hour included) are shaded
    int workEnd = 20;
};

// Adds the day's drawing commands to the document (which the caller empties first).
void PrintDay(CPrintDoc& document, const DayPrintInput& day, const PrintMargins& margins);

// Reads the day's entries from the record file and prints it as the day page would.
void PrintStoredDay(CPrintDoc& document, const CDate& date, int workBegin, int workEnd, const PrintMargins& margins);

}  // namespace orvalo
