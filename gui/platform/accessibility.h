#pragma once
// What screen readers learn about the widgets that draw their content
// themselves. Qt asks a factory for an accessible interface per widget class;
// the program registers, per class, either a maker for a control's interface
// or a describer for a view. A describer reads the same data the view draws
// and returns its name, the shown period, the chosen day and the entries; the
// view's interface shows the entries as its children, so a screen reader can
// walk them and hear the chosen one.

#include <QAccessible>
#include <QAccessibleWidget>

#include <functional>
#include <string>
#include <vector>

#include "gui/platform/draw_types.h"

namespace orvalo {

// One thing a view shows: an entry, a day, a note, a tab.
struct AccessibleItem {
    std::string name;         // the text as the view draws it
    std::string description;  // where it belongs, e.g. the day of an entry; may be empty
    PxRect rect{};            // in the view's coordinates; empty when the view keeps no place for it
    QAccessible::Role role = QAccessible::ListItem;
    bool selected = false;
    bool disabled = false;
};

struct AccessibleViewText {
    std::string name;        // what the view is ("Tagesansicht")
    std::string period;      // the shown period, as its title reads
    std::string focusedDay;  // the chosen day (with the half-hour where one is chosen); empty for none
    std::vector<AccessibleItem> items;
    int focusedItem = -1;    // the chosen one of items, or -1
};

using ViewDescriber = std::function<AccessibleViewText(QWidget& view)>;
using AccessibleMaker = std::function<QAccessibleInterface*(QWidget* widget)>;

// Widgets of the class (its meta-object name, e.g. "orvalo::CDayCtrl") are
// described by the function; the view's own role is `role`.
void RegisterAccessibleView(const char* className, QAccessible::Role role, ViewDescriber describer);
// Widgets of the class get the interface the maker builds.
void RegisterAccessibleControl(const char* className, AccessibleMaker maker);
// Hands the registered classes to Qt's accessibility (once; later calls do nothing).
void InstallAccessibilityFactory();

// Tells assistive tools that the view's chosen day or entry changed: a
// selection event (and a focus event while the view has the focus) for the
// chosen entry, and the view's new value. Nothing is sent while no tool listens.
void AnnounceViewSelection(QWidget* view);

// Where announcements go instead of the assistive tools, whether or not one
// listens (tests hear them here); an empty function gives them back to the tools.
using AccessibleAnnouncer = std::function<void(QAccessibleEvent& event)>;
void SetAccessibleAnnouncer(AccessibleAnnouncer announcer);

// The accessible interface of a described view.
class CViewAccessible : public QAccessibleWidget {
public:
    CViewAccessible(QWidget* view, QAccessible::Role role, ViewDescriber describer);
    ~CViewAccessible() override;

    AccessibleViewText Describe() const;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The child index of the chosen entry, or -1.
    int FocusedChildIndex() const;

private:
    int WidgetChildCount() const;
    QAccessibleInterface* Item(int item) const;

    ViewDescriber describer_;
    mutable std::vector<QAccessible::Id> itemIds_;
};

// The text a screen reader reads for a caption: markup and the "&" of the mnemonic removed.
std::string AccessibleCaption(const std::string& caption);

}  // namespace orvalo
