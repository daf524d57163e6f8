#pragma once
// The program's pictures by the resource ids its texts and controls use. Each
// picture is drawn from the SVG files under resources/images at the device
// pixel ratio asked for, so it is sharp on every screen: at 100 % and 200 %
// the drawings made at build time, at other scales the SVG module (without
// it, the 200 % drawing scaled). A strip's images are the files of one folder, named by their index
// ("07-new-appointment.svg" is image 7); an index without a file stays empty.
//
//   102, 153, 184  the 16 x 16 command images (menus, toolbars, lists)
//   104            the six 13 x 13 check-box images
//   113            the four 32 x 32 message-box icons
//   147            the seven 32 x 32 pictures of the options page
//   175            the three 32 x 32 task states (open, done, important)
//   135            the four 48 x 48 season pictures of the month view (spring first)
//   165            the 16 x 16 symbols of the month view (0 more entries, 2 done)
//   24595          the six 16 x 16 flags of the language list (German first)
//   cursor 101     the hand shown over links
//
// Every other id is a picture of its own, "bitmaps/<id>-<name>.svg", at the
// size its SVG declares (the calendar buttons, the about box's picture ...).

#include <QCursor>

#include "gui/platform/bitmap.h"

namespace orvalo {

// A null bitmap for an id without a picture. The bitmap is named "bitmap <id>".
Bitmap LoadBitmapResource(int id, double devicePixelRatio = 1.0);

// The cursor of a cursor resource id; the arrow for an unknown id.
QCursor LoadCursorResource(int id);

constexpr int kCommandImagesBitmap = 184;
constexpr int kCheckBoxBitmap = 104;
constexpr int kMessageIconsBitmap = 113;
constexpr int kHandCursor = 101;
constexpr int kLanguageFlagsBitmap = 24595;
constexpr int kSeasonPicturesBitmap = 135;
constexpr int kMonthSymbolsBitmap = 165;

}  // namespace orvalo
