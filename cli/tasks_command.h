#pragma once
// "orvalo2 [--base DIR] tasks [--tsv]": every task of the data folder, in
// file order. Reads the record file only; writes nothing.

namespace orvalo::cli {

void RegisterTasksCommand();

}  // namespace orvalo::cli
