/*
 * Puts an anniversary's day and month into other years and builds its texts with the age.
 * AnniversaryTakesPlace and AnniversaryIn test and place the date against a from..to range.
 * TitleWithAge and TextWithAge use AgeInYear and differ between birthdays and other occasions.
 */
#include "core/calendar/birthdays.h"

#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kOccasionBirthday = 0;

// The anniversary in a year, through Set; empty when Set refuses the year.
CDate InYear(const CDate& date, int year) {
    CDate anniversary;
    anniversary.Set(date.GetDay(), date.GetMonth(), year);
    return anniversary;
}

bool Within(const CDate& date, const CDate& from, const CDate& to) {
    return !date.IsEmpty() && date >= from && date <= to;
}

}  // namespace

// Example: 10 March against 1 Dec 2023..15 Jan 2024: 10 Mar 2023 lies before `from`, the years
// differ by one, and 10 Mar 2024 lies after `to`, so the result is false.
bool AnniversaryTakesPlace(const CDate& date, const CDate& from, const CDate& to) {
    if (date.IsEmpty() || from.IsEmpty() || to.IsEmpty()) return false;
    // An empty date from InYear fails Within, so a refused year counts as not taking place.
    if (Within(InYear(date, from.GetYear()), from, to)) return true;
    // Looking only at the first and the last year would miss the years between.
    if (to.GetYear() - from.GetYear() >= 2) return true;
    return Within(InYear(date, to.GetYear()), from, to);
}

CDate AnniversaryIn(const CTermin& entry, const CDate& from, const CDate& to) {
    if (entry.startDate.IsEmpty()) return CDate();
    // Example: 5 January against 1 Dec 2023..15 Jan 2024: 5 Jan 2023 lies before `from`, so 5 Jan
    // 2024 is returned. Whether that date lies within `to` is not checked.
    CDate anniversary = InYear(entry.startDate, from.GetYear());
    if (anniversary < from) anniversary = InYear(entry.startDate, to.GetYear());
    return anniversary;
}

int AgeInYear(const CTermin& entry, int year) {
    if (entry.startDate.IsEmpty()) return 0;
    // Year 0, as search lists pass it, gives a negative difference and therefore age 0.
    const int age = year - entry.startDate.GetYear();
    return age > 0 ? age : 0;
}

std::string TitleWithAge(const CTermin& entry, int year) {
    const std::string name = entry.GetTitle();
    if (!entry.IsAnniversary()) return name;
    const int age = AgeInYear(entry, year);
    // Birthdays choose between one text with the age and one without it; other anniversaries use a
    // third text with the age, or the bare name.
    if (entry.occasion == kOccasionBirthday) return age > 0 ? FormatText(1078, age, name) : FormatText(1079, name);
    return age > 0 ? FormatText(1080, name, age) : name;
}

std::string TextWithAge(const CTermin& entry, int year) {
    const std::string& full = entry.text.str();
    if (!entry.IsAnniversary()) return full;
    const int age = AgeInYear(entry, year);
    if (entry.occasion == kOccasionBirthday) return age > 0 ? FormatText(1042, full, age) : FormatText(1041, full);
    // Example: a 25th anniversary gives "25." followed by the text.
    return age > 0 ? std::to_string(age) + "." + full : full;
}

}  // namespace orvalo
