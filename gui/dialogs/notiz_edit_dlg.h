#pragma once
// CNotizEditDlg, dialog 181 "Notiz": the text of one note, typed onto a
// picture of the note (Return makes a new line).

#include <string>

#include "core/calendar/notiz.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CNotizEditDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 181;
    static constexpr int kText = 1086;
    static constexpr PxPoint kPictureAt{10, 10};

    explicit CNotizEditDlg(std::string text, QWidget* parent = nullptr);

    const std::string& Text() const { return text_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

// Shows the note's text in the editor; on OK the note takes the edited text
// and true comes back, on cancel the note stays as it was.
bool EditNotiz(CNotiz& note, QWidget* owner);

}  // namespace orvalo
