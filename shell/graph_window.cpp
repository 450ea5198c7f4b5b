// The shared frame of 2-D graphs, the key line with move and zoom, and the coordinate read-out.
#include "shell/graph_window.h"

#include <algorithm>
#include <cmath>

#include "formula/evaluator.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Draws the common frame of the 2-D graphs and lets the user shift, scale or read off the picture.
// The visible ranges in GraphWindow are the shared state: DrawGraphFrame derives the widths from
// the range ends, and the keys and the read-out calculate with those widths, so a frame has to be
// drawn before MoveZoomGraph runs. A move or zoom changes only the stored ends; the caller has to
// draw again and finds the last key in KeyChar.
GraphWindowRanges GraphWindow;
bool GridOn = true;
bool GraphOpen = false;
int GraphDriver = 9;
int GraphMode = 2;
bool CoordinateReadout = true;

long double FlatRangeWidening(long double v, long double amount) {
    // With amount 1, v = 5 gives 1, but v = 1E12 gives 1000, because 1E12 * 1E-9 is the larger of
    // the two.
    return std::max(amount, std::fabs(v) * 1E-9L);
}

bool StoredRangeOpen(long double lo, long double hi) {
    // The comparison is made after rounding to Real48, since two different long doubles can become
    // the same stored value and leave a width of zero.
    return static_cast<long double>(Real48(hi)) > static_cast<long double>(Real48(lo));
}

// The widths still belong to the old range afterwards; DrawGraphFrame must run before they are
// used again.
bool SetGraphYRange(long double lo, long double hi) {
    if (!StoredRangeOpen(lo, hi)) return false;
    GraphWindow.GraphYMin = lo;
    GraphWindow.GraphYMax = hi;
    return true;
}

