// Constants C1..Cn of an exact solution from initial values (derivatives of the basis functions
// in closed form) or from boundary points and the system's start values (basis texts evaluated).
#include "deq/constants.h"
#include <cmath>
#include <vector>
#include "deq/deq_program.h"
#include "deq/general_solution.h"
#include "deq/linear_systems.h"
#include "deq/numeric_entry.h"
#include "deq/particular_solution.h"
#include "deq/right_side.h"
#include "formula/compiler.h"
#include "platform/console.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

// Turns the free constants of a general solution into numbers and evaluates the finished solution.
// The two dialogs read and compile the conditions, ask for parameters that are new in them, and
// pass on to a set-up method that fills ConstantsMatrix and ConstantsRightSide. SolveConstants
// then solves these linear equations, puts the numbers into the solution texts and compiles them;
// ExactSolutionValue evaluates the codes left behind, so it must come last. ResultsValid is
// cleared at the start of each dialog and set-up, so an early return leaves no result marked as
// valid. Evaluations share the variable X and the flag EvalError.
std::array<std::string, 6> BoundaryXCodes;
std::string SolutionText;
FormulaCode SolutionCode;

namespace {

const std::string Letters = "yzu";

long double R(Real48 v) { return static_cast<long double>(v); }

// The value of a compiled condition; false on an evaluation error.
bool ValueOf(const FormulaCode& code, long double& v) {
    // An empty code counts as an evaluation error, so a condition without usable code stops the
    // set-up instead of entering the equations as a number.
    if (code.empty()) {
        EvalError = true;
        return false;
    }
    v = EvaluateCode(code);
    return !EvalError;
}

// Coefficients are stored by ascending power and taken from the highest down. For p = {1, 2, 3},
// top = 2 and x = 2 the value runs 3, 8, 17. A negative top gives 0.
long double Horner(const std::array<long double, 12>& p, int top, long double x) {
    long double v = 0;
    for (int i = top; i >= 0; --i) v = v * x + p[i];
    return v;
}

// Writes the general solution (step 2 of both dialogs) and the parameters in use.
void WriteGeneralSolution() {
    WriteText(" General solution:");
    WriteLine();
    if (ProblemKind > KindExactSystem) {
        std::string line = " y= " + GeneralSolutionText;
        for (int i = 1; i <= SummandCount; ++i) line += ParticularTexts[i];
        WriteText(line);
        WriteLine();
    } else {
        for (int i = 1; i <= EquationCount; ++i) {
            WriteText(std::string(" ") + Letters[i - 1] + "= " + ComponentTexts[i] + ParticularTexts[i]);
            WriteLine();
        }
    }
    if (PUsed) {
        WriteText(" p=" + NumberToText(static_cast<double>(GetVarValue('P'))));
        WriteLine();
    }
    if (QUsed) {
        WriteText(" q=" + NumberToText(static_cast<double>(GetVarValue('Q'))));
        WriteLine();
    }
    WriteLine();
}

// Reads a condition's text and compiles it with "PQ"; false after Esc.
bool ReadCondition(std::string& text, std::string& code) {
    ReadExpressionText(text);
    if (InputAborted) return false;
    // Only P and Q are admitted, so a condition cannot depend on X and gives one number for given
    // parameters. The outcome of the compilation is not looked at here; ValueOf stops at an empty
    // code later.
    CompileFormula("PQ", text, code);
    return true;
}

// Step 7 of the dialogs: only parameters that are new in the conditions are asked.
void AskNewParameters(const std::vector<const std::string*>& codes) {
    // The search for parameters reports through the same two flags that remember the known ones,
    // so these are saved and cleared first. If p is known and the conditions contain p and q, only
    // q is asked, and both flags are set again at the end.
    const bool oldP = PUsed, oldQ = QUsed;
    PUsed = QUsed = false;
    for (const std::string* c : codes) NoteParameters(*c);
    if (oldP) PUsed = false;
    if (oldQ) QUsed = false;
    AskParameters();
    PUsed = PUsed || oldP;
    QUsed = QUsed || oldQ;
    ParamsUsed = PUsed || QUsed;
}

}  // namespace

// Setting one constant to 1 and the others to 0 leaves the basis function that belongs to it:
// "C1*EXP(X)+C2*X" with k = 2 becomes "0*EXP(X)+1*X". Only a single digit after the C is read,
// which is enough for at most five constants.
std::string MakeBasisText(const std::string& text, int k) {
    std::string t = text;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == 'C' && t[i + 1] >= '0' && t[i + 1] <= '9') {
            t.replace(i, 2, t[i + 1] - '0' == k ? "1" : "0");
        }
    return t;
}

