// Two-phase tableau simplex: the tableau is built from the typed texts for the current p, phase
// one drives the implicit artificial variables out of the basis, phase two optimises.
#include "chapters/linprog/simplex.h"

#include <algorithm>
#include <cmath>

#include "chapters/linprog/linprog_chapter.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "shell/menus.h"
#include "shell/value_input.h"

namespace {

Real48& ParameterP() { return VarValues[VarIndex('P')]; }

bool IsArtificial(const LinearProgram& lp, int column) { return column > lp.TableauColumns; }

// The cost of a basic variable; an artificial one costs nothing.
long double BasisCost(const LinearProgram& lp, int r) {
    int b = lp.Basis[r];
    if (b < 1 || IsArtificial(lp, b)) return 0;
    return lp.Cost[b];
}

// Inserts "0 " before the last element of a line.
void InsertZeroBeforeLast(std::string& line) {
    // The line ends in a blank; the last element starts after the blank before that one.
    size_t end = line.size() - 1;
    size_t blank = line.rfind(' ', end == 0 ? 0 : end - 1);
    size_t at = (blank == std::string::npos || end == 0) ? 0 : blank + 1;
    line.insert(at, "0 ");
}

// Compiles an element with the letter p and evaluates it, rounded to a 6-byte real as every
// typed number is kept; false on an error.
bool EvaluateElement(const std::string& element, long double& value) {
    FormulaCode code;
    if (CompileFormula("p", element, code)) return false;
    long double v = EvaluateCode(code);
    if (EvalError) return false;
    value = static_cast<long double>(Real48(v));
    return true;
}

// The tests for 0 of a computed value against the sizes behind it.
long double ZeroBand(const LPSize& size) {
    return std::max(LPRoundingZero * size.Bound, LPRelativeZero * size.Typed);
}
bool IsZero(long double value, const LPSize& size) { return std::fabs(value) <= ZeroBand(size); }
bool IsPositive(long double value, const LPSize& size) { return value > ZeroBand(size); }
bool IsNegative(long double value, const LPSize& size) { return value < -ZeroBand(size); }

// The sizes of a typed number.
LPSize TypedSize(long double value) { return {std::fabs(value), std::fabs(value)}; }

// The sizes of a sum after a term of size factor times term.
void TakeIn(LPSize& size, long double factor, const LPSize& term) {
    size.Bound = std::max(size.Bound, factor * term.Bound);
    size.Typed = std::max(size.Typed, factor * term.Typed);
}

bool PositiveEntry(const LinearProgram& lp, int r, int s) {
    return IsPositive(lp.Tableau[r][s], lp.TableauSize[r][s]);
}

// A candidate of the pricing with the reduced cost d replaces the one found so far (best, in
// column PivotColumn): the first candidate under Bland's rule, else the most negative, the first
// of equal ones.
bool BetterCandidate(const LinearProgram& lp, long double d, long double best) {
    if (lp.PivotColumn == 0) return true;
    return !lp.BlandRule && d < best;
}

}  // namespace

int CountLPConstraints(const LinearProgram& lp) {
    int m = 0;
    while (m < LPMaxConstraints && !lp.ProgramLines[m + 1].empty()) ++m;
    return m;
}

int CountLPElements(const std::string& line) {
    int count = 0;
    for (size_t i = 1; i < line.size(); ++i)
        if (line[i] == ' ') ++count;
    return count;
}

std::vector<std::string> SplitLPElements(const std::string& line) {
    std::vector<std::string> elements;
    std::string element;
    for (char c : line) {
        if (c != ' ') {
            element += c;
        } else if (!element.empty()) {
            elements.push_back(element);
            element.clear();
        }
    }
    if (!element.empty()) elements.push_back(element);
    return elements;
}

int CountLPVariables(const LinearProgram& lp) {
    int columns = 0;
    int m = CountLPConstraints(lp);
    for (int r = 1; r <= m; ++r) columns = std::max(columns, CountLPElements(lp.ProgramLines[r]));
    return std::max(columns - 1, 0);
}

