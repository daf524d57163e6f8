// Import of files in the styles other calendar programs write: each file's
// appointments, converted into this calendar's records, take place exactly
// where libical's own expansion of the file puts them in the local time zone.

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "core/calendar/reminders.h"
#include "core/calendar/series.h"
#include "core/exchange/ics_exchange.h"
#include "support/ics_seeds.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Daylight saving time in the local zone makes the conversions worth checking.
class LocalZone {
public:
    // tzset after TZ is set makes localtime_r use Berlin's rules from now on. Summer time there
    // moves UTC times one hour more: lunch at 13:00 UTC shows 14:00 in March and 15:00 from April.
    LocalZone() : tz_("TZ", "Europe/Berlin") { tzset(); }

private:
    // Destroyed after tz_ has put the old TZ back: the C library then reads it again.
    struct ReadZoneAgain {
        ~ReadZoneAgain() { tzset(); }
    } readAgain_;
    testutil::ScopedEnv tz_;
};

std::string Iso(int year, int month, int day) {
    char text[16];
    // snprintf writes at most 15 characters, enough for yyyy-mm-dd of a four-digit year.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
std::string Iso(const CDate& date) { return Iso(date.GetYear(), date.GetMonth(), date.GetDay()); }
std::string HourMinute(int hour, int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

// "start-date start-time last-day": how an occurrence shows in the calendar.
std::string OccurrenceText(const CDate& start, const CTimeOfDay& time, const CDate& lastDay) {
    // Example: "2024-03-11 09:00 2024-03-11"; an empty time is written as "-".
    return Iso(start) + " " + (time.IsEmpty() ? std::string("-") : HourMinute(time.GetHour(), time.GetMinute())) + " " + Iso(lastDay);
}

// The seconds of a span as the calendar shows them: floating times and dates
// come back as if they were UTC, zoned times are real instants.
std::string SpanText(std::time_t start, std::time_t end, bool isDate, bool zoned) {
    std::tm first{};
    std::tm last{};
    // libical lets a date's span run to the end of its DTEND day.
    const std::time_t lastSecond = std::max(start, end - (isDate ? 24 * 60 * 60 : 0) - 1);
    if (zoned) {
        localtime_r(&start, &first);
        localtime_r(&lastSecond, &last);
    } else {
        gmtime_r(&start, &first);
        gmtime_r(&lastSecond, &last);
    }
    // Spans longer than a day show like all-day entries: 10 March 18:00 to 11 March 20:00 is 26
    // hours and gives "2024-03-10 - 2024-03-11", while 22:00 to 02:00 stays timed with its start
    // day as last day.
    const bool allDay = isDate || end - start > 24 * 60 * 60;
    const std::string lastDay = allDay ? Iso(last.tm_year + 1900, last.tm_mon + 1, last.tm_mday)
                                       : Iso(first.tm_year + 1900, first.tm_mon + 1, first.tm_mday);
    return Iso(first.tm_year + 1900, first.tm_mon + 1, first.tm_mday) + " " +
           (allDay ? std::string("-") : HourMinute(first.tm_hour, first.tm_min)) + " " + lastDay;
}

// libical's expansion of every event, ten years from its start, changed instances in place.
std::multiset<std::string> LibicalOccurrences(const std::string& ics) {
    std::multiset<std::string> occurrences;
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    // Overridden instances by uid and the instant of their RECURRENCE-ID, so the expansion below
    // leaves them out.
    std::set<std::pair<std::string, std::time_t>> replaced;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // First pass: only overriding instances, each added with its own span.
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) == nullptr) continue;
        // The recurrence id is turned into seconds in its own zone so it compares equal to the
        // span starts the expansion reports.
        replaced.insert({icalcomponent_get_uid(e), icaltime_as_timet_with_zone(icalcomponent_get_recurrenceid(e), icalcomponent_get_recurrenceid(e).zone)});
        const icaltime_span span = icalcomponent_get_span(e);
        occurrences.insert(SpanText(span.start, span.end, icalcomponent_get_dtstart(e).is_date, true));
    }
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // Second pass: series masters and single events, expanded.
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) != nullptr) continue;
        const icaltimetype start = icalcomponent_get_dtstart(e);
        // A range from the day before: libical leaves out a zoned first occurrence that starts exactly at the range's start.
        icaltimetype from = start;
        icaltime_adjust(&from, -1, 0, 0, 0);
        icaltimetype end = start;
        // The window ends kImportExpansionYears after the start plus a day, while
        // ImportedOccurrences walks to the same date that many years on.
        end.year += kImportExpansionYears;
        end.day += 1;
        // The callback is a lambda without captures, so it converts to the C function pointer
        // libical takes, and its state comes through this struct as the void* argument.
        struct Walk {
            std::string uid;
            bool isDate;
            bool zoned;
            const std::set<std::pair<std::string, std::time_t>>* replaced;
            std::multiset<std::string>* out;
        } walk{icalcomponent_get_uid(e), start.is_date != 0, start.zone != nullptr || icaltime_is_utc(start), &replaced, &occurrences};
        icalcomponent_foreach_recurrence(e, from, end, [](icalcomponent*, icaltime_span* span, void* data) {
            auto* w = static_cast<Walk*>(data);
            if (w->replaced->count({w->uid, span->start}) == 0) w->out->insert(SpanText(span->start, span->end, w->isDate, w->zoned));
        }, &walk);
    }
    // The parsed tree is freed only after both passes have read it.
    icalcomponent_free(calendar);
    return occurrences;
}

