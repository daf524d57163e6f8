#include "core/calendar/termin_commands.h"

#include <string>
#include <vector>

#include "core/calendar/reminders.h"
#include "core/calendar/series.h"
#include "core/util/cp1252.h"

namespace orvalo {
namespace {

constexpr int kAskTakeBackCancellation = 1031;
constexpr int kAskCancelOneDay = 1032;
constexpr int kAskDeleteSeries = 1033;
constexpr int kAskDeleteOne = 1034;
// Cancelled occurrences passed over on the way to the next one that takes place.
constexpr int kMaxCancelledSkipped = 100000;


// The first occurrence after the series' first one that takes place: its
// dates as the series reaches them (a monthly series keeps its stored day).
bool NextTakingPlace(const CTermin& record, CDate& start, CDate& end) {
    CSeries series(record);
    if (!series.Seek(record.startDate)) return false;
    for (int skipped = 0; skipped < kMaxCancelledSkipped; ++skipped) {
        if (!series.Advance()) return false;
        if (!series.IsCancelled()) {
            start = series.Start();
            end = series.End();
            return true;
        }
    }
    return false;
}

// Whether `date` is a day of the series' first occurrence, which cannot be
// cancelled like the later ones: the series starts there.
bool OnFirstOccurrence(const CTermin& record, const CDate& date, const CDate& nextStart) {
    return !(date < record.startDate) && !(date > record.LastDay()) && date < nextStart;
}

// "Only this day" on the first occurrence: the series now starts with the
// next occurrence that takes place. Cancelled dates before it mean nothing
// any more, and a reminder pending for the dropped day moves on with the
// series; id, texts, group and reminder choice stay.
void StartSeriesAt(CTermin& record, const CDate& start, const CDate& end) {
    CDate droppedReminderDate = record.startDate;
    CTimeOfDay droppedReminderTime = record.startTime.IsEmpty() ? CTimeOfDay(0, 0) : record.startTime;
    ApplyLead(droppedReminderDate, droppedReminderTime, record.reminderChoice);
    const bool reminderForDroppedDay = record.reminderChoice >= kReminderFirstLead &&
                                       record.reminderChoice <= kReminderLastLead &&
                                       record.reminderDate == droppedReminderDate &&
                                       record.reminderTime == droppedReminderTime;
    record.startDate = start;
    record.endDate = end;
    for (int i = record.cancelled.GetSize() - 1; i >= 0; --i)
        if (record.cancelled.GetAt(i) < start) record.RemoveCancelled(i);
    if (reminderForDroppedDay) AdvanceReminder(record);
}

}  // namespace

DeleteOrCancelResult DeleteOrCancel(std::uint32_t recordId, const CDate& date, UserQuestions& questions) {
    DeleteOrCancelResult result;
    CTermin record;
    if (static_cast<std::int32_t>(recordId) < 0 || !record.Load(recordId)) return result;

    CDate nextStart;
    CDate nextEnd;
    if (record.IsRecurring() && NextTakingPlace(record, nextStart, nextEnd) &&
        OnFirstOccurrence(record, date, nextStart)) {
        const int answer = questions.Ask(kAskCancelOneDay, kAskYesNoCancel | kAskIconQuestion);
        if (answer == kAnswerYes) {
            StartSeriesAt(record, nextStart, nextEnd);
            result.changed = record.Save();
            return result;
        }
        if (answer != kAnswerNo) return result;
    } else if (record.recurrence > kRecurrenceNone && date > record.startDate) {
        const int index = record.FindCancelled(date);
        const int answer = questions.Ask(index < 0 ? kAskCancelOneDay : kAskTakeBackCancellation,
                                         kAskYesNoCancel | kAskIconQuestion);
        if (answer == kAnswerYes) {
            if (index < 0) record.CancelOccurrence(date);
            else record.RemoveCancelled(index);
            result.changed = record.Save();
            return result;
        }
        if (answer != kAnswerNo) return result;
    }

    const int question = record.recurrence > kRecurrenceNone ? kAskDeleteSeries : kAskDeleteOne;
    if (questions.Ask(question, kAskOkCancel | kAskIconQuestion | kAskDefaultButton2) != kAnswerOk) return result;
    result.deleted = record.Delete();
    result.changed = result.deleted;
    return result;
}

// Lower case for the search, without line breaks. The capital sharp s
// cannot be stored in a record, but it can be typed into the search field.
std::string SearchForm(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') plain += c;
    std::string lower = Utf8ToLower(plain);
    static constexpr std::string_view kCapitalSharpS = "\u1E9E";
    for (std::size_t at = lower.find(kCapitalSharpS); at != std::string::npos; at = lower.find(kCapitalSharpS, at))
        lower.replace(at, kCapitalSharpS.size(), "\u00DF");
    return lower;
}

bool MatchesSearch(const CTermin& entry, std::string_view search) {
    return SearchForm(entry.text.str()).find(SearchForm(search)) != std::string::npos;
}

int RemoveOld(const CDate& before, bool onlyDone) {
    // Collected first and deleted after the enumeration, which must not
    // watch its own blocks change under it.
    std::vector<CTermin> old;
    CTermin record;
    while (record.NextRecord()) {
        if (record.kind != kTerminTimed && record.kind != kTerminAllDay) continue;
        if (record.recurrence != kRecurrenceNone || (onlyDone && !record.done)) continue;
        const CDate& last = record.endDate.IsEmpty() ? record.startDate : record.endDate;
        if (last < before) old.push_back(record);
    }
    int deleted = 0;
    for (CTermin& victim : old)
        if (victim.Delete()) ++deleted;
    return deleted;
}

}  // namespace orvalo
