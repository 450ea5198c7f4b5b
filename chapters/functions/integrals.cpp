// Integrals and arc lengths by Simpson's rule, halving the step until two values agree; infinite
// bounds through x = 1/u on the pieces beyond +-1, poles at the ends stepped around.
#include "chapters/functions/integrals.h"

#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/compiler.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Integrates the current function, or its arc length, over an interval and adds the result to the
// model's list. ComputeIntegral reads and orders the bounds, IntegrateRange splits the range into
// pieces, and IntegrateSimpson refines one piece until it settles. All of them work on the shared
// IntegralWork, whose Integrand must be set before a piece runs. Failure travels through the
// global EvalError and breaking off through W.BrokenOff, so these are tested rather than the
// numbers returned.
IntegralWork Integration;

namespace {

FunctionModel& F = TheFunction;
IntegralWork& W = Integration;

// One spelling for both display and comparison: ReplaceInfinity writes these texts and
// ComputeIntegral tests for them.
const std::string Infinity = "\xEC";
const std::string MinusInfinity = "-\xEC";

// The variable of the integrand: X, and T as well for a curve.
char Variable() { return F.Parametric ? 'T' : 'X'; }
long double Cell() { return static_cast<long double>(Var(Variable())); }

long double CodeAt(const FormulaCode& code, long double v) {
    SetVariable(v);
    return EvaluateCode(code);
}

// EvalIntegrand takes no argument and reads the point back from the variable cell, so the cell has
// to be set first.
long double IntegrandAt(long double v) {
    SetVariable(v);
    return EvalIntegrand();
}

// A pole at an end is stepped around by 1e-8, 1e-7, ... 0.1 inwards; false when it stays undefined.
bool StepOffPole(long double& end, long double inward) {
    // The end is changed only on success: 1/x at 0 moves to 0.00000001. When every step fails,
    // EvalError stays set, and Piece reports the failure from it.
    CodeAt(W.Integrand, end);
    if (!EvalError) return true;
    long double step = 1e-9L;
    for (int i = 0; i < 8; ++i) {
        step *= 10;
        CodeAt(W.Integrand, end + inward * step);
        if (!EvalError) {
            end = end + inward * step;
            W.Improper = true;
            return true;
        }
    }
    return false;
}

// One piece; false when it was broken off, failed or did not settle.
bool Piece(long double a, long double b, int row, const std::string& labelA, const std::string& labelB) {
    W.LabelA = labelA;
    W.LabelB = labelB;
    IntegrateSimpson(a, b, row);
    if (W.BrokenOff) return false;
    if (EvalError) return false;
    // IntegrateSimpson also stops at its point limit without agreement, which is caught here.
    // Written as a negation, the test refuses a value that is not a number as well.
    if (!(std::fabs(W.PreviousS - W.S) < W.Accuracy)) return false;
    W.Total += W.S;
    return true;
}

}  // namespace

// With x=1/u, dx is -du/u^2; the sign goes away by exchanging the bounds, so the integral from 1
// to infinity becomes one from 0 to 1 of f(1/u)/u^2. The code is rewritten by the character before
// X: "1/X^2," turns into "(1*X^2)/X^2,".
FormulaCode TransformForInfinity(const FormulaCode& code) {
    std::string body;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == 'X') {
            if (i == 0) {
                body += "1/";
            } else {
                char& before = body.back();
                if (before == '*')
                    before = '/';
                else if (before == '/')
                    before = '*';
                else if (before == '(' || before == '+' || before == '-')
                    body += "1/";
            }
        }
        body += c;
    }
    // The closing comma has to come off before the bracket and is added again at the very end.
    if (!body.empty() && body.back() == ',') body.pop_back();
    return "(" + body + ")/X^2,";
}