// The occurrences of the imported appointments, series walked over ten years.
std::multiset<std::string> ImportedOccurrences(const IcsImport& import) {
    std::multiset<std::string> occurrences;
    for (const CTermin& record : import.appointments) {
        // A single appointment gives one text, and only the timed kind carries a start time.
        if (!record.IsRecurring()) {
            occurrences.insert(OccurrenceText(record.startDate, record.kind == kTerminTimed ? record.startTime : CTimeOfDay(), record.LastDay()));
            continue;
        }
        // Series are walked from their start to the same date kImportExpansionYears later.
        CSeries series(record);
        const CDate last(record.startDate.GetDay(), record.startDate.GetMonth(), record.startDate.GetYear() + kImportExpansionYears);
        // A failed Seek means no occurrence in that span, so the record adds nothing.
        if (!series.Seek(record.startDate, last)) continue;
        do
            if (!series.IsCancelled()) occurrences.insert(OccurrenceText(series.Start(), record.kind == kTerminTimed ? record.startTime : CTimeOfDay(), series.LastDay()));
        while (series.Advance());
    }
    return occurrences;
}

// One line per imported record, to check what became a series, a reminder, a flag.
std::vector<std::string> Describe(const IcsImport& import) {
    std::vector<std::string> lines;
    for (const CTermin& r : import.appointments) {
        // Example: "Sprechstunde kind=0 2024-10-08 17:00-18:00 every=2 day=8 until 2024-11-26";
        // each optional part is appended only when set.
        std::string line = r.GetTitle() + " kind=" + std::to_string(r.kind) + " " + Iso(r.startDate);
        if (!r.startTime.IsEmpty()) line += " " + HourMinute(r.startTime.GetHour(), r.startTime.GetMinute());
        if (!r.endTime.IsEmpty()) line += "-" + HourMinute(r.endTime.GetHour(), r.endTime.GetMinute());
        if (r.LastDay() != r.startDate) line += " to " + Iso(r.LastDay());
        // The stored day can differ from the start's day: a monthly series on the last day keeps
        // day=31.
        if (r.IsRecurring()) line += " every=" + std::to_string(r.recurrence) + " day=" + std::to_string(r.startDate.GetStoredDay());
        if (!r.recurrenceEnd.IsEmpty()) line += " until " + Iso(r.recurrenceEnd);
        for (int i = 0; i < r.cancelled.GetSize(); ++i) line += " cancelled " + Iso(r.cancelled.GetAt(i));
        if (r.reminderChoice != 0) line += " reminder=" + std::to_string(r.reminderChoice);
        // Only the explicit choice adds its date and time; in the expected lines those carry
        // reminder=16.
        if (r.reminderChoice == kReminderExplicit)
            line += " at " + Iso(r.reminderDate) + " " + HourMinute(r.reminderTime.GetHour(), r.reminderTime.GetMinute());
        lines.push_back(line);
    }
    // Tasks and notes get their own prefixes, so their lines cannot be mistaken for appointment
    // lines.
    for (const CAufgabe& t : import.tasks)
        lines.push_back("task " + t.text + " " + Iso(t.startDate) + (t.dueDate.IsEmpty() ? "" : " due " + Iso(t.dueDate)) +
                        (t.important ? " important" : "") + (t.done ? " done" : ""));
    for (const CNotiz& n : import.notes) lines.push_back("note " + n.text);
    return lines;
}

