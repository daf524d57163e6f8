#include "core/util/date_array.h"

namespace orvalo {

int CDateArray::Add(const CDate& date) {
    if (date.IsEmpty()) return -1;
    packed_.push_back(date.PackDate());
    return GetSize() - 1;
}

CDate CDateArray::GetAt(int index) const {
    CDate date;
    if (index >= 0 && index < GetSize()) date.UnpackDate(packed_[static_cast<std::size_t>(index)]);
    return date;
}

void CDateArray::RemoveAt(int index) {
    if (index >= 0 && index < GetSize()) packed_.erase(packed_.begin() + index);
}

int CDateArray::Find(const CDate& date) const {
    if (date.IsEmpty()) return -1;
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == date) return i;
    return -1;
}

std::uint32_t CDateArray::GetPackedAt(int index) const {
    return index >= 0 && index < GetSize() ? packed_[static_cast<std::size_t>(index)] : 0;
}

bool CDateArray::AddPacked(std::uint32_t value) {
    if (value == 0) return false;
    packed_.push_back(value);
    return true;
}

}  // namespace orvalo
