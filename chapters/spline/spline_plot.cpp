// Spline chapter graph: points, spline and Lagrange curves, axes, the key part with grid and 1:1
// scale, and the weight editor of the fitting mode.
#include "chapters/spline/spline_plot.h"

#include <cmath>
#include <string>

#include "chapters/spline/spline_numerics.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Maps the visible x range to columns 50 to 550. With a range of 0 to 10, x = 2.5 gives 50 + 500 *
// 0.25 = 175. GraphWidthX is the divisor, so it must be set and nonzero before a picture is drawn.
long double ScreenX(long double x) {
    const GraphWindowRanges& g = GraphWindow;
    return 50 + 500 * (x - static_cast<long double>(g.GraphXMin)) / static_cast<long double>(g.GraphWidthX);
}

// Rows count downwards, so the lowest y lies on row 450 and the highest on row 50. With a range of
// 0 to 10, y = 2.5 gives 450 - 100 = 350.
long double ScreenY(long double y) {
    const GraphWindowRanges& g = GraphWindow;
    return 450 - 400 * (y - static_cast<long double>(g.GraphYMin)) / static_cast<long double>(g.GraphWidthY);
}

// The visible ranges from the points, each end widened a little.
void SetRangesFromPoints() {
    const SplineDataBlock& s = SplineData;
    long double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    if (s.NodeCount >= 1) {
        xMin = xMax = s.NodeX[1];
        yMin = yMax = s.NodeY[1];
    }
    for (int i = 2; i <= s.NodeCount; ++i) {
        const long double x = s.NodeX[i], y = s.NodeY[i];
        if (x < xMin) xMin = x;
        if (x > xMax) xMax = x;
        if (y < yMin) yMin = y;
        if (y > yMax) yMax = y;
    }
    // The factor depends on the sign, so that each end moves outwards: a low end of 10 becomes 7
    // and one of -10 becomes -12, while a high end of 10 becomes 11 and one of -10 becomes -7. A
    // single value 5 thus gets the range 3.5 to 5.5.
    auto widenLow = [](long double v) { return v >= 0 ? v * 0.7L : v * 1.2L; };
    auto widenHigh = [](long double v) { return v > 0 ? v * 1.1L : v * 0.7L; };
    xMin = widenLow(xMin);
    yMin = widenLow(yMin);
    xMax = widenHigh(xMax);
    yMax = widenHigh(yMax);
    // Only a range of 0 to 0 stays empty after widening (all values 0): the plot needs some width.
    if (xMax <= xMin) {
        xMin -= 1;
        xMax += 1;
    }
    if (yMax <= yMin) {
        yMin -= 1;
        yMax += 1;
    }
    GraphWindow.GraphXMin = xMin;
    GraphWindow.GraphXMax = xMax;
    GraphWindow.GraphYMin = yMin;
    GraphWindow.GraphYMax = yMax;
}

// One curve over the pixel columns first..last; the pen lifts where the curve leaves the band of
// rows 21..478 or where value() reports a gap.
using CurveValue = long double (*)(Real48 x, bool& gap);
void DrawCurve(int first, int last, CurveValue value) {
    const GraphWindowRanges& g = GraphWindow;
    bool penDown = false;
    int previous = 0;
    for (int c = first; c <= last; ++c) {
        // The inverse of ScreenX: column 50 gives GraphXMin and column 550 the right end of the
        // range.
        const Real48 x = static_cast<long double>(g.GraphXMin) +
                         (c - 50) * static_cast<long double>(g.GraphWidthX) / 500;
        bool gap = false;
        const long double r = ScreenY(value(x, gap));
        // The row is tested before it is rounded to an int, so a huge value never reaches the
        // conversion. A NaN fails the comparison too and lifts the pen.
        if (!gap && 20 < r && r < 479) {
            const int row = static_cast<int>(Round(r));
            // The first visible column after a gap only stores its row; the line starts with the
            // second one, so no stroke crosses the gap.
            if (penDown) Line(c - 1, previous, c, row);
            penDown = true;
            previous = row;
        } else {
            penDown = false;
        }
    }
}