// expected lists only lines that must appear, and Describe may give more.
struct StyleFile {
    const char* name;
    std::string ics;
    std::vector<std::string> expected;  // lines Describe must give, among others
};

// A zone defined inside the file rather than by a known zone name, switching on the last Sunday of
// March and October; the mail style refers to it by its TZID.
const char* const kWestEurope =
    "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\n"
    "BEGIN:STANDARD\r\nDTSTART:16011028T030000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:16010325T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
    "END:VTIMEZONE\r\n";

// The expected lines carry worked numbers. The Monday and Wednesday rule appears as records
// without every=, such as 11 March and 10 April, while eight Tuesdays from 8 October end on 26
// November. The moved lunch at 14:00 UTC shows at 16:00, and a DTEND of 3 August makes 2 August
// the last day. 09:00 in New York on 20 March is 14:00 here. 23:00 to 02:00 UTC across the change
// to summer time gives 00:00 to 04:00, and a three-week warning before 14 June lands on 24 May.
const StyleFile kStyles[] = {
    {"MailProgramWithTimeZones",
     std::string("BEGIN:VCALENDAR\r\nPRODID:-//Büro//Mail 16.0 MIMEDIR//EN\r\nVERSION:2.0\r\nMETHOD:PUBLISH\r\n") + kWestEurope +
         "BEGIN:VEVENT\r\nCLASS:PUBLIC\r\nDTSTART;TZID=\"W. Europe Standard Time\":20240311T090000\r\n"
         "DTEND;TZID=\"W. Europe Standard Time\":20240311T093000\r\nRRULE:FREQ=WEEKLY;COUNT=10;BYDAY=MO,WE\r\n"
         "EXDATE;TZID=\"W. Europe Standard Time\":20240313T090000\r\nSUMMARY;LANGUAGE=de-de:Teamrunde\r\n"
         "UID:040000008200E00074C5B7101A82E008000000001\r\nBEGIN:VALARM\r\nTRIGGER:-PT15M\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nEND:VALARM\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART;TZID=\"W. Europe Standard Time\":20241008T170000\r\n"
         "DTEND;TZID=\"W. Europe Standard Time\":20241008T180000\r\nRRULE:FREQ=WEEKLY;COUNT=8;BYDAY=TU\r\n"
         "SUMMARY:Sprechstunde\r\nUID:040000008200E00074C5B7101A82E008000000002\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
     {"Teamrunde kind=0 2024-03-11 09:00-09:30 reminder=4", "Teamrunde kind=0 2024-04-10 09:00-09:30 reminder=4",
      "Sprechstunde kind=0 2024-10-08 17:00-18:00 every=2 day=8 until 2024-11-26"}},
    {"WebCalendarInUtc",
     "BEGIN:VCALENDAR\r\nPRODID:-//Web//Kalender 70.9054//EN\r\nVERSION:2.0\r\nCALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n"
     "X-WR-CALNAME:Privat\r\nX-WR-TIMEZONE:Europe/Berlin\r\n"
     "BEGIN:VEVENT\r\nDTSTART:20240315T130000Z\r\nDTEND:20240315T140000Z\r\nRRULE:FREQ=WEEKLY;WKST=MO;UNTIL=20240510T125959Z;BYDAY=FR\r\n"
     "DTSTAMP:20240301T000000Z\r\nUID:abc123@web.example\r\nSUMMARY:Mittagessen\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nDTSTART:20240412T140000Z\r\nDTEND:20240412T150000Z\r\nDTSTAMP:20240301T000000Z\r\nUID:abc123@web.example\r\n"
     "RECURRENCE-ID:20240412T130000Z\r\nSUMMARY:Mittagessen (verschoben)\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240722\r\nDTEND;VALUE=DATE:20240803\r\nDTSTAMP:20240301T000000Z\r\nUID:urlaub@web.example\r\nSUMMARY:Sommerurlaub\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nDTSTART;TZID=America/New_York:20240320T090000\r\nDTEND;TZID=America/New_York:20240320T100000\r\n"
     "DTSTAMP:20240301T000000Z\r\nUID:ny@web.example\r\nSUMMARY:Anruf New York\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nDTSTART:20240330T230000Z\r\nDTEND:20240331T020000Z\r\nDTSTAMP:20240301T000000Z\r\nUID:nacht@web.example\r\n"
     "SUMMARY:Zeitumstellung\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER;VALUE=DATE-TIME:20240330T200000Z\r\nEND:VALARM\r\nEND:VEVENT\r\n"
     "END:VCALENDAR\r\n",
     {"Mittagessen kind=0 2024-03-15 14:00-15:00", "Mittagessen kind=0 2024-04-05 15:00-16:00",
      "Mittagessen (verschoben) kind=0 2024-04-12 16:00-17:00", "Sommerurlaub kind=1 2024-07-22 to 2024-08-02",
      "Anruf New York kind=0 2024-03-20 14:00-15:00",
      "Zeitumstellung kind=0 2024-03-31 00:00-04:00 reminder=16 at 2024-03-30 21:00"}},
    {"DesktopCalendarFloating",
     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Desktop//Kalender 115//DE\r\n"
     "BEGIN:VEVENT\r\nUID:taeglich\r\nDTSTART:20240304T073000\r\nDTEND:20240304T080000\r\nRRULE:FREQ=DAILY;COUNT=5\r\nSUMMARY:Gymnastik\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nUID:letzter\r\nDTSTART;VALUE=DATE:20240131\r\nDTEND;VALUE=DATE:20240201\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=6\r\n"
     "SUMMARY:Monatsabschluss\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nUID:geburtstag\r\nDTSTART;VALUE=DATE:19850614\r\nDTEND;VALUE=DATE:19850615\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Jana\r\n"
     "DESCRIPTION:Jana\\nGeschenk besorgen\r\nBEGIN:VALARM\r\nTRIGGER:-P3W\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nEND:VALARM\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nUID:spaet\r\nDTSTART:20240308T220000\r\nDTEND:20240309T020000\r\nSUMMARY:Konzert\r\n"
     "BEGIN:VALARM\r\nTRIGGER:-PT50M\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nEND:VALARM\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nUID:lang\r\nDTSTART:20240310T180000\r\nDTEND:20240311T200000\r\nSUMMARY:Tagung\r\nEND:VEVENT\r\n"
     "BEGIN:VEVENT\r\nUID:zwoelf\r\nDTSTART:20240401T100000\r\nDURATION:PT90M\r\nRRULE:FREQ=MONTHLY;INTERVAL=2;COUNT=3\r\nSUMMARY:Zweimonatlich\r\nEND:VEVENT\r\n"
     "BEGIN:VTODO\r\nUID:todo1\r\nDTSTART;VALUE=DATE:20240301\r\nDUE;VALUE=DATE:20240531\r\nPRIORITY:1\r\nSUMMARY:Steuer\r\nEND:VTODO\r\n"
     "BEGIN:VTODO\r\nUID:todo2\r\nDTSTART;VALUE=DATE:20240220\r\nSTATUS:COMPLETED\r\nCOMPLETED:20240301T100000Z\r\nPRIORITY:9\r\nSUMMARY:Fenster putzen\r\nEND:VTODO\r\n"
     "BEGIN:VJOURNAL\r\nUID:j1\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:Notiz\r\nDESCRIPTION:Notiz\\nmit Ümlaut\r\nEND:VJOURNAL\r\n"
     "BEGIN:VFREEBUSY\r\nUID:fb\r\nDTSTART:20240301T000000Z\r\nDTEND:20240302T000000Z\r\nEND:VFREEBUSY\r\n"
     "END:VCALENDAR\r\n",
     {"Gymnastik kind=0 2024-03-04 07:30-08:00 every=1 day=4 until 2024-03-08",
      "Monatsabschluss kind=1 2024-01-31 every=4 day=31 until 2024-06-30",
      "Jana kind=1 1985-06-14 every=7 day=14 reminder=16 at 1985-05-24 00:00", "Konzert kind=0 2024-03-08 22:00-02:00 reminder=6",
      "Tagung kind=1 2024-03-10 to 2024-03-11", "Zweimonatlich kind=0 2024-04-01 10:00-11:30", "Zweimonatlich kind=0 2024-08-01 10:00-11:30",
      "task Steuer 2024-03-01 due 2024-05-31 important", "task Fenster putzen 2024-02-20 done", "note Notiz\nmit Ümlaut"}},
};

