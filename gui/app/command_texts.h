#pragma once
// The two halves of a command's string ("status prompt\ntoolbar label"),
// in the interface language.

#include <string>

namespace orvalo {

// The part before the first line break; empty when the command has no string.
std::string CommandPrompt(int command);
// The part after the first line break (the whole text when there is none);
// "NO TEXT" when the command has no string.
std::string CommandLabel(int command);

}  // namespace orvalo