void ScanLPParameter(const LinearProgram& lp) {
    ParamsUsed = false;
    // Line 0 and every constraint line, the last one included.
    int last = CountLPConstraints(lp);
    for (int i = 0; i <= last && !ParamsUsed; ++i) {
        const std::string& s = lp.ProgramLines[i];
        for (size_t k = 0; k < s.size(); ++k) {
            char c = s[k];
            if (c != 'P' && c != 'p') continue;
            bool counts = k + 1 == s.size() || (s[k + 1] != 'I' && s[k + 1] != 'i');  // not pi
            if (counts && k >= 2 && (s[k - 1] == 'X' || s[k - 1] == 'x')) counts = false;  // exp
            if (counts) {
                ParamsUsed = true;
                break;
            }
        }
    }
}

void BuildSimplexTableau(LinearProgram& lp) {
    if (lp.ParameterKnown) lp.ParameterKnown = ParamsUsed;
    ScanLPParameter(lp);
    if (ParamsUsed && !lp.ParameterKnown && MenuChoice != '8') {
        do {
            WriteLine();
            WriteText(" Parameter specialization: p= ");
            Real48 p;
            ReadConstantExpression(p);
            if (!InputAborted) ParameterP() = p;
        } while (InputAborted);
    }
    FillSimplexTableau(lp);
}

void FillSimplexTableau(LinearProgram& lp) {
    lp.Feasible = true;
    lp.Unbounded = false;
    lp.CycleCount = 0;
    lp.Stop = LPStop::None;
    lp.Cost.fill(0);
    lp.ColumnOrigin.fill(0);
    for (auto& row : lp.Tableau) row.fill(0);
    int m = CountLPConstraints(lp);
    lp.ConstraintCount = static_cast<int16_t>(m);
    int columns = 0;
    for (int r = 1; r <= m; ++r) columns = std::max(columns, CountLPElements(lp.ProgramLines[r]));
    // Short lines are filled with zero coefficients.
    while (CountLPElements(lp.ProgramLines[0]) < columns - 1) lp.ProgramLines[0] += "0 ";
    for (int r = 1; r <= m; ++r)
        while (CountLPElements(lp.ProgramLines[r]) < columns) InsertZeroBeforeLast(lp.ProgramLines[r]);
    lp.TableauColumns = static_cast<int16_t>(columns - 1);
    lp.VariableCount = lp.TableauColumns;
    const int n = lp.VariableCount;
    if (m < 1 || n < 1) {
        lp.Feasible = false;
        return;
    }
    std::vector<std::string> objective = SplitLPElements(lp.ProgramLines[0]);
    if (static_cast<int>(objective.size()) < n) {
        lp.Feasible = false;
        return;
    }
    for (int j = 1; j <= n; ++j) {
        if (!EvaluateElement(objective[j - 1], lp.Cost[j])) {
            lp.Feasible = false;
            return;
        }
    }
    for (int r = 1; r <= m; ++r) {
        std::vector<std::string> elements = SplitLPElements(lp.ProgramLines[r]);
        if (static_cast<int>(elements.size()) < n + 1) {
            lp.Feasible = false;
            return;
        }
        for (int j = 1; j <= n + 1; ++j) {
            long double& target = j <= n ? lp.Tableau[r][j] : lp.Rhs[r];
            if (!EvaluateElement(elements[j - 1], target)) {
                lp.Feasible = false;
                return;
            }
        }
    }
}

void FindUnitColumns(LinearProgram& lp) {
    const int m = lp.ConstraintCount;
    for (int r = 1; r <= m; ++r) lp.Basis[r] = 0;
    for (int s = 1; s <= lp.TableauColumns; ++s) {
        int ones = 0, row = 0;
        bool unit = true;
        for (int r = 1; r <= m && unit; ++r) {
            long double t = lp.Tableau[r][s];
            if (t == 1) {
                ++ones;
                row = r;
            } else if (t != 0) {
                unit = false;
            }
        }
        if (unit && ones == 1) lp.Basis[row] = static_cast<int16_t>(s);
    }
}

void AddArtificialVariables(LinearProgram& lp) {
    int next = lp.TableauColumns;
    for (int r = 1; r <= lp.ConstraintCount; ++r)
        if (lp.Basis[r] == 0) lp.Basis[r] = static_cast<int16_t>(++next);
}

