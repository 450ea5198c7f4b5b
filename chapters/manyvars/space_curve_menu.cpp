// The space-curve menu, the oblique drawing of a curve x(t), y(t), z(t) and the tracing of t
// with the mouse.
#include "chapters/manyvars/space_curve_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chapters/manyvars/problem_input.h"
#include "formula/compiler.h"
#include "formula/derive.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/graph_window.h"
#include "shell/menus.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Shared by the "Properties" dialog and the mouse tracing; it holds the values of the last t that
// either of them computed.
CurveGeometry SpaceCurveGeometry;
// Units of y per pixel column. DrawSpaceCurve sets it and ProjectCurvePoint divides by it, so a
// drawing has to come before the tracing.
long double CurvePixelScale = 1;

namespace {

// Returns a reference into VarValues, so assigning through it sets the variable that the compiled
// formulas read.
Real48& Var(char letter) { return VarValues[VarIndex(letter)]; }

unsigned char UpCase(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

// The keys after which PlotSpaceCurve draws the curve again. Another key takes it on to the wait
// for tracing or leaving.
bool IsMoveZoomKey(unsigned char key) {
    switch (key) {
        case 4: case 5: case 10: case 19: case 24: case 26:
        case '*': case '+': case '-': case '_':
            return true;
        default:
            return false;
    }
}

// The part of the keys above after which DrawSpaceCurve recomputes the z range from the kept
// ratio.
bool IsVerticalZoomKey(unsigned char key) {
    return key == 10 || key == 26 || key == '*' || key == '+' || key == '-' || key == '_';
}

// The entries are numbered from 1, and their order must match the case numbers in SpaceCurvesMenu.
void BuildSpaceCurveMenu(MenuTable& table) {
    static const char* const texts[] = {"Graphics",    "Arc length",     "Derivatives",
                                        "Properties",  "Change parameter", "New function",
                                        "Load function", "Save function", "Read directory",
                                        "Menu \x18"};
    for (int i = 1; i <= 10; ++i) {
        table[i].Text = texts[i - 1];
        table[i].Col = 2;
        table[i].Row = static_cast<uint8_t>(i + 1);
    }
}

// The interval dialog: a into GraphXMin, b into GraphXMax. Returns false on Esc (the menu is
// left); Valid is false when a bound did not evaluate.
bool AskCurveInterval(bool& valid) {
    valid = false;
    WriteLine();
    WriteLine();
    WriteText(" Interval  t \xEE [a,b]:  a= ");
    std::string aText;
    ReadExpressionText(aText);
    if (InputAborted) return false;
    WriteText("                       b= ");
    std::string bText;
    ReadExpressionText(bText);
    if (InputAborted) return false;
    FormulaCode code;
    CompileFormula("PQ", aText, code);
    const long double a = EvaluateCode(code);
    // The flag for a is saved here because the evaluation of b gives EvalError a new value.
    bool failed = EvalError;
    CompileFormula("PQ", bText, code);
    const long double b = EvaluateCode(code);
    failed = failed || EvalError;
    // The bounds are stored even when one failed; valid stays false then, and the caller must not
    // use them.
    GraphWindow.GraphXMin = a;
    GraphWindow.GraphXMax = b;
    if (failed) {
        WriteText("  Unallowed value!             ");
        WriteLine();
        PressAnyKey();
        return true;
    }
    // Bounds typed in reverse are exchanged, so a = 5, b = 2 gives the interval [2, 5]. Equal
    // bounds pass as an interval of length 0.
    if (!(b > a)) {
        GraphWindow.GraphXMin = b;
        GraphWindow.GraphXMax = a;
    }
    valid = true;
    return true;
}

void ListCurveDerivatives(const ManyVariablesState& mv) {
    static const char letters[] = {' ', 'x', 'y', 'z'};
    for (int i = 1; i <= 3; ++i) {
        WriteLine();
        // Order k is shown by k apostrophes, from x for the component itself to x''' for the third
        // derivative.
        for (int k = 0; k <= 3; ++k) {
            WriteLine();
            WriteText(std::string(" ") + letters[i] + std::string(k, '\'') + "= " + mv.CurveText[i][k]);
        }
    }
    PressAnyKey();
}

void ChangeCurveParameters() {
    if (!ParamsUsed) return;
    WriteLine();
    WriteText(" Actual:  ");
    if (PUsed) WriteText("  p= " + NumberToText(static_cast<double>(static_cast<long double>(Var('P')))));
    if (QUsed) WriteText("  q= " + NumberToText(static_cast<double>(static_cast<long double>(Var('Q')))));
    WriteLine();
    WriteText(" New value: ");
    if (PUsed) {
        // The parameter is read straight into its variable, so the old value is kept aside and put
        // back on Esc. Esc at p still goes on to the question for q.
        const Real48 old = Var('P');
        WriteText("p= ");
        ReadParameterExpression(Var('P'));
        if (InputAborted) Var('P') = old;
        WriteText("            ");
    }
    if (QUsed) {
        const Real48 old = Var('Q');
        WriteText("q= ");
        ReadParameterExpression(Var('Q'));
        if (InputAborted) Var('Q') = old;
    }
}

}  // namespace

// Decides whether two neighbouring points belong to one branch or lie on either side of a jump. A
// sharp reversal fails the first test: z2 = 3, z1 = 10, z = -20 gives -30 * 7 = -210. The second
// limits the step to twice the last one plus 8 times the change in y. With z2 = 0, z1 = 0.1, z =
// 5, one column and widthX = 10, the step 4.9 exceeds 0.2 + 0.16. Without the column term, a curve
// could not leave a stretch with z1 = z2.
bool SegmentJoins(long double z, long double z1, long double z2, long double column,
                  long double oldColumn, long double widthX) {
    return (z - z1) * (z1 - z2) > -5 &&
           std::fabs(z - z1) <= 2 * std::fabs(z1 - z2) + (8 * widthX / 500) * std::fabs(column - oldColumn);
}

void DrawProjectedLine(long double x1, long double y1, long double x2, long double y2) {
    // Liang-Barsky clipping against a box well beyond the screen.
    constexpr long double left = -2000, right = 2640, top = -2000, bottom = 2480;
    // The segment is written as start + t * (dx, dy), and t0..t1 is the part still inside the box.
    // From (0, 100) to (5280, 100) the right edge gives r = 2640 / 5280 = 0.5, so the line ends at
    // column 2640. The box keeps the rounded coordinates small while its edges stay far outside
    // the picture.
    const long double dx = x2 - x1, dy = y2 - y1;
    long double t0 = 0, t1 = 1;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is wholly outside when q is negative,
        // otherwise the edge puts no limit on t.
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const long double r = q[i] / p[i];
        // A negative p means the segment enters across this edge and raises t0; a positive p means
        // it leaves and lowers t1. Once the two would cross, nothing lies inside.
        if (p[i] < 0) {
            if (r > t1) return;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return;
            t1 = std::min(t1, r);
        }
    }
    Line(static_cast<int>(Round(x1 + t0 * dx)), static_cast<int>(Round(y1 + t0 * dy)),
         static_cast<int>(Round(x1 + t1 * dx)), static_cast<int>(Round(y1 + t1 * dy)));
}

