// Characteristic roots of the single equation, grouped into real roots and conjugate pairs with
// their multiplicities, and the homogeneous general solution as a formula text.
#include "deq/general_solution.h"
#include <cmath>
#include "deq/deq_program.h"
#include "deq/particular_solution.h"
#include "deq/right_side.h"
#include "formula/compiler.h"
#include "platform/console.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

// Turns the characteristic polynomial of the single equation into a solution text.
// BuildGeneralSolution finds the roots, lets ClassifyRoots group them into the two tables, writes
// the homogeneous part from these tables and then adds one particular text for each summand of the
// right side. The stages communicate through globals, so their order is fixed, and
// GeneralSolutionValid must already be true on entry. Any failure clears that flag. The tables are
// used from index 1; entry 0 stays unused.
RootList CharRoots{};
std::array<RealRootEntry, 6> DistinctRealRoots{};
std::array<ComplexPairEntry, 6> ComplexRootPairs{};
uint8_t RealRootCount = 0;
uint8_t ComplexPairCount = 0;
std::string GeneralSolutionText;

namespace {

long double R(Real48 v) { return static_cast<long double>(v); }
std::string Text(long double v) { return NumberToText(static_cast<double>(v)); }

// "(Ck+Ck+1*x+Ck+2*x^2...)" for multiplicity m, or "Ck" for m = 1; k advances.
std::string ConstantPolynomial(int m, int& k, bool brackets) {
    std::string t;
    // The counter is taken by reference, so the numbering runs on from one root to the next.
    // Multiplicity 3 starting at k = 2 gives "(C2+C3*x+C4*x^2)" and leaves k at 5.
    if (m == 1) return "C" + std::to_string(k++);
    if (brackets) t += "(";
    for (int j = 1; j <= m; ++j) {
        if (j > 1) t += "+";
        t += "C" + std::to_string(k++);
        if (j > 1) t += "*x";
        if (j > 2) t += "^" + std::to_string(j - 1);
    }
    if (brackets) t += ")";
    return t;
}

// The factor of x inside exp( ): "2*", "", "-".
std::string ExpFactor(const std::string& r) {
    if (r == "1") return "";
    if (r == "-1") return "-";
    return r + "*";
}

}  // namespace

// Compares each root only with the entry stored last, so equal roots have to stand next to each
// other in CharRoots. The comparison is exact, without a tolerance.
void ClassifyRoots() {
    const int n = EquationCount;
    for (int k = 1; k <= 5; ++k) {
        DistinctRealRoots[k].Multiplicity = 1;
        ComplexRootPairs[k].Multiplicity = 1;
    }
    int real = 0, pairs = 0;
    for (int i = 1; i <= n; ++i) {
        const ComplexRoot& z = CharRoots[i];
        if (z.Im == 0) {
            // The roots 2, 2, -1 yield two entries: 2 with multiplicity 2 and -1 with multiplicity
            // 1.
            if (real == 0 || static_cast<long double>(z.Re) != R(DistinctRealRoots[real].Value)) {
                ++real;
                DistinctRealRoots[real].Value = z.Re;
                DistinctRealRoots[real].Multiplicity = 1;
            } else {
                DistinctRealRoots[real].Multiplicity = R(DistinctRealRoots[real].Multiplicity) + 1;
            }
        } else {
            if (pairs == 0 || static_cast<long double>(z.Re) != R(ComplexRootPairs[pairs].Re) ||
                static_cast<long double>(z.Im) != -R(ComplexRootPairs[pairs].Im)) {
                ++pairs;
                ComplexRootPairs[pairs].Re = z.Re;
                ComplexRootPairs[pairs].Im = z.Im;
                ComplexRootPairs[pairs].Multiplicity = 1;
            } else {
                ComplexRootPairs[pairs].Multiplicity = R(ComplexRootPairs[pairs].Multiplicity) + 1;
            }
            ++i;  // its conjugate
        }
    }
    RealRootCount = static_cast<uint8_t>(real);
    ComplexPairCount = static_cast<uint8_t>(pairs);
}

