#pragma once
// CNewDialog: the base of every dialog and page. It builds its controls from
// the dialog template with the same id (positions in dialog units), translates
// caption and controls when another interface language is active, widens
// controls whose translation no longer fits, and turns each control into its
// owner-drawn form as the caption's tag says. Control 1000 marks the panel:
// a rounded white area on the lighter dialog background.
//
// A derived dialog sets its options in the constructor, fills its controls in
// OnInitDialog and reads them back in OnOK, through the small typed API below
// (texts, check states, list items and selections by control id). Buttons
// report to OnCommand; 1 and 2 run OnOK and OnCancel. Enter presses the
// default button, Escape and closing the window run OnCancel, and Tab follows
// the template's order.

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/util/date.h"
#include "gui/platform/bitmap.h"
#include "gui/platform/draw_surface.h"
#include "gui/toolkit/tagged_caption.h"

namespace orvalo {

// Result codes of dialogs and message boxes.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

constexpr int kPanelControlId = 1000;

enum class ControlEvent { SelChange, DoubleClick, EditChange, StepBack, StepForward, Clicked };

class CNewDialog;

// Runs a modal dialog instead of the user: it receives the opened dialog and
// returns the code the dialog ends with. Tests install one; empty: the user.
using ModalRunner = std::function<int(CNewDialog&)>;
void SetModalRunner(ModalRunner runner);

class CNewDialog : public QDialog {
    Q_OBJECT

public:
    // An id without a template gives an empty dialog that still opens and closes.
    explicit CNewDialog(int templateId, QWidget* parent = nullptr);
    // A dialog from a template the caller supplies (kept as a copy).
    explicit CNewDialog(DialogTemplate dialogTemplate, QWidget* parent = nullptr);
    ~CNewDialog() override;

    int TemplateId() const { return templateId_; }
    const DialogTemplate* Template() const { return template_; }

    // Options; set them before the dialog opens.
    void SetConvertLists(bool on) { convertLists_ = on; }
    void SetConvertCombos(bool on) { convertCombos_ = on; }
    // Which list control a converted list view becomes: 0 the markup list, 1 the picture list.
    void SetListKind(int kind) { listKind_ = kind; }
    int ListKind() const { return listKind_; }
    // Pages of the main window never widen controls.
    void SetPageFlag(bool on) { page_ = on; }
    bool IsPage() const;
    void SetHeaderBitmap(int bitmapId) { headerBitmap_ = bitmapId; update(); }
    void SetPanelColor(Rgb colour) { panel_ = colour; }
    void SetBackgroundColor(Rgb colour) { background_ = colour; }
    void SetTextColor(Rgb colour) { text_ = colour; }
    Rgb PanelColor() const { return panel_; }
    Rgb BackgroundColor() const { return background_; }
    Rgb TextColor() const { return text_; }

    // The opening: controls, translation, conversion, then OnInitDialog. It
    // runs once, at the latest when the dialog is shown.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Opens the dialog modally (or hands it to the modal runner) and returns the code it ended with.
    int DoModal();
    void EndDialog(int result);

    // Controls by id (the first control with that id); nullptr when none.
    QWidget* Control(int id) const;
    template <class T>
    T* ControlAs(int id) const {
        return qobject_cast<T*>(Control(id));
    }
    ControlKind KindOf(int id) const;
    // The id the converted list view had (0: none).
    int ConvertedListId() const { return convertedListId_; }
    // Puts a widget of the caller's in the place (and tab position) of a
    // control; it notifies the dialog as a template control of its kind does.
    void ReplaceControl(int id, QWidget* widget);

    PxRect ControlRect(int id) const;
    void SetControlRect(int id, const PxRect& rect);
    void ShowControl(int id, bool show);
    void EnableControl(int id, bool enable);
    void FocusControl(int id);

    // Values. Unknown ids and controls of another kind are ignored (reads give empty values).
    void SetText(int id, const std::string& text);
    std::string GetText(int id) const;
    // Check boxes: 0, 1 or 2.
    void SetCheck(int id, int state);
    int GetCheck(int id) const;
    // Edits that hold a date in the user's date format; a text that is no date reads as the empty date.
    void SetDate(int id, const CDate& date);
    CDate GetDate(int id) const;
    // Combo boxes and list boxes.
    void ResetItems(int id);
    int AddItem(int id, const std::string& text, int value = 0, int image = -1);
    int ItemCount(int id) const;
    std::string ItemText(int id, int index) const;
    int GetItemData(int id, int index) const;
    // The index of the first item with the value, or -1.
    int FindItemData(int id, int value) const;
    int GetCurSel(int id) const;
    void SetCurSel(int id, int index);

    // The panel rectangle in client pixels (empty: no panel).
    PxRect PanelRect() const { return panelRect_; }
    void SetPanelRect(const PxRect& rect);

    // Paints what the dialog itself shows behind its controls.
    void PaintBackground(DrawSurface& surface);
    // The client area as it looks now, controls included.
    Bitmap RenderClient(double devicePixelRatio = 1.0);

    void setVisible(bool visible) override;
    // OK and Cancel as the keyboard and the window's close button ask for them: OnOK and OnCancel.
    void accept() override;
    void reject() override;

signals:
    // Every button click and link click, with the control's id.
    void commandIssued(int id);

protected:
    // Fills the controls; runs once at the end of the opening.
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    // Clicks of buttons other than 1 and 2, and of links and labels.
    virtual void OnCommand(int id) { (void)id; }
    // Selection changes, double clicks, edits and steps of the other controls.
    virtual void OnNotify(int id, ControlEvent event) {
        (void)id;
        (void)event;
    }
    // Property pages measure their translations without removing tags.
    void SetMeasureTranslationsUnchanged(bool on) { measureUnchanged_ = on; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetUp();
    void BuildControl(const ControlTemplate& control, bool translate);
    QWidget* CreateWidget(const ControlTemplate& control, const ClassifiedControl& classified, PxRect rect);
    void Connect(int id, QWidget* widget);
    void Register(int id, QWidget* widget, ControlKind kind);
    void HandleCommand(int id);

    int templateId_;
    std::optional<DialogTemplate> ownTemplate_;
    const DialogTemplate* template_;
    Rgb background_;
    Rgb panel_;
    Rgb panelFrame_;
    Rgb text_;
    Rgb headFill_;
    Rgb headText_;
    PxRect panelRect_;
    bool convertLists_ = true;
    bool convertCombos_ = true;
    int listKind_ = 0;
    int convertedListId_ = 0;
    int headerBitmap_ = 0;
    bool page_ = false;
    bool measureUnchanged_ = false;
    bool initialized_ = false;
    bool building_ = false;
    std::map<int, QWidget*> controls_;
    std::map<int, ControlKind> kinds_;
};

// Sends the resize events that widgets created while their dialog is hidden
// still owe, so that sizes read during the opening are the final ones.
void SendPendingResizes(QWidget* widget);

}  // namespace orvalo
