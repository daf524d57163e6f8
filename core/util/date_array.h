#pragma once
// CDateArray: the packed dates (CDate::PackDate) of an appointment's cancelled
// occurrences, in the order in which they were added. Elements are
// never 0: an empty date is not added.
//
// Copies share their dates until one of them changes: the occurrence copies
// of a series all carry the record's cancelled dates, and a long list must
// not be duplicated for each of them. Not for use from several threads.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/date.h"

namespace orvalo {

class CDateArray {
public:
    // Appends the packed date and returns its index; -1 (nothing added) for an empty date.
    int Add(const CDate& date);
    // The unpacked date; the empty date for an index out of range.
    CDate GetAt(int index) const;
    int GetSize() const { return packed_ ? static_cast<int>(packed_->size()) : 0; }
    // No effect for an index out of range.
    void RemoveAt(int index);
    void RemoveAll() { packed_.reset(); }
    // Index of the first element equal to the date (calendar equality), or -1.
    int Find(const CDate& date) const;

    // The packed values as the record file stores them.
    const std::vector<std::uint32_t>& Packed() const;
    std::uint32_t GetPackedAt(int index) const;
    // Appends a packed value read from a file; 0 is not added (false).
    bool AddPacked(std::uint32_t value);

    bool operator==(const CDateArray& other) const { return Packed() == other.Packed(); }

    // True when both arrays read the very same dates (not merely equal ones).
    bool SharesWith(const CDateArray& other) const { return packed_ && packed_ == other.packed_; }

private:
    // The list to change: this array's own, copied first while others share it.
    std::vector<std::uint32_t>& Own();

    std::shared_ptr<std::vector<std::uint32_t>> packed_;
};

}  // namespace orvalo