// Works in place and replaces one occurrence per constant; a constant missing from the text is
// skipped. The numbers come from ConstantValues, so the equations must have been solved before.
void SubstituteConstants(std::string& t) {
    const bool system = ProblemKind == KindExactSystem;
    for (int i = 1; i <= EquationCount; ++i) {
        const std::string name = "C" + std::to_string(i);
        const size_t at = t.find(name);
        if (at == std::string::npos) continue;
        std::string value = NumberToText(static_cast<double>(R(ConstantValues[i])));
        // In a component of a system a constant may stand behind another operator, where a bare
        // minus sign could not follow; the parentheses keep the text a valid formula.
        if (system && R(ConstantValues[i]) < 0) value = "(" + value + ")";
        t.replace(at, name.size(), value);
    }
    // A negative number behind a plus sign leaves two signs in a row. With the values 2 and -3,
    // "C1+C2*X" becomes "2+-3*X" and here "2-3*X".
    size_t at;
    while ((at = t.find("+-")) != std::string::npos) t.replace(at, 2, "-");
}

// Common last step of both set-ups, which arrive with ResultsValid false; the texts are filled in
// only if the solver has set it. A text that does not compile clears it again, and the message
// about a missing unique solution then appears as well.
void SolveConstants() {
    const int n = EquationCount;
    SolveLinearEquations(ConstantsMatrix, ConstantsRightSide, static_cast<int8_t>(n), ConstantValues);
    if (ResultsValid) {
        if (ProblemKind > KindExactSystem) {
            SolutionText = GeneralSolutionText;
            SubstituteConstants(SolutionText);
            // CompileFormula returns true on failure, hence the negation.
            ResultsValid = !CompileFormula("X", SolutionText, SolutionCode);
        } else {
            for (int i = 1; i <= n && ResultsValid; ++i) {
                std::string copy = ComponentTexts[i];
                SubstituteConstants(copy);
                ResultsValid = !CompileFormula("X", copy, ComponentCodes[i]);
            }
        }
    }
    // Item 3 of the exact menu draws the graph, so the constants are recomputed without text
    // output or waiting for a key.
    if (ExactChoice == 3) return;
    WriteLine();
    WriteText(" Partial solution:");
    WriteLine();
    WriteLine();
    if (ResultsValid) {
        for (int i = 1; i <= n; ++i) {
            WriteText(" C" + std::to_string(i) + "= " + NumberToText(static_cast<double>(R(ConstantValues[i]))));
            WriteLine();
        }
    } else {
        WriteText(" In the allowed number domain a unique solution does not exist!");
        WriteLine();
    }
    PressAnyKey();
}

