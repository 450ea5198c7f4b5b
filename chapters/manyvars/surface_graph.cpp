// 3-D surface graph of z = F(x, y): a wire frame of 97 curves in an oblique projection that can
// be turned about two axes, moved and zoomed. There is no hidden-line removal; jumps are not
// joined.
#include "chapters/manyvars/surface_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chapters/manyvars/space_curve_menu.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Samples z on a coarse grid for the vertical range, then draws the function curve by curve at
// fixed x. PlotSurface3D runs the loop: it derives the widths in GraphWindow, applies the last key
// to the view, and calls the curve drawing, the labels, the key line and MoveZoomGraph. KeyChar
// carries the key into the next pass, so nothing may overwrite it in between. The formula's
// arguments go through the shared VarValues X and Y, and EvalError has to be read right after
// EvaluateCode.
Real48& Var(char letter) { return VarValues[VarIndex(letter)]; }

std::string Num(long double x) { return NumberToText(static_cast<double>(x)); }

bool IsRotationKey(unsigned char key) { return key >= '1' && key <= '5'; }

bool IsVerticalZoomKey(unsigned char key) {
    return key == 10 || key == 26 || key == '*' || key == '+' || key == '-' || key == '_';
}

bool IsRedrawKey(unsigned char key) {
    switch (key) {
        case 4: case 5: case 10: case 19: case 24: case 26:
        case '*': case '+': case '-': case '_':
            return true;
        default:
            return IsRotationKey(key);
    }
}

const std::string Degree = "\xF8";

}  // namespace

// Has to follow a change of A1 or A2 before drawing, because the projection reads the stored
// cosines and sines. Rotated is decided from whole degrees, so a view turned back to 0/0 uses the
// plain formulas again.
void SetSurfaceAngles(SurfaceView& view) {
    view.Rotated = view.A1 != 0 || view.A2 != 0;
    const long double r1 = view.A1 * 3.14159265358979323846L / 180;
    const long double r2 = view.A2 * 3.14159265358979323846L / 180;
    view.A = std::cos(r1);
    view.D = std::sin(r1);
    view.B = std::cos(r2);
    view.C = std::sin(r2);
}

// Steps of 15 hit 360 exactly: 345 + 15 becomes 0. Other keys leave the view alone, so the caller
// can pass whatever KeyChar holds.
void TurnSurface(SurfaceView& view, unsigned char key) {
    switch (key) {
        case '1': view.A1 += 15; break;
        case '2': view.A1 -= 15; break;
        case '3': view.A2 += 15; break;
        case '4': view.A2 -= 15; break;
        case '5': view.A1 = 0; view.A2 = 0; break;
        default: return;
    }
    if (view.A1 == 360 || view.A1 == -360) view.A1 = 0;
    if (view.A2 == 360 || view.A2 == -360) view.A2 = 0;
}

std::string SurfaceRotationText(const SurfaceView& view) {
    std::string text = "Rotation ";
    if (view.A1 != 0) {
        text += view.A1 > 0 ? "to the front" : "to the back";
        text += " by " + std::to_string(std::abs(view.A1)) + Degree;
        if (view.A2 != 0) text += ", ";
    }
    if (view.A2 != 0) {
        text += view.A2 > 0 ? "to left" : "to right";
        text += " by " + std::to_string(std::abs(view.A2)) + Degree;
    }
    return text;
}

// Turns the point into u (depth), v (across) and w (height). With both angles 0 these are x, y and
// z, matching the unrotated formulas in DrawSurfaceCurves; with A2 = 90, v is x and u is -y. The
// caller still subtracts shift from the column and adds it to the row.
void ProjectRotatedPoint(const SurfaceView& view, long double x, long double y, long double z,
                         long double& column, long double& shift, long double& row) {
    const long double u = view.A * view.B * x - view.A * view.C * y + view.D * z;
    const long double v = view.C * x + view.B * y;
    const long double w = -view.D * view.B * x + view.D * view.C * y + view.A * z;
    const long double widthX = GraphWindow.GraphWidthX, widthY = GraphWindow.GraphWidthY;
    column = 50 + (v - GraphWindow.GraphXMin) / (widthX / 500);
    shift = 0.7L * u / widthX * 200;
    row = 450 - 400 * (w - GraphWindow.GraphYMin) / widthY;
}

// Samples y from -1.6 to 1.6 and skips points that set EvalError. The picture reaches y = -2 and
// 2, so z may leave this range there.
void SurfaceZRange(const FormulaCode& f) {
    bool found = false;
    long double zMin = 0, zMax = 0;
    for (int j = 0; j <= 20; ++j) {
        Var('Y') = -1.6L + 0.16L * j;
        // x runs from -2.0 by 0.4 to 2.4: the accumulated step of 0.4 falls just short of 2.0
        // once, so one sample beyond the drawn range is taken.
        for (int k = 1; k <= 12; ++k) {
            Var('X') = -2.4L + 0.4L * k;
            const long double z = EvaluateCode(f);
            if (EvalError) continue;
            if (!found) zMin = zMax = z;
            zMin = std::min(zMin, z);
            zMax = std::max(zMax, z);
            found = true;
        }
    }
    LimitZRange(found, zMin, zMax);
    GraphWindow.GraphYMin = zMin;
    GraphWindow.GraphYMax = zMax;
}

