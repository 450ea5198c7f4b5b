// Geometry of a space curve: derivatives of the components, curvature and torsion, the moving
// trihedral and the arc length by Simpson's rule with repeated halving.
#include "chapters/manyvars/space_curve_geometry.h"

#include <cmath>
#include <string>

#include "formula/derive.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// A derivative value beyond this would overflow a 6-byte real once squared or multiplied.
constexpr long double DerivativeLimit = 1E18L;

// Writes "(a, b, c)" of three components through the number formatting.
std::string VectorText(long double a, long double b, long double c) {
    return "(" + NumberToText(static_cast<double>(a)) + ", " + NumberToText(static_cast<double>(b)) +
           ", " + NumberToText(static_cast<double>(c)) + ")";
}

}  // namespace

// The order loop is the outer one because order k is derived from the compiled code of order k -
// 1, which the same call pattern filled in the round before. A failure returns at once, so later
// entries are not formed for this curve. The menu and the tracing read DeriveFailed afterwards to
// decide whether the derivative codes may be evaluated.
void DeriveCurveComponents(ManyVariablesState& mv) {
    for (int k = 1; k <= 3; ++k) {
        for (int i = 1; i <= 3; ++i) {
            mv.CurveText[i][k] = DeriveFormula('t', mv.CurveCode[i][k - 1], mv.CurveCode[i][k]);
            if (DeriveFailed) {
                WriteText(" It was impossible to calculate the derivatives!");
                WriteLine();
                PressAnyKey();
                return;
            }
        }
    }
}

// Curvature is |r' x r''| / |r'|^3 and torsion is (r' x r'') . r''' / |r' x r''|^2. For the helix
// (cos t, sin t, t) at t = 0, r' = (0, 1, 1), r'' = (-1, 0, 0) and r''' = (0, -1, 0). The cross
// product is then (0, -1, 1), c = 2 and d = 1, which gives curvature 0.5 and torsion 0.5.
void ComputeCurvatureTorsion(const ManyVariablesState& mv, CurveGeometry& g) {
    long double s = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 3; ++k) {
            const long double v = EvaluateCode(mv.CurveCode[i][k]);
            if (EvalError) return;
            // Squares and products of larger values leave the range of a 6-byte real.
            if (std::fabs(v) > DerivativeLimit) {
                // An oversized value is reported through the same flag as a failed evaluation, so
                // callers need one test for both.
                EvalError = true;
                return;
            }
            g.DerivativeValue[i][k] = v;
            if (k == 1) s += static_cast<long double>(g.DerivativeValue[i][1]) *
                             static_cast<long double>(g.DerivativeValue[i][1]);
        }
    }
    g.SpeedSquared = s;
    g.Speed = std::sqrt(s);
    // The curvature below divides by Speed and SpeedSquared. Both are already stored here, so a
    // caller recognises the singular point by comparing Speed itself, not by EvalError.
    if (static_cast<long double>(g.Speed) < SingularSpeed) return;

    auto dv = [&g](int i, int k) { return static_cast<long double>(g.DerivativeValue[i][k]); };
    g.CrossProduct[1] = dv(2, 1) * dv(3, 2) - dv(3, 1) * dv(2, 2);
    g.CrossProduct[2] = dv(3, 1) * dv(1, 2) - dv(1, 1) * dv(3, 2);
    g.CrossProduct[3] = dv(1, 1) * dv(2, 2) - dv(2, 1) * dv(1, 2);
    long double c = 0;
    for (int i = 1; i <= 3; ++i) {
        const long double ci = g.CrossProduct[i];
        c += ci * ci;
    }
    g.Curvature = std::sqrt(c) / static_cast<long double>(g.Speed) /
                  static_cast<long double>(g.SpeedSquared);
    long double d = 0;
    for (int i = 1; i <= 3; ++i) d += static_cast<long double>(g.CrossProduct[i]) * dv(i, 3);
    // c is the squared length, so a cross product shorter than about 3.2E-4 counts as zero.
    // Curvature is already stored at this point: a straight line gets curvature 0 and then
    // EvalError for its torsion.
    if (c > 1E-7L) {
        g.Torsion = d / c;
    } else {
        EvalError = true;  // r'' parallel to r': the torsion is undefined
    }
}

