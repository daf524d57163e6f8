#pragma once
// What the toolkit's own controls tell screen readers: the role they play
// (button, check box, text, link, tab list), the text they show without its
// markup and mnemonic, and their state (checked, mixed, chosen tab).

#include <QAccessibleWidget>

#include <functional>
#include <string>

namespace orvalo {

// A drawn control read through functions of the widget.
class CControlAccessible : public QAccessibleWidget {
public:
    using TextOf = std::function<std::string(const QWidget&)>;
    using StateOf = std::function<void(const QWidget&, QAccessible::State&)>;

    CControlAccessible(QWidget* widget, QAccessible::Role role, TextOf name, StateOf state = {});

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    // Buttons and check boxes can be pressed.
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    bool IsButton() const;

    TextOf name_;
    StateOf state_;
};

// Registers the toolkit's controls: push buttons, check boxes, text and markup
// controls, headlines, link rows, picture buttons and the tab strip.
void RegisterToolkitAccessibility();

}  // namespace orvalo
