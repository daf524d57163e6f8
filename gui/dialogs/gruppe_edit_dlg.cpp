/*
 * Edits one group slot's name and colour, with a preview that paints the colour behind a centred
 * word in a contrasting text colour. The colour comes from an installed chooser, or from Qt's
 * colour dialog when none is installed. EditGroup writes the result into the table only after OK.
 * MakeNewGroup, FillGroupBox and TakeNewGroupChoice let other editors' group boxes create a group
 * in the first free slot and save the table.
 */
#include "gui/dialogs/gruppe_edit_dlg.h"

#include <QColorDialog>
#include <QPainter>

#include "core/calendar/gruppen_liste.h"
#include "core/output/print_types.h"
#include "core/util/string_table.h"
#include "gui/dialogs/color_box.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kColourWordText = 1024;
constexpr int kNameMissingText = 39951;
constexpr int kNameWithSeparatorText = 39721;
// The group file separates name and colour with it, so a name cannot hold one.
constexpr char kGroupFileSeparator = ';';

ColorChooser& InstalledChooser() {
    // A function-local static holds the installed chooser; while it is empty, OnCommand falls back
    // to SystemColorChooser.
    static ColorChooser chooser;
    return chooser;
}

std::optional<std::uint32_t> SystemColorChooser(std::uint32_t current, QWidget* parent) {
    // The packed uint32 colour goes through Rgb to a QColor and back; an invalid QColor from the
    // dialog means cancel.
    const Rgb preset = Rgb::FromColorRef(current);
    const QColor chosen = QColorDialog::getColor(ToQColor(preset), parent, QString(), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid()) return std::nullopt;
    return Rgb(chosen.red(), chosen.green(), chosen.blue()).ToColorRef();
}

}  // namespace

void SetColorChooser(ColorChooser chooser) { InstalledChooser() = std::move(chooser); }

CColorPreview::CColorPreview(QWidget* parent) : QWidget(parent) {}

void CColorPreview::SetColor(std::uint32_t colour) {
    colour_ = colour;
    update();
}

void CColorPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PainterSurface surface(painter);
    const PxRect box{0, 0, width(), height()};
    // The colour fills the whole widget and a black frame outlines it; the word is then drawn over
    // both in ContrastTextColor's colour so that it contrasts with the fill.
    surface.FillRect(box, Rgb::FromColorRef(colour_));
    surface.FrameRect(box, Pen{Rgb(0, 0, 0)});
    surface.DrawText(LoadText(kColourWordText), box, FontSpec{}, Rgb::FromColorRef(ContrastTextColor(colour_)),
                     kTextSingleLine | kTextVCenter | kTextCenter | kTextNoPrefix);
    (void)event;
}

CGruppeEditDlg::CGruppeEditDlg(std::string name, std::uint32_t colour, QWidget* parent)
    : CNewDialog(142, parent), name_(std::move(name)), colour_(colour) {}

void CGruppeEditDlg::OnInitDialog() {
    preview_ = new CColorPreview(this);
    ReplaceControl(kPreview, preview_);
    preview_->SetColor(colour_);
    SetText(kNameEdit, name_);
}

void CGruppeEditDlg::OnCommand(int id) {
    if (id != kChooseButton) return;
    const ColorChooser& chooser = InstalledChooser();
    // A chooser that returns empty leaves both the colour and the preview unchanged.
    const std::optional<std::uint32_t> chosen = chooser ? chooser(colour_, this) : SystemColorChooser(colour_, this);
    if (!chosen) return;
    colour_ = *chosen;
    preview_->SetColor(colour_);
}

// A group without a name is a free slot: confirming one would lose the group.
// A name with the file's separator would come back cut at the next start.
void CGruppeEditDlg::OnOK() {
    const std::string name = GetText(kNameEdit);
    // A name made only of spaces and tabs counts as missing, and so does the empty string.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        ShowMessageId(kNameMissingText, kMbOk, this);
        FocusControl(kNameEdit);
        return;
    }
    if (name.find(kGroupFileSeparator) != std::string::npos) {
        ShowMessageId(kNameWithSeparatorText, kMbOk, this);
        FocusControl(kNameEdit);
        return;
    }
    // The name is kept as typed, surrounding spaces included.
    name_ = name;
    EndDialog(kIdOk);
}

bool EditGroup(CGruppenListe& groups, int index, QWidget* owner) {
    // Slots outside the range are rejected before any dialog opens.
    if (index < 0 || index >= CGruppenListe::kSlotCount) return false;
    CGruppeEditDlg dialog(groups.GetName(index), groups.GetColor(index), owner);
    if (dialog.DoModal() != kIdOk) return false;
    // The slot changes only after OK, colour first and then name; nothing is saved here.
    groups.SetColor(index, dialog.Colour());
    groups.SetName(index, dialog.Name());
    return true;
}

int MakeNewGroup(int currentGroup, QWidget* owner) {
    CGruppenListe& groups = CGruppenListe::Get();
    // A file that cannot be read (its message has been shown) is not replaced.
    if (!groups.Load()) return currentGroup;
    // FindFree gives a negative slot when none is free; then, as on cancel, the current group is
    // kept.
    const int slot = groups.FindFree();
    if (slot < 0 || !EditGroup(groups, slot, owner)) return currentGroup;
    // The table is saved only after a group was actually made.
    groups.Save();
    return slot;
}

void FillGroupBox(CNewDialog& dialog, int boxId, CColorBox& box, int selectGroup) {
    box.Fill(CGruppenListe::Get().ComboBoxItems(true, false));
    dialog.SetCurSel(boxId, dialog.FindItemData(boxId, selectGroup));
}

bool TakeNewGroupChoice(CNewDialog& dialog, int boxId, CColorBox& box, int& group) {
    const int sel = dialog.GetCurSel(boxId);
    // No selection or any entry other than the new-group value returns false and leaves group
    // untouched.
    if (sel < 0 || dialog.GetItemData(boxId, sel) != CGruppenListe::kNewGroupValue) return false;
    group = MakeNewGroup(group, &dialog);
    // The box is refilled even when no group was made, so the previous group is selected again in
    // place of the new-group entry.
    FillGroupBox(dialog, boxId, box, group);
    return true;
}

}  // namespace orvalo
