#pragma once
// First-start defaults taken from the process's POSIX locale: date format,
// interface language, week numbering rule and the default holiday region.

#include <string>

namespace orvalo {

struct CLocaleDefaults {
    int country = 9;        // default holiday region index
    int language = 0;       // interface language index
    int dateFormat = 0;     // date format index 0..4
    char decimalSeparator = ',';
    int weekRule = 2;       // 0 week with 1 January, 1 first full week, 2 first week with four days
};

// What the locale provides, in the form the rules below need.
struct LocaleInputs {
    std::string shortDatePattern;  // "dd.MM.yyyy", "M/d/yyyy", ...
    std::string language;          // ISO 639, "de"
    std::string territory;         // ISO 3166, "CH"
    std::string decimalSymbol;     // "," or "."
    int minimalDaysInFirstWeek = 4;
};

// Applies the rules to the inputs; false (defaults untouched) when the date
// pattern has fewer than 4 characters or the language is missing.
bool LocaleDefaultsFromInputs(const LocaleInputs& inputs, CLocaleDefaults& defaults);

// Reads the inputs from the locale named by LC_ALL, LC_TIME or LANG.
// False when no usable locale is set or it is not installed.
bool ReadLocaleInputs(LocaleInputs& inputs);

// ReadLocaleInputs followed by LocaleDefaultsFromInputs.
bool ReadLocaleDefaults(CLocaleDefaults& defaults);

// The default holiday region of a language and territory ("de", "CH" -> 17).
int DefaultHolidayRegion(const std::string& language, const std::string& territory);

// Turns a C date format ("%d.%m.%Y") into the pattern form ("dd.MM.yyyy").
std::string DatePatternFromStrftime(const std::string& format);

}  // namespace orvalo
