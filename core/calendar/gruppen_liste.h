#pragma once
// CGruppenListe: the 100 appointment groups, each a name and a colour
// (0x00BBGGRR). A slot with an empty name is free. The table lives in
// "gruppen.txt" in the data folder: 100 lines "name;colour" in Windows-1252,
// slot 0 first, lines ending in CR LF. The process-wide table is loaded on
// first use; the group dialogs and the editor's new-group entry reload it
// before a change and save it afterwards.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvalo {

// One line of a group combo box or list box: what the GUI puts into its items.
struct GroupItem {
    std::string text;
    std::uint32_t color = 0;
    int value = 0;  // the slot index, or one of the markers below

    bool operator==(const GroupItem&) const = default;
};

class CGruppenListe {
public:
    static constexpr int kSlotCount = 100;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    // Item values and the colour of the new-group entry (drawn without a swatch).
    static constexpr int kAllGroupsValue = -1;
    static constexpr int kNewGroupValue = 100;
    static constexpr std::uint32_t kNoSwatchColor = 0x010101;

    // The default table; file "gruppen.txt" in the data folder.
    CGruppenListe();

    // The process-wide table, loaded on first use.
    static CGruppenListe& Get();

    // The file: DataFilePath(name), or the name itself when it is an absolute path.
    std::string GetFileName() const;
    void SetFileName(const std::string& name) { fileName_ = name; }

    // Every slot free and white, then the five default groups.
    void SetDefaults();
    // Defaults first, then the file's lines over them. A missing file is no
    // error (the defaults stay); false for an empty file name or a file that
    // cannot be read (a folder, FIFO or device, or beyond kMaxSettingsFileBytes,
    // reported through the error sink). A line without ';' leaves its slot at
    // the default.
    bool Load();
    // The file's lines over the slots as they are (Load without the file).
    void LoadBytes(std::string_view bytes);
    // Writes all 100 lines, replacing the file in one step; false on failure.
    // A ';' in a name cannot be written and is left out.
    bool Save() const;
    bool IsLoaded() const { return loaded_; }

    // Empty for an index outside 0..99.
    std::string GetName(int index) const;
    // Ignored outside 0..99.
    void SetName(int index, const std::string& name);
    // White for an index outside 0..99.
    std::uint32_t GetColor(int index) const;
    void SetColor(int index, std::uint32_t color);
    // Whether the slot exists and has no name.
    bool IsFree(int index) const;
    // The lowest free slot, or -1 when all 100 are used.
    int FindFree() const;

    // The items of a group combo box: "Alle Gruppen" first when asked for,
    // then every used slot in index order, then "Neue Gruppe anlegen..." when
    // asked for and a slot is free.
    std::vector<GroupItem> ComboBoxItems(bool withNewGroup, bool withAllGroups) const;
    // The items of the groups dialog's list: every used slot in index order.
    std::vector<GroupItem> ListBoxItems() const;

private:
    struct Slot {
        std::string name;
        std::uint32_t color = kWhite;
    };
    static bool InRange(int index) { return index >= 0 && index < kSlotCount; }

    std::array<Slot, kSlotCount> slots_;
    std::string fileName_ = "gruppen.txt";
    bool loaded_ = false;
};

// Colour rules for an entry drawn in its group's colour (r, g, b its channels).
// Black text when r + g + b >= 432, else white.
std::uint32_t ContrastTextColor(std::uint32_t color);
// Each channel 32 lighter, at most 255.
std::uint32_t LightenColor(std::uint32_t color);
// Each channel 32 darker, at least 0.
std::uint32_t DarkenColor(std::uint32_t color);

}  // namespace orvalo
