// The transport solver without the screen: the worked examples with their plans, the balancing,
// invalid entries, and a table of random problems whose minimal costs come from an independent
// min-cost-flow computation (make_fixtures.py -> transport_cases.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/transport/transport_solver.h"
#include "formula/evaluator.h"

namespace {

// A problem from its typed lines: offers, requirements, then one cost line per origin.
TransportProblem MakeProblem(const std::vector<std::string>& offers, const std::vector<std::string>& requirements,
                             const std::vector<std::vector<std::string>>& costs) {
    TransportProblem p;
    // Each entry gets a blank after it, the last one too, since the solver's lines are made of
    // blank-terminated pieces. An entry must therefore hold no blank itself: "2*10" is one piece,
    // "2 * 10" would be three.
    auto line = [](const std::vector<std::string>& entries) {
        std::string s;
        for (const std::string& e : entries) s += e + " ";
        return s;
    };
    // The text lines share one index: -1 holds the offers, 0 the requirements and i from 1 on the
    // costs of origin i.
    p.ProblemText[-1] = line(offers);
    p.ProblemText[0] = line(requirements);
    for (size_t i = 0; i < costs.size(); ++i) p.ProblemText[static_cast<int>(i) + 1] = line(costs[i]);
    // Both counts are those of the typed problem. Solving raises one of them by 1 when a dummy is
    // added, so later loops over p's counts cover the dummy as well.
    p.OriginCount = static_cast<int16_t>(offers.size());
    p.DestinationCount = static_cast<int16_t>(requirements.size());
    return p;
}

long double Amount(const TransportProblem& p, int i, int j) { return p.Cell[i][j].Amount; }
// Membership is stored as a real number, 1 for a basis cell, hence the cast before the comparison.
bool InBasis(const TransportProblem& p, int i, int j) { return static_cast<long double>(p.Cell[i][j].InBasis) == 1.0L; }

// Runs over the current counts, so after a solve the cells of a dummy row or column are included.
int BasisCount(const TransportProblem& p) {
    int count = 0;
    for (int i = 1; i <= p.OriginCount; ++i)
        for (int j = 1; j <= p.DestinationCount; ++j) count += InBasis(p, i, j) ? 1 : 0;
    return count;
}

// Every amount outside the basis is 0, and none is negative.
void ExpectAmountsInBasis(const TransportProblem& p) {
    for (int i = 1; i <= p.OriginCount; ++i)
        for (int j = 1; j <= p.DestinationCount; ++j) {
            EXPECT_GE(Amount(p, i, j), 0.0L) << i << "," << j;
            if (!InBasis(p, i, j)) {
                // Exact comparison on purpose: a cell that leaves the basis has to be set to 0,
                // and a rounding residue left in it would show here.
                EXPECT_EQ(Amount(p, i, j), 0.0L) << i << "," << j;
            }
        }
}

// Row and column count from 1, as in Cell; a dummy is the line after the last typed one.
struct PlanCell {
    int i, j;
    long double amount;
};

// The dummy fields are 0 or 1 and serve both as the expected flags and as the number of lines
// added to the typed counts. The totals are whole numbers, so they can be compared exactly.
struct WorkedCase {
    const char* name;
    std::vector<std::string> offers, requirements;
    std::vector<std::vector<std::string>> costs;
    long double total;
    int cycles;
    int dummyOrigin, dummyDestination;
    std::vector<PlanCell> plan;  // every non-zero amount, including the dummy row or column
};

TEST(TransportSolver, WorkedExamplesGiveTheirPlans) {
    // Dummy cells cost nothing. In "dummy destination" 60 are offered and 40 required, so column 3
    // takes 20. If the start fills (1,3) with 20 first, it goes on with (1,1) 10, (2,2) 20 and
    // (2,1) 10, which costs 60; moving 10 around the cycle through (2,3) saves 2 per unit and
    // gives the 40 expected after one cycle.
    const std::vector<WorkedCase> cases = {
        // Start (2,2) 10, (2,3) 10, (1,1) 30, (1,3) 10 = 380; (1,2) enters, (1,3) leaves.
        {"two equal smallest costs", {"40", "20"}, {"30", "10", "20"}, {{"7", "7", "9"}, {"8", "4", "4"}},
         360, 1, 0, 0, {{1, 1, 30}, {1, 2, 10}, {2, 3, 20}}},
        {"dummy destination", {"30", "30"}, {"20", "20"}, {{"1", "2"}, {"3", "1"}},
         40, 1, 0, 1, {{1, 1, 20}, {1, 3, 10}, {2, 2, 20}, {2, 3, 10}}},
        {"dummy origin", {"10"}, {"30"}, {{"5"}}, 50, 0, 1, 0, {{1, 1, 10}, {2, 1, 20}}},
        {"start already optimal", {"10", "20"}, {"10", "20"}, {{"1", "9"}, {"9", "1"}},
         30, 0, 0, 0, {{1, 1, 10}, {2, 2, 20}}},
        {"formulas in p", {"p+7", "p-13"}, {"30", "sqrt(100)", "2*10"}, {{"7", "exp(0)*7", "9"}, {"8", "4", "abs(-4)"}},
         360, 1, 0, 0, {{1, 1, 30}, {1, 2, 10}, {2, 3, 20}}},
    };
    // The variable's value is global and outlives this test, so every test that evaluates entries
    // with p sets it for itself.
    VarValues[VarIndex('P')] = 33.0L;  // p+7 = 40, p-13 = 20
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TransportProblem p = MakeProblem(c.offers, c.requirements, c.costs);
        SolveTransportNumbers(p);
        ASSERT_TRUE(p.StateFlag);
        EXPECT_FALSE(p.IterationFailed);
        EXPECT_EQ(static_cast<long double>(p.TotalCost), c.total);
        EXPECT_EQ(p.Cycles, c.cycles);
        EXPECT_EQ(p.DummyOrigin, c.dummyOrigin);
        EXPECT_EQ(p.DummyDestination, c.dummyDestination);
        EXPECT_EQ(p.OriginCount, static_cast<int>(c.offers.size()) + c.dummyOrigin);
        EXPECT_EQ(p.DestinationCount, static_cast<int>(c.requirements.size()) + c.dummyDestination);
        // A complete basis for m origins and n destinations has m + n - 1 cells; with fewer, some
        // potentials could not be determined. Cells with amount 0 count too: "start already
        // optimal" ships in two cells but needs three.
        EXPECT_EQ(BasisCount(p), p.OriginCount + p.DestinationCount - 1);
        ExpectAmountsInBasis(p);
        // Counting the positive amounts and then checking each planned cell together proves that
        // no other cell ships anything.
        int nonZero = 0;
        for (int i = 1; i <= p.OriginCount; ++i)
            for (int j = 1; j <= p.DestinationCount; ++j) nonZero += Amount(p, i, j) > 0 ? 1 : 0;
        EXPECT_EQ(nonZero, static_cast<int>(c.plan.size()));
        for (const PlanCell& cell : c.plan) EXPECT_EQ(Amount(p, cell.i, cell.j), cell.amount) << cell.i << "," << cell.j;
    }
}

