// Extrema (Newton on y', or difference quotients of step 0.001) and inflection points (Newton on
// y'' with the difference quotient of step 1e-6), each classified and stored in its result list.
#include "chapters/functions/extrema.h"

#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Searches for a stationary point or a zero of the second derivative from one typed start value,
// checks what was found and stores it. Both dialogs take the same path: read the start value,
// iterate, test the neighbourhood at a distance of 0.01, then pass the point to StoreFoundPoint
// and write its line. Evaluation works through the global variables X and T, so each helper sets
// them before it evaluates, and they stay at the last place evaluated. Evaluation errors are
// gathered in a failed flag, which the searches turn into DomainLeft.
FunctionModel& F = TheFunction;

long double L(const Real48& r) { return static_cast<long double>(r); }

// A code at the variable's current value, rounded to a stored real; failed collects errors.
long double Eval(const FormulaCode& code, bool& failed) {
    long double v = EvaluateCode(code);
    // failed is set here but not cleared, so one flag can cover several evaluations; the caller
    // must start it at false.
    if (EvalError) failed = true;
    return static_cast<long double>(Real48(v));
}

long double YAt(long double v, bool& failed) {
    SetVariable(v);
    return Eval(F.YCode, failed);
}

long double SecondAt(long double v, bool& failed) {
    SetVariable(v);
    long double s = EvalSecondDerivative();
    if (EvalError) failed = true;
    return static_cast<long double>(Real48(s));
}

void WriteTitle(const std::string& title) {
    TextColor(6);
    GotoXY(25, 2);
    WriteLine(title);
    TextColor(1);
    WriteLine();
}

void WriteRedAt(int col, int row, const std::string& text) {
    GotoXY(col, row);
    TextColor(4);
    WriteText(text);
    TextColor(1);
}

void ShowIterate(long double x) { ShowProgressValue(10, 10, x); }

const char* const DomainLeftText = "Domain of definition was leaved !!";

// The start value; false after Esc.
bool ReadStartValue(Real48& x0) {
    WriteText(std::string(" Start value ") + F.VarLetter + "= ");
    ReadConstantExpression(x0);
    return !InputAborted;
}

// The point's line at (10, 15): the variable, x(t) of a curve and the y-value.
void WritePointLine(const std::string& lead, Real48 xValue, Real48 yValue) {
    GotoXY(10, 15);
    // Var('T') holds the rounded variable only after StoreFoundPoint has run, for an ordinary
    // function as well as for a curve. That call also sets XUndefinedAtPoint for a curve, so it
    // must come first.
    std::string line = lead + "   " + F.VarLetter + "=" + NumberToText(Var('T')) + "   ";
    if (F.Parametric) line += F.XUndefinedAtPoint ? "x is not defined!" : "x=" + NumberToText(xValue);
    line += "   y=" + NumberToText(yValue);
    WriteText(line);
    if (F.Parametric && F.XUndefinedAtPoint) WriteRedAt(10, 15, DomainLeftText);
}

}  // namespace

// For a curve the result is (y'' - y'*x''/x') / x'^2, with all derivatives taken by t. With x=t^2
// and y=t^3 at t=1 this is (6 - 3*2/2) / 2 / 2 = 0.75. EvalError is tested after each evaluation,
// so the first failure ends the calculation. The second derivative codes must be valid, which
// HasSecondDerivs tells.
long double EvalSecondDerivative() {
    if (!F.Parametric) return EvaluateCode(F.Y2PrimeCode);
    long double x1 = EvaluateCode(F.XPrimeCode);
    if (EvalError) return 0;
    // A vertical tangent gives no value: the callers see it as an undefined point.
    if (std::fabs(x1) < 1e-18L) {
        EvalError = true;
        return 0;
    }
    long double x2 = EvaluateCode(F.X2PrimeCode);
    if (EvalError) return 0;
    long double y1 = EvaluateCode(F.YPrimeCode);
    if (EvalError) return 0;
    long double y2 = EvaluateCode(F.Y2PrimeCode);
    if (EvalError) return 0;
    return ((y2 - y1 * x2 / x1) / x1) / x1;
}

