#pragma once
// Which 16 x 16 image of the toolkit's image strip belongs to a menu command.
// 200 entries; the upper 16 bits hold the command id (0 = free entry), the
// lower 16 bits the image index.

#include <cstdint>

namespace orvalo {

constexpr int kCommandImageSlots = 200;

// Sets the command's image and returns the entry's index. A negative image
// frees an existing entry's command (its image half keeps the low 16 bits of
// the value) and never takes a new entry; 200 when nothing was stored.
int SetCommandImage(int command, int image);
// The image of the command's first entry, or -1 when it has none.
int GetCommandImage(int command);
// Clears every entry.
void ClearCommandImages();
std::uint32_t CommandImageEntry(int index);

}  // namespace orvalo
