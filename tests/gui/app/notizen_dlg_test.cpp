/*
 * Tests the notes page, CNotizenDlg, its CNotizCtrl board and the NotizBoard model behind it. Each
 * test stores notes with StoredNote and opens the page. It then acts on the board through
 * commands, mouse or key events, and reads the file back with StoredNotes to check each note's
 * text, place and stack index. Board slot 0 is the top of the stack, and leaving the page writes
 * the stacking; the tests check which notes are rewritten then and which are left as stored. Other
 * tests cover the header picture per language, snapshots in two languages, the page inside
 * CMainFrame and how EditNotiz keeps line breaks.
 */
#include "gui/app/notizen_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "core/app/startup_files.h"
#include "core/app/page_navigation.h"
#include "core/calendar/notiz_board.h"
#include "gui/app/app_hooks.h"
#include "gui/app/ie4_bar.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/dialogs/notiz_edit_dlg.h"
#include "gui/platform/recording_surface.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/notiz_ctrl.h"

namespace orvalo {
namespace {

// Command ids passed to OnPageCommand and IsCommandEnabled and used to find toolbar buttons.
enum : int {
    kNew = 32847,
    kEdit = 32848,
    kDelete = 32849,
};

// Opening parts of message texts; AskedAbout matches the questions asked against them by prefix.
const std::string kBoardFull = "<strong>Maximale Notizen erreicht</strong>";
const std::string kDeleteQuestion = "<strong>Notiz löschen</strong>";

// A failed insert marks the test failed, but the note is still returned.
CNotiz StoredNote(const std::string& text, int stackIndex, int x, int y) {
    CNotiz note;
    note.text = text;
    note.x = x;
    note.y = y;
    note.stackIndex = stackIndex;
    EXPECT_TRUE(note.Insert());
    return note;
}

// The notes of the file by record id, as texts "text@x,y#stack".
std::vector<std::string> StoredNotes() {
    std::vector<std::string> notes;
    for (const CNotiz& note : LoadNotes())
        notes.push_back(note.text + "@" + std::to_string(note.x) + "," + std::to_string(note.y) + "#" +
                        std::to_string(note.stackIndex));
    return notes;
}

class NotizenDlgTest : public testutil::DayViewTest {
protected:
    CNotizenDlg& Open() {
        page = std::make_unique<CNotizenDlg>();
        page->Initialize();
        page->resize(900, 700);
        page->show();
        SendPendingResizes(page.get());
        return *page;
    }
    void Close() { page.reset(); }
    NotizBoard& Board() { return page->Board()->Board(); }
    std::string TopText() { return Board().Slot(0).text; }
    // Here a command the page gives no state for counts as disabled.
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(false); }
    // The editor opens and is confirmed with the text typed.
    static void TypeIntoEditor(const std::string& text) {
        SetModalRunner([text](CNewDialog& opened) {
            opened.SetText(CNotizEditDlg::kText, text);
            opened.accept();
            return opened.result();
        });
    }
    bool AskedAbout(const std::string& start) const {
        for (const std::string& text : asked)
            if (text.rfind(start, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<CNotizenDlg> page;
};

TEST_F(NotizenDlgTest, NewNoteIsStoredAndComesOnTopSelected) {
    StoredNote("alt", 0, 0, 0);
    Open();
    EXPECT_FALSE(Enabled(kEdit));
    EXPECT_FALSE(Enabled(kDelete));
    EXPECT_TRUE(Enabled(kNew));
    TypeIntoEditor("Milch & Brot\nund Käse");
    page->OnPageCommand(kNew);
    // The new note is stored at 100,100 with stack index 0, while "alt" keeps its stored 0 until
    // the page is left.
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"alt@0,0#0", "Milch & Brot\nund Käse@100,100#0"}));
    EXPECT_EQ(TopText(), "Milch & Brot\nund Käse");
    EXPECT_EQ(Board().Slot(1).text, "alt");
    EXPECT_TRUE(Enabled(kEdit));
    Close();  // leaving writes the new stacking
    // On leaving, the stacking is written: "alt" moves under the new note to #1.
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"alt@0,0#1", "Milch & Brot\nund Käse@100,100#0"}));
}

