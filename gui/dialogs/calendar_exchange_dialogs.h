#pragma once
// The commands "Kalender importieren" and "Kalender exportieren" of the
// options page: the file questions, the exchange, and the summary message.

class QWidget;

namespace orvalo {

// Asks for an iCalendar file, adds its entries (all or nothing) and shows what
// was taken and what was skipped and why. True when entries were added.
bool ImportCalendarWithDialogs(QWidget* parent);

// Asks where to save, writes every entry as an iCalendar file and says how
// many were written. False when the user cancelled or the export failed (told).
bool ExportCalendarWithDialogs(QWidget* parent);

}  // namespace orvalo
