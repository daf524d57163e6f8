/*
 * Runs the print preview page over the one shared print document that the other pages fill before
 * coming here. The page count is read once at initialisation. StepPage keeps the shown page index
 * within that count and is fed by both the preview's own step signal and the spin control. The
 * zoom lives in a function-local static, so it outlasts each preview page and is applied again to
 * every new one.
 */
#include "gui/app/drucken_dlg.h"

#include <QDir>

#include <cerrno>

#include "core/output/preview_geometry.h"
#include "core/output/print_doc.h"
#include "core/util/atomic_file.h"
#include "core/util/string_table.h"
#include "gui/app/command_texts.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/paper_printer.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/new_dc_preview.h"

namespace orvalo {
namespace {

constexpr int kPageLabelText = 1093;
constexpr int kPdfFileTypeText = 41500;
constexpr int kNoPrinterText = 41501;
constexpr int kNoPrintModuleText = 41502;
constexpr Rgb kPreviewBackground{240, 240, 240};

}  // namespace

CDruckenDlg::CDruckenDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

bool& CDruckenDlg::ZoomFlag() {
    static bool zoomed = false;
    return zoomed;
}

void CDruckenDlg::OnInitDialog() {
    preview_ = new CNewDCPreview(this);
    ReplaceControl(kPreviewId, preview_);
    preview_->SetBackground(kPreviewBackground);
    setFocusProxy(preview_);
    connect(preview_, &CNewDCPreview::pageStepRequested, this, [this](int step) { StepPage(step); });
    CPrintDoc& document = GetPrintDoc();
    // Counted once here; the label and StepPage rely on this count for the rest of the page's
    // life.
    pageCount_ = document.PrintPageCount();
    preview_->SetPreviewDoc(&document);
    preview_->SetZoom(ZoomFlag());
    CMainChildDlg::OnInitDialog();
    ShowCurrentPage();
}

void CDruckenDlg::OnActivatePage() { preview_->setFocus(); }

// shownPage_ counts from 0 and the label from 1: with shownPage_ 2 of 5 pages it is formatted with
// 3 and 5.
std::string CDruckenDlg::LabelText() const { return FormatText(kPageLabelText, shownPage_ + 1, pageCount_); }

void CDruckenDlg::ShowCurrentPage() {
    preview_->SetPreviewPage(shownPage_);
    SetText(kLabelId, LabelText());
}

void CDruckenDlg::StepPage(int step) {
    const int page = StepPreviewPage(shownPage_, pageCount_, step);
    // Nothing is redrawn when StepPreviewPage returns the page already shown.
    if (page == shownPage_) return;
    shownPage_ = page;
    ShowCurrentPage();
}

void CDruckenDlg::OnNotify(int id, ControlEvent event) {
    if (id != kSpinId) return;
    // The spin control's arrows turn pages the same way as the preview's keys.
    if (event == ControlEvent::StepBack) StepPage(-1);
    else if (event == ControlEvent::StepForward) StepPage(1);
}

std::optional<bool> CDruckenDlg::IsCommandEnabled(int command) const {
    switch (command) {
        case kCmdPrint:
        case kCmdMakePdf:
        case kCmdZoom: return true;
        default: return std::nullopt;
    }
}

std::optional<bool> CDruckenDlg::IsCommandChecked(int command) const {
    if (command == kCmdZoom) return ZoomFlag();
    return std::nullopt;
}

bool CDruckenDlg::OnPageCommand(int command) {
    if (preview_ == nullptr) return false;
    switch (command) {
        case kCmdPrint: OnPrint(); return true;
        case kCmdMakePdf: OnMakePdf(); return true;
        case kCmdZoom: OnZoom(); return true;
        default: return false;
    }
}

void CDruckenDlg::OnZoom() {
    // The static flag is flipped, applied to the preview, and the checked state of the zoom
    // command is re-queried.
    ZoomFlag() = !ZoomFlag();
    preview_->SetZoom(ZoomFlag());
    emit commandStatesChanged();
}

void CDruckenDlg::OnPrint() {
    switch (PrintOnPaper(GetPrintDoc(), false, this)) {
        case PaperPrintResult::NoPrinter: ShowMessageId(kNoPrinterText, kMbOk | kMbIconInformation, this); break;
        case PaperPrintResult::NoModule: ShowMessageId(kNoPrintModuleText, kMbOk | kMbIconWarning, this); break;
        // A cancelled dialog ends the matter, and so, silently, does a job the printer refused.
        default: break;
    }
    // The preview draws with its own mapping again.
    preview_->update();
}

void CDruckenDlg::OnMakePdf() {
    CPrintDoc& document = GetPrintDoc();
    document.SetPdfTruncate(true);
    // The PDF is built before any name is asked for, so a failed build never shows the save
    // dialog.
    if (!document.BuildPdfOutput()) return;
    const std::string folder =
        document.LastPdfFolder().empty() ? QDir::homePath().toStdString() + "/" : document.LastPdfFolder();
    SaveFileRequest request;
    request.title = CommandLabel(kCmdMakePdf);
    request.suggested = folder + kPdfName + ".pdf";
    request.filter = LoadText(kPdfFileTypeText) + " (*.pdf)";
    const auto path = AskSaveFileName(request, this);
    // A cancelled save dialog ends the command without a message.
    if (!path) return;
    // errno is read right after the failed save so that the message can name its cause.
    if (!document.SavePdfOutput(*path)) ShowMessage(WriteFailureMessage(*path, errno), kMbIconWarning, this);
}

}  // namespace orvalo
