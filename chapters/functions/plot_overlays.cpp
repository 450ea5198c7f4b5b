// The graph's key panel and keys, the overlay curves, the families in p and q and the t-range.
#include "chapters/functions/plot_overlays.h"

#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/evaluator.h"
#include "platform/graph.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Runs the interactive part of a drawn graph. RunGraphKeys shows the panel, lets MoveZoomGraph
// work and then acts on KeyChar: it adds a curve to the existing picture or changes the settings
// and redraws everything. Additions go through AddFamilyMember and DrawOverlay, and OverlayValue
// supplies the points of a curve kind. The functions share F, G, Plot and the variable's cell, so
// the derivative and overlay evaluations need the variable to be set beforehand.
FunctionModel& F = TheFunction;
GraphWindowRanges& G = GraphWindow;

long double L(const Real48& r) { return static_cast<long double>(r); }

bool Eval(const std::string& code, long double& out) {
    out = EvaluateCode(code);
    return !EvalError;
}

// The derivatives of the current point by the variable: for y(x) x' = 1 and x'' = 0.
bool FirstDerivatives(long double& xp, long double& yp) {
    // The preset 1 stands for x' of a plain y(x), so the same quotient formulas serve both plain
    // functions and parametric curves.
    xp = 1;
    if (!Eval(F.YPrimeCode, yp)) return false;
    return !F.Parametric || Eval(F.XPrimeCode, xp);
}

bool SecondDerivatives(long double& xpp, long double& ypp) {
    xpp = 0;
    if (!Eval(F.Y2PrimeCode, ypp)) return false;
    return !F.Parametric || Eval(F.X2PrimeCode, xpp);
}

bool YPrimeOffered() { return !F.YPrimeText.empty() && (!F.Parametric || !F.XPrimeText.empty()); }

// RunGraphKeys tests this before AddFamilyMember, which indexes the family arrays by familyCount
// without a check of its own.
bool FamilyOpen() { return ParamsUsed && Plot.familyCount < Plot.familyMax; }

bool IsMoveOrZoomKey(unsigned char k) {
    return k == KeyRight || k == KeyUp || k == KeyPgUp || k == KeyLeft || k == KeyDown || k == KeyPgDn ||
           k == '*' || k == '+' || k == '-' || k == '_' || k == 'Y';
}

// A new member of the family: p (and for B also q), or q alone. Esc keeps the family as it is.
void AddFamilyMember(bool readP, bool readQ) {
    const Real48 oldP = Var('P'), oldQ = Var('Q');
    if (readP) ReadParameterInGraph(Var('P'), 'p');
    if (!InputAborted && readQ) ReadParameterInGraph(Var('Q'), 'q');
    // Esc at the q prompt also takes back a p that was already entered.
    if (InputAborted) {
        Var('P') = oldP;
        Var('Q') = oldQ;
        return;
    }
    SpecialiseParameterTerms();
    Plot.familyP[Plot.familyCount] = Var('P');
    Plot.familyQ[Plot.familyCount] = Var('Q');
    ++Plot.familyCount;
    // Taken after the increment, so members count from 1 while the arrays count from 0: the member
    // stored at index 2 is number 3.
    Plot.currentMember = Plot.familyCount;
    if (F.Parametric) AdaptParameterRange('P');
    DrawFamilyMember();
}

// One overlay curve over the picture, for the p and q drawn last, in the colour of its label.
void DrawOverlay(CurveKind kind) {
    int color = Cyan;
    std::string label = "y'";
    if (kind == CurveKind::Y2Prime) color = LightMagenta, label = "y''";
    if (kind == CurveKind::Evolute) color = Red, label = "evolute";
    if (kind == CurveKind::Inverse) color = Magenta, label = "inverse";
    // The label row is shared with WriteParameterLabel, so every new label, of an overlay or a
    // family member, goes 20 pixels below the previous one.
    Plot.labelRow += 20;
    SetColor(color);
    OutTextXY(570, Plot.labelRow, label);
    if (kind == CurveKind::Evolute) OutTextXY(586, Plot.labelRow + 10, "ESC");
    // Set before CurveStep and DrawCurve, and put back to Plain afterwards so that later drawing
    // is not taken for an overlay.
    Plot.overlay = kind;
    CurveStep();
    SetColor(color);
    DrawCurve(kind);
    Plot.overlay = CurveKind::Plain;
    if (kind == CurveKind::Evolute) {
        SetColor(White);
        OutTextXY(586, Plot.labelRow + 10, "\xDB\xDB\xDB");
    }
}

enum class PointPlace { Undefined, Inside, Outside };

