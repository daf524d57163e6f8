#pragma once
// Sound output through the sound module (Qt Multimedia), which is loaded on
// the first sound: most runs never play one.

#include <string>

namespace orvalo {

// Starts playing a sound file once and returns at once; false when the sound
// module is missing, and then nothing is heard.
bool PlaySoundFile(const std::string& path);

// The name the sound module exports its player under.
inline constexpr const char* kPlaySoundFunction = "orvalo2_play_sound";

}  // namespace orvalo
