// "orvalo2 export-ics" and "orvalo2 import-ics", run as a user would run them:
// the round trip through a file, libical's reading of what is written, and
// files that must be refused without a change to the data folder.

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <iterator>
#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/notiz.h"
#include "core/calendar/termin.h"
#include "core/storage/var_base.h"
#include "support/exchange_calendar.h"
#include "support/ics_seeds.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using Output = testutil::ProgramRun;

// Runs share one temporary home; the tests also reach the data through the global record base, and
// the destructor resets its file name even when an ASSERT ends a test early.
class IcsCommandsTest : public ::testing::Test {
protected:
    ~IcsCommandsTest() override { GetTerminBase().SetFileName("daten.vdt"); }

    std::string Folder(const std::string& name) const { return home / name; }

    // A data folder, with the exchange calendar in its record file when asked for.
    std::string MakeFolder(const std::string& name, const std::vector<testutil::ExchangeEntry>* entries = nullptr) {
        home.Write(name + "/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
        // EXPECT rather than ASSERT because this helper returns a value; a failed store lets the
        // test go on and fail at its own checks.
        if (entries != nullptr) EXPECT_TRUE(testutil::StoreExchangeCalendar(home / (name + "/daten/termine.vdt"), *entries));
        return Folder(name);
    }

    // Locale C and TZ=Europe/Berlin are fixed for every run so that times written and read back do
    // not depend on the machine's zone.
    Output Run(const std::string& base, const std::string& command) {
        return testutil::RunProgram(home.Path(), "--base " + base + " " + command, "C", "TZ=Europe/Berlin");
    }

    // The agenda from 1990 to 2040 in TSV is the view the round trip and libical's expansion are
    // compared on; the columns used below are date (0), id (4) and cancelled flag (7).
    std::string Agenda(const std::string& base) {
        const Output run = Run(base, "agenda 1990-01-01 2040-12-31 --tsv");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    std::map<std::string, std::string> Files(const std::string& base) const { return testutil::FilesBelow(base); }

    testutil::TempFolder home;
};

// Tasks and notes as the record file holds them, one line each.
std::vector<std::string> TasksAndNotes(const std::string& recordFile) {
    // Points the process-wide record base at the file; the reset at the end is needed or later
    // reads in this process would use this file.
    GetTerminBase().SetFileName(recordFile);
    std::vector<std::string> lines;
    CAufgabe task;
    // NextRecord advances and fills the record until none are left; dates are compared as packed
    // integers and flags as numbers, so any field lost on the round trip changes the line.
    while (task.NextRecord())
        lines.push_back("task " + task.text + "|" + std::to_string(task.startDate.PackDate()) + "|" +
                        std::to_string(task.dueDate.PackDate()) + "|" + std::to_string(task.important) + "|" +
                        std::to_string(task.done));
    CNotiz note;
    // Notes keep their position and stack index, fields the tasks command does not print.
    while (note.NextRecord())
        lines.push_back("note " + note.text + "|" + std::to_string(note.x) + "|" + std::to_string(note.y) + "|" +
                        std::to_string(note.stackIndex));
    GetTerminBase().SetFileName("daten.vdt");
    return lines;
}

// Export from a folder holding the exchange calendar, import into an empty one, then compare
// everything the target shows: 18 appointments, 2 tasks and 2 notes go each way.
TEST_F(IcsCommandsTest, RoundTripShowsTheSameCalendarFrom1990To2040) {
    const std::string source = MakeFolder("quelle", &testutil::ExchangeEntries());
    const std::string target = MakeFolder("ziel");
    const std::string file = home / "kalender.ics";

    const Output exported = Run(source, "export-ics " + file);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "18 Termine, 2 Aufgaben und 2 Notizen nach " + file + " geschrieben.\n");
    // Stores a copy of the exported text under the name round_trip.ics through the test support.
    testutil::WriteIcsSeed("round_trip.ics", home.Read("kalender.ics"));

    const Output imported = Run(target, "import-ics " + file);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "18 Termine, 2 Aufgaben und 2 Notizen übernommen.\n");

