#include "gui/app/page_printout.h"

#include <QDir>

#include <cerrno>

#include "core/app/page_navigation.h"
#include "core/output/print_doc.h"
#include "core/util/atomic_file.h"
#include "gui/app/app_hooks.h"
#include "gui/app/command_texts.h"
#include "gui/app/main_frame.h"
#include "gui/platform/file_dialogs.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kCmdPreview = 32833;
constexpr int kCmdMakePdf = 32826;

}  // namespace

void ShowPrintout(QWidget* page) {
    CPrintDoc& document = GetPrintDoc();
    if (HasPageFactory(kPagePrint)) {
        if (CMainFrame* frame = FrameOf(page)) frame->PostCommand(kCmdPreview);
        return;
    }
    const std::string folder =
        document.LastPdfFolder().empty() ? QDir::homePath().toStdString() + "/" : document.LastPdfFolder();
    const auto path = AskSaveFileName({CommandLabel(kCmdMakePdf), folder + "Termine.pdf", "PDF (*.pdf)"}, page);
    if (!path) return;
    if (!document.ExportPdf(*path)) ShowMessage(WriteFailureMessage(*path, errno), kMbIconWarning, page);
}

}  // namespace orvalo