TEST_F(NotizenDlgTest, CancelledEditorStoresNothing) {
    StoredNote("alt", 0, 0, 0);
    Open();
    // The runner cancels both New and Edit, so the file and the board keep the one note.
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    page->OnPageCommand(kNew);
    Board().Select(0);
    page->OnPageCommand(kEdit);
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"alt@0,0#0"}));
    EXPECT_EQ(Board().Count(), 1);
}

TEST_F(NotizenDlgTest, AHundredNotesRefuseTheNextUntilOneIsDeleted) {
    // kSlotCount notes fill the board; 100 notes are loaded back.
    for (int i = 0; i < NotizBoard::kSlotCount; ++i) StoredNote(std::to_string(i), i, i, i);
    Open();
    TypeIntoEditor("neu");
    page->OnPageCommand(kNew);
    EXPECT_TRUE(AskedAbout(kBoardFull));
    EXPECT_EQ(LoadNotes().size(), 100u);

    Board().Select(40);
    answers = {kIdOk};
    // Deleting slot 40 frees a place, so the next New is stored and put on top. Notes 0 to 39
    // shift down one slot, so slot 40 now holds "39" while "41" stays at 41, and the file is back
    // to 99 + 1 notes.
    page->OnPageCommand(kDelete);
    EXPECT_TRUE(AskedAbout(kDeleteQuestion));
    asked.clear();
    page->OnPageCommand(kNew);
    EXPECT_FALSE(AskedAbout(kBoardFull));
    EXPECT_EQ(TopText(), "neu");
    EXPECT_EQ(Board().Slot(40).text, "39");  // the notes above the gap moved down into it
    EXPECT_EQ(Board().Slot(41).text, "41");
    EXPECT_EQ(LoadNotes().size(), 100u);
}

TEST_F(NotizenDlgTest, DeletingTheTopNoteLeavesItsSlotForTheNextNewNote) {
    StoredNote("a", 0, 0, 0);
    StoredNote("b", 1, 50, 50);
    Open();
    Board().Select(0);
    int flags = -1;
    SetMessageResponder([&flags](const MessageRequest& request) {
        flags = request.flags;
        return kIdCancel;
    });
    page->OnPageCommand(kDelete);
    EXPECT_EQ(Board().Count(), 2);  // cancelled
    // OK/Cancel with a question icon and the second button as default, so Enter cancels the
    // delete.
    EXPECT_EQ(flags, kMbOkCancel | kMbIconQuestion | kMbDefButton2);
    SetMessageResponder([](const MessageRequest&) { return kIdOk; });

    page->OnPageCommand(kDelete);
    // The top slot is left empty and the selection cleared. "b" stays in slot 1, and in the file
    // it keeps #1.
    EXPECT_TRUE(Board().Slot(0).IsEmpty());
    EXPECT_EQ(Board().Slot(1).text, "b");
    EXPECT_EQ(Board().Selected(), -1);
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"b@50,50#1"}));

    TypeIntoEditor("c");
    page->OnPageCommand(kNew);
    EXPECT_EQ(TopText(), "c");
    EXPECT_EQ(Board().Slot(1).text, "b");
}

TEST_F(NotizenDlgTest, BroughtToFrontAndMovedNotesComeBackAsLeft) {
    StoredNote("a", 0, 0, 0);
    StoredNote("b", 1, 300, 0);
    StoredNote("c", 2, 600, 0);
    Open();
    CNotizCtrl& board = *page->Board();
    // The press lands inside "c", stored at 600,0, and brings it to the front; the drag far past
    // the board ends it clamped at width - 200, height - 200.
    testutil::SendMouse(&board, QEvent::MouseButtonPress, {650, 50});  // "c"
    testutil::SendMouse(&board, QEvent::MouseMove, {5000, 5000});  // dragged far past the corner
    testutil::SendMouse(&board, QEvent::MouseButtonRelease, {5000, 5000});
    const int right = board.width() - 200;
    const int bottom = board.height() - 200;
    EXPECT_EQ(TopText(), "c");
    Close();
    const std::string corner = std::to_string(right) + "," + std::to_string(bottom);
    // "c" is written at the clamped corner on top, and "a" and "b" shift to #1 and #2; opening
    // again rebuilds the same order.
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"a@0,0#1", "b@300,0#2", "c@" + corner + "#0"}));
    Open();
    EXPECT_EQ(TopText(), "c");
    EXPECT_EQ(Board().Slot(1).text, "a");
    EXPECT_EQ(Board().Slot(2).text, "b");
    EXPECT_EQ(Board().Slot(0).x, right);
}

