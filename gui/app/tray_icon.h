#pragma once
// CTrayIcon: the program's icon in the notification area. A double click
// shows the window, the context menu (menu 194) shows it or ends the program.
// On a desktop without a tray the icon stays invisible, and the frame
// minimises its window instead of hiding it.

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QMenu;

namespace orvalo {

class CTrayIcon : public QObject {
    Q_OBJECT

public:
    static constexpr int kIconId = 128;
    static constexpr int kMenuId = 194;
    static constexpr int kShowCommand = 32858;

    explicit CTrayIcon(QObject* parent = nullptr);
    ~CTrayIcon() override;

    void Add();
    void Remove();
    bool IsAdded() const { return added_; }
    QMenu* Menu() const { return menu_.get(); }
    // Tooltip and menu anew in the interface language.
    void Retranslate();
    // The program's icon, also the window's icon.
    static QIcon ProgramIcon();
    // Whether the desktop shows icons in a notification area.
    static bool IsTrayAvailable();
    // Tests decide instead of the desktop; an empty probe asks the desktop again.
    static void SetTrayProbe(std::function<bool()> probe);

signals:
    void commandTriggered(int command);

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
    std::unique_ptr<QMenu> menu_;
    bool added_ = false;
};

}  // namespace orvalo
