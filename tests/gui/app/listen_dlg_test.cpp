// The appointment list page: first visit, stepping, the search and its
// dialog, deleting with the right question, typed text shown as typed.

#include "gui/app/listen_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar/list_page.h"
#include "core/calendar/termin_cache.h"
#include "core/output/print_doc.h"
#include "gui/dialogs/suchen_dlg.h"
#include "gui/toolkit/color_list_ctrl.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/simple_ctrls.h"
#include "app_test_support.h"
#include "core/app/command_images.h"
#include "gui/app/app_hooks.h"
#include "gui/app/drucken_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/platform/file_dialogs.h"
#include "gui/views/day_view_test_support.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;
using testutil::Timed;

// Command identifiers sent to OnPageCommand and, for kSearch and kListCommand, to the main frame.
constexpr int kDelete = 32791;
constexpr int kSearch = 32822;
constexpr int kListCommand = 32820;
constexpr int kPrint = 32823;

// The list page state outlives any page, so it is reset on both ends of each test.
class ListenDlgTest : public testutil::DayViewTest {
protected:
    ListenDlgTest() { GetListPageState() = ListPageState{}; }
    ~ListenDlgTest() override { GetListPageState() = ListPageState{}; }

    // EXPECT_TRUE lets the test go on after a failed Insert; the record's id is returned from the
    // inserted copy.
    std::uint32_t Store(CTermin record) {
        EXPECT_TRUE(record.Insert());
        return record.GetRecordId();
    }
    // The previous page is destroyed only when the new one is assigned, after the new page was
    // built.
    CListenDlg& Open() {
        page = std::make_unique<CListenDlg>();
        page->Initialize();
        page->resize(900, 600);
        page->show();
        SendPendingResizes(page.get());
        return *page;
    }
    // Reads the text column of every row in the list's current order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int row = 0; row < page->List()->RowCount(); ++row) texts.push_back(page->List()->GetCellText(row, kColText));
        return texts;
    }
    // The search dialog opens and ends with the texts typed in turn (an empty list cancels).
    void TypeSearches(std::vector<std::string> typed) {
        // Each typed text is put into the search field and accepted; when the dialog does not end
        // with OK, as with a refused search, the next text is tried, and when all are used up the
        // runner returns Cancel; dialogs counts every opening.
        SetModalRunner([this, typed](CNewDialog& opened) mutable {
            ++dialogs;
            for (const std::string& text : typed) {
                opened.SetText(CSuchenDlg::kSearchEdit, text);
                opened.accept();
                if (opened.result() == kIdOk) return kIdOk;
            }
            return kIdCancel;
        });
    }
    // The selected tab's index, compared with kListMode and kSearchMode.
    int Mode() const { return page->ControlAs<CMyTabCtrl>(CListenDlg::kTabs)->GetCurSel(); }

    // The fixed clock puts today on 17 June 2008, so a first visit shows June 2008.
    testutil::ScopedFixedClock june{2008, 6, 17, 10, 0};
    std::unique_ptr<CListenDlg> page;
    int dialogs = 0;
};

TEST_F(ListenDlgTest, FirstVisitShowsTheMonthAndAllGroups) {
    Store(Timed(CDate(20, 6, 2008), 9, 0, "Juni"));
    Store(Timed(CDate(1, 7, 2008), 9, 0, "Juli"));
    Open();
    EXPECT_EQ(page->HeadingText(), "<link>Juni 2008</link>   ");
    EXPECT_EQ(Mode(), kListMode);
    // Only June's appointment is listed; the July one lies outside the month.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Juni"});
    EXPECT_TRUE(page->Control(CListenDlg::kGroupBox)->isVisibleTo(page.get()));
    // In list mode the group box is visible and the month spin is enabled.
    EXPECT_TRUE(page->Control(CListenDlg::kSpin)->isEnabled());
}

