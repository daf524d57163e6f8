// The group table, its file, the item lists of the group boxes and the colour rules.

#include "core/calendar/gruppen_liste.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Splits at each CR LF, so every line must end that way; a final piece without one is kept with "
// <no CR LF>" appended to make the missing ending visible in a failure, and a bare "\n" stays
// inside its line. A file ending in CR LF gives no extra empty line because the loop stops when
// begin reaches the end.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", begin);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(begin) + " <no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

class GruppenTest : public ::testing::Test {
protected:
    // Every test uses gruppen.txt in its own empty temp folder; nothing is written there until
    // Save.
    GruppenTest() { groups.SetFileName(folder / "gruppen.txt"); }

    testutil::TempFolder folder;
    CGruppenListe groups;
};

TEST_F(GruppenTest, WithoutAFileTheDefaultsAreSavedAsHundredLines) {
    ASSERT_TRUE(groups.Load()) << "a missing file is no error";
    EXPECT_EQ(groups.GetName(0), "Normal");
    EXPECT_EQ(groups.GetName(3), "Geschäftlich");
    EXPECT_EQ(groups.GetColor(4), 0x00DCFFu);
    EXPECT_TRUE(groups.IsFree(5));
    ASSERT_TRUE(groups.Save());
    const std::vector<std::string> lines = Lines(folder.Read("gruppen.txt"));
    ASSERT_EQ(lines.size(), 100u);
    // Each line is name;colour with the colour in decimal: slot 0's 0x008CFF is 140 × 256 + 255 =
    // 36095.
    EXPECT_EQ(lines[0], "Normal;36095");
    EXPECT_EQ(lines[1], "Wichtig;168");
    EXPECT_EQ(lines[2], "Privat;30720");
    EXPECT_EQ(lines[3], "Gesch\xE4" "ftlich;7878656") << "Windows-1252";
    EXPECT_EQ(lines[4], "Geburtstag;56575");
    // Free slots are saved as an empty name with white, 0xFFFFFF = 16777215, so the file always
    // holds all 100 slots.
    EXPECT_EQ(lines[5], ";16777215");
    EXPECT_EQ(lines[99], ";16777215");
}

struct LoadRow {
    const char* name;
    std::string file;
    int slot;
    std::string expectedName;
    std::uint32_t expectedColor;
};

// Line n of the file goes to slot n, and a bare "\n" ends a line as CR LF does. A line without ";"
// leaves its slot at the default but still uses up the slot. Blanks at both ends of the line go
// while blanks before the ";" stay in the name; Windows-1252 bytes come back as UTF-8; a third
// piece is ignored and a colour that is no number reads as 0. Slot 0 keeping "Normal" in the last
// row shows a 101st line is not read into slot 0.
const std::vector<LoadRow>& LoadRows() {
    static const std::vector<LoadRow> rows = {
        {"EighthLineIsSlotSeven", std::string(7, '\n') + "Reise;255\r\n", 7, "Reise", 0x0000FF},
        {"LineWithoutSeparatorKeepsTheDefault", "Anders;1\r\nkein Trenner\r\nDrei;3\r\n", 1, "Wichtig", 0x0000A8},
        {"FollowingLineStillGoesToTheNextSlot", "Anders;1\r\nkein Trenner\r\nDrei;3\r\n", 2, "Drei", 3},
        {"SpacesAroundTheLineGo", "  Sport ;  4711  \r\n", 0, "Sport ", 4711},
        {"EmptyNameFreesADefaultSlot", ";16777215\r\n", 0, "", 0xFFFFFF},
        {"WindowsCharacters", "M\xFC" "ller & S\xF6hne;42\n", 0, "Müller & Söhne", 42},
        {"ThirdPieceIsIgnored", "Name;12;34\r\n", 0, "Name", 12},
        {"ColourThatIsNoNumber", "Name;rot\r\n", 0, "Name", 0},
        {"LastLineWithoutLineEnd", "A;1\r\nB;2", 1, "B", 2},
        {"LinesBeyondHundredAreNotRead", std::string(100, '\n') + "Zuviel;1\r\n", 0, "Normal", 0x008CFF},
    };
    return rows;
}

// gtest prints a parameter through this PrintTo overload, so failures show the row name instead of
// the row's bytes.
void PrintTo(const LoadRow& row, std::ostream* out) { *out << row.name; }

class GruppenLoadTest : public GruppenTest, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(GruppenLoadTest, LinesGoToTheirSlots) {
    folder.Write("gruppen.txt", GetParam().file);
    // Slot 50 gets no name from any row's file, so it is free after Load only if Load starts over
    // from the defaults.
    groups.SetName(50, "vorher");
    ASSERT_TRUE(groups.Load());
    EXPECT_EQ(groups.GetName(GetParam().slot), GetParam().expectedName);
    EXPECT_EQ(groups.GetColor(GetParam().slot), GetParam().expectedColor);
    EXPECT_TRUE(groups.IsFree(50)) << "every load starts from the defaults";
}

INSTANTIATE_TEST_SUITE_P(Lines, GruppenLoadTest, ::testing::ValuesIn(LoadRows()), testutil::RowName());

TEST_F(GruppenTest, UnreadableFileKeepsTheDefaults) {
    // A directory where the file should be makes reading fail: Load returns false and the defaults
    // stay. With no file name set, Load and Save both fail.
    std::filesystem::create_directory(folder / "gruppen.txt");
    EXPECT_FALSE(groups.Load());
    EXPECT_EQ(groups.GetName(0), "Normal");
    groups.SetFileName("");
    EXPECT_FALSE(groups.Load());
    EXPECT_FALSE(groups.Save());
}

