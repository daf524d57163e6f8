/*
 * Exercises the sticky-note board through its Qt events and its Draw call against a recording
 * surface: painting order and geometry, plain text display, mouse dragging with edge clamping,
 * keyboard moves and commands, Tab cycling and context-menu requests. Every test builds the board
 * in a fixture that owns a scoped data folder, so notes stored with Insert land in that folder
 * before Place puts them into a stacking slot. The fixture counts the board's three signals, and
 * each test checks those counts together with slot contents, where slot 0 is the topmost note.
 */
#include "gui/views/notiz_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "gui/platform/font_faces.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

// Command ids the board emits through commandRequested; the tests only compare them, without
// interpreting them.
constexpr int kEdit = 32848;
constexpr int kDelete = 32849;

// Holds a shown 700 by 500 board plus the signals it emitted; members are built in declaration
// order, so the data folder exists before the board and the board before the connections that
// reference it.
class NotizCtrlTest : public ::testing::Test {
protected:
    // Showing the board gives it a real size, which the drag clamping and the background fill rely
    // on.
    NotizCtrlTest() {
        board.resize(700, 500);
        board.show();
    }

    // Puts a stored note into a slot of the board.
    void Add(const std::string& text, int slot, int x, int y) {
        // Insert must succeed first, because the board places a stored note; a failed insert ends
        // this helper but not the calling test.
        CNotiz note;
        note.text = text;
        note.x = x;
        note.y = y;
        ASSERT_TRUE(note.Insert());
        board.Board().Place(note, slot);
    }
    // Slot 0 is the top of the stack; a note raised by a click or Tab moves into it.
    const NotizSlot& Slot(int slot) const { return board.Board().Slot(slot); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&board, &event);
    }
    // A release carries no held buttons while a press or double click holds the given one,
    // matching what Qt sends for real input.
    void SendButton(QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QMouseEvent event(type, QPointF(at), board.mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(&board, &event);
    }

    testutil::ScopedDataFolder data;
    CNotizCtrl board;
    // What the board signalled.
    int selectionChanges = 0;
    // Command ids in the order they were emitted; the key tests read only the first.
    std::vector<int> commands;
    std::vector<std::pair<int, QPoint>> menus;

private:
    // These connections are initialized after board, so they can connect to it directly in their
    // initializers.
    QMetaObject::Connection selection_ =
        QObject::connect(&board, &CNotizCtrl::selectionChanged, [this] { ++selectionChanges; });
    QMetaObject::Connection command_ =
        QObject::connect(&board, &CNotizCtrl::commandRequested, [this](int command) { commands.push_back(command); });
    QMetaObject::Connection menu_ = QObject::connect(&board, &CNotizCtrl::contextMenuRequested,
                                                     [this](int id, QPoint at) { menus.emplace_back(id, at); });
};

