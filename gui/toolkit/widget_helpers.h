#pragma once
// Small conversions between the program's UTF-8 texts and colours and Qt's.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>

#include "gui/platform/draw_types.h"

namespace orvalo {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }
inline QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }
inline QRect ToQRect(const PxRect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }
inline PxRect FromQRect(const QRect& rect) { return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }
inline PxPoint FromQPoint(const QPoint& point) { return {point.x(), point.y()}; }

// The average of two colours, channel by channel.
constexpr Rgb MixColours(Rgb a, Rgb b) { return Rgb((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2); }

}  // namespace orvalo
