/*
 * Produces two fixed record files for the calendar benchmarks. WorkloadGenerator draws every value
 * from one mt19937 seeded per workload, so the same sequence of calls gives the same records.
 * WriteWorkload empties the target file and stores the records through Insert in a fixed order.
 * WorkloadFile creates one scratch folder per process and writes each workload's file the first
 * time it is asked for. Every call also points the appointment base at that file.
 */
#pragma once
// Record files of the calendar's benchmarks, generated the same way on every
// run (a fixed seed, no clock): the occurrence cache's benchmarks and, later,
// the reminder scheduler's read the same files.
//
//   realistic: 8 000 one-off appointments over 20 years (2010-2029), 300
//              series of every recurrence, 500 birthdays and anniversaries,
//              1 100 tasks and 100 notes: 10 000 records.
//   stress:    1 000 daily, 1 000 weekly, 1 000 monthly and 1 000 yearly
//              series starting in 2016, 6 000 one-off appointments (2016-2030).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/calendar/aufgabe.h"
#include "core/calendar/notiz.h"
#include "core/calendar/termin.h"
#include "core/storage/var_base.h"

namespace orvalo::bench {

// The two workloads, each with its own seed, file name and record mix.
enum class Workload { Realistic, Stress };

// This name becomes the file name inside the scratch folder.
inline const char* WorkloadName(Workload workload) { return workload == Workload::Realistic ? "realistic" : "stress"; }

class WorkloadGenerator {
public:
    // The seed fixes every later draw, so equal seeds with equal call orders give identical
    // records.
    explicit WorkloadGenerator(std::uint32_t seed) : random_(seed) {}

    // Returns a value from 0 to n − 1 by taking the engine's output modulo n, so n must be
    // positive. For example, Below(10) gives 0 to 9.
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    // Both years are included, counted through day numbers. DayIn(2016, 2016) draws one of the 366
    // days of that leap year.
    CDate DayIn(int firstYear, int lastYear) {
        const int first = CDate(1, 1, firstYear).DayNumber();
        return CDate::FromDayNumber(first + Below(CDate(31, 12, lastYear).DayNumber() - first + 1));
    }

    // Combines one of ten subjects with one of five places, and adds a second line to about one
    // title in three.
    std::string Title() {
        static const char* const kWhat[] = {"Besprechung", "Zahnarzt", "Elternabend", "Kundentermin", "Training",
                                            "Werkstatt",   "Friseur",  "Steuerberater", "Chorprobe", "Übergabe"};
        static const char* const kWho[] = {"mit Frau Müller", "bei Dr. Weiß", "im Büro", "Raum 2.14", "zu Hause"};
        std::string title = std::string(kWhat[Below(10)]) + " " + kWho[Below(5)];
        if (Below(3) == 0) title += "\nBitte Unterlagen mitbringen";
        return title;
    }

    // Seven in ten appointments are timed. They start between 7 and 18 o'clock, on the hour or the
    // half hour, and end one or two hours later at the same minute. The rest are all-day, and a
    // quarter of those end 1 to 5 days after they start.
    CTermin OneOff(int firstYear, int lastYear) {
        CTermin termin;
        termin.startDate = termin.endDate = DayIn(firstYear, lastYear);
        if (Below(10) < 7) {
            termin.kind = kTerminTimed;
            termin.startTime = CTimeOfDay(7 + Below(12), 30 * Below(2));
            termin.endTime = CTimeOfDay(termin.startTime.GetHour() + 1 + Below(2), termin.startTime.GetMinute());
        } else {
            termin.kind = kTerminAllDay;
            if (Below(4) == 0) termin.endDate = termin.startDate.PlusDays(1 + Below(5));
        }
        termin.text = Title();
        termin.group = Below(5);
        termin.done = Below(10) == 0;
        // About one appointment in five gets a reminder at 7:00 on its start day.
        if (Below(5) == 0) {
            termin.reminderChoice = 3;
            termin.reminderDate = termin.startDate;
            termin.reminderTime = CTimeOfDay(7, 0);
        }
        return termin;
    }

    // Draws kind, times, text, group and reminder from OneOff within the start's year, then sets
    // the start, the end and the recurrence. Up to three cancelled dates fall within 2 999 days
    // after the start, and two of them may coincide.
    CTermin Series(int recurrence, const CDate& start) {
        CTermin termin = OneOff(start.GetYear(), start.GetYear());
        termin.startDate = start;
        termin.endDate = termin.kind == kTerminAllDay && Below(4) == 0 ? start.PlusDays(1) : start;
        termin.recurrence = recurrence;
        for (int i = Below(4); i > 0; --i) termin.cancelled.Add(start.PlusDays(Below(3000)));
        return termin;
    }

