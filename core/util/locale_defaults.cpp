/*
 * Derives first-start defaults from the POSIX locale in two steps. ReadLocaleInputs takes the
 * locale name from the environment, opens it with newlocale and reads the date format, radix
 * character and first-week rule through nl_langinfo_l. LocaleDefaultsFromInputs then maps these
 * plain inputs to the program's indices. The mapping needs no locale of its own, so it works on
 * any LocaleInputs.
 */
#include "core/util/locale_defaults.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>

namespace orvalo {

int DefaultHolidayRegion(const std::string& language, const std::string& territory) {
    struct Rule { const char* language; const char* territory; int region; };
    // An empty language matches any; the first matching row wins.
    static const Rule rules[] = {
        {"", "CH", 17}, {"en", "US", 21}, {"es", "", 42}, {"fr", "FR", 40}, {"it", "", 41},
        {"nl", "NL", 18}, {"fy", "NL", 18}, {"nl", "BE", 19}, {"fr", "BE", 19}, {"de", "AT", 16},
        {"en", "GB", 35}, {"en", "IE", 38}, {"en", "NZ", 39}, {"en", "AU", 26},
        {"en", "CA", 22}, {"fr", "CA", 22},
    };
    // Row order matters: {"", "CH"} comes first and gives every language in Switzerland 17, "es"
    // and "it" match any territory, and an unmatched pair such as "de", "DE" falls through to 9.
    for (const Rule& rule : rules) {
        const bool languageMatches = *rule.language == 0 || language == rule.language;
        const bool territoryMatches = *rule.territory == 0 || territory == rule.territory;
        if (languageMatches && territoryMatches) return rule.region;
    }
    return 9;
}

bool LocaleDefaultsFromInputs(const LocaleInputs& in, CLocaleDefaults& out) {
    const std::string& pattern = in.shortDatePattern;
    if (pattern.size() < 4 || in.language.empty()) return false;
    // '/' wins over '-' when both occur; a pattern with neither counts as '.'.
    const char separator = pattern.find('/') != std::string::npos ? '/'
                           : pattern.find('-') != std::string::npos ? '-' : '.';
    // Only the first character tells month-first from day-first: "MM/dd/yyyy" gives 3,
    // "yyyy-MM-dd" starts with 'y' and gives 1, and "dd.MM.yyyy" gives 0.
    const bool monthFirst = pattern[0] == 'm' || pattern[0] == 'M';
    if (monthFirst) {
        out.dateFormat = separator == '-' ? 4 : separator == '/' ? 3 : 0;
    } else {
        out.dateFormat = separator == '-' ? 1 : separator == '/' ? 2 : 0;
    }
    std::string language;
    // Lower-casing also feeds the region lookup, so "DE" matches the rules' "de"; the territory is
    // compared as given.
    for (char c : in.language) language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.language = language == "nl" ? 1 : language == "en" ? 2 : language == "fr" ? 3
                   : language == "es" ? 4 : language == "it" ? 5 : 0;
    out.country = DefaultHolidayRegion(language, in.territory);
    // Anything but exactly "." counts as ','.
    out.decimalSeparator = in.decimalSymbol == "." ? '.' : ',';
    // The locale states how many days of the new year the first week needs.
    out.weekRule = in.minimalDaysInFirstWeek <= 1 ? 0 : in.minimalDaysInFirstWeek >= 7 ? 1 : 2;
    return true;
}

std::string DatePatternFromStrftime(const std::string& format) {
    std::string pattern;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the end and all other characters are copied unchanged; conversions with no
        // case below, such as "%a", are dropped.
        if (format[i] != '%' || i + 1 >= format.size()) { pattern += format[i]; continue; }
        char c = format[++i];
        // A padding flag or E/O modifier is skipped, so "%-d" reads as "%d".
        if ((c == '-' || c == '_' || c == '0' || c == 'E' || c == 'O') && i + 1 < format.size()) c = format[++i];
        switch (c) {
            case 'd': case 'e': pattern += "dd"; break;
            case 'm': pattern += "MM"; break;
            case 'Y': pattern += "yyyy"; break;
            case 'y': pattern += "yy"; break;
            case 'F': pattern += "yyyy-MM-dd"; break;
            case 'D': pattern += "MM/dd/yy"; break;
            default: break;
        }
    }
    return pattern;
}

namespace {

std::string LocaleNameFromEnvironment() {
    // LC_ALL takes precedence over LC_TIME, which takes precedence over LANG; an empty value
    // counts as unset.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != 0) return value;
    }
    return {};
}

// "de_CH.UTF-8@euro" -> language "de", territory "CH".
void SplitLocaleName(const std::string& name, std::string& language, std::string& territory) {
    const std::size_t end = name.find_first_of(".@");
    const std::string base = name.substr(0, end);
    const std::size_t underscore = base.find('_');
    language = base.substr(0, underscore);
    territory = underscore == std::string::npos ? "" : base.substr(underscore + 1);
}

}  // namespace

bool ReadLocaleInputs(LocaleInputs& inputs) {
    const std::string name = LocaleNameFromEnvironment();
    // The C and POSIX locales are refused, including names that begin with "C.", such as
    // "C.UTF-8".
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return false;
    locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return false;
    inputs.shortDatePattern = DatePatternFromStrftime(nl_langinfo_l(D_FMT, locale));
    inputs.decimalSymbol = nl_langinfo_l(RADIXCHAR, locale);
    // _NL_TIME_WEEK_1STWEEK is a glibc item whose first byte is the number of days the first week
    // needs.
    inputs.minimalDaysInFirstWeek = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_WEEK_1STWEEK, locale));
    // All three results are copied into std::string before freelocale, because the pointers
    // nl_langinfo_l returns belong to the locale.
    freelocale(locale);
    SplitLocaleName(name, inputs.language, inputs.territory);
    return true;
}

bool ReadLocaleDefaults(CLocaleDefaults& defaults) {
    LocaleInputs inputs;
    // The inputs are mapped only when the locale was read.
    return ReadLocaleInputs(inputs) && LocaleDefaultsFromInputs(inputs, defaults);
}

}  // namespace orvalo
