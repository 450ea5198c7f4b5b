// Two-phase tableau simplex for the chapter "Linear programming": the problem record, the build
// of the tableau from the typed texts, and the iterations.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/numbers.h"

constexpr int LPMaxConstraints = 10;
constexpr int LPMaxVariables = 15;
constexpr int LPMaxColumns = 50;
// Ratio of a row that cannot leave, and the objective value of an unbounded problem.
constexpr long double LPInfinity = 1E9L;
// A computed value counts as 0 when it is below LPRelativeZero of the typed numbers it stands
// for (a difference below the twelve digits a typed number keeps: 0.1 + 0.2 against 0.3), or
// below LPRoundingZero of everything it was computed from (what rounding leaves of a
// cancellation in extended precision).
constexpr long double LPRelativeZero = 1E-11L;
constexpr long double LPRoundingZero = 1E-15L;
// Of rows with equal ratios, one whose pivot's share in its row is below this part of the best
// share does not leave (a small pivot would magnify the errors of the whole tableau).
constexpr long double LPPivotShare = 0.01L;
// Pivots in a row that leave the objective where it was, after which Bland's rule chooses the
// entering column and the leaving row until a pivot makes progress again (no cycling).
constexpr int LPStallSteps = 10;
// A safety stop: ratio tests far beyond what 10 rows need (the cube of Klee and Minty, the
// classic worst case of the most negative reduced cost, takes 1023 with 10 rows).
constexpr int LPMaxCycles = 10000;

// The sizes behind a computed value: Bound, the largest of all the values it was computed from
// (it grows with every small pivot, and rounding errors stay far below it); Typed, the size of
// the typed numbers it stands for, in the units of its row (it does not grow through a small
// pivot, since the whole row shrinks with the pivot).
struct LPSize {
    long double Bound = 0;
    long double Typed = 0;
};

// Why the iterations stopped before an outcome.
enum class LPStop : uint8_t { None, TooManySteps, BrokenOff };

// The chapter's problem, kept for one visit of the chapter. Arrays indexed from 1 have an unused
// entry 0, so that row, column and variable numbers index them directly. The typed numbers are
// rounded to 6-byte reals; the tableau is worked in extended precision.
struct LinearProgram {
    // 0: the objective's coefficients, each followed by one blank; 1..10: the constraints, their
    // coefficients, then the right side, each followed by one blank. The first empty line ends
    // the list; line 11 is always empty.
    std::array<std::string, 12> ProgramLines;
    std::array<char, LPMaxConstraints + 1> Relation{};  // '1' "<=", '2' ">=", '3' "="
    Real48 Phase1Min;
    Real48 Phase2Min;
    Real48 Objective;  // in the maximisation form
    std::array<uint8_t, LPMaxColumns + 1> ColumnOrigin{};  // negative part of that variable, or 0
    std::array<bool, LPMaxColumns + 1> NonNegative{};     // 1..15: the user's declaration
    // Above TableauColumns: artificial; 0: a redundant row, dropped after phase one.
    std::array<int16_t, LPMaxConstraints + 1> Basis{};
    std::array<long double, LPMaxColumns + 1> Phase1Row{};
    std::array<long double, LPMaxColumns + 1> ReducedCost{};
    std::array<long double, LPMaxColumns + 1> Cost{};
    std::array<long double, LPMaxConstraints + 1> Rhs{};
    std::array<std::array<long double, LPMaxColumns + 1>, LPMaxConstraints + 1> Tableau{};
    // The sizes behind each entry of Rhs and Tableau, so that what is left of a cancellation is
    // told from a true value.
    std::array<LPSize, LPMaxConstraints + 1> RhsSize{};
    std::array<std::array<LPSize, LPMaxColumns + 1>, LPMaxConstraints + 1> TableauSize{};
    int16_t CycleCount = 0;
    int16_t VariableCount = 0;
    int16_t TableauColumns = 0;
    int16_t ConstraintCount = 0;
    int16_t PivotColumn = 0;
    int16_t PivotRow = 0;
    int16_t StalledSteps = 0;  // pivots in a row that made no progress
    bool BlandRule = false;    // the anti-cycling choice is in force
    bool ParameterKnown = false;
    bool IsMaximum = true;
    bool PhaseOne = false;
    // Before the iterations: the texts could be evaluated; during them: the iterations are
    // finished; afterwards: a feasible solution exists.
    bool Feasible = false;
    // The ratio test found no leaving row. Kept apart from Objective, so that an optimum of
    // exactly 1E9 is not taken for an unbounded problem.
    bool Unbounded = false;
    LPStop Stop = LPStop::None;  // the iterations were stopped without an outcome
};

// Builds the tableau, runs both phases and shows the report on the screen.
void SolveLinearProgram(LinearProgram& lp);
// Asks for p when the texts use it and it is not known yet, then FillSimplexTableau.
void BuildSimplexTableau(LinearProgram& lp);
// Sets ParamsUsed from the lines.
void ScanLPParameter(const LinearProgram& lp);

// The numerical core, without the screen.
// Evaluates the texts for the current p (VarValues P) into Cost, Tableau and Rhs; pads short
// lines with "0 " elements. Feasible is false when an element cannot be evaluated.
void FillSimplexTableau(LinearProgram& lp);
// Everything after the build: minimisation, free variables, slacks, the starting basis, the
// iterations and the outcome (Feasible, Unbounded, Stop, Objective). Esc breaks it off.
void RunSimplex(LinearProgram& lp);
void FindUnitColumns(LinearProgram& lp);
void AddArtificialVariables(LinearProgram& lp);
// Pricing of both phases; true when the iterations are finished. When phase one ends with every
// artificial variable at 0, DriveOutArtificials follows before the phase-two pricing.
bool PriceSimplex(LinearProgram& lp);
// Every artificial variable still basic (at 0) leaves the basis by a pivot on a column with a
// nonzero entry in its row; a row without one is redundant and dropped (Basis 0, all zero).
void DriveOutArtificials(LinearProgram& lp);
// The leaving row; true when none exists (unbounded).
bool RatioTest(LinearProgram& lp);
void PivotTableau(LinearProgram& lp);

// Helpers on the line texts.
// The number of constraint lines before the first empty one.
int CountLPConstraints(const LinearProgram& lp);
// The number of elements of a line: its blanks from the second character on.
int CountLPElements(const std::string& line);
// The elements of a line (the texts between its single blanks).
std::vector<std::string> SplitLPElements(const std::string& line);
// n: the largest number of coefficients of a constraint line (elements minus the right side).
int CountLPVariables(const LinearProgram& lp);
// The value of variable i (1..n) in the solution: its basic row, or 0.
long double LPVariableValue(const LinearProgram& lp, int i);