// Slot 1 ("unten") lies below slot 0 ("oben"), so it is expected to be painted first in both the
// bitmap and the text lists.
TEST_F(NotizCtrlTest, NotesAreThePictureSizeAndStackedBottomFirst) {
    EXPECT_EQ(board.Board().NoteWidth(), 200);
    EXPECT_EQ(board.Board().NoteHeight(), 200);
    Add("unten", 1, 10, 20);
    Add("oben", 0, 100, 80);
    board.Board().Select(0);
    RecordingSurface surface;
    board.Draw(surface);

    const std::vector<DrawOp>& ops = surface.Ops();
    // At least the background fill, two pictures, two texts and one frame.
    ASSERT_GE(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, DrawOpKind::Fill);
    EXPECT_EQ(ops[0].rect, (PxRect{0, 0, 700, 500}));
    EXPECT_EQ(ops[0].colour, Rgb(255, 255, 255));
    const std::vector<DrawOp> pictures = surface.OpsOf(DrawOpKind::Bitmap);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].image, "bitmap 180");
    EXPECT_EQ(pictures[0].rect.left, 10);
    EXPECT_EQ(pictures[0].rect.top, 20);
    EXPECT_EQ(pictures[1].rect.left, 100);
    EXPECT_EQ(surface.Texts(), (std::vector<std::string>{"unten", "oben"}));

    const DrawOp* top = surface.FindText("oben");
    ASSERT_NE(top, nullptr);
    // The text sits 20 right and 55 down from the note at (100, 80), 152 wide and 100 high.
    EXPECT_EQ(top->rect, (PxRect{120, 135, 272, 235}));
    EXPECT_EQ(top->font.face, "Segoe Script");
    EXPECT_EQ(top->font.points, 8);
    EXPECT_EQ(top->colour, Rgb(0, 0, 0));
    EXPECT_TRUE(top->flags & kTextWordBreak);
    // Only the selected note has the focus frame, 2 pixels around its text.
    const std::vector<DrawOp> frames = surface.OpsOf(DrawOpKind::Frame);
    ASSERT_EQ(frames.size(), 1u);
    // The frame is the text rect from (120, 135, 272, 235) grown by 2 on each side.
    EXPECT_EQ(frames[0].rect, (PxRect{118, 133, 274, 237}));
    EXPECT_EQ(frames[0].pen.style, PenStyle::Dotted);
}

// A surface with device scale 2.0 must still receive a 200 by 200 logical picture rect at the
// note's position.
TEST_F(NotizCtrlTest, OnASharperScreenTheNoteKeepsItsSize) {
    Add("oben", 0, 30, 40);
    RecordingSurface surface(2.0);
    board.Draw(surface);
    const std::vector<DrawOp> pictures = surface.OpsOf(DrawOpKind::Bitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].rect, (PxRect{30, 40, 230, 240}));
}

// The note face is a handwriting face when one is installed (the build's fonts
// bring one), else the sans face in italics.
TEST(NoteFaceTest, HandwritingFaceOrItalicSans) {
    // The build's installed handwriting face resolves to "Z003", which needs no italic.
    const ResolvedFace installed = ResolveFontFace(CNotizCtrl::NoteFont().face);
    EXPECT_EQ(installed.family.toStdString(), "Z003");
    EXPECT_FALSE(installed.italic);
    // When no listed family counts as handwriting, the expected result is the first listed one, in
    // italics.
    const ResolvedFace none = HandwritingFace({"Liberation Sans", "DejaVu Sans"});
    EXPECT_EQ(none.family.toStdString(), "Liberation Sans");
    EXPECT_TRUE(none.italic);
    // Among the listed families, "Purisa" is expected, so it ranks ahead of "Z003" in this list.
    EXPECT_EQ(HandwritingFace({"DejaVu Sans", "Purisa", "Z003"}).family.toStdString(), "Purisa");
    // Fonts installed from two foundries are listed once for each.
    EXPECT_EQ(HandwritingFace({"Z003 [urw]", "Z003 [UKWN]"}).family.toStdString(), "Z003");
}

using TypedAndShown = std::pair<const char*, const char*>;
// Each parameter pairs the stored note text with the expected shown lines joined by "|".
class NotizCtrlTextTest : public NotizCtrlTest, public ::testing::WithParamInterface<TypedAndShown> {};

