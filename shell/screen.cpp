// Lowest layer of the text toolkit: cell writes, frames, colour pair, key codes, mouse, delay.
#include "shell/screen.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/process.h"

// Draws text, lines and frames on the console and turns keys and mouse movement into one set of
// command codes. Lines and frames end in WriteAt, which clips and never scrolls, while the Use...
// functions derive their colours from ScreenColors, so that pair has to be right before any of
// them runs. InitScreenToolkit belongs at the start, because it fills the cursor slot that
// RestoreCursorShape reads and decides MouseAvailable.
ColorPair ScreenColors;
bool MouseAvailable = false;

namespace {
uint8_t savedCursorStart = 6;
uint8_t savedCursorEnd = 7;
}  // namespace

void GotoCell(int col, int row) { GotoXY(col, row); }

void WriteAt(int col, int row, const std::string& text) {
    GotoXY(col, row);
    // Cell writes never scroll, so a frame corner in the window's last cell stays put.
    WriteNoScroll(text.size() > 79 ? text.substr(0, 79) : text);
}

void WriteInverseAt(int col, int row, const std::string& text) {
    UseInverseColors();
    // Goes back to the colours in ScreenColors, not to those active before the call; a colour set
    // directly with TextColor is lost here.
    WriteAt(col, row, text);
    UseNormalColors();
}

void DrawHorizontalLine(int col, int row, int count, unsigned char ch) {
    // DrawFrame passes x2 - x1 - 1, which is 0 or -1 for a very narrow frame; a negative count
    // cast to size_t would ask for a gigantic string.
    if (count <= 0) return;
    WriteAt(col, row, std::string(static_cast<size_t>(count), static_cast<char>(ch)));
}

void DrawVerticalLine(int col, int row, int count, unsigned char ch) {
    for (int i = 0; i < count; ++i) WriteAt(col, row + i, std::string(1, static_cast<char>(ch)));
}

void DrawFrame(int x1, int y1, int x2, int y2, bool doubleLines, bool clear, bool caption) {
    // top left, top right, bottom left, bottom right, horizontal, vertical
    const unsigned char d[6] = {201, 187, 200, 188, 205, 186};
    const unsigned char s[6] = {218, 191, 192, 217, 196, 179};
    const unsigned char* c = doubleLines ? d : s;
    // Clears the whole console window, not just the inside of the frame, so it has to come before
    // the border is drawn.
    if (clear) ClrScr();
    WriteAt(x1, y2, std::string(1, static_cast<char>(c[2])));
    WriteAt(x2, y2, std::string(1, static_cast<char>(c[3])));
    WriteAt(x1, y1, std::string(1, static_cast<char>(c[0])));
    WriteAt(x2, y1, std::string(1, static_cast<char>(c[1])));
    DrawHorizontalLine(x1 + 1, y1, x2 - x1 - 1, c[4]);
    DrawHorizontalLine(x1 + 1, y2, x2 - x1 - 1, c[4]);
    DrawVerticalLine(x1, y1 + 1, y2 - y1 - 1, c[5]);
    DrawVerticalLine(x2, y1 + 1, y2 - y1 - 1, c[5]);
    // The caption has 14 characters, so starting 7 left of the middle centres it: x1 = 1 and x2 =
    // 21 give columns 4 to 17.
    if (caption && x2 - x1 >= 20) WriteAt(x1 + (x2 - x1) / 2 - 7, y2, " Bitte w\x84hlen ");
}

void SaveCursorShape() {
    (void)VideoMode();  // selects the active page, as the BIOS call does
    GetCursorShape(savedCursorStart, savedCursorEnd);
}

void RestoreCursorShape() { SetCursorShape(savedCursorStart, savedCursorEnd); }

// Bit 5 of the start line (0x20) is the BIOS way to switch the text cursor off.
void HideCursor() { SetCursorShape(0x20, 0); }

void SetScreenColors(int scheme, int foreground, int background, bool clear) {
    ScreenColors.Scheme = static_cast<uint8_t>(scheme >= 1 && scheme <= 4 ? scheme : 2);
    ScreenColors.Foreground = static_cast<uint8_t>(foreground);
    ScreenColors.Background = static_cast<uint8_t>(background);
    TextColor(foreground);
    TextBackground(background);
    if (clear) ClrScr();
}

void UseInverseColors() {
    TextBackground(ScreenColors.Foreground);
    TextColor(ScreenColors.Background);
}

void UseNormalColors() {
    TextBackground(ScreenColors.Background);
    TextColor(ScreenColors.Foreground);
}

