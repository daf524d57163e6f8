/*
 * Carries the earlier program's data into the current data folder. Old tables, settings and groups
 * are read and converted into CTermin and CAufgabe records, and the groups these use are merged
 * into the current table. After a backup, the records go to a side file, groups and working hours
 * are saved, and the side file is renamed over the live record file last. ErrorCollector takes
 * over the global error sink during reading and writing, so that the first report becomes the
 * failure message. SavedFile snapshots the group and settings files so that a failed write can
 * restore them.
 */
#include "core/app/version1_import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "core/app/backup_file.h"
#include "core/app/base_folder.h"
#include "core/app/daily_backup.h"
#include "core/app/global_daten.h"
#include "core/app/profile.h"
#include "core/app/user_folders.h"
#include "core/app/version1_groups.h"
#include "core/app/version1_tables.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin_cache.h"
#include "core/storage/var_base.h"
#include "core/util/atomic_file.h"
#include "core/util/error_sink.h"
#include "core/util/file_error.h"
#include "core/util/ini_cache.h"
#include "core/util/ini_file.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr const char* kInstallationKey = "HKEY_CURRENT_USER/Software/Quorvane/Orvalo/Orvalo";
constexpr const char* kInstallationValue = "Path";
constexpr int kFolderMissingText = 41602;
constexpr int kNoDataFolderText = 41603;
constexpr int kAbortedText = 41607;
constexpr std::size_t kLargestSettingsFile = 16u << 20;

std::optional<std::string>& ChosenFolder() {
    // This is an optional rather than a string, so a folder set to empty stays chosen and the
    // registry is not read.
    static std::optional<std::string> folder;
    return folder;
}

std::string WithSeparator(const std::string& folder) {
    // A trailing '\' is kept as the separator, so "C:\x\" gets no extra '/'.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + '/';
}

// Takes what the files report instead of showing it, so that the import can
// tell it once, together with what became of the data.
class ErrorCollector : public ErrorSink {
public:
    // The collector installs itself as the sink when constructed and restores the previous sink
    // when destroyed, so instances must end in reverse order of creation.
    ErrorCollector() : previous_(&GetErrorSink()) { SetErrorSink(this); }
    ~ErrorCollector() override { SetErrorSink(previous_); }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    void ReportError(ErrorStyle style, const std::string& text) override {
        // Only the first report is kept, and later ones are dropped.
        if (!first_.empty()) return;
        if (style == ErrorStyle::Markup) {
            first_ = text;
            return;
        }
        // A plain warning's lines, as markup.
        std::string escaped = EscapeMarkup(text);
        // The search resumes 4 characters on, past the "<br>" just inserted, so "a\nb" becomes
        // "a<br>b". Escaping happens first so that the inserted tags stay markup.
        for (std::size_t at = escaped.find('\n'); at != std::string::npos; at = escaped.find('\n', at + 4))
            escaped.replace(at, 1, "<br>");
        first_ = escaped;
    }
    bool Failed() const { return !first_.empty(); }
    const std::string& First() const { return first_; }

private:
    ErrorSink* previous_;
    std::string first_;
};

// The date a packed value holds; empty for 0 and for a value no date can have.
CDate UnpackedDate(std::uint32_t packed) {
    CDate date;
    date.UnpackDate(packed);
    return date;
}

CTimeOfDay UnpackedTime(std::uint16_t packed) {
    CTimeOfDay time;
    time.UnpackTime(packed);
    return time;
}

// A reminder at the packed date, at the time given or else 00:00.
void TakeReminder(CTermin& entry, std::uint32_t date, CTimeOfDay time) {
    const CDate when = UnpackedDate(date);
    // An empty reminder date leaves the entry without a reminder.
    if (when.IsEmpty()) return;
    if (time.IsEmpty()) time.Set(0, 0);
    entry.reminderChoice = kReminderExplicit;
    entry.reminderDate = when;
    entry.reminderTime = time;
}

