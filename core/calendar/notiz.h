#pragma once
// CNotiz: a note of the notes board as the record file stores it (record kind 3).

#include <cstdint>
#include <string>

#include "core/storage/var_data.h"

namespace orvalo {

class CNotiz : public CVarData {
public:
    static constexpr int kRecordType = 3;

    CNotiz();

    void Reset() override;
    void Exchange(CVarArchive& archive) override;

    std::string text;
    std::int32_t x = 0;  // left edge on the board, pixels
    std::int32_t y = 0;  // top edge on the board, pixels
    std::int32_t stackIndex = 0;  // the note's slot when the board was last left; 0 = top
};

}  // namespace orvalo