// Cuts the z range to +-100 so that a pole does not flatten the rest of the curve: sampled ends
// -500 and 30 become -100 and 30. The range must not end up with width 0, because the projection
// divides by it.
void LimitZRange(bool sampled, long double& zMin, long double& zMax) {
    const long double lo = std::max(zMin, -100.0L), hi = std::min(zMax, 100.0L);
    // A range lying wholly beyond +-100 keeps its sampled ends: cutting it would turn it over.
    if (lo < hi) {
        zMin = lo;
        zMax = hi;
    }
    // Equal ends as the window stores them (also ends closer than a 6-byte real tells apart).
    if (!sampled || !StoredRangeOpen(zMin, zMax)) {
        zMin = -1;
        zMax = 1;
    }
}

// On entry the X range of the window holds the interval of t; on return it holds the range of y,
// and the Y range holds that of z. A caller that still needs the interval must save it first. The
// ranges come from 51 samples, 0.2 apart for t in [0, 10]. The x component needs no range, as it
// is drawn obliquely on the scale of y.
void SpaceCurveRanges(const ManyVariablesState& mv) {
    const long double a = GraphWindow.GraphXMin, b = GraphWindow.GraphXMax;
    bool zFound = false, yFound = false;
    long double zMin = 0, zMax = 0, yMin = a, yMax = b;
    for (int j = 0; j <= 50; ++j) {
        Var('T') = a + (b - a) / 50 * j;
        const long double z = EvaluateCode(mv.CurveCode[3][0]);
        // z and y are tested separately, so a t where one of them fails still counts for the
        // other.
        if (!EvalError) {
            if (!zFound) zMin = zMax = z;
            zMin = std::min(zMin, z);
            zMax = std::max(zMax, z);
            zFound = true;
        }
        const long double y = EvaluateCode(mv.CurveCode[2][0]);
        if (!EvalError) {
            if (!yFound) yMin = yMax = y;
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
            yFound = true;
        }
    }
    LimitZRange(zFound, zMin, zMax);
    GraphWindow.GraphYMin = zMin;
    GraphWindow.GraphYMax = zMax;
    GraphWindow.GraphXMin = yMin;
    GraphWindow.GraphXMax = yMax;
    // A constant y would give width 0, by which the column is divided.
    if (GraphWindow.GraphXMax == GraphWindow.GraphXMin) {
        GraphWindow.GraphXMin = -1;
        GraphWindow.GraphXMax = 1;
    }
}

