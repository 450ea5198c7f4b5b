// Numeric limits: samples that approach the target, settling tests and divergence to +-infinity
// recognised from the monotone behaviour of the function and of its derivative.
#include "chapters/functions/limits.h"

#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"

namespace {

// Tries the formula at the target itself and, where that fails or the target is infinite, judges
// samples near it: a settled value, divergence, or nothing found. ComputeLimit hands over to
// AtInfinity or calls OneSide once per side. Both check the tan and cot arguments, compare a few
// values, and follow the derivative when the values do not settle. The variable's cell is shared
// state which the helpers move, so the order of evaluations matters and Eval depends on what the
// cell was last set to.
FunctionModel& F = TheFunction;

// The examined code at v (the variable's cell is set first); failed tells of an error.
long double At(char variable, const FormulaCode& code, long double v, bool& failed) {
    Var(variable) = v;
    long double r = EvaluateCode(code);
    failed = EvalError;
    return r;
}

// Works at whatever value the cell holds, so a call right after At gives the derivative at the
// same sample.
long double Eval(const FormulaCode& code, bool& failed) {
    long double r = EvaluateCode(code);
    failed = EvalError;
    return r;
}

long double Cell(char variable) { return static_cast<long double>(Var(variable)); }

// The walk outwards at infinity: the derivative must keep the sign of the growth and not vanish.
// Returns false when it shows that there is no divergence.
bool WalkAtInfinity(char variable, const FormulaCode& derivative, long double w, bool growing) {
    // The step doubles in every round: from 1e7 with w = 10 the cell passes 1e8 after 24
    // additions. Multiplying d by w lets one sign test serve both directions, since towards -inf a
    // growing function has w < 0 and d < 0. An evaluation error ends the walk without speaking
    // against divergence.
    for (;;) {
        Var(variable) = Cell(variable) + w;
        bool failed = false;
        long double d = Eval(derivative, failed);
        w = 2 * w;
        if (!failed) {
            if (growing ? (w * d < 0) : (w * d > 0)) return false;
            if (std::fabs(d) < 1e-20L) return false;
        }
        if (failed || std::fabs(Cell(variable)) > 1e8L) return true;
    }
}

void AtInfinity(LimitOutcome& out, char variable, const FormulaCode& examined, const FormulaCode& derivative,
                bool towardsMinus) {
    out.Undefined = true;
    if (derivative.empty()) return;
    const long double s = towardsMinus ? -1 : 1;
    long double h = s * 5e7L;
    const long double w = s * 10;
    bool failed = false;
    // The first sample lies at 1e7 in magnitude. Each failure of the formula or its derivative
    // brings it inwards by a factor of 5, with 5.12 as the last try.
    do {
        h = h / 5;
        At(variable, examined, h, failed);
        if (!failed) Eval(derivative, failed);
    } while (failed && std::fabs(h) >= 20);
    if (failed) return;
    if (!TangentArgumentsBounded(examined, variable)) return;
    // The fourth factor is 1.6, so the outermost sample falls on the point just found to be
    // defined: 1e7 gives 6.25e6, 7.5e6, 8.75e6 and 1e7.
    h = h / 1.6L;
    F.LimitStep = h;
    long double f[4], d[3];
    const long double factor[4] = {1, 1.2L, 1.4L, 1.6L};
    for (int i = 0; i < 4; ++i) {
        f[i] = At(variable, examined, factor[i] * h, failed);
        if (i < 3) {
            if (failed) return;
            d[i] = Eval(derivative, failed);
            if (failed) return;
        }
    }
    long double fv = f[3];
    // Either the gaps between successive values and slopes do not widen and the last slope is
    // below 0.015, or the last gaps are tiny in themselves, whatever the earlier ones were.
    const bool settles = (std::fabs(f[1] - f[2]) <= std::fabs(f[0] - f[1]) &&
                          std::fabs(f[3] - f[2]) <= std::fabs(f[1] - f[2]) &&
                          std::fabs(d[1] - d[2]) <= std::fabs(d[0] - d[1]) && std::fabs(d[2]) < 0.015L) ||
                         (std::fabs(f[3] - f[2]) < 1e-7L && std::fabs(d[1] - d[2]) < 1e-10L);
    if (settles) {
        // Far out, then a check that the values have come to rest.
        do {
            // Nine steps lead from 1e7 to about 1.95e13. If the formula fails on the way, the code
            // below goes back one step and evaluates again there.
            Var(variable) = Cell(variable) * 5;
            fv = Eval(examined, failed);
        } while (!failed && std::fabs(Cell(variable)) <= 1e13L);
        if (failed) {
            Var(variable) = Cell(variable) / 5;
            fv = Eval(examined, failed);
        }
        const long double far = Cell(variable);
        bool failed1 = false, failed2 = false;
        long double g1 = At(variable, examined, far * 0.9L, failed1);
        long double g2 = At(variable, examined, far * 0.72L, failed2);
        if ((std::fabs(fv - g1) <= std::fabs(g2 - g1) && std::fabs(fv - g1) < 0.001L) ||
            std::fabs(fv - g1) < 1e-8L) {
            out.LeftFound = true;
            out.Value = fv;
            return;
        }
        // The far values did not confirm a limit. The walk below starts again from the fourth
        // sample, while fv keeps the far value for the comparisons.
        Var(variable) = 1.6L * h;
    }
    if (d[2] == 0 || std::fabs(fv) < 0.5L) return;
    if (fv > f[0]) {
        if (!WalkAtInfinity(variable, derivative, w, true)) return;
        if (fv >= 5) {
            out.LeftFound = true;
            out.Value = InfiniteLimit;
        }
    } else {
        // WalkAtInfinity accepts a failing derivative as the end of its walk, so the starting
        // point is tested separately.
        Eval(derivative, failed);
        if (failed || fv > 10) return;
        if (!WalkAtInfinity(variable, derivative, w, false)) return;
        if (fv <= -5) {
            out.LeftFound = true;
            out.Value = -InfiniteLimit;
        }
    }
}

// One side of a point (s = +1 right, -1 left); true with the limit in value when found.
bool OneSide(long double s, long double x0, char variable, const FormulaCode& examined,
             const FormulaCode& derivative, Real48& value) {
    long double h = s * 1e-11L;
    long double fv = 0;
    bool failed = false;
    // Offsets begin at 5e-11 and grow fivefold until the formula yields a value below 1e20 in
    // magnitude or the offset has passed 0.1.
    do {
        h = 5 * h;
        fv = At(variable, examined, x0 + h, failed);
    } while (!(!failed && std::fabs(fv) < 1e20L) && std::fabs(h) <= 0.1L);
    F.LimitStep = h;
    if (failed) return false;
    if (!TangentArgumentsBounded(examined, variable)) return false;
    bool failed1 = false, failed2 = false;
    long double g1 = At(variable, examined, x0 + 1.1L * h, failed1);
    long double g2 = At(variable, examined, x0 + 1.2L * h, failed2);
    if ((std::fabs(fv - g1) <= std::fabs(g2 - g1) || std::fabs(fv - g1) < 0.001L) && std::fabs(fv - g1) < 0.003L) {
        value = fv;
        return true;
    }
    h = 5 * h;
    // Without a derivative only a settled side is found.
    if (derivative.empty()) return false;
    long double d = 0, dprev = 0;
    bool dFailed = false;
    // Continues outwards from the 1.2h sample that g2 left in the cell. Because dprev starts at 0,
    // at least two slopes are taken before they are compared.
    do {
        dprev = d;
        Var(variable) = Cell(variable) + h;
        d = Eval(derivative, dFailed);
        h = 2 * h;
    } while ((dFailed || dprev == 0) && std::fabs(h) < 0.1L);
    if (std::fabs(h) >= 0.1L) return false;
    const bool right = s > 0;
    // Values that fall on the way out from x0 suggest +inf. For 1/x to the right of 0, fv is 2e10
    // and g2 about 1.67e10. The slopes at 3.1e-10 and 8.1e-10 are about -1.04e19 and -1.52e18, so
    // they flatten with distance, and the value there, about 1.23e9, exceeds 5.
    if (g2 < fv) {
        bool monotone = right ? (dprev <= d && d < 0) : (d <= dprev && d > 0);
        if (!monotone) return false;
        long double v = Eval(examined, failed);
        if (!failed && v > 5) {
            value = InfiniteLimit;
            return true;
        }
    } else {
        bool monotone = right ? (dprev >= d && d > 0) : (d >= dprev && d < 0);
        if (!monotone) return false;
        long double v = Eval(examined, failed);
        if (!failed && v < -5) {
            value = -InfiniteLimit;
            return true;
        }
    }
    return false;
}

}  // namespace