namespace {

enum class DrawingEnd { Done, Escaped, Restart };

// One edge line along the first or last column of the curves.
struct EdgeLine {
    long double x = 0, y = 0;
    bool started = false;
};

// Continues an edge line to the point (x, y) unless it has broken off or the step is too long.
void ContinueEdge(EdgeLine& edge, long double x, long double y) {
    // In the unrotated picture the shift changes by 140 / 96, about 1.5 pixels, from curve to
    // curve, so a distance of 80 means a steep change or skipped curves.
    if (edge.started && std::fabs(edge.x - x) + std::fabs(edge.y - y) < 80)
        DrawProjectedLine(x, y, edge.x, edge.y);
    edge.x = x;
    edge.y = y;
    edge.started = true;
}

// The 97 curves; stops at Esc or at a rotation key (which it applies).
DrawingEnd DrawSurfaceCurves(const FormulaCode& f, SurfaceView& view) {
    const GraphWindowRanges& g = GraphWindow;
    const long double widthX = g.GraphWidthX, widthY = g.GraphWidthY;
    const long double xMin = g.GraphXMin, yMin = g.GraphYMin;
    const long double scale = widthX / 500;
    EdgeLine left, right;
    long double column = 0, oldColumn = 0, shift = 0, row = 0, lastRow = 0, previousRow = 0;
    long double z = 0, z1 = 0, z2 = 0;
    for (int i = -48; i <= 48; ++i) {
        if (KeyPressed()) {
            KeyChar = ReadKeyCode();
            if (KeyChar == KeyEsc) return DrawingEnd::Escaped;
            // The key stays in KeyChar; TurnSurface changes the angles at the start of the next
            // pass, not here.
            if (IsRotationKey(KeyChar)) return DrawingEnd::Restart;
        }
        const long double x = xMin + (i + 48) / 96.0L * widthX;
        if (i == -15) SetColor(5);
        if (i == 15) SetColor(4);
        bool valid = false, previousValid = false;
        // c is the column before the oblique shift. Starting at 49 with divisor 0 puts the first
        // two points on exactly 50 and 51, which the comparisons with 51 rely on.
        long double c = 49, lastDrawn = 47, divisor = 0;
        while (c < 550) {
            // Steep curves get finer steps: a slope of 4 moves c by 0.25, and the cap of 15 limits
            // the refinement to 1/15 column. After more than one column without a drawn segment
            // the step returns to 1, so a gap is not crossed in tiny steps.
            if (c - lastDrawn > 1) divisor = 0;
            if (divisor > 15) divisor = 15;
            c += divisor > 2 ? 1 / divisor : 1;
            const long double y = xMin + (c - 50) * scale;
            oldColumn = column;
            z2 = z1;
            z1 = z;
            previousValid = valid;
            Var('X') = x;
            Var('Y') = y;
            z = EvaluateCode(f);
            valid = !EvalError;
            if (valid) {
                if (view.Rotated) {
                    ProjectRotatedPoint(view, x, y, z, column, shift, row);
                } else {
                    column = c;
                    // For x = 2 in a width of 4 the shift is 70: the point moves 70 pixels left
                    // and 70 down.
                    shift = 0.7L * x / widthX * 200;
                    row = 450 - 400 * (z - yMin) / widthY;
                }
                // A point far off the screen counts as a gap. Drawing resumes after two valid
                // points in a row, when previousRow is correct again.
                if (row < -100 || row > GetMaxY() + 100) {
                    valid = false;
                } else {
                    previousRow = lastRow;
                    lastRow = row;
                }
            }
            if (!(previousValid && valid)) continue;
            if (SegmentJoins(z, z1, z2, column, oldColumn, widthX)) {
                if (c == 51) ContinueEdge(left, oldColumn - shift, previousRow + shift);
                DrawProjectedLine(oldColumn - shift, previousRow + shift, column - shift, lastRow + shift);
                lastDrawn = c;
                if (c > 549) ContinueEdge(right, column - shift, lastRow + shift);
            } else if (c == 51) {
                left.started = false;
            }
            const long double dc = std::fabs(column - oldColumn);
            divisor = dc > 0.0001L ? std::fabs(lastRow - previousRow) / dc : 15;
        }
    }
    return DrawingEnd::Done;
}

// The axes suit just the unrotated picture. For x, y in -2..2 and z in -1..3 the origin falls on
// column 300, row 350; outside the tested limits no axes are drawn.
void DrawSurfaceLabels(const ManyVariablesState& mv, const SurfaceView& view) {
    const GraphWindowRanges& g = GraphWindow;
    Bar(0, 0, 639, 24);
    SetColor(1);
    OutTextXY(8, 6, "z= " + mv.FunctionText);
    OutTextXY(8, 16, "Space dimensions:  " + Num(g.GraphXMin) + " <= x,y <= " + Num(g.GraphXMax) + "  " +
                         Num(g.GraphYMin) + " <= z <= " + Num(g.GraphYMax));
    if (view.Rotated) {
        Bar(0, 25, 639, 36);
        OutTextXY(8, 28, SurfaceRotationText(view));
    }
    SetTextJustify(0, 2);
    if (view.Rotated) return;
    const long double widthX = g.GraphWidthX, widthY = g.GraphWidthY;
    const long double ox = 50 - static_cast<long double>(g.GraphXMin) * 500 / widthX;
    const long double oy = 450 + static_cast<long double>(g.GraphYMin) * 400 / widthY;
    if (!(oy > 0 && oy < 481 && ox > 0 && ox < 600)) return;
    const int x0 = static_cast<int>(Round(ox)), y0 = static_cast<int>(Round(oy));
    Line(x0, y0, x0 + 100, y0);
    Line(x0, y0 - 1, x0 + 100, y0 - 1);
    OutTextXY(x0 + 100, y0 - 3, "> y");
    Line(x0, y0 - 100, x0, y0);
    Line(x0 + 1, y0 - 100, x0 + 1, y0);
    OutTextXY(x0 - 3, y0 - 106, "^ z");
    Line(x0, y0 - 1, x0 - 35, y0 + 34);
    Line(x0, y0, x0 - 35, y0 + 35);
    Line(x0 - 39, y0 + 40, x0 - 39, y0 + 34);
    Line(x0 - 39, y0 + 40, x0 - 34, y0 + 38);
    OutTextXY(x0 - 49, y0 + 46, "x");
}

void DrawSurfaceKeyLine(const SurfaceView& view) {
    SetColor(1);
    Bar(440, 8, 639, 14);
    Bar(0, 462, 639, 497);
    MoveTo(0, 462);
    auto part = [](const std::string& text, int color) {
        SetColor(color);
        OutText(text);
    };
    part("  Rotation to the         front: ", 1);
    part("1", 4);
    part("  back: ", 1);
    part("2", 4);
    part("  left: ", 1);
    part("3", 4);
    part("  right: ", 1);
    part("4", 4);
    if (view.Rotated) {
        part("  0" + Degree + "/0" + Degree + ": ", 1);
        part("5", 4);
    }
    SetColor(1);
}

}  // namespace

