#pragma once
// What the calendar pages share while the program runs (never stored): the
// date a page comes back to, and the appointment last copied with
// "Termin kopieren" (the system clipboard is not used).

#include <cstdint>

#include "core/util/date.h"

namespace orvalo {

struct CalendarPageState {
    CDate dayPageDate;  // empty: the page starts on today
    CDate weekPageDate;  // the week page shows this date's week; empty: today's
    CDate monthPageDate;  // the month page opens on this date's month; empty: today's
    std::uint32_t copiedTerminId = 0;  // 0: nothing copied
};

CalendarPageState& GetPageState();

}  // namespace orvalo
