#pragma once
// Windows-1252 is the encoding of every file the program shares with earlier
// versions (record file, settings, group list, translation table, backups).
// Inside the program all text is UTF-8; these functions convert at the file
// boundary.

#include <string>
#include <string_view>

namespace orvalo {

// Each byte becomes its Unicode character (0x81, 0x8D, 0x8F, 0x90 and 0x9D,
// unassigned in Windows-1252, map to the C1 controls of the same value).
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters Windows-1252 cannot hold, and malformed UTF-8 sequences, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Unicode code point of one Windows-1252 byte, and back (-1 when not representable).
char32_t Cp1252ToCodePoint(unsigned char byte);
int CodePointToCp1252(char32_t codePoint);

// Case folding for every letter Windows-1252 holds (A-Z, À-Þ, Š, Œ, Ž, Ÿ); ß folds to itself.
unsigned char Cp1252ToLower(unsigned char byte);
unsigned char Cp1252ToUpper(unsigned char byte);

// Lower-cases a UTF-8 text letter by letter for the Windows-1252 repertoire
// (umlauts included); other characters pass through unchanged.
std::string Utf8ToLower(std::string_view utf8);

// Compares two UTF-8 texts ignoring case as Utf8ToLower defines it.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The same for names made of ASCII letters (markup tags), without allocating.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Decodes one UTF-8 character at pos and advances pos; malformed input gives
// U+FFFD and advances by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
// The first `count` characters of a UTF-8 text (all of it when shorter); a
// character is never split, and a malformed byte counts as one character.
std::string FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace orvalo