bool TangentArgumentsBounded(const FormulaCode& examined, char variable) {
    bool bounded = true;
    const size_t n = examined.size();
    size_t i = 0;
    while (i < n) {
        const char c = examined[i];
        if ((c != 'c' && c != 'd') || i + 1 >= n || examined[i + 1] != '(') {
            ++i;
            continue;
        }
        // For "c(X)" open is 1 and j stops at 4, so the argument starts at 2 with length 1.
        // Scanning resumes at j, hence a tan or cot nested in this argument gets no test of its
        // own.
        size_t open = i + 1, j = open + 1;
        int depth = 1;
        for (; j < n && depth > 0; ++j) {
            if (examined[j] == '(') ++depth;
            if (examined[j] == ')') --depth;
        }
        // examined[open+1 .. j-2] is the argument; j is behind its ')'.
        const FormulaCode argument = examined.substr(open + 1, j - open - 2) + ",";
        bool failed = false;
        long double v = 0;
        for (;;) {
            const long double cell = Cell(variable);
            Var(variable) = F.LimitAtInfinity ? cell * 10 : cell / 10;
            v = Eval(argument, failed);
            // The push left the domain, so the argument is judged one factor of 10 earlier.
            if (failed) {
                Var(variable) = F.LimitAtInfinity ? Cell(variable) / 10 : Cell(variable) * 10;
                v = Eval(argument, failed);
                break;
            }
            const long double a = std::fabs(Cell(variable));
            if (a > 1e9L || a < 1e-9L) break;
        }
        if (std::fabs(v) > 50) bounded = false;
        i = j;
    }
    return bounded;
}

LimitOutcome ComputeLimit(char variable, const FormulaCode& examined, const FormulaCode& derivative,
                          bool towardsMinus) {
    LimitOutcome out;
    if (F.LimitAtInfinity) {
        AtInfinity(out, variable, examined, derivative, towardsMinus);
        return out;
    }
    // Must be read before any sampling. OneSide gets it as a parameter because the first side
    // leaves the cell displaced when the second one starts.
    const long double x0 = Cell(variable);
    bool failed = false;
    long double v = Eval(examined, failed);
    if (!failed) {
        out.Value = v;
        out.Undefined = false;
        return out;
    }
    out.Undefined = true;
    // Both sides are always examined and x0 is always put back, also when a side that does not
    // settle has no derivative to walk with.
    out.RightFound = OneSide(+1, x0, variable, examined, derivative, out.RightValue);
    out.LeftFound = OneSide(-1, x0, variable, examined, derivative, out.Value);
    Var(variable) = x0;
    return out;
}
