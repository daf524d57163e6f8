/*
 * Keeps the hundred appointment groups in memory, reads them from and writes them to the groups
 * file, and turns the used slots into combo box and list box items. Get builds the table once and
 * loads it on its first call. Load always falls back to the defaults first and then lays the
 * file's lines over them, so a reload drops edits that were not saved. Save writes every slot back
 * in a single atomic step. The free colour helpers derive the text, light and dark shades for an
 * entry drawn in its group's colour.
 */
#include "core/calendar/gruppen_liste.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <limits>

#include "core/app/base_folder.h"
#include "core/util/atomic_file.h"
#include "core/util/cp1252.h"
#include "core/util/file_error.h"
#include "core/util/ini_file.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

// Five consecutive string ids starting here name the default groups, paired by position with
// kDefaultColors; SetDefaults takes its count from that array, so names and colours must grow
// together.
constexpr int kFirstDefaultNameId = 2064;  // "Normal", "Wichtig", "Privat", "Geschäftlich", "Geburtstag"
constexpr std::uint32_t kDefaultColors[] = {0x008CFF, 0x0000A8, 0x007800, 0x783800, 0x00DCFF};
constexpr int kAllGroupsTextId = 1045;
constexpr int kNewGroupTextId = 1025;

// Strips only space characters, not tabs, at both ends; a text made only of spaces becomes empty.
std::string TrimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The leading decimal number, as the colour field has always been read: no
// digits give 0, a value beyond 32 bits the largest one.
std::uint32_t ReadColor(const std::string& field) {
    const std::string digits = TrimSpaces(field);
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        // Each step is clamped before the next multiplication, so the 64-bit value cannot
        // overflow: "123x" gives 123, "-5" gives 0, and "99999999999" stops at 0xFFFFFFFF.
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'),
                                        std::numeric_limits<std::uint32_t>::max());
    }
    return static_cast<std::uint32_t>(value);
}

// Shift 0 selects red, 8 green and 16 blue in the 0x00BBGGRR layout; FromChannels puts them back
// in the same places.
int Channel(std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFFu); }

std::uint32_t FromChannels(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
}

}  // namespace

CGruppenListe::CGruppenListe() { SetDefaults(); }

CGruppenListe& CGruppenListe::Get() {
    // Constructed with the defaults once. loaded_ is set before Load, so a failed load is not
    // retried on later calls and the defaults stay in use.
    static CGruppenListe table;
    if (!table.loaded_) {
        table.loaded_ = true;
        table.Load();
    }
    return table;
}

std::string CGruppenListe::GetFileName() const {
    if (fileName_.empty() || fileName_.front() == '/') return fileName_;
    return DataFilePath(fileName_);
}

void CGruppenListe::SetDefaults() {
    for (Slot& slot : slots_) slot = Slot{};
    for (int i = 0; i < static_cast<int>(std::size(kDefaultColors)); ++i) {
        slots_[static_cast<std::size_t>(i)] = Slot{LoadText(kFirstDefaultNameId + i), kDefaultColors[i]};
    }
}

bool CGruppenListe::Load() {
    // Resetting first means slots the file does not cover, and slots edited since the last load,
    // return to the defaults instead of keeping earlier values.
    SetDefaults();
    loaded_ = true;
    const std::string path = GetFileName();
    if (path.empty()) return false;
    std::string bytes;
    const int failure = ReadRegularFile(path, kMaxSettingsFileBytes, bytes);
    if (failure == ENOENT || failure == ENOTDIR) return true;  // no file yet: the defaults hold
    if (failure != 0) {
        ShowFileError(path, failure);
        return false;
    }
    LoadBytes(bytes);
    return true;
}

