// Entry form of the exact problem (order, coefficients, right sides, parameters), its report on
// the screen or the printer, and the recalculation after p or q changed.
#include "deq/exact_problem.h"
#include "deq/constants.h"
#include "deq/deq_program.h"
#include "deq/exact_solution.h"
#include "deq/general_solution.h"
#include "deq/linear_systems.h"
#include "deq/numeric_entry.h"
#include "deq/particular_solution.h"
#include "deq/right_side.h"
#include "formula/compiler.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

// Drives the exact problem from entry to report. EnterLinearProblem clears the state flags, draws
// the form, reads texts and compiles them, asks for p and q, then hands the codes to the
// right-side analysis or the system solver. ShowExactReport prints from the stored texts, while
// RecalculateExactSolution starts from the compiled codes, so a change of p or q needs no new
// entry. The texts, codes and validity flags are program globals, and GeneralSolutionValid decides
// whether a solution is printed or constants are set up.
const std::string Letters = "yzu";
const std::string Sigma = "\xE4";      // Σ in code page 437
const std::string LessEqual = "\xF3";  // ≤

// The formula is placed at fixed rows 3 and 4, which fits only when the screen was just cleared
// and the cursor stands in the top row: the first line break then puts the caption in row 2,
// between the exponents and the indices.
void WriteGeneralForm(bool system) {
    if (!system) {
        WriteLine();
        WriteText(" General form of the DEQ:          (n)      (n-1)        ,");
        GotoXY(34, 3);
        WriteText(" y   +a   y     +...+a y +a y = f(x)");
        GotoXY(34, 4);
        WriteText("       n-1            1    0");
        WriteLine();
        WriteText(" f(x) = " + Sigma + " exp(ax)*(polynomial1*cos(bx) + polynomial2*sin(bx))");
        WriteLine();
        WriteLine();
        WriteText("        (max. 3 summands, polynomials up to 5th order)");
        WriteLine();
        WriteLine();
        WriteText(" n " + LessEqual + " 5     ");
    } else {
        WriteLine();
        WriteText(" General form of the equations:");
        WriteLine();
        WriteLine();
        WriteText(" 1th derivative = a y + a z + a u + f(x)");
        WriteLine();
        WriteText("                   1     2     3");
        WriteLine();
        WriteLine();
        WriteText(" f(x) = (polynomial up to 2nd order)*exp(ax)");
        WriteLine();
        WriteLine();
    }
    WriteText(" All coefficients may be functions of parameters p,q.");
    WriteLine();
}

// Expects the text colours to be set already, because ClrEol fills the rest of each row with the
// current background.
void ClearRowsFrom(int row) {
    for (int r = row; r <= 25; ++r) {
        GotoXY(1, r);
        ClrEol();
    }
}

// One coefficient a with its subscript digit; false after Esc.
bool ReadCoefficient(std::string& text, std::string& code, int digit) {
    // Makes room near the bottom for the value and its subscript row. From row 25 the two line
    // breaks scroll the screen by two and the cursor returns to row 23; from row 21 nothing
    // scrolls and it returns to row 21.
    if (WhereY() > 20) {
        WriteLine();
        WriteLine();
        GotoXY(1, WhereY() - 2);
    }
    int r = WhereY();
    const std::string sub(1, static_cast<char>('0' + digit));
    GotoXY(2, r);
    WriteText("a =");
    GotoXY(3, r + 1);
    WriteText(sub);
    GotoXY(6, r);
    ReadExpressionText(text);
    // Input that ended in the bottom row may have moved the screen, so the saved row no longer
    // holds; the entry is redrawn from row 23 instead.
    if (WhereY() == 25) r = 23;
    ClearRowsFrom(r);
    GotoXY(2, r);
    WriteText("a =");
    GotoXY(3, r + 1);
    WriteText(sub);
    GotoXY(6, r);
    WriteText(text);
    WriteLine();
    // Tested only after the redraw, so that even a broken-off entry leaves a tidy row. The callers
    // return at once on false.
    if (InputAborted) {
        GeneralSolutionValid = false;
        return false;
    }
    // X is missing from the letter list, which keeps the coefficients constant in x; the right
    // side is compiled with X admitted.
    CompileFormula("PQ", text, code);
    WriteLine();
    NoteParameters(code);
    return true;
}

