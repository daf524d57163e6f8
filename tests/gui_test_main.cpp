#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "gui/platform/notification_bus.h"

int main(int argc, char** argv) {
    // Widget tests draw offscreen, whatever display the machine has.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    // No test sends notifications to the machine's desktop; those that check
    // them start a bus of their own.
    orvalo::SetNotificationBusAddress("");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
