#pragma once
// Qt's own texts (the buttons and labels of the standard file, colour and
// print dialogs, the overwrite question of the file dialog) in the interface
// language, from the translations that come with Qt.

#include <QString>

namespace orvalo {

// Installs Qt's translation for the interface language (0 German ... 5
// Italian), replacing the one installed before. English needs none. False
// when the language has no translation file; Qt then speaks English.
// folder: where the files lie; empty means Qt's own translations folder.
bool InstallQtTranslations(int language, const QString& folder = QString());

}  // namespace orvalo
