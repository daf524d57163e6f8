#pragma once
// With ORVALO_TRACE set, the program writes one line per step that tests of
// the running program need to see (window shown, first reminder check done,
// hidden, activation, end), to standard error, with one or two numbers when
// given (not negative). Without it, nothing.

namespace orvalo {

void TraceLine(const char* text, int value = -1, int second = -1);

}  // namespace orvalo
