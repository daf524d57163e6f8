#pragma once
// The user manual: "handbuch<suffix>/index.htm" in the base folder, else in
// the program's installed data folder. The manual is written in German and
// English; the other interface languages read the English one.

#include <string>

class QWidget;

namespace orvalo {

// "" for German, "_nl", "_com", "_fr", "_es", "_it".
std::string ManualSuffix(int language);
// The manual's start page, or an empty text when neither place has it.
std::string ManualIndexPath(const std::string& suffix);
// The start page to open for a language's suffix: its own manual, else, for a
// language other than German and English, the English one; empty when none is there.
std::string ManualStartPage(const std::string& suffix);
// Opens the start page in the desktop's browser; a missing manual or a
// desktop that cannot open it is reported in a message box.
bool OpenManual(const std::string& suffix, QWidget* parent = nullptr);

}  // namespace orvalo