// Gives y, or y times dx/dt for a curve, or the length element. On failure it returns 0 with
// EvalError set, so the caller must test the flag.
long double EvalIntegrand() {
    const char v = Variable();
    const long double at = Cell();
    if (!W.ArcLength) {
        if (!F.Parametric) return EvaluateCode(W.Integrand);
        long double y = EvaluateCode(W.Integrand);
        if (EvalError) return 0;
        Var('T') = at + 1e-5L;
        long double x1 = EvaluateCode(F.XCode);
        // T goes back to the point before the error test, so a failure does not leave it shifted.
        Var('T') = at;
        if (EvalError) return 0;
        long double x0 = EvaluateCode(F.XCode);
        if (EvalError) return 0;
        // Forward difference for dx/dt: with x=t^2 at t=1 it gives 2.00001.
        return (x1 - x0) / 1e-5L * y;
    }
    // Arc length: the slope by the forward difference of step 1e-5.
    auto difference = [&](const FormulaCode& code, long double& d) {
        Var(v) = at;
        long double y0 = EvaluateCode(code);
        if (EvalError) return false;
        Var(v) = at + 1e-5L;
        long double y1 = EvaluateCode(code);
        Var(v) = at;
        if (EvalError) return false;
        d = y1 - y0;
        // So steep a difference is treated as undefined, before its square is formed.
        if (std::fabs(d) > 1e30L) {
            EvalError = true;
            return false;
        }
        d = d / 1e-5L;
        return true;
    };
    long double dy = 0, dx = 0;
    if (!difference(W.Integrand, dy)) return 0;
    if (!F.Parametric) {
        EvalError = false;
        // For y=2x the slope is 2 and each unit of x adds the square root of 5, about 2.236.
        return std::sqrt(1 + dy * dy);
    }
    if (!difference(F.XCode, dx)) return 0;
    EvalError = false;
    return std::sqrt(dy * dy + dx * dx);
}

// Each round halves the step. The old odd points become even ones, so only new midpoints are
// evaluated. For x^2 on [0,2] the ends give 4 and the midpoint 1, so S = (4+4*1)*1/3 = 8/3; the
// next round adds 0.25+2.25 and gives (4+2*1+4*2.5)*0.5/3, again 8/3.
void IntegrateSimpson(long double a, long double b, int row) {
    KeyChar = '1';
    W.BrokenOff = false;
    if (W.Show) {
        GotoXY(2, row + 18);
        if (W.PieceMode == 1 || W.PieceMode == 2) WriteText("(" + W.LabelA + ", " + W.LabelB + "):");
    }
    W.S = 0;
    W.PreviousS = 1;
    if (!StepOffPole(a, +1)) return;
    if (!StepOffPole(b, -1)) return;
    // Must follow both StepOffPole calls, since either may set Improper and thereby loosen the
    // accuracy.
    W.Accuracy = W.Improper ? 0.009L : 1e-4L;
    long n = 1;
    W.SumEnds = IntegrandAt(a);
    if (EvalError) return;
    W.SumEnds += IntegrandAt(b);
    if (EvalError) return;
    W.SumEven = 0;
    W.SumOdd = 0;
    for (;;) {
        W.PreviousS = W.S;
        W.SumEven += W.SumOdd;
        W.SumOdd = 0;
        W.HalfStep = (b - a) / 2 / n;
        const long double h = W.HalfStep;
        for (long k = 1; k <= n; ++k) {
            if (KeyPressed()) {
                KeyChar = ReadKeyCode();
                if (KeyChar == KeyEsc) {
                    W.BrokenOff = true;
                    return;
                }
            }
            // The midpoints are a+h, a+3h and so on up to b-h.
            W.SumOdd += IntegrandAt(a - h + 2 * k * h);
            if (EvalError) return;
        }
        // Doubled before the stop test, which therefore sees the count of the next round.
        n = 2 * n;
        W.S = (W.SumEnds + 2 * W.SumEven + 4 * W.SumOdd) * h / 3;
        if (W.Show) ShowProgressValue(18, row + 18, W.S);
        const long double change = std::fabs(W.PreviousS - W.S);
        // Agreement counts from n=16 on, after four rounds, so that a chance match of few points
        // does not end the work. Still changing by more than 160 at n=32768 is taken as
        // divergence; otherwise the limit is reached at n=2097152.
        if ((n > 8 && change < W.Accuracy) || n > 1050000 || (n > 32000 && change > 160)) break;
    }
}

