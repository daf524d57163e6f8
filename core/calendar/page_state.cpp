/*
 * Keeps one CalendarPageState for the whole process, created on first use.
 */
#include "core/calendar/page_state.h"

namespace orvalo {

CalendarPageState& GetPageState() {
    static CalendarPageState state;
    return state;
}

}  // namespace orvalo
