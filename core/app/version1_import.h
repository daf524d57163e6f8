#pragma once
// The import of the previous program generation's data ("Orvalo Version 1"):
// its appointments, birthdays and other anniversaries, tasks, the groups
// these use and the working hours of the day view. The import replaces all
// appointments, tasks and notes of this program.
//
// The old files lie in the old program's working folder below "daten/":
// "termin.dat", "days.dat", "aufgaben.dat" (version1_tables.h),
// "gruppen.dat" (version1_groups.h) and "data.ini". They are only read:
// nothing in the old folder is created, repaired or changed.
//
// Since the import cannot be taken back by itself, it first writes a backup
// of the current data into "sicherung/" (backup_file.h); a restore of that
// file undoes it. Its writing is all or nothing: records, groups and
// settings either all change or, after a failure, stay as they were.

#include <array>
#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin.h"
#include "core/util/clock.h"

namespace orvalo {

// The old program's working folder for this run, ending in '/': the one set
// last, else the "Path" the old installation left in the profile
// (HKEY_CURRENT_USER/Software/Quorvane/Orvalo/Orvalo). Empty: not installed.
std::string GetVersion1Folder();
// Stores the folder, appending '/' unless it ends in '/' or '\'; an empty
// text stays empty.
void SetVersion1Folder(const std::string& folder);
// Forgets the folder set, so that the profile is read again (tests).
void ResetVersion1Folder();

// folder + "daten/" + name (a '/' is added to the folder when it lacks one).
std::string Version1FilePath(const std::string& folder, const std::string& name);

// Markup saying why a folder cannot be imported from: it does not exist, or
// it has no "daten" folder. Empty for a folder to import from.
std::string Version1FolderProblem(const std::string& folder);

// Everything the import takes from an old folder, read without writing.
struct Version1Data {
    int terminBegin = 480;  // minutes after midnight, as "TerminBegin"
    int terminEnde = 1200;
    std::vector<CTermin> appointments;   // "termin.dat", in file order
    std::vector<CTermin> anniversaries;  // "days.dat", in file order
    std::vector<CAufgabe> tasks;         // "aufgaben.dat", in file order
    CGruppenListe groups;                // "gruppen.dat", or the old defaults
};

// The group that imported birthdays go into: "GebGruppe" held to 0..99.
int Version1BirthdayGroup(int gebGruppe);

// Reads the old folder. A missing table gives no records; a damaged one
// gives the records that can be read. Appointments without a readable start
// date are left out: no view could show them.
Version1Data ReadVersion1Data(const std::string& folder, int birthdayGroup);

// Slot i is true when an imported appointment or the birthday group uses group i.
std::array<bool, CGruppenListe::kSlotCount> UsedVersion1Groups(const Version1Data& data, int birthdayGroup);

// The current table with every used slot taken from the old groups (name
// and colour) and every other slot free.
CGruppenListe MergeVersion1Groups(const CGruppenListe& current, const CGruppenListe& old,
                                  const std::array<bool, CGruppenListe::kSlotCount>& used);

// Where the import will put its backup of the current data, a name in
// "sicherung/" that no other file has yet ("orvalo2-vor-uebernahme-
// 2026-12-14-1830.bk2"); empty when the data folder holds nothing to save.
std::string PlanVersion1Backup(const Clock& clock);

struct Version1ImportResult {
    bool ok = false;
    std::string message;  // markup telling what failed; empty on success
    std::string backup;   // the backup written before anything changed; empty when none was needed
    int appointments = 0;
    int anniversaries = 0;
    int tasks = 0;
};

// Writes the backup to backupPath (skipped when it is empty), then replaces
// the current data with the old folder's: "TerminBegin" and "TerminEnde",
// the record file (appointments, birthdays, tasks; notes are gone), the
// groups. On failure the data folder is as it was.
Version1ImportResult ImportVersion1(const std::string& folder, const std::string& backupPath);

}  // namespace orvalo
