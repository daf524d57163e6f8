/*
 * Checks how locale settings become CLocaleDefaults. LocaleDefaultsFromInputs takes a date
 * pattern, a language code, a country code, a decimal separator and a fifth number, fills the
 * struct and reports success. ReadLocaleDefaults does the same from the process locale set through
 * the environment. DefaultHolidayRegion maps a language and country to a region number.
 */
#include "core/util/locale_defaults.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Pairs a date pattern with the dateFormat number expected for it.
struct PatternCase {
    const char* name;
    const char* pattern;
    int dateFormat;
};

class DatePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DatePatternTest, GivesDateFormat) {
    CLocaleDefaults defaults;
    // Language "de", country "DE", "," and 4 are held fixed, so dateFormat depends on the pattern
    // alone.
    ASSERT_TRUE(LocaleDefaultsFromInputs({GetParam().pattern, "de", "DE", ",", 4}, defaults));
    EXPECT_EQ(defaults.dateFormat, GetParam().dateFormat);
}

// Day-first patterns give 0 with dots, 1 with a dash and 2 with a slash. Month-first patterns give
// 3 with a slash and 4 with a dash, but 0 with dots. The year-first ISO pattern gives 1, like a
// day-first dash.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DatePatternTest,
    ::testing::Values(PatternCase{"MonthFirstSlash", "M/d/yyyy", 3}, PatternCase{"DayFirstDots", "dd.MM.yyyy", 0},
                      PatternCase{"IsoIsDayFirstDash", "yyyy-MM-dd", 1}, PatternCase{"MonthFirstDash", "MM-dd-yyyy", 4},
                      PatternCase{"MonthFirstDots", "MM.dd.yyyy", 0}, PatternCase{"DayFirstSlash", "dd/MM/yyyy", 2}),
    testutil::RowName());

TEST(LocaleDefaultsTest, ShortPatternOrMissingLanguageLeavesDefaults) {
    CLocaleDefaults defaults;
    // Preset to 3 so the test can see that failed calls leave the struct as it was.
    defaults.dateFormat = 3;
    // "d.M" is too short a pattern and returns false. An empty language code fails the same way.
    EXPECT_FALSE(LocaleDefaultsFromInputs({"d.M", "de", "DE", ",", 4}, defaults));
    EXPECT_FALSE(LocaleDefaultsFromInputs({"dd.MM.yyyy", "", "DE", ",", 4}, defaults));
    EXPECT_EQ(defaults.dateFormat, 3);
}

struct LocaleCase {
    const char* locale;
    int region;
    int language;
    int dateFormat;
    char decimal;
    int weekRule;
};

class PosixLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// Reads the installed locales themselves, as a user's session would set them.
TEST_P(PosixLocaleTest, ReadsDefaultsFromLocale) {
    // LC_ALL overrides the other locale variables. ScopedEnv holds it only for this test.
    testutil::ScopedEnv all("LC_ALL", GetParam().locale);
    CLocaleDefaults defaults;
    ASSERT_TRUE(ReadLocaleDefaults(defaults)) << GetParam().locale << " must be installed (locales-all)";
    EXPECT_EQ(defaults.country, GetParam().region);
    EXPECT_EQ(defaults.language, GetParam().language);
    EXPECT_EQ(defaults.dateFormat, GetParam().dateFormat);
    EXPECT_EQ(defaults.decimalSeparator, GetParam().decimal);
    EXPECT_EQ(defaults.weekRule, GetParam().weekRule);
}

// The rows include pl_PL, which yields the same region 9 and language 0 as de_DE. Only en_US and
// fr_CA give weekRule 0, and de_CH alone of the German rows reads '.' as its decimal separator.
INSTANTIATE_TEST_SUITE_P(
    Locales, PosixLocaleTest,
    ::testing::Values(LocaleCase{"de_DE.UTF-8", 9, 0, 0, ',', 2}, LocaleCase{"de_CH.UTF-8", 17, 0, 0, '.', 2},
                      LocaleCase{"de_AT.UTF-8", 16, 0, 1, ',', 2}, LocaleCase{"en_US.UTF-8", 21, 2, 3, '.', 0},
                      LocaleCase{"en_GB.UTF-8", 35, 2, 2, '.', 2}, LocaleCase{"nl_BE.UTF-8", 19, 1, 1, ',', 2},
                      LocaleCase{"fr_CA.UTF-8", 22, 3, 1, ',', 0}, LocaleCase{"es_ES.UTF-8", 42, 4, 2, ',', 2},
                      LocaleCase{"it_IT.UTF-8", 41, 5, 2, ',', 2}, LocaleCase{"pl_PL.UTF-8", 9, 0, 0, ',', 2}),
    [](const ::testing::TestParamInfo<LocaleCase>& row) { return std::string(row.param.locale).substr(0, 5); });

// The plain C locale makes ReadLocaleDefaults return false.
TEST(PosixLocaleTest, PlainCLocaleGivesNothing) {
    testutil::ScopedEnv all("LC_ALL", "C");
    CLocaleDefaults defaults;
    EXPECT_FALSE(ReadLocaleDefaults(defaults));
    // The struct keeps the values it was built with: country 9 and weekRule 2.
    EXPECT_EQ(defaults.country, 9);
    EXPECT_EQ(defaults.weekRule, 2);
}

// Within CH the language makes no difference (fr and it both give 17). IN, a country not in the
// table, gives 9, the same as DE.
TEST(DefaultHolidayRegionTest, CountriesOfTheTable) {
    EXPECT_EQ(DefaultHolidayRegion("fr", "CH"), 17);
    EXPECT_EQ(DefaultHolidayRegion("it", "CH"), 17);
    EXPECT_EQ(DefaultHolidayRegion("fy", "NL"), 18);
    EXPECT_EQ(DefaultHolidayRegion("en", "IE"), 38);
    EXPECT_EQ(DefaultHolidayRegion("en", "NZ"), 39);
    EXPECT_EQ(DefaultHolidayRegion("en", "AU"), 26);
    EXPECT_EQ(DefaultHolidayRegion("de", "DE"), 9);
    EXPECT_EQ(DefaultHolidayRegion("en", "IN"), 9);
}

}  // namespace
}  // namespace orvalo
