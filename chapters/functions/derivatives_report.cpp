// The derivatives of the chapter's function (up to the twelfth for y(x)) and the report of all
// results, written to PrintOut: the screen, or the printer for "Print results".
#include "chapters/functions/derivatives_report.h"

#include <string>

#include "chapters/functions/function_model.h"
#include "formula/derive.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

// Writes the chapter's formula, its derivatives and the stored result lists to PrintOut, reading
// everything from the shared record F and the parameters P and Q. ReportFunctionResults starts
// with ShowDerivatives, which writes the header and, depending on the menu choice, the derivative
// texts. The first two orders were formed when the function was entered, while higher orders are
// derived here from the compiled code of the order before. On the screen the output stops for a
// key; on the printer it runs through.
FunctionModel& F = TheFunction;

constexpr int ShowResultsItem = 18;
constexpr int PrintResultsItem = 19;

// " y''= " and the text, or "  No success!" for a derivative that was not formed.
void WriteDerivative(char name, int order, const std::string& text, const std::string& partial = "") {
    // Order 1 with partial "(p)" gives the label " y'(p)= ". The line is left open, so the caller
    // has to end it with Writeln.
    std::string label = std::string(" ") + name + std::string(order, '\'') + partial + "= ";
    Write(PrintOut, label + (text.empty() ? "  No success!" : text));
}

void WriteBrownLine(const std::string& text) {
    TextColor(6);
    Writeln(PrintOut, text);
    TextColor(1);
}

void WriteNumber(const std::string& label, Real48 v) { Write(PrintOut, label + NumberToText(v)); }

}  // namespace

void ShowDerivatives() {
    const bool printing = F.FunctionsMenuChoice == PrintResultsItem;
    Writeln(PrintOut);
    WriteFunctionHeader();
    // The screen report consists of the header and the result lists only, so the derivatives are
    // left out for this choice.
    if (F.FunctionsMenuChoice == ShowResultsItem) return;
    const char v = F.Parametric ? 't' : 'x';
    if (ParamsUsed) {
        if (PUsed) {
            WriteDerivative('y', 1, F.DyDpText, "(p)");
            Writeln(PrintOut);
        }
        if (QUsed) {
            WriteDerivative('y', 1, F.DyDqText, "(q)");
            Writeln(PrintOut);
        }
        if (F.Parametric) {
            Writeln(PrintOut);
            if (PUsed) {
                WriteDerivative('x', 1, F.DxDpText, "(p)");
                Writeln(PrintOut);
            }
            if (QUsed) {
                WriteDerivative('x', 1, F.DxDqText, "(q)");
                Writeln(PrintOut);
            }
            Writeln(PrintOut);
        } else {
            Writeln(PrintOut);
            // This heading is needed only after partial derivatives by p or q have been written,
            // since y' alone leaves no doubt about the variable.
            WriteBrownLine(" Differentiation with respect to x:");
        }
    }
    if (F.Parametric) WriteBrownLine(" Differentiation with respect to t:");
    TextColor(1);
    WriteDerivative('y', 1, F.YPrimeText);
    if (F.Parametric) {
        Writeln(PrintOut);
        WriteDerivative('x', 1, F.XPrimeText);
    }
    FormulaCode lastY;  // the highest derivative of y formed so far
    bool fourthFormed = false;
    if (F.HasSecondDerivs) {
        Writeln(PrintOut);
        WriteDerivative('y', 2, F.Y2PrimeText);
        Writeln(PrintOut);
        if (F.Parametric) {
            WriteDerivative('x', 2, F.X2PrimeText);
            Writeln(PrintOut);
        }
        // Each order is derived from the code of the previous one, so the first failure clears
        // formed and skips all that would depend on it. For a curve, y and x are both derived by
        // t, which makes y'' here the second derivative by t and not by x.
        FormulaCode y3, x3, y4, x4;
        bool formed = true;
        std::string text = DeriveFormula(v, F.Y2PrimeCode, y3);
        formed = !DeriveFailed;
        if (formed) {
            WriteDerivative('y', 3, text);
            Writeln(PrintOut);
        }
        if (formed && F.Parametric) {
            text = DeriveFormula('t', F.X2PrimeCode, x3);
            formed = !DeriveFailed;
            if (formed) {
                WriteDerivative('x', 3, text);
                Writeln(PrintOut);
            }
        }
        if (formed) {
            text = DeriveFormula(v, y3, y4);
            formed = !DeriveFailed;
            if (formed) {
                WriteDerivative('y', 4, text);
                Writeln(PrintOut);
                lastY = y4;
                fourthFormed = true;
            }
        }
        // A failure of x'''' need not clear formed, because no later step builds on it.
        if (formed && F.Parametric) {
            text = DeriveFormula('t', x3, x4);
            if (!DeriveFailed) {
                WriteDerivative('x', 4, text);
                Writeln(PrintOut);
            }
        }
    }
    // The code "0," is the constant zero, from which further derivatives bring nothing new. For
    // y=x^3 the fourth derivative is already zero, so neither the ESC hint nor a further page
    // appears.
    const bool zero = lastY == "0,";
    if (printing) {
        Writeln(PrintOut);
    } else {
        if (fourthFormed && !F.Parametric && !zero) {
            TextColor(4 + 128);
            GotoXY(2, 25);
            WriteText("ESC");
            TextColor(1);
        }
        PressAnyKey();
        // Only an ordinary function with a nonzero fourth derivative gets past this line on the
        // screen; the printer path meets the same conditions again below.
        if (!fourthFormed || KeyChar == 3 || F.Parametric || zero) return;
    }
    if (!F.Parametric && fourthFormed) {
        bool formed = true;
        // The loop ends at order 12, at the bottom screen row, after a failed derivation or once a
        // zero derivative has been written. For y=x^5, order 5 is the constant 120, order 6 is
        // written as zero, and order 7 is not tried.
        for (int n = 5; formed && lastY != "0," && n <= 12 && WhereY() < 25; ++n) {
            Writeln(PrintOut);
            FormulaCode next;
            std::string text = DeriveFormula('x', lastY, next);
            formed = !DeriveFailed;
            if (!formed) break;
            Writeln(PrintOut, "  (" + std::to_string(n) + ")");
            // The order stands in brackets on the line above, like an exponent to y. From order 10
            // on it is one character wider, so the equals sign moves one column to the right.
            Write(PrintOut, std::string(" y   ") + (n > 9 ? " " : "") + "= " + text);
            Writeln(PrintOut);
            lastY = next;
        }
    }
    if (printing)
        Writeln(PrintOut);
    else
        PressAnyKey();
}

