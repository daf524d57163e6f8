#include "gui/app/text_app.h"

#include <QCoreApplication>

#include <cstdio>

#include "core/app/base_folder.h"
#include "core/app/command_line.h"
#include "core/app/daily_backup.h"
#include "core/app/global_daten.h"
#include "core/app/language_loader.h"
#include "core/app/profile.h"
#include "core/app/startup_files.h"
#include "core/storage/var_base.h"
#include "core/util/clock.h"
#include "core/util/error_sink.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_frame.h"
#include "gui/app/problem_dlg.h"
#include "gui/app/trace.h"
#include "gui/app/tray_icon.h"
#include "gui/platform/qt_translations.h"
#include "gui/platform/single_instance.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kUnguardedStartText = 39552;
constexpr int kNoAnswerText = 39553;
constexpr int kBaseNotOpenedText = 39554;

void WriteError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

}  // namespace

CtextApp::CtextApp() = default;

CtextApp::~CtextApp() { ExitInstance(); }

bool CtextApp::HasMinimizedSwitch(const std::string& commandLine) {
    std::string padded(1, ' ');
    padded += LowerAscii(commandLine);
    padded += ' ';
    return padded.find(" --minimized ") != std::string::npos;
}

bool CtextApp::InitInstance(const StartOptions& options) {
    SetStyleLevel(2);
    GetLanguageTable().SetOffered(3, true);
    GetLanguageTable().SetOffered(4, true);
    // A derived date format is stored only once this copy knows it is the
    // only one: a second start must not write anything.
    const bool dateFormatStored = GetProfileInt("DateFormat", -1) >= 0;
    LoadLanguage("lang_termin.ini", false);
    // Only "--base" has named a folder so far; the profile's folder follows.
    baseFromCommandLine_ = IsBaseFolderChosen();
    if (!IsBaseFolderChosen())
        if (const std::string folder = GetProfileString("Daten", ""); !folder.empty()) SetBaseFolder(folder);
    const int contact = StartupContactNumber(options.commandLine);

    instanceFolder_ = options.instanceFolder;
    instance_ = std::make_unique<SingleInstance>(instanceFolder_);
    if (!BecomePrimary(contact)) return false;
    if (!dateFormatStored) WriteProfileInt("DateFormat", GetCurrentDateFormat());
    // The standard dialogs speak the interface language too.
    InstallQtTranslations(GetCurrentLanguage());

    ApplyStartupTheme();
    RegisterCommandImages(GetCurrentLanguage());
    GetTerminBase().SetFileName(DataFilePath("termine.vdt"));
    CreateDefaultDataFolder();
    if (!CheckDataFolder()) {
        instance_->Release();
        return false;
    }
    // The day's backup is taken before the program writes anything.
    const DailyBackupResult backup = RunDailyBackup(GetClock());
    // A record file the program does not recognise is told about now, before
    // the window paints; it is then neither read nor written.
    GetTerminBase().CheckFile();
    ApplyWeekNumberRuleSetting();
    CreateFrame(options.minimized, contact);
    // A backup that could not be written is worth knowing, never worth stopping for.
    if (!backup.messageToShow.empty()) GetErrorSink().ReportError(ErrorStyle::Markup, backup.messageToShow);
    return true;
}

bool CtextApp::BecomePrimary(int contact) {
    switch (instance_->TryClaim()) {
        case SingleInstance::Claim::Primary: return true;
        case SingleInstance::Claim::NoFolder:
            // Better two copies than none: the record file has its own locks.
            WriteError(LoadText(kUnguardedStartText));
            return true;
        case SingleInstance::Claim::HeldByOther: break;
    }
    // Another copy runs: hand it the request and end without touching a file.
    const int code = contact != 0 ? 3 : 1;
    if (!instance_->HandOver(code, contact)) {
        WriteError(FormatText(kNoAnswerText, FromQString(instance_->Folder())));
        exitCode_ = 1;
        return false;
    }
    TraceLine("handed over", code);
    // The running copy works on with its own data folder.
    if (baseFromCommandLine_) WriteError(FormatText(kBaseNotOpenedText, GetBaseFolder()));
    return false;
}

bool CtextApp::CheckDataFolder() {
    if (DataFolderIsWritable()) return true;
    TraceLine("access problem");
    CProblemDlg dialog;
    return dialog.DoModal() == 1;
}

void CtextApp::CreateFrame(bool minimized, int contact) {
    frame_ = std::make_unique<CMainFrame>();
    connect(instance_.get(), &SingleInstance::ActivationReceived, frame_.get(),
            [this](int code, int number) { frame_->OnActivation(code, number); });
    // exit() rather than quit(): quit() first asks the windows to close, and closing only hides.
    connect(frame_.get(), &CMainFrame::exitRequested, this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // Started into the notification area; where there is none, minimised.
    if (minimized && CTrayIcon::IsTrayAvailable()) frame_->setWindowState(Qt::WindowMaximized);
    else if (minimized) frame_->showMinimized();
    else frame_->ShowFrame();
    frame_->AddTrayIcon();
    frame_->ShowStartPage(CGlobalDaten().GetLastChild());
    frame_->CheckRemindersWhenShown();
    if (contact != 0) {
        CMainFrame* frame = frame_.get();
        QMetaObject::invokeMethod(frame, [frame, contact] { frame->ContactTermin(0, contact); }, Qt::QueuedConnection);
    }
    frame_->setWindowTitle(ToQString(LoadText(CMainFrame::kFrameResource)));
}

bool CtextApp::HoldsLock() const { return instance_ != nullptr && instance_->IsPrimary(); }

int CtextApp::ExitInstance() {
    frame_.reset();
    if (instance_ != nullptr) instance_->Release();
    return exitCode_;
}

}  // namespace orvalo
