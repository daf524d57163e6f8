#pragma once
// The toolkit's theme: 60 colour slots and 11 metric slots (resource ids of
// cursors and bitmaps) that every owner-drawn control reads, and the drawing
// style level. Slots outside their range read as white or 0 and ignore writes.

#include <string>

#include "gui/platform/draw_types.h"

namespace orvalo {

constexpr int kThemeColorSlots = 60;
constexpr int kThemeMetricSlots = 11;

// Colour slots with a meaning of their own in this program.
enum ThemeColorSlot : int {
    kThemePageBack = 0,
    kThemeDialogBack = 3,
    kThemePanel = 4,
    kThemeDialogText = 5,
    kThemePanelFrame = 6,
    kThemeSideBar = 7,
    kThemeButtonFace = 20,
    kThemeButtonText = 21,
    kThemeMenuHighlight = 33,
    kThemeHeadFill = 39,
    kThemeHeadText = 40,
    kThemeListHeaderFill = 42,
    kThemeListHeaderText = 43,
    kThemeLink = 44,
    kThemeFocusRing = 51,
    kThemePageDecoration = 53,  // reads as slot 3 until it has been set
    kThemeRule = 58,
};

enum ThemeMetricSlot : int {
    kThemeHandCursor = 0,
    kThemeCheckBoxImages = 1,
    kThemeProductPicture = 2,
    kThemeSmallImages = 3,
    kThemePrintToolbarImages = 4,
    kThemeSideBarImages = 5,
    kThemeSideBarPrintImages = 6,
    kThemeLabelIcons = 7,
};

Rgb GetThemeColor(int slot);
void SetThemeColor(int slot, Rgb colour);
int GetThemeMetric(int slot);
void SetThemeMetric(int slot, int value);

// Reads up to 60 lines, each a packed colour as a decimal number, into slots 0
// onward; a line that is not a number sets its slot to 0. A file that cannot
// be read changes nothing and gives false.
bool LoadThemeColors(const std::string& path);
// Writes the 60 slots as read, one decimal number and a line feed each.
bool SaveThemeColors(const std::string& path);

// 1 by default; values below 1 are refused. Level 1 draws square frames with
// "Ms Sans Serif"; 2 and above rounded frames with "Ms Shell Dlg"; 3 and above
// adds gradient backgrounds, the smaller heading and disabled-link colours.
int GetStyleLevel();
void SetStyleLevel(int level);
// The dialog face of the current style level.
std::string StyleFaceName();

// Every slot back to its default and the style level back to 1.
void ResetTheme();
// The colours and metrics the program sets when it starts.
void ApplyStartupTheme();

}  // namespace orvalo
