/*
 * Implements CTermin's storage and its occurrence rules. Exchange fixes the field order on file;
 * ExchangeMoment and StoredMayOccurIn repeat that order to read a record's leading fields without
 * its text. Load switches between stored records and external birthdays built from a contact,
 * whose ids Save, Insert and Delete refuse. Next and Step move an occurrence forward by the
 * recurrence and flag cancelled dates. OccursIn answers range questions directly for single
 * entries and anniversaries, and hands series to CSeries.
 */
#include "core/calendar/termin.h"

#include <algorithm>

#include "core/app/global_daten.h"
#include "core/calendar/birthdays.h"
#include "core/calendar/series.h"
#include "core/contacts/contact_source.h"

namespace orvalo {

CTermin::CTermin() : CVarData(kRecordType) {}

void CTermin::Reset() {
    CVarData::Reset();
    kind = kTerminTimed;
    startDate.Clear();
    endDate.Clear();
    startTime.Clear();
    endTime.Clear();
    text.clear();
    group = 0;
    recurrence = kRecurrenceNone;
    recurrenceEnd.Clear();
    reminderChoice = 0;
    repeatChoice = 0;
    reminderDate.Clear();
    reminderTime.Clear();
    repeatDate.Clear();
    repeatTime.Clear();
    contactSource = 0;
    contactNumber = 0;
    done = false;
    occasion = 0;
    // FromContact relies on this full reset, so nothing from an earlier record survives into an
    // external birthday.
    cancelled.RemoveAll();
    occurrenceCancelled = false;
    reserved_ = 0;
}

void CTermin::ExchangeMoment(CVarArchive& archive) {
    archive.ExchangeInt(kind);
    archive.ExchangeDate(startDate);
    archive.ExchangeDate(endDate);
    archive.ExchangeTime(startTime);
    archive.ExchangeTime(endTime);
}

void CTermin::Exchange(CVarArchive& archive) {
    ExchangeMoment(archive);
    // The text goes through a plain string: when storing it is read from the shared text, and when
    // loading it is filled by the archive and then moved in.
    std::string plainText = archive.IsStoring() ? text.str() : std::string();
    archive.ExchangeText(plainText);
    if (archive.IsLoading()) text = std::move(plainText);
    archive.ExchangeInt(group);
    archive.ExchangeInt(recurrence);
    archive.ExchangeDate(recurrenceEnd);
    archive.ExchangeInt(reminderChoice);
    archive.ExchangeInt(repeatChoice);
    archive.ExchangeDate(reminderDate);
    archive.ExchangeTime(reminderTime);
    archive.ExchangeDate(repeatDate);
    archive.ExchangeTime(repeatTime);
    archive.ExchangeInt(contactSource);
    archive.ExchangeInt(contactNumber);
    archive.ExchangeFlags(done);
    archive.ExchangeInt(occasion);
    // Exchanged like every other field, so a loaded value is written back unchanged on the next
    // save.
    archive.ExchangeInt(reserved_);

    // When storing this is the current size; when loading, ExchangeInt overwrites it with the
    // stored count.
    std::int32_t count = cancelled.GetSize();
    archive.ExchangeInt(count);
    if (archive.IsStoring()) {
        for (std::uint32_t packed : cancelled.Packed()) archive.ExchangeUInt32(packed);
        return;
    }
    cancelled.RemoveAll();
    // A stored count of 50000 reads only 10000 dates; a negative count reads none, because the
    // loop never runs.
    count = std::min(count, kMaxCancelledOnLoad);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t packed = 0;
        archive.ExchangeUInt32(packed);
        cancelled.AddPacked(packed);
    }
}

