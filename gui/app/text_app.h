#pragma once
// CtextApp: the program's start and end. InitInstance runs the start-up
// sequence (language, base folder, the single running copy, theme, command
// images, record file, write check, settings, main window, tray icon, start
// page, first reminder check); ExitInstance gives the lock back.

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace orvalo {

class CMainFrame;
class SingleInstance;

class CtextApp : public QObject {
    Q_OBJECT

public:
    struct StartOptions {
        std::string commandLine;   // the program's arguments, joined by blanks
        bool minimized = false;    // start resident in the notification area only
        QString instanceFolder;    // lock and socket; empty: the user's runtime folder
    };

    CtextApp();
    ~CtextApp() override;

    // False when the program is to end at once (another copy runs, or the
    // user ended at the access-problem dialog); ExitInstance must still run.
    bool InitInstance(const StartOptions& options);
    // Destroys the main window (storing its page) and releases the lock.
    // The program's exit status when InitInstance gave false: 0, or 1 when a
    // running copy holds the lock but did not take the request.
    int ExitInstance();

    CMainFrame* MainFrame() const { return frame_.get(); }
    bool HoldsLock() const;

    // "--minimized" among the arguments.
    static bool HasMinimizedSwitch(const std::string& commandLine);

private:
    bool BecomePrimary(int contact);
    bool CheckDataFolder();
    void CreateFrame(bool minimized, int contact);

    QString instanceFolder_;
    bool baseFromCommandLine_ = false;
    int exitCode_ = 0;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace orvalo
