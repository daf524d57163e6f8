// Import: a calendar read by libical, converted into the program's records.
// Nothing is stored here; StoreImport does that once the whole file is known good.

#include <libical/ical.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/calendar/reminders.h"
#include "core/calendar/series.h"
#include "core/exchange/ics_exchange.h"
#include "core/exchange/ics_lines.h"
#include "core/exchange/ics_private.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

// String-table ids for the messages an import can end with, each passed to FormatText with its
// numbers or text; kTooLargeText has the same value as in ReadIcsFile, so both size refusals give
// the same message.
constexpr int kTooLargeText = 41366;
constexpr int kNotIcalendarText = 41361;
constexpr int kUnknownZoneText = 41365;
constexpr int kNoStartText = 41370;
constexpr int kBadPropertyText = 41371;
constexpr int kTooManyEntriesText = 41372;

// A COUNT beyond this is not walked to find the end of a series.
constexpr int kMaxCountWalked = 100000;
// OccurrenceAt divides a length by this to count the days of a date event, and a DATE start
// without an end is given one such day.
constexpr int kSecondsPerDay = 24 * 60 * 60;
// The reminder leads of choices 1..15 in minutes (the day leads as whole days).
constexpr int kMinutesPerDay = 24 * 60;

// Lets ComponentPtr free the parsed tree with icalcomponent_free; only the root is owned, and the
// calendars found under it are borrowed pointers that die with it.
struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A reason to stop the import, with its message.
struct ImportError {
    // Already formatted when thrown; ReadCalendar catches it, empties the result and hands this
    // text back, so one bad value anywhere drops the whole import.
    std::string message;
};

// One local moment: a date, and a time unless the value was a date.
struct Moment {
    // The local day of the value.
    CDate date;
    // Left as constructed when the value was a DATE.
    CTimeOfDay time;
};

// One occurrence as the calendar will keep it.
struct Occurrence {
    // An occurrence starts all day until OccurrenceAt picks otherwise; start and lastDay bound its
    // days, and the two times matter only for a timed kind.
    int kind = kTerminAllDay;
    CDate start;
    CDate lastDay;
    CTimeOfDay startTime;
    CTimeOfDay endTime;
    // The defaulted comparison checks all five fields, which SeriesShows relies on to match a
    // series occurrence against an expanded one.
    bool operator==(const Occurrence&) const = default;
};

// Cuts at kMaxImportedTextBytes without splitting a UTF-8 character: if the byte at the limit is a
// continuation byte, the cut steps back to that character's lead byte and drops it too. Example: a
// three-byte character whose lead byte sits just before the limit leaves the cut one byte short of
// the limit.
std::string CutText(std::string text) {
    if (text.size() <= kMaxImportedTextBytes) return text;
    std::size_t cut = kMaxImportedTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // never inside a character
    text.resize(cut);
    return text;
}

// Only the first property of the kind is read; a missing property and a null text both give an
// empty string, so callers cannot tell them apart.
std::string PropertyText(icalcomponent* component, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(component, kind);
    if (property == nullptr) return {};
    const char* text = icalvalue_get_text(icalproperty_get_value(property));
    return text != nullptr ? text : "";
}

// SUMMARY as the first line, DESCRIPTION as the rest (or the whole text when it starts with the summary).
std::string RecordText(icalcomponent* component) {
    // Example: SUMMARY "Dentist" with DESCRIPTION "Dentist\nBring card" keeps the description
    // alone; with DESCRIPTION "Bring card" the text becomes "Dentist\nBring card".
    const std::string summary = PropertyText(component, ICAL_SUMMARY_PROPERTY);
    const std::string description = PropertyText(component, ICAL_DESCRIPTION_PROPERTY);
    if (description.empty()) return CutText(summary);
    // find returns npos for a one-line description, and substr then takes all of it.
    if (summary.empty() || description.substr(0, description.find('\n')) == summary) return CutText(description);
    return CutText(summary + "\n" + description);
}

// Returns the value of the first X- property whose name matches exactly, case included; empty when
// there is none.
std::string XValue(icalcomponent* component, const char* name) {
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* xName = icalproperty_get_x_name(property);
        if (xName != nullptr && std::string(xName) == name) {
            const char* value = icalproperty_get_x(property);
            return value != nullptr ? value : "";
        }
    }
    return {};
}

// Everything the conversion of one calendar needs: its time zones, its lines, the groups.
class CalendarReader {
public:
    // lines is the flat list from CheckIcsLines; every depth-0 entry opens a calendar, so counting
    // them finds the calendarIndex-th one, and only its direct children are filed. The stored
    // pointers point into lines, which must outlive the reader.
    CalendarReader(icalcomponent* calendar, const std::vector<IcsComponentLines>& lines, std::size_t calendarIndex,
                   const CGruppenListe& groups, IcsImport& result)
        : calendar_(calendar), groups_(groups), result_(result) {
        // The components of this calendar (depth 1 below its BEGIN), by kind in file order.
        std::size_t seen = 0;
        bool inside = false;
        for (const IcsComponentLines& component : lines) {
            // Example: for calendarIndex 1 the first depth-0 entry sets inside to false, the
            // second to true, and a third to false again.
            if (component.depth == 0) inside = seen++ == calendarIndex;
            else if (inside && component.depth == 1) linesByKind_[component.name].push_back(&component);
        }
    }

