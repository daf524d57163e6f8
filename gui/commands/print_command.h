#pragma once
// "print day|week YYYY-MM-DD --pdf FILE": lays the day, or the week that
// holds it, out as the day or week page prints it and writes the PDF. It
// reads the data folder only and needs no display.

#include "cli/command_registry.h"

namespace orvalo {

int RunPrintCommand(cli::CommandContext& context);

}  // namespace orvalo
