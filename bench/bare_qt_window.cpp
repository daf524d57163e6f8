// The yardstick of the start-up benchmark: a bare Qt Widgets window that
// opens, paints once and ends.

#include <QApplication>
#include <QWidget>

#include "gui/platform/first_paint_report.h"

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (painted_) return;
        painted_ = true;
        QMetaObject::invokeMethod(
            qApp, [] { orvalo::ReportFirstPaint(); QApplication::exit(0); }, Qt::QueuedConnection);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle("Orvalo2");
    window.showMaximized();
    return app.exec();
}
