#pragma once
// "snapshot dialog ID --out FILE.png [--lang N] [--flags N] [--text ID]":
// renders a dialog with its default data offscreen and writes it as PNG,
// framed by a plain title bar that shows its caption. --flags and --text
// choose the buttons, icon and text of the message box (dialog 112).

#include "cli/command_registry.h"
#include "gui/platform/bitmap.h"

namespace orvalo {

int RunSnapshotCommand(cli::CommandContext& context);

// The client image inside a window frame with the caption in its title bar.
Bitmap FrameSnapshot(const Bitmap& client, const std::string& caption);

}  // namespace orvalo
