/*
 * Imports and exports iCalendar files through file dialogs. Import reads the chosen file, parses
 * it against the loaded group list and stores the result; it stops at the first step that fails
 * and reports that step's message together with the file name. Export turns the groups' entries
 * into iCalendar text and writes it atomically. Both commands load the group list first and end
 * with a summary message.
 */
#include "gui/dialogs/calendar_exchange_dialogs.h"

#include <QDir>

#include <cerrno>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "core/exchange/ics_exchange.h"
#include "core/util/atomic_file.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/open_file_dialog.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kOpenTitleText = 41376;
constexpr int kSaveTitleText = 41377;
constexpr int kFilterText = 41378;
constexpr int kNotImportedText = 41379;
constexpr const char* kSuggestedName = "orvalo2.ics";

std::string Filter() { return LoadText(kFilterText) + " (*.ics *.ical *.ifb)"; }

}  // namespace

bool ImportCalendarWithDialogs(QWidget* parent) {
    OpenFileRequest request;
    request.title = LoadText(kOpenTitleText);
    request.filter = Filter();
    const std::optional<std::string> source = AskOpenFileName(request, parent);
    if (!source) return false;
    std::string bytes;
    std::string message;
    IcsImport import;
    CGruppenListe& groups = CGruppenListe::Get();
    // The group list is loaded before reading because ReadCalendar takes it as an argument.
    groups.Load();
    // The || chain stops at the first step that returns false, so no later step runs after a
    // failure, and message then holds that step's text.
    if (!ReadIcsFile(*source, bytes, message) || !ReadCalendar(bytes, groups, import, message) || !StoreImport(import, message)) {
        ShowMessage(FormatText(kNotImportedText, EscapeMarkup(*source), EscapeMarkup(message)), kMbOk | kMbIconError, parent);
        return false;
    }
    // The views read the record file again.
    CTerminCache::Get().Clear();
    ShowMessage(EscapeMarkup(ImportSummaryText(import.summary)), kMbOk | kMbIconInformation, parent);
    // Returns true only when at least one appointment, task or note was added. An import in which
    // every entry was skipped still shows its summary but returns false.
    return import.summary.appointments + import.summary.tasks + import.summary.notes > 0;
}

bool ExportCalendarWithDialogs(QWidget* parent) {
    SaveFileRequest request;
    request.title = LoadText(kSaveTitleText);
    request.suggested = (QDir::homePath() + '/').toStdString() + kSuggestedName;
    request.filter = Filter();
    const std::optional<std::string> target = AskSaveFileName(request, parent);
    if (!target) return false;
    CGruppenListe& groups = CGruppenListe::Get();
    groups.Load();
    std::string ics;
    IcsExportCounts counts;
    // A record file that cannot be read has said so through the error sink.
    if (!ExportCalendar(groups, ics, counts)) return false;
    if (!WriteFileAtomically(*target, ics)) {
        // errno is read straight after the failed write, before any other call can change it.
        ShowMessage(WriteFailureMessage(*target, errno), kMbOk | kMbIconError, parent);
        return false;
    }
    // The summary names the target file together with the counts.
    ShowMessage(EscapeMarkup(ExportSummaryText(counts, *target)), kMbOk | kMbIconInformation, parent);
    return true;
}

}  // namespace orvalo