namespace {

std::string LabelText(Real48 x) {
    // AxisNumberText leaves its text in the shared NumberText; the copy returned here survives the
    // next call.
    AxisNumberText(x);
    return NumberText;
}

unsigned char UpCase(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Applies a move or zoom key with the widths of the last frame; keys beyond a limit do nothing, and
// so does a magnification that the stored reals can no longer tell apart (a window of a few units
// of the last digit beside a large value).
void ApplyGraphKey(unsigned char key) {
    GraphWindowRanges& g = GraphWindow;
    const long double w = g.GraphWidthX, h = g.GraphWidthY;
    // The old ends are copied first, so both new ends are calculated from the same state.
    const long double xMin = g.GraphXMin, xMax = g.GraphXMax, yMin = g.GraphYMin, yMax = g.GraphYMax;
    const long double rangeX = xMax - xMin, rangeY = yMax - yMin;
    switch (key) {
        case KeyRight:
            // The picture moves right because the window moves left by a quarter: 0..8 becomes
            // -2..6, and the point x = 4 goes from screen column 300 to 425.
            if (xMin > -1E10L) { g.GraphXMin = xMin - w / 4; g.GraphXMax = xMax - w / 4; }
            break;
        case KeyLeft:
            if (xMax < 1E10L) { g.GraphXMin = xMin + w / 4; g.GraphXMax = xMax + w / 4; }
            break;
        case KeyUp:
            if (yMin > -1E10L) { g.GraphYMin = yMin - h / 4; g.GraphYMax = yMax - h / 4; }
            break;
        case KeyDown:
            if (yMax < 1E10L) { g.GraphYMin = yMin + h / 4; g.GraphYMax = yMax + h / 4; }
            break;
        case KeyPgUp:
            // Halves both ranges, 0..8 to 2..6. Both axes are checked before either is changed, so
            // they zoom together or not at all.
            if (rangeX > 1E-4L && rangeY > 1E-4L && StoredRangeOpen(xMin + w / 4, xMax - w / 4) &&
                StoredRangeOpen(yMin + h / 4, yMax - h / 4)) {
                g.GraphXMin = xMin + w / 4; g.GraphXMax = xMax - w / 4;
                g.GraphYMin = yMin + h / 4; g.GraphYMax = yMax - h / 4;
            }
            break;
        case KeyPgDn:
            // Widens by half, not to double: 0..8 becomes -2..10. PgDn therefore does not exactly
            // undo PgUp.
            if (rangeX < 1E10L && rangeY < 1E10L) {
                g.GraphXMin = xMin - w / 4; g.GraphXMax = xMax + w / 4;
                g.GraphYMin = yMin - h / 4; g.GraphYMax = yMax + h / 4;
            }
            break;
        case '+': case '*':
            if (rangeY > 1E-4L && StoredRangeOpen(yMin + h / 4, yMax - h / 4)) { g.GraphYMin = yMin + h / 4; g.GraphYMax = yMax - h / 4; }
            break;
        case '-': case '_':
            if (rangeY < 1E10L) { g.GraphYMin = yMin - h / 4; g.GraphYMax = yMax + h / 4; }
            break;
        default: break;
    }
}

void DrawKeyLine() {
    SetViewPort(0, 471, 639, 479, true);
    struct Piece { int color; const char* text; };
    const Piece pieces[] = {
        {1, "  Move picture: "}, {4, "\x1b\x18\x19\x1a"}, {1, "      Magnify: "}, {4, "PgUp"},
        {1, "  Reduce: "}, {4, "PgDn"}, {1, "  (vertically only: "}, {4, "+ -"}, {1, " )"},
    };
    for (const Piece& p : pieces) {
        SetColor(p.color);
        OutText(p.text);
    }
}

// Polls until a key or a button: keys as upper case, the left button 'Y', the right button ' '.
void WaitForGraphKey() {
    // 'K' stands for "nothing yet", so pressing k or K just keeps the loop waiting.
    KeyChar = 'K';
    while (KeyChar == 'K') {
        if (KeyPressed()) {
            KeyChar = UpCase(ReadKeyCode());
        } else if (MousePresent) {
            const uint8_t b = MouseButtons();
            if (b == 1 || b == 2) {
                KeyChar = b == 1 ? 'Y' : ' ';
                DelayHundredths(20);
            }
        }
    }
}

// Shows the coordinates under the mouse until a button or a key; true when a button ended it.
bool RunCoordinateReadout() {
    ShowMousePointer();
    MoveMouseTo(100, 100);
    OutTextXY(30, 471, "Coordinates:   x= ");
    bool byButton = false;
    for (;;) {
        const GraphWindowRanges& g = GraphWindow;
        // Inverse of the plotting formula: for x from 0 to 10, mouse column 300 gives 10 * 250 /
        // 500 = 5. The casts to int let the difference become negative left of the plot area,
        // where x falls below GraphXMin.
        const long double x = static_cast<long double>(g.GraphXMin) +
                              static_cast<long double>(g.GraphWidthX) * (static_cast<int>(MouseX()) - 50) / 500;
        const long double y = static_cast<long double>(g.GraphYMax) -
                              static_cast<long double>(g.GraphWidthY) * (static_cast<int>(MouseY()) - 50) / 400;
        // Left in the variable table, so the chapter can evaluate at the point shown.
        VarValues['X' - 'O'] = x;
        // The table index counts from the letter O, so X is entry 9 and Y is entry 10.
        VarValues['Y' - 'O'] = y;
        std::string text = LabelText(x);
        if (text.size() > 32) text.resize(32);
        text += "   y= " + LabelText(y);
        OutTextXY(231, 471, text);
        DelayHundredths(20);
        // Each reading stands for a fifth of a second and is then wiped, so that a shorter text
        // leaves no remains of a longer one.
        Bar(230, 471, 639, 479);
        const uint8_t b = MouseButtons();
        if (b == 1 || b == 2) {
            byButton = true;
            break;
        }
        // The key is only noticed here and stays in the buffer; MoveZoomGraph reads it.
        if (KeyPressed()) break;
    }
    HideMousePointer();
    Bar(30, 471, 639, 479);
    return byButton;
}

}  // namespace

void EnterGraphicsMode() {
    // InitGraph runs only while GraphOpen is false; later calls return to the mode already set up.
    if (GraphOpen) {
        SetGraphMode(GetGraphMode());
    } else {
        GraphOpen = true;
        GraphDriver = 9;
        GraphMode = 2;
        InitGraph(GraphDriver, GraphMode, "");
    }
}

void OpenGraph() {
    GridOn = true;
    EnterGraphicsMode();
    DrawGraphFrame();
}

void DrawGraphFrame() {
    GraphWindowRanges& g = GraphWindow;
    g.GraphWidthX = static_cast<long double>(g.GraphXMax) - static_cast<long double>(g.GraphXMin);
    g.GraphWidthY = static_cast<long double>(g.GraphYMax) - static_cast<long double>(g.GraphYMin);
    SetViewPort(0, 0, 639, 479, true);
    SetLineStyle(0, 1, 2);
    SetFillStyle(1, 15);
    Bar(0, 0, 639, 479);
    if (GridOn) {
        SetColor(6);
        // 26 vertical and 21 horizontal lines, 20 pixels apart, make 25 by 20 cells.
        for (int i = 0; i <= 25; ++i) Line(50 + 20 * i, 50, 50 + 20 * i, 450);
        for (int i = 0; i <= 20; ++i) Line(50, 50 + 20 * i, 550, 50 + 20 * i);
    }
    SetColor(1);
    OutTextXY(10, 442, LabelText(g.GraphYMin));
    OutTextXY(10, 52, LabelText(g.GraphYMax));
    OutTextXY(34, 39, LabelText(g.GraphXMin));
    const std::string xMax = LabelText(g.GraphXMax);
    OutTextXY(xMax.size() == 1 ? 550 : 534, 39, xMax);
    Line(150, 42, 170, 42);
    Line(150, 40, 150, 44);
    Line(170, 40, 170, 44);
    // The bar is as long as one grid cell, so its label is the width divided by 25: a range of 10
    // shows 0.4. The vertical bar below works alike with 20 cells.
    OutTextXY(146, 31, LabelText(static_cast<long double>(g.GraphWidthX) / 25));
    Line(42, 90, 42, 110);
    Line(40, 90, 44, 90);
    Line(40, 110, 44, 110);
    SetTextStyle(0, 1, 1);
    OutTextXY(35, 86, LabelText(static_cast<long double>(g.GraphWidthY) / 20));
    // Back to horizontal text, or the key line would be written upwards.
    SetTextStyle(0, 0, 1);
}

void MoveZoomGraph() {
    for (;;) {
        DrawKeyLine();
        WaitForGraphKey();
        // With the read-out switched off, the left button and y count as the right button.
        if (KeyChar == 'Y' && !CoordinateReadout) KeyChar = ' ';
        SetViewPort(0, 0, 639, 479, true);
        Bar(0, 471, 639, 479);
        ApplyGraphKey(KeyChar);
        // Only 'Y' with a mouse goes on to the read-out. Any other key has been applied above, if
        // it is a move or zoom, and is left for the caller.
        if (KeyChar != 'Y' || !MousePresent) return;
        // A button ends only the read-out and the key line returns; a key also ends this method,
        // after taking effect at once.
        if (RunCoordinateReadout()) {
            DelayHundredths(20);
            continue;
        }
        KeyChar = UpCase(ReadKeyCode());
        switch (KeyChar) {
            case 4: case 5: case 7: case 10: case 19: case 24: case 26:
            case '*': case '+': case '-': case '_':
                ApplyGraphKey(KeyChar);
                break;
            default: break;
        }
        return;
    }
}
