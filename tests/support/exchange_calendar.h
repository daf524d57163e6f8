/*
 * Builds a calendar fixture as a table of ExchangeEntry rows and writes it, with fixed tasks and
 * notes, into a record file through the shared termin base. StoreExchangeCalendar points that base
 * at the given path and inserts one CTermin per row, copying each field across. It then inserts
 * the tasks and notes and points the base back at "daten.vdt". Callers pass the rows, so
 * UnevenSeries is stored only when they add it. The result is false when any insert failed, yet
 * later entries are still tried.
 */
#pragma once
// A data folder with every kind of entry, recurrence and edge the calendar
// exchange has to carry: the 31st and the 29th of a month, 29 February,
// cancelled dates, recurrence ends, texts with umlauts over several lines,
// done and important tasks, notes.

#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/notiz.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin.h"
#include "core/storage/var_base.h"

namespace orvalo::testutil {

// Each field maps onto the CTermin field that StoreExchangeCalendar sets from it. A
// default-constructed date or time leaves that field empty, and cancelled may hold several dates.
struct ExchangeEntry {
    int kind;
    CDate start;
    CDate end;
    CTimeOfDay from;
    CTimeOfDay to;
    const char* text;
    int group;
    int recurrence;
    CDate recurrenceEnd;
    std::vector<CDate> cancelled;
    bool done;
    int occasion;
    int reminderChoice;
};

inline const std::vector<ExchangeEntry>& ExchangeEntries() {
    // Besides the edges the header lists, the rows hold odd times: 23:00 to 1:00 ends before it
    // starts, the 10:00 call has no end, and the 2 March row has no times at all. Vector order is
    // insert order.
    static const std::vector<ExchangeEntry> entries = {
        {0, CDate(27, 2, 2024), CDate(27, 2, 2024), {9, 0}, {10, 0}, "Zahnarzt\nDr. Weiß\nÄrger mit Öl", 1, 0, {}, {}, true, 0, 4},
        {1, CDate(28, 2, 2024), CDate(1, 3, 2024), {}, {}, "Messe", 3, 0, {}, {}, false, 0, 0},
        {2, CDate(29, 2, 1980), CDate(29, 2, 1980), {}, {}, "Erika\nSchwester", 4, 0, {}, {}, false, 0, 10},
        {2, CDate(3, 3, 1989), CDate(3, 3, 1989), {}, {}, "Hochzeit", 4, 0, {}, {}, false, 1, 0},
        {0, CDate(5, 3, 2024), CDate(5, 3, 2024), {7, 0}, {7, 30}, "Laufen", 2, kRecurrenceDaily, CDate(7, 3, 2024), {}, false, 0, 0},
        {0, CDate(1, 1, 2024), CDate(1, 1, 2024), {18, 0}, {19, 0}, "Chor", 2, kRecurrenceWeekly, {}, {CDate(4, 3, 2024)}, false, 0, 0},
        {1, CDate(16, 2, 2024), CDate(16, 2, 2024), {}, {}, "Müll", 0, kRecurrenceFortnightly, {}, {}, false, 0, 0},
        {1, CDate(31, 1, 2024), CDate(31, 1, 2024), {}, {}, "Miete", 0, kRecurrenceMonthly, {}, {CDate(30, 4, 2024)}, false, 0, 0},
        {0, CDate(10, 12, 2023), CDate(10, 12, 2023), {10, 0}, {11, 0}, "Quartal", 0, kRecurrenceQuarterly, {}, {}, false, 0, 0},
        {1, CDate(1, 9, 2023), CDate(1, 9, 2023), {}, {}, "Halbjahr", 0, kRecurrenceHalfYearly, CDate(1, 3, 2030), {}, false, 0, 0},
        {1, CDate(29, 2, 2020), CDate(29, 2, 2020), {}, {}, "Schaltjahr", 0, kRecurrenceYearly, {}, {CDate(28, 2, 2023)}, false, 0, 0},
        {0, CDate(2, 3, 2024), CDate(2, 3, 2024), {}, {}, "Ohne Uhrzeit", 0, 0, {}, {}, false, 0, 0},
        {0, CDate(8, 3, 2024), CDate(8, 3, 2024), {23, 0}, {1, 0}, "Nachtschicht", 0, 0, {}, {}, false, 0, 0},
        {0, CDate(30, 1, 1995), CDate(30, 1, 1995), {8, 0}, {9, 0}, "Dreißigster", 0, kRecurrenceMonthly, CDate(31, 12, 2035), {}, false, 0, 0},
        {1, CDate(29, 11, 2001), CDate(29, 11, 2001), {}, {}, "Neunundzwanzigster", 0, kRecurrenceQuarterly, {}, {}, false, 0, 0},
        {0, CDate(4, 3, 2024), CDate(4, 3, 2024), {10, 0}, {}, "Anruf", 0, 0, {}, {}, false, 0, 0},
        {0, CDate(15, 5, 1990), CDate(15, 5, 1990), {12, 0}, {13, 0}, "Jahresfeier", 1, kRecurrenceYearly, CDate(15, 5, 2020), {CDate(15, 5, 2000)}, false, 0, 16},
        {1, CDate(2, 8, 1991), CDate(4, 8, 1991), {}, {}, "Urlaub\nmit Übernachtung", 3, kRecurrenceYearly, CDate(1, 1, 2039), {}, false, 0, 0},
    };
    // The table is built on the first call; later calls return the same object.
    return entries;
}

// A daily series whose two-day occurrences are cut back to one day before
// the next one (the last keeps both days): no rule says that alone.
inline ExchangeEntry UnevenSeries() {
    // It runs from 1 June to 2 June, so each daily occurrence spans two days while the series ends
    // on 10 June.
    return {1, CDate(1, 6, 2024), CDate(2, 6, 2024), {}, {}, "Kur", 0, kRecurrenceDaily, CDate(10, 6, 2024), {}, false, 0, 0};
}

// Writes the entries, two tasks and two notes into the record file at path (through Insert).
inline bool StoreExchangeCalendar(const std::string& path, const std::vector<ExchangeEntry>& entries) {
    // Read-only is lifted first so that the inserts that follow can write to path.
    GetTerminBase().SetReadOnly(false);
    GetTerminBase().SetFileName(path);
    bool stored = true;
    for (const ExchangeEntry& e : entries) {
        CTermin termin;
        termin.kind = e.kind;
        termin.startDate = e.start;
        termin.endDate = e.end;
        termin.startTime = e.from;
        termin.endTime = e.to;
        termin.text = e.text;
        termin.group = e.group;
        termin.recurrence = e.recurrence;
        termin.recurrenceEnd = e.recurrenceEnd;
        for (const CDate& date : e.cancelled) termin.cancelled.Add(date);
        termin.done = e.done;
        termin.occasion = e.occasion;
        termin.reminderChoice = e.reminderChoice;
        // An explicit reminder falls three days before the start at 8:15: a start of 5 March 2024
        // gives 2 March 2024.
        if (e.reminderChoice == kReminderExplicit) {
            termin.reminderDate = e.start.PlusDays(-3);
            termin.reminderTime = CTimeOfDay(8, 15);
        }
        // Insert runs before stored is read, so a failed row does not keep later rows from being
        // inserted; stored only remembers the failure.
        stored = termin.Insert() && stored;
    }
    CAufgabe tax;
    tax.text = "Steuererklärung\nBelege sammeln";
    tax.startDate = CDate(1, 3, 2024);
    tax.dueDate = CDate(31, 5, 2024);
    tax.important = true;
    CAufgabe tyres;
    tyres.text = "Reifen wechseln";
    tyres.startDate = CDate(15, 10, 2023);
    tyres.done = true;
    CNotiz shopping;
    shopping.text = "Einkaufen:\nMilch, Käse";
    shopping.x = 10;
    shopping.y = 20;
    CNotiz idea;
    idea.text = "Idee";
    idea.x = 200;
    idea.y = 50;
    idea.stackIndex = 1;
    // stored sits last, so a failed entry does not keep the tasks and notes from being inserted;
    // among these four, && stops at the first one that fails.
    stored = tax.Insert() && tyres.Insert() && shopping.Insert() && idea.Insert() && stored;
    // Points the shared base back at "daten.vdt" after writing; read-only stays off.
    GetTerminBase().SetFileName("daten.vdt");
    return stored;
}

}  // namespace orvalo::testutil
