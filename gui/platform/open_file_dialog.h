#pragma once
// The open-file question (the file must exist). Tests install a responder
// that answers instead of the user, as they do for the save-file question.

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace orvalo {

struct OpenFileRequest {
    std::string title;
    std::string folder;  // where the dialog opens; empty: where it last was
    std::string filter;  // "Sicherungen (*.bk2)"
};
// The chosen path, or nullopt when the user cancelled.
using OpenFileResponder = std::function<std::optional<std::string>(const OpenFileRequest&)>;

// An empty responder gives the question back to the user.
void SetOpenFileResponder(OpenFileResponder responder);

std::optional<std::string> AskOpenFileName(const OpenFileRequest& request, QWidget* parent = nullptr);

}  // namespace orvalo
