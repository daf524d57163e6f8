/*
 * Builds the options sheet, whose three pages hold references to one OptionValues owned by the
 * sheet and copied from the settings at construction. Each page moves its controls into that
 * shared copy in OnApply, and the times page also does so when it is left. A second copy, stored_,
 * keeps the values as read so Store can compare the data folder. Only Store, called by
 * RunOptionSheet after OK, writes to the settings; it then redetects contact sources and requests
 * the folder change, whose outcome says whether the program must end.
 */
#include "gui/dialogs/option_sheet.h"

#include <QEvent>

#include <algorithm>

#include "core/app/data_folder_change.h"
#include "core/app/global_daten.h"
#include "core/calendar/gruppen_liste.h"
#include "core/contacts/contact_lists.h"
#include "core/util/string_table.h"
#include "gui/platform/open_file_dialog.h"
#include "gui/platform/sound.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kCaptionText = 1063;
constexpr int kBeginAfterEndText = 1072;
constexpr int kAskChangeFolderText = 1074;
constexpr int kFolderMissingText = 1075;
constexpr int kFolderChangedText = 1077;
constexpr int kTimeInvalidText = 1090;
constexpr int kFirstSourceText = 2212;  // "Bitte wählen...", then the five programs
constexpr int kSourceTexts = 6;
constexpr int kFirstExitText = 2220;
constexpr int kExitTexts = 2;
constexpr int kSoundFilterText = 41315;
constexpr int kSoundTitleText = 41316;

}  // namespace

OptionValues OptionValues::Read() {
    const CGlobalDaten settings;
    OptionValues values;
    values.beginMinutes = settings.GetTerminBegin();
    values.endMinutes = settings.GetTerminEnde();
    values.birthdayGroup = settings.GetGebGruppe();
    values.sound = settings.GetSound();
    values.contactSource = settings.GetKontaktTyp();
    values.showBirthdays = settings.GetGeburtstagAnzeigen() != 0;
    values.folder = BaseFolderSettingText();
    values.exitHint = settings.GetBeendenHinweis() != 0;
    values.exitOption = settings.GetBeendenOption();
    return values;
}

// ---- CStammOptionPage

CStammOptionPage::CStammOptionPage(OptionValues& values, QWidget* parent)
    : CBgPropertyPage(kTemplateId, parent), values_(values) {}

void CStammOptionPage::OnInitDialog() {
    // The stored minutes become a time of day shown in the form Format gives, which is the same
    // form RewriteTime restores.
    SetText(kBeginEdit, CGlobalDaten::TimeFromMinutes(values_.beginMinutes).Format());
    SetText(kEndEdit, CGlobalDaten::TimeFromMinutes(values_.endMinutes).Format());
    CGruppenListe& groups = CGruppenListe::Get();
    // The group list is loaded on demand so the combo can list the slots in use.
    if (!groups.IsLoaded()) groups.Load();
    for (int slot = 0; slot < CGruppenListe::kSlotCount; ++slot)
        if (!groups.IsFree(slot)) AddItem(kGroupCombo, groups.GetName(slot), slot);
    // Free slots are skipped, so row and slot number differ, and the stored group is found by item
    // data rather than by row.
    SetCurSel(kGroupCombo, FindItemData(kGroupCombo, values_.birthdayGroup));
    SetText(kSoundEdit, values_.sound);
    for (int id : {kBeginEdit, kEndEdit})
        if (QWidget* edit = Control(id)) edit->installEventFilter(this);
}

bool CStammOptionPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (int id : {kBeginEdit, kEndEdit})
            if (watched == Control(id)) RewriteTime(id);
    // Every event is passed on, so the rewrite never swallows the focus change.
    return CBgPropertyPage::eventFilter(watched, event);
}

void CStammOptionPage::RewriteTime(int id) {
    CTimeOfDay time;
    // Text that does not parse, or parses as empty, stays as typed, and ReadControls reports it
    // later.
    if (time.Parse(GetText(id)) && !time.IsEmpty()) SetText(id, time.Format());
}

bool CStammOptionPage::ReadControls() {
    CTimeOfDay begin;
    CTimeOfDay end;
    if (!begin.Parse(GetText(kBeginEdit)) || !end.Parse(GetText(kEndEdit)) || begin.IsEmpty() || end.IsEmpty()) {
        ShowMessageId(kTimeInvalidText, kMbOk | kMbIconInformation, this);
        return false;
    }
    // Equal times are refused as well, since only a begin strictly before the end passes.
    if (!(begin < end)) {
        ShowMessageId(kBeginAfterEndText, kMbOk | kMbIconInformation, this);
        return false;
    }
    values_.beginMinutes = begin.GetMinutes();
    values_.endMinutes = end.GetMinutes();
    // With no group selected, the previous birthday group stays.
    if (const int group = GetCurSel(kGroupCombo); group >= 0) values_.birthdayGroup = GetItemData(kGroupCombo, group);
    values_.sound = GetText(kSoundEdit);
    return true;
}

