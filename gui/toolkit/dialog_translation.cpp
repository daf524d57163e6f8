/*
 * Decides whether translation applies and how wide a control becomes for a longer translated
 * caption, measuring text with a function the caller supplies.
 */
#include "gui/toolkit/dialog_translation.h"

#include <algorithm>

#include "core/util/language_table.h"
#include "gui/toolkit/tagged_caption.h"

namespace orvalo {
namespace {

constexpr int kWidenBelowHeight = 25;
constexpr int kCheckBoxExtra = 15;

}  // namespace

bool IsTranslationActive() { return GetCurrentLanguage() != 0 && GetLanguageTable().RowCount() > 0; }

std::string StripMeasureTags(std::string caption) {
    for (const char* tag : {"<text>", "<html>", "<line>", "<strong>", "</strong>", "</big>", "<link>", "</link>"}) {
        const std::string needle = tag;
        // Removes every occurrence of one tag before moving on to the next.
        for (std::size_t at; (at = caption.find(needle)) != std::string::npos;) caption.erase(at, needle.size());
    }
    return caption;
}

int WidenedWidth(const ControlTemplate& control, const std::string& german, const std::string& translated, int widthPx,
                 int heightPx, bool stripTags, const TextWidthFn& measure) {
    // Compares lengths in code points, not bytes, so multi-byte letters do not make a translation
    // count as longer than it is.
    if (german.empty() || CodePointCount(translated) <= CodePointCount(german)) return widthPx;
    if (heightPx >= kWidenBelowHeight || control.className == "combobox") return widthPx;
    // For example, a label 60 pixels wide and 20 tall whose translation measures 70, with "0"
    // measuring 6, needs 76 and becomes 76 wide. As a button of style 2 or 3 it would need 91.
    int needed = measure(stripTags ? StripMeasureTags(translated) : translated) + measure("0");
    const int style = ButtonStyleOf(control) & 0xF;
    if (control.className == "button" && (style == 2 || style == 3)) needed += kCheckBoxExtra;
    return std::max(widthPx, needed);
}

}  // namespace orvalo
