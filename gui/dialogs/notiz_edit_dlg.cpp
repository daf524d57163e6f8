/*
 * Edits one note's text in a frameless, transparent text box that sits over a note picture drawn
 * by paintEvent. The box starts with ShownNoteText of the stored text and the cursor at the end.
 * OnOK keeps the stored text unless what was typed differs from that shown form. EditNotiz copies
 * the result back into the note only on OK.
 */
#include "gui/dialogs/notiz_edit_dlg.h"

#include <QPainter>
#include <QPlainTextEdit>

#include <utility>

#include "core/calendar/notiz_board.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/font_faces.h"
#include "gui/platform/painter_surface.h"
#include "gui/views/notiz_ctrl.h"

namespace orvalo {
CNotizEditDlg::CNotizEditDlg(std::string text, QWidget* parent)
    : CNewDialog(kTemplateId, parent), text_(std::move(text)) {}

void CNotizEditDlg::OnInitDialog() {
    SetText(kText, ShownNoteText(text_));
    if (auto* edit = ControlAs<QPlainTextEdit>(kText)) {
        // The text is written straight onto the paper, in the face of the board.
        edit->setFrameShape(QFrame::NoFrame);
        // Both the viewport and the edit must stop filling their background, or they would cover
        // the painted picture.
        edit->viewport()->setAutoFillBackground(false);
        edit->setAutoFillBackground(false);
        edit->setFont(MakeQFont(CNotizCtrl::NoteFont()));
        edit->moveCursor(QTextCursor::End);
    }
    FocusControl(kText);
}

void CNotizEditDlg::OnOK() {
    const std::string typed = GetText(kText);
    // An untouched text keeps its own line breaks.
    if (typed != ShownNoteText(text_)) text_ = typed;
    EndDialog(kIdOk);
}

void CNotizEditDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    PaintBackground(surface);
    const Bitmap picture = LoadBitmapResource(CNotizCtrl::kNotePicture, surface.DevicePixelRatio());
    if (!picture.IsNull()) surface.DrawBitmap(picture, kPictureAt);
}

bool EditNotiz(CNotiz& note, QWidget* owner) {
    CNotizEditDlg dialog(note.text, owner);
    if (dialog.DoModal() != kIdOk) return false;
    note.text = dialog.Text();
    return true;
}

}  // namespace orvalo
