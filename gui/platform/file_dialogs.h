#pragma once
// The save-file question. Tests install a responder that answers instead of
// the user, as they do for message boxes.

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace orvalo {

struct SaveFileRequest {
    std::string title;
    std::string suggested;  // a full path: folder and file name
    std::string filter;     // "PDF (*.pdf)"
    // Added to a typed name without an extension, before the question whether to replace a file.
    std::string defaultSuffix;
};
// The chosen path, or nullopt when the user cancelled.
using SaveFileResponder = std::function<std::optional<std::string>(const SaveFileRequest&)>;

// An empty responder gives the question back to the user.
void SetSaveFileResponder(SaveFileResponder responder);

std::optional<std::string> AskSaveFileName(const SaveFileRequest& request, QWidget* parent = nullptr);

}  // namespace orvalo