TEST(TransportSolver, FirstExampleKeepsTheEmptiedCellInTheBasis) {
    TransportProblem p = MakeProblem({"40", "20"}, {"30", "10", "20"}, {{"7", "7", "9"}, {"8", "4", "4"}});
    // The steps of the solver are run singly here, in the order they depend on: evaluate the
    // texts, build the start plan, compute the potentials, pivot, and compute the potentials again
    // for the new basis.
    EvaluateTransportData(p);
    ASSERT_TRUE(p.StateFlag);
    LeastCostStart(p);
    // Cost 4 occurs twice in row 2. (2,2) takes the 10 that column 2 requires, (2,3) the 10 left
    // in row 2; row 1 then serves column 1 at cost 7 and the remaining 10 of column 3 at cost 9.
    EXPECT_EQ(Amount(p, 2, 2), 10.0L);
    EXPECT_EQ(Amount(p, 2, 3), 10.0L);
    EXPECT_EQ(Amount(p, 1, 1), 30.0L);
    EXPECT_EQ(Amount(p, 1, 3), 10.0L);
    EXPECT_EQ(BasisCount(p), 4);
    ComputePotentials(p);
    // StateFlag changes its meaning along the way: after the evaluation it says that the data are
    // valid, after ComputePotentials that the plan is optimal. Here false means that a cheaper
    // plan exists.
    EXPECT_FALSE(p.StateFlag);
    // The reduced cost of (1,2), taken around its cycle (1,2), (1,3), (2,3), (2,2): 7 - 9 + 4 - 4
    // = -2.
    EXPECT_EQ(static_cast<long double>(p.WorkValue), -2.0L);
    // The entering cell is handed to the pivot in two places, its row in a global and its column
    // in the problem.
    EXPECT_EQ(EnteringRow, 1);
    EXPECT_EQ(p.EnteringColumn, 2);
    SteppingStonePivot(p);
    EXPECT_FALSE(p.IterationFailed);
    // WorkValue now holds the amount moved, the smaller of the '-' cells (1,3) and (2,2), both 10.
    // Ten units at -2 each lower the cost from 380 to 360.
    EXPECT_EQ(static_cast<long double>(p.WorkValue), 10.0L);  // theta
    EXPECT_FALSE(InBasis(p, 1, 3));                           // the first emptied '-' cell left
    // If both emptied cells left, three basis cells would remain instead of four, and the second
    // ComputePotentials could not reach every row and column.
    EXPECT_TRUE(InBasis(p, 2, 2));                            // emptied as well, but stays
    EXPECT_EQ(Amount(p, 2, 2), 0.0L);
    ComputePotentials(p);
    EXPECT_TRUE(p.StateFlag);
}

