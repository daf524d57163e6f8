/*
 * Builds the language and date-format choices from consecutive string resources and presents them
 * in a dialog. OnInitDialog fills both combos, storing the language index as item data and the
 * format position as index. OnOK reads the selections back into the members, keeping the initial
 * values when nothing is selected. ChooseLanguage collects the offered flags, runs the dialog
 * modally, and on OK stores, saves and reloads the language.
 */
#include "gui/toolkit/language_dialog.h"

#include <cstdio>

#include "core/app/language_loader.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/bitmap_lists.h"

namespace orvalo {
namespace {

// Language name i and date pattern i are read from these ids plus i.
constexpr int kFirstLanguageName = 29852;
constexpr int kFirstDatePattern = 29500;
constexpr int kDateFormats = 5;

void ReplaceAll(std::string& text, const std::string& what, const std::string& by) {
    // The search continues after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += by.size()) text.replace(at, what.size(), by);
}

std::string TwoDigits(int value, const char* format) {
    char text[16];
    // The result is cut to 15 characters; "%02d" turns 7 into "07".
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::vector<LanguageChoice> LanguageChoices(const std::array<bool, 6>& offered) {
    std::vector<LanguageChoice> choices;
    for (int i = 0; i < kLanguageCount; ++i)
        if (i == 0 || offered[static_cast<std::size_t>(i)]) choices.push_back({i, LoadText(kFirstLanguageName + i)});
    return choices;
}

std::vector<std::string> DateFormatChoices(const CDate& today) {
    std::vector<std::string> choices;
    for (int i = 0; i < kDateFormats; ++i) {
        const std::string pattern = LoadText(kFirstDatePattern + i);
        std::string sample = pattern;
        // Each token is replaced by its zero-padded value; the raw pattern is then appended in
        // parentheses so both forms appear in the list.
        ReplaceAll(sample, "dd", TwoDigits(today.GetDay(), "%02d"));
        ReplaceAll(sample, "mm", TwoDigits(today.GetMonth(), "%02d"));
        ReplaceAll(sample, "yyyy", TwoDigits(today.GetYear(), "%04d"));
        choices.push_back(sample + " (" + pattern + ")");
    }
    return choices;
}

CMySpracheDlg::CMySpracheDlg(const std::array<bool, 6>& offered, int language, int dateFormat, QWidget* parent)
    : CNewDialog(24584, parent), offered_(offered), language_(language), dateFormat_(dateFormat) {
    SetPanelColor(Rgb(255, 255, 255));
}

void CMySpracheDlg::OnInitDialog() {
    // Flag images are set only when the combo really is a CBitmapCombo. The language number serves
    // both as the item data and as the image index.
    if (auto* languages = ControlAs<CBitmapCombo>(kLanguageCombo)) languages->SetImages(kLanguageFlagsBitmap);
    for (const LanguageChoice& choice : LanguageChoices(offered_))
        AddItem(kLanguageCombo, choice.name, choice.language, choice.language);
    SetCurSel(kLanguageCombo, FindItemData(kLanguageCombo, language_));

    int index = 0;
    // The item data is the list position, so the selected index is itself the format number.
    for (const std::string& choice : DateFormatChoices(CDate::Today())) AddItem(kFormatCombo, choice, index++);
    SetCurSel(kFormatCombo, dateFormat_);
}

void CMySpracheDlg::OnOK() {
    const int languageIndex = GetCurSel(kLanguageCombo);
    // With no selection, the language passed to the constructor is kept.
    if (languageIndex >= 0) language_ = GetItemData(kLanguageCombo, languageIndex);
    const int formatIndex = GetCurSel(kFormatCombo);
    if (formatIndex >= 0) dateFormat_ = formatIndex;
    EndDialog(kIdOk);
}

bool ChooseLanguage(const std::string& fileName, QWidget* owner) {
    std::array<bool, 6> offered{};
    for (int i = 0; i < kLanguageCount; ++i) offered[static_cast<std::size_t>(i)] = GetLanguageTable().IsOffered(i);
    CMySpracheDlg dialog(offered, GetCurrentLanguage(), GetCurrentDateFormat(), owner);
    // Cancel leaves the current language, the date format and the profile untouched.
    if (dialog.DoModal() != kIdOk) return false;
    SetCurrentLanguage(dialog.Language());
    SetCurrentDateFormat(dialog.DateFormat());
    // The new values are set before saving and reloading, so both steps work with them.
    SaveLanguage();
    LoadLanguage(fileName);
    return true;
}

}  // namespace orvalo
