// Export: the record file's entries as libical components, written as one calendar.

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>

#include "core/calendar/reminders.h"
#include "core/exchange/ics_exchange.h"
#include "core/exchange/ics_private.h"
#include "core/exchange/ics_series.h"
#include "core/util/clock.h"
#include "core/util/error_sink.h"

namespace orvalo {
namespace {

// Only the root needs this deleter, because components added to a libical component are owned by
// it and are freed with it.
struct CalendarDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using CalendarPtr = std::unique_ptr<icalcomponent, CalendarDeleter>;

// A date-only value, used for untimed appointments, for tasks and for exclusive end days.
icaltimetype DateValue(const CDate& date) {
    icaltimetype value = icaltime_null_date();
    value.year = date.GetYear();
    value.month = date.GetMonth();
    value.day = date.GetDay();
    return value;
}

// A floating date-time: the calendar keeps no time zone.
icaltimetype DateTimeValue(const CDate& date, const CTimeOfDay& time) {
    // An empty time is written as 00:00 rather than left out.
    icaltimetype value = icaltime_null_time();
    value.year = date.GetYear();
    value.month = date.GetMonth();
    value.day = date.GetDay();
    value.hour = time.IsEmpty() ? 0 : time.GetHour();
    value.minute = time.IsEmpty() ? 0 : time.GetMinute();
    return value;
}

// Builds a non-standard property that carries the program's own markers, such as the kind, the
// done state and the note place.
icalproperty* XProperty(const char* name, const std::string& value) {
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    return property;
}

// The nearest of the sixteen basic colour names (COLOR takes a CSS colour name).
const char* ColorName(std::uint32_t bgr) {
    struct Named {
        const char* name;
        int r, g, b;
    };
    static constexpr std::array<Named, 16> kNames = {{
        {"black", 0, 0, 0},       {"silver", 192, 192, 192}, {"gray", 128, 128, 128}, {"white", 255, 255, 255},
        {"maroon", 128, 0, 0},    {"red", 255, 0, 0},        {"purple", 128, 0, 128}, {"fuchsia", 255, 0, 255},
        {"green", 0, 128, 0},     {"lime", 0, 255, 0},       {"olive", 128, 128, 0},  {"yellow", 255, 255, 0},
        {"navy", 0, 0, 128},      {"blue", 0, 0, 255},       {"teal", 0, 128, 128},   {"aqua", 0, 255, 255},
    }};
    // The colour is packed with red in the low byte and blue in bits 16 to 23; for example,
    // 0x0000FF is pure red and maps to "red".
    const int r = static_cast<int>(bgr & 0xFF);
    const int g = static_cast<int>((bgr >> 8) & 0xFF);
    const int b = static_cast<int>((bgr >> 16) & 0xFF);
    const Named* best = &kNames[0];
    // Uses the squared RGB distance, and on a tie the earlier name in the table wins, because only
    // a strictly smaller distance replaces it. For example, (200,0,0) is 5184 from maroon and 3025
    // from red, so the result is red.
    int bestDistance = INT_MAX;
    for (const Named& named : kNames) {
        const int distance = (named.r - r) * (named.r - r) + (named.g - g) * (named.g - g) + (named.b - b) * (named.b - b);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &named;
        }
    }
    return best->name;
}

// The first line becomes SUMMARY, and the whole text, title included, is added as DESCRIPTION only
// when it has more than one line. For example, "Meeting\nRoom 4" gives SUMMARY "Meeting" and a
// DESCRIPTION holding both lines.
void AddText(icalcomponent* component, const std::string& rawText) {
    const std::string text = IcsTextFromRecord(rawText);
    const std::string title = text.substr(0, text.find('\n'));
    icalcomponent_add_property(component, icalproperty_new_summary(title.c_str()));
    if (text.find('\n') != std::string::npos) icalcomponent_add_property(component, icalproperty_new_description(text.c_str()));
}

// Whether a date is among dates sorted by day.
bool IsListed(const std::vector<CDate>& sorted, const CDate& date) {
    // binary_search needs the list sorted by day number, so callers must pass it in that order.
    return std::binary_search(sorted.begin(), sorted.end(), date,
                              [](const CDate& a, const CDate& b) { return a.DayNumber() < b.DayNumber(); });
}

// For example, record 42 of kind "termin" gets "orvalo2-termin-42"; part adds ".last" for the
// split-off last occurrence. Changed instances reuse the series UID with no part, and their
// RECURRENCE-ID tells them apart.
void AddIdentity(icalcomponent* component, const char* kind, std::uint32_t id, const icaltimetype& stamp,
                 const char* part = "") {
    const std::string uid = std::string("orvalo2-") + kind + "-" + std::to_string(id) + part;
    icalcomponent_add_property(component, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
}

// The reminder as an alarm: a lead before the start, or the typed moment in UTC.
void AddAlarm(icalcomponent* event, const CTermin& record, const std::string& title) {
    // Three forms are tried in priority order: a lead in minutes, a lead in whole days, or an
    // absolute moment for an explicit reminder. Any other choice writes no alarm. For example, a
    // 15-minute lead gives the duration -PT15M.
    const int choice = record.reminderChoice;
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    if (const int minutes = ReminderLeadMinutes(choice); minutes > 0) {
        trigger.duration = icaldurationtype_from_int(-minutes * 60);
    } else if (const int days = ReminderLeadDays(choice); days > 0) {
        trigger.duration = icaldurationtype_null_duration();
        // A negative day duration counts back from the start; for example, 2 days gives -P2D.
        trigger.duration.is_neg = 1;
        trigger.duration.days = static_cast<unsigned int>(days);
    } else if (choice == kReminderExplicit && !record.reminderDate.IsEmpty()) {
        trigger.duration = icaldurationtype_null_duration();
        // The typed local moment is converted to UTC seconds, so the trigger is an absolute
        // date-time that does not depend on the reader's zone.
        trigger.time = icaltime_from_timet_with_zone(UtcSecondsOfLocal(record.reminderDate, record.reminderTime), 0,
                                                     icaltimezone_get_utc_timezone());
    } else {
        return;
    }
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(title.c_str()));
    icalcomponent_add_component(event, alarm);
}

class CalendarWriter {
public:
    CalendarWriter(const CGruppenListe& groups, icalcomponent* calendar, const icaltimetype& stamp)
        : groups_(groups), calendar_(calendar), stamp_(stamp) {}