    // Three passes: the first classifies every child, reads tasks and notes at once and splits
    // events into masters and changed instances; the second files each instance's RECURRENCE-ID
    // under its UID; the third reads masters, then instances. replaced_ must be complete before
    // any master is read, or a master would keep the occurrences its instances replace.
    void Read() {
        std::map<std::string, int> seenByKind;
        std::multimap<std::string, icalcomponent*> instancesByUid;
        for (icalcomponent* c = icalcomponent_get_first_component(calendar_, ICAL_ANY_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(calendar_, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            const std::string name = icalcomponent_kind_to_string(kind) != nullptr ? icalcomponent_kind_to_string(kind) : "";
            const auto& list = linesByKind_[name];
            const int index = seenByKind[name]++;
            current_ = index < static_cast<int>(list.size()) ? list[index] : nullptr;
            // Time zones are not records; ZoneOf finds them through the calendar when a TZID names
            // them.
            if (kind == ICAL_VTIMEZONE_COMPONENT) continue;
            if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT) {
                // Any other kind, including a VALARM at calendar level, is only counted.
                ++result_.summary.unsupported;
                continue;
            }
            // Checked before reading, so an unreadable date or rule stops the import instead of
            // being read as a default value.
            CheckLibraryErrors(c);
            if (kind == ICAL_VTODO_COMPONENT) ReadTask(c);
            else if (kind == ICAL_VJOURNAL_COMPONENT) ReadNote(c);
            else if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr) instances_.push_back({c, current_});
            else masters_.push_back({c, current_});
            // Counted after each component, but a single event can add many appointments before
            // this check sees them.
            CheckSize();
        }
        // Changed instances take the place of the occurrence they name.
        for (const auto& [instance, lines] : instances_) {
            current_ = lines;
            // A missing UID gives an empty string, so all instances without one are filed together
            // and match a master that also lacks one.
            const std::string uid = PropertyText(instance, ICAL_UID_PROPERTY);
            replaced_[uid].push_back(LocalMoment(icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY),
                                                 icalproperty_get_recurrenceid(icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY))));
        }
        // Masters see the complete replaced_ map here.
        for (const auto& [event, lines] : masters_) {
            current_ = lines;
            ReadEvent(event, false);
            CheckSize();
        }
        // An instance is read with isInstance set, so its RDATE, RRULE and EXDATE are not used and
        // only its own start becomes a record.
        for (const auto& [instance, lines] : instances_) {
            current_ = lines;
            ReadEvent(instance, true);
            CheckSize();
        }
    }

