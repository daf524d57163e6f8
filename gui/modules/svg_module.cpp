// The SVG module: draws the program's SVG pictures at scales that were not
// drawn at build time. Loaded on the first such picture, so the program
// itself does not link Qt Svg.

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

extern "C" __attribute__((visibility("default"))) bool orvalo2_draw_svg(const QByteArray* source, QPainter* painter,
                                                                       const QRectF* target) {
    QSvgRenderer renderer(*source);
    if (!renderer.isValid()) return false;
    renderer.render(painter, *target);
    return true;
}
