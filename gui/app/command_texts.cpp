#include "gui/app/command_texts.h"

#include "core/util/string_table.h"

namespace orvalo {

std::string CommandPrompt(int command) {
    std::string text;
    if (!LoadText(command, text)) return {};
    return text.substr(0, text.find('\n'));
}

std::string CommandLabel(int command) {
    std::string text;
    if (!LoadText(command, text) || text.empty()) return "NO TEXT";
    const std::size_t cut = text.find('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

}  // namespace orvalo