std::optional<CTermin> AppointmentOf(const COldTermin& row) {
    const CDate start = UnpackedDate(row.startDate);
    if (start.IsEmpty()) return std::nullopt;
    CTermin entry;
    entry.kind = row.allDay ? kTerminAllDay : kTerminTimed;
    entry.text = row.GetText();
    entry.startDate = start;
    entry.group = row.group;
    entry.done = row.done;
    // All-day rows keep their own end date, while timed rows end on their start date and take both
    // times.
    if (row.allDay) {
        entry.endDate = UnpackedDate(row.endDate);
    } else {
        entry.endDate = start;
        entry.startTime = UnpackedTime(row.startTime);
        entry.endTime = UnpackedTime(row.endTime);
    }
    TakeReminder(entry, row.reminderDate, UnpackedTime(row.reminderTime));
    return entry;
}

std::optional<CTermin> AnniversaryOf(const CSpezialDay& row, int birthdayGroup) {
    const CDate date = UnpackedDate(row.date);
    if (date.IsEmpty()) return std::nullopt;
    CTermin entry;
    entry.kind = kTerminAnniversary;
    entry.startDate = date;
    entry.endDate = date;
    entry.text = row.GetName();
    // The row's own group is not used: every anniversary goes to the birthday group.
    entry.group = birthdayGroup;
    entry.occasion = row.typ != 0 ? 1 : 0;
    TakeReminder(entry, row.reminderDate, CTimeOfDay());
    return entry;
}

CAufgabe TaskOf(const COldAufgabe& row) {
    CAufgabe task;
    task.text = row.GetName();
    // A non-empty note is appended on a new line: the name "Call" and the text "about x" give
    // "Call\r\nabout x".
    if (const std::string text = row.GetText(); !text.empty()) task.text += "\r\n" + text;
    task.startDate = UnpackedDate(row.startDate);
    task.dueDate = UnpackedDate(row.dueDate);
    task.important = row.important;
    task.done = row.done;
    return task;
}

// A data file as it was before the import, to put back after a failure.
class SavedFile {
public:
    explicit SavedFile(std::string path) : path_(std::move(path)) {
        const int failure = ReadRegularFile(path_, kLargestSettingsFile, bytes_);
        // Any read failure other than ENOENT gives Unknown.
        state_ = failure == 0 ? State::Saved : failure == ENOENT ? State::Missing : State::Unknown;
    }
    void PutBack() const {
        // A file that could not be read is left as it is: what it held is not known.
        if (state_ == State::Saved) WriteFileAtomically(path_, bytes_);
        else if (state_ == State::Missing) std::remove(path_.c_str());
        // The INI cache is dropped so that the next read sees the restored file rather than what
        // the failed import wrote.
        ForgetIniFile(path_);
    }

private:
    enum class State { Saved, Missing, Unknown };
    std::string path_;
    std::string bytes_;
    State state_ = State::Unknown;
};

// Stores the records into a new record file at path; false when a record could not be written.
bool WriteRecordFile(const Version1Data& data, const std::string& path) {
    CVarBase& base = GetTerminBase();
    // The base's current file name is restored at the end, so other users of the base keep their
    // file.
    const std::string current = base.GetFileName();
    // A leftover side file from an earlier run is deleted first.
    std::remove(path.c_str());
    base.SetFileName(path);
    // One open for all the records: each insert would otherwise open and close the file.
    bool stored = base.Open();
    for (const auto* list : {&data.appointments, &data.anniversaries}) {
        for (const CTermin& entry : *list) {
            CTermin copy = entry;
            // Once stored is false, && skips every further insert, and working on a copy leaves
            // data unchanged.
            stored = stored && copy.Insert();
        }
    }
    for (const CAufgabe& task : data.tasks) {
        CAufgabe copy = task;
        stored = stored && copy.Insert();
    }
    base.Close();
    base.SetFileName(current);
    return stored;
}

