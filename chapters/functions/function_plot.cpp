// The graph of the chapter's function: interval, automatic window, sampling and pole gaps.
#include "chapters/functions/function_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "chapters/functions/function_model.h"
#include "chapters/functions/plot_overlays.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/graph_window.h"
#include "shell/value_input.h"

// Turns the compiled function into screen segments and runs one graph session, from asking for the
// interval to leaving graphics mode. The interval leads to an automatic window and then to a full
// pass, which loads each family member's p and q, sets the step, samples and draws. Session state
// sits in Plot, the interval and codes in TheFunction, the window in GraphWindow. The window must
// be set before the step is chosen, and the step before a curve is sampled.
PlotState Plot;

namespace {

FunctionModel& F = TheFunction;
GraphWindowRanges& G = GraphWindow;

long double L(const Real48& r) { return static_cast<long double>(r); }

// Reads a and b; false on Esc. a = b asks again; a > b is exchanged.
bool ReadInterval() {
    WriteLine();
    for (;;) {
        WriteText(std::string(" ") + F.VarLetter + " \xEE [a,b]:  a= ");
        ReadConstantExpression(F.IntervalA);
        if (InputAborted) return false;
        WriteText("             b= ");
        ReadConstantExpression(F.IntervalB);
        if (InputAborted) return false;
        // Equal ends would give a window of zero width, by which the plot formulas divide.
        if (L(F.IntervalA) != L(F.IntervalB)) break;
    }
    if (L(F.IntervalA) > L(F.IntervalB)) std::swap(F.IntervalA, F.IntervalB);
    return true;
}

// Minimum and maximum of the defined samples.
struct Range {
    bool any = false;
    long double lo = 0, hi = 0;
    // The first value sets both ends, so the initial zeros stay out of the range: samples 3 and 5
    // give 3..5, not 0..5.
    void Add(long double v) {
        if (!any) lo = hi = v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        any = true;
    }
};

}  // namespace

void ScaleWindowFromSamples() {
    long double a = L(F.IntervalA), b = L(F.IntervalB);
    Range ys;
    if (!F.Parametric) {
        G.GraphXMin = a;
        G.GraphXMax = b;
        // A fifteenth of the interval is left out at each end, so a pole at a or b stretches the
        // window less: on [0,30] y is tried at 2 to 28.
        for (int i = 2; i <= 28; ++i) {
            long double y = EvaluateY(a + (b - a) * i / 30);
            if (!EvalError) ys.Add(y);
        }
    } else {
        // The cut is made in the record itself: [0,100] becomes [0,40], while Plot.b0 keeps 100
        // because PlotFunctionGraph saved it first.
        if (b - a > 40) {
            F.IntervalB = a + 40;
            b = L(F.IntervalB);
        }
        Range xs;
        long double jx = 0, jy = 0, xOld = 0, yOld = 0;
        bool xOldDefined = false, yOldDefined = false;
        for (int i = 0; i <= 50; ++i) {
            SetVariable(a + (b - a) * i / 50);
            long double x = EvaluateCode(F.XCode);
            bool xDefined = !EvalError;
            long double y = EvaluateCode(F.YCode);
            bool yDefined = !EvalError;
            if (xDefined) xs.Add(x);
            if (yDefined) ys.Add(y);
            // A change counts between defined neighbours, and (as the scan runs) only when the
            // evaluation just before it succeeded.
            if (i > 0 && xDefined && xOldDefined && yOldDefined) jx = std::max(jx, std::fabs(x - xOld));
            if (i > 0 && yDefined && yOldDefined && xDefined) jy = std::max(jy, std::fabs(y - yOld));
            xOld = x;
            yOld = y;
            xOldDefined = xDefined;
            yOldDefined = yDefined;
        }
        Plot.J = std::max(jx, jy);
        G.GraphXMin = xs.any ? xs.lo : 0;
        G.GraphXMax = xs.any ? xs.hi : 0;
        if (L(G.GraphXMax) - L(G.GraphXMin) <= 0) G.GraphXMax = L(G.GraphXMin) + FlatRangeWidening(L(G.GraphXMin), 0.5L);
    }
    if (!ys.any) {
        G.GraphYMin = -0.25L;
        G.GraphYMax = 0.25L;
    } else {
        G.GraphYMin = ys.lo;
        G.GraphYMax = ys.hi;
        if (L(G.GraphYMax) - L(G.GraphYMin) < 0.0001L) {
            // The widening is found before either end moves, and the upper end is set first,
            // because both need the old GraphYMin.
            const long double half = FlatRangeWidening(L(G.GraphYMin), 5E-5L);
            G.GraphYMax = L(G.GraphYMin) + half;
            G.GraphYMin = L(G.GraphYMin) - half;
        }
    }
}