// For y=x^2-4x and start 0, y' is -4 and y'' is 2, so the first step goes to 2; the second step
// moves nothing and ends the search as Found. For a curve the iteration runs over t. point
// receives the last iterate whatever the outcome, so the result must be checked before it is used.
SearchOutcome ExtremumIterate(long double start, Real48& point, int& steps, void (*onStep)(long double)) {
    Real48 x0 = start, variable = start;
    long double d2 = 0;
    bool failed = false;
    steps = 0;
    for (;;) {
        ++steps;
        if (F.HasSecondDerivs) {
            variable = x0;
            SetVariable(L(variable));
            long double d1 = Eval(F.YPrimeCode, failed);
            if (!failed) d2 = Eval(F.Y2PrimeCode, failed);
            if (failed) break;
            // With a second derivative this close to zero the division is left out, and the test
            // at the end of the loop stops the search as Divergent.
            if (std::fabs(d2) > 1e-10L) x0 = L(variable) - d1 / d2;
        } else {
            long double ym = YAt(L(x0) - 0.001L, failed);
            long double yp = failed ? 0 : YAt(L(x0) + 0.001L, failed);
            variable = x0;
            long double y0 = failed ? 0 : YAt(L(variable), failed);
            if (failed) break;
            d2 = static_cast<long double>(Real48(ym + yp - 2 * y0));
            // With h = 0.001, y' is about (yp - ym) / (2h) and y'' about d2 / h^2. Their quotient
            // is (yp - ym) / d2 * h/2, which gives the factor 0.0005; it must change together with
            // the step.
            if (std::fabs(d2) > 1e-10L) x0 = L(variable) - (yp - ym) / d2 * 0.0005L;
        }
        if (onStep && std::fabs(d2) > 1e-10L) onStep(L(x0));
        if (std::fabs(L(x0) - L(variable)) < 1e-6L || steps > 100 || std::fabs(d2) <= 1e-10L) break;
    }
    point = x0;
    if (failed) return SearchOutcome::DomainLeft;
    if (steps > 100 || std::fabs(d2) <= 1e-10L) return SearchOutcome::Divergent;
    return SearchOutcome::Found;
}

SearchOutcome InflectionIterate(long double start, Real48& point, int& steps, void (*onStep)(long double)) {
    Real48 x0 = start, variable = start;
    long double d = 0, s0 = 0;
    bool failed = false;
    steps = 0;
    for (;;) {
        long double s1 = SecondAt(L(x0) + 1e-6L, failed);
        variable = x0;
        if (!failed) s0 = SecondAt(L(variable), failed);
        d = static_cast<long double>(Real48(s1 - s0));
        ++steps;
        if (std::fabs(d) > 1e-10L && !failed) {
            // The third derivative is about d / 1e-6, so this is the Newton step s0 / y'''. Since
            // d itself is compared with 1e-10, a third derivative below about 1e-4 counts as flat
            // and ends the search as Divergent.
            x0 = L(variable) - s0 * 1e-6L / d;
            if (onStep) onStep(L(x0));
        }
        // A tiny step alone is not enough: the second derivative at the point must also be nearly
        // zero.
        bool settled = std::fabs(L(variable) - L(x0)) < 1e-9L && std::fabs(s0) < 1e-8L;
        if (settled || steps > 60 || std::fabs(d) <= 1e-10L || failed) break;
    }
    point = x0;
    if (failed) return SearchOutcome::DomainLeft;
    if (steps > 60 || std::fabs(d) <= 1e-10L) return SearchOutcome::Divergent;
    return SearchOutcome::Found;
}

