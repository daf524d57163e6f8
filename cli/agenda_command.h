#pragma once
// "orvalo2 [--base DIR] agenda FROM TO [--tsv]": day by day, every entry the
// calendar shows in FROM..TO (dates as YYYY-MM-DD), in the order the views
// use. Reads the data folder's record file and settings; writes nothing.

namespace orvalo::cli {

void RegisterAgendaCommand();

}  // namespace orvalo::cli
