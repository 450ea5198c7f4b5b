// Transport solver: evaluation of the typed texts, balancing, least-cost start and the
// potentials method with stepping-stone cycles.
#include "chapters/transport/transport_solver.h"

#include <algorithm>
#include <cmath>

#include "chapters/transport/transport_chapter.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/menus.h"
#include "shell/value_input.h"

int16_t EnteringRow = 0;

namespace {

// Cycle marks of the pivot.
constexpr int NoMark = 0;
constexpr int PlusMark = 1;
constexpr int MinusMark = 2;

bool IsBasis(const TransportCell& cell) { return static_cast<long double>(cell.InBasis) == 1.0L; }

// Start and length of entry k of a line; false when the line has no entry k.
bool FindEntry(const std::string& line, int k, size_t& start, size_t& length) {
    size_t pos = 0;
    for (int n = 1; n <= k; ++n) {
        if (pos >= line.size()) return false;
        // The search for the blank begins at the entry's second character.
        size_t blank = line.find(' ', pos + 1);
        if (blank == std::string::npos) blank = line.size();
        if (n == k) {
            start = pos;
            length = blank - pos;
            return true;
        }
        pos = blank + 1;
    }
    return false;
}

// Root of a row (0..M-1) or column (M..M+N-1) in the union-find forest of the basis.
int FindRoot(std::array<int, 2 * MaxTransportCells>& parent, int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

// The start rule can leave the basis disconnected (zero offers or requirements, a row and a
// column emptied in the same step at the end). Cells of amount 0 are added, the cheapest first,
// each joining two parts, until every row and column is linked: then all potentials are
// determined and every entering cell closes exactly one cycle.
void ConnectBasis(TransportProblem& p) {
    const int m = p.OriginCount, n = p.DestinationCount;
    std::array<int, 2 * MaxTransportCells> parent{};
    for (int x = 0; x < m + n; ++x) parent[x] = x;
    int parts = m + n;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            if (IsBasis(p.Cell[i][j])) {
                const int a = FindRoot(parent, i - 1), b = FindRoot(parent, m + j - 1);
                if (a != b) {
                    parent[a] = b;
                    --parts;
                }
            }
    while (parts > 1) {
        int bi = 0, bj = 0;
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) {
                if (FindRoot(parent, i - 1) == FindRoot(parent, m + j - 1)) continue;
                if (bi == 0 || static_cast<long double>(p.Cell[i][j].Cost) <
                                   static_cast<long double>(p.Cell[bi][bj].Cost)) {
                    bi = i;
                    bj = j;
                }
            }
        p.Cell[bi][bj].InBasis = 1.0L;
        p.Cell[bi][bj].Amount = 0.0L;
        parent[FindRoot(parent, bi - 1)] = FindRoot(parent, m + bj - 1);
        --parts;
    }
}

}  // namespace

int TransportBalance(const TransportProblem& p) {
    const long double offers = p.SumOffers, requirements = p.SumRequirements;
    const long double tolerance = 1E-9L * std::max(std::fabs(offers), std::fabs(requirements));
    if (std::fabs(requirements - offers) <= tolerance) return 0;
    return requirements < offers ? -1 : 1;
}

std::string TransportEntry(const std::string& line, int k) {
    size_t start = 0, length = 0;
    if (!FindEntry(line, k, start, length)) return std::string();
    return line.substr(start, length);
}

void ReplaceTransportEntry(std::string& line, int k, const std::string& text) {
    size_t start = 0, length = 0;
    if (FindEntry(line, k, start, length)) line.replace(start, length, text);
}

void EvaluateTransportData(TransportProblem& p) {
    p.StateFlag = true;
    for (int t = -1; t <= p.OriginCount; ++t) {
        const int count = t == -1 ? p.OriginCount : p.DestinationCount;
        for (int k = 1; k <= count; ++k) {
            const std::string entry = TransportEntry(p.ProblemText[t], k);
            FormulaCode code;
            long double value = 0;
            if (entry.empty() || CompileFormula("p", entry, code)) {
                p.StateFlag = false;
            } else {
                value = EvaluateCode(code);
                if (EvalError) p.StateFlag = false;
            }
            if (value < 0) {
                value = 0;
                TextColor(4);
                WriteLine(TransportNegativeValueText);
                TextColor(1);
                PressAnyKey();
            }
            if (t == -1) p.Offer[k] = value;
            else if (t == 0) p.Requirement[k] = value;
            else p.Cell[t][k].Cost = value;
        }
    }
}

