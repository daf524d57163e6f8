/*
 * Finds and opens the user manual for an interface language. ManualSuffix turns a language number
 * into a folder suffix. ManualIndexPath looks for that folder's start page in the base folder,
 * then in the program data folder. ManualStartPage falls back to the English manual for languages
 * that have none. OpenManual hands the result to the desktop and reports either failure in a
 * warning box.
 */
#include "gui/app/manual.h"

#include <QUrl>

#include "core/app/base_folder.h"
#include "core/app/user_folders.h"
#include "core/util/string_table.h"
#include "gui/platform/shell_open.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kManualMissingText = 39800;
constexpr int kManualNotOpenedText = 39801;
constexpr const char* kGermanSuffix = "";
constexpr const char* kEnglishSuffix = "_com";

}  // namespace

std::string ManualSuffix(int language) {
    static const char* const suffixes[] = {"", "_nl", "_com", "_fr", "_es", "_it"};
    // Only 1 to 5 index the table; 0, negatives and anything past 5 give "". For example, 2 gives
    // "_com" and 7 gives "".
    return language >= 1 && language <= 5 ? suffixes[language] : "";
}

std::string ManualIndexPath(const std::string& suffix) {
    const std::string page = "handbuch" + suffix + "/index.htm";
    // The base folder wins when both places hold the manual. The page is appended to each folder
    // as it stands, so each folder text must end in its separator.
    for (const std::string& folder : {GetBaseFolder(), ProgramDataFolder()})
        if (FileExists(folder + page)) return folder + page;
    return {};
}

std::string ManualStartPage(const std::string& suffix) {
    const std::string own = ManualIndexPath(suffix);
    // The own result is kept even when empty for the German and English suffixes, so these two
    // never fall back to each other.
    if (!own.empty() || suffix == kGermanSuffix || suffix == kEnglishSuffix) return own;
    return ManualIndexPath(kEnglishSuffix);
}

bool OpenManual(const std::string& suffix, QWidget* parent) {
    const std::string path = ManualStartPage(suffix);
    if (path.empty()) {
        // The message names the path under the base folder with the requested suffix, not the
        // English fallback that was also tried.
        ShowMessage(FormatText(kManualMissingText, GetBaseFolder() + "handbuch" + suffix + "/index.htm"),
                    kMbOk | kMbIconWarning, parent);
        return false;
    }
    if (OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return true;
    ShowMessage(FormatText(kManualNotOpenedText, path), kMbOk | kMbIconWarning, parent);
    return false;
}

}  // namespace orvalo
