#pragma once
// "print day YYYY-MM-DD --pdf FILE": lays the day out as the day page prints
// it and writes the PDF. It reads the data folder only and needs no display.

#include "cli/command_registry.h"

namespace orvalo {

int RunPrintCommand(cli::CommandContext& context);

}  // namespace orvalo
