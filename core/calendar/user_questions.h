#pragma once
// Questions the calendar's commands put to the user. The core cannot show a
// message box; the program hands in the message box, tests hand in answers.
// Flags and answers are the message box's own values.

namespace orvalo {

// Buttons, icon and default button, combined with |.
constexpr unsigned kAskOk = 0x0;
constexpr unsigned kAskOkCancel = 0x1;
constexpr unsigned kAskYesNoCancel = 0x3;
constexpr unsigned kAskIconQuestion = 0x20;
constexpr unsigned kAskIconExclamation = 0x30;
constexpr unsigned kAskIconInformation = 0x40;
constexpr unsigned kAskDefaultButton2 = 0x100;  // without it the first button is the default

// Answers.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

class UserQuestions {
public:
    virtual ~UserQuestions() = default;
    // Shows the string-table text (block markup) and returns the button chosen.
    virtual int Ask(int stringId, unsigned flags) = 0;
};

}  // namespace orvalo
