// Graph of f(x) = N(x)/D(x): ranges from the poles or roots, the curve broken at poles, the key
// panel, scale 1:1 and further curves for other values of p and q.
#include "chapters/rational/rational_graph.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chapters/rational/rational_model.h"
#include "formula/evaluator.h"
#include "platform/graph.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

// One curve of the family: the values that P and Q take while that curve is drawn.
struct Member {
    Real48 P, Q;
};

// State of one call of PlotRationalFunction. Members 1 to count are in use, and count stays at or
// below maximum, so index 0 is free and the array cannot overflow. color and labelRow hold what
// the last drawn curve used; DrawCurve advances both before drawing.
struct PlotState {
    std::array<Member, 16> family{};  // 1..15
    int count = 1;
    int maximum = 15;
    bool scaleOne = false;
    int color = 1;
    int labelRow = 7;
    std::string title;
};

long double Ld(const Real48& v) { return static_cast<long double>(v); }

// The title takes up to two rows of 79 characters. A text of more than 158 characters shows 79,
// then 76 and "...", which again makes 79.
void DrawTitleAndAxes(const PlotState& s) {
    const GraphWindowRanges& g = GraphWindow;
    SetColor(1);
    SetTextJustify(LeftText, TopText);
    OutTextXY(8, 6, s.title.substr(0, 79));
    if (s.title.size() > 158)
        OutTextXY(8, 15, s.title.substr(79, 76) + "...");
    else if (s.title.size() > 79)
        OutTextXY(8, 15, s.title.substr(79, 79));
    SetLineStyle(SolidLn, 0, NormWidth);
    if (Ld(g.GraphWidthY) != 0) {
        // Screen row of y = 0: GraphYMin lies on row 450 and GraphYMax on row 50. With GraphYMin =
        // -1.2 and a width of 2.3 this is 450 - 208.7, so row 241. An axis outside the picture is
        // left out.
        long double r = 450 + 400 * Ld(g.GraphYMin) / Ld(g.GraphWidthY);
        if (r > 20 && r < 470) {
            int r0 = static_cast<int>(Round(r));
            Line(42, r0, 528, r0);
            Line(42, r0 - 1, 528, r0 - 1);
            OutTextXY(528, r0 - 3, ">");
            OutTextXY(538, r0 - 4, "x");
        }
    }
    if (Ld(g.GraphWidthX) != 0) {
        // Column of x = 0, with GraphXMin on column 50 and GraphXMax on 550. For GraphXMin = -1.2
        // and a width of 2.3 it is 50 + 260.9, so column 311.
        long double c = 50 - 500 * Ld(g.GraphXMin) / Ld(g.GraphWidthX);
        if (c > 49 && c < 551) {
            int c0 = static_cast<int>(Round(c));
            Line(c0, 34, c0, 458);
            Line(c0 + 1, 34, c0 + 1, 458);
            OutTextXY(c0 - 3, 28, "^ y");
        }
    }
}

// Leaves this member's P and Q in VarValues, because RationalGraphValue evaluates with whatever
// stands there. PlotRationalFunction puts the user's values back at the end.
void DrawCurve(PlotState& s, int member) {
    if (ParamsUsed) {
        VarValues[VarIndex('P')] = s.family[member].P;
        VarValues[VarIndex('Q')] = s.family[member].Q;
    }
    // The first curve gets 2, then 4 to 13, then 1; 3 and 14 are skipped. The colours therefore
    // repeat from the thirteenth curve on.
    ++s.color;
    if (s.color == 3) s.color = 4;
    if (s.color == 14) s.color = 1;
    SetColor(s.color);
    SetLineStyle(SolidLn, 0, ThickWidth);
    const GraphWindowRanges& g = GraphWindow;
    bool previous = false;
    int previousRow = 0;
    // One sample per pixel column, 501 in all, so that both ends of the x range are included.
    for (int col = 50; col <= 550; ++col) {
        long double x = Ld(g.GraphXMin) + (col - 50) * Ld(g.GraphWidthX) / 500;
        long double y = 0;
        bool point = false;
        int r = 0;
        if (RationalGraphValue(x, y) && Ld(g.GraphWidthY) != 0) {
            long double row = 450 - 400 * (y - Ld(g.GraphYMin)) / Ld(g.GraphWidthY);
            if (row > 20 && row < 479) {
                r = static_cast<int>(Round(row));
                point = true;
            }
        }
        // Joins neighbouring columns only if both have a point and lie less than 50 rows apart.
        // The second test breaks the curve at a pole that falls between two columns, where the
        // value jumps from one end of the picture to the other.
        if (point && previous && std::abs(r - previousRow) < 50) Line(col - 1, previousRow, col, r);
        previous = point;
        previousRow = r;
    }
    if (ParamsUsed) {
        // Each member gets 20 rows, starting at 27: p above and q 10 rows below it. If p is not
        // used, q moves up into its place.
        s.labelRow += 20;
        bool pWritten = false;
        if (PUsed) {
            OutTextXY(570, s.labelRow, "p=" + FixedText(Ld(s.family[member].P), 5, 4));
            pWritten = true;
        }
        if (QUsed) OutTextXY(570, s.labelRow + (pWritten ? 10 : 0), "q=" + FixedText(Ld(s.family[member].Q), 5, 4));
    }
}

