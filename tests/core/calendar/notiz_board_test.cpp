/*
 * Tests the note board, which holds notes in numbered slots with slot 0 on top. PlaceAll puts each
 * loaded note at its stored stack index when that slot is free. Any note that ends up elsewhere,
 * or is later moved, raised or added, is marked changed. Tests store notes in a fresh data folder,
 * place them and read the stack back slot by slot. SaveBoardChanges writes only changed notes, so
 * a reopened board shows the same stack.
 */
#include "core/calendar/notiz_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_test_support.h"

namespace orvalo {
namespace {

// The hit and move cases below are worked out for a 200 by 200 note.
constexpr int kNote = 200;  // the size of the note picture

class NotizBoardTest : public ::testing::Test {
protected:
    NotizBoardTest() { board.SetNoteSize(kNote, kNote); }

    // A stored note; its text names it.
    CNotiz Stored(const std::string& text, int stackIndex, int x = 0, int y = 0) {
        CNotiz note;
        note.text = text;
        note.x = x;
        note.y = y;
        note.stackIndex = stackIndex;
        EXPECT_TRUE(note.Insert());
        return note;
    }
    // The texts of the slots from the top down, "-" for an empty slot, up to the last note.
    std::string Stack() const {
        std::string stack;
        // The loop stops at the last occupied slot so trailing empty slots do not show; an empty
        // slot before that prints as a dash.
        int last = -1;
        for (int slot = 0; slot < board.SlotCount(); ++slot)
            if (!board.Slot(slot).IsEmpty()) last = slot;
        for (int slot = 0; slot <= last; ++slot) stack += board.Slot(slot).IsEmpty() ? "-" : board.Slot(slot).text;
        return stack;
    }
    std::string Changed() const {
        std::string changed;
        for (int slot = 0; slot < board.SlotCount(); ++slot)
            if (!board.Slot(slot).IsEmpty() && board.Slot(slot).changed) changed += board.Slot(slot).text;
        return changed;
    }

