// The solution plot: scaling from the exact solution or the result table, the curves with pole
// gaps, the keys of the plot (Taylor, grid, numerical comparison, exact curve, p and q) and the
// existence test with its search for a singular solution through the start point.
#include "deq/solution_plot.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include "deq/constants.h"
#include "deq/deq_program.h"
#include "deq/exact_solution.h"
#include "deq/general_solution.h"
#include "deq/linear_systems.h"
#include "deq/numeric_entry.h"
#include "deq/particular_solution.h"
#include "deq/right_side.h"
#include "deq/runge_kutta.h"
#include "deq/shooting.h"
#include "formula/derive.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

// Shows the solution as a graph and serves its keys until another key ends the plot. PlotSolutions
// fixes the ranges, opens the graph and loops over keys; DrawCurves then picks exact, Taylor or
// numerical curves. PlotExactMode remembers how the plot was opened, while ExactMode drops to
// false once a numerical comparison is drawn and is put back at the end. Colours, legend position
// and the findings of the existence test live in Plot, and the evaluations overwrite the formula
// variables as they go. A plot opened from numerical results also runs CheckExistence, which may
// lead to SingularSolutionSearch.
bool SingularSearchDone = false;

namespace {

// Component k has the letter at k - 1, the same assignment the integrator uses when it sets the
// variables.
const std::string ComponentNames = "YZUVW";

// State of one plot.
struct PlotState {
    int colour = 1;
    // Screen y of the last legend entry; it is raised before an entry is written, so entries run
    // downwards.
    int legend = 7;
    bool partialsWanted = true;  // the partial derivatives must still be formed
    // Once a derivative could not be formed, the existence test gives up for the rest of this
    // plot.
    bool partialsFailed = false;
    bool singularFound = false;
    // Set when a partial derivative cannot be evaluated at row 0; searchAsked follows when that
    // also happens in one of rows 1 to 5.
    bool startSuspect = false;
    bool searchAsked = false;
    std::array<std::array<FormulaCode, 6>, 6> partials;  // [equation][unknown]
};
PlotState Plot;

long double R(Real48 v) { return static_cast<long double>(v); }
long double XMin() { return R(GraphWindow.GraphXMin); }
long double YMin() { return R(GraphWindow.GraphYMin); }
long double WidthX() { return R(GraphWindow.GraphWidthX); }
long double WidthY() { return R(GraphWindow.GraphWidthY); }
// The plot area spans pixels 50 to 550 across and 50 to 450 down, with y growing upwards: in a
// window from 0 to 10, x = 5 lies at 300 and y = 10 at 50.
long double ScreenX(long double x) { return 50 + 500 * (x - XMin()) / WidthX(); }
long double ScreenY(long double y) { return 450 - 400 * (y - YMin()) / WidthY(); }
// Clamped before rounding, since values near a pole could exceed the range of int.
int Pixel(long double v) { return static_cast<int>(std::lround(std::clamp(v, -30000.0L, 30000.0L))); }

void Beep() { WriteChar(7); }

bool IsSystem() { return ProblemKind == KindExactSystem || ProblemKind == KindSystem; }
// The table of a single equation also holds derivatives, but just y is drawn.
int Components() { return IsSystem() ? EquationCount : 1; }
bool TaylorAvailable() { return !PlotExactMode && ProblemKind == KindInitialValue && TaylorDegree > 0; }
bool ParameterKeysAllowed() {
    return ParamsUsed && ProblemKind >= 1 && ProblemKind <= 3 && (ExactChoice == 3 || !PlotExactMode);
}

// The exact solution's component k at x; false when it cannot be evaluated.
bool ExactValue(int k, long double x, long double& y) {
    SetVarValue('X', x);
    if (ProblemKind == KindExactSystem) {
        y = ExactSolutionValue(k, x);
    } else {
        y = EvaluateParticularSolution();
    }
    return !EvalError;
}

// Areas are cleared to the white background of the graph.
void ClearArea(int x1, int y1, int x2, int y2) {
    SetFillStyle(1, 15);
    Bar(x1, y1, x2, y2);
}

void ClearMessageLine(int x1, int x2) { ClearArea(x1, 462, x2, 470); }

void Message(int x, int y, int colour, const std::string& text) {
    // The old colour is put back so that a message written between curves does not change the
    // colour of what follows.
    const int old = GetColor();
    SetColor(colour);
    OutTextXY(x, y, text);
    SetColor(old);
}

void DrawAxes() {
    SetColor(1);
    const long double y0 = ScreenY(0);
    // An axis is drawn when zero falls in or close to the window: for y from 1 to 10 the zero line
    // would lie near pixel 494 and is left out.
    if (y0 > 20 && y0 < 455) {
        const int y = Pixel(y0);
        Line(42, y, 528, y);
        Line(42, y - 1, 528, y - 1);
        OutTextXY(528, y - 3, ">");
        OutTextXY(538, y - 4, "x");
    }
    const long double x0 = ScreenX(0);
    if (x0 > 49 && x0 < 551) {
        const int x = Pixel(x0);
        Line(x, 34, x, 458);
        Line(x + 1, 34, x + 1, 458);
        OutTextXY(x - 3, 28, "^ y");
    }
}

// The colour after the current one (3 skipped).
void AdvanceColour() {
    ++Plot.colour;
    if (Plot.colour == 3) Plot.colour = 4;
    if (Plot.colour == 14) Plot.colour = 1;
}

// One curve in screen x from 49 to 550, with more samples where it is steep; points that fail
// or jump are not joined.
template <typename ValueAt>
void SampleCurve(ValueAt valueAt) {
    SetLineStyle(0, 0, 3);
    SetColor(Plot.colour);
    // sx is an unrounded pixel position and s the steepness of the last piece, in pixels of height
    // per pixel of width.
    long double sx = 49, s = 0;
    bool haveLast = false;
    long double lastX = 0, lastY = 0, y1 = 0, y2 = 0;
    int valid = 0;
    while (sx <= 550) {
        if (haveLast && lastX < sx - 1) s = 0;
        s = std::min(s, 15.0L);
        // Steep pieces are sampled more finely: s = 10 moves on by 0.1 pixel, and the cap of 15
        // keeps the advance at 1/15 or more, so the loop ends. After a failed point s is kept, and
        // sampling beyond the gap goes on as finely.
        sx += s > 2 ? 1 / s : 1;
        const long double x = XMin() + (sx - 50) * WidthX() / 500;
        long double y = 0;
        bool ok = valueAt(x, y);
        long double py = 0;
        if (ok) {
            py = ScreenY(y);
            // A point more than 1000 pixels off the screen counts as failed, which breaks the
            // curve near a pole.
            if (std::fabs(y - YMin()) > 1e30L || py < -1000 || py > GetMaxY() + 1000) ok = false;
        }
        if (!ok) {
            valid = 0;
            haveLast = false;
            continue;
        }
        if (valid >= 1) {
            // Two large successive changes of opposite sign point to a pole: 10, 20, -20 gives -40
            // * 10 = -400, so the last two points are not joined.
            const bool turn = valid >= 2 ? (y - y1) * (y1 - y2) > -5 : true;
            // The change may be twice the previous one plus 8 pixels of height per pixel of width;
            // the second part lets a flat curve start to rise.
            const bool step = valid >= 2 ? std::fabs(y - y1) <= 2 * std::fabs(y1 - y2) + 8 * WidthY() / 400 * (sx - lastX)
                                         : true;
            if (turn && step) Line(Pixel(lastX), Pixel(lastY), Pixel(sx), Pixel(py));
            const long double dx = sx - lastX;
            // Very close samples would make the quotient unreliable, so the largest steepness is
            // assumed.
            s = dx < 0.0001L ? 15 : std::fabs(py - lastY) / dx;
        }
        y2 = y1;
        y1 = y;
        lastX = sx;
        lastY = py;
        haveLast = true;
        ++valid;
    }
    SetLineStyle(0, 0, 1);
}

void DrawExactCurves() {
    if (!(GeneralSolutionValid && ResultsValid)) return;
    if (!IsSystem()) {
        SampleCurve([](long double x, long double& y) { return ExactValue(1, x, y); });
        return;
    }
    for (int k = 1; k <= EquationCount; ++k) {
        if (k > 1) AdvanceColour();
        Plot.legend += 10;
        Message(590, Plot.legend, Plot.colour, std::string(1, ComponentNames[k - 1]));
        SampleCurve([k](long double x, long double& y) { return ExactValue(k, x, y); });
    }
}

void DrawTaylorCurve() {
    Plot.colour = 4;
    Plot.legend += 20;
    Message(570, Plot.legend, 4, "Taylor");
    SampleCurve([](long double x, long double& y) {
        SetVarValue('X', x);
        y = EvaluateCode(TaylorCode);
        return !EvalError;
    });
}

void DrawNumericalCurves() {
    // A stopped run may still be drawn up to its last good row; one without any finished step has
    // ResultsValid cleared.
    if (StepCount <= 0 || !ResultsValid) return;
    const int components = Components();
    for (int k = 1; k <= components; ++k) {
        if (k > 1) AdvanceColour();
        int px = 0, py = 0;
        for (int row = 0; row <= StepCount; ++row) {
            const long double sx = ScreenX(TableValue(row, 0)), sy = ScreenY(TableValue(row, k));
            px = Pixel(sx);
            py = Pixel(sy);
            if (sx > 0 && sx < 640 && sy > 0 && sy < 480) DrawMarker(px, py, Plot.colour);
        }
        // px and py still belong to the last row here, so the letter stands at the end of its
        // curve.
        if (IsSystem() && px < 600 && py < 500 && px > 0 && py > 0)
            Message(px + 5, py, Plot.colour, std::string(1, ComponentNames[k - 1]));
    }
}

void SingularSolutionSearch();

// The curves for the current state; Key is the key that asked for them (0 for a new picture).
void DrawCurves(char key) {
    if (key != 'T' && !IsSystem()) {
        // With parameters, a new curve gets the next colour and a label with its p and q, so that
        // curves for different values can be told apart.
        if (ParamsUsed) NextCurveColour();
        else Plot.colour = 2;
    }
    if (key != 'T' && PlotExactMode && !ExactMode && !ParamsUsed) Plot.colour = 4;
    if (key == 'T') DrawTaylorCurve();
    else if (ExactMode) DrawExactCurves();
    else DrawNumericalCurves();
    // The test belongs to plots opened from numerical results and is skipped once a search has
    // been made; the table must hold the finished run by now.
    if (!PlotExactMode && key != 'T' && !SingularSearchDone) {
        CheckExistence();
        if (Plot.searchAsked) SingularSolutionSearch();
    }
}

void DrawPicture() {
    DrawGraphFrame();
    DrawAxes();
    DrawCurves(0);
}

void Legend() {
    // Coordinates count from the corner of this viewport. The entries are stacked upwards from y =
    // 30 in steps of 10, so keys that are not available leave no gaps.
    SetViewPort(552, 404, 639, 462, true);
    Message(0, 40, 6, "g grid");
    Message(0, 50, 1, "mouse");
    int y = 30;
    if (ParameterKeysAllowed()) {
        if (PUsed && QUsed) {
            Message(0, y, 4, "b p and q");
            y -= 10;
        }
        if (QUsed) {
            Message(0, y, 4, "q parameter");
            y -= 10;
        }
        if (PUsed) {
            Message(0, y, 4, "p parameter");
            y -= 10;
        }
    }
    if (TaylorAvailable()) {
        Message(0, y, 4, "t Taylor");
        y -= 10;
    }
    if (ExactMode && (ProblemKind == KindInitialValue || ProblemKind == KindExactSystem)) {
        Message(0, y, 4, "n numerical");
        y -= 10;
    }
    if (PlotExactMode && !ExactMode) Message(0, y, 4, "e exact");
    // Without the full viewport, later drawing would stay shifted and clipped to the legend box.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

void ClearLegend() { ClearArea(552, 404, 639, 462); }

// Reads p and/or q on the bottom line; false after Esc.
bool ReadNewParameters(char key) {
    if (key == 'P' || key == 'B') {
        // The input works on a copy, so Esc leaves the parameter being asked for as it was.
        Real48 p = GetVarValue('P');
        ReadParameterInGraph(p, 'p');
        ClearMessageLine(212, 420);
        if (InputAborted) return false;
        SetVarValue('P', p);
    }
    if (key == 'Q' || key == 'B') {
        Real48 v = GetVarValue('Q');
        ReadParameterInGraph(v, 'q');
        ClearMessageLine(212, 420);
        if (InputAborted) return false;
        SetVarValue('Q', v);
    }
    return true;
}

// The exact part comes first: the right side is split anew because its numbers may depend on p and
// q, and the constants are fitted to the result. The numerical part follows when the table is what
// is being drawn.
void Recalculate() {
    Message(220, 462, 1, "Please wait (or ESC)!");
    if (PlotExactMode) {
        AnalyseRightSide(ExactRightSideCodes[1]);
        if (GeneralSolutionValid) {
            if (ProblemKind == KindBoundaryValue) SetUpConstantsFromPoints();
            else SetUpConstantsFromInitialValues();
        }
        if (!(GeneralSolutionValid && ResultsValid)) {
            // Clearing ResultsValid makes DrawCurves draw nothing for these parameter values.
            ResultsValid = false;
            CompareMode = false;
            ClearMessageLine(212, 639);
            AdvanceColour();
        }
    }
    if (!ExactMode) {
        PrepareIntegration();
        if (StepCount > 0) {
            // Step control replaced StepCount by its number of rows, so the chosen number is put
            // back before the new run.
            StepCount = SavedStepCount;
            IntegrateProblem();
            // Shooting starts from a completed run for the current slope, hence the test of
            // RunStopped.
            if (ProblemKind == KindBoundaryValue && !RunStopped) ShootBoundaryValue();
        }
    }
    ClearMessageLine(212, 639);
}

// The ranges of an exact plot: the interval is asked, y from 31 samples.
bool ScaleExactPlot() {
    for (;;) {
        GotoXY(1, 20);
        WriteText(" x \xEE [a,b]:  a= ");
        ReadConstantExpression(GraphWindow.GraphXMin);
        if (InputAborted) return false;
        WriteText("             b= ");
        ReadConstantExpression(GraphWindow.GraphXMax);
        if (InputAborted) return false;
        // The question is repeated until the ends are at least 0.1 apart; reversed ends are
        // accepted and swapped afterwards.
        if (std::fabs(XMin() - R(GraphWindow.GraphXMax)) >= 0.1L) break;
    }
    if (XMin() > R(GraphWindow.GraphXMax)) std::swap(GraphWindow.GraphXMin, GraphWindow.GraphXMax);
    const long double a = XMin(), b = R(GraphWindow.GraphXMax);
    bool any = false;
    long double lo = 0, hi = 0;
    for (int i = 0; i <= 30; ++i) {
        const long double x = a + i * (b - a) / 30;
        for (int k = 1; k <= Components(); ++k) {
            long double y = 0;
            // Points where the solution cannot be evaluated are passed over, so a pole hit by a
            // sample does not spoil the range.
            if (!ExactValue(k, x, y)) continue;
            if (!any) lo = hi = y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
            any = true;
        }
    }
    if (!any) {
        lo = 0;
        hi = 0.5;
    }
    // Equal ends as stored (also ends too close for a 6-byte real) are opened upwards.
    if (!StoredRangeOpen(lo, hi)) hi = lo + FlatRangeWidening(lo, 0.5L);
    GraphWindow.GraphYMin = lo;
    GraphWindow.GraphYMax = hi;
    return true;
}

void ScaleNumericalPlot() {
    long double x0 = TableValue(0, 0), y0 = TableValue(0, 1);
    // Starting with a width of 0.1 keeps the range open even for a constant solution.
    long double xl = x0, xh = x0 + 0.1L, yl = y0, yh = y0 + 0.1L;
    const int components = ProblemKind == KindSystem ? EquationCount : 1;
    for (int row = 0; row <= StepCount; ++row) {
        xl = std::min(xl, static_cast<long double>(TableValue(row, 0)));
        xh = std::max(xh, static_cast<long double>(TableValue(row, 0)));
        for (int k = 1; k <= components; ++k) {
            yl = std::min(yl, static_cast<long double>(TableValue(row, k)));
            yh = std::max(yh, static_cast<long double>(TableValue(row, k)));
        }
    }
    // The factors move each end outwards according to its sign: 2..10 becomes 1.4..11, and -5..-1
    // becomes -6..-0.7. An end at 0 stays there.
    xl *= xl < 0 ? 1.2L : 0.7L;
    yl *= yl < 0 ? 1.2L : 0.7L;
    xh *= xh > 0 ? 1.1L : 0.7L;
    yh *= yh > 0 ? 1.1L : 0.7L;
    GraphWindow.GraphXMin = xl;
    GraphWindow.GraphXMax = xh;
    // A range lying wholly beyond +-32500 keeps its ends: cutting it would turn it over.
    if (std::max(yl, -32500.0L) < std::min(yh, 32500.0L)) {
        yl = std::max(yl, -32500.0L);
        yh = std::min(yh, 32500.0L);
    }
    GraphWindow.GraphYMin = yl;
    GraphWindow.GraphYMax = yh;
}

// The equations whose right sides the existence test derives: the single equation keeps its
// right side in entry 5.
std::array<int, 6> TestedEquations(int& count) {
    // The list is filled from index 1: a system of three equations gives 1, 2, 3 with count 3, a
    // single equation gives 5 with count 1.
    std::array<int, 6> list{};
    count = 0;
    if (ProblemKind == KindInitialValue) list[++count] = 5;
    else
        for (int j = 1; j <= std::min(EquationCount, 5); ++j) list[++count] = j;
    return list;
}

// The partial derivatives evaluated at row `row`; false when one fails.
bool PartialsAt(int row) {
    // The variables take the values of the row, so the derivatives are tried exactly where the
    // solution passes. They must have been formed by CheckExistence before.
    SetVarValue('X', TableValue(row, 0));
    for (int k = 1; k <= EquationCount; ++k) SetVarValue(ComponentNames[k - 1], TableValue(row, k));
    int count = 0;
    const auto list = TestedEquations(count);
    for (int i = 1; i <= count; ++i) {
        EvaluatePartials(list[i]);
        if (EvalError) return false;
    }
    return true;
}

// Moves a start value slightly to either side and integrates again; an end value far from the old
// one reveals a second solution. For y' = 2*sqrt(y), y(0) = 0 on [0, 1] the table holds y = 0: the
// shift down fails in the root, the shift up to 1e-7 ends near 1 and counts.
void SingularSolutionSearch() {
    SingularSearchDone = true;
    Plot.searchAsked = false;
    Message(220, 462, 1, "Please wait (or ESC)!");
    const int n = EquationCount;
    const long double e0 = TableValue(StepCount, n);
    bool counted = false;
    for (int v = 1; v <= std::min(n, 2) && !counted; ++v) {
        const std::string saved = ValueCodes[v];
        const long double y0 = EvaluateCode(saved);
        // The shift is relative for larger start values: 3e-7 for y0 = 3, but 1e-7 for anything
        // below 2 in size, including 0.
        const long double delta = std::fabs(y0) < 2 ? 1e-7L : std::fabs(y0) * 1e-7L;
        for (long double shifted : {y0 - delta, y0 + delta}) {
            ValueCodes[v] = NumberToText(static_cast<double>(shifted)) + ",";
            PrepareIntegration();
            // Set again after the preparation, so that drawing the result does not start another
            // search.
            SingularSearchDone = true;
            StepCount = SavedStepCount;
            IntegrateProblem();
            // A run that fails on one side says nothing about the other, so the next shift is
            // tried.
            if (!ResultsValid || RunStopped || StepCount <= 0) continue;
            const long double e = TableValue(StepCount, n);
            // Ends within 2 percent plus 0.01 count as the same solution, for instance within 0.21
            // at e = 10; the other side is then skipped and the next start value is tried.
            if (std::fabs(e - e0) < 0.02L * std::fabs(e) + 0.01L) {
                ResultsValid = false;
                break;
            }
            counted = true;
            break;
        }
        // The entered start value is restored in either case, though after a hit the table still
        // holds the shifted run, which is drawn below.
        ValueCodes[v] = saved;
        if (n < 2) break;
    }
    ClearMessageLine(220, 413);
    if (counted) {
        Plot.legend += 20;
        Message(565, Plot.legend, Plot.colour, "Singular");
        Message(565, Plot.legend + 8, Plot.colour, "solution!");
        if (!Plot.singularFound) Beep();
        Plot.singularFound = true;
        Plot.legend += 10;
        SetTextJustify(1, 1);
        Message(300, 15, 4, "RESULT");
        SetTextJustify(0, 2);
        Plot.colour = 4;
        DrawNumericalCurves();
    } else {
        // The trial runs have overwritten the table, so the solution for the entered start values
        // is calculated again.
        PrepareIntegration();
        SingularSearchDone = true;
        if (StepCount > 0) IntegrateProblem();
        Message(50, 462, 4, "Attention!!");
        Beep();
        Message(140, 462, 1, "It is possible that a singular solution exists!");
        WaitForKeyOrClick();
        ClearMessageLine(50, 639);
    }
}

}  // namespace

void DrawMarker(int x, int y, int colour) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) PutPixel(x + dx, y + dy, colour);
}

