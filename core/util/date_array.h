#pragma once
// CDateArray: the packed dates (CDate::PackDate) of an appointment's cancelled
// occurrences, in the order in which they were added. Elements are
// never 0: an empty date is not added.

#include <cstdint>
#include <vector>

#include "core/util/date.h"

namespace orvalo {

class CDateArray {
public:
    // Appends the packed date and returns its index; -1 (nothing added) for an empty date.
    int Add(const CDate& date);
    // The unpacked date; the empty date for an index out of range.
    CDate GetAt(int index) const;
    int GetSize() const { return static_cast<int>(packed_.size()); }
    // No effect for an index out of range.
    void RemoveAt(int index);
    void RemoveAll() { packed_.clear(); }
    // Index of the first element equal to the date (calendar equality), or -1.
    int Find(const CDate& date) const;

    // The packed values as the record file stores them.
    const std::vector<std::uint32_t>& Packed() const { return packed_; }
    std::uint32_t GetPackedAt(int index) const;
    // Appends a packed value read from a file; 0 is not added (false).
    bool AddPacked(std::uint32_t value);

    bool operator==(const CDateArray& other) const = default;

private:
    std::vector<std::uint32_t> packed_;
};

}  // namespace orvalo
