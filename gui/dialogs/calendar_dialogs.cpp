/*
 * Registers factories for calendar dialogs with the dialog factory, each filling its dialog with
 * fixed sample data so that it opens without real input. One sample appointment, built once on
 * first use with today's date, feeds the editor (136) and the details window (182). A variant
 * string set through ChooseSampleVariant changes what those two factories build for every dialog
 * created after it. The other dialogs get literal values, the shared group list or the contact
 * setting.
 */
#include "gui/dialogs/calendar_dialogs.h"

#include <algorithm>
#include <memory>

#include "core/app/global_daten.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin.h"
#include "gui/dialogs/aufgabe_edit_dlg.h"
#include "gui/dialogs/gebdat_edit_dlg.h"
#include "gui/dialogs/gruppe_edit_dlg.h"
#include "gui/dialogs/gruppen_dlg.h"
#include "gui/dialogs/kontakt_dlg.h"
#include "gui/dialogs/nochmal_dlg.h"
#include "gui/dialogs/notiz_edit_dlg.h"
#include "gui/dialogs/termin_list_dlg.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/toolkit/dialog_factory.h"

namespace orvalo {
namespace {

// The entry the sample dialogs show; it lives as long as the program.
CTermin& SampleEntry() {
    // The sample is built at the first call, so its dates are those of the day of that call and
    // not of each later dialog.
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

// The variant is empty for the plain sample. It stays set until ChooseSampleVariant changes it, so
// it applies to every dialog built afterwards.
std::string& SampleVariant() {
    static std::string variant;
    return variant;
}

// The editor's values for the sample entry in the chosen variant.
void FillEditorSample(TerminEditValues& v) {
    const CTermin& entry = SampleEntry();
    // Both dates start on the sample's single day, and the variants below adjust them.
    v.startDate = v.endDate = entry.startDate;
    v.startTime = entry.startTime;
    v.endTime = entry.endTime;
    v.text = entry.text.str();
    v.reminderChoice = entry.reminderChoice;
    // For "allday" the times are cleared and the end moves one day on, so an entry starting on the
    // 10th ends on the 11th.
    if (SampleVariant() == "allday") {
        v.allDay = true;
        v.startTime = v.endTime = CTimeOfDay();
        v.endDate.AddDays(1);
        v.text = "Messe\nStand 4, beide Tage";
    } else if (SampleVariant() == "recurring") {
        v.text = "Teamrunde\njede Woche im Raum 2";
        v.recurrence = kRecurrenceWeekly;
        // The series ends eight weeks after the start (8 * 7 = 56 days), and the reminder falls at
        // 17:00 on the day before the start.
        v.recurrenceEnd = v.startDate;
        v.recurrenceEnd.AddDays(8 * 7);
        v.reminderChoice = kReminderExplicit;
        v.reminderDate = v.startDate;
        v.reminderDate.AddDays(-1);
        v.reminderTime = CTimeOfDay(17, 0);
    }
}

}  // namespace

bool ChooseSampleVariant(int templateId, const std::string& variant) {
    // An empty name is accepted for any template, "allday" and "recurring" only for 136, and
    // "reminder" only for 182. For example, (182, "allday") returns false.
    const bool known = variant.empty() || (templateId == 136 && (variant == "allday" || variant == "recurring")) ||
                       (templateId == 182 && variant == "reminder");
    // An unknown name leaves the earlier variant in place.
    if (known) SampleVariant() = variant;
    return known;
}

void RegisterCalendarDialogs() {
    RegisterDialogClass(136, [](QWidget* parent) {
        auto dialog = std::make_unique<CTerminEditDlg>(parent);
        FillEditorSample(dialog->Values());
        return dialog;
    });
    RegisterDialogClass(182, [](QWidget* parent) {
        // The third argument is true only for the "reminder" variant, and the window shows the
        // same shared sample entry.
        return std::make_unique<CTerminShowDlg>(SampleEntry(), CDate::Today(), SampleVariant() == "reminder", parent);
    });
    RegisterDialogClass(185, [](QWidget* parent) { return std::make_unique<CNochmalDlg>(4, parent); });
    // The contact chooser on the program the settings name (the first one while none is set).
    RegisterDialogClass(CKontaktDlg::kTemplateId, [](QWidget* parent) {
        return std::make_unique<CKontaktDlg>(std::max(CGlobalDaten().GetKontaktTyp(), 0), parent);
    });
    RegisterDialogClass(CKontaktTypDlg::kTemplateId, [](QWidget* parent) { return std::make_unique<CKontaktTypDlg>(parent); });
    RegisterDialogClass(181, [](QWidget* parent) {
        return std::make_unique<CNotizEditDlg>("Einkaufen:\nMilch & Brot\n<b>nicht</b> vergessen", parent);
    });
    RegisterDialogClass(163, [](QWidget* parent) {
        auto dialog = std::make_unique<CGebdatEditDlg>(parent);
        dialog->Values().date = CDate(12, 3, 1970);
        dialog->Values().name = "Anna";
        return dialog;
    });
    // The day list of today, from the data folder's entries.
    RegisterDialogClass(162, [](QWidget* parent) { return std::make_unique<CTerminListDlg>(CDate::Today(), parent); });
    // Both group dialogs work on the shared group list, and 142 opens with the name and colour at
    // its position 0.
    RegisterDialogClass(144, [](QWidget* parent) { return std::make_unique<CGruppenDlg>(CGruppenListe::Get(), parent); });
    RegisterDialogClass(142, [](QWidget* parent) {
        return std::make_unique<CGruppeEditDlg>(CGruppenListe::Get().GetName(0), CGruppenListe::Get().GetColor(0), parent);
    });
    RegisterDialogClass(CAufgabeEditDlg::kTemplateId, [](QWidget* parent) {
        auto dialog = std::make_unique<CAufgabeEditDlg>(parent);
        TaskEditValues& v = dialog->Values();
        v.text = "Zahnarzt <b>nicht</b> vergessen\nTermin für die Kontrolle vereinbaren";
        v.important = true;
        v.startDate = CDate::Today();
        v.dueDate = CDate::Today();
        // The sample task starts today and is due fourteen days later.
        v.dueDate.AddDays(14);
        return dialog;
    });
}

}  // namespace orvalo
