#pragma once
// Code page 1252 (the Western Windows code page, the byte form of every text the emulated machine
// exchanges with us) and UTF-8 (the form of every text the host shows or hands over).

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character of a code page 1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so that every
// byte survives a round trip.
char32_t cp1252ToUnicode(uint8_t byte);
// The code page 1252 byte of a Unicode character, or -1 when the code page has none.
int unicodeToCp1252(char32_t character);

// Code page 1252 bytes to UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);
// The same, appended to `out` (which allocates nothing once `out` has grown to size).
void appendCp1252AsUtf8(std::string& out, std::string_view bytes);
// UTF-8 to code page 1252; a character the code page lacks, or a malformed sequence, becomes '?'.
std::string utf8ToCp1252(std::string_view text);
// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);
// Text from the clipboard or a file, whose encoding nobody told us: read as UTF-8 when it is valid
// UTF-8, else taken as code page 1252 already. The result is code page 1252.
std::string textToCp1252(std::string_view text);
