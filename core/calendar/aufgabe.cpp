/*
 * Holds a task's fields and moves them through the variable-length archive in a fixed order.
 * GetState and IsOverdue derive the list picture and the overdue test from the flags and the due
 * date.
 */
#include "core/calendar/aufgabe.h"

namespace orvalo {

// The qualified call runs this class's Reset even though the constructor's virtual dispatch would
// do so as well.
CAufgabe::CAufgabe() : CVarData(kRecordType) { CAufgabe::Reset(); }

void CAufgabe::Reset() {
    CVarData::Reset();
    text.clear();
    startDate = CDate::Today();
    dueDate.Clear();
    important = false;
    done = false;
}

void CAufgabe::Exchange(CVarArchive& archive) {
    // This order is the stored layout; changing it breaks reading existing records.
    archive.ExchangeText(text);
    archive.ExchangeDate(startDate);
    archive.ExchangeDate(dueDate);
    archive.ExchangeFlags(important, done);
}

TaskState CAufgabe::GetState() const {
    if (done) return kTaskDone;
    return important ? kTaskImportant : kTaskNormal;
}

// The due day itself counts: due 12 May, checked on 12 May, not done gives true.
bool CAufgabe::IsOverdue(const CDate& today) const { return !done && !dueDate.IsEmpty() && dueDate <= today; }

}  // namespace orvalo