void SolveTransportNumbers(TransportProblem& p) {
    p.SumRequirements = 0.0L;
    p.SumOffers = 0.0L;
    p.DummyDestination = 0;
    p.DummyOrigin = 0;
    p.IterationFailed = false;
    EvaluateTransportData(p);
    if (!p.StateFlag) return;
    for (int i = 1; i <= p.OriginCount; ++i) p.SumOffers = p.SumOffers + p.Offer[i];
    for (int j = 1; j <= p.DestinationCount; ++j) p.SumRequirements = p.SumRequirements + p.Requirement[j];
    const long double offers = p.SumOffers, requirements = p.SumRequirements;
    const int balance = TransportBalance(p);
    if (balance < 0) {
        p.DummyDestination = 1;
        ++p.DestinationCount;
        p.Requirement[p.DestinationCount] = offers - requirements;
    }
    if (balance > 0) {
        p.DummyOrigin = 1;
        ++p.OriginCount;
        p.Offer[p.OriginCount] = requirements - offers;
    }
    if (p.DummyOrigin == 1)
        for (int j = 1; j <= p.DestinationCount; ++j) p.Cell[p.OriginCount][j].Cost = 0.0L;
    if (p.DummyDestination == 1)
        for (int i = 1; i <= p.OriginCount; ++i) p.Cell[i][p.DestinationCount].Cost = 0.0L;

    LeastCostStart(p);
    p.Cycles = 0;
    for (;;) {
        ComputePotentials(p);
        if (p.IterationFailed || p.StateFlag) break;
        if (p.Cycles >= MaxTransportCycles) {
            p.IterationFailed = true;
            break;
        }
        ++p.Cycles;
        SteppingStonePivot(p);
        if (p.IterationFailed) break;
    }
    if (p.IterationFailed) {
        p.StateFlag = false;
        return;
    }
    p.TotalCost = 0.0L;
    for (int i = 1; i <= p.OriginCount; ++i)
        for (int j = 1; j <= p.DestinationCount; ++j)
            p.TotalCost = p.TotalCost + static_cast<long double>(p.Cell[i][j].Cost) * p.Cell[i][j].Amount;
}

void SolveTransportProblem(TransportProblem& p) {
    SolveTransportNumbers(p);
    MenuChoice = '1';
    ReportTransportSolution(p);
}

void LeastCostStart(TransportProblem& p) {
    const int m = p.OriginCount, n = p.DestinationCount;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            p.Cell[i][j].Amount = 0.0L;
            p.Cell[i][j].InBasis = 0.0L;
        }
    std::array<bool, MaxTransportCells + 1> rowClosed{}, columnClosed{};
    p.ClosedRows = 0;
    p.ClosedColumns = 0;
    do {
        // The smallest cost of the open cells, the first in row-major order among equals. No
        // upper limit: costs of 1E9 and more are taken when nothing cheaper is open, so a cell is
        // always found while a row and a column are open.
        bool found = false;
        for (int i = 1; i <= m; ++i) {
            if (rowClosed[i]) continue;
            for (int j = 1; j <= n; ++j) {
                if (columnClosed[j]) continue;
                const long double cost = p.Cell[i][j].Cost;
                if (!found || cost < static_cast<long double>(p.WorkValue)) {
                    found = true;
                    p.WorkValue = cost;
                    EnteringRow = static_cast<int16_t>(i);
                    p.EnteringColumn = static_cast<int16_t>(j);
                }
            }
        }
        const int i = EnteringRow, j = p.EnteringColumn;
        const long double offer = p.Offer[i], requirement = p.Requirement[j];
        const Real48 amount = offer <= requirement ? offer : requirement;
        p.Cell[i][j].Amount = amount;
        p.Cell[i][j].InBasis = 1.0L;
        p.Offer[i] = offer - static_cast<long double>(amount);
        p.Requirement[j] = requirement - static_cast<long double>(amount);
        // One line closes per step: the row when both reach 0.
        if (static_cast<long double>(p.Offer[i]) == 0.0L) {
            rowClosed[i] = true;
            ++p.ClosedRows;
        } else if (static_cast<long double>(p.Requirement[j]) == 0.0L) {
            columnClosed[j] = true;
            ++p.ClosedColumns;
        }
    } while (p.ClosedColumns != n && p.ClosedRows != m);
    ConnectBasis(p);
}

void ComputePotentials(TransportProblem& p) {
    const int m = p.OriginCount, n = p.DestinationCount;
    std::array<Real48, MaxTransportCells + 1> u{}, v{};
    std::array<bool, MaxTransportCells + 1> uKnown{}, vKnown{};
    uKnown[1] = true;
    bool changed;
    do {
        changed = false;
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) {
                if (!IsBasis(p.Cell[i][j]) || uKnown[i] == vKnown[j]) continue;
                if (uKnown[i]) {
                    v[j] = static_cast<long double>(p.Cell[i][j].Cost) - u[i];
                    vKnown[j] = true;
                } else {
                    u[i] = static_cast<long double>(p.Cell[i][j].Cost) - v[j];
                    uKnown[i] = true;
                }
                changed = true;
            }
    } while (changed);
    // With a connected basis every potential is known; otherwise the reduced costs would be
    // meaningless and a cycle could not close.
    long double scale = 0;
    for (int i = 1; i <= m; ++i) {
        if (!uKnown[i]) p.IterationFailed = true;
        scale = std::max(scale, std::fabs(static_cast<long double>(u[i])));
    }
    for (int j = 1; j <= n; ++j) {
        if (!vKnown[j]) p.IterationFailed = true;
        scale = std::max(scale, std::fabs(static_cast<long double>(v[j])));
    }
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) scale = std::max(scale, std::fabs(static_cast<long double>(p.Cell[i][j].Cost)));
    // Rounding residues of the 6-byte potentials are far below this; a reduced cost must be
    // more negative to count, so a tie never enters and the iteration cannot circle on noise.
    const long double tolerance = scale * 1E-9L;
    p.WorkValue = 0.0L;
    p.StateFlag = true;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            // A basis cell has the reduced cost 0 by construction of the potentials.
            if (IsBasis(p.Cell[i][j])) continue;
            const Real48 d = static_cast<long double>(p.Cell[i][j].Cost) - u[i] - v[j];
            if (static_cast<long double>(d) < -tolerance &&
                static_cast<long double>(d) < static_cast<long double>(p.WorkValue)) {
                p.WorkValue = d;
                EnteringRow = static_cast<int16_t>(i);
                p.EnteringColumn = static_cast<int16_t>(j);
            }
        }
    if (static_cast<long double>(p.WorkValue) < 0.0L) p.StateFlag = false;
}

