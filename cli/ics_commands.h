#pragma once
// "orvalo2 export-ics FILE" and "orvalo2 import-ics FILE": the calendar in iCalendar form.

namespace orvalo::cli {

void RegisterIcsCommands();

}  // namespace orvalo::cli