// Whatever the user wrote shows as written: no mnemonic, no markup, no stray carriage return.
TEST_P(NotizCtrlTextTest, TextShowsAsTyped) {
    Add(GetParam().first, 0, 0, 0);
    RecordingSurface surface;
    board.Draw(surface);
    const std::vector<DrawOp> texts = surface.OpsOf(DrawOpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    std::string shown;
    for (const TextLine& line : texts[0].lines) {
        // Joining lines with "|" lets one expected string cover both the wording and the line
        // breaks, so "eins\r\nzwei" must become exactly two lines with no leftover carriage
        // return.
        shown += (shown.empty() ? "" : "|") + line.text;
        EXPECT_EQ(line.mnemonic, -1);
    }
    EXPECT_EQ(shown, GetParam().second);
}

// The cases cover ampersands that could act as mnemonics, angle brackets and entities that could
// act as markup, and a CRLF line break.
INSTANTIATE_TEST_SUITE_P(Cases, NotizCtrlTextTest,
                         ::testing::Values(std::pair{"Milch & Brot", "Milch & Brot"},
                                           std::pair{"a < b & c > d", "a < b & c > d"},
                                           std::pair{"<b>fett</b> &amp;", "<b>fett</b> &amp;"},
                                           std::pair{"A&&B", "A&&B"},
                                           std::pair{"eins\r\nzwei", "eins|zwei"}));

// "unten" covers (150, 150) to (350, 350) and "oben" covers (0, 0) to (200, 200), so (300, 300)
// hits only "unten".
TEST_F(NotizCtrlTest, ClickBringsTheNoteUpAndDraggingStopsAtTheEdges) {
    Add("oben", 0, 0, 0);
    Add("unten", 1, 150, 150);
    // The press raises "unten" into slot 0 and selects it, giving exactly one selection change;
    // the grip offset is (150, 150).
    SendButton(QEvent::MouseButtonPress, Qt::LeftButton, {300, 300});  // only "unten" is there
    EXPECT_EQ(Slot(0).text, "unten");
    EXPECT_EQ(Slot(1).text, "oben");
    EXPECT_EQ(board.Board().Selected(), 0);
    EXPECT_EQ(selectionChanges, 1);

    // Cursor (350, 320) minus grip (150, 150) gives (200, 170).
    testutil::SendMouse(&board, QEvent::MouseMove, {350, 320});  // the grip moves 50 right, 20 down
    EXPECT_EQ(Slot(0).x, 200);
    EXPECT_EQ(Slot(0).y, 170);
    // A 200 by 200 note on a 700 by 500 board stops at x 500 and y 300.
    testutil::SendMouse(&board, QEvent::MouseMove, {2000, 2000});  // far past the right and bottom edges
    EXPECT_EQ(Slot(0).x, 500);
    EXPECT_EQ(Slot(0).y, 300);
    // The drag clamps at the top-left corner as well, giving (0, 0).
    testutil::SendMouse(&board, QEvent::MouseMove, {-900, -900});
    EXPECT_EQ(Slot(0).x, 0);
    EXPECT_EQ(Slot(0).y, 0);
    SendButton(QEvent::MouseButtonRelease, Qt::LeftButton, {-900, -900});
    // After the release, mouse moves no longer drag.
    testutil::SendMouse(&board, QEvent::MouseMove, {400, 400});  // released: the note stays
    EXPECT_EQ(Slot(0).x, 0);

    // Both notes now lie within (0, 0) to (200, 200), so (690, 490) hits neither, and the press
    // clears the selection.
    SendButton(QEvent::MouseButtonPress, Qt::LeftButton, {690, 490});  // the bare board
    EXPECT_EQ(board.Board().Selected(), -1);
    testutil::SendMouse(&board, QEvent::MouseMove, {100, 100});
    EXPECT_EQ(Slot(0).x, 0);
    EXPECT_EQ(Slot(1).x, 0);  // "oben" was pushed down, never moved
}

// A right press raises and selects just like a left press, then emits the id set here with the
// press point mapped to global coordinates.
TEST_F(NotizCtrlTest, RightClickSelectsAndAsksForTheContextMenu) {
    board.SetContextMenuId(175);
    Add("oben", 0, 0, 0);
    Add("unten", 1, 150, 150);
    SendButton(QEvent::MouseButtonPress, Qt::RightButton, {300, 300});
    EXPECT_EQ(Slot(0).text, "unten");
    EXPECT_EQ(board.Board().Selected(), 0);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, 175);
    EXPECT_EQ(menus[0].second, board.mapToGlobal(QPoint(300, 300)));

    // The menu key shows it at the selected note's text.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0));
    QApplication::sendEvent(&board, &key);
    ASSERT_EQ(menus.size(), 2u);
    // A keyboard menu request is placed at the selected note's text corner: "unten" at (150, 150)
    // plus the text offset (20, 55).
    EXPECT_EQ(menus[1].second, board.mapToGlobal(QPoint(170, 205)));
}

