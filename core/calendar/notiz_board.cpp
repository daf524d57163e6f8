/*
 * Keeps the stack of notes as a vector of slots, with slot 0 on top. PlaceAll fills it from
 * LoadNotes. AddNote, BringToFront, MoveNote and SelectNext reorder or move notes and set changed
 * marks, and selected_ is shifted with each rotation so that it stays on the same note.
 * SaveBoardChanges reloads the file, matches each record to its slot by record id and saves only
 * the marked ones.
 */
#include "core/calendar/notiz_board.h"

#include <algorithm>
#include <utility>

namespace orvalo {

NotizBoard::NotizBoard() : slots_(kSlotCount) {}

const NotizSlot& NotizBoard::Slot(int slot) const {
    // A number outside the board gets a shared static empty slot, so the returned reference stays
    // valid.
    static const NotizSlot empty;
    return IsSlot(slot) ? slots_[static_cast<std::size_t>(slot)] : empty;
}

int NotizBoard::Count() const {
    const auto occupied = [](const NotizSlot& s) { return !s.IsEmpty(); };
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), occupied));
}

void NotizBoard::SetNoteSize(int width, int height) {
    // Negative sizes are stored as 0.
    noteWidth_ = std::max(0, width);
    noteHeight_ = std::max(0, height);
}

void NotizBoard::Place(const CNotiz& note, int slot) {
    if (!IsSlot(slot)) return;
    NotizSlot& target = slots_[static_cast<std::size_t>(slot)];
    target.recordId = note.GetRecordId();
    target.text = note.text;
    target.x = note.x;
    target.y = note.y;
}

int NotizBoard::FirstEmptySlot() const {
    for (int slot = 0; slot < SlotCount(); ++slot)
        if (slots_[static_cast<std::size_t>(slot)].IsEmpty()) return slot;
    return -1;
}

void NotizBoard::PlaceAll(const std::vector<CNotiz>& notes) {
    // The first note that names a slot keeps it; the others wait for a free one.
    std::vector<const CNotiz*> homeless;
    for (const CNotiz& note : notes) {
        const int wanted = note.stackIndex;
        // A note keeps its named slot only when the slot lies on the board, is still empty and the
        // note has a non-zero record id.
        if (wanted >= 0 && wanted < kSlotCount && Slot(wanted).IsEmpty() && note.GetRecordId() != 0)
            Place(note, wanted);
        else
            homeless.push_back(&note);
    }
    for (const CNotiz* note : homeless) {
        int slot = FirstEmptySlot();
        if (slot < 0) {
            // When every slot is taken the board grows by one slot, so SlotCount can exceed
            // kSlotCount.
            slots_.emplace_back();
            slot = SlotCount() - 1;
        }
        Place(*note, slot);
        // The file names another slot; leaving the board writes this one.
        slots_[static_cast<std::size_t>(slot)].changed = true;
    }
}

void NotizBoard::BringToFront(int slot) {
    if (!IsSlot(slot) || slot == 0) return;
    const auto first = slots_.begin();
    // Rotating [0, slot] moves the slot's note to the front and the notes above it down by one:
    // with slot 3, [A, B, C, D] becomes [D, A, B, C].
    std::rotate(first, first + slot, first + slot + 1);
    for (int i = 0; i <= slot; ++i) slots_[static_cast<std::size_t>(i)].changed = true;
    // The selection follows its note: the moved note ends at 0, a note that was above it moves
    // down one, and one below it stays put.
    if (selected_ == slot) selected_ = 0;
    else if (selected_ >= 0 && selected_ < slot) ++selected_;
}

int NotizBoard::HitTest(int x, int y) const {
    for (int slot = 0; slot < SlotCount(); ++slot) {
        const NotizSlot& s = slots_[static_cast<std::size_t>(slot)];
        // The scan starts at the top slot, so the topmost note that covers the point wins.
        if (!s.IsEmpty() && x >= s.x && x < s.x + noteWidth_ && y >= s.y && y < s.y + noteHeight_) return slot;
    }
    return -1;
}