// The y range spans 500 columns from column 50, the z range 400 rows up from row 450, and x moves
// the point equally far left and down. With y in 0..10, z in 0..4 and the point (5, 2, 1), the
// shift is 70, the column 50 + 100 - 70 = 80 and the row 450 - 100 + 70 = 420. On failure column
// and row are left alone and EvalError is set. X, Y and Z stay in VarValues for ShowTracedPoint.
void ProjectCurvePoint(const ManyVariablesState& mv, long double& column, long double& row) {
    Var('X') = EvaluateCode(mv.CurveCode[1][0]);
    if (EvalError) return;
    Var('Y') = EvaluateCode(mv.CurveCode[2][0]);
    if (EvalError) return;
    Var('Z') = EvaluateCode(mv.CurveCode[3][0]);
    if (EvalError) return;
    const long double widthX = GraphWindow.GraphWidthX, widthY = GraphWindow.GraphWidthY;
    const long double shift = 0.7L * static_cast<long double>(Var('X')) / widthX * 200;
    column = 50 + (static_cast<long double>(Var('Y')) - GraphWindow.GraphXMin) / CurvePixelScale - shift;
    row = 450 - 400 * (static_cast<long double>(Var('Z')) - GraphWindow.GraphYMin) / widthY + shift;
}

namespace {

// Values of the drawing that outlive one drawing (the first jump test of a drawing sees the
// values of the one before, as the curve is drawn again after a move).
struct CurveDrawing {
    // GraphYMin divided by the height of the z range, kept from one drawing to the next for the
    // vertical zoom.
    long double ratio = 0;
    long double column = 0, oldColumn = 0, row = 0, lastRow = 0, previousRow = 0, shift = 0;
    long double z = 0, z1 = 0, z2 = 0, x = 0, y = 0;
    bool valid = false, previousValid = false;
};

// One drawing (steps from the white screen to the axis cross).
void DrawSpaceCurve(const ManyVariablesState& mv, CurveDrawing& d, long double a, long double b) {
    GraphWindowRanges& g = GraphWindow;
    SetLineStyle(0, 1, 2);
    SetFillStyle(1, 15);
    Bar(0, 0, GetMaxX(), GetMaxY());
    // The widths are formed anew for each drawing because moving and zooming change the ends of
    // the ranges.
    g.GraphWidthY = static_cast<long double>(g.GraphYMax) - g.GraphYMin;
    g.GraphWidthX = static_cast<long double>(g.GraphXMax) - g.GraphXMin;
    SetColor(1);
    OutTextXY(8, 6, "x= " + mv.CurveText[1][0]);
    OutTextXY(8, 16, "y= " + mv.CurveText[2][0]);
    OutTextXY(8, 26, "z= " + mv.CurveText[3][0]);
    OutTextXY(8, 46, NumberToText(static_cast<double>(a)) + " <= t <= " + NumberToText(static_cast<double>(b)));
    if (PUsed) OutTextXY(8, 66, "p= " + NumberToText(static_cast<double>(static_cast<long double>(Var('P')))));
    if (QUsed) OutTextXY(8, 76, "q= " + NumberToText(static_cast<double>(static_cast<long double>(Var('Q')))));
    // Keeping the ratio of lower end to height holds z = 0 on the same screen row. For -1..3 the
    // ratio is -0.25; zoomed to height 2 the range becomes -0.5..1.5, and z = 0 stays on row 350.
    // Other keys, and the first drawing, take the ratio from the current range instead.
    if (IsVerticalZoomKey(KeyChar)) {
        g.GraphYMin = static_cast<long double>(g.GraphWidthY) * d.ratio;
        g.GraphYMax = static_cast<long double>(g.GraphYMin) + g.GraphWidthY;
    } else {
        d.ratio = static_cast<long double>(g.GraphYMin) / g.GraphWidthY;
    }
    SetLineStyle(0, 0, 3);
    const long double widthX = g.GraphWidthX, widthY = g.GraphWidthY;
    const long double xMin = g.GraphXMin, yMin = g.GraphYMin;
    CurvePixelScale = widthX / 500;
    // Keeps the first point from being joined to the last point of the drawing before.
    d.valid = false;
    for (int j = 0; j <= 1000; ++j) {
        // Esc stops the drawing at once. Another key is stored in KeyChar and the drawing
        // continues.
        if (KeyPressed()) {
            KeyChar = ReadKeyCode();
            if (KeyChar == KeyEsc) return;  // no axis cross
        }
        const long double t = a + j / 1000.0L * (b - a);
        // The history moves on before the new point is evaluated: z1 and z2 become the two
        // preceding heights that SegmentJoins compares, and previousValid tells whether the last
        // point can start a segment.
        d.oldColumn = d.column;
        d.z2 = d.z1;
        d.z1 = d.z;
        d.previousValid = d.valid;
        Var('T') = t;
        d.z = EvaluateCode(mv.CurveCode[3][0]);
        d.valid = !EvalError;
        if (d.valid) {
            d.x = EvaluateCode(mv.CurveCode[1][0]);
            d.valid = !EvalError;
        }
        if (d.valid) {
            d.y = EvaluateCode(mv.CurveCode[2][0]);
            d.valid = !EvalError;
        }
        if (d.valid) {
            // Column and row are stored without the oblique shift, which is added when the segment
            // is drawn.
            d.column = 50 + (d.y - xMin) / CurvePixelScale;
            d.shift = 0.7L * d.x / widthX * 200;
            d.row = 450 - 400 * (d.z - yMin) / widthY;
            // A point more than 100 rows off the screen counts as invalid, which breaks the line
            // there. The rows advance only for valid points, so previousRow belongs to the
            // preceding point whenever previousValid holds.
            if (d.row < -100 || d.row > GetMaxY() + 100) {
                d.valid = false;
            } else {
                d.previousRow = d.lastRow;
                d.lastRow = d.row;
            }
        }
        // The part of the curve with negative x gets its own colour, which helps to tell back from
        // front in the flat picture.
        SetColor(d.x < 0 ? 2 : 4);
        if (d.previousValid && d.valid && SegmentJoins(d.z, d.z1, d.z2, d.column, d.oldColumn, widthX)) {
            DrawProjectedLine(d.oldColumn - d.shift, d.previousRow + d.shift, d.column - d.shift,
                              d.lastRow + d.shift);
        }
    }
    SetTextJustify(0, 2);
    // The screen position of the origin, from the projection with x = y = z = 0. For y in -5..5
    // and z in -1..3 it is column 300, row 350. The cross is left out when the origin falls
    // outside the limits tested next.
    const long double ox = 50 - xMin * 500 / widthX, oy = 450 + yMin * 400 / widthY;
    if (oy > 0 && oy < 481 && ox > 0 && ox < 600) {
        const int x0 = static_cast<int>(Round(ox)), y0 = static_cast<int>(Round(oy));
        SetColor(1);
        Line(x0, y0, x0 + 100, y0);
        Line(x0, y0 - 1, x0 + 100, y0 - 1);
        OutTextXY(x0 + 100, y0 - 3, "> y");
        Line(x0, y0 - 100, x0, y0);
        Line(x0 + 1, y0 - 100, x0 + 1, y0);
        OutTextXY(x0 - 3, y0 - 106, "^ z");
        SetColor(4);
        // The x axis runs 35 columns left and 35 rows down, the same diagonal along which the
        // projection shifts a point with positive x.
        Line(x0, y0 - 1, x0 - 35, y0 + 34);
        Line(x0, y0, x0 - 35, y0 + 35);
        Line(x0 - 39, y0 + 40, x0 - 39, y0 + 34);
        Line(x0 - 39, y0 + 40, x0 - 34, y0 + 38);
        OutTextXY(x0 - 49, y0 + 46, "x");
    }
}

// The text line of the traced point at (10, 471).
void ShowTracedPoint(const ManyVariablesState& mv, long double t) {
    SetColor(1);
    MoveTo(10, 471);
    OutText("t= " + NumberToText(static_cast<double>(t)) + "  x= " +
            NumberToText(static_cast<double>(static_cast<long double>(Var('X')))) + "  y= " +
            NumberToText(static_cast<double>(static_cast<long double>(Var('Y')))) + "  z= " +
            NumberToText(static_cast<double>(static_cast<long double>(Var('Z')))));
    // Relies on ProjectCurvePoint having just set T, X, Y and Z. Without derivatives, or at a
    // singular point or one with undefined torsion, the line ends after z.
    if (!DeriveFailed) {
        ComputeCurvatureTorsion(mv, SpaceCurveGeometry);
        if (!EvalError && static_cast<long double>(SpaceCurveGeometry.Speed) >= SingularSpeed) {
            OutText("  curvat.= " +
                    NumberToText(static_cast<double>(static_cast<long double>(SpaceCurveGeometry.Curvature))) +
                    "  torsion= " +
                    NumberToText(static_cast<double>(static_cast<long double>(SpaceCurveGeometry.Torsion))));
        }
    }
    // Missing curvature or torsion just shortens the text line, so the error must not outlive it.
    EvalError = false;
}

// Key makes PlotSpaceCurve leave the graph; Button takes it back to moving and zooming the same
// picture.
enum class TraceEnd { Key, Button };

// The tracing of t with the mouse until a key or a button.
TraceEnd TraceSpaceCurve(const ManyVariablesState& mv, long double a, long double b) {
    // Tracing starts in the middle of the interval. The step is a fiftieth of it but at most 0.2:
    // 0.1 for [0, 5], and 0.2 instead of 0.4 for [0, 20].
    long double t = (a + b) / 2;
    const long double step = std::min((b - a) / 50, 0.2L);
    bool forward = true;
    int posX = 100, posY = 100;
    for (;;) {
        // The point at t, skipping points that do not evaluate in the direction of travel.
        for (;;) {
            Var('T') = t;
            long double column = 0, row = 0;
            ProjectCurvePoint(mv, column, row);
            if (EvalError) {
                // Continues in the last direction of travel until a point evaluates or t reaches
                // an end of the interval.
                t = forward ? t + step : t - step;
                if (a < t && t < b) continue;
                break;
            }
            const int prevX = posX, prevY = posY;
            // Far-off points count as off the screen before rounding, so the position stays an
            // integer.
            const bool inRange = std::fabs(column) < 30000 && std::fabs(row) < 30000;
            posX = inRange ? static_cast<int>(Round(column)) : -1;
            posY = inRange ? static_cast<int>(Round(row)) : -1;
            if (posX >= 1 && posX <= 638 && posY >= 1 && posY <= 478) {
                // Placing the pointer on the curve makes posY the reference row, so a later
                // difference in MouseY means that the user moved the mouse.
                MoveMouseTo(posX, posY);
                ShowMousePointer();
                ShowTracedPoint(mv, t);
            } else {
                // The point is off the screen, so the pointer returns to its last visible place. t
                // keeps its new value, and further movement can carry the tracing across the
                // hidden stretch.
                MoveMouseTo(prevX, prevY);
                posX = prevX;
                posY = prevY;
            }
            break;
        }
        // Wait for a movement up or down, a button or a key.
        uint8_t buttons = 0;
        for (;;) {
            buttons = MouseButtons();
            if (MouseY() != posY || buttons == 1 || buttons == 2 || KeyPressed()) break;
        }
        const int mouseRow = MouseY();
        // Moving the mouse down lowers t and moving it up raises t, by one step per round however
        // far it moved. The slack of 0.01 keeps rounding in the summed steps from losing the last
        // point at either end.
        if (mouseRow > posY) {
            if (t - step >= a - 0.01L) {
                t -= step;
                forward = false;
            }
        } else if (mouseRow < posY) {
            if (t + step <= b + 0.01L) {
                t += step;
                forward = true;
            }
        }
        // Adding steps across zero can leave a tiny remainder; it is set to 0 so that the text
        // line shows a plain 0.
        if (std::fabs(t) < 1E-5L) t = 0;
        SetFillStyle(1, 15);
        Bar(10, 471, 639, 479);
        // A click that ended the wait counts even when the button is up again by now.
        const bool button = buttons == 1 || buttons == 2 || MouseButtons() != 0;
        const bool key = KeyPressed();
        if (!button && !key) continue;
        HideMousePointer();
        Bar(10, 471, 639, 479);
        // A key takes precedence over a button when both are present. Reading it also removes it
        // from the buffer.
        if (key) {
            KeyChar = UpCase(ReadKeyCode());
            return TraceEnd::Key;
        }
        // The pause of 0.2 seconds gives the click time to end before the mouse is used again.
        // CoordinateReadout goes back to false, the state in which PlotSpaceCurve calls
        // MoveZoomGraph.
        DelayHundredths(20);
        CoordinateReadout = false;
        return TraceEnd::Button;
    }
}

}  // namespace

