#pragma once
// A busy Monday, 14 December 2026, in the program's record file: all-day
// entries (one over three days), a birthday, overlapping appointments, a done
// one and a cancelled occurrence of a weekly series. Snapshots, printouts and
// the drawing benchmark look at it.

#include <string>
#include <vector>

#include "core/calendar/termin.h"

namespace orvalo::testutil {

inline CDate BusyDayDate() { return CDate(14, 12, 2026); }

inline std::vector<CTermin> BusyDayRecords() {
    const CDate day = BusyDayDate();
    std::vector<CTermin> records;
    const auto allDay = [&](CDate start, CDate end, const std::string& text, int group) {
        CTermin entry;
        entry.kind = kTerminAllDay;
        entry.startDate = start;
        entry.endDate = end;
        entry.text = text;
        entry.group = group;
        records.push_back(entry);
    };
    const auto timed = [&](int h1, int m1, int h2, int m2, const std::string& text, int group) -> CTermin& {
        CTermin entry;
        entry.startDate = day;
        entry.endDate = day;
        entry.startTime = CTimeOfDay(h1, m1);
        entry.endTime = CTimeOfDay(h2, m2);
        entry.text = text;
        entry.group = group;
        records.push_back(entry);
        return records.back();
    };
    allDay(day.MinusDays(1), day.PlusDays(1), "Messe Stuttgart", 1);
    allDay(day, day, "Weihnachtsfeier vorbereiten", 2);
    CTermin birthday;
    birthday.kind = kTerminAnniversary;
    birthday.startDate = CDate(14, 12, 1986);
    birthday.endDate = birthday.startDate;
    birthday.text = "Anna Beispiel";
    records.push_back(birthday);
    timed(8, 0, 9, 0, "Teambesprechung", 0);
    timed(9, 0, 10, 0, "Zahnarzt Dr. Müller", 3);
    timed(9, 30, 11, 0, "Projekt Entwurf\nmit Folien", 1);
    timed(10, 0, 10, 30, "Anruf Kunde", 4);
    timed(12, 0, 13, 0, "Mittagessen mit Petra", 2).done = true;
    CTermin& sport = timed(14, 0, 15, 30, "Sport", 4);
    sport.startDate = day.MinusDays(7);
    sport.endDate = sport.startDate;
    sport.recurrence = kRecurrenceWeekly;
    sport.cancelled.Add(day);
    timed(16, 0, 18, 0, "Elternabend", 2);
    timed(19, 30, 22, 0, "Konzert", 3);
    return records;
}

// Inserts the busy day into the program's record file; false when one insert fails.
inline bool StoreBusyDay() {
    for (CTermin& record : BusyDayRecords())
        if (!record.Insert()) return false;
    return true;
}

}  // namespace orvalo::testutil