// Colour and label row start afresh, so that after a redraw each member has the same colour and
// label place as before. Without parameters the family is ignored and one curve is drawn.
void DrawAllCurves(PlotState& s) {
    SetLineStyle(SolidLn, 0, ThickWidth);
    s.color = 1;
    s.labelRow = 7;
    int members = ParamsUsed ? s.count : 1;
    for (int m = 1; m <= members; ++m) DrawCurve(s, m);
}

// Coordinates are relative to the viewport. The optional entries are stacked upwards from row 30,
// so a missing one leaves no gap. What is offered here must agree with the conditions in the key
// switch of PlotRationalFunction.
void DrawKeyPanel(const PlotState& s) {
    SetViewPort(552, 402, 639, 462, true);
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(6);
    OutTextXY(0, 40, "g grid");
    SetColor(1);
    OutTextXY(0, 50, "mouse");
    int row = 30;
    if (!s.scaleOne) {
        OutTextXY(0, row, "s scale 1:1");
        row -= 10;
    }
    if (ParamsUsed && s.count < s.maximum) {
        if (PUsed && QUsed) {
            OutTextXY(0, row, "b p and q");
            row -= 10;
        }
        if (QUsed) {
            OutTextXY(0, row, "q parameter");
            row -= 10;
        }
        if (PUsed) OutTextXY(0, row, "p parameter");
    }
    SetViewPort(0, 0, 639, 479, true);
}

// Blanks the same rectangle that DrawKeyPanel writes to, and likewise returns to the full-screen
// viewport, which the drawing code relies on.
void ClearKeyPanel() {
    SetViewPort(552, 402, 639, 462, true);
    SetFillStyle(1, 15);
    Bar(0, 0, 87, 60);
    SetViewPort(0, 0, 639, 479, true);
}


}  // namespace

// Overwrites X in VarValues and uses the P and Q found there. y may already be changed when the
// result is false, so use it only after true. The cast to double also rejects values too large for
// a double.
bool RationalGraphValue(long double x, long double& y) {
    const RationalModel& r = Rational;
    VarValues[VarIndex('X')] = x;
    long double d = EvaluateCode(r.DenominatorCode);
    if (EvalError || std::fabs(d) <= 0.001) return false;
    y = EvaluateCode(r.NumeratorCode) / d;
    return !EvalError && std::isfinite(static_cast<double>(y));
}

