#pragma once
// The day view's data and arrangement, apart from any screen: the entries of
// three consecutive days, and for one day the place of every entry in 48
// half-hour slots and up to ten side-by-side columns, with its colours. The
// screen view and the printout draw from the same arrangement.

#include <array>
#include <cstdint>
#include <string>

#include "core/calendar/termin_list.h"
#include "core/util/date.h"
#include "core/util/time_of_day.h"

namespace orvalo {

class CGruppenListe;

// One placed entry. A table entry with span 0 holds none.
struct CDayItem {
    int kind = 0;       // 1: all-day strip, 0: timed
    int listIndex = 0;  // the entry in the loaded list
    int first = 0;      // timed: first slot; all-day: row (0 or 1)
    int last = 0;       // timed: last slot, inclusive; all-day: number of rows (1 or 2)
    int column = 0;
    int span = 0;
    std::uint32_t fill = 0;  // packed colours, red in the low byte
    std::uint32_t text = 0;
    // The drawn box, relative to the page's left edge; set by whoever draws it.
    int hitLeft = 0;
    int hitTop = 0;
    int hitRight = 0;
    int hitBottom = 0;

    bool IsShown() const { return span > 0; }
    bool HitContains(int x, int y) const { return x >= hitLeft && x < hitRight && y >= hitTop && y < hitBottom; }
};

struct DayLayout {
    static constexpr int kSlots = 48;
    static constexpr int kAllDaySlot = 48;  // the selection value of the all-day strip
    static constexpr int kMaxColumns = 10;
    static constexpr int kMaxAllDay = 20;
    static constexpr int kMaxItems = 200;

    int timedColumns = 1;
    int allDayColumns = 1;
    std::array<CDayItem, kMaxItems> items{};
};

// The colours the day view and its printout share, packed with red in the low byte.
constexpr std::uint32_t PackRgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue) << 16;
}
namespace day_colours {
constexpr std::uint32_t kBackground = PackRgb(255, 255, 255);
constexpr std::uint32_t kOutsideWork = PackRgb(245, 245, 245);
constexpr std::uint32_t kStrip = PackRgb(207, 235, 255);
constexpr std::uint32_t kHolidayStrip = PackRgb(255, 235, 235);
constexpr std::uint32_t kSelection = PackRgb(222, 250, 255);
constexpr std::uint32_t kSelectedItem = PackRgb(163, 209, 255);
constexpr std::uint32_t kSelectedItemPen = PackRgb(128, 128, 128);
constexpr std::uint32_t kHolidayTitle = PackRgb(192, 0, 0);
constexpr std::uint32_t kHourLine = PackRgb(204, 204, 204);
constexpr std::uint32_t kHalfHourLine = PackRgb(230, 230, 230);
constexpr std::uint32_t kHourText = PackRgb(144, 144, 144);
}  // namespace day_colours

// The working day from the settings "TerminBegin" and "TerminEnde" (their
// hours); a setting that holds no time keeps the default hour 8 or 20.
struct WorkingHours {
    int begin = 8;
    int end = 20;
};
WorkingHours ReadWorkingHours();

// Whether an hour row is shaded: outside begin..end, the end hour itself belonging to the working day.
constexpr bool IsOutsideWorkingDay(int hour, int begin, int end) { return hour < begin || hour > end; }

// hour * 2 + minute / 30; the empty time gives 0.
int SlotOf(const CTimeOfDay& time);

// Fills the list with everything that takes place from first to last (the
// view's three days) in the order of the record file: one-off records as
// stored, each occurrence of a series on its own, then the external birthdays
// when the settings show them.
void LoadDays(CTerminList& list, const CDate& first, const CDate& last);

// Places the list's entries that take place on the date, in list order:
// timed ones in the lowest free column over their slots (an entry that would
// need an eleventh column is left out), the first twenty all-day ones in two
// rows of ten; at most 200 items. Colours come from the groups.
void LayoutDay(const CTerminList& list, const CDate& date, const CGruppenListe& groups, DayLayout& layout);

// The day's heading: the long date, and three blanks and the holiday's name
// on a public holiday (of several on one day the last listed).
struct DayTitle {
    std::string text;
    bool holiday = false;
};
DayTitle MakeDayTitle(const CDate& date);

}  // namespace orvalo
