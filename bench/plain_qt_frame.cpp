// A second yardstick of the start-up benchmark: the kinds of widgets the main
// window is made of, straight from Qt with nothing of the program: a menu bar
// of six menus with images, a toolbar of eight buttons with labels, a list of
// four groups of six functions and a status bar. It shows what the first text
// and the stock widgets cost before the program reads or draws anything.

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "first_paint_window.h"

namespace {

QIcon SquareIcon() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 90, 160));
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintWindow<QMainWindow> window;
    window.setWindowTitle("Orvalo2");
    const QIcon icon = SquareIcon();
    for (const char* title : {"Programm", "Termine", "Ansicht", "Extras", "Fenster", "Hilfe"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 1; i <= 8; ++i) menu->addAction(icon, QStringLiteral("Eintrag %1").arg(i));
    }
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Seite"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int i = 1; i <= 8; ++i) toolbar->addAction(icon, QStringLiteral("Knopf %1").arg(i));
    auto* list = new QTreeWidget;
    list->setHeaderHidden(true);
    for (int group = 1; group <= 4; ++group) {
        auto* item = new QTreeWidgetItem(list, QStringList(QStringLiteral("Gruppe %1").arg(group)));
        for (int i = 1; i <= 6; ++i) new QTreeWidgetItem(item, QStringList(QStringLiteral("Funktion %1").arg(i)));
    }
    list->expandAll();
    window.setCentralWidget(list);
    window.statusBar()->showMessage(QStringLiteral("Bereit"));
    window.showMaximized();
    return app.exec();
}