TEST(TransportSolver, EqualOfferAndRequirementCloseOnlyTheRow) {
    // (1,1) empties row 1 and column 1 at once: only the row closes, and the next step puts the
    // cell (2,1) with amount 0 into the basis, which closes column 1.
    TransportProblem p = MakeProblem({"10", "10", "5"}, {"10", "15"}, {{"1", "5"}, {"2", "3"}, {"9", "4"}});
    EvaluateTransportData(p);
    LeastCostStart(p);
    // Each step closes one line and adds one basis cell, so 3 closed rows and 1 closed column
    // match the 4 cells expected below. Column 2 is the line left open.
    EXPECT_EQ(p.ClosedRows, 3);
    EXPECT_EQ(p.ClosedColumns, 1);
    EXPECT_EQ(BasisCount(p), 4);
    EXPECT_TRUE(InBasis(p, 2, 1));
    EXPECT_EQ(Amount(p, 2, 1), 0.0L);
    EXPECT_EQ(Amount(p, 1, 1), 10.0L);
    EXPECT_EQ(Amount(p, 2, 2), 10.0L);
    EXPECT_EQ(Amount(p, 3, 2), 5.0L);
}

TEST(TransportSolver, StartBasisIsCompletedWhenTheRowsCloseFirst) {
    // The last row closes while column 1 is open with requirement 0: the start rule alone leaves
    // row 2 / column 2 unconnected to row 1 / column 1, and the potentials would stay unknown.
    TransportProblem p = MakeProblem({"10", "10"}, {"10", "10"}, {{"1", "5"}, {"3", "2"}});
    EvaluateTransportData(p);
    LeastCostStart(p);
    // (1,1) and (2,2) each use up a row and a column together, and each time the row is the one
    // closed. That yields two cells where three are needed; the third is added afterwards.
    EXPECT_EQ(p.ClosedRows, 2);
    EXPECT_EQ(p.ClosedColumns, 0);
    EXPECT_EQ(BasisCount(p), 3);
    // The candidates are (1,2) at cost 5 and (2,1) at cost 3.
    EXPECT_TRUE(InBasis(p, 2, 1));  // the cheaper of the two cells that join the parts
    EXPECT_EQ(Amount(p, 2, 1), 0.0L);
    // The same gap, now through the whole solver: the two cells at cost 1 use up both rows, and
    // the cell joining them carries 0, so the total is 10 + 10.
    p = MakeProblem({"10", "10"}, {"10", "10"}, {{"1", "2"}, {"3", "1"}});
    SolveTransportNumbers(p);
    ASSERT_TRUE(p.StateFlag);
    EXPECT_FALSE(p.IterationFailed);
    EXPECT_EQ(BasisCount(p), 3);
    EXPECT_EQ(static_cast<long double>(p.TotalCost), 20.0L);
    // Zero offers and requirements leave whole lines without a positive amount.
    TransportProblem z = MakeProblem({"0", "5", "0"}, {"0", "5", "0"}, {{"1", "1", "1"}, {"4", "2", "3"}, {"1", "1", "1"}});
    SolveTransportNumbers(z);
    ASSERT_TRUE(z.StateFlag);
    EXPECT_EQ(BasisCount(z), 5);
    EXPECT_EQ(static_cast<long double>(z.TotalCost), 10.0L);
    EXPECT_EQ(Amount(z, 2, 2), 5.0L);
}

