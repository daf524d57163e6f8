#include "gui/app/page_printout.h"

#include "gui/app/main_frame.h"

namespace orvalo {
namespace {

constexpr int kCmdPreview = 32833;

}  // namespace

void ShowPrintout(QWidget* page) {
    // Posted: the preview replaces the page that is still in its command handler.
    if (CMainFrame* frame = FrameOf(page)) frame->PostCommand(kCmdPreview);
}

}  // namespace orvalo