// Repeats until the text compiles; CompileFormula returns true on an error. An empty entry becomes
// "0" and is written at column 8, directly behind the seven characters of the prompt, in the row
// above the cursor.
void ReadRightSide(std::string& text, std::string& code) {
    for (;;) {
        WriteText(" f(x)= ");
        EditFormulaLine(text);
        if (text.empty()) {
            text = "0";
            const int row = WhereY() - 1;
            GotoXY(8, row >= 1 ? row : 1);
            WriteText("0");
            WriteLine();
        }
        if (!CompileFormula("PQX", text, code)) return;
        WriteText(ErrorText);
        WriteLine();
    }
}

}  // namespace

void EnterLinearProblem() {
    // Cleared before any input, so leaving the form with Esc cannot keep an older solution marked
    // as present.
    ResultsValid = GeneralSolutionValid = CompareMode = false;
    ParamsUsed = PUsed = QUsed = false;
    TextColor(15);
    TextBackground(1);
    ClrScr();
    // Both kinds belong to a single equation with values already imposed; a new entry starts again
    // from the plain equation. A system keeps its kind.
    if (ProblemKind == KindInitialValue || ProblemKind == KindBoundaryValue) ProblemKind = KindExactEquation;
    const bool system = ProblemKind == KindExactSystem;
    WriteGeneralForm(system);
    TextColor(1);
    TextBackground(15);
    const int r0 = WhereY();
    for (int r = r0; r <= 25; ++r) {
        GotoXY(1, r);
        ClrEol();
    }
    GotoXY(2, r0 + 1);
    if (!system) {
        WriteText("n= ");
        // Five is the highest index of the root tables and of EquationTexts; the three of a system
        // matches the letters y, z, u.
        ReadIntegerInRange(EquationCount, 1, 5);
    } else {
        WriteText("How many equations (max. 3)? ");
        ReadIntegerInRange(EquationCount, 1, 3);
    }
    WriteLine();
    if (InputAborted) return;
    const int n = EquationCount;
    if (system) {
        WriteText(" Dependent variables: " + Letters.substr(0, n));
        WriteLine();
    }
    const int equations = system ? n : 1;
    for (int j = 1; j <= equations; ++j) {
        if (system) {
            WriteLine();
            WriteText(" Right side for " + std::string(1, Letters[j - 1]) + "'" + ":");
            WriteLine();
        }
        if (!system) {
            // Asks in the order of the displayed formula: for n = 3 the sequence is a2, a1, a0. A
            // system instead asks row by row for columns 1..n.
            for (int k = n - 1; k >= 0; --k)
                if (!ReadCoefficient(ExactCoefficientTexts[1][k], ExactCoefficientCodes[1][k], k)) return;
        } else {
            for (int k = 1; k <= n; ++k)
                if (!ReadCoefficient(ExactCoefficientTexts[j][k], ExactCoefficientCodes[j][k], k)) return;
        }
        ReadRightSide(ExactRightSideTexts[j], ExactRightSideCodes[j]);
    }
    // The coefficients were noted as they were read. The right sides must follow before
    // AskParameters, which otherwise would not learn of a p or q that occurs only there.
    for (int j = 1; j <= equations; ++j) NoteParameters(ExactRightSideCodes[j]);
    AskParameters();
    if (!system) AnalyseRightSide(ExactRightSideCodes[1]);
    else SolveLinearDeqSystem(ExactCoefficientCodes, GeneralSolutionValid);
}

// A sign behind the first character marks a sum, which needs brackets: "-p+1" gives "+(-p+1)*". A
// leading sign alone does not: "-3" gives "-3*", and "1" leaves just "+".
std::string FormatCoefficientTerm(const std::string& c) {
    if (c.size() > 2 && c.find_first_of("+-", 1) != std::string::npos) return "+(" + c + ")*";
    std::string t;
    if (c.empty() || (c[0] != '+' && c[0] != '-')) t = "+";
    if (c != "1" && c != "-1") t += c + "*";
    if (c == "-1") t = "-";
    return t;
}

