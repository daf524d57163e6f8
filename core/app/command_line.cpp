/*
 * Reads the two start switches from a raw command line by plain substring search after
 * lower-casing it, so a switch matches anywhere in the line and in any case.
 */
#include "core/app/command_line.h"

#include <cctype>

#include "core/util/ini_file.h"

namespace orvalo {

std::string LowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ParseSwitchValue(const std::string& line, const std::string& switchText) {
    const std::size_t found = line.find(switchText);
    if (found == std::string::npos) return {};
    // For /insertadress2: "12" this skips the blank and the opening quote, and the value ends at
    // the closing quote, giving 12.
    std::size_t i = found + switchText.size();
    while (i < line.size() && (line[i] == ' ' || line[i] == '"')) ++i;
    const std::size_t end = line.find('"', i);
    std::string value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (!value.empty() && value.back() == '\\') value.pop_back();
    return value;
}

int StartupContactNumber(const std::string& commandLine) {
    const std::string lower = LowerAscii(commandLine);
    // When the switch is present without the colon, the value is empty and the contact number is
    // 0.
    if (lower.find("/insertadress2") == std::string::npos) return 0;
    return LeadingInt(ParseSwitchValue(lower, "/insertadress2:"));
}

bool HasVersionSwitch(const std::string& commandLine) {
    return LowerAscii(commandLine).find("/version") != std::string::npos;
}

}  // namespace orvalo