TEST_F(ListenDlgTest, ArrowsStepByMonthAndTheStateOutlivesThePage) {
    Store(Timed(CDate(20, 7, 2008), 9, 0, "Juli"));
    Open();
    auto* spin = page->ControlAs<CUpDownCtrl>(CListenDlg::kSpin);
    ASSERT_NE(spin, nullptr);
    // The spin's signal is emitted directly, as the right arrow would.
    emit spin->stepped(1);  // the right arrow: forward
    EXPECT_EQ(page->HeadingText(), "<link>Juli 2008</link>   ");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Juli"});
    // The new page reads the month the previous one stepped to, because the state lives outside
    // the page.
    Open();  // the page again, as after another page
    EXPECT_EQ(page->HeadingText(), "<link>Juli 2008</link>   ");
    emit page->ControlAs<CUpDownCtrl>(CListenDlg::kSpin)->stepped(-1);
    emit page->ControlAs<CUpDownCtrl>(CListenDlg::kSpin)->stepped(-1);
    // Two steps back from July reach May.
    EXPECT_EQ(page->HeadingText(), "<link>Mai 2008</link>   ");
}

TEST_F(ListenDlgTest, MonthFromTheMiniCalendarShowsTheListOfThatMonth) {
    Store(Timed(CDate(10, 2, 2010), 9, 0, "Februar"));
    // The page opens in search mode with a search that matches nothing.
    GetListPageState().search = "nichts";
    GetListPageState().mode = kSearchMode;
    Open();
    EXPECT_EQ(Mode(), kSearchMode);
    // Choosing a month switches back to list mode and shows that month.
    page->ShowMonth(CDate(15, 2, 2010));
    EXPECT_EQ(Mode(), kListMode);
    EXPECT_EQ(page->HeadingText(), "<link>Februar 2010</link>   ");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Februar"});
}

TEST_F(ListenDlgTest, SearchTabWithoutTextAsksAndCancelStaysOnTheList) {
    Open();
    TypeSearches({});
    auto* tabs = page->ControlAs<CMyTabCtrl>(CListenDlg::kTabs);
    const PxRect search = tabs->TabRects().at(1);
    // Clicks the centre of the second tab, the search tab; with no search text stored, the search
    // dialog opens first.
    testutil::Click(tabs, QPoint((search.left + search.right) / 2, (search.top + search.bottom) / 2));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Mode(), kListMode);
    // The cancelled dialog leaves both the tab and the stored mode on the list.
    EXPECT_EQ(GetListPageState().mode, kListMode);
}

TEST_F(ListenDlgTest, ShortSearchIsRefusedThenEveryMatchIsListed) {
    Store(Timed(CDate(20, 6, 2008), 9, 0, "Zahnarzt"));
    Store(Timed(CDate(3, 2, 1999), 9, 0, "Tierarzt"));
    Store(Timed(CDate(3, 2, 2011), 9, 0, "Einkauf"));
    Open();
    // "ab" is refused with a message, then "arzt" is accepted, which leaves exactly one message
    // asked.
    TypeSearches({"ab", "arzt"});
    EXPECT_TRUE(page->OnPageCommand(kSearch));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Suchtext fehlt"), std::string::npos);
    EXPECT_EQ(Mode(), kSearchMode);
    // A search spans every year: the 1999 match comes before the 2008 one, and Einkauf does not
    // match.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Tierarzt", "Zahnarzt"}));
    EXPECT_EQ(page->HeadingText(), "Suchen nach: <b>arzt</b>    <link>Neue Suche...</link>");
    // Search mode hides the group box and disables the month spin.
    EXPECT_FALSE(page->Control(CListenDlg::kGroupBox)->isVisibleTo(page.get()));
    EXPECT_FALSE(page->Control(CListenDlg::kSpin)->isEnabled());
}

TEST_F(ListenDlgTest, DeletingASeriesAsksTheSeriesQuestion) {
    Store(Timed(CDate(20, 6, 2008), 9, 0, "Einmal"));
    Store(Timed(CDate(5, 3, 2007), 18, 0, "Chor", kRecurrenceWeekly));
    Store(Timed(CDate(21, 6, 2008), 9, 0, "Bleibt"));
    Open();
    // The weekly Chor series is listed first.
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Chor", "Einmal", "Bleibt"}));
    page->List()->SelectOnly(0);
    // Two rows are selected, the series and a single appointment, and both go with one delete.
    page->List()->topLevelItem(1)->setSelected(true);
    answers = {kIdOk};
    EXPECT_TRUE(page->OnPageCommand(kDelete));
    ASSERT_EQ(asked.size(), 1u);
    // Because a series is among the selection, the question names the repeated appointments.
    EXPECT_NE(asked[0].find("Wiederholungstermine"), std::string::npos);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Bleibt"});
    // Refilling from the store shows the deletions were stored, not only removed from the list.
    page->Refill();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Bleibt"});

    page->List()->SelectOnly(0);
    answers = {kIdCancel};
    EXPECT_TRUE(page->OnPageCommand(kDelete));
    ASSERT_EQ(asked.size(), 2u);
    // A delete of a single appointment asks without the series wording, and Cancel keeps it.
    EXPECT_EQ(asked[1].find("Wiederholungstermine"), std::string::npos);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Bleibt"});
}