ExtremumKind ClassifyExtremum(long double x0, long double& y0) {
    bool failed = false;
    y0 = YAt(x0, failed);
    long double dl = YAt(x0 - 0.01L, failed) - y0;
    long double dr = YAt(x0 + 0.01L, failed) - y0;
    if (failed) return ExtremumKind::DomainLeft;
    // Both neighbours must lie on the same side of y0. For y=x^2 at 0 both differences are 0.0001,
    // which makes a minimum; for y=x^3 they differ in sign, and a product of zero or less gives
    // None.
    if (dl * dr > 0) return dl < 0 ? ExtremumKind::Maximum : ExtremumKind::Minimum;
    return ExtremumKind::None;
}

bool IsInflectionPoint(long double x0, bool& failed) {
    failed = false;
    long double sl = SecondAt(x0 - 0.01L, failed);
    long double sr = SecondAt(x0 + 0.01L, failed);
    // A zero of y'' is not sufficient. For y=x^4 at 0, y'' is positive on both sides, so the
    // product is positive and the point is refused.
    return !failed && sl * sr < 0;
}

void FindExtremum() {
    WriteTitle("CALCULATION OF EXTREMA");
    Real48 x0;
    if (!ReadStartValue(x0)) return;
    Real48 point;
    int steps = 0;
    SearchOutcome outcome = ExtremumIterate(x0, point, steps, ShowIterate);
    if (outcome == SearchOutcome::DomainLeft) {
        WriteRedAt(10, 15, DomainLeftText);
    } else if (outcome == SearchOutcome::Divergent) {
        WriteRedAt(10, 15, "DIVERGENCY !!!");
    } else {
        long double y0 = 0;
        ExtremumKind kind = ClassifyExtremum(point, y0);
        if (kind == ExtremumKind::DomainLeft) {
            WriteRedAt(10, 15, DomainLeftText);
        } else if (kind == ExtremumKind::None) {
            WriteRedAt(10, 15, "NO EXTREMUM FOUND !!!");
        } else {
            const bool maximum = kind == ExtremumKind::Maximum;
            // The y-value is rounded before it is stored because StoreFoundPoint compares it
            // exactly with the stored values to find duplicates.
            Real48 yValue = RoundTo4Decimals(y0);
            Real48 xValue = StoreFoundPoint(ResultKind::Extremum, point, yValue, maximum ? "max" : "min");
            WritePointLine(std::string("LOCAL ") + (maximum ? "MAXIMUM:" : "MINIMUM:"), xValue, yValue);
        }
    }
    PressAnyKey();
}

void FindInflectionPoint() {
    WriteTitle("CALCULATION OF INFLECTION POINTS");
    // The iteration evaluates the second derivative codes, which belong to the current function
    // only when HasSecondDerivs is true.
    if (!F.HasSecondDerivs) {
        WriteLine(" No success!");
        PressAnyKey();
        return;
    }
    Real48 x0;
    if (!ReadStartValue(x0)) return;
    Real48 point;
    int steps = 0;
    SearchOutcome outcome = InflectionIterate(x0, point, steps, ShowIterate);
    if (outcome == SearchOutcome::DomainLeft) {
        WriteRedAt(10, 15, DomainLeftText);
    } else if (outcome == SearchOutcome::Divergent) {
        WriteRedAt(10, 15, "DIVERGENCY !!!");
    } else {
        bool failed = false;
        bool inflection = IsInflectionPoint(point, failed);
        if (failed) {
            WriteRedAt(10, 15, DomainLeftText);
        } else if (!inflection) {
            WriteRedAt(10, 15, "NO INFLECTION POINT FOUND !!!");
        } else {
            bool yFailed = false;
            // The sign test left the variable at 0.01 to the right of the point, so y has to be
            // evaluated at the point itself.
            Real48 yValue = RoundTo4Decimals(YAt(point, yFailed));
            Real48 xValue = StoreFoundPoint(ResultKind::Inflection, point, yValue);
            WritePointLine("", xValue, yValue);
        }
    }
    PressAnyKey();
}
