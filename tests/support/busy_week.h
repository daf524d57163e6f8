#pragma once
// A busy week around the busy Monday, 14 to 20 December 2026: the busy day's
// records, appointments on every other day (one at 0:30, two in one hour), a
// birthday on Thursday and an all-day trip from Saturday into the next week.
// Snapshots, printouts and tests of the week view look at it.

#include <string>
#include <vector>

#include "support/busy_day.h"

namespace orvalo::testutil {

inline std::vector<CTermin> BusyWeekRecords() {
    std::vector<CTermin> records = BusyDayRecords();
    const CDate monday = BusyDayDate();
    const auto timed = [&](int weekday, int hour, int minute, const std::string& text, int group) {
        CTermin entry;
        entry.startDate = entry.endDate = monday.PlusDays(weekday);
        entry.startTime = CTimeOfDay(hour, minute);
        entry.endTime = CTimeOfDay(hour + 1, minute);
        entry.text = text;
        entry.group = group;
        records.push_back(entry);
    };
    timed(1, 9, 15, "Kundenbesuch", 1);
    timed(1, 9, 45, "Rückruf Bank", 4);
    timed(2, 0, 30, "Nachtzug", 3);
    timed(2, 11, 0, "Steuerberater", 0);
    timed(3, 17, 0, "Chorprobe", 2);
    timed(4, 8, 0, "Werkstatt", 4);
    timed(5, 10, 0, "Wochenmarkt", 1);
    CTermin trip;
    trip.kind = kTerminAllDay;
    trip.startDate = monday.PlusDays(5);
    trip.endDate = monday.PlusDays(8);
    trip.text = "Skiausflug";
    trip.group = 3;
    records.push_back(trip);
    CTermin birthday;
    birthday.kind = kTerminAnniversary;
    birthday.startDate = birthday.endDate = CDate(17, 12, 1961);
    birthday.text = "Onkel Ernst";
    records.push_back(birthday);
    return records;
}

inline bool StoreBusyWeek() {
    for (CTermin& record : BusyWeekRecords())
        if (!record.Insert()) return false;
    return true;
}

}  // namespace orvalo::testutil