// Expects ordered bounds; the value given for an infinite side is not read. PieceMode 0 is a
// single piece, 1 a finite and an infinite one, 2 a middle piece with both tails.
IntegralOutcome IntegrateRange(bool arcLength, long double a, long double b, bool lowerInfinite, bool upperInfinite) {
    W.ArcLength = arcLength;
    W.Integrand = F.YCode;
    W.LowerInfinite = lowerInfinite;
    W.UpperInfinite = upperInfinite;
    W.Improper = lowerInfinite || upperInfinite;
    W.Total = 0;
    W.PieceMode = 0;
    EvalError = false;
    // Piece returns false for breaking off too, so that flag is looked at first.
    auto outcome = [&](bool ok) {
        if (W.BrokenOff) return IntegralOutcome::BrokenOff;
        return ok ? IntegralOutcome::Done : IntegralOutcome::Failed;
    };
    if (!lowerInfinite && !upperInfinite) return outcome(Piece(a, b, 0, "", ""));
    if (lowerInfinite && upperInfinite)
        W.PieceMode = 2;
    else if ((lowerInfinite && b >= 0) || (upperInfinite && a <= 0))
        W.PieceMode = 1;
    if (W.PieceMode == 2) {
        if (!Piece(-1, 1, 0, "-1", "1")) return outcome(false);
    } else if (W.PieceMode == 1) {
        // The finite part reaches to 1 or -1, because 1/u cannot cross x=0: from -3 to infinity it
        // is [-3,1], and the rest follows as u from 0 to 1.
        bool ok = lowerInfinite ? Piece(-1, b, 0, "-1", W.UpperText) : Piece(a, 1, 0, W.LowerText, "1");
        if (!ok) return outcome(false);
    }
    // Only after the finite piece, which needs the plain integrand.
    W.Integrand = TransformForInfinity(F.YCode);
    if (W.PieceMode == 0) {
        // From 2 to infinity becomes u from 0 to 0.5, and up to -4 becomes u from -0.25 to 0. If
        // the integrand is undefined at u=0, StepOffPole moves that end inwards.
        bool ok = upperInfinite ? Piece(0, 1 / a, 0, "", "") : Piece(1 / b, 0, 0, "", "");
        return outcome(ok);
    }
    if (lowerInfinite && !Piece(-1, 0, 1, W.LowerText, "-1")) return outcome(false);
    if (upperInfinite && !Piece(0, 1, W.PieceMode == 2 ? 2 : 1, "1", W.UpperText)) return outcome(false);
    return outcome(true);
}

namespace {

// Compiles and evaluates one bound; false when it is not defined. usesP/usesQ tell its letters.
bool BoundValue(const std::string& text, Real48& value, bool& usesP, bool& usesQ) {
    FormulaCode code;
    // A true result means the text did not compile. Only p and q are allowed as letters, and value
    // is left alone on failure.
    if (CompileFormula("PQ", text, code)) return false;
    usesP = code.find('P') != std::string::npos;
    usesQ = code.find('Q') != std::string::npos;
    long double v = EvaluateCode(code);
    if (EvalError) return false;
    value = v;
    return true;
}

void ReplaceInfinity(std::string& text) {
    if (text == "00") text = Infinity;
    if (text == "-00") text = MinusInfinity;
}

}  // namespace