bool PriceSimplex(LinearProgram& lp) {
    const int m = lp.ConstraintCount;
    const int columns = lp.TableauColumns;
    lp.Phase1Min = 0;
    lp.Phase2Min = 0;
    lp.PivotColumn = 0;
    lp.PhaseOne = false;
    for (int r = 1; r <= m; ++r)
        if (IsArtificial(lp, lp.Basis[r])) lp.PhaseOne = true;
    for (int s = 1; s <= columns; ++s) {
        lp.ReducedCost[s] = -lp.Cost[s];
        lp.Phase1Row[s] = 0;
    }
    bool priceObjective = !lp.PhaseOne;
    if (lp.PhaseOne) {
        long double best = 0;
        for (int s = 1; s <= columns; ++s) {
            long double sum = 0;
            LPSize size;
            // A column enters only when an artificial row limits it; otherwise its negative
            // cost is what is left of a cancellation, since the sum of the artificial variables
            // cannot fall without end.
            bool limited = false;
            for (int r = 1; r <= m; ++r) {
                if (!IsArtificial(lp, lp.Basis[r])) continue;
                sum += lp.Tableau[r][s];
                TakeIn(size, 1, lp.TableauSize[r][s]);
                if (PositiveEntry(lp, r, s)) limited = true;
            }
            lp.Phase1Row[s] = -sum;
            if (limited && IsNegative(-sum, size) && BetterCandidate(lp, -sum, best)) {
                best = -sum;
                lp.PivotColumn = static_cast<int16_t>(s);
            }
        }
        lp.Phase1Min = best;
        if (lp.PivotColumn == 0) {
            // Phase one is optimal: an artificial variable above 0 means no feasible solution.
            long double left = 0;
            for (int r = 1; r <= m; ++r)
                if (IsArtificial(lp, lp.Basis[r]) && IsPositive(lp.Rhs[r], lp.RhsSize[r])) left += lp.Rhs[r];
            lp.Objective = static_cast<long double>(lp.Objective) - left;
            if (left == 0) {
                DriveOutArtificials(lp);
                lp.PhaseOne = false;
                priceObjective = true;
            }
        }
    }
    if (priceObjective) {
        long double best = 0;
        for (int s = 1; s <= columns; ++s) {
            long double d = -lp.Cost[s];
            LPSize size = TypedSize(lp.Cost[s]);
            for (int r = 1; r <= m; ++r) {
                const long double c = BasisCost(lp, r);
                if (c == 0) continue;
                d += c * lp.Tableau[r][s];
                TakeIn(size, std::fabs(c), lp.TableauSize[r][s]);
            }
            lp.ReducedCost[s] = d;
            if (IsNegative(d, size) && BetterCandidate(lp, d, best)) {
                best = d;
                lp.PivotColumn = static_cast<int16_t>(s);
            }
        }
        lp.Phase2Min = best;
    }
    return !(lp.PivotColumn != 0 && static_cast<long double>(lp.Objective) >= 0);
}

void DriveOutArtificials(LinearProgram& lp) {
    const int m = lp.ConstraintCount;
    for (int r = 1; r <= m; ++r) {
        if (!IsArtificial(lp, lp.Basis[r])) continue;
        // The artificial variable stands at 0; its row's right side is a remainder.
        lp.Rhs[r] = 0;
        lp.RhsSize[r] = LPSize{};
        int column = 0;
        long double largest = 0;
        for (int s = 1; s <= lp.TableauColumns; ++s) {
            const long double t = std::fabs(lp.Tableau[r][s]);
            if (!IsZero(t, lp.TableauSize[r][s]) && t > largest) {
                largest = t;
                column = s;
            }
        }
        if (column == 0) {
            // Every entry is 0: the row is a combination of the others.
            lp.Basis[r] = 0;
            lp.Tableau[r].fill(0);
            lp.TableauSize[r].fill(LPSize{});
            continue;
        }
        // The pivot leaves every right side as it is, since this row's is 0.
        lp.PivotRow = static_cast<int16_t>(r);
        lp.PivotColumn = static_cast<int16_t>(column);
        lp.Basis[r] = static_cast<int16_t>(column);
        PivotTableau(lp);
    }
}