    testutil::ScopedDataFolder data;
    NotizBoard board;
};

struct PlacingCase {
    const char* name;
    std::vector<int> stackIndexes;  // of notes "a", "b", "c" ... in file order
    const char* stack;
    const char* moved;  // the notes that leave the board in another slot than stored
};

class NotizBoardPlacingTest : public NotizBoardTest, public ::testing::WithParamInterface<PlacingCase> {};

// Nothing stored is ever left off the board: a taken or impossible slot gives way to a free one.
TEST_P(NotizBoardPlacingTest, EveryStoredNoteGetsASlot) {
    std::string text = "a";
    for (const int index : GetParam().stackIndexes) {
        Stored(text, index);
        ++text[0];
    }
    board.PlaceAll(LoadNotes());
    EXPECT_EQ(Stack(), GetParam().stack);
    EXPECT_EQ(Changed(), GetParam().moved);
}

// In LaterDuplicateTakesFirstFreeSlot, b waits until c has claimed slot 0 and then takes slot 2,
// the first free one. In BeyondTheBoard, the indexes 100 and 5000 send a and c to the free slots 0
// and 1 while b keeps slot 3.
INSTANTIATE_TEST_SUITE_P(Cases, NotizBoardPlacingTest,
                         ::testing::Values(PlacingCase{"OwnSlots", {2, 0, 1}, "bca", ""},
                                           PlacingCase{"SameIndexLaterGoesToFreeSlot", {0, 0}, "ab", "b"},
                                           PlacingCase{"LaterDuplicateTakesFirstFreeSlot", {1, 1, 0}, "cab", "b"},
                                           PlacingCase{"Negative", {-1, 0}, "ba", "a"},
                                           PlacingCase{"BeyondTheBoard", {100, 3, 5000}, "ac-b", "ac"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotizBoardTest, MoreNotesThanSlotsAllStayOnTheBoard) {
    // i modulo kSlotCount gives every slot one note and two slots a second. The two extras still
    // stay on the board, which then counts as full, so AddNote refuses another note.
    for (int i = 0; i < NotizBoard::kSlotCount + 2; ++i) Stored(std::to_string(i), i % NotizBoard::kSlotCount);
    board.PlaceAll(LoadNotes());
    EXPECT_EQ(board.Count(), NotizBoard::kSlotCount + 2);
    EXPECT_EQ(board.Slot(100).text, "100");
    EXPECT_EQ(board.Slot(101).text, "101");
    EXPECT_TRUE(board.IsFull());
    EXPECT_FALSE(board.AddNote(Stored("new", 0)));
}

TEST_F(NotizBoardTest, BringToFrontShiftsTheNotesAboveDown) {
    board.PlaceAll({Stored("a", 0), Stored("b", 1), Stored("c", 2), Stored("d", 3)});
    board.Select(1);
    // Raising slot 2 moves c to the top and shifts a and b down one slot, marking all three
    // changed, while d below keeps its slot. Raising slot 0 changes nothing.
    board.BringToFront(2);
    EXPECT_EQ(Stack(), "cabd");
    EXPECT_EQ(Changed(), "cab");
    EXPECT_EQ(board.Slot(board.Selected()).text, "b");  // the selection stays on its note
    board.BringToFront(0);
    EXPECT_EQ(Stack(), "cabd");
}

TEST_F(NotizBoardTest, HitTestFindsTheTopmostNoteUnderThePoint) {
    board.PlaceAll({Stored("under", 1, 0, 0), Stored("top", 0, 150, 100)});
    struct HitCase {
        int x, y, slot;
    };
    // A note covers 200 pixels from its corner, the last pixel included. The top note at (150,100)
    // reaches (349,299) but not (350,150), and (200,50) lies just right of the note underneath.
    for (const HitCase& c : {HitCase{10, 10, 1}, HitCase{160, 110, 0}, HitCase{199, 199, 0}, HitCase{349, 299, 0},
                             HitCase{350, 150, -1}, HitCase{149, 99, 1}, HitCase{200, 50, -1}, HitCase{-1, 5, -1}})
        EXPECT_EQ(board.HitTest(c.x, c.y), c.slot) << c.x << "," << c.y;
}

struct MoveCase {
    const char* name;
    int toX, toY;
    int areaWidth, areaHeight;
    int x, y;
    bool moved;
};

class NotizBoardMoveTest : public NotizBoardTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NotizBoardMoveTest, NotesStayInsideTheArea) {
    board.PlaceAll({Stored("a", 0, 100, 100)});
    const MoveCase& c = GetParam();
    EXPECT_EQ(board.MoveNote(0, c.toX, c.toY, c.areaWidth, c.areaHeight), c.moved);
    EXPECT_EQ(board.Slot(0).x, c.x);
    EXPECT_EQ(board.Slot(0).y, c.y);
    EXPECT_EQ(board.Slot(0).changed, c.moved);
}

// A note is kept between 0 and the area size less 200, so a 600 by 400 area allows at most
// (400,200). With a 300-wide area, the target 130 clamps to 100, the note's current place, so the
// move reports false. An area narrower than a note gives -50, with the right edge winning over the
// left.
INSTANTIATE_TEST_SUITE_P(Cases, NotizBoardMoveTest,
                         ::testing::Values(MoveCase{"Inside", 130, 90, 600, 400, 130, 90, true},
                                           MoveCase{"PastLeftAndTop", -40, -7, 600, 400, 0, 0, true},
                                           MoveCase{"PastRightAndBottom", 550, 390, 600, 400, 400, 200, true},
                                           MoveCase{"ExactlyAtTheEdges", 400, 200, 600, 400, 400, 200, true},
                                           MoveCase{"SamePlace", 100, 100, 600, 400, 100, 100, false},
                                           MoveCase{"PastAnEdgeItTouches", 130, 100, 300, 300, 100, 100, false},
                                           MoveCase{"AreaSmallerThanANote", 5, 5, 150, 250, -50, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotizBoardTest, AddNoteTakesTheFirstFreeSlotAndComesToTheTop) {
    board.PlaceAll({Stored("a", 0), Stored("b", 1), Stored("d", 3)});
    // c asks for slot 0, so it goes on top and a and b shift down into the free slot 2, leaving d
    // at 3. The added note is selected.
    ASSERT_TRUE(board.AddNote(Stored("c", 0)));
    EXPECT_EQ(Stack(), "cabd");
    EXPECT_EQ(board.Selected(), 0);
}

TEST_F(NotizBoardTest, TheTopNoteDeletedLeavesItsSlotToTheNextNewNote) {
    board.PlaceAll({Stored("a", 0), Stored("b", 1), Stored("c", 2)});
    board.Select(0);
    // Removing the selected top note empties its slot and clears the selection. The next new note
    // fills that gap without shifting b and c.
    board.RemoveSlot(0);
    EXPECT_EQ(board.Selected(), -1);
    EXPECT_EQ(Stack(), "-bc");
    ASSERT_TRUE(board.AddNote(Stored("n", 0)));
    EXPECT_EQ(Stack(), "nbc");
    EXPECT_EQ(Changed(), "n");
}

TEST_F(NotizBoardTest, TabBringsEveryNoteUpOnceInTurn) {
    board.PlaceAll({Stored("a", 0), Stored("b", 2), Stored("c", 3)});
    std::string forward;
    for (int i = 0; i < 4; ++i) {
        // Each call brings the next note to slot 0 and selects it. Four forward steps show every
        // note once before a returns, and backward steps go the other way round.
        ASSERT_TRUE(board.SelectNext(false));
        ASSERT_EQ(board.Selected(), 0);
        forward += board.Slot(0).text;
    }
    EXPECT_EQ(forward, "acba");
    std::string backward;
    for (int i = 0; i < 3; ++i) {
        board.SelectNext(true);
        backward += board.Slot(0).text;
    }
    EXPECT_EQ(backward, "bca");

    NotizBoard empty;
    EXPECT_FALSE(empty.SelectNext(false));
    EXPECT_EQ(empty.Selected(), -1);
}

TEST_F(NotizBoardTest, LeavingWritesOnlyChangedNotesAndReopensTheSameBoard) {
    board.PlaceAll({Stored("a", 0, 10, 10), Stored("b", 1, 20, 20), Stored("c", 2, 30, 30), Stored("d", 3, 40, 40)});
    board.BringToFront(2);                  // c a b d
    board.MoveNote(0, 300, 200, 800, 600);  // c moved
    // "d" kept its slot and place. Its record changes behind the board's back:
    // a rewrite from the board would undo that.
    CNotiz untouched;
    ASSERT_TRUE(untouched.Load(board.Slot(3).recordId));
    untouched.x = 77;
    ASSERT_TRUE(untouched.Save());
    // d is not marked changed, so saving leaves its record, edited to x 77, alone.
    SaveBoardChanges(board);
    ASSERT_TRUE(untouched.Load(untouched.GetRecordId()));
    EXPECT_EQ(untouched.x, 77);

    // The reopened board takes its stack from the file, so matching slots prove that the saved
    // stack indexes and places were written; no slot starts out changed.
    NotizBoard reopened;
    reopened.PlaceAll(LoadNotes());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(reopened.Slot(slot).recordId, board.Slot(slot).recordId) << slot;
        EXPECT_EQ(reopened.Slot(slot).x, board.Slot(slot).x) << slot;
        EXPECT_EQ(reopened.Slot(slot).y, board.Slot(slot).y) << slot;
    }
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(reopened.Slot(slot).changed) << slot;
    EXPECT_EQ(reopened.Slot(3).recordId, untouched.GetRecordId());
    EXPECT_EQ(reopened.Slot(0).x, 300);

    // Nothing changed since: leaving again writes nothing.
    untouched.x = 88;
    ASSERT_TRUE(untouched.Save());
    // Nothing on the reopened board is changed, so this save must not overwrite the 88 just
    // written.
    SaveBoardChanges(reopened);
    ASSERT_TRUE(untouched.Load(untouched.GetRecordId()));
    EXPECT_EQ(untouched.x, 88);
}

}  // namespace
}  // namespace orvalo