void PlotSpaceCurve(ManyVariablesState& mv) {
    CoordinateReadout = false;
    // The interval of t must be read before SpaceCurveRanges, which overwrites the X range with
    // that of y. From here on a and b carry it.
    const long double a = GraphWindow.GraphXMin, b = GraphWindow.GraphXMax;
    SpaceCurveRanges(mv);
    EnterGraphicsMode();
    // This value is no zoom key, so the first drawing takes its ratio from the fresh range and not
    // from a key left over from earlier.
    KeyChar = 1;
    // Lives across redraws because the zoom needs the ratio of the drawing before.
    CurveDrawing d;
    bool redraw = true;
    for (;;) {
        if (redraw) DrawSpaceCurve(mv, d, a, b);
        SetColor(1);
        OutTextXY(587, 455, "mouse");
        MoveZoomGraph();
        if (IsMoveZoomKey(KeyChar)) {
            redraw = true;
            continue;
        }
        CoordinateReadout = true;
        // 'K' stands for "nothing chosen yet", so pressing K itself just goes on waiting. Button 1
        // acts as Y and starts the tracing; button 2 acts as a space and leaves.
        KeyChar = 'K';
        SetFillStyle(1, 15);
        Bar(587, 455, 639, 479);
        uint8_t buttons = 0;
        for (;;) {
            if (KeyPressed()) KeyChar = UpCase(ReadKeyCode());
            buttons = 0;
            if (MousePresent) {
                buttons = MouseButtons();
                if (buttons == 1) KeyChar = 'Y';
                if (buttons == 2) KeyChar = ' ';
            }
            // The loop also waits until the button is up, otherwise the tracing would take the
            // same click as its end.
            if (KeyChar != 'K' && buttons != 1 && buttons != 2) break;
        }
        if (!MousePresent || KeyChar != 'Y') break;
        if (TraceSpaceCurve(mv, a, b) == TraceEnd::Key) break;
        redraw = false;  // back to the label and the key line, without a new drawing
    }
    RestoreCrtMode();
    ClrScr();
}

