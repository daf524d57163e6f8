#pragma once
// The reminder scheduler: one process-wide object that knows the earliest
// pending reminder of all stored appointments. The main window's timer calls
// CheckReminders every 15 seconds (and once at start-up); the editors call
// NoteReminder after they changed a record. A due reminder is shown through
// the ReminderPresenter that the reminder window installs.
//
// What keeps a reminder from being shown twice is the record itself: the
// window moves the record's reminder on (Acknowledge) and the scheduler saves
// it before it looks for the next one.

#include <cstdint>
#include <map>

#include "core/calendar/termin.h"
#include "core/util/date.h"
#include "core/util/time_of_day.h"

namespace orvalo {

class ReminderPresenter {
public:
    virtual ~ReminderPresenter() = default;
    // Shows the record's reminder for `today` and returns when the window has
    // been closed; true when the window changed the record (the scheduler then
    // saves it).
    virtual bool ShowReminder(CTermin& record, const CDate& today) = 0;
    // The record the window changed is in the file now: whatever shows it
    // draws it again.
    virtual void RecordSaved(const CTermin& record) { (void)record; }
};

class ReminderScheduler {
public:
    // A full scan of the record file runs at least this often.
    static constexpr std::uint64_t kFullScanIntervalMs = 300000;

    ReminderScheduler() = default;
    ReminderScheduler(const ReminderScheduler&) = delete;
    ReminderScheduler& operator=(const ReminderScheduler&) = delete;

    static ReminderScheduler& Get();

    // Shows the due reminder, if any, and keeps the next moment up to date.
    void CheckReminders();
    // After an edit: an earlier reminder takes effect at once, a later one
    // with the next full scan. A record not stored yet, or the one the
    // scheduler is waiting for, is read from the file at the next check.
    void NoteReminder(const CTermin& record);

    // The window that shows due reminders; nullptr shows none (and nothing is due).
    void SetPresenter(ReminderPresenter* presenter) { presenter_ = presenter; }
    // Back to the empty state of a fresh start (for tests).
    void Reset();

    const CDate& NextDate() const { return nextDate_; }
    const CTimeOfDay& NextTime() const { return nextTime_; }
    std::uint32_t NextRecordId() const { return nextId_; }
    bool RescanNeeded() const { return rescanNeeded_; }
    bool IsShowing() const { return showing_; }

private:
    // Shows the next record's reminder, saves what the window changed and
    // asks for a full scan.
    void ShowDueReminder();
    void FullScan();
    void Compete(const CTermin& record);

    CDate nextDate_;
    CTimeOfDay nextTime_;
    std::uint32_t nextId_ = 0;
    bool rescanNeeded_ = false;
    bool showing_ = false;
    bool scanned_ = false;
    std::uint64_t lastScanTick_ = 0;
    // Was this moment of the record shown already in this run? Should the
    // record fail to save, its reminder is then not shown over and over again.
    bool ShownAlready(std::uint32_t id, const CDate& date, const CTimeOfDay& time) const;

    struct Shown {
        CDate date;
        CTimeOfDay time;
    };
    std::map<std::uint32_t, Shown> shown_;  // by record id: the moment shown last
    ReminderPresenter* presenter_ = nullptr;
};

// The process-wide scheduler's two entry points.
inline void CheckReminders() { ReminderScheduler::Get().CheckReminders(); }
inline void NoteReminder(const CTermin& record) { ReminderScheduler::Get().NoteReminder(record); }

}  // namespace orvalo
