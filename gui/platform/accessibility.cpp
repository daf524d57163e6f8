/*
 * Supplies accessible interfaces for the program's own views and controls. Registrations map a
 * class name either to a role and a describer or to a maker, and the factory installed with Qt
 * looks them up by class name. A view's children are its widget children followed by one item per
 * entry of its description. Each item is a lazily registered CViewItemAccessible that rereads the
 * description on every query. AnnounceViewSelection sends selection, focus and value events
 * through the installed announcer or, without one, to Qt.
 */
#include "gui/platform/accessibility.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>

#include "core/util/error_sink.h"

namespace orvalo {
namespace {

struct ViewRegistration {
    QAccessible::Role role;
    ViewDescriber describer;
};

// Function-local maps are built on first use, so they exist whenever a registration first runs,
// whatever the order of static initialisation.
std::map<QString, ViewRegistration>& Views() {
    static std::map<QString, ViewRegistration> views;
    return views;
}

std::map<QString, AccessibleMaker>& Controls() {
    static std::map<QString, AccessibleMaker> controls;
    return controls;
}

AccessibleAnnouncer& Announcer() {
    static AccessibleAnnouncer announcer;
    return announcer;
}

// An installed announcer takes the events in Qt's place; without one they go to Qt directly.
void Announce(QAccessibleEvent& event) {
    if (Announcer()) Announcer()(event);
    else QAccessible::updateAccessibility(&event);
}

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// Views are looked up before controls, so a class registered as both gets the view interface.
// Returning nullptr, for a non-widget or an unregistered class, leaves the object to Qt's own
// interfaces.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (const auto view = Views().find(className); view != Views().end())
        return new CViewAccessible(widget, view->second.role, view->second.describer);
    if (const auto control = Controls().find(className); control != Controls().end()) return control->second(widget);
    return nullptr;
}

// One item of a view. It holds only its place in the view's list and reads
// the view's description whenever it is asked, so it never shows stale text.
class CViewItemAccessible : public QAccessibleInterface {
public:
    CViewItemAccessible(QWidget* view, int item) : view_(view), item_(item) {}

