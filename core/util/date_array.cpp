/*
 * Keeps packed dates in one vector that copies of the array share, copying it only when a copy is
 * about to change it. Readers go through Packed, which returns a static empty vector while nothing
 * is held. Add, RemoveAt and AddPacked write through Own.
 */
#include "core/util/date_array.h"

namespace orvalo {

const std::vector<std::uint32_t>& CDateArray::Packed() const {
    // A function-local static, so the reference returned while packed_ is null stays valid after
    // the call.
    static const std::vector<std::uint32_t> none;
    return packed_ ? *packed_ : none;
}

std::vector<std::uint32_t>& CDateArray::Own() {
    // The first write allocates the vector. A vector another copy also holds (use_count above 1)
    // is copied first, so that copy keeps its dates.
    if (!packed_) packed_ = std::make_shared<std::vector<std::uint32_t>>();
    else if (packed_.use_count() > 1) packed_ = std::make_shared<std::vector<std::uint32_t>>(*packed_);
    return *packed_;
}

int CDateArray::Add(const CDate& date) {
    if (date.IsEmpty()) return -1;
    Own().push_back(date.PackDate());
    // The new element is last: with two dates held, the third gets index 2.
    return GetSize() - 1;
}

CDate CDateArray::GetAt(int index) const {
    CDate date;
    // An index out of range leaves the default-constructed date untouched.
    if (index >= 0 && index < GetSize()) date.UnpackDate(Packed()[static_cast<std::size_t>(index)]);
    return date;
}

void CDateArray::RemoveAt(int index) {
    if (index < 0 || index >= GetSize()) return;
    std::vector<std::uint32_t>& own = Own();
    own.erase(own.begin() + index);
}

// Each element is unpacked and compared as a CDate, not as its packed value.
int CDateArray::Find(const CDate& date) const {
    if (date.IsEmpty()) return -1;
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == date) return i;
    return -1;
}

std::uint32_t CDateArray::GetPackedAt(int index) const {
    // Returns 0 for an index out of range, a value AddPacked never stores.
    return index >= 0 && index < GetSize() ? Packed()[static_cast<std::size_t>(index)] : 0;
}

bool CDateArray::AddPacked(std::uint32_t value) {
    if (value == 0) return false;
    Own().push_back(value);
    return true;
}

}  // namespace orvalo
