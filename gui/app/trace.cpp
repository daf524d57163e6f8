/*
 * Writes one diagnostic line to standard error, but only when ORVALO_TRACE is set.
 */
#include "gui/app/trace.h"

#include <cstdio>
#include <cstdlib>

namespace orvalo {

void TraceLine(const char* text, int value, int second) {
    // Read once on the first call; setting the variable later has no effect.
    static const bool enabled = std::getenv("ORVALO_TRACE") != nullptr;
    if (!enabled) return;
    // A negative first value drops both numbers: ("x", -1, 5) prints just "x".
    if (value < 0) std::fprintf(stderr, "orvalo2: %s\n", text);
    else if (second < 0) std::fprintf(stderr, "orvalo2: %s %d\n", text, value);
    else std::fprintf(stderr, "orvalo2: %s %d %d\n", text, value, second);
    std::fflush(stderr);
}

}  // namespace orvalo