TEST_F(GruppenTest, SaveLeavesOutSemicolonsAndReplacesTheFile) {
    folder.Write("gruppen.txt", "alt;1\r\n");
    // The ";" inside the name is dropped on saving so the line still splits into name and colour.
    groups.SetName(7, "Reise;Urlaub");
    groups.SetColor(7, 255);
    groups.SetName(99, "Größe");
    ASSERT_TRUE(groups.Save());
    const std::vector<std::string> lines = Lines(folder.Read("gruppen.txt"));
    // The old file's single line is replaced by the full 100-line table, not added to.
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[7], "ReiseUrlaub;255");
    // Größe is written as the Windows-1252 bytes F6 and DF.
    EXPECT_EQ(lines[99], "Gr\xF6\xDF" "e;16777215");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";

    CGruppenListe reread;
    reread.SetFileName(folder / "gruppen.txt");
    // A second list reading the same file gets the names back in UTF-8.
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetName(7), "ReiseUrlaub");
    EXPECT_EQ(reread.GetName(99), "Größe");
}

TEST_F(GruppenTest, ColoursAreWrittenTheSameUnderAGermanLocale) {
    // The old locale is restored before the ASSERT, because a failing ASSERT returns at once and
    // would leave the process in the German locale.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    groups.SetColor(0, 1234567);
    const bool saved = groups.Save();
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(saved);
    EXPECT_EQ(Lines(folder.Read("gruppen.txt"))[0], "Normal;1234567");
}

TEST_F(GruppenTest, SlotsOutsideTheTable) {
    // Slots outside 0..99 are ignored by the setters, read as no name and white, and count as not
    // free. FindFree gives the first free slot: 5 with the defaults and 6 once 5 is named.
    groups.SetName(100, "x");
    groups.SetName(-1, "x");
    groups.SetColor(100, 0);
    EXPECT_EQ(groups.GetName(100), "");
    EXPECT_EQ(groups.GetColor(-1), 0xFFFFFFu);
    EXPECT_FALSE(groups.IsFree(100));
    EXPECT_EQ(groups.FindFree(), 5);
    groups.SetName(5, "Fünf");
    EXPECT_EQ(groups.FindFree(), 6);
}

TEST_F(GruppenTest, ItemListsOfTheBoxes) {
    // Clearing slot 1's name takes it out of every item list; each item carries the name, colour
    // and slot number.
    groups.SetName(1, "");
    groups.SetName(7, "Reise");
    groups.SetColor(7, 255);
    const std::vector<GroupItem> list = {{"Normal", 0x008CFF, 0},
                                         {"Privat", 0x007800, 2},
                                         {"Geschäftlich", 0x783800, 3},
                                         {"Geburtstag", 0x00DCFF, 4},
                                         {"Reise", 255, 7}};
    EXPECT_EQ(groups.ListBoxItems(), list);
    EXPECT_EQ(groups.ComboBoxItems(false, false), list);

    std::vector<GroupItem> full = list;
    // With both flags set, an "Alle Gruppen" entry of value -1 comes first and a "Neue Gruppe
    // anlegen..." entry of value 100 last.
    full.insert(full.begin(), GroupItem{"Alle Gruppen", 0xFFFFFF, -1});
    full.push_back(GroupItem{"Neue Gruppe anlegen...", 0x010101, 100});
    EXPECT_EQ(groups.ComboBoxItems(true, true), full);

    for (int i = 0; i < CGruppenListe::kSlotCount; ++i) groups.SetName(i, "G" + std::to_string(i));
    EXPECT_EQ(groups.FindFree(), -1);
    // With every slot named FindFree finds nothing, and with only the first flag set exactly the
    // 100 slot entries come back, the last with value 99.
    const std::vector<GroupItem> items = groups.ComboBoxItems(true, false);
    ASSERT_EQ(items.size(), 100u) << "no new group when every slot is used";
    EXPECT_EQ(items.back().value, 99);
}

struct ColorRow {
    const char* name;
    std::uint32_t color;
    std::uint32_t contrast;
    std::uint32_t lighter;
    std::uint32_t darker;
};

// LightenColor adds 0x20 to each byte and stops at 0xFF, and DarkenColor takes 0x20 off and stops
// at 0: 0x10E0F0 becomes 0x30FFFF and 0x00C0D0. ContrastTextColor gives black for 0x909090 but
// white for 0x8F9090, where one unit less in the low byte crosses the threshold.
const ColorRow kColors[] = {
    {"NormalOrange", 0x008CFF, 0xFFFFFF, 0x20ACFF, 0x006CDF},
    {"BirthdayYellow", 0x00DCFF, 0x000000, 0x20FCFF, 0x00BCDF},
    {"ExactlyTheThreshold", 0x909090, 0x000000, 0xB0B0B0, 0x707070},
    {"JustBelowTheThreshold", 0x8F9090, 0xFFFFFF, 0xAFB0B0, 0x6F7070},
    {"White", 0xFFFFFF, 0x000000, 0xFFFFFF, 0xDFDFDF},
    {"Black", 0x000000, 0xFFFFFF, 0x202020, 0x000000},
    {"ChannelsApart", 0x10E0F0, 0x000000, 0x30FFFF, 0x00C0D0},
};

void PrintTo(const ColorRow& row, std::ostream* out) { *out << row.name; }

class ColorTest : public ::testing::TestWithParam<ColorRow> {};

TEST_P(ColorTest, Rules) {
    EXPECT_EQ(ContrastTextColor(GetParam().color), GetParam().contrast);
    EXPECT_EQ(LightenColor(GetParam().color), GetParam().lighter);
    EXPECT_EQ(DarkenColor(GetParam().color), GetParam().darker);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorTest, ::testing::ValuesIn(kColors), testutil::RowName());

}  // namespace
}  // namespace orvalo