    // AddSeries may add the split-off last occurrence and the changed instances to the calendar
    // before this event itself is attached at the end.
    void AddAppointment(const CTermin& record) {
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        AddIdentity(event, "termin", record.GetRecordId(), stamp_);
        AddText(event, record.text.str());
        AddMoment(event, record, record.startDate, record.LastDay());
        if (record.IsAnniversary()) {
            // The yearly rule is built from the start date; occasion 0 marks a birthday, and any
            // other value marks an anniversary.
            icalcomponent_add_property(event, icalproperty_new_rrule(icalrecurrencetype_from_string(AnniversaryRule(record.startDate).c_str())));
            icalcomponent_add_property(event, XProperty(kIcsKindProperty, record.occasion == 0 ? kIcsBirthday : kIcsAnniversary));
        } else if (record.IsRecurring()) {
            AddSeries(event, record);
        }
        // AddMoment writes such an appointment with date values, so this marker keeps it apart
        // from an untimed one.
        if (record.kind == kTerminTimed && record.startTime.IsEmpty())
            icalcomponent_add_property(event, XProperty(kIcsKindProperty, kIcsUntimed));
        if (record.done) icalcomponent_add_property(event, XProperty(kIcsDoneProperty, "TRUE"));
        AddGroup(event, record.group);
        AddAlarm(event, record, record.GetTitle());
        icalcomponent_add_component(calendar_, event);
    }