TEST_F(ListenDlgTest, TypedMarkupIsShownAsTyped) {
    Store(Timed(CDate(20, 6, 2008), 14, 30, "Zahnarzt <b>nicht</b> vergessen"));
    Store(Birthday(CDate(12, 6, 1970), "<line>"));
    Store(Timed(CDate(25, 6, 2008), 8, 0, "a < b & c > d"));
    Open();
    // Typed markup is shown as text; the 1970 birthday counts 2008−1970 = 38.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"38. Geb. <line>", "Zahnarzt <b>nicht</b> vergessen", "a < b & c > d"}));
    testutil::SaveSnapshot(Bitmap(page->grab().toImage()), "list_page_list");
    GetListPageState().search = "<b>";
    page->SetMode(kSearchMode);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Zahnarzt <b>nicht</b> vergessen"});
    // The heading's own markup stays while the typed search text is escaped.
    EXPECT_EQ(page->HeadingText(), "Suchen nach: <b>&lt;b&gt;</b>    <link>Neue Suche...</link>");
    testutil::SaveSnapshot(Bitmap(page->grab().toImage()), "list_page_search");
}

TEST_F(ListenDlgTest, EnglishSnapshots) {
    // Language 2 of the language file makes the headers and month names English for this test
    // only.
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    Store(Timed(CDate(20, 6, 2008), 14, 30, "Zahnarzt <b>nicht</b> vergessen"));
    Store(Timed(CDate(5, 3, 2007), 18, 0, "Chor", kRecurrenceWeekly));
    Open();
    EXPECT_EQ(page->List()->headerItem()->text(0).toStdString(), "Date");
    EXPECT_EQ(page->HeadingText(), "<link>June 2008</link>   ");
    testutil::SaveSnapshot(Bitmap(page->grab().toImage()), "list_page_list_english");
    GetListPageState().search = "arzt";
    page->SetMode(kSearchMode);
    testutil::SaveSnapshot(Bitmap(page->grab().toImage()), "list_page_search_english");
}

TEST_F(ListenDlgTest, DateColumnSortsByTheDatesWhateverTheFormat) {
    // Date format 1 changes how dates are written, while sorting must still compare the dates
    // themselves.
    const testutil::ScopedDateFormat american(1);
    Store(Birthday(CDate(12, 6, 1970), "Anna"));
    Store(Timed(CDate(5, 6, 2008), 9, 0, "Fünfter"));
    Store(Timed(CDate(20, 6, 2008), 9, 0, "Zwanzigster"));
    Open();
    // Sorting by text first gives a known order the date click must change.
    page->List()->SortRows(kColText);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"38. Geb. Anna", "Fünfter", "Zwanzigster"}));
    page->List()->header()->sectionClicked(kColDate);
    // By date the birthday on 12 June falls between the 5th and the 20th.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Fünfter", "38. Geb. Anna", "Zwanzigster"}));
    EXPECT_EQ(page->List()->GetCellText(1, kColDate), "12.06.2008");
}