// Writes records, groups and working hours; the markup of what failed, empty on success.
std::string WriteImportedData(const Version1Data& data, const CGruppenListe& groups, const std::string& newRecordFile,
                              const std::string& recordFile, const ErrorCollector& errors) {
    // The record file comes first, then groups, then settings. The rename runs only after all
    // three succeed, so an earlier failure never touches the live record file.
    if (!WriteRecordFile(data, newRecordFile))
        return errors.Failed() ? errors.First() : FileErrorMessage(newRecordFile, EIO);
    if (!groups.Save()) return FileErrorMessage(groups.GetFileName(), errno);
    CGlobalDaten settings;
    if (!settings.SetTerminBegin(data.terminBegin) || !settings.SetTerminEnde(data.terminEnde))
        return FileErrorMessage(settings.GetFileName(), errno);
    if (std::rename(newRecordFile.c_str(), recordFile.c_str()) != 0) return FileErrorMessage(recordFile, errno);
    return {};
}

Version1ImportResult Failure(const std::string& cause, std::string backup = {}) {
    Version1ImportResult result;
    // The cause is embedded in the aborted-import text. The backup path is passed on so the caller
    // can name a backup that was already written.
    result.message = FormatText(kAbortedText, cause);
    result.backup = std::move(backup);
    return result;
}

}  // namespace

std::string GetVersion1Folder() {
    if (ChosenFolder()) return *ChosenFolder();
    return WithSeparator(ReadRegistryPath(kInstallationKey, kInstallationValue));
}

void SetVersion1Folder(const std::string& folder) { ChosenFolder() = WithSeparator(folder); }

void ResetVersion1Folder() { ChosenFolder().reset(); }

std::string Version1FilePath(const std::string& folder, const std::string& name) {
    return WithSeparator(folder) + "daten/" + name;
}

std::string Version1FolderProblem(const std::string& folder) {
    if (!FolderExists(folder)) return FormatText(kFolderMissingText, EscapeMarkup(folder));
    // The folder itself is checked before its "daten" subfolder, so a missing folder gets its own
    // message.
    if (!FolderExists(WithSeparator(folder) + "daten")) return FormatText(kNoDataFolderText, EscapeMarkup(folder));
    return {};
}

// For example, -3 gives 0 and 250 gives kSlotCount - 1.
int Version1BirthdayGroup(int gebGruppe) { return std::clamp(gebGruppe, 0, CGruppenListe::kSlotCount - 1); }

Version1Data ReadVersion1Data(const std::string& folder, int birthdayGroup) {
    Version1Data data;
    CGlobalDaten settings;
    const std::string settingsPath = Version1FilePath(folder, "data.ini");
    ForgetIniFile(settingsPath);  // as it is now, not as an earlier read found it
    settings.SetFile(settingsPath, true);
    data.terminBegin = settings.GetTerminBegin();
    data.terminEnde = settings.GetTerminEnde();
    // The file is dropped from the cache again afterwards, so the old folder's file does not stay
    // cached.
    ForgetIniFile(settingsPath);

    COldTerminTable appointments(Version1FilePath(folder, "termin.dat"));
    // Rows are read until NextTableRecord returns false, and rows that AppointmentOf rejects are
    // skipped.
    for (COldTermin row; appointments.NextTableRecord(row);)
        if (auto entry = AppointmentOf(row)) data.appointments.push_back(std::move(*entry));
    CSpezialDayTable days(Version1FilePath(folder, "days.dat"));
    for (CSpezialDay row; days.NextTableRecord(row);)
        if (auto entry = AnniversaryOf(row, birthdayGroup)) data.anniversaries.push_back(std::move(*entry));
    COldAufgabeTable tasks(Version1FilePath(folder, "aufgaben.dat"));
    // Every task row is kept, even one without dates.
    for (COldAufgabe row; tasks.NextTableRecord(row);) data.tasks.push_back(TaskOf(row));
    data.groups = LoadVersion1Groups(Version1FilePath(folder, "gruppen.dat"));
    return data;
}

std::array<bool, CGruppenListe::kSlotCount> UsedVersion1Groups(const Version1Data& data, int birthdayGroup) {
    std::array<bool, CGruppenListe::kSlotCount> used{};
    for (const CTermin& entry : data.appointments)
        if (entry.group >= 0 && entry.group < CGruppenListe::kSlotCount) used[static_cast<std::size_t>(entry.group)] = true;
    // The group is clamped again so that an out-of-range argument still indexes a valid slot.
    used[static_cast<std::size_t>(Version1BirthdayGroup(birthdayGroup))] = true;
    return used;
}