TEST_F(NotizenDlgTest, AnUnmovedNoteIsNotRewrittenOnLeaving) {
    StoredNote("a", 0, 0, 0);
    const CNotiz still = StoredNote("b", 1, 300, 300);
    Open();
    // Only the moved note is rewritten on leaving, so the change made to "b" in the file survives.
    Board().MoveNote(0, 40, 40, 900, 600);
    // "b" changes behind the page's back; a rewrite from the board would undo that.
    CNotiz changed;
    ASSERT_TRUE(changed.Load(still.GetRecordId()));
    changed.text = "b geändert";
    ASSERT_TRUE(changed.Save());
    Close();
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"a@40,40#0", "b geändert@300,300#1"}));
}

TEST_F(NotizenDlgTest, EditingKeepsAMoveNotWrittenYet) {
    StoredNote("a", 0, 0, 0);
    Open();
    Board().Select(0);
    // The move is not in the file yet; the edit writes it together with the new text and keeps the
    // note selected.
    Board().MoveNote(0, 70, 80, 900, 600);
    TypeIntoEditor("a <b>neu</b>");
    page->OnPageCommand(kEdit);
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"a <b>neu</b>@70,80#0"}));
    EXPECT_EQ(TopText(), "a <b>neu</b>");
    EXPECT_EQ(Board().Selected(), 0);
}

TEST_F(NotizenDlgTest, NotesSharingASlotAreBothShown) {
    StoredNote("erste", 0, 0, 0);
    StoredNote("zweite", 0, 300, 0);
    StoredNote("weit weg", 250, 600, 0);
    Open();
    RecordingSurface surface;
    page->Board()->Draw(surface);
    // The recorded texts run from bottom to top: the note with index 250 first, then the two
    // sharing index 0, the later one under the earlier. Leaving rewrites them as 0, 1 and 2.
    EXPECT_EQ(surface.Texts(), (std::vector<std::string>{"weit weg", "zweite", "erste"}));
    Close();
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"erste@0,0#0", "zweite@300,0#1", "weit weg@600,0#2"}));
}

TEST_F(NotizenDlgTest, KeyboardEditAndDeleteRunThroughThePage) {
    StoredNote("a", 0, 0, 0);
    StoredNote("b", 1, 300, 0);
    Open();
    // Tab selects a note and Return asks the page to edit it; Delete, once confirmed, removes it.
    // Only "b" is left in the file, unchanged at #1.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(page->Board(), &tab);
    TypeIntoEditor("a2");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(page->Board(), &enter);
    QApplication::processEvents();  // the request is posted
    EXPECT_EQ(TopText(), "a2");
    answers = {kIdOk};
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(page->Board(), &del);
    QApplication::processEvents();
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"b@300,0#1"}));
}

TEST(NotizenDlgHeaderTest, HeaderPictureFollowsTheLanguage) {
    // Languages -1, 5 and 6 get the same picture as language 0.
    const std::pair<int, int> rows[] = {{0, 178}, {1, 207}, {2, 208},  {3, 214},
                                        {4, 218}, {5, 178}, {-1, 178}, {6, 178}};
    for (const auto& [language, picture] : rows) EXPECT_EQ(CNotizenDlg::HeaderPicture(language), picture) << language;
}

struct LanguageRow {
    const char* name;
    int language;
};

