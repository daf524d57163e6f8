/*
 * Keeps at most one Qt translator installed, owned by a function-local static. Each call removes
 * and destroys the previous translator first, then loads and installs the qtbase file for the
 * requested language; English and any failure leave none installed.
 */
#include "gui/platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <iterator>
#include <memory>

namespace orvalo {
namespace {

// The file suffix of each interface language; English is Qt's own.
const char* const kLanguageCodes[] = {"de", "nl", "en", "fr", "es", "it"};
// The index of English in kLanguageCodes.
constexpr int kEnglish = 2;

std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool InstallQtTranslations(int language, const QString& folder) {
    // Removing first means a failed load leaves no translator, so Qt falls back to English.
    if (Installed() != nullptr) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    if (language == kEnglish) return true;
    if (language < 0 || language >= static_cast<int>(std::size(kLanguageCodes))) return false;
    auto translator = std::make_unique<QTranslator>();
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Language 0 loads "qtbase_de" from the chosen folder.
    if (!translator->load(QStringLiteral("qtbase_") + kLanguageCodes[language], from)) return false;
    if (!QCoreApplication::installTranslator(translator.get())) return false;
    // Kept only after installing succeeded; on any earlier return the unique_ptr destroys the new
    // translator.
    Installed() = std::move(translator);
    return true;
}

}  // namespace orvalo