// Row k states that the derivative of order k-1 at x0 has the value typed for it, and column c
// belongs to the constant Cc. The columns are therefore filled in a fixed order, real roots before
// complex pairs, which must agree with the numbering of the constants in GeneralSolutionText.
void SetUpConstantsFromInitialValues() {
    ResultsValid = false;
    const int n = EquationCount;
    long double x0 = 0;
    if (!ValueOf(ValueCodes[-1], x0)) return;
    ConstantsMatrix = ConstantsMatrixType{};
    ConstantsRightSide = ConstantsVector{};
    for (int k = 1; k <= n; ++k) {
        long double v = 0;
        if (!ValueOf(ValueCodes[k], v)) return;
        ConstantsRightSide[k] = v;
    }
    int c = 0;
    for (int r = 1; r <= RealRootCount; ++r) {
        const long double root = R(DistinctRealRoots[r].Value);
        const int m = static_cast<int>(Round(R(DistinctRealRoots[r].Multiplicity)));
        for (int j = 0; j < m; ++j) {
            ++c;
            // P holds the polynomial factor of P(x)*exp(root*x), starting as x^j. A root of
            // multiplicity m supplies m basis functions, with j from 0 to m-1.
            std::array<long double, 12> P{};
            P[j] = 1;
            for (int k = 1; k <= n; ++k) {
                const long double v = Horner(P, 11, x0);
                // The limit keeps the exponential below about 5.5e34, within the 6-byte real range
                // that ends near 1.7e38. Reaching it ends the set-up with ResultsValid still
                // false.
                if (std::fabs(root * x0) >= 80) return;
                if (c <= MaxUnknowns) ConstantsMatrix[k][c] = v * std::exp(root * x0);
                if (k == n) break;
                std::array<long double, 12> Q{};
                // The derivative of P*exp(root*x) is (root*P + P')*exp(root*x), so only the
                // polynomial has to be carried on. For root 2 and P = x the next ones are 1+2x and
                // 4+4x, which gives the column 0, 1, 4 at x0 = 0.
                for (int i = 0; i < 12; ++i) Q[i] = root * P[i] + (i + 1 < 12 ? (i + 1) * P[i + 1] : 0);
                P = Q;
            }
        }
    }
    for (int p = 1; p <= ComplexPairCount; ++p) {
        const long double a = R(ComplexRootPairs[p].Re), b = R(ComplexRootPairs[p].Im);
        const int m = static_cast<int>(Round(R(ComplexRootPairs[p].Multiplicity)));
        // All cosine functions of a pair come before its sine functions; exchanging these loops
        // would assign the solved values to the wrong constants.
        for (int part = 0; part < 2; ++part)
            for (int j = 0; j < m; ++j) {
                ++c;
                std::array<long double, 12> C{}, S{};
                (part == 0 ? C : S)[j] = 1;
                for (int k = 1; k <= n; ++k) {
                    if (std::fabs(a * x0) >= 80) return;
                    if (c <= MaxUnknowns)
                        ConstantsMatrix[k][c] = std::exp(a * x0) * (Horner(C, 11, x0) * std::cos(b * x0) +
                                                                     Horner(S, 11, x0) * std::sin(b * x0));
                    if (k == n) break;
                    std::array<long double, 12> C2{}, S2{};
                    for (int i = 0; i < 12; ++i) {
                        const long double dc = i + 1 < 12 ? (i + 1) * C[i + 1] : 0;
                        const long double ds = i + 1 < 12 ? (i + 1) * S[i + 1] : 0;
                        // Differentiating exp(a*x)*(C*cos(b*x) + S*sin(b*x)) mixes the two
                        // polynomials: sine terms feed the new cosine part with +b, cosine terms
                        // the new sine part with -b. With a = 0 and b = 2, cos(2x) turns into
                        // -2*sin(2x).
                        C2[i] = a * C[i] + b * S[i] + dc;
                        S2[i] = a * S[i] - b * C[i] + ds;
                    }
                    C = C2;
                    S = S2;
                }
            }
    }
    // The typed values belong to the whole solution, while the constants describe its homogeneous
    // part alone. Value and derivatives of each particular summand at x0 are therefore subtracted
    // from the right side.
    for (int i = 1; i <= SummandCount; ++i) {
        const long double a = R(ExponentValues[i]), b = R(FrequencyValues[i]);
        const int D = ResonanceOrder[i] + SummandDegree[i];
        std::array<long double, 12> C{}, S{};
        // Cosine coefficients occupy the places 0..10 and sine coefficients start at 11, so j must
        // not go beyond 10.
        for (int j = 0; j <= D && j <= 10; ++j) {
            C[j] = R(ParticularCoefficients[i][j]);
            S[j] = R(ParticularCoefficients[i][11 + j]);
        }
        for (int k = 1; k <= n; ++k) {
            if (std::fabs(a * x0) >= 80) return;
            ConstantsRightSide[k] = R(ConstantsRightSide[k]) -
                                    std::exp(a * x0) * (Horner(C, D, x0) * std::cos(b * x0) + Horner(S, D, x0) * std::sin(b * x0));
            std::array<long double, 12> C2{}, S2{};
            for (int j = 0; j <= D; ++j) {
                const long double dc = j < D ? (j + 1) * C[j + 1] : 0;
                const long double ds = j < D ? (j + 1) * S[j + 1] : 0;
                C2[j] = a * C[j] + b * S[j] + dc;
                S2[j] = a * S[j] - b * C[j] + ds;
            }
            C = C2;
            S = S2;
        }
    }
    SolveConstants();
}

// Builds the equations by evaluating basis texts instead of derivatives. A system uses one common
// x0 and one row per component; a single equation uses one row per point (x, y).
void SetUpConstantsFromPoints() {
    ResultsValid = false;
    const int n = EquationCount;
    ConstantsMatrix = ConstantsMatrixType{};
    ConstantsRightSide = ConstantsVector{};
    if (ProblemKind == KindExactSystem) {
        long double x0 = 0;
        if (!ValueOf(ValueCodes[-1], x0)) return;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                FormulaCode code;
                if (CompileFormula("X", MakeBasisText(ComponentTexts[i], j), code)) return;
                SetVarValue('X', x0);
                const long double v = EvaluateCode(code);
                if (EvalError) return;
                ConstantsMatrix[i][j] = v;
            }
            long double b = 0;
            if (!ValueOf(ValueCodes[i], b)) return;
            if (!ParticularTexts[i].empty()) {
                // The code stays in ParticularCodes, where ExactSolutionValue needs it for this
                // component.
                if (CompileFormula("X", ParticularTexts[i], ParticularCodes[i])) return;
                SetVarValue('X', x0);
                b -= EvaluateCode(ParticularCodes[i]);
                if (EvalError) return;
            }
            ConstantsRightSide[i] = b;
        }
    } else {
        // The basis functions are the same at every point, so they are compiled once before the
        // loop over the points.
        std::array<FormulaCode, 6> basis;
        for (int j = 1; j <= n; ++j)
            if (CompileFormula("X", MakeBasisText(GeneralSolutionText, j), basis[j])) return;
        for (int i = 1; i <= n; ++i) {
            long double x = 0, y = 0;
            if (!ValueOf(BoundaryXCodes[i], x) || !ValueOf(ValueCodes[i], y)) return;
            // X is set after the conditions have been evaluated and then serves the particular
            // summands and the whole matrix row of this point.
            SetVarValue('X', x);
            for (int s = 1; s <= SummandCount; ++s) {
                if (ParticularCodes[s].empty()) continue;
                y -= EvaluateCode(ParticularCodes[s]);
                if (EvalError) return;
            }
            ConstantsRightSide[i] = y;
            for (int j = 1; j <= n; ++j) {
                ConstantsMatrix[i][j] = EvaluateCode(basis[j]);
                if (EvalError) return;
            }
        }
    }
    SolveConstants();
}

