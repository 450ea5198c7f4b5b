// Text console of 80 x 25 cells in code page 437: windows, cursor, colours, output, video memory.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The 4000 bytes of colour text video memory: row-major cells of (character, attribute).
using VideoBuffer = std::array<uint8_t, 4000>;

// The text window in screen coordinates (1-based, inclusive).
struct TextWindow {
    int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
};

// Sets the window; invalid coordinates leave it unchanged. Homes the cursor.
void Window(int x1, int y1, int x2, int y2);
TextWindow CurrentWindow();
void ClrScr();  // blanks the window in the current attribute, cursor to (1,1)
void ClrEol();  // blanks to the window's right edge, cursor stays
void GotoXY(int x, int y);  // relative to the window; outside it is ignored
int WhereX();
int WhereY();
void TextColor(int c);       // foreground c & 15, blinking when c & 128
void TextBackground(int c);  // background c & 7
uint8_t TextAttr();          // blink<<7 | bg<<4 | fg
void SetTextAttr(uint8_t attr);

// Console output at the cursor in the current attribute. 7 beeps, 8 moves left,
// 10 is a line feed (scrolls the window on its last row), 13 returns to column 1;
// writing past the right edge wraps to the next row, scrolling on the last one.
void WriteText(const std::string& text);
void WriteChar(unsigned char ch);
void WriteLine(const std::string& text = "");  // text, CR, LF
// Writes at the cursor like WriteText but never scrolls: a character written into
// the window's bottom-right cell stays there (frames and cell writes use this).
void WriteNoScroll(const std::string& text);

// Direct access to the video memory; writes show at once.
VideoBuffer& VideoMemory();
void SaveTextScreen(VideoBuffer& saved);
void RestoreTextScreen(const VideoBuffer& saved);

// Video BIOS services.
int VideoMode();  // always 3, the colour text mode
void GetCursorShape(uint8_t& start, uint8_t& end);
void SetCursorShape(uint8_t start, uint8_t end);  // start 0x20 hides it
int CursorScreenX();  // absolute cursor column (1..80)
int CursorScreenY();  // absolute cursor row (1..25)
uint16_t EquipmentWord();  // colour adapter: bits 4 and 5 = 10b
long BeepCount();          // bells written so far (tests)
// Back to the state at start: blank screen in 0x07, full window, cursor home (tests).
void ResetConsole();
