#pragma once
// What the calendar views tell screen readers: each view's name, the period
// its title shows, the chosen day and the entries with the texts they are
// drawn with.

namespace orvalo {

// Registers the day, week, month, year, birthday, mini calendar and notes views.
void RegisterViewAccessibility();

}  // namespace orvalo