void CurveStep() {
    if (!F.Parametric) {
        // The plot spans 500 columns, 50 to 550, so a window of width 10 gives dt = 0.02.
        Plot.dt = L(G.GraphWidthX) / 500;
        return;
    }
    long double w = L(G.GraphWidthX), j = L(Plot.J);
    long double a = L(F.IntervalA);
    // With a = 0, b = 20, j = 6 and w = 10, b becomes 10, since 12 > 10 and 20 exceeds 4 pi.
    // SampleCurve then stops at the shorter range.
    if (2 * j > w && L(F.IntervalB) - a > 4 * std::numbers::pi_v<long double>)
        F.IntervalB = a + (L(F.IntervalB) - a) / 2;
    long double span = L(F.IntervalB) - a;
    Plot.dt = span / 500;
    // At 20j = w this also gives span / 500, so the step shrinks smoothly as j grows: w = 10 and j
    // = 5 give span / 5000.
    if (20 * j > w) Plot.dt = span * w / j / 10000;
    // A curve whose steps are large against a narrow window would otherwise need millions of
    // samples; 20000 steps over the t-range are far finer than the screen.
    Plot.dt = std::max(Plot.dt, span / 20000);
}

// Walks u from 50 and joins each valid sample to the one before it when both are valid and the gap
// tests pass. For plain columns u is the screen column; for a curve it just counts steps of dt.
std::vector<CurveSegment> SampleCurve(CurveKind kind, bool breakOnEsc) {
    std::vector<CurveSegment> segments;
    const bool curve = F.Parametric;
    const bool plainColumns = !curve && kind != CurveKind::Evolute && kind != CurveKind::Inverse;
    const long double xMin = L(G.GraphXMin), yMin = L(G.GraphYMin);
    const long double wx = L(G.GraphWidthX), wy = L(G.GraphWidthY);
    const long double a = L(F.IntervalA), b = L(F.IntervalB);
    const long double dt = Plot.dt;
    const long double maxY = GetMaxY();
    bool valid = false, prevValid = false, firstTest = true;
    long double u = 49, lastDrawnU = 47, s = 0;
    long samples = 0;
    long double y = 0, y1 = 0, y2 = 0;
    long double px = 0, py = 0, prevPx = 0, prevPy = 0;
    Plot.slope = 0;
    Plot.prevSlope = 0;
    for (;;) {
        // After more than one column without a drawn segment the old steepness no longer applies,
        // so a function returns to whole-column steps.
        if (!curve && u - lastDrawnU > 1) s = 0;
        s = std::min<long double>(s, 15);
        // s is the steepness of the last pair in pixels: at s = 4 u advances by 0.25, at the cap
        // of 15 by 1/15.
        u = s > 2 ? u + 1 / s : u + 1;
        const long double variable = curve ? a + (u - 50) * dt : xMin + (u - 50) * dt;
        SetVariable(Real48(variable));
        if (plainColumns) {
            prevPx = px;
            px = u;
        }
        y2 = y1;
        y1 = y;
        prevValid = valid;
        long double xv = variable, yv = 0;
        OverlayValue(kind, xv, yv, valid);
        y = yv;
        if (valid) {
            // yMin lands on row 450 and yMin + wy on row 50. Points up to 1000 pixels off screen
            // stay valid so that a line can run out of the picture; farther ones are dropped
            // before the rounding to int.
            long double newPy = 450 - 400 * (y - yMin) / wy;
            if (std::fabs(y - yMin) >= 1E30L || newPy < -1000 || newPy > maxY + 1000) {
                valid = false;
            } else {
                prevPy = py;
                py = newPy;
            }
        }
        if (valid && !plainColumns) {
            long double newPx = 50 + 500 * (xv - xMin) / wx;
            if (newPx < 21 || newPx > 600) {
                valid = false;
            } else {
                prevPx = px;
                px = newPx;
            }
        }
        if (prevValid && valid) {
            bool draw = true;
            if (!firstTest) {
                // A sharp reversal marks a pole: values -2, -10, 10 give 20 * -8 = -160, so the
                // two branches are not joined.
                if (!curve && (y - y1) * (y1 - y2) <= -5) draw = false;
                // A jump may be twice the previous change plus 8 pixels per column: with wy = 4, a
                // one-column step and a previous change of 0.1, the limit is 0.2 + 0.08 = 0.28.
                if (std::fabs(y - y1) > 2 * std::fabs(y1 - y2) + (8 * wy / 400) * std::fabs(px - prevPx)) draw = false;
            }
            if (kind == CurveKind::Evolute &&
                !(std::fabs(L(Plot.slope) - L(Plot.prevSlope)) < 5 || std::fabs(Plot.evoluteK) > 0.2L))
                draw = false;
            firstTest = false;
            if (draw) {
                segments.push_back({static_cast<int>(Round(prevPx)), static_cast<int>(Round(prevPy)),
                                    static_cast<int>(Round(px)), static_cast<int>(Round(py))});
                lastDrawnU = u;
            }
            // Steepness is updated for a rejected pair too; a vertical pair gets the cap instead
            // of a division by zero.
            s = std::fabs(px - prevPx) > 0.0001L ? std::fabs(py - prevPy) / std::fabs(px - prevPx) : 15;
        }
        if (curve ? variable >= b : u >= 550) break;
        // The keyboard is looked at every few samples: often enough for Esc, cheap for the pass.
        if (breakOnEsc && ++samples % 16 == 0 && KeyPressed() && ReadKey() == 27) break;
    }
    return segments;
}