// Draws everything inside the frame from SplineData and the current ranges and changes neither, so
// RunKeyPart can call it again after each move or zoom. The caption appears only when no
// interpolation result is shown.
void DrawPicture(const std::string& caption) {
    const SplineDataBlock& s = SplineData;
    const bool interpolation = s.SplineCalculated && s.SplineMode == '0';
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetTextJustify(CenterText, TopText);
    SetColor(Green);
    if (interpolation) {
        SetColor(Blue);
        OutTextXY(250, 15, "INTERPOLATION");
        SetColor(Green);
        OutTextXY(380, 15, "Spline");
        SetColor(Red);
        OutTextXY(450, 15, "Lagrange");
        SetColor(Green);
    } else {
        OutTextXY(300, 15, caption);
    }
    SetTextJustify(LeftText, TopText);
    for (int i = 1; i <= s.NodeCount; ++i) {
        const long double px = ScreenX(s.NodeX[i]), py = ScreenY(s.NodeY[i]);
        if (0 < px && px < 640 && 0 < py && py < 480)
            DrawPointMarker(static_cast<int>(Round(px)), static_cast<int>(Round(py)), Blue);
    }
    if (s.SplineCalculated) {
        SetLineStyle(SolidLn, 0, ThickWidth);
        SetColor(Green);
        DrawCurve(50, 550, [](Real48 x, bool&) -> long double { return SplineValue(x); });
    }
    if (interpolation) {
        SetColor(Red);
        int last = 550;
        // With more than ten points the polynomial passes through the first ten only. The points
        // are sorted by x, so its curve stops at the column of the tenth instead of running on
        // over points it does not know.
        if (s.LagrangeCount != s.NodeCount) {
            const long double column = ScreenX(s.NodeX[s.LagrangeCount]);
            last = 50 < column && column < 551 ? static_cast<int>(Round(column)) : 0;
        }
        if (last > 50)
            DrawCurve(50, last, [](Real48 x, bool& gap) -> long double {
                // LagrangeValue resets and sets the overflow flag on each call, so the flag must
                // be read after the value. The lambda captures nothing, as CurveValue is a plain
                // function pointer; hence SplineData is used directly.
                const long double y = LagrangeValue(x);
                gap = SplineData.LagrangeOverflow;
                return y;
            });
    }
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(Blue);
    const long double p0 = ScreenX(0);
    // An axis is drawn only when zero lies inside the plot area, here as two adjacent lines to
    // make it two pixels thick.
    if (49 < p0 && p0 < 551) {
        const int p = static_cast<int>(Round(p0));
        Line(p, 34, p, 458);
        Line(p + 1, 34, p + 1, 458);
        OutTextXY(p - 3, 28, "^ y");
    }
    const long double q0 = ScreenY(0);
    if (49 < q0 && q0 < 451) {
        const int q = static_cast<int>(Round(q0));
        Line(42, q, 528, q);
        Line(42, q - 1, 528, q - 1);
        OutTextXY(528, q - 3, ">");
        OutTextXY(538, q - 4, "x");
    }
}

// The keys after which RunKeyPart redraws and goes on; another key ends the plot unless it was
// handled before. Code 7 must stay in the list, because RunKeyPart stores it after a grid change.
bool IsMoveOrZoomKey(unsigned char key) {
    switch (key) {
        case 4: case 5: case 7: case 10: case 19: case 24: case 26:
        case '*': case '+': case '-': case '_':
            return true;
        default: return false;
    }
}

// Sets the y range so that one unit is as long on both axes (the plot area is 500 x 400); false
// when such a range beside the values cannot be stored, and the range stays.
bool SetOneToOneScale() {
    const GraphWindowRanges& g = GraphWindow;
    const long double w = g.GraphWidthX;
    const long double yMin = g.GraphYMin, yMax = g.GraphYMax;
    if (yMin * yMax < 0) return SetGraphYRange(0, 4 * w / 5);
    // Outside the mixed-sign case the end nearer to zero stays fixed. With an x width of 10 the y
    // range must be 8, since 10 / 500 equals 8 / 400: values from 2 to 5 get 2 to 10, values from
    // -9 to -1 get -9 to -1.
    if (std::fabs(yMin) > std::fabs(yMax)) return SetGraphYRange(yMax - 4 * w / 5, yMax);
    return SetGraphYRange(yMin, yMin + 4 * w / 5);
}

