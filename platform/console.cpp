// Text console of 80 x 25 cells: window, cursor, colours, output with wrapping and scrolling.
#include "platform/console.h"

#include "platform/events.h"

namespace {

// Keeps the text screen as an array of character and attribute byte pairs and turns output into
// changes of it. The write functions pass their text byte by byte to Output, which acts on control
// codes or stores a cell, then moves the cursor and scrolls the window when a line feed meets its
// bottom row. All of them share one Console, whose cursor is held in absolute screen cells, while
// GotoXY, WhereX and WhereY count from the window's corner.
struct Console {
    VideoBuffer video{};
    TextWindow window;
    int x = 1, y = 1;  // absolute cursor cell
    uint8_t attr = 0x07;
    uint8_t cursorStart = 6, cursorEnd = 7;
    long beeps = 0;
    Console() {
        for (size_t i = 0; i < video.size(); i += 2) {
            video[i] = ' ';
            video[i + 1] = 0x07;
        }
    }
};

Console& C() {
    static Console console;
    return console;
}

// x and y count from 1 and must lie on the 80 x 25 screen: column 3 of row 2 gives (80 + 2) * 2 =
// byte 164.
void PutCell(int x, int y, unsigned char ch, uint8_t attr) {
    size_t i = (static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)) * 2;
    C().video[i] = ch;
    C().video[i + 1] = attr;
    NoteScreenOutput();
}

void BlankRow(int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) PutCell(x, y, ' ', C().attr);
}

// Moves the window's rows up by one; the new bottom row is blank in the current attribute.
void ScrollWindowUp() {
    Console& c = C();
    const TextWindow& w = c.window;
    for (int y = w.y1; y < w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x) {
            size_t to = (static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)) * 2;
            // One row is 80 cells of 2 bytes, so the cell below lies 160 bytes on. Working from
            // the top down reads each row before it is overwritten.
            size_t from = to + 160;
            c.video[to] = c.video[from];
            c.video[to + 1] = c.video[from + 1];
        }
    BlankRow(w.y2, w.x1, w.x2);
}

void LineFeed(bool mayScroll) {
    Console& c = C();
    if (c.y < c.window.y2)
        ++c.y;
    else if (mayScroll)
        ScrollWindowUp();
}

void Output(unsigned char ch, bool mayScroll) {
    Console& c = C();
    switch (ch) {
        case 7:
            ++c.beeps;
            CurrentFrontEnd().Beep();
            return;
        case 8:
            if (c.x > c.window.x1) --c.x;
            return;
        case 10:
            LineFeed(mayScroll);
            return;
        case 13:
            c.x = c.window.x1;
            return;
        default:
            break;
    }
    PutCell(c.x, c.y, ch, c.attr);
    if (c.x < c.window.x2) {
        // A character in the last column wraps at once, not when the next one arrives, so filling
        // the bottom-right cell with mayScroll set scrolls immediately.
        ++c.x;
    } else if (mayScroll || c.y < c.window.y2) {
        c.x = c.window.x1;
        LineFeed(mayScroll);
    }
    // Without scrolling, the cursor stays on the bottom-right cell.
}

}  // namespace

void Window(int x1, int y1, int x2, int y2) {
    // A bad rectangle is ignored as a whole: the old window and cursor stay.
    if (x1 < 1 || y1 < 1 || x2 > 80 || y2 > 25 || x1 > x2 || y1 > y2) return;
    C().window = TextWindow{x1, y1, x2, y2};
    C().x = x1;
    C().y = y1;
}

TextWindow CurrentWindow() { return C().window; }

void ClrScr() {
    const TextWindow& w = C().window;
    for (int y = w.y1; y <= w.y2; ++y) BlankRow(y, w.x1, w.x2);
    C().x = w.x1;
    C().y = w.y1;
    RefreshScreenSoon();
}

void ClrEol() { BlankRow(C().y, C().x, C().window.x2); }

void GotoXY(int x, int y) {
    const TextWindow& w = C().window;
    int ax = w.x1 + x - 1, ay = w.y1 + y - 1;
    if (x < 1 || y < 1 || ax > w.x2 || ay > w.y2) return;
    C().x = ax;
    C().y = ay;
}

int WhereX() { return C().x - C().window.x1 + 1; }
int WhereY() { return C().y - C().window.y1 + 1; }

// Bit 7 and the low four bits come from c, the background bits 4 to 6 stay: 0x17 with c = 14
// becomes 0x1E.
void TextColor(int c) { C().attr = static_cast<uint8_t>((C().attr & 0x70) | (c & 0x8F)); }
void TextBackground(int c) { C().attr = static_cast<uint8_t>((C().attr & 0x8F) | ((c & 7) << 4)); }
uint8_t TextAttr() { return C().attr; }
void SetTextAttr(uint8_t attr) { C().attr = attr; }

void WriteChar(unsigned char ch) { Output(ch, true); }

void WriteText(const std::string& text) {
    for (char ch : text) Output(static_cast<unsigned char>(ch), true);
    RefreshScreenSoon();
}

void WriteLine(const std::string& text) {
    WriteText(text);
    Output(13, true);
    Output(10, true);
}

void WriteNoScroll(const std::string& text) {
    for (char ch : text) Output(static_cast<unsigned char>(ch), false);
    RefreshScreenSoon();
}

VideoBuffer& VideoMemory() { return C().video; }
void SaveTextScreen(VideoBuffer& saved) { saved = C().video; }
void RestoreTextScreen(const VideoBuffer& saved) {
    // Only the cells come back; cursor, window and current attribute stay as they are.
    C().video = saved;
    NoteScreenOutput();
    RefreshScreenSoon();
}

int VideoMode() { return 3; }

void GetCursorShape(uint8_t& start, uint8_t& end) {
    start = C().cursorStart;
    end = C().cursorEnd;
}

void SetCursorShape(uint8_t start, uint8_t end) {
    C().cursorStart = start;
    C().cursorEnd = end;
}

int CursorScreenX() { return C().x; }
int CursorScreenY() { return C().y; }
uint16_t EquipmentWord() { return 0x0020; }
long BeepCount() { return C().beeps; }

void ResetConsole() { C() = Console(); }
