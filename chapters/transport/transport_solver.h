// Transport problem: the chapter's problem structure and its solver (evaluation of the typed
// texts, balancing by a dummy origin or destination, least-cost start, potentials and
// stepping-stone cycles).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/numbers.h"

constexpr int MaxTransportCount = 15;  // origins or destinations as typed
constexpr int MaxTransportCells = 16;  // with the dummy
// A safety stop of the potentials iteration: far more cycles than a 16 x 16 table needs.
constexpr int MaxTransportCycles = 1000;

// One pair (origin, destination). InBasis is 1.0 for a cell of the basis, 0.0 otherwise.
struct TransportCell {
    Real48 Cost;
    Real48 Amount;
    Real48 InBasis;
};

// The 17 typed lines, indexed -1..15: -1 the offers, 0 the requirements, i the costs from
// origin i. Each line is a sequence of entries, each a formula followed by one blank.
struct TransportTexts {
    std::array<std::string, 17> Lines;
    std::string& operator[](int k) { return Lines[k + 1]; }
    const std::string& operator[](int k) const { return Lines[k + 1]; }
};

// Rows and columns are indexed 1..16 (index 0 unused), so the numbers of origins and
// destinations index the arrays directly.
using TransportRow = std::array<TransportCell, MaxTransportCells + 1>;

struct TransportProblem {
    TransportTexts ProblemText;
    Real48 WorkValue;        // scratch: smallest cost, smallest reduced cost, cycle amount
    Real48 SumRequirements;  // of the real destinations
    Real48 SumOffers;        // of the real origins
    Real48 TotalCost;
    std::array<TransportRow, MaxTransportCells + 1> Cell;  // [origin][destination]
    std::array<Real48, MaxTransportCells + 1> Requirement;
    std::array<Real48, MaxTransportCells + 1> Offer;
    int16_t ClosedRows = 0;
    int16_t ClosedColumns = 0;
    int16_t DummyDestination = 0;  // 1: balanced by an added destination
    int16_t DummyOrigin = 0;       // 1: balanced by an added origin
    int16_t Cycles = 0;
    int16_t DestinationCount = 0;  // N
    int16_t OriginCount = 0;       // M
    int16_t EnteringColumn = 0;
    // After the evaluation: the data are valid; during the iterations: the plan is optimal;
    // inside a pivot: scratch.
    bool StateFlag = false;
    // Set when the iteration had to be stopped without an optimal plan (a cycle that does not
    // close, potentials that cannot be determined, or the cycle limit); StateFlag is then false.
    bool IterationFailed = false;
};

// The row of the cell chosen by the start rule or by the potentials test.
extern int16_t EnteringRow;

// Evaluates, balances and solves the problem at the current p (VarValues P), then shows the
// result on the screen (MenuChoice '1', ReportTransportSolution).
void SolveTransportProblem(TransportProblem& problem);
// The same without the report: what the screen-free tests call.
void SolveTransportNumbers(TransportProblem& problem);

// Offer[1..M], Requirement[1..N] and the costs of the cells from the texts; StateFlag false
// when an entry does not compile or cannot be evaluated. A negative value becomes 0 with a
// message on the screen.
void EvaluateTransportData(TransportProblem& problem);
// The start plan by the least-cost rule, completed to a connected basis.
void LeastCostStart(TransportProblem& problem);
// Potentials, reduced costs, optimality test (StateFlag) and entering cell.
void ComputePotentials(TransportProblem& problem);
// One change of basis along the cycle of the entering cell.
void SteppingStonePivot(TransportProblem& problem);

// Compares the requirements with the offers: -1 when the offers exceed them, 1 when the
// requirements exceed the offers, 0 when they balance. Sums that differ only by the rounding of
// the 6-byte reals (1.1 + 2.2 against 3.3) balance.
int TransportBalance(const TransportProblem& problem);

// Entry k (1-based) of a line: the text from its start up to the next blank, the search for
// the blank beginning at its second character. Empty when the line has no entry k.
std::string TransportEntry(const std::string& line, int k);
// Replaces entry k of the line by text (the blank behind it stays); nothing when there is none.
void ReplaceTransportEntry(std::string& line, int k, const std::string& text);
