// Roots by Newton's method (difference quotient with step 1e-6) and by regula falsi.
#include "chapters/functions/roots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

FunctionModel& F = TheFunction;

// y at v, stored as the record's reals are.
Real48 YAt(long double v, bool& failed) {
    Real48 y = EvaluateY(Real48(v));
    failed = EvalError;
    return y;
}

void WriteRedAt(int col, int row, const std::string& text) {
    GotoXY(col, row);
    TextColor(4);
    WriteText(text);
    TextColor(1);
}

// "ROOT:   x=..." after a root was stored; xValue is the stored x of a curve.
void WriteRootLine(Real48 xValue) {
    std::string line = std::string("ROOT:   ") + F.VarLetter + "=" + NumberToText(Var('T')) + "   ";
    if (F.Parametric) line += F.XUndefinedAtPoint ? "x is not defined!" : "x=" + NumberToText(xValue);
    WriteText(line);
}

void ShowIterate(long double x) { ShowProgressValue(10, 10, x); }

void WriteTitle(const std::string& title) {
    TextColor(6);
    GotoXY(25, 2);
    WriteLine(title);
    TextColor(1);
    WriteLine();
}

}  // namespace

RootOutcome NewtonIterate(long double start, Real48& root, int& steps, void (*onStep)(long double)) {
    Real48 x0 = start, y0 = 0, y1 = 0, d = 0, variable = 0;
    bool failed = false;
    steps = 0;
    for (;;) {
        variable = Real48(static_cast<long double>(x0) + 1e-6L);
        y1 = YAt(variable, failed);
        variable = x0;
        if (!failed) y0 = YAt(variable, failed);
        d = Real48(static_cast<long double>(y1) - static_cast<long double>(y0));
        ++steps;
        if (static_cast<long double>(d) != 0 && !failed) {
            x0 = Real48(static_cast<long double>(variable) -
                        static_cast<long double>(y0) * 1e-6L / static_cast<long double>(d));
            if (onStep) onStep(x0);
        }
        bool settled = std::fabs(static_cast<long double>(variable) - static_cast<long double>(x0)) < 1e-9L &&
                       std::fabs(static_cast<long double>(y0)) < 1e-8L;
        if (settled || steps > 60 || static_cast<long double>(d) == 0 || failed) break;
    }
    root = x0;
    if (failed) return RootOutcome::DomainLeft;
    if (steps > 60 || (static_cast<long double>(d) == 0 && std::fabs(static_cast<long double>(y0)) >= 1e-8L))
        return RootOutcome::Divergent;
    return RootOutcome::Found;
}

// The bracket has closed on c. A sign change also closes on a pole or a jump, so c is a root only
// where y is small: below Newton's bound, or tiny against the values at the typed ends (a steep
// function whose root lies between two neighbouring 6-byte reals). Near a pole |y| only grows.
static bool SmallAtFoundPoint(long double yc, long double ya, long double yb) {
    const long double y = std::fabs(yc);
    return y < 1e-8L || y <= 1e-6L * std::max(std::fabs(ya), std::fabs(yb));
}

RootOutcome RegulaFalsiIterate(Real48& a, Real48& b, Real48 ya, Real48 yb, Real48& root) {
    const long double yStartA = ya, yStartB = yb;
    Real48 c = b, yc = yb;
    bool failed = false;
    auto exchange = [&]() {
        if (static_cast<long double>(ya) * static_cast<long double>(yc) > 0) {
            a = c;
            ya = yc;
        } else {
            b = c;
            yb = yc;
        }
    };
    // Every value is a 6-byte real and each round halves the bracket, so the ends meet on two
    // neighbouring numbers long before this guard.
    for (int round = 0; round < 100000; ++round) {
        exchange();
        c = Real48((static_cast<long double>(a) + static_cast<long double>(b)) / 2);
        yc = YAt(c, failed);
        if (failed) return RootOutcome::DomainLeft;
        exchange();
        if (static_cast<long double>(ya) != static_cast<long double>(yb)) {
            c = Real48((static_cast<long double>(a) * yb - static_cast<long double>(b) * ya) /
                       (static_cast<long double>(yb) - static_cast<long double>(ya)));
            yc = YAt(c, failed);
            if (failed) return RootOutcome::DomainLeft;
        }
        if (std::fabs(static_cast<long double>(a) - c) < 1e-9L || std::fabs(static_cast<long double>(b) - c) < 1e-9L) {
            root = c;
            return SmallAtFoundPoint(yc, yStartA, yStartB) ? RootOutcome::Found : RootOutcome::Divergent;
        }
    }
    root = c;
    return RootOutcome::Divergent;
}

void FindRootNewton() {
    WriteTitle("NEWTON METHOD");
    WriteText(std::string(" Start value ") + F.VarLetter + "= ");
    Real48 x0;
    ReadConstantExpression(x0);
    if (InputAborted) return;
    Real48 root;
    int steps = 0;
    RootOutcome outcome = NewtonIterate(x0, root, steps, ShowIterate);
    if (outcome == RootOutcome::DomainLeft) {
        WriteRedAt(10, 15, "Domain of definition was leaved !!");
    } else if (outcome == RootOutcome::Divergent) {
        WriteRedAt(10, 15, "DIVERGENCY !!!");
    } else {
        Real48 x = StoreFoundPoint(ResultKind::Root, root);
        GotoXY(10, 15);
        WriteRootLine(x);
    }
    PressAnyKey();
}

void FindRootRegulaFalsi() {
    WriteTitle("REGULA FALSI");
    Real48 ya, yb;
    bool failed = false;
    for (;;) {
        WriteLine();
        WriteText(std::string(" Start interval  ") + F.VarLetter + " \xEE [a,b]:  a= ");
        ReadConstantExpression(F.IntervalA);
        if (InputAborted) return;
        WriteText("                             b= ");
        ReadConstantExpression(F.IntervalB);
        if (InputAborted) return;
        ya = YAt(F.IntervalA, failed);
        if (!failed) yb = YAt(F.IntervalB, failed);
        if (failed) break;
        if (static_cast<long double>(ya) * static_cast<long double>(yb) <= 0) break;
        WriteLine(" Give another interval, because y(a)*y(b) > 0 !");
        WriteLine();
        WriteLine(" Return to menu  0");
        WriteLine(" New interval    1");
        KeyCode key;
        do {
            key = ReadKeyCode();
        } while (key != '0' && key != '1');
        if (key == '0') return;
    }
    bool divergent = false;
    if (!failed) {
        Real48 root;
        RootOutcome outcome = RegulaFalsiIterate(F.IntervalA, F.IntervalB, ya, yb, root);
        failed = outcome == RootOutcome::DomainLeft;
        divergent = outcome == RootOutcome::Divergent;
        if (outcome == RootOutcome::Found) {
            Real48 x = StoreFoundPoint(ResultKind::Root, root);
            failed = EvalError;
            GotoXY(10, WhereY() + 2);
            WriteRootLine(x);
        }
    }
    if (failed) WriteRedAt(10, 15, "Domain of definition was leaved !!");
    // Closed on a pole or a jump, not on a root: nothing is stored.
    if (divergent) WriteRedAt(10, 15, "DIVERGENCY !!!");
    PressAnyKey();
}