// In the floating style, PRIORITY:1 makes a task important, STATUS:COMPLETED marks one done, and
// the note's escaped line break becomes a real one.
class IcsStyleTest : public ::testing::TestWithParam<StyleFile> {};

TEST_P(IcsStyleTest, TakesPlaceWhereLibicalExpandsIt) {
    const StyleFile& style = GetParam();
    LocalZone zone;
    testutil::ScopedFixedClock clock(2024, 1, 10, 9, 0);
    testutil::WriteIcsSeed(std::string("style_") + style.name + ".ics", style.ics);
    IcsImport import;
    std::string message;
    // An empty group list, so no category can pick a group here.
    ASSERT_TRUE(ReadCalendar(style.ics, CGruppenListe(), import, message)) << message;
    // As multisets, each occurrence must appear equally often on both sides, whatever the order.
    EXPECT_EQ(ImportedOccurrences(import), LibicalOccurrences(style.ics));
    const std::vector<std::string> lines = Describe(import);
    for (const std::string& expected : style.expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << expected << "\n  among:\n" << [&] {
                   std::string all;
                   for (const std::string& line : lines) all += "  " + line + "\n";
                   return all;
               }();
}

INSTANTIATE_TEST_SUITE_P(Rows, IcsStyleTest, ::testing::ValuesIn(kStyles), testutil::RowName());

TEST(IcsImportTest, CategoriesPickTheGroupOfThatName) {
    CGruppenListe groups;
    groups.SetName(7, "Verein");
    const std::string ics =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240301T100000\r\nCATEGORIES:Arbeit,Verein\r\nSUMMARY:A\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20240301T110000\r\nCATEGORIES:Unbekannt\r\nSUMMARY:B\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    IcsImport import;
    std::string message;
    ASSERT_TRUE(ReadCalendar(ics, groups, import, message)) << message;
    ASSERT_EQ(import.appointments.size(), 2u);
    // Of the categories Arbeit and Verein only Verein names a group, so the first entry gets group
    // 7.
    EXPECT_EQ(import.appointments[0].group, 7);
    EXPECT_EQ(import.appointments[1].group, 0) << "no group of that name: the default group";
}

}  // namespace
}  // namespace orvalo
