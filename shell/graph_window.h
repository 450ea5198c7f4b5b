// The shared frame of all 2-D graphs: plot area 50..550 x 50..450, grid, range labels, scale bars,
// the key line with move and zoom, and the coordinate read-out under the mouse.
#pragma once
#include "platform/numbers.h"

// Visible ranges of the current graph. The chapters set the four ends; DrawGraphFrame recomputes
// the widths. A point (x, y) goes to screen x = 50 + 500*(x - GraphXMin)/GraphWidthX,
// screen y = 450 - 400*(y - GraphYMin)/GraphWidthY.
struct GraphWindowRanges {
    Real48 GraphWidthX;
    Real48 GraphWidthY;
    Real48 GraphXMin;
    Real48 GraphXMax;
    Real48 GraphYMin;
    Real48 GraphYMax;
};
extern GraphWindowRanges GraphWindow;

extern bool GridOn;             // draw the brown grid (set by OpenGraph)
extern bool GraphOpen;          // the graphics system has been initialised once
extern int GraphDriver;         // 9, VGA
extern int GraphMode;           // 2, 640 x 480 in 16 colours
extern bool CoordinateReadout;  // the left button (or y) starts the coordinate read-out

// A flat range at v (ends equal as stored) is opened by amount, or for a large |v| by the share
// 1E-9 of |v| (some 500 units of the last digit of a 6-byte real, which keeps about 12 digits):
// a fixed amount is lost beside a large value.
long double FlatRangeWidening(long double v, long double amount);
// Whether lo and hi, once stored as the window's reals, still form a range (hi above lo).
bool StoredRangeOpen(long double lo, long double hi);
// Sets GraphYMin and GraphYMax when they stay a range as stored; otherwise leaves them and
// returns false (a 1:1 scale cannot be shown beside a value too large for its unit).
bool SetGraphYRange(long double lo, long double hi);

// Graphics mode without the frame: initialised the first time, afterwards only switched back.
// For graphs that draw their own picture (3-D surfaces, space curves, inequality regions).
void EnterGraphicsMode();
void OpenGraph();       // graphics mode and the empty frame
void DrawGraphFrame();  // the empty frame for the current GraphWindow
// Key line, one key or button, then a move, a zoom or the read-out; the key is left in KeyChar.
void MoveZoomGraph();
