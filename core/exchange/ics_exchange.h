#pragma once
// Calendar exchange in iCalendar form (RFC 5545). Appointments, birthdays and
// anniversaries travel as VEVENT, tasks as VTODO, notes as VJOURNAL. This
// header is the only door to it: the library that reads and writes the
// format stays behind it, and what comes back are the program's own records.

#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/notiz.h"
#include "core/calendar/termin.h"

namespace orvalo {

// Limits that keep a hostile or broken file from exhausting the memory.
constexpr std::size_t kMaxIcsFileBytes = 32u << 20;     // larger files are refused
constexpr std::size_t kMaxImportedTextBytes = 30000;    // longer texts are cut (a record holds 60000 bytes)
constexpr int kMaxOccurrencesPerEvent = 5000;            // a rule expanded into single appointments stops here
constexpr int kMaxImportedRecords = 100000;              // a file with more entries is refused
constexpr int kMaxCancelledPerSeries = 2000;             // a series with more cancelled dates becomes single dates
constexpr int kImportExpansionYears = 10;                // single appointments reach this far after the first
constexpr int kMaxNotesOnBoard = 100;

struct IcsExportCounts {
    int appointments = 0;
    int tasks = 0;
    int notes = 0;
};

// Everything stored in the program's record file, as one iCalendar text
// (UTF-8, CRLF, folded lines). Group names and colours come from `groups`.
// False when the record file reported an error through the error sink.
bool ExportCalendar(const CGruppenListe& groups, std::string& ics, IcsExportCounts& counts);

// What an import takes and what it leaves out, and why.
struct IcsImportSummary {
    int appointments = 0;
    int tasks = 0;
    int notes = 0;
    int duplicates = 0;           // equal to an entry already there (or earlier in the file)
    int notesBoardFull = 0;       // notes beyond the board's places
    int unsupported = 0;          // components that are none of the three kinds
    int occurrencesCut = 0;       // occurrences beyond the expansion limits
    int Skipped() const { return duplicates + notesBoardFull + unsupported + occurrencesCut; }
};

// The records a file describes, converted but not yet stored.
struct IcsImport {
    std::vector<CTermin> appointments;
    std::vector<CAufgabe> tasks;
    std::vector<CNotiz> notes;
    IcsImportSummary summary;
};

// Reads a whole iCalendar text into records. Date-times with a time zone or
// in UTC become the local time of the process (TZ). False with a message
// (naming the line where it can be told) for a file that is empty, not
// iCalendar, broken in its structure, or holds a bad date, rule or time zone.
bool ReadCalendar(std::string_view bytes, const CGruppenListe& groups, IcsImport& result, std::string& message);

// Adds the converted records to the program's record file, leaving out those
// equal to an entry already there. All or nothing: the records go into a copy
// of the file that replaces it once complete. False with a message when the
// file cannot be read or written; it is unchanged then.
bool StoreImport(IcsImport& import, std::string& message);

// Reads a file to import: a readable regular file of at most kMaxIcsFileBytes.
// False with a message otherwise.
bool ReadIcsFile(const std::string& path, std::string& bytes, std::string& message);

// The one-line summaries shown after an export and an import.
std::string ExportSummaryText(const IcsExportCounts& counts, const std::string& file);
std::string ImportSummaryText(const IcsImportSummary& summary);

}  // namespace orvalo