bool CTermin::StoredMayOccurIn(CVarArchive& stored, const CDate& from, const CDate& to) {
    // The same fields in the same order as Exchange reads them, up to the recurrence.
    CTermin probe;
    probe.ExchangeMoment(stored);
    stored.SkipText();
    stored.ExchangeInt(probe.group);
    stored.ExchangeInt(probe.recurrence);
    // A non-anniversary series always passes, since its occurrences need the whole record. Single
    // entries and anniversaries are judged by OccursIn on the probe, which holds the kind and the
    // dates.
    return (probe.IsRecurring() && !probe.IsAnniversary()) || probe.OccursIn(from, to);
}

bool CTermin::Load(std::uint32_t id) {
    if (!IsExternalId(id)) {
        if (!CVarData::Load(id)) return false;
        // A freshly loaded record is not an occurrence copy.
        occurrenceCancelled = false;
        return true;
    }
    // Above the external base: source in bits 24 and up, contact number in
    // bits 0 to 23 (source 0 when the value fits in those 24 bits).
    const std::uint32_t value = id - kFirstExternalId;
    const int source = static_cast<int>(value >> 24);
    const auto number = static_cast<std::int32_t>(value & 0xFFFFFFu);
    ExternalContact contact;
    if (!GetContactSource().FindContact(number, source, contact)) return false;
    FromContact(contact, CGlobalDaten().GetGebGruppe());
    return true;
}

bool CTermin::Save() { return !IsExternal() && CVarData::Save(); }

bool CTermin::Insert() { return !IsExternal() && CVarData::Insert(); }

bool CTermin::Delete() { return !IsExternal() && CVarData::Delete(); }

void CTermin::CopyEntry(const CTermin& other) {
    if (&other == this) return;
    AssignRecordId(other.GetRecordId());
    kind = other.kind;
    startDate = other.startDate;
    endDate = other.endDate;
    startTime = other.startTime;
    endTime = other.endTime;
    text = other.text;
    group = other.group;
    recurrence = other.recurrence;
    recurrenceEnd = other.recurrenceEnd;
    reminderChoice = other.reminderChoice;
    repeatChoice = other.repeatChoice;
    reminderDate = other.reminderDate;
    reminderTime = other.reminderTime;
    repeatDate = other.repeatDate;
    repeatTime = other.repeatTime;
    contactSource = other.contactSource;
    contactNumber = other.contactNumber;
    done = other.done;
    occasion = other.occasion;
    reserved_ = other.reserved_;
    cancelled = other.cancelled;
    occurrenceCancelled = other.occurrenceCancelled;
}

CTermin CTermin::EntryCopyOf(const CTermin& other) {
    CTermin copy(other);
    copy.ForgetPlace();
    return copy;
}

void CTermin::FromContact(const ExternalContact& contact, std::int32_t groupIndex) {
    Reset();
    // The inverse of Load's decoding: the source shifted to bit 24, plus the contact number, above
    // the external base.
    AssignRecordId(kFirstExternalId + (static_cast<std::uint32_t>(contact.source) << 24) +
                   static_cast<std::uint32_t>(contact.number));
    kind = kTerminExternalBirthday;
    startDate = contact.birthday;
    endDate = contact.birthday;
    text = contact.name;
    group = groupIndex;
    contactSource = contact.source;
    contactNumber = contact.number;
}

bool CTermin::CancelOccurrence(const CDate& date) {
    // Any refusal leaves the list unchanged.
    if (recurrence <= kRecurrenceNone || date.IsEmpty() || cancelled.Find(date) >= 0) return false;
    cancelled.Add(date);
    return true;
}

std::string CTermin::GetTitle() const {
    const std::string& all = text.str();
    // Without a line feed, find returns npos and substr takes the whole text.
    std::string title = all.substr(0, all.find('\n'));
    // "Title\r\nbody" gives "Title".
    std::erase(title, '\r');
    return title;
}

// Start 10 March with end 8 March gives 10 March.
CDate CTermin::LastDayOf(const CDate& start, const CDate& end) { return end.IsEmpty() || end < start ? start : end; }

