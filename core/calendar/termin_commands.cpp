#include "core/calendar/termin_commands.h"

#include <string>
#include <vector>

#include "core/util/cp1252.h"

namespace orvalo {
namespace {

constexpr int kAskTakeBackCancellation = 1031;
constexpr int kAskCancelOneDay = 1032;
constexpr int kAskDeleteSeries = 1033;
constexpr int kAskDeleteOne = 1034;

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

}  // namespace

DeleteOrCancelResult DeleteOrCancel(std::uint32_t recordId, const CDate& date, UserQuestions& questions) {
    DeleteOrCancelResult result;
    CTermin record;
    if (static_cast<std::int32_t>(recordId) < 0 || !record.Load(recordId)) return result;

    if (record.recurrence > kRecurrenceNone && date > record.startDate) {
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
