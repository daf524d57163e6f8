#pragma once
// What the dialog and the page snapshot share: numbers and the language from
// their command line, and the offscreen application they draw in.

#include <iosfwd>
#include <memory>
#include <string>

class QApplication;

namespace orvalo {

// Digits only, at most nine of them.
bool ParseSnapshotNumber(const std::string& text, int& value);

// Loads the translation table for "--lang N" (N below 0: the profile's
// language stays); false, with the message written, when there is no table.
bool SelectSnapshotLanguage(int language, std::ostream& err);

// The offscreen application a snapshot draws in, with the program's style,
// theme and toolkit dialogs. While it lives, no message or modal dialog
// waits for a person.
class SnapshotApplication {
public:
    SnapshotApplication();
    ~SnapshotApplication();
    SnapshotApplication(const SnapshotApplication&) = delete;
    SnapshotApplication& operator=(const SnapshotApplication&) = delete;

private:
    std::unique_ptr<QApplication> application_;
};

}  // namespace orvalo