void DrawCurve(CurveKind kind) {
    SetLineStyle(SolidLn, 0, ThickWidth);
    bool esc = kind == CurveKind::Y2Prime || kind == CurveKind::Evolute;
    // Sampling finishes before the first line is drawn, so after Esc the segments found so far
    // still appear.
    for (const CurveSegment& seg : SampleCurve(kind, esc)) Line(seg.x1, seg.y1, seg.x2, seg.y2);
}

namespace {

void DrawTitlesAndAxes() {
    SetColor(Green);
    SetTextJustify(LeftText, TopText);
    OutTextXY(8, 6, "y= " + F.TypedY);
    if (F.Parametric) OutTextXY(8, 16, "x= " + F.TypedX);
    if (F.ExpandedY != F.TypedY || (F.Parametric && F.ExpandedX != F.TypedX))
        OutTextXY(8, 26, "y1= " + F.AuxText);
    SetColor(Blue);
    // Row of y = 0 by SampleCurve's mapping: yMin = -2 and height 4 give 450 - 200 = 250.
    long r = Round(450 + 400 * L(G.GraphYMin) / L(G.GraphWidthY));
    if (r > 20 && r < 470) {
        int ri = static_cast<int>(r);
        Line(42, ri, 528, ri);
        Line(42, ri - 1, 528, ri - 1);
        OutTextXY(528, ri - 3, ">");
        OutTextXY(538, ri - 4, "x");
    }
    long c = Round(50 - 500 * L(G.GraphXMin) / L(G.GraphWidthX));
    if (c > 49 && c < 551) {
        int ci = static_cast<int>(c);
        Line(ci, 34, ci, 458);
        Line(ci + 1, 34, ci + 1, 458);
        OutTextXY(ci - 3, 28, "^ y");
    }
}

}  // namespace

// Draws the current family member as a plain curve in the next colour, with its p and q label.
void DrawFamilyMember() {
    Plot.curveColor = NextCurveColor(Plot.curveColor);
    SetColor(Plot.curveColor);
    // Must precede DrawCurve, which samples with Plot.dt and the t-range this call may shorten.
    CurveStep();
    DrawCurve(CurveKind::Plain);
    if (ParamsUsed) WriteParameterLabel();
}

void DrawFullPass() {
    if (Plot.fullRedraw) DrawGraphFrame();
    Plot.fullRedraw = false;
    DrawTitlesAndAxes();
    Plot.curveColor = 1;
    Plot.labelRow = 7;
    for (int m = 1; m <= Plot.familyCount; ++m) {
        Plot.currentMember = m;
        if (ParamsUsed) {
            Var('P') = Plot.familyP[m - 1];
            Var('Q') = Plot.familyQ[m - 1];
            // Selector terms are resolved for one p and q, so the codes are rebuilt after both
            // cells are set and before sampling.
            SpecialiseParameterTerms();
        }
        DrawFamilyMember();
    }
}

void PlotFunctionGraph() {
    if (!ReadInterval()) return;
    // Saved before ScaleWindowFromSamples, which may shorten a curve's t-range.
    Plot.a0 = F.IntervalA;
    Plot.b0 = F.IntervalB;
    Plot.J = 0;
    ScaleWindowFromSamples();
    Plot.p0 = Var('P');
    Plot.q0 = Var('Q');
    Plot.familyP[0] = Plot.p0;
    Plot.familyQ[0] = Plot.q0;
    Plot.familyCount = 1;
    Plot.currentMember = 1;
    Plot.familyMax = PUsed && QUsed ? 11 : 15;
    Plot.scaleOneToOne = false;
    Plot.overlay = CurveKind::Plain;
    OpenGraph();
    Plot.fullRedraw = false;
    DrawFullPass();
    RunGraphKeys();
    WaitForKeyOrClick();
    RestoreCrtMode();
    // A full pass leaves p and q at the last member, so the starting values return and the codes
    // are resolved for them again.
    if (ParamsUsed) {
        Var('P') = Plot.p0;
        Var('Q') = Plot.q0;
        SpecialiseParameterTerms();
    }
}