void AskInitialValues() {
    const int n = EquationCount;
    CompareMode = false;
    ResultsValid = false;
    // From here on the single equation counts as an initial-value problem, even if boundary points
    // were used before; a system keeps its kind.
    if (ProblemKind > KindExactSystem) ProblemKind = KindInitialValue;
    GotoXY(29, 2);
    TextColor(6);
    WriteText("INITIAL-VALUE PROBLEM");
    WriteLine();
    TextColor(1);
    WriteLine();
    WriteGeneralSolution();
    WriteText(" Please give the initial values (parameters p,q are allowed):");
    WriteLine();
    WriteLine();
    WriteText(" Xanf= ");
    if (!ReadCondition(ValueTexts[-1], ValueCodes[-1])) return;
    std::vector<const std::string*> codes{&ValueCodes[-1]};
    for (int k = 0; k < n; ++k) {
        WriteText(" ");
        if (ProblemKind > KindExactSystem) {
            WriteText("Y" + std::string(k, '\''));
            GotoXY(n + 4, WhereY());
        } else {
            WriteText(std::string(1, Letters[k]));
        }
        WriteText("= ");
        if (!ReadCondition(ValueTexts[k + 1], ValueCodes[k + 1])) return;
        codes.push_back(&ValueCodes[k + 1]);
    }
    // The codes may contain p and q, so the parameters need their values before the set-up
    // evaluates the conditions.
    AskNewParameters(codes);
    // A single equation has conditions on derivatives and needs the closed form. A system gives
    // each component's value at the same x, which the evaluation of basis texts covers.
    if (ProblemKind > KindExactSystem) SetUpConstantsFromInitialValues();
    else SetUpConstantsFromPoints();
}

void AskBoundaryPoints() {
    const int n = EquationCount;
    CompareMode = false;
    ResultsValid = false;
    ProblemKind = KindBoundaryValue;
    GotoXY(31, 2);
    TextColor(6);
    WriteText("BOUNDARY-VALUE PROBLEM");
    WriteLine();
    TextColor(1);
    WriteLine();
    WriteGeneralSolution();
    WriteText(" Please give " + std::to_string(n) + " point(s) (parameters p,q are allowed):");
    WriteLine();
    WriteLine();
    std::vector<const std::string*> codes;
    for (int i = 1; i <= n; ++i) {
        TextColor(4);
        WriteText(" " + std::to_string(i) + ":");
        TextColor(1);
        WriteText("    X= ");
        const int column = WhereX(), row = WhereY();
        if (!ReadCondition(BoundaryXTexts[i], BoundaryXCodes[i])) return;
        // The input ends on the next line; Y= follows the x text on its own line.
        if (WhereY() > row) GotoXY(column + static_cast<int>(BoundaryXTexts[i].size()), WhereY() - 1);
        WriteText("       Y= ");
        if (!ReadCondition(ValueTexts[i], ValueCodes[i])) return;
        WriteLine();
        codes.push_back(&BoundaryXCodes[i]);
        codes.push_back(&ValueCodes[i]);
    }
    AskNewParameters(codes);
    SetUpConstantsFromPoints();
}

// For a single equation the component is ignored. A failure returns 0, which is also a possible
// value, so callers must look at EvalError.
long double ExactSolutionValue(int component, long double x) {
    SetVarValue('X', x);
    if (ProblemKind > KindExactSystem) {
        long double v = EvaluateCode(SolutionCode);
        if (EvalError) return 0;
        for (int s = 1; s <= SummandCount; ++s) {
            SetVarValue('X', x);
            v += EvaluateCode(ParticularCodes[s]);
            if (EvalError) return 0;
        }
        return v;
    }
    long double v = EvaluateCode(ComponentCodes[component]);
    if (EvalError) return 0;
    if (!ParticularTexts[component].empty()) {
        SetVarValue('X', x);
        v += EvaluateCode(ParticularCodes[component]);
    }
    return EvalError ? 0 : v;
}