void SteppingStonePivot(TransportProblem& p) {
    const int m = p.OriginCount, n = p.DestinationCount;
    const int r0 = EnteringRow, c0 = p.EnteringColumn;
    p.Cell[r0][c0].InBasis = 1.0L;
    std::array<bool, MaxTransportCells + 1> rowIn{}, columnIn{};
    for (int i = 1; i <= m; ++i) rowIn[i] = true;
    for (int j = 1; j <= n; ++j) columnIn[j] = true;
    std::array<std::array<int, MaxTransportCells + 1>, MaxTransportCells + 1> mark{};

    // Elimination: rows and columns with a single basis cell cannot be on the cycle.
    bool changed;
    do {
        changed = false;
        for (int i = 1; i <= m; ++i) {
            if (!rowIn[i]) continue;
            int count = 0;
            for (int j = 1; j <= n; ++j)
                if (columnIn[j] && IsBasis(p.Cell[i][j])) ++count;
            if (count == 1) {
                rowIn[i] = false;
                changed = true;
            }
        }
        for (int j = 1; j <= n; ++j) {
            if (!columnIn[j]) continue;
            int count = 0;
            for (int i = 1; i <= m; ++i)
                if (rowIn[i] && IsBasis(p.Cell[i][j])) ++count;
            if (count == 1) {
                columnIn[j] = false;
                changed = true;
            }
        }
    } while (changed);

    // The entering cell must lie on what is left; otherwise there is no cycle to walk.
    if (!rowIn[r0] || !columnIn[c0]) {
        p.Cell[r0][c0].InBasis = 0.0L;
        p.IterationFailed = true;
        return;
    }

    // Walk: down the column, along the row, alternately, until back in the entering cell.
    int steps = 0;
    bool thetaSet = false;
    p.WorkValue = 0.0L;
    mark[r0][c0] = PlusMark;
    auto MarkCycleCell = [&](int i, int j) {
        ++steps;
        mark[i][j] = steps % 2 == 1 ? MinusMark : PlusMark;
        if (mark[i][j] == MinusMark &&
            (!thetaSet || static_cast<long double>(p.Cell[i][j].Amount) < static_cast<long double>(p.WorkValue))) {
            p.WorkValue = p.Cell[i][j].Amount;
            thetaSet = true;
        }
    };
    int i = r0, j = c0;
    bool closed = false;
    // A cycle visits each row and column at most once; more moves mean it does not close.
    for (int moves = 0; !closed; ++moves) {
        if (moves > 2 * (m + n)) {
            p.Cell[r0][c0].InBasis = 0.0L;
            p.IterationFailed = true;
            return;
        }
        do {
            i = i == m ? 1 : i + 1;
            closed = i == r0 && j == c0;
        } while (!closed && !(rowIn[i] && IsBasis(p.Cell[i][j])));
        if (closed) break;
        MarkCycleCell(i, j);
        do {
            j = j == n ? 1 : j + 1;
            closed = i == r0 && j == c0;
        } while (!closed && !(columnIn[j] && IsBasis(p.Cell[i][j])));
        if (!closed) MarkCycleCell(i, j);
    }
    if (!thetaSet) {  // a cycle has '-' cells; none means the walk went wrong
        p.Cell[r0][c0].InBasis = 0.0L;
        p.IterationFailed = true;
        return;
    }

    // Shift by theta; the first '-' cell that empties leaves the basis.
    const long double theta = p.WorkValue;
    bool left = false;
    for (int a = 1; a <= m; ++a)
        for (int b = 1; b <= n; ++b) {
            TransportCell& cell = p.Cell[a][b];
            if (mark[a][b] == PlusMark) {
                cell.Amount = static_cast<long double>(cell.Amount) + theta;
            } else if (mark[a][b] == MinusMark) {
                cell.Amount = static_cast<long double>(cell.Amount) - theta;
                if (!left && static_cast<long double>(cell.Amount) == 0.0L) {
                    cell.InBasis = 0.0L;
                    left = true;
                }
            }
        }
    p.StateFlag = false;
}
