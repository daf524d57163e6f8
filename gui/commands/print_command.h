#pragma once
// "print day|week|month YYYY-MM-DD --pdf FILE": lays the day, or the week or
// month that holds it, out as its page prints it and writes the PDF. It
// reads the data folder only and needs no display.

#include "cli/command_registry.h"

namespace orvalo {

int RunPrintCommand(cli::CommandContext& context);

}  // namespace orvalo
