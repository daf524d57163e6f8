#pragma once
// "print day|week|month YYYY-MM-DD --pdf FILE": lays the day, or the week or
// month that holds it, out as its page prints it and writes the PDF;
// "print year YYYY --pdf FILE" likewise for a year; "print list FROM TO
// [--group N] --pdf FILE", "print search TEXT --pdf FILE" and "print tasks
// --pdf FILE" print the list page's table of the period (and group) or of the
// search, and the task list. It reads the data folder only and needs no display.

#include "cli/command_registry.h"

namespace orvalo {

int RunPrintCommand(cli::CommandContext& context);

}  // namespace orvalo
