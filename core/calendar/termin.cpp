#include "core/calendar/termin.h"

#include <algorithm>

namespace orvalo {

CTermin::CTermin() : CVarData(kRecordType) {}

void CTermin::Reset() {
    CVarData::Reset();
    kind = kTerminTimed;
    startDate.Clear();
    endDate.Clear();
    startTime.Clear();
    endTime.Clear();
    text.clear();
    group = 0;
    recurrence = 0;
    recurrenceEnd.Clear();
    reminderChoice = 0;
    repeatChoice = 0;
    reminderDate.Clear();
    reminderTime.Clear();
    repeatDate.Clear();
    repeatTime.Clear();
    contactSource = 0;
    contactNumber = 0;
    done = false;
    occasion = 0;
    cancelled.RemoveAll();
    occurrenceCancelled = false;
    reserved_ = 0;
}

void CTermin::Exchange(CVarArchive& archive) {
    archive.ExchangeInt(kind);
    archive.ExchangeDate(startDate);
    archive.ExchangeDate(endDate);
    archive.ExchangeTime(startTime);
    archive.ExchangeTime(endTime);
    archive.ExchangeText(text);
    archive.ExchangeInt(group);
    archive.ExchangeInt(recurrence);
    archive.ExchangeDate(recurrenceEnd);
    archive.ExchangeInt(reminderChoice);
    archive.ExchangeInt(repeatChoice);
    archive.ExchangeDate(reminderDate);
    archive.ExchangeTime(reminderTime);
    archive.ExchangeDate(repeatDate);
    archive.ExchangeTime(repeatTime);
    archive.ExchangeInt(contactSource);
    archive.ExchangeInt(contactNumber);
    archive.ExchangeFlags(done);
    archive.ExchangeInt(occasion);
    archive.ExchangeInt(reserved_);

    std::int32_t count = cancelled.GetSize();
    archive.ExchangeInt(count);
    if (archive.IsStoring()) {
        for (std::uint32_t packed : cancelled.Packed()) archive.ExchangeUInt32(packed);
        return;
    }
    cancelled.RemoveAll();
    count = std::min(count, kMaxCancelledOnLoad);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t packed = 0;
        archive.ExchangeUInt32(packed);
        cancelled.AddPacked(packed);
    }
}

}  // namespace orvalo
