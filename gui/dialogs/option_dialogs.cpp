/*
 * Registers factory functions for seven dialog templates, so each one can be built from its
 * template id alone. The holiday list opens on the current year, and the three option pages share
 * one OptionValues read from the settings on first use. Edits on these pages change only that
 * shared copy and never the stored settings, because nothing here calls Store.
 */
#include "gui/dialogs/option_dialogs.h"

#include "core/calendar/feiertage.h"
#include "gui/dialogs/feiertage_dlg.h"
#include "gui/dialogs/option_sheet.h"
#include "gui/dialogs/uebernahme_dlg.h"
#include "gui/dialogs/wartung_dlg.h"
#include "gui/toolkit/dialog_factory.h"

namespace orvalo {
namespace {

// The settings pages shown on their own edit values that live as long as the program.
OptionValues& SampleValues() {
    // Read once, when the first page is built, and kept for the rest of the program, so edits made
    // on one page show on the next.
    static OptionValues values = OptionValues::Read();
    return values;
}

}  // namespace

void RegisterOptionDialogs() {
    RegisterDialogClass(CUebernahmeDlg::kTemplateId,
                        [](QWidget* parent) { return std::make_unique<CUebernahmeDlg>(parent); });
    RegisterDialogClass(CWartungDlg::kTemplateId, [](QWidget* parent) { return std::make_unique<CWartungDlg>(parent); });
    RegisterDialogClass(CMyFeiertageDlg::kTemplateId, [](QWidget* parent) {
        return std::make_unique<CMyFeiertageDlg>(CFeiertage::Get(), CDate::Today().GetYear(), parent);
    });
    RegisterDialogClass(CMyFeierAuswahlDlg::kTemplateId,
                        [](QWidget* parent) { return std::make_unique<CMyFeierAuswahlDlg>(parent); });
    RegisterDialogClass(CStammOptionPage::kTemplateId,
                        [](QWidget* parent) { return std::make_unique<CStammOptionPage>(SampleValues(), parent); });
    RegisterDialogClass(CStammKontaktPage::kTemplateId,
                        [](QWidget* parent) { return std::make_unique<CStammKontaktPage>(SampleValues(), parent); });
    RegisterDialogClass(CStammExtraPage::kTemplateId,
                        [](QWidget* parent) { return std::make_unique<CStammExtraPage>(SampleValues(), parent); });
}

}  // namespace orvalo
