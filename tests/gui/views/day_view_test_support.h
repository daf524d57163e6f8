#pragma once
// What the day view and day page tests share: a data folder on the busy
// Monday with a fixed clock, the program's theme and answers for the
// messages the commands ask.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/page_state.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/new_dialog.h"
#include "gui/views/scroll_ctrl.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"

namespace orvalo::testutil {

class DayViewTest : public ::testing::Test {
protected:
    DayViewTest() {
        CFeiertage::Reset();
        CGruppenListe::Get().Load();
        GetPageState() = CalendarPageState{};
        SetMessageResponder([this](const MessageRequest& request) {
            asked.push_back(request.text);
            if (answers.empty()) return kIdCancel;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~DayViewTest() override {
        SetMessageResponder({});
        SetModalRunner({});
        GetPageState() = CalendarPageState{};
        CFeiertage::Reset();
        CGruppenListe::Get().Load();
    }

    ScopedDataFolder data;
    ProgramTheme theme;
    ScopedDateFormat format{0};
    ScopedFixedClock clock{2026, 12, 14, 10, 0};
    std::vector<int> answers;        // given to the messages in turn; then Cancel
    std::vector<std::string> asked;  // the messages' texts
};

// Paints the view once, as the screen would: the shown day is laid out and its records read.
inline void PaintView(QWidget& view) { static_cast<void>(view.grab()); }

// Lets the slide animation run to its end (at most five seconds).
inline bool WaitForSlide(const CScrollCtrl& view) {
    QElapsedTimer timer;
    timer.start();
    while (view.IsSliding() && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return !view.IsSliding();
}

}  // namespace orvalo::testutil
