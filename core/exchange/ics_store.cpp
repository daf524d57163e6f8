// Storing an import: duplicates left out, the rest written into a copy of the
// record file that replaces it once every record is in.

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/exchange/ics_exchange.h"
#include "core/exchange/ics_private.h"
#include "core/storage/var_base.h"
#include "core/util/file_error.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

// Identifiers of texts passed to FormatText and CountText below; the numbers carry no meaning in
// this file beyond selecting a text.
constexpr int kExportSummaryText = 41353;
constexpr int kImportSummaryText = 41354;
constexpr int kImportSkippedText = 41355;
constexpr int kDuplicatesText = 41356;
constexpr int kBoardFullText = 41357;
constexpr int kOneAppointmentText = 41900;
constexpr int kAppointmentsText = 41901;
constexpr int kOneTaskText = 41902;
constexpr int kTasksText = 41903;
constexpr int kOneNoteText = 41904;
constexpr int kNotesText = 41905;
constexpr int kUnsupportedText = 41358;
constexpr int kCutText = 41359;
constexpr int kStoreFailedText = 41373;

// What makes two appointments the same entry: kind, dates, times, recurrence and text.
std::string KeyOf(const CTermin& record) {
    // Fields are joined with '|' so that neighbouring numbers cannot run together, and the text
    // comes last through IcsTextFromRecord. Stored and imported records both go through this
    // function, so they are compared in the same form.
    return std::to_string(record.kind) + '|' + std::to_string(record.startDate.PackDate()) + '|' +
           std::to_string(record.LastDay().PackDate()) + '|' + std::to_string(record.startTime.PackTime()) + '|' +
           std::to_string(record.endTime.PackTime()) + '|' + std::to_string(record.recurrence) + '|' +
           IcsTextFromRecord(record.text.str());
}
// A task matches another when its start date, due date and text match; no other field takes part.
std::string KeyOf(const CAufgabe& task) {
    return std::to_string(task.startDate.PackDate()) + '|' + std::to_string(task.dueDate.PackDate()) + '|' +
           IcsTextFromRecord(task.text);
}
// Notes compare by text alone, so two notes with the same text count as duplicates.
std::string KeyOf(const CNotiz& note) { return IcsTextFromRecord(note.text); }

// Keeps the records whose key is new, counting the others.
template <class Record>
void DropDuplicates(std::vector<Record>& records, int& duplicates) {
    // The set starts with the key of every stored record, read by stepping NextRecord on a fresh
    // record; with no stored records nothing is dropped against the file.
    std::set<std::string> keys;
    Record stored;
    while (stored.NextRecord()) keys.insert(KeyOf(stored));
    std::vector<Record> kept;
    for (Record& record : records) {
        // Inserting into the same set also catches duplicates within the import itself: of two
        // identical imported records the first is kept and the second is counted. Kept records are
        // moved out, and the vector is replaced by the kept ones afterwards.
        if (keys.insert(KeyOf(record)).second) kept.push_back(std::move(record));
        else ++duplicates;
    }
    records = std::move(kept);
}

// Counts the notes already stored, for the board limit in StoreImport.
int StoredNotes() {
    int count = 0;
    CNotiz note;
    while (note.NextRecord()) ++count;
    return count;
}

// Stops at the first failed insert; records inserted before it are in the copy, which StoreImport
// then removes.
template <class Record>
bool InsertAll(std::vector<Record>& records) {
    for (Record& record : records)
        if (!record.Insert()) return false;
    return true;
}

}  // namespace