PointPlace PlaceAt(long double t) {
    // The variable stays at t after the call. Points on the border of the graph count as inside.
    SetVariable(Real48(t));
    long double x = 0, y = 0;
    if (!Eval(F.XCode, x) || !Eval(F.YCode, y)) return PointPlace::Undefined;
    bool inside = L(G.GraphXMin) <= x && x <= L(G.GraphXMax) && L(G.GraphYMin) <= y && y <= L(G.GraphYMax);
    return inside ? PointPlace::Inside : PointPlace::Outside;
}

}  // namespace

// The cycle runs 1, 2, 5 to 13 and back to 1. It leaves out 3 and 4, the Cyan and Red that
// DrawOverlay uses for y' and the evolute.
int NextCurveColor(int color) {
    ++color;
    if (color == 3) color = 5;
    if (color == 14) color = 1;
    return color;
}

void OverlayValue(CurveKind kind, long double& xv, long double& yv, bool& valid) {
    // xv is both input and output: it arrives as the variable's value and may be overwritten
    // below, so it is copied first.
    const long double variable = xv;
    const bool curve = F.Parametric;
    long double xp = 1, yp = 0, xpp = 0, ypp = 0, x = variable, y = 0;
    // Becomes true only after the switch. An early return can leave xv or yv already changed, so
    // they may be used only when valid is true.
    valid = false;
    switch (kind) {
    case CurveKind::Plain:
        if (!Eval(F.YCode, yv)) return;
        if (curve && !Eval(F.XCode, xv)) return;
        break;
    case CurveKind::YPrime:
        if (!FirstDerivatives(xp, yp)) return;
        if (curve && std::fabs(xp) < 1E-20L) return;
        yv = yp / xp;
        if (curve && !Eval(F.XCode, xv)) return;
        break;
    case CurveKind::Y2Prime:
        if (!curve) {
            if (!Eval(F.Y2PrimeCode, yv)) return;
            break;
        }
        if (!FirstDerivatives(xp, yp) || !SecondDerivatives(xpp, ypp)) return;
        // x' is cubed in the divisor, so this bound is much coarser than the one for y': at 1E-6
        // the divisor is already 1E-18.
        if (std::fabs(xp) < 1E-6L) return;
        yv = (xp * ypp - yp * xpp) / (xp * xp * xp);
        if (!Eval(F.XCode, xv)) return;
        break;
    case CurveKind::Evolute: {
        if (!FirstDerivatives(xp, yp) || !SecondDerivatives(xpp, ypp)) return;
        if (curve && !Eval(F.XCode, x)) return;
        if (!Eval(F.YCode, y)) return;
        if (std::fabs(xp) > 1E-20L) {
            // The slopes move on before the tests below, hence also for a point that is then
            // rejected. Where x' is nearly 0 both keep their former values.
            Plot.prevSlope = Plot.slope;
            Plot.slope = yp / xp;
        }
        // The evolute point is the centre of curvature. For y = x^2 at x = 0, x' = 1, y' = 0 and
        // y'' = 2 give n = 2 and k = 0.5, so the centre is (0, 0.5). Where n is nearly 0, as on a
        // straight stretch, there is no finite centre.
        long double n = xp * ypp - yp * xpp;
        if (std::fabs(n) < 1E-20L || std::fabs(xp) > 1E18L || std::fabs(yp) > 1E18L) return;
        long double k = (xp * xp + yp * yp) / n;
        Plot.evoluteK = k;
        xv = x - yp * k;
        yv = y + xp * k;
        break;
    }
    case CurveKind::Inverse:
        if (!Eval(F.YCode, y)) return;
        xv = y;
        yv = variable;
        break;
    }
    valid = true;
}

void WriteParameterLabel() {
    Plot.labelRow += 20;
    int row = Plot.labelRow;
    SetColor(Plot.curveColor);
    if (PUsed) {
        OutTextXY(570, row, "p=" + RealToText(Var('P'), 5, 4));
        row += 10;
    }
    if (QUsed) OutTextXY(570, row, "q=" + RealToText(Var('Q'), 5, 4));
}

