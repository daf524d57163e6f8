#pragma once
// With ORVALO_TRACE set, the program writes one line per step that tests of
// the running program need to see (window shown, hidden, activation, end),
// to standard error. Without it, nothing.

namespace orvalo {

void TraceLine(const char* text, int value = -1);

}  // namespace orvalo
