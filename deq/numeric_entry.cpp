// Entry of the numerical problems, their start and boundary values, the parameters, and the
// set-up of row 0 of the result table with the Taylor polynomial of a single equation.
#include "deq/numeric_entry.h"
#include <cctype>
#include "deq/runge_kutta.h"
#include "deq/shooting.h"
#include "deq/solution_plot.h"
#include "formula/compiler.h"
#include "formula/derive.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

// Turns typed equations and values into the shared tables that the integration reads. An entry
// function comes first and leaves first-order equations in entries 1 to EquationCount of
// EquationTexts and EquationCodes; a single equation keeps its right side in entry 5 as well.
// AskStartValues then compiles the values, asks for p and q if a code mentions them, and runs
// preparation, integration and, for boundary problems, shooting. PrepareIntegration evaluates the
// codes into row 0, from which the Taylor polynomial takes its first coefficients. Evaluation
// failures travel through the globals EvalError and RunStopped, not through return values.
ValueTextTable ValueNames;
std::string TaylorText;
int TaylorDegree = 0;
std::string TaylorCode;

namespace {

// The order matters because prefixes are cut from it: substr(0, n + 3) gives "PQXYZ" for n = 2.
const std::string UnknownLetters = "PQXYZUVW";
const std::string ComponentLetters = "YZUVW";

std::string UpperCase(std::string text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

// Y1..Y4 become the letters of the derivatives Z, U, V, W.
std::string RenameDerivatives(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only one digit is taken, and a Y without a digit 1 to 4 stays: "Y1+Y" becomes "Z+Y".
        if (text[i] == 'Y' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '4') {
            out += "ZUVW"[text[i + 1] - '1'];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Equations 1..4 as y' = z, z' = u, ...; the right side stands in entry 5 and in entry n.
void CompleteEquationTables(int n) {
    // All four entries are overwritten before entry 5 is copied to entry n, so entry 5 must be
    // filled first. For n = 2 this gives y' = Z and z' = right side.
    for (int i = 1; i <= 4; ++i) {
        EquationTexts[i] = std::string(1, ComponentLetters[i]);
        EquationCodes[i] = EquationTexts[i] + ",";
    }
    if (n < 5) {
        EquationTexts[n] = EquationTexts[5];
        EquationCodes[n] = EquationCodes[5];
    }
}

bool ReadCount(const std::string& prompt, int& count) {
    WriteText(prompt);
    int n = count;
    ReadIntegerInRange(n, 1, 5);
    if (InputAborted) return false;
    count = n;
    return true;
}

long Factorial(int k) {
    long f = 1;
    for (int i = 2; i <= k; ++i) f *= i;
    return f;
}

}  // namespace

bool EnterSingleEquation() {
    if (!ReadCount(" Order of your DEQ? ", EquationCount)) return false;
    const int n = EquationCount;
    AllowedLetters = UnknownLetters.substr(0, n + 3);
    if (n > 1) {
        std::string line = " Please designate the derivative";
        line += n == 2 ? " of Y by Y1" : "s of Y by Y1,Y2";
        if (n >= 4) line += ",Y3";
        if (n == 5) line += ",Y4";
        WriteLine(line + "!");
    }
    WriteLine(" Give the right side of your DEQ:");
    for (;;) {
        WriteText(" Y" + std::to_string(n) + "= ");
        // EditBuffer keeps the text as typed, with Y1 and Y2; a rejected text goes back to the
        // editor, and PrintProblemHeader prints it later.
        EditFormulaLine(EditBuffer);
        if (EditBuffer.empty()) return false;
        ErrorText = " Syntax error: Wrong variable!";
        std::string text = UpperCase(EditBuffer);
        bool error = false;
        if (n > 1) {
            // These letters stand for the derivatives internally ("ZU" for n = 3) and may not be
            // typed. The test must precede RenameDerivatives, which produces these very letters.
            const std::string reserved = AllowedLetters.substr(4, n - 1);
            for (char ch : text)
                if (reserved.find(ch) != std::string::npos) {
                    error = true;
                    break;
                }
        }
        if (!error) {
            text = RenameDerivatives(text);
            EquationTexts[5] = text;
            // A result of true means an error. With n = 2, a typed Y2 has become U by now, which
            // is outside the letters "PQXYZ" passed here.
            error = CompileFormula(AllowedLetters, text, EquationCodes[5]);
        }
        if (!error) break;
        WriteLine(ErrorText);
    }
    CompleteEquationTables(n);
    return true;
}

bool EnterBoundaryProblem() {
    EquationCount = 2;
    EquationTexts[1] = "Z";
    WriteLine(" Give your DEQ with the following notation:");
    for (;;) {
        WriteText(" Y2=f(X,Y,Y1)= ");
        EditFormulaLine(EditBuffer);
        if (EditBuffer.empty()) return false;
        ErrorText = " Syntax error: Wrong variable!";
        std::string text = UpperCase(EditBuffer);
        bool error = text.find('Z') != std::string::npos;
        if (!error) {
            std::string renamed;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == 'Y' && i + 1 < text.size() && text[i + 1] == '1') {
                    renamed += 'Z';
                    ++i;
                } else {
                    renamed += text[i];
                }
            }
            text = renamed;
            error = CompileFormula("PQXYZ", text, EquationCodes[2]);
        }
        if (!error) {
            EquationTexts[2] = text;
            break;
        }
        WriteLine(ErrorText);
    }
    // Keep the layout of a second-order initial-value problem as well, so that the menu's
    // exchange of boundary and initial values finds the right side where it looks for it.
    EquationTexts[5] = EquationTexts[2];
    EquationCodes[5] = EquationCodes[2];
    CompleteEquationTables(2);
    return true;
}

bool EnterSystem() {
    if (!ReadCount(" How many equations? ", EquationCount)) return false;
    const int n = EquationCount;
    AllowedLetters = UnknownLetters.substr(0, n + 3);
    std::string line = " Please designate the dependent variables by ";
    for (int i = 4; i <= n + 3; ++i) {
        line += AllowedLetters[i - 1];
        line += i < n + 3 ? "," : "!";
    }
    WriteLine(line);
    for (int i = 1; i <= n; ++i) {
        for (;;) {
            WriteText(std::string(" ") + ComponentLetters[i - 1] + "'" + "= ");
            EditFormulaLine(EquationTexts[i]);
            if (EquationTexts[i].empty()) return false;
            if (!CompileFormula(AllowedLetters, EquationTexts[i], EquationCodes[i])) break;
            WriteLine(ErrorText);
        }
    }
    return true;
}

void NoteParameters(const std::string& code) {
    // Flags are only raised here, so the calls for several equations and values add up.
    if (code.find('P') != std::string::npos) PUsed = true;
    if (code.find('Q') != std::string::npos) QUsed = true;
    if (!ParamsUsed && (PUsed || QUsed)) ParamsUsed = true;
}

void SetValueNames() {
    ValueNames[-1] = " Xanf";
    ValueNames[0] = " Xend";
    ValueNames[1] = " Yanf";
    ValueNames[6] = " Yend";
    if (ProblemKind == KindInitialValue) {
        ValueNames[2] = " Y1anf";
        ValueNames[3] = " Y2anf";
        ValueNames[4] = " Y3anf";
        ValueNames[5] = " Y4anf";
    } else if (ProblemKind == KindSystem) {
        ValueNames[2] = " Zanf";
        ValueNames[3] = " Uanf";
        ValueNames[4] = " Vanf";
        ValueNames[5] = " Wanf";
    }
}

void AskValue(int i) {
    WriteText(ValueNames[i] + "= ");
    ReadExpressionText(ValueTexts[i]);
    // Only p and q are passed as letters, so a value can be 2*p. Its code is evaluated later, in
    // PrepareIntegration, once the parameters are known.
    EvalError = CompileFormula("PQ", ValueTexts[i], ValueCodes[i]);
    NoteParameters(ValueCodes[i]);
}

void AskParameters() {
    if (PUsed) {
        Real48 p = GetVarValue('P');
        do {
            WriteText(" p= ");
            ReadConstantExpression(p);
        } while (InputAborted);
        SetVarValue('P', p);
    }
    if (QUsed) {
        Real48 q = GetVarValue('Q');
        do {
            WriteText(" q= ");
            ReadConstantExpression(q);
        } while (InputAborted);
        SetVarValue('Q', q);
    }
}

void PrintParameters() {
    if (PUsed) Writeln(PrintOut, " p=" + NumberToText(static_cast<double>(GetVarValue('P'))));
    if (QUsed) Writeln(PrintOut, " q=" + NumberToText(static_cast<double>(GetVarValue('Q'))));
}

void AskStartValues() {
    ResultsValid = true;
    TextColor(4);
    ParamsUsed = false;
    for (int i = 1; i <= EquationCount; ++i) NoteParameters(EquationCodes[i]);
    SetValueNames();
    do {
        AskValue(-1);
        AskValue(0);
    } while (ValueTexts[-1] == ValueTexts[0]);
    if (ProblemKind == KindBoundaryValue) {
        AskValue(1);
        AskValue(6);
    } else {
        for (int i = 1; i <= EquationCount; ++i) AskValue(i);
    }
    // This comes after the values, since they may be the first to mention p or q, and before
    // PrepareIntegration, which evaluates them.
    AskParameters();
    PrepareIntegration();
    WriteLine();
    AskStepMethod();
    IntegrateProblem();
    // The integration above ran with the trial slope from PrepareIntegration, so it need not have
    // met Yend; the shooting follows only a run that did not stop.
    if (ProblemKind == KindBoundaryValue && !RunStopped) ShootBoundaryValue();
}

void PrepareIntegration() {
    RunStopped = false;
    // A failed preparation leaves StepCount at 0; the saved count replaces it for the next
    // attempt.
    if (StepCount == 0) StepCount = SavedStepCount;
    SingularSearchDone = false;
    TaylorDegree = 0;
    XStart = EvaluateCode(ValueCodes[-1]);
    if (EvalError) RunStopped = true;
    XEnd = EvaluateCode(ValueCodes[0]);
    if (EvalError) RunStopped = true;
    TableValue(0, 0) = XStart;
    if (static_cast<long double>(XStart) == static_cast<long double>(XEnd) && !PlotExactMode)
        RunStopped = true;
    if (!RunStopped) {
        if (ProblemKind == KindBoundaryValue) {
            long double y = EvaluateCode(ValueCodes[1]);
            if (EvalError) RunStopped = true;
            YEnd = EvaluateCode(ValueCodes[6]);
            if (EvalError) RunStopped = true;
            TableValue(0, 1) = y;
            // The unknown start slope is first taken from the straight line through both boundary
            // points: from (0, 1) to (2, 5) it is (5 - 1) / (2 - 0) = 2.
            TableValue(0, 2) = (static_cast<long double>(YEnd) - y) /
                               (static_cast<long double>(XEnd) - XStart);
        } else {
            for (int i = 1; i <= EquationCount; ++i) {
                TableValue(0, i) = EvaluateCode(ValueCodes[i]);
                if (EvalError) RunStopped = true;
            }
        }
    }
    if (RunStopped) {
        // A StepCount of 0 makes ShowNumericalResults report an impossible calculation instead of
        // printing a table.
        StepCount = 0;
        ResultsValid = false;
        return;
    }
    if (ProblemKind == KindInitialValue && !PlotExactMode) FormTaylorPolynomial();
}

std::string TidyTaylorText(std::string text) {
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    // Negative coefficients leave "+-" behind: "1+-2*x" becomes "1-2*x".
    for (size_t at; (at = text.find("+-")) != std::string::npos;) text.replace(at, 2, "-");
    // A negative Xanf leaves "--" behind: "(x--1)" becomes "(x+1)".
    for (size_t at; (at = text.find("--")) != std::string::npos;) text.replace(at, 2, "+");
    for (size_t i = 0; i + 1 < text.size();) {
        // A 1 that ends a longer number is no unit factor: "21*x" and "0.1*x" stay, while "1*x"
        // becomes "x".
        const bool whole = i == 0 || !(std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.');
        if (text[i] == '1' && text[i + 1] == '*' && whole)
            text.erase(i, 2);
        else
            ++i;
    }
    if (text.empty()) text = "0";
    return text;
}

void FormTaylorPolynomial() {
    const int n = EquationCount;
    const std::string letters = "XYZUVW";
    AllowedLetters = letters;
    // The start values alone reach degree n - 1. Each further coefficient obtained adds one, so a
    // failure on the way keeps the shorter polynomial and its matching degree.
    TaylorDegree = n - 1;
    const long double x0 = XStart;
    // a[k] = y^(k)(x0): the start values, then f at the start, then its derivatives.
    long double a[8] = {};
    // f and its derivatives are all evaluated at this one point, so the variables must be set
    // before the first EvaluateCode.
    SetVarValue('X', x0);
    for (int i = 1; i <= 5; ++i) {
        long double v = 0;
        if (i <= n) v = TableValue(0, i);
        if (i <= n) a[i - 1] = v;
        SetVarValue(letters[i], v);
    }
    const std::string power = x0 == 0 ? "*x" : "*(x-" + NumberToText(static_cast<double>(x0)) + ")";
    std::string text;
    // The constant term is the typed text, not its number, so it may contain p or q; TaylorCode is
    // therefore compiled with these letters too.
    if (a[0] != 0) text = ValueTexts[1];
    auto addTerm = [&](long double coefficient, int k) {
        // Zero terms are left out but still count towards TaylorDegree. With x0 = 0, a value of 12
        // for k = 3 gives 12/3! and so "+2*x^3".
        if (coefficient == 0) return;
        text += "+" + NumberToText(static_cast<double>(coefficient / Factorial(k))) + power;
        if (k >= 2) text += "^" + std::to_string(k);
    };
    bool failed = false;
    for (int k = 1; k <= n && !failed; ++k) {
        if (k == n) {
            a[n] = EvaluateCode(EquationCodes[5]);
            if (EvalError) {
                failed = true;
                break;
            }
            ++TaylorDegree;
        }
        addTerm(a[k], k);
    }
    // First partial derivatives of f by x, y, y', ...
    std::array<std::string, 7> first;
    long double d1[7] = {};
    for (int i = 1; i <= n + 1 && !failed; ++i) {
        DeriveFormula(letters[i - 1], EquationCodes[5], first[i]);
        if (DeriveFailed) failed = true;
        if (!failed) d1[i] = EvaluateCode(first[i]);
        if (EvalError) failed = true;
    }
    if (!failed) {
        // The chain rule along the solution: x has slope 1, and the variable with index i has
        // slope a[i - 1]. For y' = y with y(0) = 1 this gives a[2] = 0 + 1*1 = 1.
        a[n + 1] = d1[1];
        for (int i = 2; i <= n + 1; ++i) a[n + 1] += d1[i] * a[i - 1];
        ++TaylorDegree;
        addTerm(a[n + 1], n + 1);
    }
    // Second order: the chain rule once more over the same letters.
    if (!failed) {
        auto slope = [&](int i) { return i == 1 ? 1.0L : a[i - 1]; };
        auto curvature = [&](int i) { return i == 1 ? 0.0L : a[i]; };
        long double sum = 0;
        for (int i = 1; i <= n + 1 && !failed; ++i) {
            for (int j = 1; j <= n + 1 && !failed; ++j) {
                std::string second;
                DeriveFormula(letters[j - 1], first[i], second);
                if (DeriveFailed) {
                    failed = true;
                    break;
                }
                long double v = EvaluateCode(second);
                if (EvalError) {
                    failed = true;
                    break;
                }
                // Both orders i, j and j, i are visited, so mixed partials count twice as the
                // chain rule demands. The curvature term below needs a[n + 1] from the previous
                // stage; for y' = y it alone gives a[3] = 1*a[2] = 1.
                sum += v * slope(i) * slope(j);
            }
            sum += d1[i] * curvature(i);
        }
        if (!failed) {
            a[n + 2] = sum;
            ++TaylorDegree;
            addTerm(a[n + 2], n + 2);
        }
    }
    TaylorText = TidyTaylorText(text);
    // The cut comes before the compilation, so TaylorCode is always made from the same text that
    // is printed.
    if (TaylorText.size() > 255) TaylorText.resize(255);
    EvalError = CompileFormula("PQX", TaylorText, TaylorCode);
}