    const std::string before = Agenda(source);
    const std::string after = Agenda(target);
    // Equal agendas over the whole window show that every occurrence, exception and cancellation
    // came through.
    EXPECT_EQ(after, before);
    // The edges themselves, on the imported side.
    for (const char* line : {"2024-02-29\t\t\t1\t8\t0\t0\t0\tMiete\n",          // the 31st in February
                             "2024-04-30\t\t\t1\t8\t0\t0\t1\tMiete\n",          // cancelled
                             "2025-02-28\t\t\t2\t3\t4\t0\t0\t45. Geb. Erika\n",  // 29 February in another year
                             "2028-02-28\t\t\t1\t11\t0\t0\t0\tSchaltjahr\n",    // stays on the 28th
                             "2024-03-08\t23:00\t01:00\t0\t13\t0\t0\t0\tNachtschicht\n",
                             "2024-03-02\t\t\t0\t12\t0\t0\t0\tOhne Uhrzeit\n",
                             "2024-02-27\t09:00\t10:00\t0\t1\t1\t1\t0\tZahnarzt\n",
                             "2035-12-30\t08:00\t09:00\t0\t14\t0\t0\t0\tDreißigster\n",
                             "2026-02-28\t\t\t1\t15\t0\t0\t0\tNeunundzwanzigster\n"})
        EXPECT_NE(after.find(line), std::string::npos) << line;
    // An occurrence after a series' end would mean its end was lost in the round trip.
    EXPECT_EQ(after.find("2024-03-08\t07:00"), std::string::npos) << "the daily series ends on the 7th";
    EXPECT_EQ(after.find("2036-01-30\t08:00"), std::string::npos) << "the monthly series ends in 2035";

    const Output tasksBefore = Run(source, "tasks --tsv");
    const Output tasksAfter = Run(target, "tasks --tsv");
    EXPECT_EQ(tasksAfter.status, 0) << tasksAfter.err;
    EXPECT_EQ(tasksAfter.out, tasksBefore.out);
    // A newline inside a task's text is printed as a backslash and n, so one task stays one TSV
    // line.
    EXPECT_EQ(tasksAfter.out, "2024-03-01\t2024-05-31\t1\t0\tSteuererklärung\\nBelege sammeln\n"
                              "2023-10-15\t\t0\t1\tReifen wechseln\n");
    EXPECT_EQ(TasksAndNotes(target + "/daten/termine.vdt"), TasksAndNotes(source + "/daten/termine.vdt"));
}

// The second import finds all 22 entries (18 + 2 + 2) already present, skips them, and leaves
// every file byte for byte as the first import left it.
TEST_F(IcsCommandsTest, ImportingTheSameFileTwiceAddsNothing) {
    const std::string source = MakeFolder("quelle", &testutil::ExchangeEntries());
    const std::string target = MakeFolder("ziel");
    const std::string file = home / "kalender.ics";
    ASSERT_EQ(Run(source, "export-ics " + file).status, 0);
    ASSERT_EQ(Run(target, "import-ics " + file).status, 0);
    const auto once = Files(target);

    const Output again = Run(target, "import-ics " + file);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "0 Termine, 0 Aufgaben und 0 Notizen übernommen, 22 übersprungen: 22 schon vorhanden.\n");
    EXPECT_EQ(Files(target), once);
}

// --- libical's reading of the exported file ---------------------------------

struct Expansion {
    std::map<std::string, int> idOfUid;
    std::set<std::string> days;  // "YYYY-MM-DD\tid"
};

// Dates as UTC fields; the 16-byte buffer holds the 10 characters of a four-digit-year date and
// its terminator.
std::string IsoOf(std::time_t seconds) {
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &fields);
    return text;
}

// Floating times and dates come back from libical as if they were UTC: gmtime
// gives their fields. libical lets a date's span run to the end of its DTEND day.
void AddSpanDays(const icaltime_span& span, bool allDay, int id, std::set<std::string>& days) {
    // For an all-day span the last day is the one before DTEND: an event on 10 and 11 June with
    // DTEND 12 June gets a span ending at 13 June 00:00, and a day and a second less gives 11 June
    // 23:59:59. Timed spans count only their start day, as the agenda lists the 23:00 to 01:00
    // night shift once.
    const std::time_t last = allDay ? std::max(span.start, span.end - 86400 - 1) : span.start;
    // Rounding down to a multiple of 86400 gives UTC midnight, matching the UTC fields IsoOf
    // reads.
    for (std::time_t day = span.start - span.start % 86400; day <= last; day += 86400) days.insert(IsoOf(day) + "\t" + std::to_string(id));
}

