// Two-phase tableau simplex: the tableau is built from the typed texts for the current p, phase
// one drives the implicit artificial variables out of the basis, phase two optimises.
#include "chapters/linprog/simplex.h"

#include <algorithm>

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

// Compiles an element with the letter p and evaluates it; false on an error.
bool EvaluateElement(const std::string& element, Real48& value) {
    FormulaCode code;
    if (CompileFormula("p", element, code)) return false;
    long double v = EvaluateCode(code);
    if (EvalError) return false;
    value = v;
    return true;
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
    for (auto& c : lp.Cost) c = 0;
    lp.ColumnOrigin.fill(0);
    for (auto& row : lp.Tableau)
        for (auto& t : row) t = 0;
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
            Real48& target = j <= n ? lp.Tableau[r][j] : lp.Rhs[r];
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
        lp.ReducedCost[s] = -static_cast<long double>(lp.Cost[s]);
        lp.Phase1Row[s] = 0;
    }
    bool phaseOneOptimal = false;
    if (lp.PhaseOne) {
        for (int s = 1; s <= columns; ++s) {
            long double sum = 0;
            for (int r = 1; r <= m; ++r)
                if (IsArtificial(lp, lp.Basis[r])) sum += lp.Tableau[r][s];
            lp.Phase1Row[s] = -sum;
            if (static_cast<long double>(lp.Phase1Row[s]) < static_cast<long double>(lp.Phase1Min)) {
                lp.Phase1Min = lp.Phase1Row[s];
                lp.PivotColumn = static_cast<int16_t>(s);
            }
        }
        if (static_cast<long double>(lp.Phase1Min) == 0) {
            phaseOneOptimal = true;
            for (int r = 1; r <= m; ++r)
                if (IsArtificial(lp, lp.Basis[r]))
                    lp.Objective = static_cast<long double>(lp.Objective) - static_cast<long double>(lp.Rhs[r]);
        }
    }
    if (!lp.PhaseOne || (phaseOneOptimal && static_cast<long double>(lp.Objective) == 0)) {
        for (int s = 1; s <= columns; ++s) {
            long double d = -static_cast<long double>(lp.Cost[s]);
            for (int r = 1; r <= m; ++r)
                if (!IsArtificial(lp, lp.Basis[r])) d += BasisCost(lp, r) * lp.Tableau[r][s];
            lp.ReducedCost[s] = d;
            if (static_cast<long double>(lp.ReducedCost[s]) < static_cast<long double>(lp.Phase2Min)) {
                lp.Phase2Min = lp.ReducedCost[s];
                lp.PivotColumn = static_cast<int16_t>(s);
            }
        }
    }
    return !(lp.PivotColumn != 0 && static_cast<long double>(lp.Objective) >= 0);
}

bool RatioTest(LinearProgram& lp) {
    const int c = lp.PivotColumn;
    Real48 min = LPInfinity;
    lp.PivotRow = 0;
    for (int r = 1; r <= lp.ConstraintCount; ++r) {
        long double t = lp.Tableau[r][c];
        if (!(t > 0)) continue;  // this row does not limit the entering variable
        Real48 ratio = static_cast<long double>(lp.Rhs[r]) / t;
        long double q = ratio, best = min;
        if (lp.PivotRow != 0 && q == best) {
            // An exact tie: the later row wins with probability one half.
            Randomize();
            if (Random(2) == 1) lp.PivotRow = static_cast<int16_t>(r);
        } else if (lp.PivotRow == 0 || q < best) {
            min = ratio;
            lp.PivotRow = static_cast<int16_t>(r);
        }
    }
    if (lp.PivotRow == 0) {
        lp.Objective = LPInfinity;
        lp.Unbounded = true;
        return true;
    }
    lp.Basis[lp.PivotRow] = static_cast<int16_t>(c);
    return false;
}