    void AddTask(const CAufgabe& task) {
        icalcomponent* todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
        AddIdentity(todo, "aufgabe", task.GetRecordId(), stamp_);
        AddText(todo, task.text);
        // Tasks carry dates only, and an empty start or due date leaves that property out.
        if (!task.startDate.IsEmpty()) icalcomponent_add_property(todo, icalproperty_new_dtstart(DateValue(task.startDate)));
        if (!task.dueDate.IsEmpty()) icalcomponent_add_property(todo, icalproperty_new_due(DateValue(task.dueDate)));
        // Undone or ordinary tasks carry no STATUS or PRIORITY at all.
        if (task.done) icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        if (task.important) icalcomponent_add_property(todo, icalproperty_new_priority(1));
        icalcomponent_add_component(calendar_, todo);
    }

    void AddNote(const CNotiz& note) {
        icalcomponent* journal = icalcomponent_new(ICAL_VJOURNAL_COMPONENT);
        AddIdentity(journal, "notiz", note.GetRecordId(), stamp_);
        AddText(journal, note.text);
        // x, y and stackIndex travel as one comma-separated value, for example "120,40,3".
        const std::string place = std::to_string(note.x) + "," + std::to_string(note.y) + "," + std::to_string(note.stackIndex);
        icalcomponent_add_property(journal, XProperty(kIcsNotePlaceProperty, place));
        icalcomponent_add_component(calendar_, journal);
    }

private:
    // DTSTART and DTEND of an occurrence from start to lastDay.
    static void AddMoment(icalcomponent* event, const CTermin& record, const CDate& start, const CDate& lastDay) {
        // Untimed kinds, and timed ones without a start time, get date values. DTEND is exclusive,
        // so it is the day after lastDay. For example, an untimed entry from the 3rd to the 5th
        // ends on the 6th, and a one-day timed entry without a time gets no DTEND.
        if (record.kind != kTerminTimed || record.startTime.IsEmpty()) {
            icalcomponent_add_property(event, icalproperty_new_dtstart(DateValue(start)));
            if (record.kind != kTerminTimed || lastDay != start)
                icalcomponent_add_property(event, icalproperty_new_dtend(DateValue(lastDay.PlusDays(1))));
            return;
        }
        icalcomponent_add_property(event, icalproperty_new_dtstart(DateTimeValue(start, record.startTime)));
        if (!record.endTime.IsEmpty()) {
            // An end before the start lies after midnight.
            const bool nextDay = lastDay == start && record.endTime < record.startTime;
            icalcomponent_add_property(event, icalproperty_new_dtend(DateTimeValue(nextDay ? start.PlusDays(1) : lastDay, record.endTime)));
        } else if (lastDay != start) {
            icalcomponent_add_property(event, icalproperty_new_dtend(DateValue(lastDay.PlusDays(1))));
        }
    }

    // RDATE, EXDATE and RECURRENCE-ID use this so that their value type matches DTSTART: a
    // date-time when the appointment has a start time, and a date otherwise.
    icaltimetype OccurrenceId(const CTermin& record, const CDate& start) const {
        return record.kind == kTerminTimed && !record.startTime.IsEmpty() ? DateTimeValue(start, record.startTime) : DateValue(start);
    }

