#include "gui/platform/file_dialogs.h"

#include <QFileDialog>

namespace orvalo {
namespace {

SaveFileResponder& Responder() {
    static SaveFileResponder responder;
    return responder;
}

}  // namespace

void SetSaveFileResponder(SaveFileResponder responder) { Responder() = std::move(responder); }

std::optional<std::string> AskSaveFileName(const SaveFileRequest& request, QWidget* parent) {
    if (Responder()) return Responder()(request);
    QFileDialog dialog(parent, QString::fromStdString(request.title), QString::fromStdString(request.suggested),
                       QString::fromStdString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

}  // namespace orvalo