void ShowExactReport() {
    const bool printing = ExactChoice == 5 || NumericalChoice == 5;
    const bool headOfNumerical = NumericalChoice == 4 || NumericalChoice == 5;
    // At the head of a numerical report the caller has bound PrintOut already.
    if (!headOfNumerical) BindPrintOut(printing);
    const int n = EquationCount;
    const bool system = ProblemKind == KindExactSystem;
    Writeln(PrintOut);
    Writeln(PrintOut, " Problem:");
    if (!system) {
        std::string line;
        // The highest derivative has no stored coefficient, since the equation is normalised to 1
        // there. With n = 2, a1 = "-3" and a0 = "2" the left side reads " y'' -3*y' +2*y". Only
        // the literal text "0" drops a term; a parameter expression that happens to be zero is
        // still shown.
        for (int k = n; k >= 0; --k) {
            if (k < n && ExactCoefficientTexts[1][k] == "0") continue;
            line += " ";
            if (k < n) line += FormatCoefficientTerm(ExactCoefficientTexts[1][k]);
            line += "y" + std::string(k, '\'');
        }
        Writeln(PrintOut, line + "= " + ExactRightSideTexts[1]);
    } else {
        for (int i = 1; i <= n; ++i) {
            std::string t;
            for (int c = 1; c <= n; ++c)
                if (ExactCoefficientTexts[i][c] != "0")
                    t += FormatCoefficientTerm(ExactCoefficientTexts[i][c]) + Letters[c - 1];
            const std::string& f = ExactRightSideTexts[i];
            if (f != "0") {
                // Joins with a plus only if terms precede and the right side brings no sign of its
                // own.
                if (!t.empty() && !f.empty() && f[0] != '+' && f[0] != '-') t += "+";
                t += f;
            }
            if (!t.empty() && t[0] == '+') t.erase(0, 1);
            if (t.empty()) t = "0";
            Writeln(PrintOut, std::string(" ") + Letters[i - 1] + "'" + "= " + t);
        }
    }
    PrintParameters();
    Writeln(PrintOut);
    if (GeneralSolutionValid) {
        Writeln(PrintOut, " General solution:");
        if (!system) {
            std::string line = " y= " + GeneralSolutionText;
            // Appended without a separator, so every particular text has to carry its own leading
            // sign.
            for (int i = 1; i <= SummandCount; ++i) line += ParticularTexts[i];
            Writeln(PrintOut, line);
        } else {
            for (int i = 1; i <= n; ++i)
                Writeln(PrintOut, std::string(" ") + Letters[i - 1] + "= " + ComponentTexts[i] + ParticularTexts[i]);
        }
        Writeln(PrintOut);
        if (ResultsValid) {
            // The block that follows takes up to 2n + 4 lines. Starting no lower than row 20 - 2n
            // it ends by row 24; for n = 3 the pause comes when the cursor is below row 14.
            if (ExactChoice == 4 && WhereY() > 20 - 2 * n) {
                PressAnyKey();
                WriteLine();
            }
            if (ProblemKind <= KindInitialValue) {
                Writeln(PrintOut, " For the initial values");
                Writeln(PrintOut, " Xanf= " + ValueTexts[-1]);
                for (int k = 0; k < n; ++k) {
                    // Pads the name so the equals signs align: for n = 3 the names are "Y" with
                    // two blanks, "Y'" with one and "Y''" with none.
                    std::string name = system ? std::string(" ") + Letters[k]
                                              : " Y" + std::string(k, '\'') + std::string(n - 1 - k, ' ');
                    Writeln(PrintOut, name + "= " + ValueTexts[k + 1]);
                }
            } else {
                Writeln(PrintOut, " For the boundary values");
                for (int i = 1; i <= n; ++i)
                    Writeln(PrintOut, " X= " + BoundaryXTexts[i] + "   Y= " + ValueTexts[i]);
            }
            Writeln(PrintOut);
            Writeln(PrintOut, " follows:");
            for (int i = 1; i <= n; ++i)
                Writeln(PrintOut, " C" + std::to_string(i) + "= " +
                                      NumberToText(static_cast<double>(static_cast<long double>(ConstantValues[i]))));
        }
    }
    // A printer that was not ready bound the report to the screen: let it be read there too.
    if (!printing || PrintOut.kind != TextFile::Kind::Printer) PressAnyKey();
    // Closed only if it was bound here; at the head of a numerical report the caller goes on
    // writing to it.
    if (!headOfNumerical) Close(PrintOut);
}

// The general solution has to be rebuilt before the constants, because these are determined from
// it. For a single equation the kind selects the conditions: boundary points for a boundary
// problem, initial values otherwise.
void RecalculateExactSolution() {
    if (ProblemKind > KindExactSystem) {
        AnalyseRightSide(ExactRightSideCodes[1]);
        if (GeneralSolutionValid) {
            if (ProblemKind == KindBoundaryValue) SetUpConstantsFromPoints();
            else SetUpConstantsFromInitialValues();
        }
    } else {
        SolveLinearDeqSystem(ExactCoefficientCodes, GeneralSolutionValid);
        // Constants only for a solution of the new values, never for the texts of the old ones.
        if (GeneralSolutionValid) SetUpConstantsFromPoints();
    }
}
