#pragma once
// CTerminList: an owned list of CTermin copies (occurrence copies of the
// cache, entries of lists). Removing an entry destroys its copy. GetAt with an
// index out of range gives an empty entry, so callers always get an object.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/calendar/termin.h"

namespace orvalo {

class CTerminList {
public:
    CTerminList() = default;
    CTerminList(const CTerminList&) = delete;
    CTerminList& operator=(const CTerminList&) = delete;
    CTerminList(CTerminList&&) = default;
    CTerminList& operator=(CTerminList&&) = default;

    // Appends a copy (CTermin::CopyEntry) and returns its index; -1 when memory runs out.
    int AddCopy(const CTermin& entry);
    // Appends a copy of the record moved to one occurrence: recurrence 0, the
    // given dates and occurrence flag. -1 when memory runs out.
    int AddOccurrence(const CTermin& record, const CDate& start, const CDate& end, bool isCancelled);

    const CTermin& GetAt(int index) const;
    int GetSize() const { return static_cast<int>(entries_.size()); }
    void RemoveAt(int index);
    void RemoveAll() { entries_.clear(); }
    void Swap(int i, int j);
    // Removes every entry with the record id; the number removed.
    int RemoveRecord(std::uint32_t recordId);

    // The display order of a day: by start date; on one date the all-day
    // kinds (1 to 3) first, then timed entries by start time; equal ones by
    // record id, a cancelled occurrence behind one that takes place. Entries
    // without a start date keep their places.
    //
    // The order is that of an exchange sort (for each position, every later
    // entry that goes first is swapped in). Its last rule is no strict order
    // (a cancelled entry with the lower id and a live one each go before the
    // other), so where such entries meet, the places they end in depend on
    // the whole procedure; Sort reproduces them exactly without comparing
    // every pair (see termin_list.cpp).
    void Sort();

private:
    std::vector<std::unique_ptr<CTermin>> entries_;
    CTermin empty_;
};

}  // namespace orvalo
