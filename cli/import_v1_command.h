#pragma once
// "orvalo2 [--base DIR] import-v1 OLDFOLDER" takes the data of the previous
// program generation over from its working folder, without questions: the
// current data is backed up into "sicherung/" first, then replaced. A folder
// without the old "daten" changes nothing.

namespace orvalo::cli {

void RegisterImportV1Command();

}  // namespace orvalo::cli
