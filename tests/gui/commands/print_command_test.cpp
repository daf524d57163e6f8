// "orvalo2 print day|week|month ...", run as a user would run it: without a display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/calendar/calendar_test_support.h"
#include "core/output/pdf_tools.h"
#include "core/util/cp1252.h"
#include "support/busy_day.h"
#include "support/busy_week.h"
#include "support/run_program.h"

namespace orvalo {
namespace {

class PrintCommandTest : public ::testing::Test {
protected:
    testutil::ProgramRun Run(const std::string& arguments) {
        return testutil::RunProgram(home_.Path(), "--base " + data_.folder.Path() + " " + arguments);
    }

    testutil::TempFolder home_;
    testutil::ScopedDataFolder data_;
};

TEST_F(PrintCommandTest, WritesTheBusyDayAsACheckedPdf) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(testutil::StoreBusyDay());
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "tag.pdf";
    const testutil::ProgramRun run = Run("print day 2026-12-14 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    for (const char* expected : {"Montag, 14. Dezember 2026", "Messe Stuttgart", "Anna Beispiel", "40. Geburtstag",
                                 "Zahnarzt Dr. Müller", "Projekt Entwurf", "Anruf Kunde", "Mittagessen mit Petra",
                                 "Sport", "Konzert"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-day", page, true));
    }
}

// The week of a Wednesday: every entry of the busy week, and on Wednesday
// more appointments than one page has rows for.
TEST_F(PrintCommandTest, WritesABusyWeekOverSeveralPages) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(testutil::StoreBusyWeek());
    std::vector<std::string> titles;
    for (const CTermin& record : testutil::BusyWeekRecords())
        if (!record.IsAnniversary()) titles.push_back(record.GetTitle());
    for (int i = 1; i <= 40; ++i) {
        CTermin extra = testutil::Timed(CDate(16, 12, 2026), 13, 0, "Frage " + std::to_string(i));
        ASSERT_TRUE(extra.Insert());
        titles.push_back(extra.GetTitle());
    }
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "woche.pdf";
    const testutil::ProgramRun run = Run("print week 2026-12-16 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    // pdftotext gives the title's run of blanks as one.
    EXPECT_NE(text.find("14.12 - 20.12.2026 (51 KW)"), std::string::npos) << text;
    // pdftotext ends each page with a form feed.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << text;
    // A text too long for its column keeps its start; birthdays show their age.
    for (const std::string& title : titles) {
        const std::string start = FirstCharacters(title, 6);
        EXPECT_NE(text.find(start), std::string::npos) << start << " missing in:\n" << text;
    }
    for (const char* birthday : {"40. Geb. A", "65. Geb. O"}) EXPECT_NE(text.find(birthday), std::string::npos) << birthday;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-week", page, true));
    }
}

TEST_F(PrintCommandTest, WritesABusyMonthAsACheckedPdf) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(testutil::StoreBusyDay());
    data_.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "monat.pdf";
    const testutil::ProgramRun run = Run("print month 2026-12-31 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    for (const char* expected : {"Dezember 2026", "1. Weihnachtsfeiertag", "2. Weihnachtsfeiertag", "Messe Stuttgart",
                                 "Anna Beispiel", "Sport", "Mo", "So"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-month", page, true));
    }
}

struct Mistake {
    const char* arguments;
    const char* said;
};

TEST_F(PrintCommandTest, MistakesGiveStatusTwoAndSayWhy) {
    const std::string unwritable = "print day 2026-12-14 --pdf " + home_ / "no/such/folder/x.pdf";
    const Mistake mistakes[] = {
        {"print", "print day|week|month JJJJ-MM-TT --pdf DATEI"},
        {"print fortnight 2026-12-14 --pdf x.pdf", "print day|week|month JJJJ-MM-TT --pdf DATEI"},
        {"print decade 2026-12-14 --pdf x.pdf", "print day|week|month JJJJ-MM-TT --pdf DATEI"},
        {"print day 2026-12-14", "print day|week|month JJJJ-MM-TT --pdf DATEI"},
        {"print week 2026-12-14 --pdf", "print day|week|month JJJJ-MM-TT --pdf DATEI"},
        {"print month 2026-12", "print day|week|month JJJJ-MM-TT --pdf DATEI"},
        {"print day 2026-02-30 --pdf x.pdf", "„2026-02-30“ ist kein Datum"},
        {"print week 2026-13-01 --pdf x.pdf", "„2026-13-01“ ist kein Datum"},
        {unwritable.c_str(), "konnte nicht geschrieben werden"},
    };
    for (const Mistake& mistake : mistakes) {
        const testutil::ProgramRun run = Run(mistake.arguments);
        EXPECT_EQ(run.status, 2) << mistake.arguments << "\n" << run.Output();
        EXPECT_NE(run.Output().find(mistake.said), std::string::npos) << mistake.arguments << "\n" << run.Output();
    }
}

TEST_F(PrintCommandTest, ForeignRecordFileIsRefused) {
    data_.folder.Write("daten/termine.vdt", "not a record file");
    const testutil::ProgramRun run = Run("print day 2026-12-14 --pdf " + home_ / "x.pdf");
    EXPECT_EQ(run.status, 2) << run.Output();
    EXPECT_FALSE(std::filesystem::exists(home_ / "x.pdf"));
}

}  // namespace
}  // namespace orvalo
