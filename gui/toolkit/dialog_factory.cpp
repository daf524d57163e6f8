/*
 * Maps dialog template ids to makers in one function-local map that is built on first use.
 * CreateDialogById tries a maker first, then falls back to a plain CNewDialog when the template
 * exists. RegisterToolkitDialogs fills the map with makers that pass default data.
 */
#include "gui/toolkit/dialog_factory.h"

#include <map>

#include "core/util/language_table.h"
#include "gui/toolkit/about_dialog.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/language_dialog.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/period_dialog.h"

namespace orvalo {
namespace {

std::map<int, DialogMaker>& Makers() {
    static std::map<int, DialogMaker> makers;
    return makers;
}

}  // namespace

// A second registration for the same id replaces the first.
void RegisterDialogClass(int templateId, DialogMaker maker) { Makers()[templateId] = std::move(maker); }

std::unique_ptr<CNewDialog> CreateDialogById(int templateId, QWidget* parent) {
    const auto found = Makers().find(templateId);
    // An empty maker counts as no maker and falls through to the template check.
    if (found != Makers().end() && found->second) return found->second(parent);
    if (FindDialogTemplate(templateId) == nullptr) return nullptr;
    return std::make_unique<CNewDialog>(templateId, parent);
}

void RegisterToolkitDialogs() {
    RegisterDialogClass(24576, [](QWidget* parent) { return std::make_unique<CMyKalenderDlg>(CDate(), parent); });
    RegisterDialogClass(24577, [](QWidget* parent) { return std::make_unique<CMyZeitraumDlg>(parent); });
    RegisterDialogClass(24584, [](QWidget* parent) {
        std::array<bool, 6> offered{};
        // Copies, for each language, whether the language table offers it into the flag array the
        // language dialog takes.
        for (int i = 0; i < kLanguageCount; ++i) offered[static_cast<std::size_t>(i)] = GetLanguageTable().IsOffered(i);
        return std::make_unique<CMySpracheDlg>(offered, GetCurrentLanguage(), GetCurrentDateFormat(), parent);
    });
    RegisterDialogClass(112, [](QWidget* parent) { return std::make_unique<CMyMessageBoxDlg>(std::string(), 0, parent); });
    RegisterDialogClass(106, [](QWidget* parent) { return std::make_unique<CMyInfoDlg>(parent); });
}

}  // namespace orvalo
