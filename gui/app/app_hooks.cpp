/*
 * Keeps each kind of hook in a function-local static, so every registry exists on first use,
 * whatever the order of static initialisation, and starts out empty. Page factories and frame
 * commands are maps keyed by page index or command id. The reminder check and the contact start
 * handler each hold one callable. Registering an empty callable removes the entry, and running a
 * hook that is empty does nothing and reports false.
 */
#include "gui/app/app_hooks.h"

#include <map>

#include "core/app/page_navigation.h"
#include "gui/app/main_child_dlg.h"

namespace orvalo {
namespace {

std::map<int, PageFactory>& Factories() {
    static std::map<int, PageFactory> factories;
    return factories;
}

std::map<int, FrameCommandHandler>& FrameCommands() {
    static std::map<int, FrameCommandHandler> handlers;
    return handlers;
}

std::function<void()>& ReminderCheck() {
    static std::function<void()> check;
    return check;
}

ContactStartHandler& ContactStart() {
    static ContactStartHandler handler;
    return handler;
}

}  // namespace

void RegisterPageFactory(int index, PageFactory factory) {
    // Indexes outside 0..kPageCount-1 are dropped silently, so HasPageFactory stays false for
    // them.
    if (index < 0 || index >= kPageCount) return;
    if (factory) Factories()[index] = std::move(factory);
    else Factories().erase(index);
}

bool HasPageFactory(int index) { return Factories().count(index) != 0; }

std::unique_ptr<CMainChildDlg> CreateRegisteredPage(int index, QWidget* parent) {
    const auto found = Factories().find(index);
    if (found == Factories().end()) return nullptr;
    return found->second(parent);
}

void ClearPageFactories() { Factories().clear(); }

void SetReminderCheck(std::function<void()> check) { ReminderCheck() = std::move(check); }

void RunReminderCheck() {
    if (ReminderCheck()) ReminderCheck()();
}

void SetContactStartHandler(ContactStartHandler handler) { ContactStart() = std::move(handler); }

bool RunContactStart(CMainFrame& frame, int source, int contact) {
    return ContactStart() ? ContactStart()(frame, source, contact) : false;
}

void RegisterFrameCommand(int command, FrameCommandHandler handler) {
    if (handler) FrameCommands()[command] = std::move(handler);
    else FrameCommands().erase(command);
}

bool RunFrameCommand(int command, CMainFrame& frame) {
    const auto found = FrameCommands().find(command);
    // False both when no handler is registered and when the handler declines, so the caller goes
    // on with its own handling either way.
    return found != FrameCommands().end() && found->second(frame);
}

void ClearFrameCommands() { FrameCommands().clear(); }

}  // namespace orvalo