TEST(TransportSolver, CostsOfOneBillionAndMoreAreStillPlanned) {
    // The start takes (1,1) for 5, joins (2,1) with 0 and has to put 5 on (2,2) at 1E10, 55E9 in
    // all. Entering (1,2) changes the cost by 3E9 - 1E9 + 2E9 - 1E10 = -6E9 per unit, which leads
    // to 25E9.
    TransportProblem p = MakeProblem({"5", "5"}, {"5", "5"}, {{"1E9", "3E9"}, {"2E9", "1E10"}});
    SolveTransportNumbers(p);
    ASSERT_TRUE(p.StateFlag);
    EXPECT_EQ(static_cast<long double>(p.TotalCost), 5 * 3E9L + 5 * 2E9L);
    // Amounts of 1E9 and more take part in the cycles as any other.
    TransportProblem q = MakeProblem({"4E9", "2E9"}, {"3E9", "1E9", "2E9"}, {{"7", "7", "9"}, {"8", "4", "4"}});
    SolveTransportNumbers(q);
    ASSERT_TRUE(q.StateFlag);
    EXPECT_EQ(static_cast<long double>(q.TotalCost), 360E8L);
    EXPECT_EQ(Amount(q, 1, 2), 1E9L);
}

TEST(TransportSolver, SumsThatDifferOnlyByRoundingBalance) {
    // In 6-byte reals 1.1 + 2.2 is 3.63798E-12 more than 3.3: no dummy for that.
    struct Balance {
        std::vector<std::string> offers, requirements;
        // The sign is that of requirements minus offers: 1 calls for a dummy origin, -1 for a
        // dummy destination.
        int balance;
        long double total;
    };
    const Balance cases[] = {{{"1.1", "2.2"}, {"3.3"}, 0, 1.1L * 2 + 2.2L * 3},
                             {{"3.3"}, {"1.1", "2.2"}, 0, 3.3L * 2},
                             {{"0.3", "0.6"}, {"0.9"}, 0, 0.3L * 2 + 0.6L * 3},
                             {{"1.1", "2.2"}, {"3.3001"}, 1, 1.1L * 2 + 2.2L * 3},
                             {{"1.1", "2.2001"}, {"3.3"}, -1, 1.1L * 2 + 2.2L * 3}};
    for (const Balance& c : cases) {
        SCOPED_TRACE(c.offers[0] + " / " + c.requirements[0]);
        std::vector<std::vector<std::string>> costs;
        // The cost depends on the origin alone, 2 from the first and 3 from the second. In the
        // last case the surplus of 0.0001 stays at the dearer second origin, so 2.2 and not 2.2001
        // is paid at 3.
        for (size_t i = 0; i < c.offers.size(); ++i)
            costs.push_back(std::vector<std::string>(c.requirements.size(), std::to_string(i + 2)));
        TransportProblem p = MakeProblem(c.offers, c.requirements, costs);
        SolveTransportNumbers(p);
        ASSERT_TRUE(p.StateFlag);
        // Asked after the solve, when a dummy may already have been added; the sign must still be
        // that of the typed data.
        EXPECT_EQ(TransportBalance(p), c.balance);
        EXPECT_EQ(p.DummyDestination, c.balance < 0 ? 1 : 0);
        EXPECT_EQ(p.DummyOrigin, c.balance > 0 ? 1 : 0);
        EXPECT_NEAR(static_cast<long double>(p.TotalCost), c.total, 1E-9L);
        EXPECT_EQ(BasisCount(p), p.OriginCount + p.DestinationCount - 1);
    }
}