// Evaluates just the first-order codes, since Simpson's rule calls it once per sample point. The
// caller must put t into VarValues first and test EvalError before using the result.
long double CurveSpeed(const ManyVariablesState& mv) {
    long double s = 0;
    for (int i = 1; i <= 3; ++i) {
        const long double v = EvaluateCode(mv.CurveCode[i][1]);
        if (std::fabs(v) > DerivativeLimit) EvalError = true;
        if (EvalError) return 0;
        s += v * v;
    }
    return std::sqrt(s);
}

// The normal is r'' minus its projection on r', scaled to length 1. For the helix (cos t, sin t,
// t) at t = 0, m = 0 and the normal is (-1, 0, 0); with tangent (0, 0.707, 0.707) the binormal
// becomes (0, -0.707, 0.707). If r'' were parallel to r', length would be 0 and the division below
// would fail, which is why EvalError must be checked beforehand.
void ComputeTrihedral(CurveGeometry& g, std::array<long double, 4>& tangent,
                      std::array<long double, 4>& normal, std::array<long double, 4>& binormal) {
    const long double speed = g.Speed;
    const long double speedSquared = g.SpeedSquared;
    auto dv = [&g](int i, int k) { return static_cast<long double>(g.DerivativeValue[i][k]); };
    for (int i = 1; i <= 3; ++i) tangent[i] = dv(i, 1) / speed;
    const long double m = (dv(1, 1) * dv(1, 2) + dv(2, 1) * dv(2, 2) + dv(3, 1) * dv(3, 2)) /
                          speedSquared;
    std::array<long double, 4> n{};
    long double length = 0;
    for (int i = 1; i <= 3; ++i) {
        n[i] = (dv(i, 2) - dv(i, 1) * m) / speed;  // the part of r'' across r'
        length += n[i] * n[i];
    }
    length = std::sqrt(length);
    for (int i = 1; i <= 3; ++i) {
        g.NormalVector[i] = n[i] / length;
        normal[i] = g.NormalVector[i];
    }
    // T x N needs no scaling, because T and N are perpendicular unit vectors.
    binormal[1] = tangent[2] * normal[3] - tangent[3] * normal[2];
    binormal[2] = tangent[3] * normal[1] - tangent[1] * normal[3];
    binormal[3] = tangent[1] * normal[2] - tangent[2] * normal[1];
}

// e holds the two end values, s4 the midpoints new in this pass and s2 the interior points of
// earlier passes, so no speed is computed twice. Over [0, 4] the first pass samples t = 2 with h =
// 2, the second t = 1 and 3 with h = 1. With speed 1 throughout, the first pass gives (2 + 0 + 4)
// * 2 / 3 = 4.
ArcLengthEnd ArcLengthPasses(const ManyVariablesState& mv, long double a, long double b,
                             long double& L, bool pollKeys, void (*shown)(long double)) {
    VarValues[VarIndex('T')] = a;
    long double e = CurveSpeed(mv);
    if (EvalError) return ArcLengthEnd::EvalFailed;
    VarValues[VarIndex('T')] = b;
    e += CurveSpeed(mv);
    if (EvalError) return ArcLengthEnd::EvalFailed;
    long double s2 = 0, s4 = 0;
    int32_t n = 1;
    L = 0;
    for (;;) {
        const long double previous = L;
        s2 += s4;  // the points of the last pass become even points
        s4 = 0;
        const long double h = (b - a) / 2 / n;
        // Starting one h before a makes the first step of 2h land on a + h, the first new
        // midpoint.
        long double t = a - h;
        for (int32_t k = 1; k <= n; ++k) {
            // Reading the key removes it from the buffer, so a key other than Esc is dropped and
            // the pass goes on. L changes only at the end of a pass, so an early return leaves the
            // value of the last complete one, or 0.
            if (pollKeys && KeyPressed() && ReadKeyCode() == KeyEsc) return ArcLengthEnd::BrokenOff;
            t += 2 * h;
            VarValues[VarIndex('T')] = t;
            s4 += CurveSpeed(mv);
            if (EvalError) return ArcLengthEnd::EvalFailed;
        }
        n *= 2;
        L = (e + 2 * s2 + 4 * s4) * h / 3;
        if (shown) shown(L);
        // n has just been doubled, so n > 8 first holds after the fourth pass, which works with 16
        // subintervals. Earlier passes have few points and could agree by chance.
        if (n > 8 && std::fabs(previous - L) < 0.0001L) return ArcLengthEnd::Converged;
        // As n is a power of two, 1048576 still passes and 2097152 stops the loop. The next test
        // gives up sooner, from n = 32768 on, when two passes still differ by more than 160.
        if (n > 1050000) return ArcLengthEnd::NotConverged;
        if (n > 32000 && std::fabs(previous - L) > 160) return ArcLengthEnd::NotConverged;
    }
}

