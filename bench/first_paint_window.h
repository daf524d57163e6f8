#pragma once
// The window of the start-up yardsticks: after its first complete paint it
// reports the moment (ORVALO_FIRST_PAINT_FD) and ends the program.

#include <QApplication>
#include <QWidget>

#include "gui/platform/first_paint_report.h"

template <class Base>
class FirstPaintWindow : public Base {
protected:
    void paintEvent(QPaintEvent* event) override {
        Base::paintEvent(event);
        if (painted_) return;
        painted_ = true;
        // Queued: the rest of the window paints before the report.
        QMetaObject::invokeMethod(
            qApp, [] { orvalo::ReportFirstPaint(); QApplication::exit(0); }, Qt::QueuedConnection);
    }

private:
    bool painted_ = false;
};
