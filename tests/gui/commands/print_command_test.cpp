// "orvalo2 print day|week|month|birthdays|year|list|search|tasks ...", run as a user would run it: without a display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/calendar/aufgabe.h"
#include "core/calendar/calendar_test_support.h"
#include "core/output/pdf_tools.h"
#include "core/util/cp1252.h"
#include "support/busy_day.h"
#include "support/busy_week.h"
#include "support/run_program.h"

namespace orvalo {
namespace {

// Each run gets --base with the scoped data folder, so stored records are what gets printed.
class PrintCommandTest : public ::testing::Test {
protected:
    // The arguments follow the base folder, separated by a blank.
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
    // The record file's bytes before printing; the same bytes afterwards show that printing wrote
    // no data.
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "tag.pdf";
    const testutil::ProgramRun run = Run("print day 2026-12-14 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    // The date heading, the entries' titles and a birthday's age all have to appear in the
    // extracted text.
    for (const char* expected : {"Montag, 14. Dezember 2026", "Messe Stuttgart", "Anna Beispiel", "40. Geburtstag",
                                 "Zahnarzt Dr. Müller", "Projekt Entwurf", "Anruf Kunde", "Mittagessen mit Petra",
                                 "Sport", "Konzert"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        // Renders page 1 of the PDF under the base name print-day in the snapshot folder.
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-day", page, true));
    }
}

// The week of a Wednesday: every entry of the busy week, and on Wednesday
// more appointments than one page has rows for.
TEST_F(PrintCommandTest, WritesABusyWeekOverSeveralPages) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(testutil::StoreBusyWeek());
    // Every busy-week title except anniversaries, whose ages are checked on their own further
    // down.
    std::vector<std::string> titles;
    for (const CTermin& record : testutil::BusyWeekRecords())
        if (!record.IsAnniversary()) titles.push_back(record.GetTitle());
    // Forty more appointments at 13:00 on Wednesday 16 December, more than one page has rows for.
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
        // Only the first six characters are looked for, because a title cut short in its column
        // keeps its start; for example, "Konzert" is looked for as "Konzer".
        const std::string start = FirstCharacters(title, 6);
        EXPECT_NE(text.find(start), std::string::npos) << start << " missing in:\n" << text;
    }
    // The age, then "Geb." and the first letter of the name.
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
    // Any day of the month selects it; here the last one, 31 December.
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

TEST_F(PrintCommandTest, WritesAYearAsACheckedPdf) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(testutil::StoreBusyDay());
    // An all-day entry from 20 December 2026 to 9 January 2027, in group 1, so it runs past the
    // end of the printed year.
    CTermin trip = testutil::Entry(kTerminAllDay, CDate(20, 12, 2026), CDate(9, 1, 2027), 0, "Skiurlaub");
    trip.group = 1;
    ASSERT_TRUE(trip.Insert());
    data_.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "jahr.pdf";
    const testutil::ProgramRun run = Run("print year 2026 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    // "31" appears because the long months end on it.
    for (const char* expected : {"2026", "Januar", "Februar", "Juni", "Dezember", "Mo", "So", "31"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-year", page, true));
    }
}

// The month of any of its days, with every birthday and anniversary of the
// month and its age in that year, and none of another month.
TEST_F(PrintCommandTest, WritesTheBirthdaysOfTheDatesMonth) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    // Occasion 0 is a birthday; 1 gives the anniversary, as the Hochzeit row and its output show.
    const struct {
        CDate date;
        int occasion;
        const char* name;
    } stored[] = {
        {CDate(12, 3, 1970), 0, "Anna"},        {CDate(31, 3, 2026), 0, "Neugeboren"},
        {CDate(5, 3, 1985), 1, "Hochzeit"},     {CDate(1, 4, 1970), 0, "April"},
    };
    for (const auto& row : stored) {
        CTermin record = testutil::Birthday(row.date, row.name, row.occasion);
        ASSERT_TRUE(record.Insert());
    }
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "geburtstage.pdf";
    // 20 March selects March, so the April 1 birthday must not appear.
    const testutil::ProgramRun run = Run("print birthdays 2026-03-20 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    // Worked ages: Anna, born 1970, is 2026 − 1970 = 56, and the wedding of 1985 is in its 41st
    // year; Neugeboren, born in 2026, is checked only as "Geb. Neugeboren".
    for (const char* expected : {"Geburtstage März", "56. Geb. Anna", "Geb. Neugeboren", "Hochzeit (41.)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    // The name "April" is also the month's name, so its absence rules out both the April record
    // and an April heading.
    EXPECT_EQ(text.find("April"), std::string::npos) << text;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-birthdays", page, true));
    }
}

// 60 appointments of June in groups 0 and 1 and one of July: two pages, each
// with the title, its page number and the column titles.
TEST_F(PrintCommandTest, WritesTheListOfAPeriodOverSeveralPages) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    // Two appointments a day: i = 0 and 1 fall on 1 June at 8:00 and 9:00, and i = 59 on 30 June
    // at 9:00; every i divisible by 3 (0, 3, up to 57), 20 entries in all, is in group 1.
    for (int i = 0; i < 60; ++i) {
        CTermin entry = testutil::Timed(CDate(1 + i / 2, 6, 2026), 8 + i % 2, 0, "Termin " + std::to_string(i));
        entry.group = i % 3 == 0 ? 1 : 0;
        ASSERT_TRUE(entry.Insert());
    }
    // The day after the asked period, so it must not be listed.
    ASSERT_TRUE(testutil::Timed(CDate(1, 7, 2026), 9, 0, "Juli-Termin").Insert());
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "liste.pdf";
    // Not const, because the same run and text are used again for the group list.
    testutil::ProgramRun run = Run("print list 2026-06-01 2026-06-30 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    std::string text = testing::PdfToText(pdf);
    // pdftotext ends each page with a form feed, so the first one ends page one.
    const std::size_t pageEnd = text.find('\f');
    ASSERT_NE(pageEnd, std::string::npos);
    const std::string first = text.substr(0, pageEnd);
    // The second page's text still ends with its own form feed.
    const std::string second = text.substr(pageEnd + 1);
    for (const std::string* page : {&first, &second})
        for (const char* expected : {"Juni 2026", "Datum", "Ende", "Zeit", "Notiz", "Wiederholen"})
            EXPECT_NE(page->find(expected), std::string::npos) << expected << " missing in:\n" << *page;
    EXPECT_NE(first.find("Seite 1 von 2"), std::string::npos) << first;
    EXPECT_NE(second.find("Seite 2 von 2"), std::string::npos) << second;
    // Exactly two form feeds means exactly two pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
    for (int i = 0; i < 60; ++i)
        EXPECT_NE(text.find("Termin " + std::to_string(i) + "\n"), std::string::npos) << i << " missing in:\n" << text;
    EXPECT_EQ(text.find("Juli-Termin"), std::string::npos);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-list", page, true));
    }

    // One group: its name leads the title, and only its rows are there.
    run = Run("print list 2026-06-01 2026-06-30 --group 1 --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    text = testing::PdfToText(pdf);
    // Group 1's name, "Wichtig", leads the title.
    EXPECT_NE(text.find("Wichtig Juni 2026"), std::string::npos) << text;
    EXPECT_NE(text.find("Seite 1 von 1"), std::string::npos) << text;
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(text.find("Termin " + std::to_string(i) + "\n") != std::string::npos, i % 3 == 0) << i;
    EXPECT_EQ(data_.RecordFile(), before);
}

TEST_F(PrintCommandTest, WritesTheSearchWithTheTextsAsTyped) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    // Markup in a title has to be printed as typed, tags included.
    ASSERT_TRUE(testutil::Timed(CDate(3, 2, 2025), 9, 0, "Zahnarzt <b>Kontrolle</b>").Insert());
    ASSERT_TRUE(testutil::Timed(CDate(4, 5, 2027), 9, 0, "ZAHNARZT Nachsorge").Insert());
    ASSERT_TRUE(testutil::Timed(CDate(4, 5, 2026), 9, 0, "Friseur").Insert());
    const std::string pdf = home_ / "suche.pdf";
    // The lower-case search finds both spellings, from 2025 and 2027, and leaves "Friseur" out.
    const testutil::ProgramRun run = Run("print search zahnarzt --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    for (const char* expected : {"Suchen nach: zahnarzt", "Seite 1 von 1", "Datum", "03.02.2025",
                                 "Zahnarzt <b>Kontrolle</b>", "ZAHNARZT Nachsorge"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    EXPECT_EQ(text.find("Friseur"), std::string::npos) << text;
}

TEST_F(PrintCommandTest, WritesTheTaskList) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    // A task without a start date uses CDate(), and one task is already done.
    const struct {
        const char* text;
        CDate start;
        bool done;
    } tasks[] = {
        {"Steuererklärung abgeben\nBelege sammeln", CDate(1, 3, 2026), false},
        {"Fahrrad reparieren", CDate(2, 3, 2026), true},
        {"Zeitschrift <b>kündigen</b>", CDate(), false},
    };
    for (const auto& t : tasks) {
        CAufgabe task;
        task.text = t.text;
        task.startDate = t.start;
        task.done = t.done;
        ASSERT_TRUE(task.Insert());
    }
    const std::string before = data_.RecordFile();
    const std::string pdf = home_ / "aufgaben.pdf";
    const testutil::ProgramRun run = Run("print tasks --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << run.Output();
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const std::string text = testing::PdfToText(pdf);
    // The two lines of the first task are looked for separately, and the markup is printed as
    // typed.
    for (const char* expected : {"Aufgaben", "Seite 1 von 1", "Starten", "Aufgabe", "Erledigen bis",
                                 "Steuererklärung abgeben", "Belege sammeln", "01.03.2026", "Fahrrad reparieren",
                                 "Zeitschrift <b>kündigen</b>"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
    EXPECT_EQ(data_.RecordFile(), before);
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage page;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/print-tasks", page, true));
    }
}

struct Mistake {
    const char* arguments;
    const char* said;
};

TEST_F(PrintCommandTest, MistakesGiveStatusTwoAndSayWhy) {
    // The folder does not exist below home_, so the PDF cannot be written.
    const std::string unwritable = "print day 2026-12-14 --pdf " + home_ / "no/such/folder/x.pdf";
    // The years allowed run from 1900 to 2099, so 1899, 2100 and the two-digit 26 are refused;
    // --group outside "print list" gets the usage text, whose search line the fragment matches.
    const Mistake mistakes[] = {
        {"print", "print day|week|month|birthdays JJJJ-MM-TT --pdf DATEI"},
        {"print fortnight 2026-12-14 --pdf x.pdf", "print day|week|month|birthdays JJJJ-MM-TT --pdf DATEI"},
        {"print decade 2026-12-14 --pdf x.pdf", "print day|week|month|birthdays JJJJ-MM-TT --pdf DATEI"},
        {"print day 2026-12-14", "print day|week|month|birthdays JJJJ-MM-TT --pdf DATEI"},
        {"print week 2026-12-14 --pdf", "print day|week|month|birthdays JJJJ-MM-TT --pdf DATEI"},
        {"print month 2026-12", "print day|week|month|birthdays JJJJ-MM-TT --pdf DATEI"},
        {"print day 2026-02-30 --pdf x.pdf", "„2026-02-30“ ist kein Datum"},
        {"print week 2026-13-01 --pdf x.pdf", "„2026-13-01“ ist kein Datum"},
        {"print year 2026", "print year JJJJ --pdf DATEI"},
        {"print year 26 --pdf x.pdf", "„26“ ist kein Jahr von 1900 bis 2099"},
        {"print year 2100 --pdf x.pdf", "„2100“ ist kein Jahr"},
        {"print year 1899 --pdf x.pdf", "„1899“ ist kein Jahr"},
        {"print year 2026-12-14 --pdf x.pdf", "ist kein Jahr"},
        {"print month 2026 --pdf x.pdf", "„2026“ ist kein Datum"},
        {unwritable.c_str(), "konnte nicht geschrieben werden"},
        {"print list 2026-06-01 --pdf x.pdf", "print list JJJJ-MM-TT JJJJ-MM-TT [--group N] --pdf DATEI"},
        {"print list 2026-06-01 2026-06-30 --group 1 --group 2 --pdf x.pdf", "print list JJJJ-MM-TT JJJJ-MM-TT"},
        {"print list 2026-06-31 2026-07-01 --pdf x.pdf", "„2026-06-31“ ist kein Datum"},
        {"print list 2026-07-01 2026-06-01 --pdf x.pdf", "Das Enddatum 2026-06-01 liegt vor dem Anfangsdatum 2026-07-01"},
        {"print list 2026-06-01 2026-06-30 --group 100 --pdf x.pdf", "„100“ ist keine Gruppe von 0 bis 99"},
        {"print list 2026-06-01 2026-06-30 --group -1 --pdf x.pdf", "„-1“ ist keine Gruppe"},
        {"print day 2026-12-14 --group 1 --pdf x.pdf", "print search TEXT --pdf DATEI"},
        {"print search ab --pdf x.pdf", "Der Suchtext „ab“ ist zu kurz"},
        {"print search --pdf x.pdf", "print search TEXT --pdf DATEI"},
        {"print tasks", "print tasks --pdf DATEI"},
        {"print tasks offen --pdf x.pdf", "print tasks --pdf DATEI"},
    };
    // Each case has to end with status 2 and name its cause in the combined output.
    for (const Mistake& mistake : mistakes) {
        const testutil::ProgramRun run = Run(mistake.arguments);
        EXPECT_EQ(run.status, 2) << mistake.arguments << "\n" << run.Output();
        EXPECT_NE(run.Output().find(mistake.said), std::string::npos) << mistake.arguments << "\n" << run.Output();
    }
}

TEST_F(PrintCommandTest, ForeignRecordFileIsRefused) {
    // Text that is no record file, written where the program looks for its records.
    data_.folder.Write("daten/termine.vdt", "not a record file");
    const testutil::ProgramRun run = Run("print day 2026-12-14 --pdf " + home_ / "x.pdf");
    EXPECT_EQ(run.status, 2) << run.Output();
    // The refusal comes before the PDF is written.
    EXPECT_FALSE(std::filesystem::exists(home_ / "x.pdf"));
}

}  // namespace
}  // namespace orvalo