TEST_F(NotizCtrlTest, DoubleClickAsksToEdit) {
    Add("oben", 0, 0, 0);
    SendButton(QEvent::MouseButtonPress, Qt::LeftButton, {50, 50});
    SendButton(QEvent::MouseButtonRelease, Qt::LeftButton, {50, 50});
    // The preceding press and release mimic the sequence Qt delivers before a double click.
    SendButton(QEvent::MouseButtonDblClick, Qt::LeftButton, {50, 50});
    EXPECT_EQ(commands, std::vector<int>{kEdit});
}

// One key case: the key, its modifiers, the expected note position afterwards and the expected
// first command.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int x, y;     // where the selected note at (5, 295) is afterwards
    int command;  // asked of the page, 0 none
};

class NotizCtrlKeyTest : public NotizCtrlTest, public ::testing::WithParamInterface<KeyCase> {};

// The note starts at (5, 295), 5 pixels from the left edge and 5 pixels above the lowest allowed y
// of 300, so a 10-pixel step clamps in those two directions.
TEST_P(NotizCtrlKeyTest, KeysActOnTheSelectedNote) {
    Add("oben", 0, 5, 295);
    board.Board().Select(0);
    // Arrow keys move the selected note by 10 pixels; Return, keypad Enter and Delete emit
    // commands without moving it.
    Key(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(Slot(0).x, GetParam().x);
    EXPECT_EQ(Slot(0).y, GetParam().y);
    EXPECT_EQ(commands.empty() ? 0 : commands.front(), GetParam().command);

    // Without a selection no key moves or asks anything.
    board.Board().Select(-1);
    commands.clear();
    Key(GetParam().key, GetParam().modifiers);
    // The position checks below reuse the expected values because the first key already moved the
    // note.
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(Slot(0).x, GetParam().x);
    EXPECT_EQ(Slot(0).y, GetParam().y);
}

// The case name becomes the test name suffix, so a failure reports which key broke.
INSTANTIATE_TEST_SUITE_P(Cases, NotizCtrlKeyTest,
                         ::testing::Values(KeyCase{"LeftStopsAtTheEdge", Qt::Key_Left, Qt::NoModifier, 0, 295, 0},
                                           KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 15, 295, 0},
                                           KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 5, 285, 0},
                                           KeyCase{"DownStopsAtTheBottom", Qt::Key_Down, Qt::NoModifier, 5, 300, 0},
                                           KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, 5, 295, kEdit},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 5, 295, kEdit},
                                           KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, 5, 295, kDelete}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab is the board's own key: it never leaves the board for the next control.
TEST_F(NotizCtrlTest, TabStepsThroughTheNotes) {
    // The slots start as a, b, c from top to bottom with nothing selected.
    Add("a", 0, 0, 0);
    Add("b", 1, 100, 0);
    Add("c", 2, 200, 0);
    std::string tops;
    // Each Tab leaves the note it selects in slot 0, so the slot 0 texts trace the cycle.
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(board.Board().Selected(), 0);
        tops += Slot(0).text;
    }
    // The first Tab selects the top note a; each later Tab raises the bottom note: c, then b, then
    // a again.
    EXPECT_EQ(tops, "acba");
    // Shift+Tab steps the other way and leaves b on top.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Slot(0).text, "b");
    // One selection change for each of the five key presses.
    EXPECT_EQ(selectionChanges, 5);
}

}  // namespace
}  // namespace orvalo
