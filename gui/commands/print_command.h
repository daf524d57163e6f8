#pragma once
// "print day|month YYYY-MM-DD --pdf FILE": lays the day, or the month that
// contains it, out as the day or month page prints it and writes the PDF. It
// reads the data folder only and needs no display.

#include "cli/command_registry.h"

namespace orvalo {

int RunPrintCommand(cli::CommandContext& context);

}  // namespace orvalo
