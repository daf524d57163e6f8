#pragma once
// Hooks through which later parts of the program plug into the main window
// without the window knowing them: the pages, the reminder check, the
// appointment editor for a contact and extra frame commands. Until a part
// registers, its hook does nothing.

#include <functional>
#include <memory>

class QWidget;

namespace orvalo {

class CMainChildDlg;
class CMainFrame;

// Creates the page of one index (0..9) as a child of the given window; may
// return nullptr when the page cannot be created.
using PageFactory = std::function<std::unique_ptr<CMainChildDlg>(QWidget* parent)>;
// Registers (or, with an empty factory, removes) the page of an index.
void RegisterPageFactory(int index, PageFactory factory);
bool HasPageFactory(int index);
// nullptr when no factory is registered or it created nothing.
std::unique_ptr<CMainChildDlg> CreateRegisteredPage(int index, QWidget* parent);
void ClearPageFactories();

// The reminder scheduler's timer entry, run at start and every 15 seconds.
void SetReminderCheck(std::function<void()> check);
void RunReminderCheck();

// Opens the appointment editor for a contact (source 0: start switch,
// 2: handed over by a later start). True when an appointment was stored, so
// that the frame re-creates its page.
using ContactStartHandler = std::function<bool(CMainFrame& frame, int source, int contact)>;
void SetContactStartHandler(ContactStartHandler handler);
bool RunContactStart(CMainFrame& frame, int source, int contact);

// A frame command that a later part provides (search 32822, print preview
// 32833, import offer 32864 ...). It runs after the page had its chance and
// before the frame's own handling; it returns true when it handled the command.
using FrameCommandHandler = std::function<bool(CMainFrame& frame)>;
void RegisterFrameCommand(int command, FrameCommandHandler handler);
bool RunFrameCommand(int command, CMainFrame& frame);
void ClearFrameCommands();

}  // namespace orvalo
