#include "gui/app/trace.h"

#include <cstdio>
#include <cstdlib>

namespace orvalo {

void TraceLine(const char* text, int value) {
    static const bool enabled = std::getenv("ORVALO_TRACE") != nullptr;
    if (!enabled) return;
    if (value < 0) std::fprintf(stderr, "orvalo2: %s\n", text);
    else std::fprintf(stderr, "orvalo2: %s %d\n", text, value);
    std::fflush(stderr);
}

}  // namespace orvalo