namespace {

void ShowArcLengthPass(long double L) {
    GotoXY(10, 10);
    WriteText("Arc length= " + NumberToText(static_cast<double>(L)));
}

}  // namespace

void ComputeArcLength(const ManyVariablesState& mv) {
    GotoXY(10, 8);
    TextColor(4);
    WriteText("Please wait!  ");
    TextColor(1);
    WriteText("(ESC = Break off)");
    // The cursor returns to the start of the wait text. If an end point fails before a pass is
    // shown, the menu's blank-padded error message is written over that text.
    GotoXY(10, 8);
    long double L = 0;
    const ArcLengthEnd end = ArcLengthPasses(mv, GraphWindow.GraphXMin, GraphWindow.GraphXMax, L, true,
                                             ShowArcLengthPass);
    if (end == ArcLengthEnd::Converged || end == ArcLengthEnd::NotConverged) {
        GotoXY(10, 8);
        ClrEol();
    }
}

// Repeats for one typed t after another. Esc ends the dialog, and so does a t that fails or is
// singular, after its message.
void ShowTrihedral(const ManyVariablesState& mv, CurveGeometry& g) {
    WriteLine();
    WriteText(" Trihedral:  T: Tangential vector");
    WriteLine();
    GotoXY(14, 3);
    WriteText("N: Normal vector");
    GotoXY(14, 4);
    WriteText("B: Binormal vector");
    WriteLine();
    TextColor(4);
    WriteText(" ESC = Break off");
    WriteLine();
    TextColor(1);
    for (;;) {
        WriteLine();
        WriteText(" t= ");
        ReadConstantExpression(VarValues[VarIndex('T')]);
        if (InputAborted) return;
        ComputeCurvatureTorsion(mv, g);
        if (EvalError) {
            WriteText(" Unallowed value!");
            WriteLine();
            PressAnyKey();
            return;
        }
        // ComputeCurvatureTorsion reports a singular point without an error, so it needs its own
        // test before ComputeTrihedral divides by Speed.
        if (static_cast<long double>(g.Speed) < SingularSpeed) {
            WriteText(" Singular point!");
            WriteLine();
            PressAnyKey();
            return;
        }
        std::array<long double, 4> tangent{}, normal{}, binormal{};
        ComputeTrihedral(g, tangent, normal, binormal);
        WriteText(" T= " + VectorText(tangent[1], tangent[2], tangent[3]));
        WriteLine();
        WriteText(" N= " + VectorText(normal[1], normal[2], normal[3]));
        WriteLine();
        WriteText(" B= " + VectorText(binormal[1], binormal[2], binormal[3]));
        WriteLine();
        WriteText(" Curvature= " + NumberToText(static_cast<double>(static_cast<long double>(g.Curvature))));
        WriteLine();
        WriteText(" Torsion=   " + NumberToText(static_cast<double>(static_cast<long double>(g.Torsion))));
        WriteLine();
    }
}
