// The screen as the window shows it, as an RGB image: text cells, graphics pixels, cursor, mouse pointer.
#include "platform/render.h"

#include "platform/font_data.h"

namespace {

// Turns a ScreenState into RGB bytes, looking up every colour number in one table of 16.
// RenderScreen picks the mode, and each renderer sizes and blackens the image before drawing. Text
// goes cell by cell through DrawCell, with the cursor painted on top; graphics maps each pixel
// through the palette, then adds the arrow. The screen is only read and nothing is kept between
// calls.
constexpr uint32_t kVgaColors[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                     0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The graphics mouse pointer: 'X' outline (black), 'o' inside (white), blank transparent; the tip is its hot spot.
const char* const kArrow[] = {
    "X",          "XX",         "XoX",        "XooX",       "XoooX",     "XooooX",
    "XoooooX",    "XooooooX",   "XoooooooX",  "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX",   "XX  XooX",   "X    XooX",  "     XooX",  "      XX",
};

// Clips to the image, so an arrow near the right or bottom edge is cut off instead of writing
// outside the buffer.
void SetPixel(RgbImage& image, int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
}

// The low four bits of attr are the foreground, the next three the background, and bit 7 is blink:
// 1Eh gives colour 14 on colour 1. A hidden character still paints its background.
void DrawCell(RgbImage& image, int col, int row, unsigned char ch, uint8_t attr, bool blinkVisible) {
    uint32_t fg = kVgaColors[attr & 15], bg = kVgaColors[(attr >> 4) & 7];
    bool hidden = (attr & 0x80) && !blinkVisible;
    const uint8_t* glyph = kTextFont8x16[ch];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = !hidden && ((glyph[y] >> (7 - x)) & 1);
            SetPixel(image, col * 8 + x, row * 16 + y, on ? fg : bg);
        }
}

void RenderText(const ScreenState& screen, bool blinkVisible, RgbImage& image) {
    image.width = 640;
    image.height = 400;
    image.rgb.assign(640 * 400 * 3, 0);
    if (!screen.video) return;
    // Mouse positions count 8 units per cell in both directions, although a cell is 16 pixels
    // high: mouseY 199 is row 24.
    int mouseCol = screen.mouseX / 8, mouseRow = screen.mouseY / 8;
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            const uint8_t* cell = screen.video + (row * 80 + col) * 2;
            uint8_t attr = cell[1];
            // The text pointer of a PC mouse driver inverts the cell's colours (attribute XOR 77h).
            if (screen.mouseVisible && col == mouseCol && row == mouseRow) attr ^= 0x77;
            DrawCell(image, col, row, cell[0], attr, blinkVisible);
        }
    // The cursor blinks with the blink phase; its shape counts lines of 8, shown on 16.
    bool cursorHidden = (screen.cursorStart & 0x20) || screen.cursorStart > screen.cursorEnd;
    // Cursor positions start at 1; the range check also protects the read of the cell's attribute
    // below.
    if (blinkVisible && !cursorHidden && screen.cursorX >= 1 && screen.cursorX <= 80 && screen.cursorY >= 1 &&
        screen.cursorY <= 25) {
        int col = screen.cursorX - 1, row = screen.cursorY - 1;
        uint32_t color = kVgaColors[screen.video[(row * 80 + col) * 2 + 1] & 15];
        int first = (screen.cursorStart & 7) * 2 + 1, last = (screen.cursorEnd & 7) * 2;
        // With equal start and end, last falls one short: 7 and 7 give 15 and 14. Raising it keeps
        // one row visible.
        if (last < first) last = first;
        for (int y = first; y <= last && y < 16; ++y)
            for (int x = 0; x < 8; ++x) SetPixel(image, col * 8 + x, row * 16 + y, color);
    }
}

void RenderGraphics(const ScreenState& screen, RgbImage& image) {
    image.width = 640;
    image.height = 480;
    image.rgb.assign(640 * 480 * 3, 0);
    if (!screen.pixels) return;
    uint32_t colors[16];
    // Resolved once per image rather than per pixel. With palette[3] = 12, a pixel of value 3
    // shows as FF5555h.
    for (int i = 0; i < 16; ++i) colors[i] = kVgaColors[screen.palette[i] & 15];
    uint8_t* p = image.rgb.data();
    for (int i = 0; i < 640 * 480; ++i, p += 3) {
        uint32_t c = colors[screen.pixels[i] & 15];
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
    }
    if (!screen.mouseVisible) return;
    // Rows of the arrow differ in length, so each is drawn up to its terminating zero.
    for (int y = 0; y < static_cast<int>(sizeof kArrow / sizeof kArrow[0]); ++y)
        for (int x = 0; kArrow[y][x]; ++x) {
            if (kArrow[y][x] == ' ') continue;
            SetPixel(image, screen.mouseX + x, screen.mouseY + y, kArrow[y][x] == 'X' ? 0x000000 : 0xFFFFFF);
        }
}

}  // namespace

// Only the low four bits count, so 17 gives the same colour as 1.
uint32_t PcColorRgb(int color) { return kVgaColors[color & 15]; }

void RenderScreen(const ScreenState& screen, bool blinkVisible, RgbImage& image) {
    if (screen.graphics) RenderGraphics(screen, image);
    else RenderText(screen, blinkVisible, image);
}

// Points into the font table itself; the caller must not free it.
const uint8_t* TextGlyph(unsigned char ch) { return kTextFont8x16[ch]; }
