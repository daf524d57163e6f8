// "Kalender exportieren" and "Kalender importieren" of the options page: the
// file questions, the exchange itself and the summary messages.

#include "gui/dialogs/calendar_exchange_dialogs.h"

#include <gtest/gtest.h>

#include "core/storage/var_base.h"
#include "gui/app/option_dlg.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/open_file_dialog.h"
#include "support/exchange_calendar.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

class CalendarExchangeDialogsTest : public testutil::DialogTest {
protected:
    // Resets both file responders, which DialogTest's destructor leaves in place.
    ~CalendarExchangeDialogsTest() override {
        SetSaveFileResponder({});
        SetOpenFileResponder({});
    }
    // Records the dialog's title and filter joined by one space, and answers every save or open
    // dialog with `path`, or with nothing for cancel.
    void Answer(std::optional<std::string> path) {
        SetSaveFileResponder([this, path](const SaveFileRequest& request) {
            asked = request.title + " " + request.filter;
            return path;
        });
        SetOpenFileResponder([this, path](const OpenFileRequest& request) {
            asked = request.title + " " + request.filter;
            return path;
        });
    }

    testutil::TempFolder elsewhere;
    std::string asked;
};

// Export reads the calendar file the store is pointed at; pointing it back at the data folder's
// empty termine.vdt then makes the import add every entry, 18 appointments, 2 tasks and 2 notes.
TEST_F(CalendarExchangeDialogsTest, TheBoardExportsAndImportsWithASummary) {
    // The calendar of another folder is exported, then imported into this empty one.
    const std::string source = elsewhere / "quelle.vdt";
    ASSERT_TRUE(testutil::StoreExchangeCalendar(source, testutil::ExchangeEntries()));
    GetTerminBase().SetFileName(source);
    COptionDlg page;
    Answer(elsewhere / "kalender.ics");
    EXPECT_TRUE(page.OnPageCommand(COptionDlg::kCmdExportCalendar));
    EXPECT_EQ(asked, "Kalender exportieren iCalendar-Dateien (*.ics *.ical *.ifb)");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"18 Termine, 2 Aufgaben und 2 Notizen nach " + (elsewhere / "kalender.ics") + " geschrieben."});

    GetTerminBase().SetFileName(DataFilePath("termine.vdt"));
    messages.texts.clear();
    EXPECT_TRUE(page.OnPageCommand(COptionDlg::kCmdImportCalendar));
    EXPECT_EQ(asked, "Kalender importieren iCalendar-Dateien (*.ics *.ical *.ifb)");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"18 Termine, 2 Aufgaben und 2 Notizen übernommen."});

    messages.texts.clear();
    // The record file is captured so the second import can be shown to write nothing at all.
    const std::string once = data.RecordFile();
    EXPECT_FALSE(ImportCalendarWithDialogs(nullptr)) << "nothing new the second time";
    // All 22 entries (18 + 2 + 2) are found already present, so each is skipped and the import
    // reports false.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"0 Termine, 0 Aufgaben und 0 Notizen übernommen, 22 übersprungen: 22 schon vorhanden."});
    EXPECT_EQ(data.RecordFile(), once);
}

// The data already holds the exchange entries, and the import file's third line carries a date the
// importer rejects, so the whole file is refused and the stored data stay unchanged.
TEST_F(CalendarExchangeDialogsTest, ABrokenFileIsToldWithItsLineAndChangesNothing) {
    ASSERT_TRUE(testutil::StoreExchangeCalendar(DataFilePath("termine.vdt"), testutil::ExchangeEntries()));
    GetTerminBase().SetFileName(DataFilePath("termine.vdt"));
    const std::string before = data.RecordFile();
    const std::string file = elsewhere.Write("<kaputt>.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20240231\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    Answer(file);
    EXPECT_FALSE(ImportCalendarWithDialogs(nullptr));
    ASSERT_EQ(messages.texts.size(), 1u);
    // The message is HTML, so the angle brackets in the file name appear escaped as &lt; and &gt;,
    // while the rejected line is quoted by number and text.
    EXPECT_EQ(messages.texts[0], "<b>Die Datei " + (elsewhere / "&lt;kaputt&gt;.ics") +
                                     " wurde nicht übernommen.</b><br>Zeile 3: ungültiges Datum: DTSTART:20240231<br>Ihre Daten sind unverändert.");
    EXPECT_EQ(data.RecordFile(), before);
}

// With both file dialogs cancelled, neither function writes anything or shows a message, and both
// return false.
TEST_F(CalendarExchangeDialogsTest, CancelAsksNothingMore) {
    Answer(std::nullopt);
    EXPECT_FALSE(ImportCalendarWithDialogs(nullptr));
    EXPECT_FALSE(ExportCalendarWithDialogs(nullptr));
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
}  // namespace orvalo