// Two passes: the first groups the instances carrying a RECURRENCE-ID by UID, the second adds each
// such instance's own days and expands each master, skipping occurrences that an instance
// replaces.
Expansion ExpandWithLibical(icalcomponent* calendar) {
    Expansion expansion;
    std::map<std::string, std::vector<icalcomponent*>> changed;  // by UID
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) changed[icalcomponent_get_uid(event)].push_back(event);
    icaltimetype from = icaltime_from_string("19900101T000000");
    icaltimetype to = icaltime_from_string("20410101T000000");
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const std::string uid = icalcomponent_get_uid(event);
        // The id is the number after the last '-' of the UID; the comparison with the agenda's id
        // column depends on the export writing UIDs that way.
        const int id = std::stoi(uid.substr(uid.rfind('-') + 1));
        const bool allDay = icalcomponent_get_dtstart(event).is_date != 0;
        if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
            // As foreach_recurrence gives spans: a date's span runs to the end of its DTEND day.
            const icaltime_span span{icaltime_as_timet(icalcomponent_get_dtstart(event)),
                                     icaltime_as_timet(icalcomponent_get_dtend(event)) + (allDay ? 86400 : 0), 0};
            // ISO strings compare by character: "2040-12-31" is below "2041" while "2041-01-01" is
            // not, matching the window used for masters.
            if (IsoOf(span.start) >= "1990" && IsoOf(span.start) < "2041") AddSpanDays(span, allDay, id, expansion.days);
            continue;
        }
        std::set<std::time_t> replaced;
        // Replaced occurrences are found by their RECURRENCE-ID as seconds, the same conversion
        // that gives each expanded span its start.
        for (icalcomponent* instance : changed[uid])
            replaced.insert(icaltime_as_timet(icalcomponent_get_recurrenceid(instance)));
        // The callback is a captureless lambda, which converts to the plain function pointer
        // libical takes, so its state travels through this struct and the void pointer.
        struct Walk {
            bool allDay;
            int id;
            std::set<std::time_t>* replaced;
            std::set<std::string>* days;
        } walk{allDay, id, &replaced, &expansion.days};
        // from and to bound the expansion to 1990-01-01 up to 2041-01-01, the agenda's window.
        icalcomponent_foreach_recurrence(event, from, to, [](icalcomponent*, struct icaltime_span* span, void* data) {
            auto* w = static_cast<Walk*>(data);
            if (w->replaced->count(span->start) == 0) AddSpanDays(*span, w->allDay, w->id, *w->days);
        }, &walk);
    }
    return expansion;
}

// The agenda's days, cancelled occurrences left out: "YYYY-MM-DD\tid".
std::set<std::string> AgendaDays(const std::string& tsv) {
    // Only lines with exactly nine columns and 0 in the cancelled column count, so cancelled
    // occurrences are left out on this side.
    std::set<std::string> days;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> columns;
        std::istringstream fields(line);
        // getline with a tab separator keeps the empty fields between two tabs, so an all-day line
        // still splits into nine columns.
        for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
        if (columns.size() == 9 && columns[7] == "0") days.insert(columns[0] + "\t" + columns[4]);
    }
    return days;
}