void CStammOptionPage::OnCommand(int id) {
    if (id == kBrowseButton) {
        OpenFileRequest request;
        request.title = LoadText(kSoundTitleText);
        request.filter = LoadText(kSoundFilterText) + " (*.wav)";
        if (const std::optional<std::string> chosen = AskOpenFileName(request, this)) SetText(kSoundEdit, *chosen);
    } else if (id == kTestButton) {
        if (const std::string path = GetText(kSoundEdit); !path.empty()) PlaySoundFile(path);
    }
}

// ---- CStammKontaktPage

CStammKontaktPage::CStammKontaktPage(OptionValues& values, QWidget* parent)
    : CBgPropertyPage(kTemplateId, parent), values_(values) {}

void CStammKontaktPage::OnInitDialog() {
    // Row i carries data i and row 0 means no source, so contactSource is the row minus one: row 3
    // becomes source 2, and row 0 becomes -1.
    for (int i = 0; i < kSourceTexts; ++i) AddItem(kSourceCombo, LoadText(kFirstSourceText + i), i);
    // Index 0 "Bitte wählen..." stands for no source (-1).
    SetCurSel(kSourceCombo, values_.contactSource + 1 >= 0 && values_.contactSource + 1 < kSourceTexts
                                ? values_.contactSource + 1
                                : 0);
    SetCheck(kBirthdaysBox, values_.showBirthdays ? 1 : 0);
}

bool CStammKontaktPage::OnApply() {
    const int source = GetCurSel(kSourceCombo) - 1;
    // The comparison uses the shared value before it is overwritten, so sourceChanged_ reflects
    // only this apply.
    sourceChanged_ = source != values_.contactSource;
    values_.contactSource = source;
    values_.showBirthdays = GetCheck(kBirthdaysBox) == 1;
    return true;
}

// ---- CStammExtraPage

CStammExtraPage::CStammExtraPage(OptionValues& values, QWidget* parent)
    : CBgPropertyPage(kTemplateId, parent), values_(values) {}

void CStammExtraPage::OnInitDialog() {
    SetText(kFolderEdit, values_.folder);
    SetCheck(kExitHintBox, values_.exitHint ? 1 : 0);
    for (int i = 0; i < kExitTexts; ++i) AddItem(kExitCombo, LoadText(kFirstExitText + i), i);
    SetCurSel(kExitCombo, values_.exitOption >= 0 && values_.exitOption < kExitTexts ? values_.exitOption : 0);
}

void CStammExtraPage::OnCommand(int id) {
    if (id != kChangeFolderButton) return;
    if (ShowMessageId(kAskChangeFolderText, kMbOkCancel | kMbIconQuestion, this) != kIdOk) return;
    // The edit is enabled and focused only after the question is answered with OK.
    EnableControl(kFolderEdit, true);
    FocusControl(kFolderEdit);
}

bool CStammExtraPage::OnApply() {
    values_.folder = GetText(kFolderEdit);
    values_.exitHint = GetCheck(kExitHintBox) == 1;
    values_.exitOption = std::max(0, GetCurSel(kExitCombo));
    return true;
}

// ---- COptionSheet

COptionSheet::COptionSheet(QWidget* parent)
    : CBgPropertySheet(LoadText(kCaptionText), parent),
      stored_(OptionValues::Read()),
      values_(stored_),
      times_(new CStammOptionPage(values_)),
      contacts_(new CStammKontaktPage(values_)),
      folder_(new CStammExtraPage(values_)) {
    // values_ starts as a copy of stored_, and both members are declared before the page pointers,
    // so the pages bind to a values_ that is already initialized.
    AddPage(times_);
    AddPage(contacts_);
    AddPage(folder_);
}

bool COptionSheet::Store(QWidget* messageParent) {
    CGlobalDaten settings;
    settings.SetTerminBegin(values_.beginMinutes);
    settings.SetTerminEnde(values_.endMinutes);
    settings.SetGebGruppe(values_.birthdayGroup);
    settings.SetSound(values_.sound);
    settings.SetBeendenHinweis(values_.exitHint ? 1 : 0);
    settings.SetBeendenOption(values_.exitOption);
    settings.SetKontaktTyp(values_.contactSource);
    settings.SetGeburtstagAnzeigen(values_.showBirthdays ? 1 : 0);
    // A sibling program may have been installed or moved since the start.
    RedetectContactSources();
    // ChangeBaseFolder compares the folder as read with the edited one. Changed returns true so
    // the caller ends the program, while Unchanged and Refused keep it running, Refused after a
    // message that the folder is missing.
    switch (ChangeBaseFolder(stored_.folder, values_.folder)) {
        case FolderChange::Unchanged: return false;
        case FolderChange::Changed: ShowMessageId(kFolderChangedText, kMbOk, messageParent); return true;
        case FolderChange::Refused: ShowMessageId(kFolderMissingText, kMbOk, messageParent); return false;
    }
    // Reached only for a FolderChange value that none of the cases handles.
    return false;
}

bool RunOptionSheet(QWidget* parent) {
    COptionSheet sheet(parent);
    if (sheet.DoModal() != kIdOk) return false;
    // On cancel nothing is written, and edits the pages already moved into the sheet's copy are
    // discarded with it.
    return sheet.Store(parent);
}

}  // namespace orvalo