void NextCurveColour() {
    // Each label block starts 20 pixels below the last entry: from legend 7, p stands at 27 and q,
    // when both are used, at 37.
    ++Plot.colour;
    if (Plot.colour == 3) Plot.colour = 4;
    if (Plot.colour == 14) Plot.colour = 1;
    Plot.legend += 20;
    if (PUsed) {
        Message(570, Plot.legend, Plot.colour, "p=" + FixedText(GetVarValue('P'), 5, 4));
        if (QUsed) Plot.legend += 10;
    }
    if (QUsed) Message(570, Plot.legend, Plot.colour, "q=" + FixedText(GetVarValue('Q'), 5, 4));
}

// Adds the particular part of each summand to the value of SolutionCode at the X set by the
// caller. The 0 returned on a failure is no result, so callers have to test EvalError; on success
// the sum is also left in Y.
long double EvaluateParticularSolution() {
    const long double x = GetVarValue('X');
    long double v = EvaluateCode(SolutionCode);
    if (EvalError) return 0;
    for (int s = 1; s <= SummandCount; ++s) {
        if (ParticularCodes[s].empty() || ParticularCodes[s] == ",") continue;
        // X is set again so that each summand is evaluated at the same x, whatever the evaluation
        // before it left there.
        SetVarValue('X', x);
        v += EvaluateCode(ParticularCodes[s]);
        if (EvalError) return 0;
    }
    SetVarValue('Y', v);
    return v;
}

