#pragma once
// The commands "Daten sichern" and "Daten wiederherstellen" of the options
// page: the file questions, the backup or restore, and the messages.

class QWidget;

namespace orvalo {

// Asks where to save the backup (proposing "orvalo2.bk2"), writes it and
// says so (1069). False when the user cancelled or the backup failed (told).
bool BackupDataWithDialogs(QWidget* parent);

// Asks for a backup (opening in the folder of the daily backups), restores it
// and says that the program ends now (1071). True when the data was restored:
// the caller then ends the program so that the next start reads it.
bool RestoreDataWithDialogs(QWidget* parent);

}  // namespace orvalo