void ReportFunctionResults() {
    CheckPrinterReady();
    // A nonzero FileResult ends the report before anything has been written.
    if (FileResult != 0) return;
    ShowDerivatives();
    if (PUsed) {
        WriteNumber(" p=", Var('P'));
        Writeln(PrintOut);
    }
    if (QUsed) {
        WriteNumber(" q=", Var('Q'));
        Writeln(PrintOut);
    }
    if (F.RootCount > 0) {
        Writeln(PrintOut);
        Writeln(PrintOut, " ROOTS (x-values):");
        for (int i = 0; i < F.RootCount; ++i) {
            WriteNumber("   N(" + std::to_string(i + 1) + ")=", F.RootX[i]);
            Writeln(PrintOut);
        }
    }
    if (F.ExtremumCount > 0) {
        Writeln(PrintOut);
        Writeln(PrintOut, " EXTREMA (x-values):");
        for (int i = 0; i < F.ExtremumCount; ++i) {
            WriteNumber("   E(" + std::to_string(i + 1) + ")=", F.ExtremumX[i]);
            Write(PrintOut, "     ");
            // GotoXY aligns the y-values on the screen only. The blanks written before it keep the
            // two numbers apart when PrintOut goes to the printer.
            GotoXY(27, WhereY());
            WriteNumber("y=", F.ExtremumY[i]);
            Write(PrintOut, " " + F.ExtremaKind[i]);
            Writeln(PrintOut);
        }
    }
    if (F.InflectionCount > 0) {
        Writeln(PrintOut);
        Writeln(PrintOut, " INFLECTION POINTS (x-values):");
        for (int i = 0; i < F.InflectionCount; ++i) {
            WriteNumber("   W(" + std::to_string(i + 1) + ")=", F.InflectionX[i]);
            Write(PrintOut, "     ");
            GotoXY(27, WhereY());
            WriteNumber("y=", F.InflectionY[i]);
            Writeln(PrintOut);
        }
    }
    if (F.IntegralCount > 0) {
        Writeln(PrintOut);
        Writeln(PrintOut, " INTEGRALS:");
        for (int i = 0; i < F.IntegralCount; ++i) {
            Write(PrintOut, "   (" + F.IntegralLowerText[i] + ", " + F.IntegralUpperText[i] + "):     ");
            GotoXY(27, WhereY());
            WriteNumber("S(" + std::to_string(i + 1) + ")=", F.IntegralValue[i]);
            if (F.IntegralIsArc[i]) Write(PrintOut, "  (arc length)");
            Writeln(PrintOut);
        }
    }
    if (F.FunctionsMenuChoice == PrintResultsItem) {
        Writeln(PrintOut);
        // This ends the printer output, so PrintOut must be bound again before anything else is
        // written to it.
        Close(PrintOut);
    } else {
        PressAnyKey();
    }
}