// Duplicates are dropped before the board limit is applied, so a duplicate note never uses up a
// board place. The record file is replaced only when every remaining record has been inserted into
// its copy.
bool StoreImport(IcsImport& import, std::string& message) {
    CVarBase& base = GetTerminBase();
    const std::string path = base.GetFileName();
    IcsErrorWatch watch;
    DropDuplicates(import.appointments, import.summary.duplicates);
    DropDuplicates(import.tasks, import.summary.duplicates);
    DropDuplicates(import.notes, import.summary.duplicates);
    // Places left on the board, clamped to zero when more notes are stored than the limit allows.
    const int places = std::max(0, kMaxNotesOnBoard - StoredNotes());
    // Example: with 3 places left and 5 new notes after duplicates, the last 2 notes are cut and
    // added to notesBoardFull.
    if (import.notes.size() > static_cast<std::size_t>(places)) {
        import.summary.notesBoardFull += static_cast<int>(import.notes.size()) - places;
        import.notes.resize(static_cast<std::size_t>(places));
    }
    // If the watch recorded a failure during the reads above, the import stops here with that
    // text, before any file is touched.
    if (watch.failed) {
        message = MarkupToPlainText(watch.lastText);
        return false;
    }
    // With nothing left to store the call succeeds without touching the file, and the stored
    // counts in the summary are not set.
    if (import.appointments.empty() && import.tasks.empty() && import.notes.empty()) return true;

    // A copy of the file takes the records; it replaces the file only when all are in.
    const std::string copy = path + ".import";
    std::error_code error;
    // Removes a copy left behind by an earlier import, so copy_file finds no existing target.
    std::filesystem::remove(copy, error);
    // When there is no record file yet, nothing is copied.
    if (std::filesystem::exists(path, error)) std::filesystem::copy_file(path, copy, error);
    if (error) {
        message = FormatText(kStoreFailedText, path, FileErrorReasonText(error.value()));
        return false;
    }
    // The base points at the copy only for the inserts; it is set back to the original path right
    // after closing, whether or not the inserts succeeded.
    base.SetFileName(copy);
    // One open for all the records: each insert would otherwise open and close the file.
    bool stored = base.Open();
    // The order is appointments, then tasks, then notes. A failed open or insert skips everything
    // after it, and a failure the watch caught during the inserts also makes the store fail.
    stored = stored && InsertAll(import.appointments) && InsertAll(import.tasks) && InsertAll(import.notes) && !watch.failed;
    base.Close();
    base.SetFileName(path);
    // Only a complete copy replaces the file, so a failure at any step leaves the original record
    // file as it was.
    if (stored && std::rename(copy.c_str(), path.c_str()) != 0) {
        stored = false;
        watch.lastText = FormatText(kStoreFailedText, path, FileErrorReasonText(errno));
    }
    if (!stored) {
        std::filesystem::remove(copy, error);
        // When the watch has no text, the store-failed text gets an empty reason.
        message = watch.lastText.empty() ? FormatText(kStoreFailedText, path, std::string()) : MarkupToPlainText(watch.lastText);
        return false;
    }
    import.summary.appointments = static_cast<int>(import.appointments.size());
    import.summary.tasks = static_cast<int>(import.tasks.size());
    import.summary.notes = static_cast<int>(import.notes.size());
    return true;
}

namespace {
std::string AppointmentsText(int count) { return CountText(count, kOneAppointmentText, kAppointmentsText); }
std::string TasksText(int count) { return CountText(count, kOneTaskText, kTasksText); }
std::string NotesText(int count) { return CountText(count, kOneNoteText, kNotesText); }
}  // namespace

std::string ExportSummaryText(const IcsExportCounts& counts, const std::string& file) {
    return FormatText(kExportSummaryText, AppointmentsText(counts.appointments), TasksText(counts.tasks),
                      NotesText(counts.notes), file);
}

std::string ImportSummaryText(const IcsImportSummary& summary) {
    const std::string appointments = AppointmentsText(summary.appointments);
    const std::string tasks = TasksText(summary.tasks);
    const std::string notes = NotesText(summary.notes);
    // Without skipped records the short summary is used. Otherwise the reasons are joined by
    // commas in a fixed order: duplicates, full board, unsupported, cut occurrences, each one only
    // when its count is not zero. For example, 2 duplicates and 1 unsupported record give two
    // reasons.
    if (summary.Skipped() == 0) return FormatText(kImportSummaryText, appointments, tasks, notes);
    std::string reasons;
    const auto add = [&](int count, int text) {
        if (count == 0) return;
        if (!reasons.empty()) reasons += ", ";
        reasons += FormatText(text, count);
    };
    add(summary.duplicates, kDuplicatesText);
    if (summary.notesBoardFull != 0) {
        if (!reasons.empty()) reasons += ", ";
        // The board-full reason takes a counted note text rather than a bare number, so it is
        // built outside the lambda.
        reasons += FormatText(kBoardFullText, NotesText(summary.notesBoardFull));
    }
    add(summary.unsupported, kUnsupportedText);
    add(summary.occurrencesCut, kCutText);
    return FormatText(kImportSkippedText, appointments, tasks, notes, summary.Skipped(), reasons);
}

}  // namespace orvalo
