#pragma once
// The record's editing operations: the editor that fits its kind, and the
// details window (also the reminder window). The caller stores the record
// when they return true.

#include "core/calendar/termin.h"

class QWidget;

namespace orvalo {

// External birthdays cannot be edited (message 1061); birthdays open the
// birthday editor; everything else the appointment editor.
bool EditTermin(CTermin& record, QWidget* owner);

// The details window for the occurrence on `date` (may be empty). When the
// user asks to change the entry, the editor runs and its result is returned.
bool ShowTerminDetails(CTermin& record, QWidget* owner, const CDate& date, bool reminderMode);

}  // namespace orvalo