bool CTermin::Next(CTermin& cursor) const {
    if (cursor.startDate.IsEmpty()) {
        cursor.CopyEntry(*this);
        // The copy must not be a series itself. The result is false only when the record has no
        // start date.
        cursor.recurrence = kRecurrenceNone;
        cursor.occurrenceCancelled = false;
        return !cursor.startDate.IsEmpty();
    }
    // A single entry has only its first occurrence.
    if (!IsRecurring()) return false;
    if (!recurrenceEnd.IsEmpty() && cursor.startDate > recurrenceEnd) return false;
    // Step moves the cursor's dates in place and sets its cancelled flag.
    return Step(cursor.startDate, cursor.endDate, cursor.occurrenceCancelled);
}

bool CTermin::Step(CDate& start, CDate& end, bool& occurrenceIsCancelled) const {
    // Cleared first, so every return path leaves the flag false unless a cancelled date matches
    // below.
    occurrenceIsCancelled = false;
    if (start.IsEmpty()) {
        // An empty start yields the record's own dates, and this first occurrence is never checked
        // against cancelled dates.
        start = startDate;
        end = endDate;
        return !start.IsEmpty();
    }
    if (!recurrenceEnd.IsEmpty() && start > recurrenceEnd) return false;
    switch (recurrence) {
        case kRecurrenceDaily:
        case kRecurrenceWeekly:
        case kRecurrenceFortnightly: {
            const int days = recurrence == kRecurrenceDaily ? 1 : recurrence == kRecurrenceWeekly ? 7 : 14;
            start.AddDays(days);
            end.AddDays(days);
            break;
        }
        case kRecurrenceMonthly:
        case kRecurrenceQuarterly:
        case kRecurrenceHalfYearly: {
            const int months = recurrence == kRecurrenceMonthly ? 1 : recurrence == kRecurrenceQuarterly ? 3 : 6;
            start.AddMonths(months, 0);
            end.AddMonths(months, 0);
            break;
        }
        case kRecurrenceYearly:
            // Set refuses a year beyond 2100; a date that cannot move on ends the
            // series (it would otherwise stay on its last occurrence for ever).
            if (!start.Set(start.GetDay(), start.GetMonth(), start.GetYear() + 1)) return false;
            // An empty end stays empty; the outcome of this Set is not checked.
            if (!end.IsEmpty()) end.Set(end.GetDay(), end.GetMonth(), end.GetYear() + 1);
            break;
        default:
            return false;
    }
    for (int i = 0; i < cancelled.GetSize(); ++i) {
        const CDate date = cancelled.GetAt(i);
        // A cancelled date hits the occurrence when it equals the start, or lies in start..end
        // when there is an end. Example: an occurrence 3 to 5 May with 4 May cancelled is flagged.
        if (!date.IsEmpty() && (date == start || (!end.IsEmpty() && date >= start && date <= end))) {
            occurrenceIsCancelled = true;
            break;
        }
    }
    // The stepped dates stay in start and end even when this returns false, once the start reaches
    // 2101 or passes the recurrence end.
    return (start.IsEmpty() || start.GetYear() < kFirstYearBeyondSeries) &&
           (recurrenceEnd.IsEmpty() || !(start > recurrenceEnd));
}

bool CTermin::OccursIn(const CDate& from, const CDate& to) const {
    // A range whose end lies before its start holds no day.
    if (from.IsEmpty() || to.IsEmpty() || startDate.IsEmpty() || to < from) return false;
    // Anniversaries recur every year on their day, whatever their recurrence field says.
    if (IsAnniversary()) return AnniversaryTakesPlace(startDate, from, to);
    if (!IsRecurring()) {
        const CDate last = LastDay();
        // False only when the range lies wholly before the start or wholly after the last day.
        // Example: an entry 3 to 5 May and a range 5 to 9 May overlap, so the result is true.
        return !((from < startDate && to < startDate) || (from > last && to > last));
    }
    // The temporary series refers to this record, which outlives it for the call, as CSeries
    // requires.
    return CSeries(*this).Seek(from, to);
}

}  // namespace orvalo
