#include "gui/dialogs/calendar_dialogs.h"

#include <memory>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin.h"
#include "gui/dialogs/gebdat_edit_dlg.h"
#include "gui/dialogs/gruppe_edit_dlg.h"
#include "gui/dialogs/gruppen_dlg.h"
#include "gui/dialogs/nochmal_dlg.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/toolkit/dialog_factory.h"

namespace orvalo {
namespace {

// The entry the sample dialogs show; it lives as long as the program.
CTermin& SampleEntry() {
    static CTermin entry = [] {
        CTermin sample;
        sample.startDate = sample.endDate = CDate::Today();
        sample.startTime = CTimeOfDay(14, 30);
        sample.endTime = CTimeOfDay(15, 0);
        sample.text = "Besprechung\nRaum 2, Unterlagen mitbringen";
        sample.reminderChoice = 4;
        sample.reminderDate = CDate::Today();
        sample.reminderTime = CTimeOfDay(14, 15);
        return sample;
    }();
    return entry;
}

}  // namespace

void RegisterCalendarDialogs() {
    RegisterDialogClass(136, [](QWidget* parent) {
        auto dialog = std::make_unique<CTerminEditDlg>(parent);
        const CTermin& entry = SampleEntry();
        TerminEditValues& v = dialog->Values();
        v.startDate = v.endDate = entry.startDate;
        v.startTime = entry.startTime;
        v.endTime = entry.endTime;
        v.text = entry.text.str();
        v.reminderChoice = entry.reminderChoice;
        return dialog;
    });
    RegisterDialogClass(182, [](QWidget* parent) {
        return std::make_unique<CTerminShowDlg>(SampleEntry(), CDate::Today(), false, parent);
    });
    RegisterDialogClass(185, [](QWidget* parent) { return std::make_unique<CNochmalDlg>(4, parent); });
    RegisterDialogClass(163, [](QWidget* parent) {
        auto dialog = std::make_unique<CGebdatEditDlg>(parent);
        dialog->Values().date = CDate(12, 3, 1970);
        dialog->Values().name = "Anna";
        return dialog;
    });
    RegisterDialogClass(144, [](QWidget* parent) { return std::make_unique<CGruppenDlg>(CGruppenListe::Get(), parent); });
    RegisterDialogClass(142, [](QWidget* parent) {
        return std::make_unique<CGruppeEditDlg>(CGruppenListe::Get().GetName(0), CGruppenListe::Get().GetColor(0), parent);
    });
}

}  // namespace orvalo