// Moves, zooms, grid and scale until a key that ends the plot.
void RunKeyPart(const std::string& caption) {
    bool oneToOne = false;
    for (;;) {
        // The hints are written in coordinates of this small viewport. The full viewport must be
        // back before the bar erases them and the picture is redrawn.
        SetViewPort(552, 441, 639, 469, true);
        SetColor(Brown);
        OutTextXY(0, 10, "g grid");
        SetColor(Blue);
        OutTextXY(0, 20, "mouse");
        if (!oneToOne) OutTextXY(0, 0, "s scale 1:1");
        MoveZoomGraph();
        SetViewPort(0, 0, 639, 479, true);
        SetFillStyle(1, White);
        Bar(552, 441, 639, 469);
        if (KeyChar == 'G') {
            GridOn = !GridOn;
            // Turns the grid key into one that IsMoveOrZoomKey accepts, so the loop redraws
            // instead of ending.
            KeyChar = 7;
        }
        if (KeyChar == 'S' && !oneToOne) {
            oneToOne = SetOneToOneScale();
        } else if (IsMoveOrZoomKey(KeyChar)) {
            // A zoom brings the scale hint back; moves and grid changes leave the 1:1 state as it
            // is.
            if (KeyChar == '*' || KeyChar == '+' || KeyChar == '-' || KeyChar == '_') oneToOne = false;
        } else {
            WaitForKeyOrClick();
            return;
        }
        DrawGraphFrame();
        DrawPicture(caption);
    }
}

// Visits the points in order and marks the current one with W. Only ENTER leads on to the next
// point. The ranges still come straight from the points, as PlotSpline skips the key part in this
// mode, so each marker lies inside the picture.
void EditWeights() {
    SplineDataBlock& s = SplineData;
    SetFillStyle(1, White);
    SetColor(Red);
    OutTextXY(10, 460, "Weight:");
    OutTextXY(140, 460, "New value or only ENTER");
    for (int i = 1; i <= s.NodeCount; ++i) {
        const int px = static_cast<int>(Round(ScreenX(s.NodeX[i])));
        const int py = static_cast<int>(Round(ScreenY(s.NodeY[i])));
        Bar(px - 3, py - 3, px + 3, py + 3);
        OutTextXY(px - 3, py - 3, "W");
        OutTextXY(85, 460, FixedText(static_cast<long double>(s.NodeWeight[i]), 3, 2));
        std::string text;
        bool first = true;
        for (;;) {
            unsigned char key = ReadKey();
            if (key == 0) {  // an extended key: its scan code is no digit to take
                (void)ReadKey();
                continue;
            }
            if (key == 13) break;
            if (key == ',') key = '.';
            if (key != '.' && (key < '0' || key > '9')) continue;
            // The old weight stays visible until the first accepted key, so ENTER alone visibly
            // keeps it.
            if (first) {
                Bar(85, 460, 130, 468);
                first = false;
            }
            if (text.size() < 13) {
                text.push_back(static_cast<char>(key));
                OutTextXY(77 + 8 * static_cast<int>(text.size()), 460, std::string(1, static_cast<char>(key)));
            }
        }
        if (!text.empty()) {
            long double value = 0;
            int code = 0;
            Val(text, value, code);
            if (code != 0) value = 0;
            // Zero and unreadable text such as 1.2.3 leave the old weight in place. A weight must
            // be positive because SolveFittingSpline divides by it.
            if (value > 0) s.NodeWeight[i] = value;
        }
        Bar(85, 460, 130, 468);
        Bar(px - 3, py - 3, px + 3, py + 3);
        DrawPointMarker(px, py, Blue);
    }
}

}  // namespace

void DrawPointMarker(int x, int y, int color) {
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) PutPixel(x + dx, y + dy, color);
}

// The ranges are taken from the points anew on each call, so earlier moves and zooms do not last.
// RunKeyPart does its own waiting at the end; a plot of uncalculated data needs the separate wait
// before text mode returns.
void PlotSpline() {
    const SplineDataBlock& s = SplineData;
    SetRangesFromPoints();
    std::string caption = s.SplineCalculated ? "FITTING" : "DATA";
    if (s.WeightsChoice == 3) caption = "WEIGHTS";
    OpenGraph();
    DrawPicture(caption);
    if (s.SplineCalculated && s.WeightsChoice != 3) RunKeyPart(caption);
    if (s.WeightsChoice == 3) EditWeights();
    if (!s.SplineCalculated) WaitForKeyOrClick();
    RestoreCrtMode();
    SetScreenColors(4, 1, 15, true);
}
