// Lowest layer of the text toolkit: cursor shape, cell writes, frames, colour pair, key codes,
// the mouse as keys and the delay in hundredths.
#pragma once
#include <cstdint>
#include <string>

// Command codes that input routines get from ReadKeyCode and MouseToKey.
using KeyCode = unsigned char;
constexpr KeyCode KeyHome = 1;
constexpr KeyCode KeyF2 = 2;
constexpr KeyCode KeyEsc = 3;
constexpr KeyCode KeyRight = 4;
constexpr KeyCode KeyUp = 5;
constexpr KeyCode KeyEnd = 6;
constexpr KeyCode KeyDel = 7;
constexpr KeyCode KeyBackspace = 8;
constexpr KeyCode KeyF6 = 9;  // also Tab
constexpr KeyCode KeyTab = 9;
constexpr KeyCode KeyPgUp = 10;
constexpr KeyCode KeyF9 = 11;
constexpr KeyCode KeyF10 = 12;
constexpr KeyCode KeyEnter = 13;
constexpr KeyCode KeyF7 = 15;
constexpr KeyCode KeyF8 = 16;
constexpr KeyCode KeyF1 = 17;
constexpr KeyCode KeyF3 = 18;
constexpr KeyCode KeyLeft = 19;
constexpr KeyCode KeyF5 = 21;
constexpr KeyCode KeyIns = 22;
constexpr KeyCode KeyF4 = 23;
constexpr KeyCode KeyDown = 24;
constexpr KeyCode KeyPgDn = 26;
constexpr KeyCode KeyNone = 'a';  // the mouse had nothing to report

// The current colour pair. Menus and windows write Foreground and Background directly.
struct ColorPair {
    uint8_t Scheme = 4;
    uint8_t Foreground = 7;
    uint8_t Background = 0;
};
extern ColorPair ScreenColors;

// Set at start when a mouse driver answers the reset; the generic menus read the mouse only then.
extern bool MouseAvailable;

// Cell writes; columns and rows are relative to the current console window (1-based).
void GotoCell(int col, int row);
void WriteAt(int col, int row, const std::string& text);  // cut to 79 characters
void WriteInverseAt(int col, int row, const std::string& text);
void DrawHorizontalLine(int col, int row, int count, unsigned char ch);
void DrawVerticalLine(int col, int row, int count, unsigned char ch);
// A box with its corners on the four cells; " Bitte wählen " on the bottom border when
// caption is set and the frame is at least 20 wide.
void DrawFrame(int x1, int y1, int x2, int y2, bool doubleLines, bool clear, bool caption);

// Text cursor (one save slot: saving again overwrites it).
void SaveCursorShape();
void RestoreCursorShape();
void HideCursor();

// Colour pair: a scheme outside 1..4 is stored as 2.
void SetScreenColors(int scheme, int foreground, int background, bool clear);
void UseInverseColors();
void UseNormalColors();
void UseBlinkingText();
void UseSteadyText();

// Keys.
KeyCode ReadKeyCode();                 // waits; Esc gives 3, extended keys are mapped
KeyCode MapExtendedKey(int scanCode);  // the table of extended keys; 0 for others

// Mouse driver services (pixels: 640 x 200 in text mode, 640 x 480 in graphics).
bool MouseReset();
void RequireMouseDriver();  // ends the program with exit code 1 when the driver is gone
void ShowMousePointer();
void HideMousePointer();
uint8_t MouseButtons();
uint16_t MouseX();
uint16_t MouseY();
void MoveMouseTo(int x, int y);
KeyCode MouseToKey();  // one poll: 13 for a left click, arrows for movement, 'a' for nothing

// Busy-waits n hundredths of a second on the clock.
void DelayHundredths(int n);

// Start-up, once per program.
void InitScreenToolkit();
void RegisterGraphicsDriver();
