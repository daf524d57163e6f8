#pragma once
// "gruppen.dat" of the previous program generation: 100 groups in slot
// order, each a name in the archive string format followed by a 32-bit
// colour (0x00BBGGRR, little-endian). The archive string format: a length
// byte below 255 and that many bytes; or 255 and a 16-bit length below
// 65535; or 255, 65535 and a 32-bit length. The 16-bit length 65534 says
// that a text of 16-bit characters follows, its length (in characters)
// given again in the same way.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/calendar/gruppen_liste.h"

namespace orvalo {

// Reads one text at pos (Windows-1252 bytes or UTF-16LE characters) as
// UTF-8 and moves pos behind it. False, with pos and text unchanged, when
// the bytes end inside it.
bool ReadArchiveString(std::string_view bytes, std::size_t& pos, std::string& text);

// The groups the file's bytes hold: each complete entry fills its slot; the
// slots after the bytes end (a damaged or short file) are free and white.
CGruppenListe ParseVersion1Groups(std::string_view bytes);

// The old program's own defaults, which stand when it never wrote the file:
// "Normal", "Wichtig", "Privat", "Geschäftlich", "Geburtstage", the rest free.
CGruppenListe DefaultVersion1Groups();

// The groups of the file at path, read only: a missing file gives the
// defaults; one that cannot be read is reported and gives the defaults too.
CGruppenListe LoadVersion1Groups(const std::string& path);

}  // namespace orvalo
