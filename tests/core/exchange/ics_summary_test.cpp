// The sentences that report an exchange count each kind in its own number:
// "1 Termin", not "1 Termine", in German and in English.

#include <gtest/gtest.h>

#include <string>

#include "core/exchange/ics_exchange.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

struct SummaryCase {
    const char* name;
    int language;
    IcsImportSummary summary;
    const char* text;
};

class IcsSummaryTextTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(IcsSummaryTextTest, CountsEachKindInItsOwnNumber) {
    const SummaryCase& c = GetParam();
    // The scoped language lasts only for this test, so rows in different languages do not see each
    // other's setting.
    testutil::ScopedLanguage language(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", c.language);
    // The whole sentence is compared, so a wrong singular or plural form in any part of it fails
    // the row.
    EXPECT_EQ(ImportSummaryText(c.summary), c.text);
}

// Counts are given in IcsImportSummary's field order; in the last row only the fifth count is 1,
// which adds the skipped clause about the full notes board after three zero counts.
INSTANTIATE_TEST_SUITE_P(
    Summaries, IcsSummaryTextTest,
    ::testing::Values(
        SummaryCase{"OneOfEachGerman", 0, {1, 1, 1}, "1 Termin, 1 Aufgabe und 1 Notiz übernommen."},
        SummaryCase{"OneOfEachEnglish", 2, {1, 1, 1}, "1 appointment, 1 task and 1 note imported."},
        SummaryCase{"MixedEnglish", 2, {2, 0, 1}, "2 appointments, 0 tasks and 1 note imported."},
        SummaryCase{"OneNoteOverTheBoardEnglish", 2, {0, 0, 0, 0, 1},
                    "0 appointments, 0 tasks and 0 notes imported, 1 skipped: 1 note because the notes board is full."}),
    testutil::RowName());

TEST(IcsSummaryTextTest, ExportNamesTheFileAfterTheCounts) {
    // Zero takes the plural as well: 0 gives "0 Notizen", not "0 Notiz".
    EXPECT_EQ(ExportSummaryText(IcsExportCounts{1, 3, 0}, "/tmp/k.ics"),
              "1 Termin, 3 Aufgaben und 0 Notizen nach /tmp/k.ics geschrieben.");
}

}  // namespace
}  // namespace orvalo
