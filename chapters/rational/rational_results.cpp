// The results page with partial fractions or roots and factors, the value table of f(x) and the
// definite integral from the antiderivative texts.
#include "chapters/rational/rational_results.h"

#include <cmath>

#include "chapters/rational/partial_fractions.h"
#include "chapters/rational/rational_model.h"
#include "chapters/rational/rational_texts.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

// Writes the results page through PrintOut, to the screen or the printer, and runs two dialogs on
// the screen: a table of values and a definite integral. They all read the shared Rational, so its
// texts, pole tables, roots and compiled codes must be filled first. For a function without
// denominator, ShowRationalResults lets ReportRootsAndFactors write into the page it has open
// before it adds the integral and closes. The dialogs put x into VarValues, evaluate compiled code
// and look at EvalError after each evaluation.
bool ToPrinter() { return Rational.RationalMenuChoice == 3; }

std::string Num(long double v) { return NumberToText(static_cast<double>(v)); }

// Right-aligns the running number to two columns: 7 gives " 7", 12 gives "12".
std::string Number2(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

void Out(const std::string& text) { Write(PrintOut, text); }
void OutLine(const std::string& text = "") { Writeln(PrintOut, text); }

// The antiderivative's parts on one line: later parts joined by '+' unless they begin with '-'.
std::string JoinParts(const std::string& a, const std::string& b, const std::string& c) {
    std::string text = a;
    for (const std::string* part : {&b, &c}) {
        if (part->empty()) continue;
        if ((*part)[0] != '-') text += "+";
        text += *part;
    }
    return text;
}

void PauseOnScreenBelow(int row) {
    if (PrintOut.kind != TextFile::Kind::Printer && WhereY() > row) PressAnyKey();
}

}  // namespace

void ShowRationalResults() {
    RationalModel& r = Rational;
    ClrScr();
    // PrintOut may still be open from an earlier page or not open at all; reading IOResult
    // discards the error of a failed close before the new Assign.
    Close(PrintOut);
    (void)IOResult();
    Assign(PrintOut, ToPrinter() ? "PRN" : "");
    CheckPrinterReady();
    // The numerator is written out from its coefficients here, so a typed (x+1)^2 appears below as
    // "(x+1)^2=" followed by "x^2+2*x+1". PolynomialText may set CalcError for a long text; the
    // page shows what was built and clears the flag.
    if (r.NoDenominator) PolynomialText(r.NumeratorCoeffs, r.NumeratorDegree, r.RationalText);
    CalcError = false;
    OutLine();
    if (ParamsUsed) {
        if (PUsed) Out(" p=" + Num(VarValues[VarIndex('P')]) + " ");
        if (QUsed) Out(" q=" + Num(VarValues[VarIndex('Q')]));
        OutLine();
    }
    if (!r.NoDenominator) {
        OutLine(" Decomposition into partial fractions:");
        OutLine();
    } else if (r.NumeratorInput != r.RationalText) {
        OutLine(" " + r.NumeratorInput + "=");
    }
    Out(" " + r.RationalText);
    if (!r.NoDenominator) {
        Out("=");
        // Holds the quotient form just printed, for comparison with FractionText1.
        // BuildPartialFractionText starts from the same quotient, so when no fraction follows both
        // are equal, for example "x+1", and the second equation sign and text are left out.
        std::string line;
        if (r.QuotientDegree >= 0) {
            OutLine();
            Out(" " + r.QuotientText);
            line = r.QuotientText;
            if (r.RemainderDegree >= 0 && !r.RemainderText.empty()) {
                // x-2 needs brackets as a divisor, x or x^2 does not, because a power binds
                // tighter than the division.
                bool brackets = r.DenominatorText.find_first_of("/*-+") != std::string::npos;
                Out("+" + r.RemainderText + "/" + (brackets ? "(" + r.DenominatorText + ")" : r.DenominatorText));
                if (r.RemainderText.size() + r.QuotientText.size() + r.DenominatorInput.size() < 250)
                    line += "+" + r.RemainderText + "/(" + r.DenominatorText + ")";
            }
            if (line != r.FractionText1) Out("=");
        }
        if (line.empty() && r.FractionText1.empty()) {
            Out(" 0");
        } else if (line != r.FractionText1) {
            OutLine();
            Out(" " + r.FractionText1);
            // TidyFormulaText strips a leading plus, so the sign between the two parts has to be
            // put back here.
            if (!r.FractionText2.empty()) Out((r.FractionText2[0] == '-' ? "" : "+") + r.FractionText2);
        }
        bool zero = false;
        for (int k = 1; k <= r.DenominatorDegree; ++k)
            if (std::fabs(static_cast<long double>(r.FractionCoefficients[k])) < 1E-5) zero = true;
        if (zero) {
            OutLine();
            OutLine();
            Out(" Summands with coeff. equal to the numerical 0 are not named!");
        }
    }
    PauseOnScreenBelow(14);
    OutLine();
    if (r.NoDenominator) ReportRootsAndFactors();
    OutLine();
    OutLine(" Integral:");
    OutLine(" " + JoinParts(r.IntegralText1, r.IntegralText2, r.IntegralText3) + "+C");
    if (PrintOut.kind == TextFile::Kind::Printer) OutLine();
    Close(PrintOut);
    (void)IOResult();
}

