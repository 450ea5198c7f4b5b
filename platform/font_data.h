// Glyph tables made at build time from Debian's console fonts and Hershey fonts (see fontgen/).
#pragma once
#include <cstdint>

// Code page 437 glyphs, one byte per row, bit 7 the leftmost pixel.
extern const uint8_t kTextFont8x16[256][16];  // the text screen
extern const uint8_t kGraphFont8x8[256][8];   // graphics font 0

// A stroked glyph in font units (y grows downwards, capitals from -12 to the baseline at 9):
// the advance runs from left to right, points are (x, y) pairs, and a pair with x == kPenUp
// lifts the pen before the next point.
constexpr int8_t kPenUp = -128;
struct StrokeGlyph {
    int8_t left, right;
    uint16_t count;  // number of pairs
    const int8_t* points;
};
// Characters 32..127.
extern const StrokeGlyph kGothicFont[96];
extern const StrokeGlyph kScriptFont[96];