void CGruppenListe::LoadBytes(std::string_view bytes) {
    std::size_t begin = 0;
    // Line n fills slot n; lines past the hundredth are ignored, and a last line without a newline
    // still counts.
    for (int line = 0; line < kSlotCount && begin < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        std::string text(bytes.substr(begin, end - begin));
        begin = end + 1;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        text = TrimSpaces(text);
        const std::size_t separator = text.find(';');
        // With no ';' the slot keeps what it holds, so an empty line does not free a default
        // group.
        if (separator == std::string::npos) continue;
        const std::size_t next = text.find(';', separator + 1);
        Slot& slot = slots_[static_cast<std::size_t>(line)];
        slot.name = Cp1252ToUtf8(text.substr(0, separator));
        // The colour field ends at a second ';', so further fields are ignored: "Urlaub;255;x"
        // gives the name "Urlaub" and the colour 255.
        slot.color = ReadColor(text.substr(separator + 1, next == std::string::npos ? std::string::npos
                                                                                     : next - separator - 1));
    }
}

bool CGruppenListe::Save() const {
    const std::string path = GetFileName();
    if (path.empty()) return false;
    std::string bytes;
    // Free slots are written too, as ";colour". LoadBytes reads such a line back as an empty name,
    // so those slots stay free and line n still belongs to slot n.
    for (const Slot& slot : slots_) {
        std::string name = Utf8ToCp1252(slot.name);
        std::erase(name, ';');
        char number[16];
        // Sixteen bytes hold the at most ten digits of any 32-bit value, so to_chars cannot run
        // out of room here.
        const auto written = std::to_chars(number, number + sizeof number, slot.color);
        bytes += name + ";" + std::string(number, written.ptr) + "\r\n";
    }
    return WriteFileAtomically(path, bytes);
}

std::string CGruppenListe::GetName(int index) const {
    return InRange(index) ? slots_[static_cast<std::size_t>(index)].name : std::string();
}

void CGruppenListe::SetName(int index, const std::string& name) {
    if (InRange(index)) slots_[static_cast<std::size_t>(index)].name = name;
}

std::uint32_t CGruppenListe::GetColor(int index) const {
    return InRange(index) ? slots_[static_cast<std::size_t>(index)].color : kWhite;
}

void CGruppenListe::SetColor(int index, std::uint32_t color) {
    if (InRange(index)) slots_[static_cast<std::size_t>(index)].color = color;
}

bool CGruppenListe::IsFree(int index) const { return InRange(index) && slots_[static_cast<std::size_t>(index)].name.empty(); }

int CGruppenListe::FindFree() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (IsFree(i)) return i;
    return -1;
}

std::vector<GroupItem> CGruppenListe::ComboBoxItems(bool withNewGroup, bool withAllGroups) const {
    std::vector<GroupItem> items;
    if (withAllGroups) items.push_back(GroupItem{LoadText(kAllGroupsTextId), kWhite, kAllGroupsValue});
    const std::vector<GroupItem> used = ListBoxItems();
    items.insert(items.end(), used.begin(), used.end());
    // The new-group entry is offered only while a free slot exists, never when all 100 are in use.
    if (withNewGroup && FindFree() >= 0) items.push_back(GroupItem{LoadText(kNewGroupTextId), kNoSwatchColor, kNewGroupValue});
    return items;
}

std::vector<GroupItem> CGruppenListe::ListBoxItems() const {
    std::vector<GroupItem> items;
    for (int i = 0; i < kSlotCount; ++i)
        if (!IsFree(i)) items.push_back(GroupItem{GetName(i), GetColor(i), i});
    return items;
}

std::uint32_t ContrastTextColor(std::uint32_t color) {
    // With channels 200, 200 and 40 the sum is 440, which gives black text; with 128 in each
    // channel it is 384, which gives white.
    return Channel(color, 0) + Channel(color, 8) + Channel(color, 16) >= 432 ? 0x000000 : 0xFFFFFF;
}

std::uint32_t LightenColor(std::uint32_t color) {
    // Each channel is clamped on its own: 250 becomes 255 while 10 becomes 42.
    return FromChannels(std::min(Channel(color, 0) + 32, 255), std::min(Channel(color, 8) + 32, 255),
                        std::min(Channel(color, 16) + 32, 255));
}

std::uint32_t DarkenColor(std::uint32_t color) {
    return FromChannels(std::max(Channel(color, 0) - 32, 0), std::max(Channel(color, 8) - 32, 0),
                        std::max(Channel(color, 16) - 32, 0));
}

}  // namespace orvalo
