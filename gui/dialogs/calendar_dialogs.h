#pragma once
// Registers the appointment editor, the details window, the repeat dialog,
// the birthday editor and the group dialogs with the dialog factory, each
// filled with a sample entry, so that a snapshot shows them as people see them.

namespace orvalo {

void RegisterCalendarDialogs();

}  // namespace orvalo