// The export, with one more series whose occurrences are uneven, is checked three ways: its line
// form, libical's parse and checks, and the days libical expands against those the agenda shows.
TEST_F(IcsCommandsTest, LibicalAcceptsTheFileAndExpandsWhatTheAgendaShows) {
    std::vector<testutil::ExchangeEntry> entries = testutil::ExchangeEntries();
    entries.push_back(testutil::UnevenSeries());
    const std::string source = MakeFolder("quelle", &entries);
    const std::string file = home / "kalender.ics";
    ASSERT_EQ(Run(source, "export-ics " + file).status, 0);
    const std::string ics = home.Read("kalender.ics");
    testutil::WriteIcsSeed("uneven_series.ics", ics);

    // The form: CRLF line ends, lines of at most 75 octets, PRODID and VERSION.
    std::istringstream lines(ics);
    int lineNumber = 0;
    // getline splits at LF, so each line must still end in CR; the ASSERT on a non-empty line
    // comes first so size() - 1 cannot wrap.
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        ASSERT_TRUE(!line.empty() && line.back() == '\r') << "line " << lineNumber;
        EXPECT_LE(line.size() - 1, 75u) << "line " << lineNumber;
    }
    EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_NE(ics.find("\r\nPRODID:"), std::string::npos);
    EXPECT_NE(ics.find("\r\nVERSION:2.0\r\n"), std::string::npos);

    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    EXPECT_TRUE(icalrestriction_check(calendar)) << "libical's checks of RFC 5545";
    // The count is taken again after icalrestriction_check so that problems it records in the
    // component are reported too.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << icalcomponent_as_ical_string(calendar);
    const Expansion expansion = ExpandWithLibical(calendar);
    // The expansion holds only copied strings, so the parsed tree can be freed before the
    // comparison.
    icalcomponent_free(calendar);

    const std::set<std::string> agenda = AgendaDays(Agenda(source));
    // A precondition of the comparison: id 19 must show on both 10 and 11 June 2024.
    ASSERT_TRUE(agenda.count("2024-06-10\t19") == 1 && agenda.count("2024-06-11\t19") == 1) << "the last occurrence of the uneven series keeps both days";
    std::vector<std::string> onlyLibical;
    std::vector<std::string> onlyAgenda;
    // Differences both ways, on the sorted sets std::set provides; each vector must stay empty.
    std::set_difference(expansion.days.begin(), expansion.days.end(), agenda.begin(), agenda.end(), std::back_inserter(onlyLibical));
    std::set_difference(agenda.begin(), agenda.end(), expansion.days.begin(), expansion.days.end(), std::back_inserter(onlyAgenda));
    EXPECT_EQ(onlyLibical, std::vector<std::string>()) << "days libical expands that the agenda does not show";
    EXPECT_EQ(onlyAgenda, std::vector<std::string>()) << "days the agenda shows that libical does not expand";
}

// --- bad input ----------------------------------------------------------------

struct BrokenFile {
    const char* name;
    std::string content;
    const char* message;
};

std::string Calendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//DE\r\n" + body + "END:VCALENDAR\r\n";
}
// A good event first: nothing of it may be stored when a later part is bad.
const std::string kGoodEvent = "BEGIN:VEVENT\r\nUID:gut\r\nDTSTART:20240301T100000\r\nSUMMARY:Gut\r\nEND:VEVENT\r\n";