void PivotTableau(LinearProgram& lp) {
    const int p = lp.PivotRow, c = lp.PivotColumn;
    const int columns = lp.TableauColumns;
    const long double pivot = lp.Tableau[p][c];
    lp.Rhs[p] = static_cast<long double>(lp.Rhs[p]) / pivot;
    for (int s = 1; s <= columns; ++s)
        if (s != c) lp.Tableau[p][s] = static_cast<long double>(lp.Tableau[p][s]) / pivot;
    lp.Tableau[p][c] = 1;
    for (int r = 1; r <= lp.ConstraintCount; ++r) {
        if (r == p) continue;
        const long double f = lp.Tableau[r][c];
        lp.Rhs[r] = static_cast<long double>(lp.Rhs[r]) - static_cast<long double>(lp.Rhs[p]) * f;
        for (int s = 1; s <= columns; ++s)
            lp.Tableau[r][s] = static_cast<long double>(lp.Tableau[r][s]) - static_cast<long double>(lp.Tableau[p][s]) * f;
    }
}

void RunSimplex(LinearProgram& lp) {
    const int m = lp.ConstraintCount;
    const int n = lp.VariableCount;
    if (!lp.IsMaximum)
        for (int j = 1; j <= n; ++j) lp.Cost[j] = -static_cast<long double>(lp.Cost[j]);
    // A free variable x_i is split into x_i - x_k with a negated column k.
    int columns = n;
    for (int i = 1; i <= n; ++i) {
        if (lp.NonNegative[i]) continue;
        const int k = ++columns;
        lp.ColumnOrigin[k] = static_cast<uint8_t>(i);
        // The flags of variables 1..15 are the user's declaration and stay so; a negative-part
        // column that shares such a number is marked by ColumnOrigin alone.
        if (k > LPMaxVariables) lp.NonNegative[k] = false;
        lp.Cost[k] = -static_cast<long double>(lp.Cost[i]);
        for (int r = 1; r <= m; ++r) lp.Tableau[r][k] = -static_cast<long double>(lp.Tableau[r][i]);
    }
    for (int r = 1; r <= m; ++r) {
        if (lp.Relation[r] == '3') continue;
        const int k = ++columns;
        lp.Tableau[r][k] = lp.Relation[r] == '2' ? -1 : 1;
    }
    lp.TableauColumns = static_cast<int16_t>(columns);
    for (int r = 1; r <= m; ++r) {
        if (!(static_cast<long double>(lp.Rhs[r]) < 0)) continue;
        lp.Rhs[r] = -static_cast<long double>(lp.Rhs[r]);
        for (int s = 1; s <= columns; ++s) lp.Tableau[r][s] = -static_cast<long double>(lp.Tableau[r][s]);
    }
    lp.Feasible = false;  // the end flag of the iterations
    lp.Unbounded = false;
    lp.Objective = 0;
    FindUnitColumns(lp);
    AddArtificialVariables(lp);
    while (!lp.Feasible) {
        if (PriceSimplex(lp)) {
            lp.Feasible = true;
            break;
        }
        ++lp.CycleCount;
        if (RatioTest(lp)) {
            lp.Feasible = true;
            break;
        }
        PivotTableau(lp);
    }
    // The outcome.
    if (lp.Unbounded) return;
    if (static_cast<long double>(lp.Objective) < 0) {
        lp.Feasible = false;
        return;
    }
    // Phase one is done with every artificial variable at 0 (a value left above 0 by rounding
    // is examined the same way).
    lp.Objective = 0;
    for (int r = 1; r <= m; ++r) {
        if (IsArtificial(lp, lp.Basis[r])) {
            if (static_cast<long double>(lp.Rhs[r]) != 0) {
                lp.Feasible = false;
                return;
            }
            continue;
        }
        lp.Objective = static_cast<long double>(lp.Objective) + BasisCost(lp, r) * static_cast<long double>(lp.Rhs[r]);
    }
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
