#include "core/calendar/reminder_scheduler.h"

#include "core/calendar/reminders.h"
#include "core/util/clock.h"

namespace orvalo {

ReminderScheduler& ReminderScheduler::Get() {
    static ReminderScheduler scheduler;
    return scheduler;
}

void ReminderScheduler::Reset() {
    nextDate_.Clear();
    nextTime_.Clear();
    nextId_ = 0;
    rescanNeeded_ = false;
    showing_ = false;
    scanned_ = false;
    lastScanTick_ = 0;
    shown_.clear();
}

void ReminderScheduler::CheckReminders() {
    // The timer goes on while a reminder window is open; one window at a time.
    if (showing_) return;
    if (!rescanNeeded_ && nextId_ != 0 && presenter_ != nullptr && MomentHasCome(nextDate_, nextTime_))
        ShowDueReminder();
    if (!rescanNeeded_ && scanned_ && GetClock().TickMs() - lastScanTick_ <= kFullScanIntervalMs) return;
    FullScan();
}

void ReminderScheduler::NoteReminder(const CTermin& record) {
    if (showing_ || record.IsExternal()) return;
    const std::uint32_t id = record.GetRecordId();
    shown_.erase(id);  // edited since: whatever it asks for now counts
    // A new record gets its id only when the caller inserts it, after this
    // call; the record waited for may have moved later. Either way the file
    // tells the truth once the caller has saved, at the next check.
    if (id == 0) {
        rescanNeeded_ = true;
        return;
    }
    if (id == nextId_) {
        CDate date;
        CTimeOfDay time;
        if (ReminderCandidate(record, date, time) && !MomentBefore(nextDate_, nextTime_, date, time)) {
            nextDate_ = date;
            nextTime_ = time;
        } else {
            rescanNeeded_ = true;
        }
        return;
    }
    if (rescanNeeded_ || !scanned_ || GetClock().TickMs() - lastScanTick_ > kFullScanIntervalMs) FullScan();
    // The caller may not have saved yet: the scan then read the old version.
    Compete(record);
}

void ReminderScheduler::ShowDueReminder() {
    showing_ = true;
    const std::uint32_t id = nextId_;
    CTermin record;
    if (record.Load(id)) {
        // The record may have changed since the scan: only what is still due is shown.
        CDate date;
        CTimeOfDay time;
        if (ReminderCandidate(record, date, time) && MomentHasCome(date, time) && !ShownAlready(id, date, time)) {
            shown_[id] = Shown{date, time};
            if (presenter_->ShowReminder(record, CDate::Today()) && record.Save()) presenter_->RecordSaved(record);
        }
    }
    // A record that no longer loads is dropped; the scan that follows finds the next one.
    rescanNeeded_ = true;
    nextDate_.Clear();
    nextTime_.Clear();
    nextId_ = 0;
    showing_ = false;
}

bool ReminderScheduler::ShownAlready(std::uint32_t id, const CDate& date, const CTimeOfDay& time) const {
    const auto found = shown_.find(id);
    return found != shown_.end() && found->second.date == date && found->second.time == time;
}

void ReminderScheduler::FullScan() {
    rescanNeeded_ = false;
    scanned_ = true;
    lastScanTick_ = GetClock().TickMs();
    nextDate_.Clear();
    nextTime_.Clear();
    nextId_ = 0;
    CTermin record;
    while (record.NextRecord()) Compete(record);
}

void ReminderScheduler::Compete(const CTermin& record) {
    const std::uint32_t id = record.GetRecordId();
    if (id == 0 || record.IsExternal()) return;
    CDate date;
    CTimeOfDay time;
    if (!ReminderCandidate(record, date, time)) return;
    if (ShownAlready(id, date, time)) return;
    if (nextDate_.IsEmpty() || MomentBefore(date, time, nextDate_, nextTime_)) {
        nextDate_ = date;
        nextTime_ = time;
        nextId_ = id;
    }
}

}  // namespace orvalo
