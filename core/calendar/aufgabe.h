#pragma once
// CAufgabe: a task as the record file stores it (record kind 2).

#include <cstdint>
#include <string>

#include "core/storage/var_data.h"
#include "core/util/date.h"

namespace orvalo {

// The state a task is shown in; the values are its picture in the task list.
enum TaskState : int {
    kTaskNormal = 0,
    kTaskDone = 1,
    kTaskImportant = 2,
};

class CAufgabe : public CVarData {
public:
    static constexpr int kRecordType = 2;

    CAufgabe();

    // A new task starts today (GetClock()).
    void Reset() override;
    void Exchange(CVarArchive& archive) override;

    // Done wins over important: a finished task no longer asks for attention.
    TaskState GetState() const;
    // Not done and due today or earlier. A task without a due date is never overdue.
    bool IsOverdue(const CDate& today) const;

    std::string text;
    CDate startDate;
    CDate dueDate;  // "Erledigen bis"; empty: none
    bool important = false;
    bool done = false;
};

}  // namespace orvalo
