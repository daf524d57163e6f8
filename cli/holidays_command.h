#pragma once
// "orvalo2 [--base DIR] holidays YEAR [--tsv]": the holidays the data folder's
// settings list, with their dates in the year, in list order.

namespace orvalo::cli {

void RegisterHolidaysCommand();

}  // namespace orvalo::cli