void EvaluatePartials(int j) {
    // The values are thrown away; what counts is whether EvalError comes up.
    EvalError = false;
    for (int i = 1; i <= EquationCount && !EvalError; ++i) EvaluateCode(Plot.partials[j][i]);
}

// Looks for points where the partial derivatives of the right sides by the unknowns fail, since
// there the solution through the start point need not be the only one. A failure at row 0 alone
// gives a notice; one that persists in the next rows asks for the search.
void CheckExistence() {
    Plot.startSuspect = false;
    Plot.searchAsked = false;
    if (!(ProblemKind == KindInitialValue || ProblemKind == KindSystem)) return;
    if (ResultsValid) {
        if (Plot.partialsWanted) {
            // Formed once per plot, because the derivatives are formulas and new values of p or q
            // need just a new evaluation.
            Plot.partialsWanted = false;
            int count = 0;
            const auto list = TestedEquations(count);
            for (int e = 1; e <= count && !Plot.partialsFailed; ++e)
                for (int i = 1; i <= EquationCount; ++i) {
                    DeriveFormula(ComponentNames[i - 1], EquationCodes[list[e]], Plot.partials[list[e]][i]);
                    if (DeriveFailed) {
                        // The break leaves the loop over the unknowns, and the flag ends the one
                        // over the equations.
                        Plot.partialsFailed = true;
                        break;
                    }
                }
        }
        if (Plot.partialsFailed) return;
        if (!PartialsAt(0)) {
            Plot.startSuspect = true;
            for (int row = 1; row <= 5 && row <= StepCount; ++row)
                if (!PartialsAt(row)) {
                    Plot.searchAsked = true;
                    break;
                }
        }
    }
    ClearMessageLine(50, 639);
    if (!ResultsValid) {
        Message(50, 462, 1, "There is no solution!");
        Beep();
    } else if (Plot.startSuspect && !Plot.searchAsked) {
        Message(50, 462, 4, "Attention!!");
        Beep();
        Message(156, 462, 1, "Additionally a singular solution may be!");
    } else {
        // Either nothing is suspicious or a search was asked for, which DrawCurves starts next and
        // which gives its own message.
        return;
    }
    WaitForKeyOrClick();
    ClearMessageLine(50, 639);
}

