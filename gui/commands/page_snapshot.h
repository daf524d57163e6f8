#pragma once
// "snapshot page N --out FILE.png [--date YYYY-MM-DD] [--size WxH] [--lang N]":
// renders the main window showing page N offscreen, framed by a title bar,
// and writes it as PNG. Nothing in the data folder is written.

#include "cli/command_registry.h"

namespace orvalo {

// args: the words after "snapshot" (starting with "page").
int RunPageSnapshot(cli::CommandContext& context);

}  // namespace orvalo
