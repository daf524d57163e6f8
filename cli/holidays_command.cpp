/*
 * Implements the holidays command: it parses one year and an optional --tsv switch, settles the
 * base folder, builds the holiday list from the stored settings and writes it as tab-separated
 * lines or as readable text. Every argument error is caught before the folder is touched, so a
 * usage mistake never turns into a missing-folder message. The command can be reached only through
 * the registry, once RegisterHolidaysCommand has added it.
 */
#include "cli/holidays_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/data_folder.h"
#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;

// Only one to four ASCII digits are accepted, so std::stoi never sees a sign, spaces or an
// overflowing number; "2024" gives 2024, while "0999" parses to 999 and fails the 1800 to 2100
// range.
bool ParseYear(const std::string& text, int& year) {
    if (text.empty() || text.size() > 4) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    year = std::stoi(text);
    return year >= kFirstYear && year <= kLastYear;
}

std::string IsoDate(const CDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

// The scripts' form: the German names, whatever the interface language.
void WriteTsv(const CFeiertage& holidays, std::ostream& out) {
    for (int i = 0; i < holidays.GetCount(); ++i) {
        std::string name;
        // Each line holds the date, the holiday's index and its name, so a script can key on the
        // index instead of the text.
        LoadUntranslatedText(HolidayNameId(holidays.GetIndex(i)), name);
        out << IsoDate(holidays.GetDate(i)) << '\t' << holidays.GetIndex(i) << '\t' << name << '\n';
    }
}

void WriteReadable(const CFeiertage& holidays, int year, std::ostream& out) {
    // A region the program does not know lists every holiday by default.
    const int regionNameId = IsRegionIndex(holidays.GetRegion()) ? RegionNameId(holidays.GetRegion())
                                                                 : RegionNameId(kRegionAllHolidays);
    out << FormatText(39606, year, LoadText(regionNameId)) << '\n';
    for (int i = 0; i < holidays.GetCount(); ++i) out << holidays.GetDate(i).Format() << "  " << holidays.GetName(i) << '\n';
}

int RunHolidays(CommandContext& context) {
    bool tsv = false;
    std::vector<std::string> words;
    for (const std::string& arg : context.args) {
        if (arg == "--tsv") {
            // A second --tsv is refused as a surplus argument, not ignored.
            if (tsv) {
                context.err << FormatText(39602, arg) << '\n';
                return kExitUsage;
            }
            tsv = true;
        } else if (arg.rfind("--", 0) == 0) {
            context.err << FormatText(39604, arg) << '\n';
            return kExitUsage;
        } else {
            words.push_back(arg);
        }
    }
    // Exactly one year word is required: none gives the missing-year message, and with more than
    // one the second word is named in the error.
    if (words.empty()) {
        context.err << LoadText(39601) << '\n';
        return kExitUsage;
    }
    if (words.size() > 1) {
        context.err << FormatText(39602, words[1]) << '\n';
        return kExitUsage;
    }
    int year = 0;
    if (!ParseYear(words[0], year)) {
        context.err << FormatText(39603, words[0]) << '\n';
        return kExitUsage;
    }
    if (!SettleBaseFolder(context.err)) return kExitUsage;

    // The settings object is built only after SettleBaseFolder has fixed the folder, and
    // ComputeYear fills in the dates for the parsed year before either writer reads them.
    CFeiertage holidays = CFeiertage::FromSettings(CGlobalDaten());
    holidays.ComputeYear(year);
    if (tsv) WriteTsv(holidays, context.out);
    else WriteReadable(holidays, year, context.out);
    return kExitOk;
}

}  // namespace

void RegisterHolidaysCommand() {
    RegisterCommand(Command{"holidays", "holidays YEAR [--tsv]", 39600, RunHolidays});
}

}  // namespace orvalo::cli