void IntegrateFromGraph() {
    Message(220, 462, 1, "Please wait (or ESC)!");
    // ExactMode goes off so that the table is drawn, while PlotExactMode stays on and makes the
    // integrator use the exact problem's coefficients.
    CompareMode = true;
    ExactMode = false;
    // The end goes into the code as a number of full precision: its display text may be no
    // number at all (the sign of pi, a root) or cut to 5 decimals.
    ValueCodes[0] = RemoveBlanks(ScientificText(R(GraphWindow.GraphXMax))) + ",";
    PrepareIntegration();
    long double xStart = R(XStart);
    // The run goes to the window end farther from the start: with XStart = 1 and a window from -5
    // to 2 it runs backwards to -5.
    if (std::fabs(xStart - R(GraphWindow.GraphXMax)) < std::fabs(xStart - XMin())) XEnd = GraphWindow.GraphXMin;
    // No dialog has set the steps in this case, so these are the same values AskStepMethod uses
    // for its third method.
    if (ExactChoice == 3) {
        StepCount = 50;
        SavedStepCount = 50;
        StepMethod = 2;
        RowLimit = static_cast<int>(TableSize / (6 * (EquationCount + 1)));
        Tolerance = std::fabs(R(XEnd) - R(XStart)) * 1e-8L;
    }
    IntegrateProblem();
    ClearMessageLine(220, 413);
}

