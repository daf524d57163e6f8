#include "core/util/ini_cache.h"

#include <cerrno>
#include <map>
#include <mutex>

#include "core/util/file_error.h"
#include "core/util/ini_file.h"

namespace orvalo {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, CIniValues> files;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// A missing file (or a missing folder on its path) is no error: the defaults hold.
bool IsMissing(int failure) { return failure == ENOENT || failure == ENOTDIR; }

}  // namespace

bool LookUpIniValue(const std::string& path, const std::string& section, const std::string& key,
                    std::string& value) {
    Cache& cache = TheCache();
    std::unique_lock lock(cache.mutex);
    auto found = cache.files.find(path);
    if (found != cache.files.end()) return found->second.Find(section, key, value);

    std::string bytes;
    const int failure = ReadRegularFile(path, kMaxSettingsFileBytes, bytes);
    found = cache.files.try_emplace(path, failure == 0 ? CIniValues::Parse(bytes) : CIniValues()).first;
    const bool known = found->second.Find(section, key, value);
    // The file is kept as unreadable before the message shows: a message box
    // runs an event loop, and what it runs must not report the file again.
    lock.unlock();
    if (failure != 0 && !IsMissing(failure)) ShowFileError(path, failure);
    return known;
}

void RememberIniFile(const std::string& path, const std::string& bytes) {
    CIniValues values = CIniValues::Parse(bytes);
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    cache.files.insert_or_assign(path, std::move(values));
}

void ForgetIniFile(const std::string& path) {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    cache.files.erase(path);
}

void ForgetIniFiles() {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    cache.files.clear();
}

}  // namespace orvalo