bool NotizBoard::AddNote(const CNotiz& note) {
    const int slot = FirstEmptySlot();
    // A board grown past kSlotCount by PlaceAll still takes new notes only into the first
    // kSlotCount slots.
    if (slot < 0 || slot >= kSlotCount) return false;
    Place(note, slot);
    BringToFront(slot);
    // A new note is not in the file's stacking yet: even in slot 0 it is written on leaving.
    slots_.front().changed = true;
    selected_ = 0;
    return true;
}

void NotizBoard::RemoveSlot(int slot) {
    if (!IsSlot(slot)) return;
    // The other notes are not shifted; the emptied slot stays a gap until a note is added.
    slots_[static_cast<std::size_t>(slot)] = NotizSlot{};
    if (selected_ == slot) selected_ = -1;
}

int NotizBoard::FindSlot(std::uint32_t recordId) const {
    // Id 0 marks an empty slot, so it would otherwise match the first empty slot.
    if (recordId == 0) return -1;
    for (int slot = 0; slot < SlotCount(); ++slot)
        if (slots_[static_cast<std::size_t>(slot)].recordId == recordId) return slot;
    return -1;
}

void NotizBoard::ReadSlot(int slot, CNotiz& note) const {
    if (!IsSlot(slot)) return;
    const NotizSlot& s = slots_[static_cast<std::size_t>(slot)];
    note.text = s.text;
    note.x = s.x;
    note.y = s.y;
}

bool NotizBoard::MoveNote(int slot, int x, int y, int areaWidth, int areaHeight) {
    if (!IsSlot(slot) || Slot(slot).IsEmpty()) return false;
    x = std::max(0, x);
    y = std::max(0, y);
    // The right and bottom edges are clamped after the left and top: in an area 500 wide with
    // notes 120 wide, x 450 becomes 380.
    if (x + noteWidth_ > areaWidth) x = areaWidth - noteWidth_;
    if (y + noteHeight_ > areaHeight) y = areaHeight - noteHeight_;
    NotizSlot& s = slots_[static_cast<std::size_t>(slot)];
    // A place that did not change returns false and leaves the mark as it was.
    if (s.x == x && s.y == y) return false;
    s.x = x;
    s.y = y;
    s.changed = true;
    return true;
}

void NotizBoard::Select(int slot) { selected_ = IsSlot(slot) && !Slot(slot).IsEmpty() ? slot : -1; }

bool NotizBoard::SelectNext(bool backwards) {
    int last = -1;
    for (int slot = 0; slot < SlotCount(); ++slot)
        if (!Slot(slot).IsEmpty()) last = slot;
    if (last < 0) return false;
    // The selection counts as the top note only while slot 0 actually holds a note.
    const bool selectedIsTop = selected_ == 0 && !Slot(0).IsEmpty();
    if (!selectedIsTop) {
        int top = 0;
        while (Slot(top).IsEmpty()) ++top;
        BringToFront(top);
    } else if (!backwards) {
        BringToFront(last);
    } else {
        // The top note goes under all the others: the reverse of bringing the last one up.
        const auto first = slots_.begin();
        // With last = 2, [A, B, C] becomes [B, C, A], and every slot up to last is marked.
        std::rotate(first, first + 1, first + last + 1);
        for (int i = 0; i <= last; ++i) slots_[static_cast<std::size_t>(i)].changed = true;
    }
    selected_ = 0;
    return true;
}

std::string ShownNoteText(std::string text) {
    // Every carriage return is removed, not only those before a line feed.
    std::erase(text, '\r');
    return text;
}

std::vector<CNotiz> LoadNotes() {
    std::vector<CNotiz> notes;
    CNotiz note;
    while (note.NextRecord()) notes.push_back(note);
    return notes;
}

void SaveBoardChanges(const NotizBoard& board) {
    // The enumeration ends before the first write, so no write can meet it half-way.
    for (CNotiz& note : LoadNotes()) {
        const int slot = board.FindSlot(note.GetRecordId());
        // Records the board does not hold, and slots without the mark, are skipped.
        if (slot < 0 || !board.Slot(slot).changed) continue;
        board.ReadSlot(slot, note);
        // The current slot becomes the stacking index, so the next PlaceAll puts the note back
        // there.
        note.stackIndex = slot;
        note.Save();
    }
}

}  // namespace orvalo
