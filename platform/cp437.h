// Code page 437 and Unicode: the character each byte shows, and back.
#pragma once
#include <cstdint>
#include <string>

// The Unicode code point that a code page 437 byte shows (0 shows as a blank, U+0020).
char32_t Cp437ToUnicode(unsigned char ch);
// The code page 437 byte for a code point; -1 when it has none. The control codes 1..31 map to
// their PC glyphs (U+263A ... ) as well as to themselves.
int UnicodeToCp437(char32_t code);
// UTF-8 to code page 437; characters without a code page 437 form are dropped.
std::string Utf8ToCp437(const std::string& utf8);
// Code page 437 to UTF-8, every byte as the glyph it shows.
std::string Cp437ToUtf8(const std::string& text);
