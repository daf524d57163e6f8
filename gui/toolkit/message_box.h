#pragma once
// The program's message box: a markup text with an icon, up to three buttons
// chosen by the platform's message-box flags, the platform's result codes.
// The box grows with its text; a longer text scrolls inside it. Escape and
// closing the window answer 2.
//
// Tests and commands that run without a person install a responder: every
// message then goes to it instead of the screen, and its answer is returned.

#include <functional>
#include <string>

#include "core/calendar/user_questions.h"
#include "gui/toolkit/new_dialog.h"

class QWidget;

namespace orvalo {

// Flags, as the platform's message box takes them.
constexpr int kMbOk = 0x0;
constexpr int kMbOkCancel = 0x1;
constexpr int kMbYesNoCancel = 0x3;
constexpr int kMbYesNo = 0x4;
constexpr int kMbIconError = 0x10;
constexpr int kMbIconQuestion = 0x20;
constexpr int kMbIconWarning = 0x30;
constexpr int kMbIconInformation = 0x40;
constexpr int kMbDefButton2 = 0x100;
constexpr int kMbDefButton3 = 0x200;

struct MessageRequest {
    std::string text;           // markup, or plain text for a plain warning
    int flags = 0;
    bool plainWarning = false;  // the plain system warning of record-file errors
};
using MessageResponder = std::function<int(const MessageRequest&)>;

// Installs the responder; an empty one gives the messages back to the user.
void SetMessageResponder(MessageResponder responder);

int ShowMessage(const std::string& markup, int flags, QWidget* parent = nullptr);
// The string-table text in the interface language.
int ShowMessageId(int textId, int flags, QWidget* parent = nullptr);
// A plain warning with one OK button.
void ShowPlainWarning(const std::string& text, QWidget* parent = nullptr);

// The calendar's questions, put with this message box.
class MessageBoxQuestions : public UserQuestions {
public:
    explicit MessageBoxQuestions(QWidget* parent) : parent_(parent) {}
    int Ask(int stringId, int flags) override { return ShowMessageId(stringId, flags, parent_); }

private:
    QWidget* parent_;
};

// Image of bitmap 113 for the flags' icon: 0 information, 1 question,
// 2 error, 3 warning (also when the flags name no icon).
int MessageIconIndex(int flags);

// The result codes of the three buttons (0: not shown) and which of them is the default (0 to 2).
struct MessageButtonPlan {
    int results[3] = {0, 0, 0};
    int defaultButton = 0;
};
MessageButtonPlan PlanMessageButtons(int flags);

// CMyMessageBoxDlg, dialog 112.
class CMyMessageBoxDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kViewId = 2000;
    static constexpr int kButtonIds[3] = {2010, 2011, 2009};

    CMyMessageBoxDlg(std::string text, int flags, QWidget* parent = nullptr);

    const MessageButtonPlan& Plan() const { return plan_; }
    // The control id of the default button.
    int DefaultButtonId() const { return kButtonIds[plan_.defaultButton]; }
    // The markup the view shows: icon, indent, message.
    static std::string ViewMarkup(const std::string& text, int flags);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void PlaceButtons();
    void FitMessageBox();

    std::string text_;
    int flags_;
    MessageButtonPlan plan_;
};

}  // namespace orvalo