TEST(TransportSolver, DecimalDataDoNotCircleOnRoundingNoise) {
    // With decimal data the 6-byte potentials leave residues of about 1E-12 in reduced costs that
    // are 0; counted as negative they kept these problems pivoting between equal plans. The
    // minimal costs are from the min-cost flow of make_fixtures.py.
    struct Noise {
        std::vector<std::string> offers, requirements;
        std::vector<std::vector<std::string>> costs;
        long double total;
    };
    // In the first case 43.7 are offered and 74.4 required, so a dummy origin covers 30.7 for
    // nothing. The minimum is 3.8 * 0.1 + 39.9 * 3.6 = 144.02.
    const Noise cases[] = {
        {{"3.8", "39.9"}, {"45.2", "29.2"}, {{"2.0", "0.1"}, {"3.6", "3.6"}}, 144.02L},
        {{"28.8", "22.7", "20.7"},
         {"18.7", "23.5", "28.1", "30.8"},
         {{"0.7", "1.8", "1.8", "0.3"}, {"1.3", "0.6", "3.4", "1.7"}, {"3.4", "3.0", "2.7", "2.7"}},
         78.15L},
    };
    for (const Noise& c : cases) {
        TransportProblem p = MakeProblem(c.offers, c.requirements, c.costs);
        SolveTransportNumbers(p);
        ASSERT_TRUE(p.StateFlag);
        EXPECT_FALSE(p.IterationFailed);
        // A bound on the pivots as well as on the result: circling between equal plans could still
        // end with the right cost.
        EXPECT_LT(p.Cycles, 10);
        EXPECT_NEAR(static_cast<long double>(p.TotalCost), c.total, 1E-9L);
    }
}

TEST(TransportSolver, InvalidEntriesLeaveTheDataInvalid) {
    VarValues[VarIndex('P')] = 1.0L;
    struct Bad {
        const char* offer;
        const char* cost;
    };
    // Names other than p, values that cannot be computed (with p = 1 the root is of -1) and an
    // unfinished formula, placed among the offers or among the costs.
    const Bad cases[] = {{"2*q", "1"}, {"x", "1"}, {"1/0", "1"}, {"10", "ln(0)"}, {"10", "sqrt(p-2)"}, {"10", "1+"}};
    for (const Bad& c : cases) {
        SCOPED_TRACE(std::string(c.offer) + " / " + c.cost);
        TransportProblem p = MakeProblem({c.offer, "20"}, {"30"}, {{c.cost}, {"2"}});
        SolveTransportNumbers(p);
        EXPECT_FALSE(p.StateFlag);
        // Invalid data are reported through StateFlag alone; IterationFailed stands for a pivot
        // that found no cycle. The counts and dummy flags below show that nothing was balanced.
        EXPECT_FALSE(p.IterationFailed);
        EXPECT_EQ(p.DummyOrigin, 0);
        EXPECT_EQ(p.DummyDestination, 0);
        EXPECT_EQ(p.OriginCount, 2);
        EXPECT_EQ(p.DestinationCount, 1);
    }
}

TEST(TransportSolver, ChangingPTurnsAnInvalidProblemValid) {
    // One problem is solved twice without being typed again, so the second solve must evaluate the
    // texts anew and carry nothing over from the failed one: sqrt(16) = 4 meets the requirement,
    // and 4 * 2 = 8.
    TransportProblem p = MakeProblem({"sqrt(p)"}, {"4"}, {{"2"}});
    VarValues[VarIndex('P')] = -1.0L;
    SolveTransportNumbers(p);
    EXPECT_FALSE(p.StateFlag);
    VarValues[VarIndex('P')] = 16.0L;
    SolveTransportNumbers(p);
    ASSERT_TRUE(p.StateFlag);
    EXPECT_EQ(static_cast<long double>(p.TotalCost), 8.0L);
    EXPECT_EQ(p.DummyOrigin, 0);
}

TEST(TransportSolver, PivotWithoutACycleStopsInsteadOfCorruptingThePlan) {
    // Two separate basis cells: the cell (1,2) would join them, so there is no cycle to walk.
    TransportProblem p = MakeProblem({"10", "10"}, {"10", "10"}, {{"1", "2"}, {"3", "1"}});
    // LeastCostStart is left out because it would add the joining cell; the incomplete basis is
    // entered by hand instead.
    EvaluateTransportData(p);
    p.Cell[1][1].Amount = 10.0L;
    p.Cell[1][1].InBasis = 1.0L;
    p.Cell[2][2].Amount = 10.0L;
    p.Cell[2][2].InBasis = 1.0L;
    EnteringRow = 1;
    p.EnteringColumn = 2;
    SteppingStonePivot(p);
    EXPECT_TRUE(p.IterationFailed);
    // The entering cell must be taken back out of the basis and the amounts left as they were.
    EXPECT_FALSE(InBasis(p, 1, 2));
    EXPECT_EQ(Amount(p, 1, 2), 0.0L);
    EXPECT_EQ(Amount(p, 1, 1), 10.0L);
}

