#pragma once
// CAufgabe: a task as the record file stores it (record kind 2).

#include <cstdint>
#include <string>

#include "core/storage/var_data.h"
#include "core/util/date.h"

namespace orvalo {

class CAufgabe : public CVarData {
public:
    static constexpr int kRecordType = 2;

    CAufgabe();

    // A new task starts today (GetClock()).
    void Reset() override;
    void Exchange(CVarArchive& archive) override;

    std::string text;
    CDate startDate;
    CDate dueDate;  // "Erledigen bis"; empty: none
    bool important = false;
    bool done = false;
};

}  // namespace orvalo