// Adding 128 sets the blink bit of the console colour: foreground 7 becomes 135.
void UseBlinkingText() { TextColor(ScreenColors.Foreground + 128); }

void UseSteadyText() { TextColor(ScreenColors.Foreground); }

KeyCode MapExtendedKey(int scanCode) {
    switch (scanCode) {
        case 59: return 17;
        case 60: return 2;
        case 61: return 18;
        case 62: return 23;
        case 63: return 21;
        case 64: return 9;
        case 65: return 15;
        case 66: return 16;
        case 67: return 11;
        case 68: return 12;
        case 71: return 1;
        case 72: return 5;
        case 73: return 10;
        case 75: return 19;
        case 77: return 4;
        case 79: return 6;
        case 80: return 24;
        case 81: return 26;
        case 82: return 22;
        case 83: return 7;
        default: return 0;
    }
}

KeyCode ReadKeyCode() {
    unsigned char ch = ReadKey();
    // An extended key arrives as 0 followed by its scan code. Both are read here together; left in
    // the buffer, scan code 72 (up) would later pass for the letter H.
    if (ch == 0) return MapExtendedKey(ReadKey());
    if (ch == 27) return KeyEsc;
    // Control characters pass unchanged and so share the command codes: Ctrl-E (5) acts as KeyUp,
    // Ctrl-C (3) as KeyEsc.
    return ch;
}

bool MouseReset() { return MouseDriverReset(); }

void RequireMouseDriver() {
    if (MouseDriverReset()) return;
    WriteLine();
    WriteText("Maustreiber nicht geladen! Programm abgebrochen");
    WriteChar(7);
    WriteLine();
    Halt(1);
}

void ShowMousePointer() { MouseDriverShow(); }
void HideMousePointer() { MouseDriverHide(); }

uint8_t MouseButtons() {
    int b = 0, x = 0, y = 0;
    MouseDriverRead(b, x, y);
    return static_cast<uint8_t>(b);
}

uint16_t MouseX() {
    int b = 0, x = 0, y = 0;
    // X and Y come from separate driver reads, so the pointer may move between a call of MouseX
    // and one of MouseY.
    MouseDriverRead(b, x, y);
    return static_cast<uint16_t>(x);
}

uint16_t MouseY() {
    int b = 0, x = 0, y = 0;
    MouseDriverRead(b, x, y);
    return static_cast<uint16_t>(y);
}

void MoveMouseTo(int x, int y) { MouseDriverSetPosition(x, y); }

KeyCode MouseToKey() {
    KeyCode result = KeyNone;
    MoveMouseTo(320, 96);  // text cell (40, 12)
    if (MouseButtons() == 1) {
        DelayHundredths(20);  // one click gives one Enter
        return KeyEnter;
    }
    const int col = MouseX() / 8;
    const int row = MouseY() / 8;
    const int dx = std::abs(col - 40);
    const int dy = std::abs(row - 12);
    // The larger displacement from cell (40, 12) decides, and a tie counts as vertical: column 43,
    // row 13 gives dx = 3, dy = 1 and KeyRight. With no movement both are 0 and KeyNone stays.
    if (dy >= dx) {
        if (row >= 13) result = KeyDown;
        else if (row <= 11) result = KeyUp;
    } else {
        if (col >= 41) result = KeyRight;
        else if (col <= 39) result = KeyLeft;
        DelayHundredths(10);
    }
    return result;
}

void DelayHundredths(int n) {
    uint16_t h0, m0, s0, c0;
    GetTime(h0, m0, s0, c0);
    const uint16_t wanted = static_cast<uint16_t>(n);
    for (;;) {
        uint16_t h, m, s, c;
        GetTime(h, m, s, c);
        int hour = h;
        // Carries a wait over midnight: from 23:59:59.90 to 0:00:00.10 the hour counts as 24 and
        // the difference is 20 hundredths instead of a large negative number.
        if (h0 == 23 && h == 0) hour = 24;
        // 16-bit arithmetic, compared without sign, as the clock routine always did.
        const int raw = ((hour - h0) * 3600 + (m - m0) * 60 + (s - s0)) * 100 + (c - c0);
        // The count wraps at 65536, so a wait can last at most 65535 hundredths, about 11 minutes;
        // n = 0 returns on the first pass.
        const uint16_t elapsed = static_cast<uint16_t>(raw);
        if (elapsed >= wanted) return;
    }
}

void InitScreenToolkit() {
    SaveCursorShape();
    MouseAvailable = MouseReset();
}

void RegisterGraphicsDriver() { RegisterBGIdriver(); }