void ReportRootsAndFactors() {
    RationalModel& r = Rational;
    const int n = r.NumeratorDegree;
    if (n == 0) return;
    const RootList& z = r.Roots;
    int number = 0;
    OutLine();
    OutLine(" Real roots:");
    bool any = false;
    for (int i = 1; i <= n; ++i)
        if (z[i].Im == 0) {
            OutLine(Number2(++number) + ":  " + Num(z[i].Re));
            any = true;
        }
    if (!any) OutLine(" No real roots!");
    OutLine();
    OutLine(" Complex roots:");
    any = false;
    for (int i = 1; i <= n; ++i) {
        if (z[i].Im == 0) continue;
        // The partner is taken to be the next entry whose imaginary part does not print as 0, so
        // real roots may lie between. With i, 2, -i in entries 1 to 3, j becomes 3 and the loop
        // goes on at 4.
        int j = i + 1;
        while (j <= n && Num(z[j].Im) == "0") ++j;
        // Both lines of the pair come from this one entry, whatever the sign of its imaginary
        // part: 2 and 3 give "2 +3*i" and "2 -3*i", 0 and 1 give "i" and "-i".
        std::string re = Num(z[i].Re), s = Num(std::fabs(z[i].Im));
        std::string line = Number2(++number) + ":  ";
        if (re != "0") line += re + " +";
        if (s != "1") line += s + "*";
        OutLine(line + "i");
        line = Number2(++number) + ":  ";
        if (re != "0") line += re + " ";
        line += "-";
        if (s != "1") line += s + "*";
        OutLine(line + "i");
        any = true;
        i = j;  // the partner
    }
    if (!any) OutLine(" No complex roots!");
    PauseOnScreenBelow(16);
    OutLine();
    OutLine(" Decomposition:");
    std::string line = " ";
    long double c = r.NumeratorCoeffs[n];
    if (c == -1)
        line += "-";
    else if (c != 1)
        line += Num(c) + "*";
    bool first = true;
    auto join = [&](const std::string& factor) {
        if (!first) line += "*";
        line += factor;
        first = false;
    };
    for (int i = 1; i <= n; ++i) {
        if (z[i].Im != 0) continue;
        long double a = z[i].Re;
        if (a > 0) join("(x-" + Num(a) + ")");
        else if (a < 0) join("(x+" + Num(-a) + ")");
        else join("x");
    }
    // A pair re+-im*i multiplies out to x^2-2*re*x+re^2+im^2. For 1+-2i, b is -2 and the constant
    // is 5, which gives "(x^2-2*x+5)"; the sum of squares is positive because im is not 0, hence
    // the fixed plus.
    for (int i = 1; i <= n; ++i) {
        if (z[i].Im == 0) continue;
        int j = i + 1;
        while (j <= n && Num(z[j].Im) == "0") ++j;
        long double re = z[i].Re, im = z[i].Im;
        std::string f = "(x^2";
        if (re != 0) {
            long double b = -2 * re;
            if (b > 0) f += "+";
            if (std::fabs(b) == 1) f += b < 0 ? "-" : "";
            else f += Num(b) + "*";
            f += "x";
        }
        f += "+" + Num(RoundCoefficient(re * re + im * im)) + ")";
        join(f);
        i = j;
    }
    OutLine(line);
    if (PrintOut.kind == TextFile::Kind::Printer) OutLine();
}