const BrokenFile kBrokenFiles[] = {
    {"Empty", "", "Die Datei ist leer."},
    {"NotIcalendar", "Hallo Welt\r\nwie geht es\r\n", "Das ist keine iCalendar-Datei: Zeile 1 ist nicht BEGIN:VCALENDAR."},
    {"MissingEndOfEvent", Calendar(kGoodEvent + "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240301\r\n"),
     "Zeile 12: END:VCALENDAR passt nicht zu BEGIN:VEVENT in Zeile 9."},
    {"CutOffFile", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20240301\r\n", "Zu BEGIN:VEVENT in Zeile 3 fehlt das END."},
    {"BadDate", Calendar(kGoodEvent + "BEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:20240230\r\nEND:VEVENT\r\n"),
     "Zeile 11: ungültiges Datum: DTSTART;VALUE=DATE:20240230"},
    {"BadDateInList", Calendar("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240301T100000\r\nRRULE:FREQ=DAILY\r\nEXDATE:20240302T100000,2024031\r\nEND:VEVENT\r\n"),
     "Zeile 8: ungültiges Datum: EXDATE:20240302T100000,2024031"},
    {"UnknownTimeZone", Calendar(kGoodEvent + "BEGIN:VEVENT\r\nUID:x\r\nDTSTART;TZID=Mars/Olympus:20240301T100000\r\nEND:VEVENT\r\n"),
     "Zeile 11: unbekannte Zeitzone „Mars/Olympus“."},
    {"BadRule", Calendar("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240301T100000\r\nRRULE:FREQ=SOMETIMES\r\nEND:VEVENT\r\n"),
     "Zeile 7: ungültige Angabe:"},
    {"EventWithoutStart", Calendar(kGoodEvent + "BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Wann?\r\nEND:VEVENT\r\n"),
     "Zeile 9: Der Termin hat keinen Beginn (DTSTART)."},
    {"LineWithoutColon", Calendar("BEGIN:VEVENT\r\nUID:x\r\nSUMMARY Test\r\nEND:VEVENT\r\n"),
     "Zeile 6 ist keine iCalendar-Zeile (es fehlt der Doppelpunkt)."},
};

class IcsBrokenFileTest : public IcsCommandsTest, public ::testing::WithParamInterface<BrokenFile> {};

// The target already holds the exchange calendar, so an import that stored even the good first
// event would change the files.
TEST_P(IcsBrokenFileTest, IsRefusedWithItsLineAndNothingChanges) {
    const BrokenFile& broken = GetParam();
    const std::string target = MakeFolder("ziel", &testutil::ExchangeEntries());
    const std::string file = home.Write(std::string(broken.name) + ".ics", broken.content);
    // A copy of each broken file is stored under broken_<name>.ics through the test support.
    testutil::WriteIcsSeed(std::string("broken_") + broken.name + ".ics", broken.content);
    const auto before = Files(target);
    const Output run = Run(target, "import-ics " + file);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(broken.message), std::string::npos) << run.err;
    EXPECT_EQ(Files(target), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, IcsBrokenFileTest, ::testing::ValuesIn(kBrokenFiles), testutil::RowName());

// The DESCRIPTION is folded into 139,810 lines of 74 characters (10 MiB / 75), about 10.3 million
// after unfolding, and the minutely rule never ends.
TEST_F(IcsCommandsTest, OversizedValuesAreCutAndEndlessRulesBounded) {
    const std::string target = MakeFolder("ziel");
    // A DESCRIPTION of 10 MB, and a rule that would give millions of occurrences.
    std::string huge = "BEGIN:VEVENT\r\nUID:riesig\r\nDTSTART:20240301T100000\r\nSUMMARY:Riesig\r\nDESCRIPTION:Riesig\\n";
    const std::string chunk(74, 'x');
    // Each chunk line ends with CRLF and a space, the iCalendar fold, so the parser must join them
    // back into one value.
    for (int i = 0; i < 10 * 1024 * 1024 / 75; ++i) huge += chunk + "\r\n ";
    huge += "Ende\r\nEND:VEVENT\r\n";
    const std::string endless = "BEGIN:VEVENT\r\nUID:minute\r\nDTSTART:20240301T100000\r\nDTEND:20240301T100001\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:Minute\r\nEND:VEVENT\r\n";
    const std::string file = home.Write("gross.ics", Calendar(huge + endless));

    const Output run = Run(target, "import-ics " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    // 5001 stored: the huge event plus 5000 occurrences of the minute series; the one skipped item
    // is reported for the series limit.
    EXPECT_EQ(run.out, "5001 Termine, 0 Aufgaben und 0 Notizen übernommen, 1 übersprungen: "
                       "1 Wiederholungen jenseits von zehn Jahren oder 5000 Terminen einer Serie.\n");
    GetTerminBase().SetFileName(target + "/daten/termine.vdt");
    CTermin record;
    std::size_t longest = 0;
    while (record.NextRecord()) longest = std::max(longest, record.text.str().size());
    GetTerminBase().SetFileName("daten.vdt");
    // The longest stored text lies between 20,000 and 30,000 characters, so the description was
    // cut rather than kept whole or dropped.
    EXPECT_GT(longest, 20000u);
    EXPECT_LE(longest, 30000u);
}

TEST_F(IcsCommandsTest, AFileBeyondTheSizeLimitIsRefusedUnread) {
    const std::string target = MakeFolder("ziel");
    // 33 << 20 is 33 MiB of newlines, just over the 32 MB limit the message names; as the file is
    // refused unread, its content never matters.
    const std::string file = home.Write("zu_gross.ics", Calendar(std::string(33u << 20, '\n')));
    const Output run = Run(target, "import-ics " + file);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Die Datei ist größer als 32 MB und wird nicht eingelesen."), std::string::npos) << run.err;
}

TEST_F(IcsCommandsTest, BadArgumentsShowTheUsage) {
    const std::string base = MakeFolder("kalender");
    // No file, two files and a switch where the file belongs all give the same usage message.
    for (const char* arguments : {"export-ics", "import-ics", "export-ics a.ics b.ics", "import-ics --tsv"}) {
        const Output run = Run(base, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("Bitte geben Sie genau eine Datei an."), std::string::npos) << arguments << run.err;
    }
    // A file that does not exist is a read error, not a usage error, with its own message.
    const Output missing = Run(base, "import-ics " + (home / "fehlt.ics"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace orvalo
