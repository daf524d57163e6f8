#pragma once
// CTermin: one calendar entry as the record file stores it (record kind 1):
// a timed or all-day appointment, a birthday or anniversary, or an external
// birthday that only ever lives in memory.

#include <cstdint>
#include <string>

#include "core/storage/var_data.h"
#include "core/util/date.h"
#include "core/util/date_array.h"
#include "core/util/time_of_day.h"

namespace orvalo {

enum TerminKind : std::int32_t {
    kTerminTimed = 0,
    kTerminAllDay = 1,
    kTerminAnniversary = 2,       // birthday or other anniversary kept by the user
    kTerminExternalBirthday = 3,  // from a contact source, never stored
};

class CTermin : public CVarData {
public:
    static constexpr int kRecordType = 1;
    // A damaged count cannot make loading a record read more dates than this.
    static constexpr std::int32_t kMaxCancelledOnLoad = 10000;

    CTermin();

    void Reset() override;
    void Exchange(CVarArchive& archive) override;

    std::int32_t kind = kTerminTimed;
    CDate startDate;
    CDate endDate;
    CTimeOfDay startTime;
    CTimeOfDay endTime;
    std::string text;  // lines separated by '\n'; the first line is the title
    std::int32_t group = 0;
    std::int32_t recurrence = 0;  // 0 none .. 7 yearly
    CDate recurrenceEnd;          // empty: no limit
    std::int32_t reminderChoice = 0;
    std::int32_t repeatChoice = 0;
    CDate reminderDate;  // the moment of the next reminder; empty: none pending
    CTimeOfDay reminderTime;
    CDate repeatDate;
    CTimeOfDay repeatTime;
    std::int32_t contactSource = 0;
    std::int32_t contactNumber = 0;  // 0: no contact linked
    bool done = false;
    std::int32_t occasion = 0;  // kinds 2 and 3: 0 birthday, 1 other occasion
    CDateArray cancelled;       // dates of occurrences that do not take place

    // Set on an occurrence copy whose date was cancelled; never stored.
    bool occurrenceCancelled = false;

private:
    // Written as 0 by this program; kept as read so that a save never drops
    // what another version may have put there.
    std::int32_t reserved_ = 0;
};

}  // namespace orvalo
