#pragma once
// CTerminList: an owned list of entries (occurrences of the cache, entries of
// lists). An entry is a small value: a reference to one copy of its record,
// shared by every occurrence of that record in the list, and the
// occurrence's own dates and cancelled flag. GetAt builds the full entry
// (CTermin) from them. Removing the last entry of a record frees its copy.
// GetAt with an index out of range gives an empty entry, so callers always
// get an object.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/calendar/termin.h"

namespace orvalo {

class CTerminList {
public:
    CTerminList() = default;
    ~CTerminList();
    CTerminList(const CTerminList&) = delete;
    CTerminList& operator=(const CTerminList&) = delete;
    CTerminList(CTerminList&& other) noexcept { *this = std::move(other); }
    CTerminList& operator=(CTerminList&&) noexcept;

    // Appends a copy (CTermin::CopyEntry) and returns its index; -1 when memory runs out.
    int AddCopy(const CTermin& entry);
    // Occurrences of one record share one copy of it: ShareRecord copies
    // the record (false when memory runs out), and each AddOccurrence after
    // it appends an occurrence of that copy: the entry as GetAt gives it is
    // the record moved to the given dates, with recurrence 0 and the
    // occurrence flag. AddOccurrence gives the new index, or -1 when memory
    // runs out or no record is shared.
    bool ShareRecord(const CTermin& record);
    int AddOccurrence(const CDate& start, const CDate& end, bool isCancelled);

    // The entry at index: a copy of its record moved to the occurrence.
    CTermin GetAt(int index) const;
    // The record an entry shares with the other occurrences of its record
    // (its own dates, recurrence and occurrence flag are those of the
    // record); an empty entry for an index out of range.
    const CTermin& RecordAt(int index) const;
    // The entry's start date, without building the entry.
    CDate StartDateAt(int index) const;
    // The entry's end date as stored (it may be empty), without building the entry.
    CDate EndDateAt(int index) const;
    int GetSize() const { return static_cast<int>(entries_.size()); }
    // Record copies the list holds (every entry refers to one of them).
    int GetRecordCopyCount() const { return static_cast<int>(records_.size() - freeRecords_.size()); }
    void RemoveAt(int index);
    void RemoveAll();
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
    // One entry: 24 bytes. record holds the index of the record copy and, in
    // its top bits, whether start and end (packed as CDate::PackDate) are the
    // entry's own dates, and the occurrence flag.
    struct Entry {
        std::uint64_t sortKey;  // its place in the display order, see termin_list.cpp
        std::uint32_t record;
        std::uint32_t start;
        std::uint32_t end;
    };
    static constexpr std::uint32_t kOwnDates = 1u << 31;
    static constexpr std::uint32_t kCancelled = 1u << 30;
    static constexpr std::uint32_t kRecordMask = kCancelled - 1;

    struct RecordCopy {
        std::unique_ptr<const CTermin> record;
        std::uint32_t uses = 0;  // entries referring to it; freed at 0
    };

    // A new record copy's index; throws std::bad_alloc.
    std::uint32_t NewRecordCopy(const CTermin& record);
    void Release(std::uint32_t recordIndex);
    int Append(const Entry& entry);
    const CTermin& RecordOf(const Entry& entry) const { return *records_[entry.record & kRecordMask].record; }

    // A deque grows without moving what it holds: a fill of a million
    // entries never needs twice their memory at once.
    std::deque<Entry> entries_;
    std::vector<RecordCopy> records_;
    std::vector<std::uint32_t> freeRecords_;
    // The copy ShareRecord made, while it is alive.
    bool sharing_ = false;
    std::uint32_t sharedCopy_ = 0;
    CTermin empty_;
};

}  // namespace orvalo
