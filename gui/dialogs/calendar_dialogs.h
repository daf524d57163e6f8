#pragma once
// Registers the appointment editor, the details window, the repeat dialog,
// the birthday editor, the group dialogs and the note editor with the dialog factory, each
// filled with a sample entry, so that a snapshot shows them as people see them.

#include <string>

namespace orvalo {

void RegisterCalendarDialogs();

// Picks another sample for the next dialogs: for the editor (136) "allday"
// (two days) or "recurring" (weekly with an end and a reminder on a date),
// for the details window (182) "reminder" (shown as the reminder). An empty
// name is the plain sample. False for a name the dialog does not know.
bool ChooseSampleVariant(int templateId, const std::string& variant);

}  // namespace orvalo
