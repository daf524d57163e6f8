/*
 * Keeps one process-wide theme that every getter and setter reads or writes after a range check.
 * Slot 53 is special: until something writes it, reading it returns slot 3's current colour.
 * Colours load from and save to a text file holding one decimal number per line. ResetTheme
 * replaces the whole state, while ApplyStartupTheme overwrites only some slots.
 */
#include "gui/toolkit/theme.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <sstream>

#include "core/util/atomic_file.h"
#include "core/util/ini_file.h"

namespace orvalo {
namespace {

constexpr std::array<Rgb, kThemeColorSlots> kDefaultColors = {{
    {211, 217, 230}, {0, 0, 0},       {128, 128, 128}, {190, 197, 209}, {230, 230, 230},  // 0-4
    {0, 0, 0},       {128, 128, 128}, {190, 197, 209}, {0, 0, 0},       {128, 128, 128},  // 5-9
    {190, 197, 209}, {230, 230, 230}, {250, 250, 250}, {210, 210, 210}, {0, 0, 0},        // 10-14
    {0, 0, 255},     {245, 245, 245}, {0, 0, 0},       {200, 215, 225}, {0, 0, 0},        // 15-19
    {250, 250, 250}, {0, 0, 0},       {200, 200, 200}, {240, 240, 240}, {160, 160, 160},  // 20-24
    {20, 40, 80},    {255, 170, 140}, {20, 40, 220},   {240, 240, 240}, {200, 200, 200},  // 25-29
    {0, 0, 0},       {200, 200, 200}, {8, 36, 107},    {181, 190, 214}, {128, 128, 128},  // 30-34
    {230, 230, 230}, {240, 240, 240}, {0, 0, 0},       {0, 0, 0},       {40, 77, 130},    // 35-39
    {255, 255, 255}, {128, 128, 128}, {40, 77, 130},   {255, 255, 255}, {20, 60, 255},    // 40-44
    {255, 0, 0},     {0, 0, 0},       {255, 255, 255}, {255, 170, 140}, {0, 0, 0},        // 45-49
    {153, 180, 209}, {183, 231, 250}, {190, 197, 209}, {0, 0, 0},       {0, 40, 120},     // 50-54
    {128, 128, 128}, {230, 230, 230}, {0, 0, 0},       {0, 40, 120},    {0, 0, 0},        // 55-59
}};

constexpr std::array<int, kThemeMetricSlots> kDefaultMetrics = {101, 104, 107, 102, 108, 103, 102, 0, 0, 0, 0};

struct ThemeState {
    // Default colours indexed by slot, copied into each fresh state.
    std::array<Rgb, kThemeColorSlots> colors = kDefaultColors;
    std::array<int, kThemeMetricSlots> metrics = kDefaultMetrics;
    // Any write to slot 53 sets this, even a write of its default value; only ResetTheme clears
    // it.
    bool decorationSet = false;
    int styleLevel = 1;
};

ThemeState& State() {
    // A function-local static is built on first call, so callers in other translation units never
    // see it before its defaults are in place.
    static ThemeState state;
    return state;
}

bool InRange(int slot, int count) { return slot >= 0 && slot < count; }

// The leading decimal number of a line as an unsigned packed colour; a line
// without one gives 0.
std::uint32_t LineValue(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    if (line[i] == '+') ++i;
    std::uint64_t value = 0;
    // Skips leading blanks and tabs and one plus sign, then reads digits and saturates at
    // 0xFFFFFFFF. "  +255x" gives 255, "-5" and an empty line give 0, and "99999999999" gives
    // 4294967295.
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(line[i] - '0'), 0xFFFFFFFFu);
    return static_cast<std::uint32_t>(value);
}

}  // namespace

Rgb GetThemeColor(int slot) {
    if (!InRange(slot, kThemeColorSlots)) return Rgb(255, 255, 255);
    const ThemeState& state = State();
    // This follows slot 3, so changing slot 3 also changes what slot 53 shows until slot 53 is
    // set.
    if (slot == kThemePageDecoration && !state.decorationSet) return state.colors[kThemeDialogBack];
    return state.colors[static_cast<std::size_t>(slot)];
}

void SetThemeColor(int slot, Rgb colour) {
    if (!InRange(slot, kThemeColorSlots)) return;
    State().colors[static_cast<std::size_t>(slot)] = colour;
    if (slot == kThemePageDecoration) State().decorationSet = true;
}

int GetThemeMetric(int slot) {
    return InRange(slot, kThemeMetricSlots) ? State().metrics[static_cast<std::size_t>(slot)] : 0;
}

void SetThemeMetric(int slot, int value) {
    if (InRange(slot, kThemeMetricSlots)) State().metrics[static_cast<std::size_t>(slot)] = value;
}

bool LoadThemeColors(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    std::istringstream lines(bytes);
    std::string line;
    // Stops after 60 lines or at the end of the file, and slots past the last line keep their
    // values. Each line goes through SetThemeColor, so a file of 54 lines or more marks slot 53 as
    // set.
    for (int slot = 0; slot < kThemeColorSlots && std::getline(lines, line); ++slot)
        SetThemeColor(slot, Rgb::FromColorRef(LineValue(line)));
    return true;
}

bool SaveThemeColors(const std::string& path) {
    std::string bytes;
    // Reads through GetThemeColor, so an unset slot 53 is saved as slot 3's colour, and reloading
    // the file then marks it set.
    for (int slot = 0; slot < kThemeColorSlots; ++slot) bytes += std::to_string(GetThemeColor(slot).ToColorRef()) + "\n";
    return WriteFileAtomically(path, bytes);
}

int GetStyleLevel() { return State().styleLevel; }

void SetStyleLevel(int level) {
    if (level > 0) State().styleLevel = level;
}

std::string StyleFaceName() { return GetStyleLevel() >= 2 ? "Ms Shell Dlg" : "Ms Sans Serif"; }

// Assigning a fresh state restores every default, clears the slot 53 flag and puts the level back
// to 1.
void ResetTheme() { State() = ThemeState{}; }

void ApplyStartupTheme() {
    // Slot 53 is left alone, so it still reads as slot 3, which becomes 245, 245, 245 here.
    SetThemeColor(0, Rgb(255, 255, 255));
    SetThemeColor(4, Rgb(255, 255, 255));
    SetThemeColor(3, Rgb(245, 245, 245));
    SetThemeColor(20, Rgb(255, 255, 255));
    SetThemeColor(21, Rgb(0, 0, 0));
    SetThemeColor(42, Rgb(170, 190, 220));
    SetThemeColor(43, Rgb(0, 0, 0));
    SetThemeColor(7, Rgb(255, 255, 255));
    SetThemeMetric(2, 191);
    SetThemeMetric(6, 153);
    SetThemeMetric(3, 184);
}

}  // namespace orvalo
