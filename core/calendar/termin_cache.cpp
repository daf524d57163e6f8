#include "core/calendar/termin_cache.h"

#include "core/app/global_daten.h"
#include "core/calendar/birthdays.h"
#include "core/calendar/series.h"
#include "core/contacts/contact_source.h"

namespace orvalo {

CTerminCache& CTerminCache::Get() {
    static CTerminCache cache;
    return cache;
}

bool CTerminCache::Fill(const CDate& from, const CDate& to, bool force) {
    if (!force && !rebuild_ && !from_.IsEmpty() && from >= from_ && to <= to_) return true;
    Clear();
    rebuild_ = false;
    CTermin record;
    // Records outside the range are stepped over without decoding their texts.
    const auto mayOccur = [&](CVarArchive& stored) { return CTermin::StoredMayOccurIn(stored, from, to); };
    while (record.NextRecord(mayOccur)) {
        // OccursIn and the walk of AddOccurrences in one: a series is
        // positioned once, on its first occurrence that reaches the range.
        if (!record.IsAnniversary() && record.IsRecurring()) AddOccurrences(record, from, to);
        else if (record.OccursIn(from, to)) entries_.AddCopy(record);
    }
    AppendExternalBirthdays(entries_, &from, &to);
    from_ = from;
    to_ = to;
    entries_.Sort();
    return true;
}

void CTerminCache::FillBirthdays(bool force) {
    if (!force && !rebuild_) return;
    Clear();
    CTermin record;
    while (record.NextRecord())
        if (record.kind == kTerminAnniversary) entries_.AddCopy(record);
    AppendExternalBirthdays(entries_, nullptr, nullptr);
    // A range no view asks for together with the rebuild flag: the next Fill reads the file again.
    from_ = CDate(1, 1, 2008);
    to_ = CDate(31, 12, 2008);
    rebuild_ = true;
}

void AppendExternalBirthdays(CTerminList& list, const CDate* from, const CDate* to) {
    const CGlobalDaten settings;
    const int source = settings.GetKontaktTyp();
    if (settings.GetGeburtstagAnzeigen() == 0 || source < 0) return;
    const int group = settings.GetGebGruppe();
    ContactSource& contacts = GetContactSource();
    ExternalContact contact;
    CTermin entry;
    for (int position = -1; contacts.NextContact(source, position, contact);) {
        if (contact.birthday.IsEmpty()) continue;
        if (from != nullptr && !AnniversaryTakesPlace(contact.birthday, *from, *to)) continue;
        entry.FromContact(contact, group);
        list.AddCopy(entry);
    }
}

void CTerminCache::AddOccurrences(const CTermin& record, const CDate& from, const CDate& to) {
    AppendOccurrences(entries_, record, from, to);
}

void AppendOccurrences(CTerminList& list, const CTermin& record, const CDate& from, const CDate& to) {
    if (from.IsEmpty() || !record.IsRecurring() || record.IsAnniversary()) {
        list.AddCopy(record);
        return;
    }
    CSeries series(record);
    if (!series.Seek(from, to)) return;
    // Occurrences of one series never share a day, so the range holds at most
    // one per day: a guard against a walk that would fill the memory.
    const int mostOccurrences = to.DayNumber() - from.DayNumber() + 1;
    int added = 0;
    if (!list.ShareRecord(record)) return;
    do list.AddOccurrence(series.Start(), series.End(), series.IsCancelled());
    while (++added < mostOccurrences && series.Advance());
}

bool CTerminCache::Update(const CTermin& record, const CDate& from, const CDate& to) {
    RemoveRecord(record.GetRecordId());
    const int before = entries_.GetSize();
    AddOccurrences(record, from, to);
    const bool added = entries_.GetSize() > before;
    entries_.Sort();
    return added;
}

bool CTerminCache::RemoveRecord(std::uint32_t recordId) { return entries_.RemoveRecord(recordId) > 0; }

void CTerminCache::Clear() {
    entries_.RemoveAll();
    from_.Clear();
    to_.Clear();
}

}  // namespace orvalo
