#pragma once
// The program's texts name Windows faces; here they become installed ones.
// "Ms Shell Dlg", "Ms Shell Dlg 2" and "MS Sans Serif" are the desktop's
// sans-serif face (Liberation Sans, else DejaVu Sans, else the system's), "Arial"
// is Liberation Sans (the widths the print document measures with), and
// "Segoe Script" is a handwriting face when one is installed, else the sans
// face in italics. Other names are passed on as they are.

#include <QFont>
#include <QString>
#include <QStringList>

#include <string_view>

#include "gui/platform/draw_types.h"

namespace orvalo {

struct ResolvedFace {
    QString family;
    bool italic = false;
};

ResolvedFace ResolveFontFace(std::string_view face);

// The face "Segoe Script" becomes among the installed families: the first
// handwriting face of the program's list, else the sans face in italics.
ResolvedFace HandwritingFace(const QStringList& installed);

// A QFont of the font's pixel size, weight and attributes (angle aside).
QFont MakeQFont(const FontSpec& fontSpec);

}  // namespace orvalo