// Works on the rounded texts: a root that prints as "0" loses its exp factor, and with it the
// brackets. A double root 0 and a simple root -1 give "C1+C2*x+C3*exp(-x)".
std::string HomogeneousSolutionText() {
    std::string t;
    int k = 1;
    for (int r = 1; r <= RealRootCount; ++r) {
        const std::string R0 = Text(R(DistinctRealRoots[r].Value));
        const int m = static_cast<int>(Round(R(DistinctRealRoots[r].Multiplicity)));
        if (!t.empty()) t += "+";
        if (R(DistinctRealRoots[r].Multiplicity) == 1) t += "C" + std::to_string(k++);
        else t += ConstantPolynomial(m, k, R0 != "0");
        if (R0 != "0") t += "*exp(" + ExpFactor(R0) + "x)";
    }
    for (int p = 1; p <= ComplexPairCount; ++p) {
        const std::string A = Text(R(ComplexRootPairs[p].Re));
        const std::string B = Text(R(ComplexRootPairs[p].Im));
        const int m = static_cast<int>(Round(R(ComplexRootPairs[p].Multiplicity)));
        if (!t.empty()) t += "+";
        // Opens a bracket around the cosine and sine parts that is closed under the same condition
        // below. The pair -1 ± 2i gives "exp(-x)*(C1*cos(2*x)+C2*sin(2*x))".
        if (A != "0") t += "exp(" + ExpFactor(A) + "x)*(";
        const std::string b1 = B == "1" ? "" : (B == "-1" ? "-" : B);
        const std::string star = (b1.empty() || b1 == "-") ? "" : "*";
        // Each pair takes 2m constants, the cosine polynomial first. Together with the real roots
        // this uses up C1..Cn.
        t += ConstantPolynomial(m, k, true) + "*cos(" + b1 + star + "x)+";
        t += ConstantPolynomial(m, k, true) + "*sin(" + b1 + star + "x)";
        if (A != "0") t += ")";
    }
    return t;
}

void BuildGeneralSolution() {
    if (InputAborted) return;
    if (!GeneralSolutionValid) {
        // Pauses only if something is on the screen that would otherwise vanish unread.
        if (ExactChoice == 2 && WhereY() > 1) PressAnyKey();
        return;
    }
    const int n = EquationCount;
    FindPolynomialRoots(static_cast<int16_t>(n), CharPolyCoefficients, CharRoots);
    // A broken-off or failed root search leaves an incomplete list: no solution is built from it.
    if (CalcError) {
        GeneralSolutionValid = false;
        if (ExactChoice == 2 || ExactChoice == 8) {
            WriteText(" The allowed number domain was left!");
            WriteLine();
            WriteLine();
            PressAnyKey();
        }
        return;
    }
    ClassifyRoots();
    // Done after the grouping, which still needs the signs of the imaginary parts, and before the
    // text, so that no negative frequency is printed.
    for (int p = 1; p <= ComplexPairCount; ++p) ComplexRootPairs[p].Im = std::fabs(R(ComplexRootPairs[p].Im));
    GeneralSolutionText = HomogeneousSolutionText();
    // The text of summand i has to exist before it is compiled. If no particular solution is found
    // the loop ends, and the closing block below reports it.
    for (int i = 1; i <= SummandCount; ++i) {
        FindParticularSolution(i);
        if (!GeneralSolutionValid) break;
        const bool error = CompileFormula("X", ParticularTexts[i], ParticularCodes[i]);
        // A text of 255 characters or more is refused even when it compiles, and the whole
        // solution then counts as absent.
        if (error || ParticularTexts[i].size() >= 255) {
            GeneralSolutionValid = false;
            if (ExactChoice == 2 || ExactChoice == 8) {
                WriteText(" Your problem could not be solved!");
                WriteLine();
                PressAnyKey();
            }
            return;
        }
    }
    // Only these two menu choices show the result; for others the texts and flags are updated
    // silently.
    if (ExactChoice == 2 || ExactChoice == 8) {
        ClrEol();
        WriteLine();
        if (GeneralSolutionValid) {
            WriteText(" General solution:       ");
            WriteLine();
            std::string line = " y= " + GeneralSolutionText;
            for (int i = 1; i <= SummandCount; ++i) line += ParticularTexts[i];
            WriteText(line);
            WriteLine();
        } else {
            WriteText(" The allowed number domain was left!");
            WriteLine();
            WriteLine();
        }
        PressAnyKey();
    }
}