CGruppenListe MergeVersion1Groups(const CGruppenListe& current, const CGruppenListe& old,
                                  const std::array<bool, CGruppenListe::kSlotCount>& used) {
    CGruppenListe merged = current;
    for (int slot = 0; slot < CGruppenListe::kSlotCount; ++slot) {
        if (used[static_cast<std::size_t>(slot)]) {
            merged.SetName(slot, old.GetName(slot));
            merged.SetColor(slot, old.GetColor(slot));
        } else {
            // Only the name is cleared, so an unused slot keeps the current table's colour.
            merged.SetName(slot, "");
        }
    }
    return merged;
}

std::string PlanVersion1Backup(const Clock& clock) {
    if (!AnyDataFileExists()) return {};
    const LocalDateTime now = clock.Now();
    char stem[64];
    std::snprintf(stem, sizeof stem, "orvalo2-vor-uebernahme-%04d-%02d-%02d-%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute);
    const std::string folder = DailyBackupFolder();
    std::string path = folder + stem + ".bk2";
    // A taken name gets a counter: stem.bk2, then stem-2.bk2, then stem-3.bk2. A folder of that
    // name also counts as taken.
    for (int n = 2; FileExists(path) || FolderExists(path); ++n) path = folder + stem + "-" + std::to_string(n) + ".bk2";
    return path;
}

Version1ImportResult ImportVersion1(const std::string& folder, const std::string& backupPath) {
    const int birthdayGroup = Version1BirthdayGroup(CGlobalDaten().GetGebGruppe());
    Version1Data data;
    CGruppenListe currentGroups;
    {
        // An old file that is there but cannot be read stops the import before anything changes.
        ErrorCollector errors;
        data = ReadVersion1Data(folder, birthdayGroup);
        currentGroups.Load();
        // Any report during reading ends the import here, and leaving the block restores the
        // previous sink before the backup runs.
        if (errors.Failed()) return Failure(errors.First());
    }
    if (!backupPath.empty()) {
        const std::size_t slash = backupPath.rfind('/');
        // The backup's parent folder is created first; a path without '/' is written as given.
        if (slash != std::string::npos) MakeFolders(backupPath.substr(0, slash));
        const BackupWriteResult backup = WriteBackup(backupPath);
        // A failed backup returns before anything is written, with no backup path in the result.
        if (!backup.ok) return Failure(backup.message);
    }
    const CGruppenListe groups = MergeVersion1Groups(currentGroups, data.groups, UsedVersion1Groups(data, birthdayGroup));

    ErrorCollector errors;
    MakeFolders(GetBaseFolder() + "daten");
    const std::string recordFile = DataFilePath("termine.vdt");
    const std::string newRecordFile = recordFile + ".uebernahme";
    // Both files are captured before any write, so that PutBack can rewrite or delete them.
    const SavedFile savedGroups(groups.GetFileName());
    const SavedFile savedSettings(CGlobalDaten().GetFileName());
    // The new record file replaces the current one last, when everything else is written.
    const std::string cause = WriteImportedData(data, groups, newRecordFile, recordFile, errors);
    if (!cause.empty()) {
        // Only the rename replaces the live record file, so that file is unchanged here. The side
        // file is deleted, and the groups and settings are put back.
        std::remove(newRecordFile.c_str());
        savedGroups.PutBack();
        savedSettings.PutBack();
        return Failure(cause, backupPath);
    }
    GetTerminBase().SetFileName(recordFile);  // forgets what it knew of the file replaced
    // The cache and the shared group table are refreshed so that nothing shows data read before
    // the import.
    CTerminCache::Get().Clear();
    CGruppenListe::Get().Load();

    Version1ImportResult result;
    result.ok = true;
    result.backup = backupPath;
    // These count the converted records, after rows without a date were dropped.
    result.appointments = static_cast<int>(data.appointments.size());
    result.anniversaries = static_cast<int>(data.anniversaries.size());
    result.tasks = static_cast<int>(data.tasks.size());
    return result;
}

}  // namespace orvalo