    // The date falls between 1930 and 2020. About one in ten texts reads as a wedding anniversary,
    // and the occasion flag is drawn separately from the text, so the two need not match.
    CTermin Birthday() {
        CTermin termin;
        termin.kind = kTerminAnniversary;
        termin.startDate = termin.endDate = DayIn(1930, 2020);
        termin.text = std::string(Below(10) == 0 ? "Hochzeitstag " : "Geburtstag ") + std::to_string(Below(100000));
        termin.occasion = Below(10) == 0 ? 1 : 0;
        termin.group = 4;
        return termin;
    }

private:
    // The single engine behind every draw. The order of the calls therefore decides the records.
    std::mt19937 random_;
};

// Writes the workload's records into a new record file at path (through Insert).
inline void WriteWorkload(Workload workload, const std::string& path) {
    CVarBase& base = GetTerminBase();
    // Writable first, so removing the file and inserting into it are allowed.
    base.SetReadOnly(false);
    base.SetFileName(path);
    base.RemoveFile();
    // The two workloads use different seeds, so their records differ.
    WorkloadGenerator generate(workload == Workload::Realistic ? 2026u : 2016u);
    const auto store = [](CVarData&& record) { record.Insert(); };
    if (workload == Workload::Realistic) {
        // Kinds interleaved as a user would enter them over the years.
        for (int i = 0; i < 10000; ++i) {
            // Each hundred records hold 80 one-offs, 3 series, 5 birthdays, 11 tasks and 1 note.
            // That gives 8 000, 300, 500, 1 100 and 100 in total.
            const int slot = i % 100;
            if (slot < 80) {
                store(generate.OneOff(2010, 2029));
            } else if (slot < 83) {
                // The recurrence cycles through 1 to 7 across consecutive series. Hundred 0 gives
                // 1, 2, 3, hundred 1 gives 4, 5, 6 and hundred 2 gives 7, 1, 2. Six of the values
                // end up with 43 series and one with 42.
                const int recurrence = 1 + (i / 100 * 3 + slot - 80) % 7;
                CTermin series = generate.Series(recurrence, generate.DayIn(2012, 2026));
                // Half of the series end between 365 and 2 919 days after their start. The other
                // half have no end set.
                if (generate.Below(2) == 0) series.recurrenceEnd = series.startDate.PlusDays(365 + generate.Below(7 * 365));
                store(std::move(series));
            } else if (slot < 88) {
                store(generate.Birthday());
            } else if (slot < 99) {
                CAufgabe task;
                task.text = generate.Title();
                task.startDate = generate.DayIn(2010, 2029);
                task.done = generate.Below(2) == 0;
                store(std::move(task));
            } else {
                CNotiz note;
                note.text = generate.Title();
                note.x = generate.Below(800);
                note.y = generate.Below(600);
                store(std::move(note));
            }
        }
        // The stress mix below runs only for the stress workload.
        return;
    }
    for (int i = 0; i < 10000; ++i) {
        // Four records in every ten are series, one each daily, weekly, monthly and yearly, for 1
        // 000 of each. All of them start in 2016.
        if (i % 10 < 4) {
            static constexpr int kRecurrences[] = {kRecurrenceDaily, kRecurrenceWeekly, kRecurrenceMonthly, kRecurrenceYearly};
            store(generate.Series(kRecurrences[i % 10], generate.DayIn(2016, 2016)));
        } else {
            store(generate.OneOff(2016, 2030));
        }
    }
}

// The workload's record file in a scratch folder, written on first use and
// removed at exit; the program's record file points at it afterwards.
inline const std::string& WorkloadFile(Workload workload) {
    // One scratch folder serves both workloads for the whole process.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-workload-XXXXXX").string();
        const std::string made = mkdtemp(pattern.data());
        // The handler reads its own static copy. That copy is fully built before atexit registers
        // the handler, so it still exists when the handler runs.
        static const std::string removeAtExit = made;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return made;
    }();
    // An empty path means the workload has not been written yet. The path is set before writing,
    // so each file is written at most once per process.
    static std::string paths[2];
    std::string& path = paths[workload == Workload::Realistic ? 0 : 1];
    if (path.empty()) {
        path = folder + "/" + WorkloadName(workload) + ".vdt";
        WriteWorkload(workload, path);
    }
    // Runs on every call, so asking for a workload also switches the program's record file back to
    // it.
    GetTerminBase().SetFileName(path);
    return path;
}

}  // namespace orvalo::bench
