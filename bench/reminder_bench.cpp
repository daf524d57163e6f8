// The reminder scheduler's full scan over a record file of 10 000
// appointments of the kinds a long-used calendar holds, and the rules that
// move a reminder on, applied to every record of that workload.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar/reminder_scheduler.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin.h"
#include "core/storage/var_base.h"
#include "core/util/clock.h"

namespace {

using namespace orvalo;

constexpr int kRecords = 10000;

// Ten years of a working calendar up to today (16 June 2010): mostly one-off
// timed appointments, some all-day ones, about one in eight recurring (some
// with cancelled days or an end), a few hundred birthdays; about a third
// remind.
CTermin WorkloadRecord(int i) {
    CTermin record;
    const CDate day = CDate(1, 7, 2000).PlusDays((i * 7919) % 3650);
    record.kind = i % 40 == 0 ? kTerminAnniversary : i % 9 == 0 ? kTerminAllDay : kTerminTimed;
    const CDate born(1 + i % 28, 1 + i % 12, 1950 + i % 50);
    record.startDate = record.endDate = record.kind == kTerminAnniversary ? born : day;
    if (record.kind == kTerminAllDay && i % 5 == 0) record.endDate = day.PlusDays(2);
    record.startTime = CTimeOfDay(7 + i % 12, 15 * (i % 4));
    record.endTime = CTimeOfDay(8 + i % 12, 15 * (i % 4));
    record.text = "Termin " + std::to_string(i) + "\nRaum " + std::to_string(i % 30);
    record.group = i % 100;
    if (record.kind != kTerminAnniversary && i % 8 == 3) {
        record.recurrence = 1 + i % 7;
        if (i % 3 == 0) record.recurrenceEnd = day.PlusDays(400);
        if (i % 5 == 0)
            for (int k = 1; k <= 4; ++k) record.cancelled.Add(day.PlusDays(7 * k));
    }
    if (i % 3 == 0) {
        record.reminderChoice = 1 + i % 15;
        if (record.kind == kTerminAnniversary) InitialBirthdayReminder(record);
        else InitialReminder(record);
    }
    return record;
}

class Workload {
public:
    Workload() : clock_(LocalDateTime{2010, 6, 16, 9, 0, 0, 2}) {
        SetClock(&clock_);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        GetTerminBase().SetFileName(folder_ + "/termine.vdt");
        GetTerminBase().RemoveFile();
        for (int i = 0; i < kRecords; ++i) {
            CTermin record = WorkloadRecord(i);
            record.Insert();
            records_.push_back(record);
        }
    }
    ~Workload() {
        SetClock(nullptr);
        std::filesystem::remove_all(folder_);
    }
    FixedClock& Clock() { return clock_; }
    const std::vector<CTermin>& Records() const { return records_; }

private:
    FixedClock clock_;
    std::string folder_;
    std::vector<CTermin> records_;
};

Workload& TheWorkload() {
    static Workload workload;
    return workload;
}

// What the timer costs every five minutes: the candidate of every record competes.
void BM_FullReminderScan(benchmark::State& state) {
    Workload& workload = TheWorkload();
    ReminderScheduler& scheduler = ReminderScheduler::Get();
    for (auto _ : state) {
        scheduler.Reset();
        scheduler.CheckReminders();
        benchmark::DoNotOptimize(scheduler.NextRecordId());
    }
    if (scheduler.NextRecordId() == 0) state.SkipWithError("the workload has no pending reminder");
    (void)workload;
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FullReminderScan)->Unit(benchmark::kMillisecond);

// The timer's ordinary tick between two scans: nothing is due.
void BM_TimerTickBetweenScans(benchmark::State& state) {
    Workload& workload = TheWorkload();
    ReminderScheduler& scheduler = ReminderScheduler::Get();
    scheduler.Reset();
    scheduler.CheckReminders();
    for (auto _ : state) scheduler.CheckReminders();
    (void)workload;
}
BENCHMARK(BM_TimerTickBetweenScans);

// Every reminding record's first reminder and the step after it was shown.
void BM_InitialAndAdvanceEveryRecord(benchmark::State& state) {
    const std::vector<CTermin>& records = TheWorkload().Records();
    for (auto _ : state) {
        for (const CTermin& original : records) {
            if (original.reminderChoice == 0) continue;
            CTermin record = original;
            InitialReminder(record);
            AdvanceReminder(record);
            benchmark::DoNotOptimize(record.reminderDate);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_InitialAndAdvanceEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace
