/*
 * Looks up the sound module's exported player by name and calls it with the path; false when the
 * lookup finds nothing.
 */
#include "gui/platform/sound.h"

#include "gui/platform/program_module.h"

namespace orvalo {

bool PlaySoundFile(const std::string& path) {
    using Player = void (*)(const char*);
    const auto play = reinterpret_cast<Player>(FindModuleFunction("sound", kPlaySoundFunction));
    if (play == nullptr) return false;
    play(path.c_str());
    return true;
}

}  // namespace orvalo
