#pragma once
// Small helpers shared by the widget and drawing tests.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "gui/platform/bitmap.h"
#include "gui/toolkit/theme.h"

namespace orvalo::testutil {

// The theme as the program sets it at start, restored to the defaults afterwards.
class ProgramTheme {
public:
    ProgramTheme() {
        ResetTheme();
        SetStyleLevel(2);
        ApplyStartupTheme();
    }
    ~ProgramTheme() { ResetTheme(); }
    ProgramTheme(const ProgramTheme&) = delete;
    ProgramTheme& operator=(const ProgramTheme&) = delete;
};

// Saves a rendered image for people to look at when ORVALO_SNAPSHOT_DIR names a folder.
inline void SaveSnapshot(const Bitmap& bitmap, const std::string& name) {
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) bitmap.SavePng(std::string(folder) + "/" + name + ".png");
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const QPointF local(at);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent event(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

inline void MoveMouse(QWidget* widget, QPoint at) {
    const QPointF local(at);
    QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace orvalo::testutil