void PlotSolutions() {
    Plot = PlotState{};
    PlotExactMode = ExactMode;
    if (ExactMode) {
        // Esc during the input of the interval leaves before the graph is opened, so there is no
        // mode to restore.
        if (!ScaleExactPlot()) return;
    } else {
        ScaleNumericalPlot();
    }
    OpenGraph();
    Plot.colour = 1;
    SetColor(1);
    DrawAxes();
    DrawCurves(0);
    for (;;) {
        Legend();
        MoveZoomGraph();
        ClearLegend();
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(KeyChar)));
        const unsigned char code = static_cast<unsigned char>(KeyChar);
        if (key == 'T') {
            if (TaylorAvailable()) DrawCurves('T');
        } else if (key == 'G') {
            GridOn = !GridOn;
            DrawPicture();
        } else if (key == 'N') {
            // ExactMode is off after the comparison, so a second n does nothing until e has
            // brought the exact curve back.
            if (ExactMode && ResultsValid && (ProblemKind == KindInitialValue || ProblemKind == KindExactSystem)) {
                IntegrateFromGraph();
                DrawCurves(0);
            }
        } else if (key == 'E') {
            if (PlotExactMode && !ExactMode && ResultsValid && GeneralSolutionValid) {
                ExactMode = true;
                DrawCurves(0);
            }
        } else if (key == 'P' || key == 'Q' || key == 'B') {
            const bool inUse = (key == 'P' && PUsed) || (key == 'Q' && QUsed) || (key == 'B' && PUsed && QUsed);
            if (ParameterKeysAllowed() && inUse) {
                if (ReadNewParameters(key)) {
                    Recalculate();
                    DrawCurves(0);
                }
            } else if (key == 'B' || IsSystem()) {
                break;
            }
        } else if (code == 4 || code == 5 || code == 10 || code == 19 || code == 24 || code == 26 || key == '*' ||
                   key == '+' || key == '-' || key == '_') {
            DrawPicture();
        } else {
            break;
        }
    }
    WaitForKeyOrClick();
    RestoreCrtMode();
    // The comparison may have switched ExactMode off; the caller gets back the mode the plot was
    // opened with.
    ExactMode = PlotExactMode;
    if (!ResultsValid) CompareMode = false;
}