    // An item whose place lies beyond the current list, as after the list shrank, reports itself
    // invalid. QPointer turns view_ null once the view is destroyed.
    bool isValid() const override { return view_ != nullptr && item_ < static_cast<int>(Text().items.size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        const AccessibleItem item = Item();
        if (kind == QAccessible::Name) return ToQ(item.name);
        if (kind == QAccessible::Description) return ToQ(item.description);
        return {};
    }

    QRect rect() const override {
        const AccessibleItem item = Item();
        if (view_ == nullptr || item.rect.IsEmpty()) return {};
        // Item rectangles are in view coordinates, but Qt wants screen ones, hence the mapping of
        // the top-left corner.
        return {view_->mapToGlobal(QPoint(item.rect.left, item.rect.top)), QSize(item.rect.Width(), item.rect.Height())};
    }

    QAccessible::Role role() const override { return Item().role; }

    QAccessible::State state() const override {
        QAccessible::State state;
        const AccessibleViewText text = Text();
        if (item_ >= static_cast<int>(text.items.size())) {
            state.invalid = true;
            return state;
        }
        const AccessibleItem& item = text.items[static_cast<std::size_t>(item_)];
        state.selectable = true;
        state.focusable = true;
        state.selected = item.selected;
        state.disabled = item.disabled;
        // An item counts as focused only while the view itself holds keyboard focus.
        state.focused = item_ == text.focusedItem && view_->hasFocus();
        return state;
    }

private:
    // Each call asks the view's describer afresh; without a view interface the description is
    // empty.
    AccessibleViewText Text() const {
        auto* view = dynamic_cast<CViewAccessible*>(QAccessible::queryAccessibleInterface(view_.data()));
        return view != nullptr ? view->Describe() : AccessibleViewText{};
    }
    AccessibleItem Item() const {
        AccessibleViewText text = Text();
        if (item_ >= static_cast<int>(text.items.size())) return {};
        return text.items[static_cast<std::size_t>(item_)];
    }

    QPointer<QWidget> view_;
    int item_;
};

}  // namespace

void RegisterAccessibleView(const char* className, QAccessible::Role role, ViewDescriber describer) {
    Views()[QString::fromLatin1(className)] = ViewRegistration{role, std::move(describer)};
}

void RegisterAccessibleControl(const char* className, AccessibleMaker maker) {
    Controls()[QString::fromLatin1(className)] = std::move(maker);
}

void InstallAccessibilityFactory() {
    // Repeated calls do nothing, so the factory is installed at most once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

void SetAccessibleAnnouncer(AccessibleAnnouncer announcer) { Announcer() = std::move(announcer); }

void AnnounceViewSelection(QWidget* view) {
    // Describing the view costs little, but nothing at all while nobody listens.
    if (!Announcer() && !QAccessible::isActive()) return;
    auto* accessible = dynamic_cast<CViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (accessible == nullptr) return;
    // Selection and focus events are sent only when the description has a focused item; the value
    // event follows either way.
    if (const int child = accessible->FocusedChildIndex(); child >= 0) {
        QAccessibleEvent selection(view, QAccessible::Selection);
        selection.setChild(child);
        Announce(selection);
        if (view->hasFocus()) {
            QAccessibleEvent focus(view, QAccessible::Focus);
            focus.setChild(child);
            Announce(focus);
        }
    }
    QAccessibleValueChangeEvent value(view, accessible->text(QAccessible::Value));
    Announce(value);
}

// ---- the view

CViewAccessible::CViewAccessible(QWidget* view, QAccessible::Role role, ViewDescriber describer)
    : QAccessibleWidget(view, role), describer_(std::move(describer)) {}

// Zero marks places never asked for; only registered interfaces are deleted.
CViewAccessible::~CViewAccessible() {
    for (const QAccessible::Id id : itemIds_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

AccessibleViewText CViewAccessible::Describe() const { return describer_(*widget()); }

QString CViewAccessible::text(QAccessible::Text kind) const {
    const AccessibleViewText text = Describe();
    switch (kind) {
        case QAccessible::Name: return ToQ(text.name);
        case QAccessible::Description: return ToQ(text.period);
        // Example: focused day "D" and focused item "N" give "D: N". Without a day only the name
        // remains, and without a focused item only the day.
        case QAccessible::Value: {
            std::string value = text.focusedDay;
            if (text.focusedItem >= 0 && text.focusedItem < static_cast<int>(text.items.size()))
                value += (value.empty() ? "" : ": ") + text.items[static_cast<std::size_t>(text.focusedItem)].name;
            return ToQ(value);
        }
        default: return QAccessibleWidget::text(kind);
    }
}

int CViewAccessible::WidgetChildCount() const { return QAccessibleWidget::childCount(); }

int CViewAccessible::childCount() const {
    return WidgetChildCount() + static_cast<int>(Describe().items.size());
}

// Registers an item interface on the first request for a place and keeps its id. This interface
// then returns the same item interface for that place on every later request, growing the id list
// as needed.
QAccessibleInterface* CViewAccessible::Item(int item) const {
    if (item >= static_cast<int>(itemIds_.size())) itemIds_.resize(static_cast<std::size_t>(item) + 1, 0);
    QAccessible::Id& id = itemIds_[static_cast<std::size_t>(item)];
    if (id == 0) id = QAccessible::registerAccessibleInterface(new CViewItemAccessible(widget(), item));
    return QAccessible::accessibleInterface(id);
}

// Widget children come first: with 2 widget children, index 5 is item 3. An index past the items
// gives nullptr.
QAccessibleInterface* CViewAccessible::child(int index) const {
    const int widgets = WidgetChildCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    if (index - widgets >= static_cast<int>(Describe().items.size())) return nullptr;
    return Item(index - widgets);
}

// Item interfaces are found among the registered ones; anything else is left to the widget's own
// lookup.
int CViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < itemIds_.size(); ++i)
        if (itemIds_[i] != 0 && QAccessible::accessibleInterface(itemIds_[i]) == child)
            return WidgetChildCount() + static_cast<int>(i);
    return QAccessibleWidget::indexOfChild(child);
}

// Returned as a child index, so the widget children are counted before the items.
int CViewAccessible::FocusedChildIndex() const {
    const int focused = Describe().focusedItem;
    return focused < 0 ? -1 : WidgetChildCount() + focused;
}

QAccessibleInterface* CViewAccessible::focusChild() const {
    const int focused = Describe().focusedItem;
    return focused < 0 ? nullptr : Item(focused);
}

QAccessibleInterface* CViewAccessible::childAt(int x, int y) const {
    // Item rectangles are tested first, in list order, so the first item containing the point wins
    // over widget children.
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    const AccessibleViewText text = Describe();
    for (std::size_t i = 0; i < text.items.size(); ++i)
        if (text.items[i].rect.Contains({point.x(), point.y()})) return Item(static_cast<int>(i));
    return QAccessibleWidget::childAt(x, y);
}

// Example: "Save && &Quit" gives "Save & Quit", and a lone '&' at the end is dropped.
std::string AccessibleCaption(const std::string& caption) {
    const std::string plain = MarkupToPlainText(caption);
    std::string text;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // "&&" stands for one "&"; a single one marks the mnemonic.
        if (plain[i] == '&' && i + 1 < plain.size()) ++i;
        else if (plain[i] == '&') continue;
        text += plain[i];
    }
    return text;
}

}  // namespace orvalo