bool RatioTest(LinearProgram& lp) {
    const int c = lp.PivotColumn;
    const int m = lp.ConstraintCount;
    // The smallest ratio of the rows that limit the entering variable.
    std::array<long double, LPMaxConstraints + 1> ratio{};
    long double min = LPInfinity;
    bool limited = false;
    for (int r = 1; r <= m; ++r) {
        if (!PositiveEntry(lp, r, c)) continue;  // this row does not limit the entering variable
        ratio[r] = std::max(lp.Rhs[r], 0.0L) / lp.Tableau[r][c];
        if (!limited || ratio[r] < min) min = ratio[r];
        limited = true;
    }
    lp.PivotRow = 0;
    if (!limited) {
        lp.Objective = LPInfinity;
        lp.Unbounded = true;
        return true;
    }
    // The rows of equal ratio, each with the share of its pivot in its row: a row whose pivot
    // is small beside its other entries would blow the tableau up, so it leaves only when no
    // tied row has a pivot far larger.
    const long double tie = LPRelativeZero * min;
    std::array<long double, LPMaxConstraints + 1> share{};
    long double bestShare = 0;
    for (int r = 1; r <= m; ++r) {
        if (!PositiveEntry(lp, r, c) || ratio[r] > min + tie) continue;
        long double largest = 0;
        for (int s = 1; s <= lp.TableauColumns; ++s) largest = std::max(largest, std::fabs(lp.Tableau[r][s]));
        share[r] = lp.Tableau[r][c] / largest;
        bestShare = std::max(bestShare, share[r]);
    }
    // One seed from the clock per test serves all its ties: a calculation that read the clock
    // again and again between its looks at the keyboard would look like a program waiting idle.
    bool seeded = false;
    for (int r = 1; r <= m; ++r) {
        if (share[r] == 0 || share[r] < LPPivotShare * bestShare) continue;
        if (lp.PivotRow == 0) {
            lp.PivotRow = static_cast<int16_t>(r);
        } else if (lp.BlandRule) {
            // Bland's rule: of equal ratios, the basic variable with the lowest number leaves.
            if (lp.Basis[r] < lp.Basis[lp.PivotRow]) lp.PivotRow = static_cast<int16_t>(r);
        } else {
            // A tie: the later row wins with probability one half.
            if (!seeded) Randomize();
            seeded = true;
            if (Random(2) == 1) lp.PivotRow = static_cast<int16_t>(r);
        }
    }
    lp.Basis[lp.PivotRow] = static_cast<int16_t>(c);
    return false;
}

void PivotTableau(LinearProgram& lp) {
    const int p = lp.PivotRow, c = lp.PivotColumn;
    const int columns = lp.TableauColumns;
    auto& T = lp.Tableau;
    auto& size = lp.TableauSize;
    const long double pivot = T[p][c];
    const long double magnitude = std::fabs(pivot);
    // Row p is divided: its bounds by the pivot, its typed sizes by the pivot's typed size (a
    // pivot below its typed size has shrunk with its whole row), never below the new values.
    const long double typedPivot = std::max(size[p][c].Typed, magnitude);
    auto divide = [&](long double& value, LPSize& sz) {
        value /= pivot;
        sz.Bound /= magnitude;
        sz.Typed = std::max(sz.Typed / typedPivot, std::fabs(value));
    };
    for (int s = 1; s <= columns; ++s)
        if (s != c) divide(T[p][s], size[p][s]);
    divide(lp.Rhs[p], lp.RhsSize[p]);
    T[p][c] = 1;
    size[p][c] = TypedSize(1);
    // Every other row takes in f times row p.
    auto subtract = [&](long double& value, LPSize& sz, long double f, long double pValue, const LPSize& pSize) {
        if (pValue == 0 && pSize.Bound == 0) return;  // an exact 0 (another basic column) changes nothing
        value -= pValue * f;
        TakeIn(sz, std::fabs(f), pSize);
        sz.Typed = std::max(sz.Typed, std::fabs(value));
        if (IsZero(value, sz)) value = 0;
    };
    for (int r = 1; r <= lp.ConstraintCount; ++r) {
        if (r == p) continue;
        const long double f = T[r][c];
        if (f == 0) continue;
        for (int s = 1; s <= columns; ++s)
            if (s != c) subtract(T[r][s], size[r][s], f, T[p][s], size[p][s]);
        subtract(lp.Rhs[r], lp.RhsSize[r], f, lp.Rhs[p], lp.RhsSize[p]);
        T[r][c] = 0;
        size[r][c] = LPSize{};
    }
}

