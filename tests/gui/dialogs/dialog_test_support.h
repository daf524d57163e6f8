#pragma once
// What the tests of the calendar dialogs share: a data folder, a fixed clock,
// the program's theme, and the user's actions on controls.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/reminder_scheduler.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/new_dialog.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"

namespace orvalo::testutil {

// Answers every message with `answer` and keeps the texts asked.
struct MessageLog {
    std::vector<std::string> texts;
    int answer = kIdOk;
};

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        ReminderScheduler::Get().Reset();
        CGruppenListe::Get().Load();
        SetMessageResponder([this](const MessageRequest& request) {
            messages.texts.push_back(request.text);
            return messages.answer;
        });
    }
    ~DialogTest() override {
        SetMessageResponder({});
        SetModalRunner({});
        ReminderScheduler::Get().Reset();
        CGruppenListe::Get().Load();
    }

    ScopedDataFolder data;
    ProgramTheme theme;
    ScopedDateFormat format{0};
    ScopedFixedClock clock{2011, 3, 15, 10, 20};
    MessageLog messages;
};

inline void ClickControl(CNewDialog& dialog, int id) {
    if (auto* button = dialog.ControlAs<QAbstractButton>(id)) button->click();
}

// Chooses a list entry as the user does: selection, then the activation.
inline void ChooseItem(CNewDialog& dialog, int id, int index) {
    if (auto* combo = dialog.ControlAs<QComboBox>(id)) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
}

inline void LeaveControl(CNewDialog& dialog, int id) {
    QFocusEvent event(QEvent::FocusOut);
    QApplication::sendEvent(dialog.Control(id), &event);
}

inline bool IsShown(CNewDialog& dialog, int id) { return !dialog.Control(id)->isHidden(); }

}  // namespace orvalo::testutil