void SpaceCurvesMenu(ManyVariablesState& mv) {
    mv.CurveMode = false;
    MenuTable table;
    BuildSpaceCurveMenu(table);
    for (;;) {
        Window(30, 2, 49, 13);
        ClrScr();
        SetScreenColors(4, 4, 2, true);
        TextColor(4);
        SaveCursorShape();
        HideCursor();
        // Until a curve has been entered, choices 1 to 5 and 8 return to the menu, since they need
        // one. Entering, loading, the directory and leaving remain open.
        do {
            mv.CurvesChoice = static_cast<int16_t>(SelectMenuItem(table, 10, 6, false));
        } while (((mv.CurvesChoice >= 1 && mv.CurvesChoice <= 5) || mv.CurvesChoice == 8) && !mv.CurveMode);
        RestoreCursorShape();
        Window(1, 1, 80, 25);
        SetScreenColors(4, 1, 15, true);
        const int choice = mv.CurvesChoice;
        const bool hadCurve = mv.CurveMode;
        bool loadFailed = false;
        if (choice == 6 || choice == 7) mv.CurveMode = true;
        bool act = true;
        // The arc length needs the first derivatives, so the interval is not asked for when they
        // could not be formed. A bound that did not evaluate clears act, which skips the action
        // and brings the menu back.
        if (choice == 1 || (choice == 2 && !DeriveFailed)) {
            if (!AskCurveInterval(act)) return;  // Esc leaves the menu at once
        }
        if (act) {
            switch (choice) {
                case 1:
                    PlotSpaceCurve(mv);
                    break;
                case 2:
                    if (DeriveFailed) break;
                    ComputeArcLength(mv);
                    // An evaluation that failed in ComputeArcLength is reported here, as that
                    // function returns nothing.
                    if (EvalError) {
                        WriteText("  Unallowed value!             ");
                        WriteLine();
                    }
                    PressAnyKey();
                    break;
                case 3:
                    if (!DeriveFailed) ListCurveDerivatives(mv);
                    break;
                case 4:
                    if (!DeriveFailed) ShowTrihedral(mv, SpaceCurveGeometry);
                    break;
                case 5:
                    ChangeCurveParameters();
                    break;
                case 6:
                    EnterProblemFunction(mv, false);
                    break;
                case 7:
                    LoadFunctionFile(mv);
                    // InputAborted is saved at once, because the function input that follows can
                    // change it.
                    loadFailed = InputAborted;
                    if (!loadFailed) EnterProblemFunction(mv, true);
                    break;
                case 8:
                    SaveFunctionFile(mv);
                    break;
                case 9:
                    ShowDataDirectory();
                    break;
                default:
                    break;
            }
        }
        ClrScr();
        if (loadFailed) {
            // Nothing was loaded (no file, a wrong one, Esc in the name): the curve held stays.
            mv.CurveMode = hadCurve;
        } else if (choice == 6 || choice == 7) {
            // Esc during the input leaves no curve to work on. After a complete input the
            // derivatives are formed right away, so DeriveFailed is settled before choices 2 to 4
            // and the tracing read it.
            mv.CurveMode = !InputAborted;
            if (mv.CurveMode) DeriveCurveComponents(mv);
        }
        if (choice == 10) break;
    }
    mv.CurveMode = false;
}