TEST(TransportSolver, EntriesAreTheBlankTerminatedPieces) {
    const std::string line = "10 p+5 2*pi ";
    EXPECT_EQ(TransportEntry(line, 1), "10");
    EXPECT_EQ(TransportEntry(line, 2), "p+5");
    EXPECT_EQ(TransportEntry(line, 3), "2*pi");
    // A number past the last piece gives an empty text.
    EXPECT_EQ(TransportEntry(line, 4), "");
    std::string edited = line;
    ReplaceTransportEntry(edited, 2, "7");
    EXPECT_EQ(edited, "10 7 2*pi ");
    ReplaceTransportEntry(edited, 3, "sqrt(2)");
    EXPECT_EQ(edited, "10 7 sqrt(2) ");
    // Replacing a piece that does not exist leaves the line alone; it is not extended.
    ReplaceTransportEntry(edited, 5, "9");
    EXPECT_EQ(edited, "10 7 sqrt(2) ");
}

// One case of transport_cases.txt.
struct FixtureCase {
    int m = 0, n = 0;
    std::vector<std::string> offers, requirements;
    std::vector<std::vector<std::string>> costs;
    long double total = 0;
};

std::vector<FixtureCase> ReadFixture() {
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/transport_cases.txt");
    std::vector<FixtureCase> cases;
    std::string line;
    auto words = [](const std::string& s) {
        std::istringstream ws(s);
        std::vector<std::string> out;
        std::string w;
        while (ws >> w) out.push_back(w);
        return out;
    };
    while (std::getline(in, line)) {
        // Blank and '#' lines are skipped between cases only. Within a case the lines follow
        // directly: m and n, the offers, the requirements, m cost lines, the minimal total.
        if (line.empty() || line[0] == '#') continue;
        FixtureCase c;
        std::istringstream(line) >> c.m >> c.n;
        std::getline(in, line);
        c.offers = words(line);
        std::getline(in, line);
        c.requirements = words(line);
        for (int i = 0; i < c.m; ++i) {
            std::getline(in, line);
            c.costs.push_back(words(line));
        }
        std::getline(in, line);
        c.total = std::stold(line);
        cases.push_back(c);
    }
    return cases;
}

long double Value(const std::string& text) { return std::stold(text); }

TEST(TransportSolver, RandomProblemsReachTheIndependentMinimum) {
    const std::vector<FixtureCase> cases = ReadFixture();
    // A data file that cannot be opened yields no cases, and the loop below would then pass
    // without testing anything.
    ASSERT_EQ(cases.size(), 80u);
    int index = 0;
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++) + " (" + std::to_string(c.m) + " x " + std::to_string(c.n) + ")");
        TransportProblem p = MakeProblem(c.offers, c.requirements, c.costs);
        SolveTransportNumbers(p);
        ASSERT_TRUE(p.StateFlag);
        ASSERT_FALSE(p.IterationFailed);
        // The tolerance grows with the total, and the added 1 keeps it above zero when the minimal
        // cost is 0.
        EXPECT_NEAR(static_cast<long double>(p.TotalCost), c.total, 1E-9L * (1 + c.total));
        EXPECT_EQ(BasisCount(p), p.OriginCount + p.DestinationCount - 1);
        ExpectAmountsInBasis(p);
        // The plan ships every offer and meets every requirement, the dummy taking the rest.
        long double offers = 0, requirements = 0;
        // Typed origins only, but summed over all columns, because a surplus goes to the dummy
        // destination. The column check below mirrors this with the dummy origin.
        for (int i = 1; i <= c.m; ++i) {
            long double row = 0;
            for (int j = 1; j <= p.DestinationCount; ++j) row += Amount(p, i, j);
            const long double want = Value(c.offers[i - 1]);
            EXPECT_NEAR(row, want, 1E-9L * (1 + want)) << "origin " << i;
            offers += want;
        }
        for (int j = 1; j <= c.n; ++j) {
            long double column = 0;
            for (int i = 1; i <= p.OriginCount; ++i) column += Amount(p, i, j);
            const long double want = Value(c.requirements[j - 1]);
            EXPECT_NEAR(column, want, 1E-9L * (1 + want)) << "destination " << j;
            requirements += want;
        }
        EXPECT_EQ(p.DummyOrigin, requirements > offers ? 1 : 0);
        EXPECT_EQ(p.DummyDestination, offers > requirements ? 1 : 0);
    }
}

}  // namespace