private:
    // The BEGIN line of the component being read, or 0 when it had no line record.
    int CurrentLine() const { return current_ != nullptr ? current_->beginLine : 0; }

    // The line of the first property with this name in the current component, falling back to the
    // component's BEGIN line.
    int PropertyLine(const char* name) const {
        if (current_ != nullptr)
            for (const IcsPropertyLine& property : current_->properties)
                if (property.name == name) return property.line;
        return CurrentLine();
    }

    // More than kMaxImportedRecords records in all throws, and ReadCalendar then drops everything
    // read so far.
    void CheckSize() const {
        const std::size_t total = result_.appointments.size() + result_.tasks.size() + result_.notes.size();
        if (total > static_cast<std::size_t>(kMaxImportedRecords)) throw ImportError{FormatText(kTooManyEntriesText, kMaxImportedRecords)};
    }

    // A value the library could not read in a property the import uses stops the import.
    void CheckLibraryErrors(icalcomponent* component) const {
        // Only errors naming these properties stop the import; libical's errors on any other
        // property are left alone.
        static const char* const kUsed[] = {"DTSTART", "DTEND", "DURATION", "DUE", "RRULE", "RDATE", "EXDATE", "RECURRENCE-ID", "TRIGGER"};
        // libical reports a value it could not parse as an X-LIC-ERROR property inside the
        // component.
        for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); error != nullptr;
             error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
            const std::string text = icalproperty_get_xlicerror(error) != nullptr ? icalproperty_get_xlicerror(error) : "";
            for (const char* name : kUsed)
                if (text.find(std::string(" ") + name + " ") != std::string::npos)
                    throw ImportError{FormatText(kBadPropertyText, PropertyLine(name), text.substr(0, 200))};
        }
        // TRIGGER lives in VALARM children, so those are checked the same way.
        for (icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT); alarm != nullptr;
             alarm = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT))
            CheckLibraryErrors(alarm);
    }

    // The zone a property's TZID names: one of the calendar's VTIMEZONE, else a zone the system knows.
    icaltimezone* ZoneOf(icalproperty* property) const {
        // Without a TZID the result is null, which callers read as floating, or UTC when the value
        // carries the UTC mark.
        icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        if (parameter == nullptr) return nullptr;
        const char* tzid = icalparameter_get_tzid(parameter);
        if (tzid == nullptr) return nullptr;
        // The calendar's own VTIMEZONE wins over a built-in zone of the same name; the two
        // built-in lookups are tried in turn.
        if (icaltimezone* zone = icalcomponent_get_timezone(calendar_, tzid)) return zone;
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid)) return zone;
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid)) return zone;
        // A TZID matching nothing stops the import; allLines_ must already be set, which
        // ReadCalendar does before Read.
        throw ImportError{FormatText(kUnknownZoneText, LineNamingTimeZone(*allLines_, tzid), std::string(tzid).substr(0, 200))};
    }

    // The local moment of a value: a date stays a date, a floating time stays
    // as it is, a time in UTC or in a zone becomes the local time of the process.
    static std::optional<Moment> ToLocal(const icaltimetype& value, const icaltimezone* zone) {
        Moment moment;
        // Years outside 1800..2100 give nullopt, which callers count as unsupported or skip.
        if (value.year < 1800 || value.year > 2100) return std::nullopt;
        if (value.is_date) {
            if (!moment.date.Set(value.day, value.month, value.year)) return std::nullopt;
            return moment;
        }
        // A floating time keeps the clock time as written, whatever TZ is: 09:30 stays 09:30.
        if (!icaltime_is_utc(value) && zone == nullptr) {
            if (!moment.date.Set(value.day, value.month, value.year) || !moment.time.Set(value.hour, value.minute)) return std::nullopt;
            return moment;
        }
        // UTC and zoned values go through time_t, so a daylight-saving shift in either zone shows
        // in the local result.
        const icaltimezone* from = icaltime_is_utc(value) ? icaltimezone_get_utc_timezone() : zone;
        if (!LocalOfUtcSeconds(icaltime_as_timet_with_zone(value, from), moment.date, moment.time)) return std::nullopt;
        return moment;
    }

    // A null property means no zone, so the value is taken as floating, as UTC, or as a date.
    std::optional<Moment> LocalMoment(icalproperty* property, const icaltimetype& value) const {
        return ToLocal(value, property != nullptr ? ZoneOf(property) : nullptr);
    }

    // Seconds between two values, for the length of an event.
    static long SecondsOf(const icaltimetype& value, const icaltimezone* zone) {
        const icaltimezone* from = icaltime_is_utc(value) ? icaltimezone_get_utc_timezone() : zone;
        return static_cast<long>(icaltime_as_timet_with_zone(value, value.is_date ? nullptr : from));
    }

    // CATEGORIES may repeat and each may list names separated by commas; the first name that
    // equals a group slot name exactly, without trimming, gives the group, else group 0. Example:
    // "Work,Home" tries Work before Home.
    int GroupOf(icalcomponent* component) const {
        for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_CATEGORIES_PROPERTY); property != nullptr;
             property = icalcomponent_get_next_property(component, ICAL_CATEGORIES_PROPERTY)) {
            const char* value = icalproperty_get_categories(property);
            std::string names = value != nullptr ? value : "";
            // The <= bound also visits the piece after the last comma; empty pieces never match
            // because the slot loop tests the name first.
            for (std::size_t from = 0; from <= names.size();) {
                std::size_t comma = names.find(',', from);
                if (comma == std::string::npos) comma = names.size();
                const std::string name = names.substr(from, comma - from);
                for (int slot = 0; slot < CGruppenListe::kSlotCount && !name.empty(); ++slot)
                    if (groups_.GetName(slot) == name) return slot;
                from = comma + 1;
            }
        }
        return 0;
    }

    // DTSTART and DUE give only dates; either one out of range drops the whole task and counts it
    // unsupported.
    void ReadTask(icalcomponent* todo) {
        CAufgabe task;
        task.text = RecordText(todo);
        if (icalproperty* start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY)) {
            const auto moment = LocalMoment(start, icalproperty_get_dtstart(start));
            if (!moment) return OutOfRange();
            task.startDate = moment->date;
        }
        if (icalproperty* due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY)) {
            const auto moment = LocalMoment(due, icalproperty_get_due(due));
            if (!moment) return OutOfRange();
            task.dueDate = moment->date;
        }
        icalproperty* status = icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
        // Done when STATUS is COMPLETED or a COMPLETED timestamp is present.
        task.done = (status != nullptr && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) ||
                    icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) != nullptr;
        icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
        const int level = priority != nullptr ? icalproperty_get_priority(priority) : 0;
        // PRIORITY 1 to 4 counts as important; 0, which is also the value when the property is
        // absent, and 5 to 9 do not.
        task.important = level >= 1 && level <= 4;
        result_.tasks.push_back(std::move(task));
    }

    // The note's place comes from the X property as "x,y,stack"; unless all three numbers parse
    // and none is negative, the note keeps its default place. Example: "120,45,2" gives x 120, y
    // 45 and stack 2, while "120,45" parses two fields and changes nothing.
    void ReadNote(icalcomponent* journal) {
        CNotiz note;
        note.text = RecordText(journal);
        const std::string place = XValue(journal, kIcsNotePlaceProperty);
        int x = 0;
        int y = 0;
        int stack = 0;
        if (std::sscanf(place.c_str(), "%6d,%6d,%4d", &x, &y, &stack) == 3 && x >= 0 && y >= 0 && stack >= 0) {
            note.x = x;
            note.y = y;
            note.stackIndex = stack;
        }
        result_.notes.push_back(std::move(note));
    }

    // Returns void so a reader can write `return OutOfRange();` to drop the record it is building.
    void OutOfRange() { ++result_.summary.unsupported; }

    // The occurrence that starts at a value, the event lasting `seconds` (days for a date).
    std::optional<Occurrence> OccurrenceAt(const icaltimetype& start, const icaltimezone* zone, long length, bool hasEnd,
                                           bool untimed) const {
        // Example for a date start: DTSTART 1 March with DTEND 4 March gives 259200 seconds, 3
        // days, and lastDay 3 March; any length under a day still gives one day.
        const auto local = ToLocal(start, zone);
        if (!local) return std::nullopt;
        Occurrence occurrence;
        occurrence.start = local->date;
        if (start.is_date) {
            const int days = std::max(1L, length / kSecondsPerDay);
            // An untimed one-day date event becomes a timed record with empty times; longer ones
            // stay all day.
            occurrence.kind = untimed && days == 1 ? kTerminTimed : kTerminAllDay;
            occurrence.lastDay = local->date.PlusDays(days - 1);
            // A last day past 2100 drops the occurrence.
            return occurrence.lastDay.GetYear() <= 2100 ? std::optional(occurrence) : std::nullopt;
        }
        const long startSeconds = SecondsOf(start, zone);
        CDate endDate = local->date;
        CTimeOfDay endTime;
        // Without an end, endTime keeps its default and endDate stays the start day.
        if (hasEnd) {
            const bool floating = !icaltime_is_utc(start) && zone == nullptr;
            if (floating) {
                // Floating end: the start's clock minutes plus the length. Example: 23:00 with
                // 7200 seconds gives 1500 minutes, so the end is 01:00 the next day.
                const long minutes = (static_cast<long>(local->time.GetMinutes()) * 60 + length) / 60;
                endDate = local->date.PlusDays(static_cast<int>(minutes / kMinutesPerDay));
                endTime.SetMinutes(static_cast<int>(minutes % kMinutesPerDay));
            } else if (!LocalOfUtcSeconds(startSeconds + length, endDate, endTime)) {
                return std::nullopt;
            }
        }
        // Example: Monday 10:00 to Wednesday 10:00 spans Monday to Wednesday; ending Wednesday
        // 00:00 spans Monday to Tuesday; the clamp keeps lastDay from falling before the start.
        if (length > kSecondsPerDay) {
            // Longer than a day: all day over the days it touches (an end at midnight touches no more).
            occurrence.kind = kTerminAllDay;
            occurrence.lastDay = endTime.GetMinutes() == 0 ? endDate.PlusDays(-1) : endDate;
            if (occurrence.lastDay < occurrence.start) occurrence.lastDay = occurrence.start;
            return occurrence;
        }
        // Up to a day is timed and keeps a single day, even when the end falls after midnight, as
        // in 22:00 to 01:00.
        occurrence.kind = kTerminTimed;
        occurrence.lastDay = local->date;
        occurrence.startTime = local->time;
        occurrence.endTime = endTime;  // an end after midnight keeps its clock time
        return occurrence;
    }

    // Copies only the dates, kind and times; text, group and done come later from ApplyBase.
    static CTermin RecordOf(const Occurrence& occurrence) {
        CTermin record;
        record.kind = occurrence.kind;
        record.startDate = occurrence.start;
        record.endDate = occurrence.lastDay;
        record.startTime = occurrence.startTime;
        record.endTime = occurrence.endTime;
        return record;
    }

    // The occurrence of a series as the calendar will show it.
    static Occurrence SeriesOccurrence(const CTermin& record, CSeries& series) {
        // Built from the series' current start and last day with the record's times, so it
        // compares directly with an expanded Occurrence.
        return {record.kind, series.Start(), series.LastDay(), record.startTime, record.endTime};
    }

    // Whether the record, made a series, shows exactly the expanded occurrences
    // (up to `until` when the expansion stopped there, else all of them).
    static bool SeriesShows(const CTermin& record, const std::vector<Occurrence>& shown, const std::optional<CDate>& until) {
        // The series is walked from its start; each occurrence it does not cancel must equal the
        // next shown one in order, and nothing may be left over on either side. Example: shown 1,
        // 8 and 15 March and a weekly series from 1 March ending 15 March match three times, then
        // Advance fails and 3 equals 3.
        CSeries series(record);
        if (!series.Seek(record.startDate)) return false;
        std::size_t next = 0;
        do {
            // Once the series passes the point where expansion stopped, only what was expanded can
            // be compared.
            if (until && *until < series.Start()) return next == shown.size();
            // In a do-while, continue goes to the Advance condition, so a cancelled occurrence is
            // passed over without consuming a shown one.
            if (series.IsCancelled()) continue;
            if (next >= shown.size() || !(SeriesOccurrence(record, series) == shown[next])) return false;
            ++next;
        } while (series.Advance());
        return next == shown.size();
    }

    // Makes the occurrences one series when one of the recurrence kinds says them exactly.
    std::optional<CTermin> AsSeries(const std::vector<Occurrence>& shown, const std::vector<CDate>& cancelled,
                                    const std::optional<CDate>& expandedUntil, const CDate& recurrenceEnd,
                                    const std::vector<int>& kinds) const {
        // A single occurrence never becomes a series, and more cancelled dates than one series
        // keeps rule it out.
        if (shown.size() < 2 || cancelled.size() > static_cast<std::size_t>(kMaxCancelledPerSeries)) return std::nullopt;
        // Kinds are tried in the given order and the first that reproduces every shown occurrence
        // wins.
        for (int recurrence : kinds) {
            CTermin record = RecordOf(shown.front());
            record.recurrence = recurrence;
            record.recurrenceEnd = recurrenceEnd;
            for (const CDate& date : cancelled) record.cancelled.Add(date);
            // A month step from the 29th on may stand for a later day that shorter months cut back.
            std::vector<int> storedDays = {record.startDate.GetDay()};
            // Only month-based kinds with a start on day 28 or later try later stored days.
            // Example: start day 29 tries 29, 30 and 31; start day 10 tries only 10.
            if (recurrence >= kRecurrenceMonthly && recurrence <= kRecurrenceHalfYearly)
                for (int day = record.startDate.GetDay() + 1; day <= 31 && record.startDate.GetDay() >= 28; ++day) storedDays.push_back(day);
            for (int day : storedDays) {
                const CDate start = record.startDate;
                record.startDate.UnpackDate((static_cast<std::uint32_t>(start.GetYear()) << 16) |
                                            (static_cast<std::uint32_t>(start.GetMonth()) << 8) | static_cast<std::uint32_t>(day));
                // A stored day is used only when the date still reports the shown start day and
                // the resulting series shows exactly the expanded occurrences.
                if (record.startDate.GetDay() == start.GetDay() && SeriesShows(record, shown, expandedUntil)) return record;
                // Put back before the next day is tried.
                record.startDate = start;
            }
        }
        return std::nullopt;
    }

    // The recurrence kinds a rule may stand for; empty for rules none can say.
    static std::vector<int> KindsOfRule(const icalrecurrencetype& rule) {
        // Only a frequency with one of these intervals maps to a kind: a daily rule every 7 or 14
        // days equals weekly or fortnightly, and a yearly rule only with interval 1.
        const int interval = rule.interval;
        switch (rule.freq) {
            case ICAL_DAILY_RECURRENCE:
                if (interval == 1) return {kRecurrenceDaily};
                if (interval == 7) return {kRecurrenceWeekly};
                if (interval == 14) return {kRecurrenceFortnightly};
                return {};
            case ICAL_WEEKLY_RECURRENCE:
                if (interval == 1) return {kRecurrenceWeekly};
                if (interval == 2) return {kRecurrenceFortnightly};
                return {};
            case ICAL_MONTHLY_RECURRENCE:
                if (interval == 1) return {kRecurrenceMonthly};
                if (interval == 3) return {kRecurrenceQuarterly};
                if (interval == 6) return {kRecurrenceHalfYearly};
                return {};
            case ICAL_YEARLY_RECURRENCE:
                if (interval == 1) return {kRecurrenceYearly};
                if (interval == 12) return {};
                return {};
            default: return {};
        }
    }

    // A rule the kinds say without looking at its dates: no BY parts, and a
    // start day that every month or year has.
    static bool IsPlainRule(const icalrecurrencetype& rule, const Moment& start, bool floating) {
        // Each BY list is empty when its first entry is the end mark ICAL_RECURRENCE_ARRAY_MAX.
        const short* lists[] = {rule.by_second, rule.by_minute, rule.by_hour,   rule.by_day,   rule.by_month_day,
                                rule.by_year_day, rule.by_week_no, rule.by_month, rule.by_set_pos};
        for (const short* list : lists)
            if (list[0] != ICAL_RECURRENCE_ARRAY_MAX) return false;
        // The caller passes floating-or-date here, so a timed start in UTC or a zone is never
        // plain and is always expanded.
        if (!floating) return false;
        // Day 28 or earlier exists in every month; 29 February does not come every year.
        if (rule.freq == ICAL_MONTHLY_RECURRENCE) return start.date.GetDay() <= 28;
        if (rule.freq == ICAL_YEARLY_RECURRENCE) return !(start.date.GetMonth() == 2 && start.date.GetDay() == 29);
        return rule.freq == ICAL_DAILY_RECURRENCE || rule.freq == ICAL_WEEKLY_RECURRENCE;
    }

    // The last day a rule with COUNT or UNTIL may start on; nullopt when it
    // has neither, or too many to count, or ends at the end of the calendar.
    static std::optional<CDate> LastStartOfRule(const icalrecurrencetype& rule, const icaltimetype& start,
                                                const Moment& startLocal, const icaltimezone* zone) {
        // With neither UNTIL nor a usable COUNT this stays empty, and the caller's recurrenceEnd
        // keeps its default.
        std::optional<CDate> last;
        if (!icaltime_is_null_time(rule.until)) {
            icaltimetype until = rule.until;
            // A local UNTIL time is read in the start's zone.
            if (!icaltime_is_utc(until) && !until.is_date) until.zone = zone;
            const auto local = ToLocal(until, until.zone);
            if (!local) return std::nullopt;
            last = local->date;
            // An UNTIL earlier in its day than the start leaves that day out.
            if (!start.is_date && !until.is_date && local->time < startLocal.time) last = local->date.PlusDays(-1);
        } else if (rule.count > 0 && rule.count <= kMaxCountWalked) {
            icalrecur_iterator* iterator = icalrecur_iterator_new(rule, start);
            if (iterator == nullptr) return std::nullopt;
            icaltimetype lastStart = icaltime_null_time();
            // The iterator is walked until it returns a null time, and the last start it gave is
            // kept.
            for (int i = 0; i < kMaxCountWalked; ++i) {
                const icaltimetype next = icalrecur_iterator_next(iterator);
                if (icaltime_is_null_time(next)) break;
                lastStart = next;
            }
            icalrecur_iterator_free(iterator);
            if (icaltime_is_null_time(lastStart)) return std::nullopt;
            const auto local = ToLocal(lastStart, zone);
            if (!local) return std::nullopt;
            last = local->date;
        }
        // An end from the last day before kFirstYearBeyondSeries on counts as no end.
        if (last && !(*last < CDate(31, 12, kFirstYearBeyondSeries - 1))) return std::nullopt;
        return last;
    }

    // One VEVENT becomes one or more records: a birthday or anniversary record, one series when a
    // recurrence kind says all occurrences exactly, or single appointments up to the expansion
    // window.
    void ReadEvent(icalcomponent* event, bool isInstance) {
        icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        // A VEVENT without DTSTART stops the whole import.
        if (startProperty == nullptr) throw ImportError{FormatText(kNoStartText, CurrentLine())};
        const icaltimetype start = icalproperty_get_dtstart(startProperty);
        const icaltimezone* zone = ZoneOf(startProperty);
        const bool floating = !start.is_date && !icaltime_is_utc(start) && zone == nullptr;
        const auto startLocal = ToLocal(start, zone);
        // A start out of range drops this event only.
        if (!startLocal) return OutOfRange();

        // The length of every occurrence, from DTEND or DURATION.
        long length = start.is_date ? kSecondsPerDay : 0;
        bool hasEnd = start.is_date;
        if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
            const icaltimetype endValue = icalproperty_get_dtend(end);
            const icaltimezone* endZone = ZoneOf(end);
            // Both values are stripped of zone and date flag so the difference is wall-clock
            // seconds. Example: dates 1 March and 4 March give 259200.
            if (floating || start.is_date) {
                icaltimetype a = start;
                icaltimetype b = endValue;
                a.zone = b.zone = nullptr;
                a.is_date = b.is_date = 0;
                length = static_cast<long>(icaltime_as_timet(b) - icaltime_as_timet(a));
            } else {
                // A DTEND without its own TZID is read in the start's zone.
                length = SecondsOf(endValue, endZone != nullptr ? endZone : zone) - SecondsOf(start, zone);
            }
            hasEnd = true;
        } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
            length = icaldurationtype_as_int(icalproperty_get_duration(duration));
            hasEnd = true;
        }
        // An end before the start counts as no length.
        length = std::max(0L, length);

        const std::string kindName = XValue(event, kIcsKindProperty);
        const bool untimed = kindName == kIcsUntimed;
        CTermin base;
        base.text = RecordText(event);
        base.group = GroupOf(event);
        // base holds the text, group and done flag that ApplyBase copies into every record this
        // event makes.
        base.done = XValue(event, kIcsDoneProperty) == "TRUE";

        // A birthday or anniversary becomes a single record on its start day; its rules, dates and
        // exclusions are not read.
        if (kindName == kIcsBirthday || kindName == kIcsAnniversary) {
            CTermin birthday = base;
            birthday.kind = kTerminAnniversary;
            birthday.occasion = kindName == kIcsBirthday ? 0 : 1;
            birthday.startDate = birthday.endDate = startLocal->date;
            ReadAlarm(event, birthday, start, zone, length);
            return Add(std::move(birthday));
        }

        // Every start: DTSTART, the rule's and the listed ones, without the excluded.
        const CDate windowEnd = CDate(startLocal->date.GetDay(), startLocal->date.GetMonth(),
                                      std::min(2100, startLocal->date.GetYear() + kImportExpansionYears));
        std::vector<icaltimetype> starts = {start};
        std::optional<CDate> expandedUntil;  // set when the expansion stopped before the end of the rule
        const std::string uid = PropertyText(event, ICAL_UID_PROPERTY);
        const auto replaced = replaced_.find(uid);
        // A master whose UID has changed instances can only become single appointments.
        const bool changedInstances = !isInstance && replaced != replaced_.end();
        bool listed = false;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p != nullptr && !isInstance;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            // An RDATE may be a date-time or a period, whose start is used; each keeps the zone of
            // its own TZID.
            icaltimetype at = icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (icaltime_is_null_time(at)) continue;
            at.zone = ZoneOf(p);
            starts.push_back(at);
            listed = true;
            // Counting stops after one start past the limit, recorded once as cut.
            if (starts.size() > static_cast<std::size_t>(kMaxOccurrencesPerEvent)) {
                ++result_.summary.occurrencesCut;
                break;
            }
        }
        std::vector<int> kinds;
        bool plain = false;
        CDate recurrenceEnd;
        int rules = 0;
        // Rules are counted first because a plain series needs exactly one.
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p != nullptr && !isInstance;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
            ++rules;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p != nullptr && !isInstance;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            kinds = KindsOfRule(rule);
            // A series is plain only for a single rule with no listed dates or changed instances,
            // a kind that says the rule, and IsPlainRule; then its dates need not be expanded.
            plain = rules == 1 && !listed && !changedInstances && !kinds.empty() &&
                    IsPlainRule(rule, *startLocal, floating || start.is_date);
            // The end comes from the last rule that has one.
            if (const auto last = LastStartOfRule(rule, start, *startLocal, zone)) recurrenceEnd = *last;
            if (!plain) Expand(rule, start, zone, windowEnd, starts, expandedUntil);
        }
        // Dates listed without a rule are offered to every kind in this order; AsSeries takes the
        // first that says them.
        if (rules == 0 && listed) {
            // A list of dates that a kind says exactly (this program writes a yearly series from 29 February so).
            kinds = {kRecurrenceYearly, kRecurrenceMonthly, kRecurrenceQuarterly, kRecurrenceHalfYearly,
                     kRecurrenceDaily, kRecurrenceWeekly, kRecurrenceFortnightly};
        }
        // Several rules, or changed instances, always give single appointments.
        if (rules > 1 || changedInstances) kinds.clear();

        // The local occurrences, sorted, the excluded ones kept apart.
        std::set<std::pair<int, int>> excluded;  // (day number, minutes or -1)
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p != nullptr && !isInstance;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const auto moment = LocalMoment(p, icalproperty_get_exdate(p));
            if (moment) excluded.insert({moment->date.DayNumber(), moment->time.GetMinutes()});
        }
        // The moments that changed instances replace are excluded from the master, so only the
        // instance record shows them.
        if (changedInstances)
            for (const auto& moment : replaced->second)
                if (moment) excluded.insert({moment->date.DayNumber(), moment->time.GetMinutes()});

        std::vector<Occurrence> shown;
        std::vector<CDate> cancelled;
        std::set<std::pair<int, int>> seen;
        // The plain path makes one record from DTSTART and copies the excluded days into it; when
        // too many are excluded, or DTSTART itself is, it continues with the general path below.
        if (plain) {
            // The rule says the series exactly: no need to look at every date.
            const auto first = OccurrenceAt(start, zone, length, hasEnd, untimed);
            if (!first) return OutOfRange();
            CTermin record = RecordOf(*first);
            ApplyBase(record, base);
            record.recurrence = kinds.front();
            record.recurrenceEnd = recurrenceEnd;
            int cancelledCount = 0;
            for (const auto& [day, minutes] : excluded) {
                if (++cancelledCount > kMaxCancelledPerSeries) break;
                record.cancelled.Add(CDate::FromDayNumber(day));
            }
            if (cancelledCount <= kMaxCancelledPerSeries &&
                excluded.count({startLocal->date.DayNumber(), startLocal->time.GetMinutes()}) == 0) {
                ReadAlarm(event, record, start, zone, length);
                return Add(std::move(record));
            }
        }
        // Sorted by time so shown comes out in the order SeriesShows compares.
        std::sort(starts.begin(), starts.end(), [](const icaltimetype& a, const icaltimetype& b) { return icaltime_compare(a, b) < 0; });
        for (const icaltimetype& at : starts) {
            // A listed start keeps its own zone; rule and DTSTART starts use the event's.
            const auto occurrence = OccurrenceAt(at, at.zone != nullptr ? at.zone : zone, length, hasEnd, untimed);
            if (!occurrence) {
                ++result_.summary.unsupported;
                continue;
            }
            // Keyed by day number and start minute, -1 without a time; a start given twice, such
            // as DTSTART again as the rule's first start, is kept once.
            const std::pair<int, int> key = {occurrence->start.DayNumber(), occurrence->startTime.IsEmpty() ? -1 : occurrence->startTime.GetMinutes()};
            if (!seen.insert(key).second) continue;
            if (excluded.count(key) != 0) cancelled.push_back(occurrence->start);
            else shown.push_back(*occurrence);
        }
        // Listed dates give their own end: the latest start shown or cancelled.
        if (listed && !shown.empty()) {
            // A list ends with its last date, cancelled or not.
            recurrenceEnd = shown.back().start;
            for (const CDate& date : cancelled)
                if (recurrenceEnd < date) recurrenceEnd = date;
        }
        if (!kinds.empty()) {
            // A matching series takes the place of all the single records.
            if (auto series = AsSeries(shown, cancelled, expandedUntil, recurrenceEnd, kinds)) {
                ApplyBase(*series, base);
                ReadAlarm(event, *series, start, zone, length);
                return Add(std::move(*series));
            }
        }
        // Single appointments, no further than the expansion window.
        for (const Occurrence& occurrence : shown) {
            // Starts after the window are only counted; adding also stops once the list holds one
            // more than kMaxImportedRecords, which CheckSize then rejects after this event.
            if (windowEnd < occurrence.start || result_.appointments.size() >= static_cast<std::size_t>(kMaxImportedRecords) + 1) {
                ++result_.summary.occurrencesCut;
                continue;
            }
            CTermin record = RecordOf(occurrence);
            ApplyBase(record, base);
            // Each single record's alarm is worked out from the event's DTSTART.
            ReadAlarm(event, record, start, zone, length);
            Add(std::move(record));
        }
    }

    // Expands a rule into starts up to windowEnd, at most kMaxOccurrencesPerEvent of them.
    void Expand(const icalrecurrencetype& rule, const icaltimetype& start, const icaltimezone* zone, const CDate& windowEnd,
                std::vector<icaltimetype>& starts, std::optional<CDate>& expandedUntil) {
        // A rule libical cannot iterate stops the import at the RRULE line.
        icalrecur_iterator* iterator = icalrecur_iterator_new(rule, start);
        if (iterator == nullptr) throw ImportError{FormatText(kBadPropertyText, PropertyLine("RRULE"), std::string("RRULE"))};
        int taken = 0;
        for (;;) {
            icaltimetype next = icalrecur_iterator_next(iterator);
            if (icaltime_is_null_time(next)) break;
            if (zone != nullptr) next.zone = zone;  // a UTC start keeps its own zone
            const auto local = ToLocal(next, zone);
            // Expansion ends at the first start out of range, past the window or over the limit;
            // expandedUntil then tells AsSeries to compare only that far, and a rule that ends on
            // its own leaves it empty.
            if (!local || windowEnd < local->date || taken >= kMaxOccurrencesPerEvent) {
                expandedUntil = windowEnd;
                if (taken >= kMaxOccurrencesPerEvent) ++result_.summary.occurrencesCut;
                break;
            }
            starts.push_back(next);
            ++taken;
        }
        icalrecur_iterator_free(iterator);
    }

    static void ApplyBase(CTermin& record, const CTermin& base) {
        record.text = base.text;
        record.group = base.group;
        record.done = base.done;
    }

    // The first alarm: the nearest reminder choice that is not later than it, or its moment.
    void ReadAlarm(icalcomponent* event, CTermin& record, const icaltimetype& start, const icaltimezone* zone, long length) const {
        icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        if (alarm == nullptr) return;
        icalproperty* triggerProperty = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (triggerProperty == nullptr) return;
        const icaltriggertype trigger = icalproperty_get_trigger(triggerProperty);
        if (!icaltime_is_null_time(trigger.time)) {
            const auto moment = LocalMoment(triggerProperty, trigger.time);
            if (!moment) return;
            record.reminderChoice = kReminderExplicit;
            record.reminderDate = moment->date;
            record.reminderTime = moment->time;
            return;
        }
        // Seconds, negative before the start; RELATED=END counts from the end by adding the event
        // length.
        long offset = icaldurationtype_as_int(trigger.duration);
        icalparameter* related = icalproperty_get_first_parameter(triggerProperty, ICAL_RELATED_PARAMETER);
        if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) offset += length;
        // Example: -900 gives 15 minutes and -90 gives 2; a trigger after the start gives zero or
        // less, which the first choice meets.
        const long leadMinutes = (-offset + 59) / 60;  // before the start, rounded up
        for (int choice = kReminderFirstLead; choice <= kReminderLastLead; ++choice) {
            const long choiceMinutes = ReminderLeadMinutes(choice) + static_cast<long>(ReminderLeadDays(choice)) * kMinutesPerDay;
            if (choiceMinutes >= leadMinutes) {
                record.reminderChoice = choice;
                if (record.kind == kTerminAnniversary) InitialBirthdayReminder(record);
                else InitialReminder(record);
                return;
            }
        }
        // Further ahead than any choice: the moment itself, before the first occurrence.
        const long first = SecondsOf(start, zone);
        CDate date;
        CTimeOfDay time;
        const bool floating = !start.is_date && !icaltime_is_utc(start) && zone == nullptr;
        if (floating || start.is_date) {
            // Whole minutes from the record's start time, or midnight without one, with division
            // rounded towards minus infinity. Example: 09:00 with -30 days gives -42660 minutes,
            // so -30 days and 540 minutes: 09:00, 30 days earlier.
            const long minutes = static_cast<long>(record.startTime.IsEmpty() ? 0 : record.startTime.GetMinutes()) + offset / 60;
            const long days = minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
            date = record.startDate.PlusDays(static_cast<int>(days));
            time.SetMinutes(static_cast<int>(minutes - days * kMinutesPerDay));
        } else if (!LocalOfUtcSeconds(first + offset, date, time)) {
            return;
        }
        record.reminderChoice = kReminderExplicit;
        record.reminderDate = date;
        record.reminderTime = time;
    }

    // Adds a finished appointment; the total is checked by CheckSize after the component.
    void Add(CTermin record) { result_.appointments.push_back(std::move(record)); }

