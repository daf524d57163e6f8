/*
 * Keeps a fixed table of 200 packed entries that map a menu command to its image index. Lookups
 * and updates scan it from index 0, so a command's first entry wins, and an entry whose command
 * half is 0 counts as free.
 */
#include "core/app/command_images.h"

#include <array>

namespace orvalo {
namespace {
std::array<std::uint32_t, kCommandImageSlots> entries{};

std::uint32_t CommandHalf(std::uint32_t entry) { return entry >> 16; }
}  // namespace

int SetCommandImage(int command, int image) {
    const auto commandBits = static_cast<std::uint32_t>(command) & 0xFFFFu;
    const auto imageBits = static_cast<std::uint32_t>(image) & 0xFFFFu;
    for (int i = 0; i < kCommandImageSlots; ++i) {
        std::uint32_t& entry = entries[static_cast<std::size_t>(i)];
        if (CommandHalf(entry) != commandBits) continue;
        // Freeing clears the command half. The next line then stores the low 16 bits of the
        // negative image, so -1 leaves 0x0000FFFF.
        if (image < 0) entry &= 0xFFFFu;
        entry = (entry & 0xFFFF0000u) | imageBits;
        return i;
    }
    if (image < 0) return kCommandImageSlots;
    for (int i = 0; i < kCommandImageSlots; ++i) {
        std::uint32_t& entry = entries[static_cast<std::size_t>(i)];
        if (CommandHalf(entry) != 0) continue;
        // For command 32879 and image 42 this stores 0x806F002A.
        entry = (commandBits << 16) | imageBits;
        return i;
    }
    return kCommandImageSlots;
}

int GetCommandImage(int command) {
    const auto commandBits = static_cast<std::uint32_t>(command) & 0xFFFFu;
    if (commandBits == 0) return -1;
    for (std::uint32_t entry : entries)
        if (CommandHalf(entry) == commandBits) return static_cast<int>(entry & 0xFFFFu);
    return -1;
}

void ClearCommandImages() { entries.fill(0); }

std::uint32_t CommandImageEntry(int index) {
    return index >= 0 && index < kCommandImageSlots ? entries[static_cast<std::size_t>(index)] : 0;
}

}  // namespace orvalo
