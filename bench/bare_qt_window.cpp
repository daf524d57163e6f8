// The yardstick of the start-up benchmark: a bare Qt Widgets window that
// opens, paints once and ends.

#include <QApplication>
#include <QWidget>

#include "first_paint_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintWindow<QWidget> window;
    window.setWindowTitle("Orvalo2");
    window.showMaximized();
    return app.exec();
}