void PlotSurface3D(ManyVariablesState& mv) {
    CoordinateReadout = false;
    SurfaceZRange(mv.FunctionCode);
    EnterGraphicsMode();
    SetFillStyle(1, 15);
    SetBkColor(15);
    GraphWindowRanges& g = GraphWindow;
    g.GraphXMin = -2;
    g.GraphXMax = 2;
    // Neither a zoom nor a rotation key, so the first pass computes ratio and leaves the view
    // unturned.
    KeyChar = 1;
    SurfaceView view;
    long double ratio = 0;
    for (;;) {
        ClearViewPort();
        g.GraphWidthY = static_cast<long double>(g.GraphYMax) - g.GraphYMin;
        g.GraphWidthX = static_cast<long double>(g.GraphXMax) - g.GraphXMin;
        SetColor(4);
        OutTextXY(440, 8, "Please wait (or ESC)!");
        SetColor(1);
        // A vertical zoom keeps z = 0 on its row. Limits -1..3 give the ratio -1/4 and row 350; if
        // the height shrinks to 2, the limits become -0.5..1.5 and the row is still 350.
        if (IsVerticalZoomKey(KeyChar)) {
            g.GraphYMin = static_cast<long double>(g.GraphWidthY) * ratio;
            g.GraphYMax = static_cast<long double>(g.GraphYMin) + g.GraphWidthY;
        } else {
            ratio = static_cast<long double>(g.GraphYMin) / g.GraphWidthY;
        }
        TurnSurface(view, KeyChar);
        SetColor(2);
        SetLineStyle(0, 0, 3);
        SetSurfaceAngles(view);
        const DrawingEnd end = DrawSurfaceCurves(mv.FunctionCode, view);
        // The unfinished picture is dropped without labels or MoveZoomGraph; after Esc it stays on
        // the screen and MoveZoomGraph still runs.
        if (end == DrawingEnd::Restart) continue;
        if (end == DrawingEnd::Done) DrawSurfaceLabels(mv, view);
        DrawSurfaceKeyLine(view);
        MoveZoomGraph();
        if (!IsRedrawKey(KeyChar)) break;
    }
    Bar(0, 462, 639, 497);
    WaitForKeyOrClick();
    RestoreCrtMode();
    ClrScr();
    CoordinateReadout = true;
}
