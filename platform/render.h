// The screen as the window shows it, as an RGB image: text cells, graphics pixels, cursor, mouse pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/frontend.h"

// An image of 3 bytes (red, green, blue) per pixel, row after row from the top.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// The 16 PC colours of the VGA text and graphics palette, as 0xRRGGBB.
uint32_t PcColorRgb(int color);

// Renders the screen: in text mode 640 x 400 (80 x 25 cells of 8 x 16 with the code page 437
// font), in graphics mode 640 x 480 (one pixel per pixel, through the palette). blinkVisible is
// the blink phase: when false, blinking characters and the text cursor are hidden. The mouse
// pointer, when visible, is drawn over the image (an inverted cell in text mode, an arrow in
// graphics mode); it is never part of the video memory or the frame buffer.
void RenderScreen(const ScreenState& screen, bool blinkVisible, RgbImage& image);

// The 8 x 16 glyph rows of a code page 437 character (bit 7 = leftmost pixel).
const uint8_t* TextGlyph(unsigned char ch);