void DrawKeyPanel() {
    SetViewPort(552, 362, 639, 462, true);
    SetTextJustify(LeftText, TopText);
    SetColor(Blue);
    OutTextXY(0, 90, "mouse");
    SetColor(Brown);
    OutTextXY(0, 80, "g grid");
    // Entries are stacked upwards from row 70 and unavailable keys leave no gap. With all eight
    // entries the last one lands on row 0, so a ninth would fall outside the viewport.
    int row = 70;
    auto entry = [&row](int color, const char* text) {
        SetColor(color);
        OutTextXY(0, row, text);
        row -= 10;
    };
    if (!Plot.scaleOneToOne) entry(Blue, "s scale 1:1");
    if (FamilyOpen()) {
        if (PUsed && QUsed) entry(Blue, "b p and q");
        if (QUsed) entry(Blue, "q parameter");
        if (PUsed) entry(Blue, "p parameter");
    }
    if (F.HasSecondDerivs) {
        entry(Red, "e evolute");
        entry(LightMagenta, "2 y''(x)");
    }
    if (YPrimeOffered()) entry(Cyan, "1 y'(x)");
    if (!F.Parametric) entry(Magenta, "i inverse");
    // Back to full-screen coordinates, which the labels at column 570 rely on.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

void SetScaleOneToOne() {
    // The y range becomes 4/5 of the x width. With a width of 10, a range that crosses 0 becomes
    // -4 to 4. Otherwise the end nearer to 0 stays fixed: 2 to 5 becomes 2 to 10, and -5 to -2
    // becomes -10 to -2.
    const long double w = L(G.GraphWidthX);
    const long double lo = L(G.GraphYMin), hi = L(G.GraphYMax);
    if (lo * hi < 0)
        Plot.scaleOneToOne = SetGraphYRange(-2 * w / 5, 2 * w / 5);
    else if (std::fabs(lo) > std::fabs(hi))
        Plot.scaleOneToOne = SetGraphYRange(hi - 4 * w / 5, hi);
    else
        Plot.scaleOneToOne = SetGraphYRange(lo, lo + 4 * w / 5);
}

void AdaptParameterRange(int key) {
    if (!F.Parametric) return;
    const long double a = L(F.IntervalA), b = L(F.IntervalB);
    const long double a0 = L(Plot.a0), b0 = L(Plot.b0);
    const long double d = (b - a) / 10, h = (b - a) / 2;
    // Once the interval is more than twice its original length, it is not extended any further;
    // shortening by PgUp still works.
    const bool grown = b - a > 2 * (b0 - a0);
    if (key == KeyPgUp) {
        F.IntervalB = b - d;
        return;
    }
    if ((key != KeyPgDn && key != 'P') || grown) return;
    // The upper end advances by tenths while the points stay visible. From 0 to 10 it tests 11,
    // 12, 13 and 14, because t must stay below b + h = 15 and below 40. An undefined point stops
    // it like one outside the graph.
    for (long double t = b + d; t < b + h && t < 40; t += d) {
        if (PlaceAt(t) != PointPlace::Inside) break;
        F.IntervalB = t;
    }
    // The lower end moves back by the same step but never below the original a0, which is tested
    // as the last candidate.
    for (long double t = a - d;; t -= d) {
        bool last = t <= a0;
        if (last) t = a0;
        if (PlaceAt(t) != PointPlace::Inside) break;
        F.IntervalA = t;
        if (last) break;
    }
}

void RunGraphKeys() {
    for (;;) {
        DrawKeyPanel();
        MoveZoomGraph();
        SetFillStyle(1, White);
        Bar(552, 362, 639, 462);
        const unsigned char k = KeyChar;
        // Branches that only add to the picture end in continue and so skip the full redraw at the
        // bottom. A key that no branch accepts reaches the return.
        if (k == 'G') {
            GridOn = !GridOn;
        } else if (k == 'S' && !Plot.scaleOneToOne) {
            SetScaleOneToOne();
        } else if ((k == 'P' || k == 'B') && PUsed && FamilyOpen()) {
            AddFamilyMember(true, k == 'B' && QUsed);
            continue;
        } else if (k == 'Q' && QUsed && FamilyOpen()) {
            AddFamilyMember(false, true);
            continue;
        } else if (k == 'I' && !F.Parametric) {
            DrawOverlay(CurveKind::Inverse);
            continue;
        } else if ((k == '1' || k == '!') && YPrimeOffered()) {
            DrawOverlay(CurveKind::YPrime);
            continue;
        } else if (k == 'E' && F.HasSecondDerivs) {
            DrawOverlay(CurveKind::Evolute);
            continue;
        } else if ((k == '2' || k == '"') && F.HasSecondDerivs) {
            DrawOverlay(CurveKind::Y2Prime);
            continue;
        } else if (IsMoveOrZoomKey(k)) {
            // Zooming changes the proportions and cancels the 1:1 state, which makes the s entry
            // appear again; plain moves keep it.
            if (k == '*' || k == '+' || k == '-' || k == '_') Plot.scaleOneToOne = false;
            if (F.Parametric) {
                AdaptParameterRange(k);
                long double span = L(F.IntervalB) - L(F.IntervalA), span0 = L(Plot.b0) - L(Plot.a0);
                if (span > span0) Plot.J = L(Plot.J) * span0 / span;
            }
        } else {
            return;
        }
        Plot.fullRedraw = true;
        DrawFullPass();
    }
}