class NotizenDlgSnapshotTest : public NotizenDlgTest, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(NotizenDlgSnapshotTest, PageAndEditorInTheLanguage) {
    testutil::ScopedLanguage language(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", GetParam().language);
    StoredNote("Milch & Brot", 2, 20, 10);
    StoredNote("a < b & c > d", 1, 190, 60);
    StoredNote("Zahnarzt <b>nicht</b> vergessen\r\nDienstag 9 Uhr", 0, 400, 30);
    Open();
    Board().Select(0);
    testutil::SaveSnapshot(page->RenderClient(), std::string("notes_page_") + GetParam().name);

    // The editor shows the stored \r\n breaks as \n, and its title follows the language.
    CNotizEditDlg editor("a < b & c > d\r\nMilch & Brot");
    editor.Initialize();
    EXPECT_EQ(editor.GetText(CNotizEditDlg::kText), "a < b & c > d\nMilch & Brot");
    testutil::SaveSnapshot(editor.RenderClient(), std::string("note_editor_") + GetParam().name);
    EXPECT_EQ(editor.windowTitle().toStdString(), GetParam().language == 0 ? "Notiz" : "Note");
}

// Test names are taken from the row's name field.
INSTANTIATE_TEST_SUITE_P(Languages, NotizenDlgSnapshotTest,
                         ::testing::Values(LanguageRow{"German", 0}, LanguageRow{"English", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The notes page inside the main window.
class NotizenFrameTest : public NotizenDlgTest, public ::testing::WithParamInterface<LanguageRow> {
protected:
    NotizenFrameTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
    }
    ~NotizenFrameTest() override { ClearPageFactories(); }
};

TEST_P(NotizenFrameTest, PlacesAreStoredWhenThePageIsLeftAndAtTheEnd) {
    testutil::ScopedLanguage language(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", GetParam().language);
    StoredNote("Milch & Brot", 1, 20, 10);
    StoredNote("a < b & c > d", 0, 260, 40);
    auto frame = std::make_unique<CMainFrame>();
    frame->SetStoreLastChild(false);
    frame->resize(1000, 700);
    frame->show();
    ASSERT_TRUE(frame->ShowPage(kPageNotes));
    auto* notes = dynamic_cast<CNotizenDlg*>(frame->Page());
    ASSERT_NE(notes, nullptr);
    CIE4Bar* toolbar = frame->PageToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->Button(kEdit)->isEnabled());
    // The click at 40,40 hits "Milch & Brot" and raises it, which enables Edit and Delete on the
    // page toolbar.
    testutil::Click(notes->Board(), {40, 40});  // "Milch & Brot" comes up
    EXPECT_TRUE(toolbar->Button(kEdit)->isEnabled());
    EXPECT_TRUE(toolbar->Button(kDelete)->isEnabled());
    QApplication::processEvents();
    testutil::SaveSnapshot(Bitmap(frame->grab().toImage()), std::string("notes_frame_") + GetParam().name);

    // Leaving for the day page writes the new stacking: "Milch & Brot" on top at #0.
    ASSERT_TRUE(frame->ShowPage(kPageDay));
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"Milch & Brot@20,10#0", "a < b & c > d@260,40#1"}));

    ASSERT_TRUE(frame->ShowPage(kPageNotes));
    notes = dynamic_cast<CNotizenDlg*>(frame->Page());
    EXPECT_EQ(notes->Board()->Board().Slot(0).text, "Milch & Brot");
    // The move is written when the frame is destroyed while the notes page is shown.
    notes->Board()->Board().MoveNote(1, 300, 50, 900, 600);
    frame.reset();  // the program ends on the notes page
    EXPECT_EQ(StoredNotes(), (std::vector<std::string>{"Milch & Brot@20,10#0", "a < b & c > d@300,50#1"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, NotizenFrameTest,
                         ::testing::Values(LanguageRow{"German", 0}, LanguageRow{"English", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotizEditDlgTest, AnUntouchedTextKeepsItsLineBreaks) {
    struct Row {
        const char* stored;
        const char* typed;  // nullptr: left as shown
        const char* result;
    };
    // A text left as shown keeps its \r\n breaks; typed text is stored as typed, with \n breaks.
    for (const Row& row : {Row{"a\r\nb", nullptr, "a\r\nb"}, Row{"a\r\nb", "a\nb\nc", "a\nb\nc"}, Row{"", "x", "x"}}) {
        SetModalRunner([&row](CNewDialog& opened) {
            if (row.typed != nullptr) opened.SetText(CNotizEditDlg::kText, row.typed);
            opened.accept();
            return opened.result();
        });
        CNotiz note;
        note.text = row.stored;
        EXPECT_TRUE(EditNotiz(note, nullptr));
        EXPECT_EQ(note.text, row.result);
    }
    // The runner is cleared so it does not answer in later tests.
    SetModalRunner({});
}

}  // namespace
}  // namespace orvalo