void ComputeIntegral(bool arcLength) {
    W = IntegralWork();
    W.ArcLength = arcLength;
    W.Integrand = F.YCode;
    // The substitution rewrites X in the code of y only, so infinite bounds are offered just for
    // the plain integral of y on x.
    const bool acceptsInfinity = !arcLength && !F.Parametric;
    TextColor(6);
    GotoXY(25, 2);
    WriteLine(arcLength ? "Arc length" : "Integration of y on x");
    TextColor(1);
    WriteFunctionHeader();
    if (ParamsUsed) {
        std::string line;
        if (PUsed) line += " p=" + NumberToText(Var('P'));
        if (QUsed) line += " q=" + NumberToText(Var('Q'));
        WriteText(line);
    }
    WriteLine();
    if (acceptsInfinity) {
        WriteLine(" 00 = \xEC   (convergent improper integrals will be calculated");
        WriteLine("           if only the boundary points are poles)");
    }
    WriteLine();
    Real48 a, b;
    for (;;) {
        // Each question starts from empty texts, so that Esc leaves it as at the first one.
        W.LowerText.clear();
        W.UpperText.clear();
        WriteText(std::string(" Interval  ") + F.VarLetter + " \xEE [a,b]:  a= ");
        const int column = WhereX();
        const int lowerRow = WhereY();
        ReadExpressionText(W.LowerText);
        if (InputAborted) return;
        WriteText("                       b= ");
        const int upperRow = WhereY();
        ReadExpressionText(W.UpperText);
        if (InputAborted) return;
        bool lp = false, lq = false, up = false, uq = false;
        bool defined = BoundValue(W.LowerText, a, lp, lq) && BoundValue(W.UpperText, b, up, uq);
        if (!defined) {
            GotoXY(column, WhereY());
            WriteLine("Not defined!");
            continue;
        }
        if (acceptsInfinity) {
            ReplaceInfinity(W.LowerText);
            ReplaceInfinity(W.UpperText);
        }
        const bool lowerInf = W.LowerText.find('\xEC') != std::string::npos;
        const bool upperInf = W.UpperText.find('\xEC') != std::string::npos;
        W.Improper = lowerInf || upperInf;
        // Also puts infinite bounds in order. Bounds typed as 5 and 2 become 2 and 5, and the
        // result is shown and stored for the exchanged pair.
        if (W.LowerText == Infinity || W.UpperText == MinusInfinity ||
            (!lowerInf && !upperInf && static_cast<long double>(a) > static_cast<long double>(b))) {
            std::swap(W.LowerText, W.UpperText);
            std::swap(a, b);
        }
        W.LowerInfinite = W.LowerText == MinusInfinity;
        W.UpperInfinite = W.UpperText == Infinity;
        // The ordered texts are written over the typed answers, then the cursor returns to where
        // it was.
        const int back = WhereY();
        GotoXY(column, lowerRow);
        WriteText(W.LowerText);
        ClrEol();
        GotoXY(column, upperRow);
        WriteText(W.UpperText);
        ClrEol();
        GotoXY(1, back);
        // A bound may contain p or q only if the function uses that parameter; otherwise both
        // bounds are asked again, as they are for two equal texts.
        if ((lp || up) && !PUsed) continue;
        if ((lq || uq) && !QUsed) continue;
        if (W.LowerText == W.UpperText) continue;
        break;
    }
    F.IntervalA = a;
    F.IntervalB = b;
    // Makes room for the progress and result rows at fixed positions from 16 down.
    if (WhereY() > 15)
        for (int i = 0; i < 10; ++i) WriteLine();
    GotoXY(10, 16);
    TextColor(4);
    WriteText("Please wait!  ");
    TextColor(1);
    WriteText("(ESC = break off)");
    const std::string lower = W.LowerText, upper = W.UpperText;
    IntegralOutcome outcome = IntegrateRange(arcLength, a, b, W.LowerInfinite, W.UpperInfinite);
    if (outcome == IntegralOutcome::BrokenOff) return;
    GotoXY(10, 16);
    ClrEol();
    if (outcome == IntegralOutcome::Failed) {
        GotoXY(10, 22);
        TextColor(4);
        WriteText("The integral cannot be calculated!");
        TextColor(1);
        PressAnyKey();
        return;
    }
    // When the list is full the count stays, and the new result replaces the last entry.
    if (F.IntegralCount < MaxResults) ++F.IntegralCount;
    const int at = F.IntegralCount - 1;
    F.IntegralLowerText[at] = lower;
    F.IntegralUpperText[at] = upper;
    F.IntegralIsArc[at] = arcLength;
    // Read after the integration, since a pole at an end sets Improper as well; such a value is
    // settled only to 0.009 and is rounded differently.
    F.IntegralValue[at] = W.Improper ? RoundValue(W.Total) : RoundTo4Decimals(W.Total);
    GotoXY(2, 22);
    WriteText("(" + lower + ", " + upper + "):");
    GotoXY(18, 22);
    WriteText(std::string(arcLength ? "Arc length= " : "Integral= ") + NumberToText(F.IntegralValue[at]));
    PressAnyKey();
}
