/*
 * Implements the agenda command. It reads two ISO dates and an optional --tsv, opens the record
 * file for reading and fills the shared occurrence cache for that range. The cache's entries are
 * then grouped by every day they take place within the range. Each day is printed in ascending
 * order, either as tab-separated lines or under a long date heading with padded times, group names
 * and state markers. Every argument or reading error goes to the error stream and returns
 * kExitUsage.
 */
#include "cli/agenda_command.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/data_folder.h"
#include "cli/record_reading.h"
#include "core/app/base_folder.h"
#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/series.h"
#include "core/calendar/termin_cache.h"
#include "core/storage/var_base.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

// The width is counted in code points, so the en dash counts as one character although it takes
// three bytes.
constexpr std::size_t kTimeColumnWidth = 11;  // "09:00–10:00"

// Eight bytes hold "HH:MM" and the terminator for two-digit hours and minutes.
std::string HourMinute(const CTimeOfDay& time) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.GetHour(), time.GetMinute());
    return text;
}

// Times are shown for timed entries only; all-day kinds keep theirs unused.
std::string StartText(const CTermin& entry) {
    return entry.kind == kTerminTimed && !entry.startTime.IsEmpty() ? HourMinute(entry.startTime) : "";
}
std::string EndText(const CTermin& entry) {
    return entry.kind == kTerminTimed && !entry.endTime.IsEmpty() ? HourMinute(entry.endTime) : "";
}

// Carriage returns are removed, so texts stored with CRLF line breaks print with plain newlines.
std::string Title(const CTermin& entry, const CDate& day) {
    std::string title = TitleWithAge(entry, day.GetYear());
    std::erase(title, '\r');
    return title;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example, "–" (E2 80 93)
// counts as 1.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Columns are date, start, end, kind, record id, group number, done flag, cancelled flag and
// title. Empty times leave their columns empty.
void WriteTsvLine(const CTermin& entry, const CDate& day, std::ostream& out) {
    out << IsoDate(day) << '\t' << StartText(entry) << '\t' << EndText(entry) << '\t' << entry.kind << '\t'
        << entry.GetRecordId() << '\t' << entry.group << '\t' << (entry.done ? 1 : 0) << '\t'
        << (entry.occurrenceCancelled ? 1 : 0) << '\t' << Title(entry, day) << '\n';
}

// The time column holds the all-day text, "start–end", the start alone, or nothing. It is padded
// to 11 code points, so "09:00" gets six spaces, and longer text is never cut.
void WriteReadableLine(const CTermin& entry, const CDate& day, const CGruppenListe& groups, std::ostream& out) {
    std::string when;
    if (entry.IsAllDayLike()) when = LoadText(39657);
    else if (!StartText(entry).empty()) when = StartText(entry) + (EndText(entry).empty() ? "" : "–" + EndText(entry));
    when.append(kTimeColumnWidth > CodePoints(when) ? kTimeColumnWidth - CodePoints(when) : 0, ' ');
    out << "  " << when << "  " << Title(entry, day);
    const std::string group = groups.GetName(entry.group);
    if (!group.empty()) out << "  [" << group << "]";
    if (entry.done) out << "  (" << LoadText(39658) << ")";
    if (entry.occurrenceCancelled) out << "  (" << LoadText(39659) << ")";
    out << '\n';
}

int RunAgenda(CommandContext& context) {
    bool tsv = false;
    std::vector<std::string> words;
    for (const std::string& arg : context.args) {
        // A second --tsv gets the same message as a third date would. Any other word starting with
        // "--" is an unknown switch.
        if (arg == "--tsv" && !tsv) {
            tsv = true;
        } else if (arg == "--tsv") {
            context.err << FormatText(39652, arg) << '\n';
            return kExitUsage;
        } else if (arg.rfind("--", 0) == 0) {
            context.err << FormatText(39655, arg) << '\n';
            return kExitUsage;
        } else {
            words.push_back(arg);
        }
    }
    // The two dates are exactly the first and second non-switch words.
    if (words.size() < 2) {
        context.err << LoadText(39651) << '\n';
        return kExitUsage;
    }
    if (words.size() > 2) {
        context.err << FormatText(39652, words[2]) << '\n';
        return kExitUsage;
    }
    CDate from;
    CDate to;
    // The dates are parsed in order, and the first one that fails is the one named in the message.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!ParseIsoDate(words[i], i == 0 ? from : to)) {
            context.err << FormatText(39653, words[i]) << '\n';
            return kExitUsage;
        }
    }
    // Equal dates are accepted and show a single day.
    if (to < from) {
        context.err << FormatText(39654, words[1], words[0]) << '\n';
        return kExitUsage;
    }
    if (!OpenRecordFileToRead(context.err)) return kExitUsage;

    // The sink exists while the cache fills. If it recorded a failure, the command ends without
    // printing any agenda.
    CollectingSink sink(context.err);
    CTerminCache& cache = CTerminCache::Get();
    cache.Fill(from, to, true);
    if (sink.failed) return kExitUsage;

    // Day by day, in cache order within each day.
    const CTerminList& entries = cache.GetList();
    // A map keyed by day number gives ascending days. Indexes are appended in increasing order, so
    // each day keeps the cache's order. An entry appears once for every day DaysTakingPlace
    // reports within the range.
    std::map<int, std::vector<int>> byDay;
    for (int i = 0; i < entries.GetSize(); ++i)
        for (const CDate& day : DaysTakingPlace(entries.GetAt(i), from, to)) byDay[day.DayNumber()].push_back(i);

    // Group names are loaded only for readable output, because TSV writes the group number.
    CGruppenListe groups;
    if (!tsv) groups.Load();
    bool firstDay = true;
    for (const auto& [dayNumber, indexes] : byDay) {
        const CDate day = CDate::FromDayNumber(dayNumber);
        if (!tsv) {
            // A blank line separates days, but none comes before the first day. Days without
            // entries print nothing at all.
            context.out << (firstDay ? "" : "\n") << day.FormatLong() << '\n';
            firstDay = false;
        }
        for (int index : indexes) {
            if (tsv) WriteTsvLine(entries.GetAt(index), day, context.out);
            else WriteReadableLine(entries.GetAt(index), day, groups, context.out);
        }
    }
    return kExitOk;
}

}  // namespace

// 39650 is the text id of the summary that the help output lists.
void RegisterAgendaCommand() {
    RegisterCommand(Command{"agenda", "agenda FROM TO [--tsv]", 39650, RunAgenda});
}

}  // namespace orvalo::cli
