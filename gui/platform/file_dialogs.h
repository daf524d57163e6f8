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
};
// The chosen path, or nullopt when the user cancelled.
using SaveFileResponder = std::function<std::optional<std::string>(const SaveFileRequest&)>;

// An empty responder gives the question back to the user.
void SetSaveFileResponder(SaveFileResponder responder);

// The dialog adds the filter's extension to a name typed without one, before
// it asks whether to replace an existing file.
std::optional<std::string> AskSaveFileName(const SaveFileRequest& request, QWidget* parent = nullptr);

// The extension of a filter with one pattern: "pdf" for "PDF-Datei (*.pdf)";
// empty for any other filter.
std::string FilterExtension(const std::string& filter);

}  // namespace orvalo