public:
    // Must be set before Read, because ZoneOf reads it for its error message.
    const std::vector<IcsComponentLines>* allLines_ = nullptr;

private:
    // Borrowed from the parsed root that ReadCalendar owns.
    icalcomponent* calendar_;
    const CGruppenListe& groups_;
    IcsImport& result_;
    // Line records by component name, pointing into the list the constructor received.
    std::map<std::string, std::vector<const IcsComponentLines*>> linesByKind_;
    // The line record of the component being read, used only for line numbers in messages.
    const IcsComponentLines* current_ = nullptr;
    std::vector<std::pair<icalcomponent*, const IcsComponentLines*>> masters_;
    std::vector<std::pair<icalcomponent*, const IcsComponentLines*>> instances_;
    // RECURRENCE-ID moments by UID, filled by Read before any master is read.
    std::map<std::string, std::vector<std::optional<Moment>>> replaced_;
};

}  // namespace

// Turns raw bytes into records in result, empty on any failure. The lines are checked with
// CheckIcsLines before libical parses anything, and each VCALENDAR is read in order with its index
// pairing it with its depth-0 line record.
bool ReadCalendar(std::string_view bytes, const CGruppenListe& groups, IcsImport& result, std::string& message) {
    result = {};
    tzset();  // the local zone as TZ says now, for every conversion below
    // Checked here too, since the bytes need not come from ReadIcsFile.
    if (bytes.size() > kMaxIcsFileBytes) {
        message = FormatText(kTooLargeText, static_cast<int>(kMaxIcsFileBytes >> 20));
        return false;
    }
    std::vector<IcsComponentLines> lines;
    if (!CheckIcsLines(bytes, lines, message)) return false;
    // string_view has no terminating zero, and the parser takes a C string.
    const std::string text(bytes);
    ComponentPtr root(icalparser_parse_string(text.c_str()));
    if (root == nullptr) {
        message = FormatText(kNotIcalendarText, 1);
        return false;
    }
    std::vector<icalcomponent*> calendars;
    // The parser gives either one VCALENDAR or a root holding several; a root with none reads as
    // success with an empty result.
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    try {
        for (std::size_t i = 0; i < calendars.size(); ++i) {
            CalendarReader reader(calendars[i], lines, i, groups, result);
            reader.allLines_ = &lines;
            reader.Read();
        }
    } catch (const ImportError& error) {
        // Records from calendars read earlier are dropped too, so a failed import returns nothing.
        result = {};
        message = error.message;
        return false;
    }
    return true;
}

}  // namespace orvalo