    void AddSeries(icalcomponent* event, const CTermin& record) {
        const IcsSeriesForm form = DescribeSeries(record);
        if (!form.rule.empty()) {
            // For timed series UNTIL is widened to 23:59:59 of that day, so it has DTSTART's
            // date-time type and still includes an occurrence that starts on the until day.
            std::string rule = form.rule + ";UNTIL=" + IcsDateText(form.until);
            if (record.kind == kTerminTimed && !record.startTime.IsEmpty()) rule += "T235959";
            icalcomponent_add_property(event, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.c_str())));
        }
        // Dates the rule cannot express are listed one by one as RDATE.
        for (const CDate& start : form.listed) {
            icaldatetimeperiodtype value{};
            value.time = OccurrenceId(record, start);
            value.period = icalperiodtype_null_period();
            icalcomponent_add_property(event, icalproperty_new_rdate(value));
        }
        for (const CDate& start : form.cancelled)
            icalcomponent_add_property(event, icalproperty_new_exdate(OccurrenceId(record, start)));
        // This is skipped when that last occurrence is itself cancelled.
        if (form.separateLast && !IsListed(form.cancelled, form.separateLast->start)) {
            // An appointment of its own, so that the series keeps one rule.
            icalcomponent* last = icalcomponent_new(ICAL_VEVENT_COMPONENT);
            AddIdentity(last, "termin", record.GetRecordId(), stamp_, ".last");
            AddText(last, record.text.str());
            AddMoment(last, record, form.separateLast->start, form.separateLast->lastDay);
            if (record.done) icalcomponent_add_property(last, XProperty(kIcsDoneProperty, "TRUE"));
            AddGroup(last, record.group);
            icalcomponent_add_component(calendar_, last);
        }
        // Occurrences of another length are written as changed instances of the series.
        for (const IcsOccurrence& occurrence : form.differing) {
            // A cancelled occurrence needs no changed instance, because its EXDATE already removes
            // it.
            if (IsListed(form.cancelled, occurrence.start)) continue;
            icalcomponent* instance = icalcomponent_new(ICAL_VEVENT_COMPONENT);
            AddIdentity(instance, "termin", record.GetRecordId(), stamp_);
            icalcomponent_add_property(instance, icalproperty_new_recurrenceid(OccurrenceId(record, occurrence.start)));
            AddText(instance, record.text.str());
            AddMoment(instance, record, occurrence.start, occurrence.lastDay);
            AddGroup(instance, record.group);
            icalcomponent_add_component(calendar_, instance);
        }
    }

    void AddGroup(icalcomponent* component, int group) const {
        // A group without a name gets neither CATEGORIES nor COLOR.
        const std::string name = groups_.GetName(group);
        if (name.empty()) return;
        icalcomponent_add_property(component, icalproperty_new_categories(name.c_str()));
        icalcomponent_add_property(component, icalproperty_new_color(ColorName(groups_.GetColor(group))));
    }

    const CGruppenListe& groups_;
    icalcomponent* calendar_;
    icaltimetype stamp_;
};

}  // namespace

bool ExportCalendar(const CGruppenListe& groups, std::string& ics, IcsExportCounts& counts) {
    // The counts start from zero on every call and only count what was actually added.
    counts = {};
    // The watch spans all three enumerations and is checked only after them, so a failing export
    // still walks every table before it returns false.
    IcsErrorWatch sink;
    CalendarPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kIcsProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    // Every component gets the same DTSTAMP: the clock's local now, as a UTC moment.
    const LocalDateTime now = GetClock().Now();
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        UtcSecondsOfLocal(CDate(now.day, now.month, now.year), CTimeOfDay(now.hour, now.minute)), 0,
        icaltimezone_get_utc_timezone());
    CalendarWriter writer(groups, calendar.get(), stamp);
    CTermin record;
    while (record.NextRecord()) {
        // Birthdays of contacts belong to the contact source and are never stored.
        if (record.kind < kTerminTimed || record.kind > kTerminAnniversary || record.startDate.IsEmpty()) continue;
        writer.AddAppointment(record);
        ++counts.appointments;
    }
    CAufgabe task;
    while (task.NextRecord()) {
        writer.AddTask(task);
        ++counts.tasks;
    }
    CNotiz note;
    while (note.NextRecord()) {
        writer.AddNote(note);
        ++counts.notes;
    }
    // On failure ics is left as it was, and the calendar tree is freed by CalendarPtr.
    if (sink.failed) return false;
    // The _r variant returns a heap string owned by the caller, so it is copied and then freed; a
    // null result gives an empty text.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    ics = text != nullptr ? text : "";
    std::free(text);
    return true;
}

}  // namespace orvalo
