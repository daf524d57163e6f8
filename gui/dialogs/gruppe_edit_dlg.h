#pragma once
// CGruppeEditDlg, dialog 142: the name and colour of one group. "Auswahl..."
// opens the system colour chooser; the preview shows "Farbe" on the colour.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui/toolkit/new_dialog.h"

class CColorBox;

namespace orvalo {

class CGruppenListe;

// Asks the user for a colour, preset with the current one; empty when cancelled.
using ColorChooser = std::function<std::optional<std::uint32_t>(std::uint32_t current, QWidget* parent)>;
// Installs the chooser the dialog uses; empty: the system's colour dialog.
void SetColorChooser(ColorChooser chooser);

// The colour preview: the word "Farbe" centred on the colour, in its contrasting text colour.
class CColorPreview : public QWidget {
    Q_OBJECT

public:
    explicit CColorPreview(QWidget* parent = nullptr);
    void SetColor(std::uint32_t colour);
    std::uint32_t Color() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t colour_ = 0xFFFFFF;
};

class CGruppeEditDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kNameEdit = 1036;
    static constexpr int kPreview = 1038;
    static constexpr int kChooseButton = 1039;

    CGruppeEditDlg(std::string name, std::uint32_t colour, QWidget* parent = nullptr);

    const std::string& Name() const { return name_; }
    std::uint32_t Colour() const { return colour_; }
    CColorPreview* Preview() const { return preview_; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnOK() override;

private:
    std::string name_;
    std::uint32_t colour_;
    CColorPreview* preview_ = nullptr;
};

// The group editor on one slot (0..99, else false); on OK the slot takes the
// edited name and colour. The table is not saved.
bool EditGroup(CGruppenListe& groups, int index, QWidget* owner);

// The "new group" entry of a group box: makes a group in the first free slot
// and returns it, or returns currentGroup when no group was made.
int MakeNewGroup(int currentGroup, QWidget* owner);

// An editor's group box lists the groups and "new group" at its end. Fills
// the box with them and selects the group.
void FillGroupBox(CNewDialog& dialog, int boxId, CColorBox& box, int selectGroup);
// After a change of the group box: when "new group" is chosen, makes the
// group (the previous one stays when none is made), fills the box again with
// it selected and returns true; false for any other entry.
bool TakeNewGroupChoice(CNewDialog& dialog, int boxId, CColorBox& box, int& group);

}  // namespace orvalo
