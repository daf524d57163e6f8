/*
 * Asks for an existing file to open. A responder installed by tests answers instead of the user.
 * Otherwise Qt's static open-file dialog asks, and an empty answer (cancel) becomes nullopt.
 */
#include "gui/platform/open_file_dialog.h"

#include <QFileDialog>

namespace orvalo {
namespace {

// Empty until SetOpenFileResponder installs one.
OpenFileResponder& Responder() {
    static OpenFileResponder responder;
    return responder;
}

}  // namespace

void SetOpenFileResponder(OpenFileResponder responder) { Responder() = std::move(responder); }

std::optional<std::string> AskOpenFileName(const OpenFileRequest& request, QWidget* parent) {
    // The responder is checked on every call, so installing an empty one brings the dialog back.
    if (Responder()) return Responder()(request);
    const QString chosen = QFileDialog::getOpenFileName(parent, QString::fromStdString(request.title),
                                                        QString::fromStdString(request.folder),
                                                        QString::fromStdString(request.filter));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

}  // namespace orvalo