void RunSimplex(LinearProgram& lp) {
    const int m = lp.ConstraintCount;
    const int n = lp.VariableCount;
    if (!lp.IsMaximum)
        for (int j = 1; j <= n; ++j) lp.Cost[j] = -lp.Cost[j];
    // A free variable x_i is split into x_i - x_k with a negated column k.
    int columns = n;
    for (int i = 1; i <= n; ++i) {
        if (lp.NonNegative[i]) continue;
        const int k = ++columns;
        lp.ColumnOrigin[k] = static_cast<uint8_t>(i);
        // The flags of variables 1..15 are the user's declaration and stay so; a negative-part
        // column that shares such a number is marked by ColumnOrigin alone.
        if (k > LPMaxVariables) lp.NonNegative[k] = false;
        lp.Cost[k] = -lp.Cost[i];
        for (int r = 1; r <= m; ++r) lp.Tableau[r][k] = -lp.Tableau[r][i];
    }
    for (int r = 1; r <= m; ++r) {
        if (lp.Relation[r] == '3') continue;
        const int k = ++columns;
        lp.Tableau[r][k] = lp.Relation[r] == '2' ? -1 : 1;
    }
    lp.TableauColumns = static_cast<int16_t>(columns);
    for (int r = 1; r <= m; ++r) {
        if (!(lp.Rhs[r] < 0)) continue;
        lp.Rhs[r] = -lp.Rhs[r];
        for (int s = 1; s <= columns; ++s) lp.Tableau[r][s] = -lp.Tableau[r][s];
    }
    // The typed numbers are their own sizes.
    for (int r = 1; r <= m; ++r) {
        lp.RhsSize[r] = TypedSize(lp.Rhs[r]);
        for (int s = 1; s <= columns; ++s) lp.TableauSize[r][s] = TypedSize(lp.Tableau[r][s]);
    }
    lp.Feasible = false;  // the end flag of the iterations
    lp.Unbounded = false;
    lp.Stop = LPStop::None;
    lp.Objective = 0;
    lp.StalledSteps = 0;
    lp.BlandRule = false;
    FindUnitColumns(lp);
    AddArtificialVariables(lp);
    while (!lp.Feasible) {
        if (BreakOffRequested()) {
            lp.Stop = LPStop::BrokenOff;
            break;
        }
        if (PriceSimplex(lp)) {
            lp.Feasible = true;
            break;
        }
        if (lp.CycleCount >= LPMaxCycles) {
            lp.Stop = LPStop::TooManySteps;
            break;
        }
        ++lp.CycleCount;
        if (RatioTest(lp)) {
            lp.Feasible = true;
            break;
        }
        // A leaving row with right side 0 leaves every value, and the objective, as it was.
        if (lp.Rhs[lp.PivotRow] == 0) {
            if (++lp.StalledSteps >= LPStallSteps) lp.BlandRule = true;
        } else {
            lp.StalledSteps = 0;
            lp.BlandRule = false;
        }
        PivotTableau(lp);
    }
    // The outcome.
    if (lp.Stop != LPStop::None) {
        lp.Feasible = false;
        return;
    }
    if (lp.Unbounded) return;
    if (static_cast<long double>(lp.Objective) < 0) {
        lp.Feasible = false;
        return;
    }
    long double objective = 0;
    for (int r = 1; r <= m; ++r) {
        if (IsArtificial(lp, lp.Basis[r])) {
            // Driven out after phase one; kept as a guard.
            if (IsPositive(lp.Rhs[r], lp.RhsSize[r])) {
                lp.Feasible = false;
                return;
            }
            continue;
        }
        if (lp.Basis[r] < 1) continue;
        if (IsZero(lp.Rhs[r], lp.RhsSize[r])) lp.Rhs[r] = 0;
        objective += BasisCost(lp, r) * lp.Rhs[r];
        // The values are results: kept as 6-byte reals, as they are shown.
        lp.Rhs[r] = static_cast<long double>(Real48(lp.Rhs[r]));
    }
    lp.Objective = objective;
}

long double LPVariableValue(const LinearProgram& lp, int i) {
    long double value = 0;
    for (int r = 1; r <= lp.ConstraintCount; ++r) {
        int b = lp.Basis[r];
        if (b < 1 || IsArtificial(lp, b)) continue;
        if (b == i) value += lp.Rhs[r];
        if (b > lp.VariableCount && lp.ColumnOrigin[b] == i) value -= lp.Rhs[r];
    }
    return value;
}

void SolveLinearProgram(LinearProgram& lp) {
    BuildSimplexTableau(lp);
    if (lp.Feasible) RunSimplex(lp);
    MenuChoice = '1';
    ReportLinearProgram(lp);
}
