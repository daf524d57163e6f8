#pragma once
// CTerminCache: every entry that takes place in one date range, expanded into
// occurrences (each a small value sharing one copy of its record), in display order. The week, month and year views ask it
// for the range they draw; as long as that lies within the cached range the
// record file is not read again. One process-wide instance, used from the
// interface thread only.
//
// The record file is the process-wide one (GetTerminBase); external
// birthdays come from the installed contact source when the data folder's
// settings ask for them ("GeburtstagAnzeigen" on, "KontaktTyp" 0 or more).

#include <cstdint>

#include "core/calendar/termin.h"
#include "core/calendar/termin_list.h"
#include "core/util/date.h"

namespace orvalo {

class CTerminCache {
public:
    CTerminCache() = default;
    CTerminCache(const CTerminCache&) = delete;
    CTerminCache& operator=(const CTerminCache&) = delete;

    static CTerminCache& Get();

    // Makes the cache hold every entry that takes place in from..to: nothing
    // happens when force is false, no rebuild is due and the range lies within
    // the cached one. Returns true.
    bool Fill(const CDate& from, const CDate& to, bool force);
    // All birthdays and anniversaries, one entry each with their stored
    // dates, unsorted, for the birthdays page. Runs only when forced or when
    // the last fill was such a one; the next Fill then rebuilds.
    void FillBirthdays(bool force);
    // Appends the record's copies for from..to: one copy when from is empty
    // or the record does not recur, else a copy of every occurrence that takes
    // place in the range. Birthdays and anniversaries are never expanded.
    void AddOccurrences(const CTermin& record, const CDate& from, const CDate& to);
    // Replaces the record's entries after an edit: RemoveRecord, AddOccurrences, Sort.
    // True when the record has an entry afterwards.
    bool Update(const CTermin& record, const CDate& from, const CDate& to);
    // Removes every entry of the record; true if there was one.
    bool RemoveRecord(std::uint32_t recordId);
    // Puts the entries into display order again after AddOccurrences.
    void Sort() { entries_.Sort(); }
    // Removes every entry and empties the cached range.
    void Clear();

    const CTerminList& GetList() const { return entries_; }
    const CDate& GetFrom() const { return from_; }
    const CDate& GetTo() const { return to_; }

private:
    bool rebuild_ = false;  // set by FillBirthdays: the next Fill must read the file again
    CDate from_;
    CDate to_;
    CTerminList entries_;
};

// Appends the record's copies for from..to as AddOccurrences does.
void AppendOccurrences(CTerminList& list, const CTermin& record, const CDate& from, const CDate& to);
// Appends the external birthdays when the data folder's settings show them;
// with a range only those that take place in it.
void AppendExternalBirthdays(CTerminList& list, const CDate* from, const CDate* to);

}  // namespace orvalo
