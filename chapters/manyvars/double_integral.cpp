// Double integral of F(x, y) over a normal domain by nested Simpson rules: an adaptive inner rule
// in y at 201 values of x, and an outer rule with 200 intervals checked against 100.
#include "chapters/manyvars/double_integral.h"

#include <array>
#include <cmath>

#include "formula/compiler.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

bool StartsBoundFormula(unsigned char c) {
    return (c >= '(' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

Real48& Var(char letter) { return VarValues[VarIndex(letter)]; }

// F at the current X and the given y.
long double FAt(const FormulaCode& f, long double y) {
    Var('Y') = y;
    return EvaluateCode(f);
}

}  // namespace

void EnterBoundaryFunction(std::string& text, FormulaCode& code) {
    for (;;) {
        if (!text.empty()) {
            EditFormulaLine(text);
        } else {
            const int x = WhereX(), y = WhereY();
            WriteText("0");
            GotoXY(x, y);
            const KeyCode key = ReadKeyCode();
            if (key == KeyEsc || key == KeyEnter) {
                text = "0";
                code = "0,";
                WriteLine();
                InputAborted = key == KeyEsc;
                return;
            }
            if (StartsBoundFormula(key)) {
                WriteText(" ");
                GotoXY(x, y);
                text.assign(1, static_cast<char>(key));
                EditFormulaLine(text);
            }
        }
        InputAborted = CompileFormula("X", text, code) || text.empty();
        if (!InputAborted) return;
        WriteText(" Correction: ");
    }
}

DoubleIntegralEnd IntegrateDouble(const FormulaCode& f, const FormulaCode& yLower,
                                  const FormulaCode& yUpper, long double xLower,
                                  long double xUpper, long double& result, bool pollKeys) {
    result = 0;
    const long double hx = (xUpper - xLower) / 200;
    std::array<Real48, 201> g{};
    for (int i = 0; i <= 200; ++i) {
        Var('X') = xLower + i * hx;
        int32_t n = 1;
        Var('Y') = EvaluateCode(yLower);
        if (EvalError) return DoubleIntegralEnd::DomainLeft;
        const long double yLo = Var('Y');
        long double sEnd = EvaluateCode(f);
        if (EvalError) return DoubleIntegralEnd::DomainLeft;
        Var('Y') = EvaluateCode(yUpper);
        if (EvalError) return DoubleIntegralEnd::DomainLeft;
        const long double yHi = Var('Y');
        sEnd += EvaluateCode(f);
        if (EvalError) return DoubleIntegralEnd::DomainLeft;
        long double sOld = 0, sNew = 0, estimate = 0, previous = 0;
        do {
            if (pollKeys && KeyPressed()) {
                KeyChar = ReadKeyCode();
                if (KeyChar == KeyEsc) return DoubleIntegralEnd::BrokenOff;
            }
            previous = estimate;
            sOld += sNew;
            sNew = 0;
            const long double h = (yHi - yLo) / 2 / n;
            long double y = yLo - h;
            for (int32_t j = 1; j <= n; ++j) {
                y += 2 * h;
                sNew += FAt(f, y);
                if (EvalError) return DoubleIntegralEnd::DomainLeft;
            }
            n *= 2;
            estimate = (sEnd + 2 * sOld + 4 * sNew) * h / 3;
        } while (!((n > 8 && std::fabs(previous - estimate) < 5e-5L) || n > 100000));
        if (!(std::fabs(previous - estimate) < 5e-5L)) return DoubleIntegralEnd::NotCalculable;
        g[i] = estimate;
    }
    auto G = [&g](int i) { return static_cast<long double>(g[i]); };
    long double sum200 = G(0) + G(200), sum100 = G(0) + G(200);
    for (int i = 1; i <= 199; i += 2) sum200 += 4 * G(i);
    for (int i = 2; i <= 198; i += 2) sum200 += 2 * G(i);
    for (int i = 2; i <= 198; i += 4) sum100 += 4 * G(i);
    for (int i = 4; i <= 196; i += 4) sum100 += 2 * G(i);
    if (std::fabs(sum200) > 1e-5L && std::fabs(2 * sum100 - sum200) > 0.0005L * std::fabs(sum200))
        return DoubleIntegralEnd::NotCalculable;
    result = sum200 * hx / 3;
    if (std::fabs(result) < 1e-8L) result = 0;
    return DoubleIntegralEnd::Done;
}

void ComputeDoubleIntegral(ManyVariablesState& mv) {
    ClrScr();
    WriteLine();
    WriteText(" F= " + mv.FunctionText);
    WriteLine();
    WriteLine();
    WriteText(" Domain of integration:");
    WriteLine();
    WriteLine();
    std::string lowerText, upperText;
    FormulaCode lowerCode, upperCode;
    WriteText(" y_lower(x)= ");
    EnterBoundaryFunction(lowerText, lowerCode);
    if (InputAborted) return;
    WriteText(" y_upper(x)= ");
    EnterBoundaryFunction(upperText, upperCode);
    if (InputAborted) return;
    Real48 xLower, xUpper;
    WriteText(" x_lower =   ");
    ReadConstantExpression(xLower);
    if (InputAborted) return;
    WriteText(" x_upper =   ");
    ReadConstantExpression(xUpper);
    if (InputAborted) return;
    GotoXY(10, 12);
    TextColor(4);
    WriteText("Please wait!  ");
    TextColor(1);
    WriteText("(ESC = break off)");
    long double result = 0;
    const DoubleIntegralEnd end =
        IntegrateDouble(mv.FunctionCode, lowerCode, upperCode, xLower, xUpper, result, true);
    if (end == DoubleIntegralEnd::BrokenOff) return;
    GotoXY(10, 12);
    if (end == DoubleIntegralEnd::Done) {
        ClrEol();
        WriteText("Integral= " + NumberToText(static_cast<double>(result)));
    } else {
        TextColor(4);
        WriteText(end == DoubleIntegralEnd::NotCalculable ? "The integral cannot be calculated!"
                                                          : "Domain of definition was leaved !!");
        TextColor(1);
    }
    PressAnyKey();
}