void TabulateRationalValues() {
    RationalModel& r = Rational;
    std::string letters;
    if (PUsed) letters += "P";
    if (QUsed) letters += "Q";
    WriteLine();
    WriteText(" f(x)= " + r.RationalText);
    WriteLine();
    if (PUsed) WriteText(" p=" + Num(VarValues[VarIndex('P')]));
    if (QUsed) WriteText(" q=" + Num(VarValues[VarIndex('Q')]));
    TextColor(4);
    WriteText(" ESC = End");
    TextColor(1);
    for (;;) {
        WriteLine();
        WriteText(" x= ");
        std::string text;
        FormulaCode code;
        for (;;) {
            text.clear();
            ReadExpressionText(text);
            if (InputAborted) break;
            if (!CompileFormula(letters, text, code)) break;
            WriteText(ErrorText);
            WriteLine();
            WriteText(" x= ");
        }
        if (InputAborted) {
            GotoXY(1, WhereY() > 1 ? WhereY() - 1 : 1);
            ClrEol();
            // ESC ends only this table; a flag left set would still read as an abort afterwards.
            InputAborted = false;
            return;
        }
        long double x = EvaluateCode(code);
        if (EvalError) {
            WriteText(" x is not defined!");
            continue;
        }
        VarValues[VarIndex('X')] = x;
        long double d = EvaluateCode(r.DenominatorCode);
        // A denominator this close to 0 counts as a pole: for x-1 at x=1.00005 it is 0.00005, and
        // f(x) is reported as not defined instead of as a huge number.
        bool error = EvalError || std::fabs(d) < 1E-4;
        long double f = 0;
        if (!error) {
            f = EvaluateCode(r.NumeratorCode) / d;
            error = EvalError;
        }
        if (error)
            WriteText(" f(x) is not defined!");
        else
            WriteText(" f(x)= " + Num(f));
    }
}

void ShowDefiniteIntegral() {
    RationalModel& r = Rational;
    ClrScr();
    WriteLine();
    WriteText(" Indefinite integral:");
    WriteLine();
    WriteLine();
    WriteText(" " + JoinParts(r.IntegralText1, r.IntegralText2, r.IntegralText3) + "+C");
    WriteLine();
    WriteLine();
    Real48 a, b;
    for (;;) {
        WriteText(" Give the integration interval [a,b]:");
        WriteLine();
        WriteText(" a= ");
        ReadConstantExpression(a);
        if (InputAborted) return;
        WriteText(" b= ");
        ReadConstantExpression(b);
        if (InputAborted) return;
        long double lo = a, hi = b;
        bool pole = false;
        for (int i = 1; i <= r.RealRootCount; ++i) {
            long double c = r.RealPoleTable[i].Value;
            // The bounds may come in either order and count as part of the interval: with a=3 and
            // b=1 a pole at 2 or at 3 is refused. Complex pairs have no real zero and need no
            // test.
            if ((lo <= c && c <= hi) || (hi <= c && c <= lo)) pole = true;
        }
        if (!pole) break;
        if (WhereX() > 1) WriteLine();
        WriteText(" The interval includes a pole!");
        WriteLine();
    }
    long double value = 0;
    bool error = false;
    // BuildAntiderivativeText fills the first part first, so an empty one means the whole
    // antiderivative is empty and the value stays 0.
    if (!r.IntegralText1.empty()) {
        const std::string* parts[] = {&r.IntegralText1, &r.IntegralText2, &r.IntegralText3};
        long double fb = 0, fa = 0;
        for (const std::string* part : parts) {
            if (part->empty() || error) continue;
            FormulaCode code;
            if (CompileFormula("pqx", *part, code)) {
                error = true;  // a text cut at its limit no longer compiles
                break;
            }
            VarValues[VarIndex('X')] = b;
            fb += EvaluateCode(code);
            if (EvalError) {
                error = true;
                break;
            }
            VarValues[VarIndex('X')] = a;
            fa += EvaluateCode(code);
            if (EvalError) {
                error = true;
                break;
            }
        }
        value = fb - fa;
    }
    if (WhereX() > 1) WriteLine();
    WriteText(" Value of the integral: " + (error ? std::string("??") : Num(RoundCoefficient(value))));
    WriteLine();
}
