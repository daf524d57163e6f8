#pragma once
// NotizBoard: the stack of notes on the notes board. Slot 0 is the top of the
// stack; a slot holds a copy of one note (record id 0 = empty) and whether the
// note was moved or changed its slot since the board was filled, so that only
// those notes are written back when the board is left.
//
// Filling the board puts each note into the slot its stacking index names. A
// note whose slot is taken already, or whose index is outside the board, goes
// into the first free slot instead, and a file with more notes than slots gets
// slots beyond the hundredth: a note is never left off the board.

#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/notiz.h"

namespace orvalo {

struct NotizSlot {
    std::uint32_t recordId = 0;  // 0: empty
    std::string text;
    int x = 0;
    int y = 0;
    bool changed = false;  // moved, or now in another slot than the file says

    bool IsEmpty() const { return recordId == 0; }
};

class NotizBoard {
public:
    static constexpr int kSlotCount = 100;
    static constexpr int kArrowStep = 10;  // pixels an arrow key moves the selected note

    NotizBoard();

    // Every slot (kSlotCount, more only when a file held more notes).
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    // An empty slot for a number outside the board.
    const NotizSlot& Slot(int slot) const;
    int Count() const;
    bool IsFull() const { return Count() >= kSlotCount; }

    // The size of every note: the size of the note picture.
    void SetNoteSize(int width, int height);
    int NoteWidth() const { return noteWidth_; }
    int NoteHeight() const { return noteHeight_; }

    // Record id, text and place of the note into the slot; the changed mark stays as it was.
    void Place(const CNotiz& note, int slot);
    // Fills an empty board with the notes in file order, as described above.
    void PlaceAll(const std::vector<CNotiz>& notes);
    // The slot's note moves to the top; the notes above it move down by one.
    // Every slot that receives another note is marked changed.
    void BringToFront(int slot);
    // The topmost note whose rectangle holds the point; -1 for none.
    int HitTest(int x, int y) const;
    // The note goes into the first empty slot and from there to the top, and
    // is selected. False when the board is full.
    bool AddNote(const CNotiz& note);
    // Empties the slot; the other notes keep their slots.
    void RemoveSlot(int slot);
    int FindSlot(std::uint32_t recordId) const;
    // Text and place of the slot's note into the record.
    void ReadSlot(int slot, CNotiz& note) const;

    // Moves the slot's note so that its top left is (x, y), kept inside an
    // area of the size (left and top edges first, then right and bottom).
    // True and marked changed when the note's place changed.
    bool MoveNote(int slot, int x, int y, int areaWidth, int areaHeight);

    int Selected() const { return selected_; }
    // -1 or an empty slot selects nothing.
    void Select(int slot);
    // The next note after the top one, brought to the top and selected (the
    // bottom note with `backwards`): repeated, every note comes up once. With
    // nothing selected the top note is selected. False when the board is empty.
    bool SelectNext(bool backwards);

private:
    bool IsSlot(int slot) const { return slot >= 0 && slot < SlotCount(); }
    int FirstEmptySlot() const;

    std::vector<NotizSlot> slots_;
    int selected_ = -1;
    int noteWidth_ = 0;
    int noteHeight_ = 0;
};

// A note's text as the board and the editor show it: line breaks typed on
// Windows carry a carriage return that would show as a box.
std::string ShownNoteText(std::string text);

// The notes of the record file in file order.
std::vector<CNotiz> LoadNotes();
// Writes place and stacking index of every note whose slot is marked changed;
// the others are not touched. Notes the board does not hold are left alone.
void SaveBoardChanges(const NotizBoard& board);

}  // namespace orvalo