void SetRationalGraphRanges() {
    const RationalModel& r = Rational;
    // Both ranges start at -1 to 1 and are only widened, so zero stays inside and neither width
    // can become 0.
    long double xMin = -1, xMax = 1, yMin = -1, yMax = 1;
    auto widen = [&](long double x) {
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    };
    if (r.NoDenominator) {
        for (int i = 1; i <= r.NumeratorDegree; ++i) widen(r.Roots[i].Re);
    } else {
        for (int i = 1; i <= r.RealRootCount; ++i) widen(Ld(r.RealPoleTable[i].Value));
        for (int i = 1; i <= r.ComplexPairCount; ++i) widen(-Ld(r.QuadFactorTable[i].P) / 2);
    }
    // Adds a margin outside the outermost pole or root. With a single pole at 3 the range -1 to 3
    // becomes -1.2 to 3.3.
    xMin = xMin < 0 ? 1.2L * xMin : 0.7L * xMin;
    xMax = xMax > 0 ? 1.1L * xMax : 0.7L * xMax;
    // Takes 27 samples and leaves out the ends of the range. Points where the function has no
    // value are passed over. P and Q are those current at the call, so curves added later do not
    // influence the range.
    for (int i = 2; i <= 28; ++i) {
        long double x = xMin + (xMax - xMin) * i / 30, y = 0;
        if (RationalGraphValue(x, y)) {
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    }
    yMin = yMin < 0 ? 1.2L * yMin : 0.7L * yMin;
    yMax = yMax > 0 ? 1.1L * yMax : 0.7L * yMax;
    GraphWindow.GraphXMin = xMin;
    GraphWindow.GraphXMax = xMax;
    GraphWindow.GraphYMin = yMin;
    GraphWindow.GraphYMax = yMax;
    GraphWindow.GraphWidthX = xMax - xMin;
    GraphWindow.GraphWidthY = yMax - yMin;
}

// Each pass of the loop draws what the last key asked for, shows the key panel, waits in
// MoveZoomGraph and turns KeyChar into the next draw mode. The ranges are computed once, before
// the graph opens.
void PlotRationalFunction() {
    const RationalModel& r = Rational;
    PlotState s;
    const Real48 savedP = VarValues[VarIndex('P')], savedQ = VarValues[VarIndex('Q')];
    s.family[1] = {savedP, savedQ};
    s.maximum = (PUsed && QUsed) ? 11 : 15;
    s.title = r.NoDenominator ? r.NumeratorInput : r.RationalText;
    SetRationalGraphRanges();
    OpenGraph();
    enum class Draw { All, Newest, Nothing };
    bool redraw = false;
    Draw draw = Draw::All;  // title, axes and every member; only the newest; or only the panel
    for (;;) {
        if (redraw) DrawGraphFrame();
        redraw = false;
        if (draw == Draw::All) {
            DrawTitleAndAxes(s);
            DrawAllCurves(s);
        } else if (draw == Draw::Newest) {
            DrawCurve(s, s.count);
        }
        DrawKeyPanel(s);
        MoveZoomGraph();
        // The panel goes before the key is handled, since its entries depend on scaleOne and
        // count, which the key may change.
        ClearKeyPanel();
        const unsigned char key = KeyChar;
        const bool canAdd = ParamsUsed && s.count < s.maximum;
        bool end = false;
        // The default for the next pass; the cases that need less drawing override it.
        draw = Draw::All;
        switch (key) {
            case 'G':
                GridOn = !GridOn;
                redraw = true;
                break;
            case 'S': {
                if (s.scaleOne) {  // already 1:1: the key does nothing
                    draw = Draw::Nothing;
                    break;
                }
                const GraphWindowRanges& g = GraphWindow;
                // The picture is 500 columns by 400 rows, so 1:1 needs a y range of 4/5 of the x
                // width. For w = 4.5 that is 3.6: -1.8 to 1.8 if the range crosses zero, otherwise
                // the end of larger magnitude is kept.
                const long double w = Ld(g.GraphWidthX), lo = Ld(g.GraphYMin), hi = Ld(g.GraphYMax);
                // A 1:1 range that the stored reals cannot hold beside the values leaves the range.
                if (lo * hi < 0)
                    s.scaleOne = SetGraphYRange(-2.0L / 5 * w, 2.0L / 5 * w);
                else if (std::fabs(hi) > std::fabs(lo))
                    s.scaleOne = SetGraphYRange(hi - 4.0L / 5 * w, hi);
                else
                    s.scaleOne = SetGraphYRange(lo, lo + 4.0L / 5 * w);
                redraw = true;
                break;
            }
            case 'B':
            case 'P': {
                if (!(PUsed && canAdd)) {
                    end = true;
                    break;
                }
                // The input starts from the newest member's values, and with 'P' its q is carried
                // over unchanged.
                Real48 p = s.family[s.count].P, q = s.family[s.count].Q;
                ReadParameterInGraph(p, 'p');
                if (InputAborted) {  // Esc in the input of p counts as any other key
                    end = true;
                    break;
                }
                draw = Draw::Nothing;
                if (key == 'B' && QUsed) {
                    ReadParameterInGraph(q, 'q');
                    if (InputAborted) break;  // no new member
                }
                // canAdd guarantees a free place. Storing comes after both inputs, so an abort at
                // q also drops the p just typed.
                s.family[++s.count] = {p, q};
                draw = Draw::Newest;
                break;
            }
            case 'Q': {
                if (!(QUsed && canAdd)) {
                    end = true;
                    break;
                }
                Real48 q = s.family[s.count].Q;
                draw = Draw::Nothing;
                ReadParameterInGraph(q, 'q');
                // Unlike an abort at p, this returns to the key loop with the family unchanged.
                if (InputAborted) break;
                const Real48 p = s.family[s.count].P;
                s.family[++s.count] = {p, q};
                draw = Draw::Newest;
                break;
            }
            case 4: case 5: case 7: case 10: case 19: case 24: case 26:
                redraw = true;
                break;
            // These keys end the 1:1 state, so the panel offers "s" again.
            case '*': case '+': case '-': case '_':
                s.scaleOne = false;
                redraw = true;
                break;
            default:
                end = true;
                break;
        }
        if (end) break;
    }
    // The picture stays on screen without the key panel until this second wait ends.
    WaitForKeyOrClick();
    RestoreCrtMode();
    // Needed because DrawCurve left the values of the last drawn member in VarValues.
    VarValues[VarIndex('P')] = savedP;
    VarValues[VarIndex('Q')] = savedQ;
}