TEST_F(ListenDlgTest, PrintWritesThePdfTheUserNames) {
    Store(Timed(CDate(20, 6, 2008), 9, 0, "Zahnarzt <b>nicht</b> vergessen"));
    Store(Timed(CDate(5, 3, 2007), 18, 0, "Chor", kRecurrenceWeekly));
    Store(Birthday(CDate(12, 6, 1970), "Anna"));
    Open();
    // Every file request is recorded, and each one is answered with liste.pdf in the test folder.
    std::vector<SaveFileRequest> requests;
    SetSaveFileResponder([&](const SaveFileRequest& request) {
        requests.push_back(request);
        return std::optional<std::string>(data.folder / "liste.pdf");
    });
    EXPECT_TRUE(page->OnPageCommand(kPrint));
    // The page lays the list out for the print preview, where "PDF erstellen" asks.
    EXPECT_TRUE(requests.empty());
    // The preview builds its PDF from the print document the page laid out, and only its make-PDF
    // command asks for a file.
    CDruckenDlg preview;
    preview.Initialize();
    preview.OnPageCommand(CDruckenDlg::kCmdMakePdf);
    SetSaveFileResponder({});
    ASSERT_EQ(requests.size(), 1u);
    // The file written starts with the PDF signature.
    EXPECT_EQ(data.folder.Read("liste.pdf").substr(0, 5), "%PDF-");
    bool titled = false;
    for (const CPrintCommand& command : GetPrintDoc().Commands()) titled = titled || command.text == " Juni 2008";
    EXPECT_TRUE(titled);  // no group name, then the period
    EXPECT_TRUE(asked.empty());
    // When the snapshot folder variable is set, the PDF is kept there for inspection.
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR"))
        std::filesystem::copy_file(data.folder / "liste.pdf", std::string(folder) + "/list_page_print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

// A period without appointments prints nothing, yet the print preview still
// opens on the empty page, so the user sees that there is nothing.
TEST_F(ListenDlgTest, PrintOfAnEmptyListStillShowsThePrintout) {
    Store(Timed(CDate(20, 7, 2008), 9, 0, "Juli"));
    Open();
    // The fixed June has no appointments, so the list is empty.
    ASSERT_EQ(page->List()->RowCount(), 0);
    // Text left from an earlier print, which the page's print must clear.
    GetPrintDoc().AddPrintText("vom letzten Mal", {0, 0, 100, 100}, 0);
    int shown = 0;
    SetSaveFileResponder([&](const SaveFileRequest&) {
        ++shown;
        // The empty optional answers the file request as cancelled.
        return std::optional<std::string>();
    });
    EXPECT_TRUE(page->OnPageCommand(kPrint));
    EXPECT_TRUE(GetPrintDoc().Commands().empty());
    CDruckenDlg preview;
    preview.Initialize();
    // The preview counts one page even though the document is empty.
    EXPECT_EQ(preview.LabelText(), "<b>Seite <link>1</link> von 1");
    preview.OnPageCommand(CDruckenDlg::kCmdMakePdf);
    SetSaveFileResponder({});
    // Making the PDF still asks for a file once.
    EXPECT_EQ(shown, 1);
}

// "Terminliste" and "Suchen" from another page of the main window.
class ListFrameTest : public ::testing::Test {
protected:
    // Sets up the base folder and its data.ini, the command images and the program pages, without
    // a list page of its own, so the frame builds the list page itself.
    ListFrameTest() {
        SetBaseFolder(user.Root() / "base");
        user.Root().Write("base/daten/data.ini", "[GLOBAL]\r\n");
        RegisterCommandImages(0);
        RegisterProgramPages();
        GetListPageState() = ListPageState{};
    }
    // Clears the runner, page factories, frame commands and list state, which would otherwise
    // reach the next test.
    ~ListFrameTest() override {
        SetModalRunner({});
        ClearPageFactories();
        ClearFrameCommands();
        GetListPageState() = ListPageState{};
    }

    testutil::PrivateUser user;
    testutil::ProgramTheme theme;
    testutil::ScopedFixedClock clock{2008, 6, 17};
};

TEST_F(ListFrameTest, SearchFromAnotherPageAsksFirst) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    // With the search dialog cancelled, the search command leaves the day page shown.
    frame.OnCommand(kSearch);
    EXPECT_EQ(frame.CurrentPage(), kPageDay);  // cancelled: nothing changes

    SetModalRunner([](CNewDialog& opened) {
        opened.SetText(CSuchenDlg::kSearchEdit, "arzt");
        opened.accept();
        return opened.result();
    });
    frame.OnCommand(kSearch);
    // An accepted search opens the list page in search mode with the typed text.
    ASSERT_EQ(frame.CurrentPage(), kPageList);
    auto* page = dynamic_cast<CListenDlg*>(frame.Page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->HeadingText(), "Suchen nach: <b>arzt</b>    <link>Neue Suche...</link>");

    ASSERT_TRUE(frame.ShowPage(kPageDay));
    // The list command from another page opens the list in list mode on the fixed June.
    frame.OnCommand(kListCommand);
    ASSERT_EQ(frame.CurrentPage(), kPageList);
    page = dynamic_cast<CListenDlg*>(frame.Page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->HeadingText(), "<link>Juni 2008</link>   ");
}

}  // namespace
}  // namespace orvalo
