/*
 * Asks for a file name to save to. An installed responder answers in place of the user. Otherwise
 * a modal Qt save dialog runs with the request's title, suggested path and filter, and uses the
 * filter's single extension as the default suffix.
 */
#include "gui/platform/file_dialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace orvalo {
namespace {

// This is a function-local static, built on first use and shared by SetSaveFileResponder and
// AskSaveFileName. It is empty until a responder is set.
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
    dialog.setDefaultSuffix(QString::fromStdString(FilterExtension(request.filter)));
    // A cancelled dialog, or one with no selection, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

std::string FilterExtension(const std::string& filter) {
    // The pattern is anchored at the end and allows only letters and digits after "*.". "PDF
    // (*.pdf)" yields "pdf", while "(*.pdf *.ps)" does not match and yields an empty string.
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)$"));
    const QRegularExpressionMatch match = single.match(QString::fromStdString(filter));
    return match.hasMatch() ? match.captured(1).toStdString() : std::string();
}

}  // namespace orvalo
