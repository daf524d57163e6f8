#pragma once
// The iCalendar files the tests make are the seeds of the import's fuzz
// target: with ORVALO_ICS_SEED_DIR set, each is also written there.

#include <cstdlib>
#include <fstream>
#include <string>

namespace orvalo::testutil {

inline void WriteIcsSeed(const std::string& name, const std::string& bytes) {
    const char* folder = std::getenv("ORVALO_ICS_SEED_DIR");
    if (folder == nullptr || *folder == '\0' || bytes.size() > 65536) return;
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
}

}  // namespace orvalo::testutil
