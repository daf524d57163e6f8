#include "gui/toolkit/program_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "gui/platform/font_faces.h"

namespace orvalo {

QIcon OverflowArrowIcon(Qt::Orientation orientation, const QColor& colour) {
    constexpr int kSide = 16;
    QIcon icon;
    for (const double ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(kSide, kSide) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Two chevrons pointing the way the bar goes on, drawn for a horizontal bar.
        if (orientation == Qt::Vertical) {
            painter.translate(kSide, 0);
            painter.rotate(90);
        }
        QPainterPath arrows;
        for (const double left : {4.5, 8.5}) {
            arrows.moveTo(left, 4.5);
            arrows.lineTo(left + 3.5, 8);
            arrows.lineTo(left, 11.5);
        }
        painter.drawPath(arrows);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = widget != nullptr ? widget->palette() : QApplication::palette();
        return OverflowArrowIcon(icon == SP_ToolBarHorizontalExtensionButton ? Qt::Horizontal : Qt::Vertical,
                                 palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void InstallProgramStyle() {
    QApplication::setStyle(new ProgramStyle);
    // Menus, toolbars and the status bar use the dialogs' face at the desktop's size,
    // so that the window shows one face throughout (and loads one).
    QFont font = QApplication::font();
    font.setFamilies({ResolveFontFace("Ms Shell Dlg").family});
    QApplication::setFont(font);
}

}  // namespace orvalo
