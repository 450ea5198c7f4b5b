// The two-phase simplex without the screen: a table of problems whose results were found
// independently (simplex_reference.py, by enumerating vertices with numpy), and the steps the
// method promises: the starting basis, phase one, free variables, padding, the parameter scan.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/linprog/linprog_chapter.h"
#include "chapters/linprog/simplex.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/events.h"
#include "shell/menus.h"
#include "shell/value_input.h"

namespace {

struct ReferenceCase {
    std::string name;
    bool maximum = true;
    double p = 0;
    std::vector<int> free;
    std::string objective;
    std::vector<std::string> coefficients, rhs;
    std::vector<char> relations;
    std::string outcome;
    double value = 0;
    bool unique = false;
    std::vector<double> x;
};

std::vector<std::string> SplitOn(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

std::vector<ReferenceCase> LoadCases() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/simplex_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitOn(line, '|');
        if (f.size() != 9) continue;
        ReferenceCase c;
        c.name = f[0];
        c.maximum = f[1] == "Max";
        c.p = std::stod(f[2]);
        if (f[3] != "-")
            for (const std::string& i : SplitOn(f[3], ',')) c.free.push_back(std::stoi(i));
        c.objective = f[4];
        for (const std::string& con : SplitOn(f[5], ';')) {
            std::vector<std::string> parts = SplitOn(con, ':');
            c.coefficients.push_back(parts[0]);
            c.relations.push_back(parts[1][0]);
            c.rhs.push_back(parts[2]);
        }
        c.outcome = f[6];
        if (f[7] != "-") c.value = std::stod(f[7]);
        c.unique = f[8] != "*" && f[8] != "-";
        if (c.unique)
            for (const std::string& v : SplitOn(f[8], ' ')) c.x.push_back(std::stod(v));
        cases.push_back(c);
    }
    return cases;
}

// A problem as the input dialog stores it: every element followed by one blank.
LinearProgram MakeProgram(bool maximum, const std::string& objective,
                          const std::vector<std::string>& rows, const std::string& relations,
                          const std::vector<int>& free = {}) {
    LinearProgram lp;
    lp.ProgramLines[0] = objective + " ";
    for (size_t r = 0; r < rows.size(); ++r) {
        lp.ProgramLines[r + 1] = rows[r] + " ";
        lp.Relation[r + 1] = relations[r];
    }
    lp.IsMaximum = maximum;
    for (int i = 1; i <= LPMaxVariables; ++i) lp.NonNegative[i] = true;
    for (int i : free) lp.NonNegative[i] = false;
    return lp;
}

void Solve(LinearProgram& lp, double p = 0) {
    VarValues[VarIndex('P')] = p;
    ScanLPParameter(lp);
    FillSimplexTableau(lp);
    if (lp.Feasible) RunSimplex(lp);
}

long double Evaluate(const std::string& text, double p) {
    VarValues[VarIndex('P')] = p;
    FormulaCode code;
    EXPECT_FALSE(CompileFormula("p", text, code)) << text;
    return EvaluateCode(code);
}

double Shown(const LinearProgram& lp) {
    long double o = lp.Objective;
    return static_cast<double>(lp.IsMaximum ? o : -o);
}

TEST(SimplexReference, EveryCaseMatchesTheVertexEnumeration) {
    std::vector<ReferenceCase> cases = LoadCases();
    ASSERT_GE(cases.size(), 20u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows;
        std::string relations;
        for (size_t r = 0; r < c.coefficients.size(); ++r) {
            rows.push_back(c.coefficients[r] + " " + c.rhs[r]);
            relations += c.relations[r];
        }
        LinearProgram lp = MakeProgram(c.maximum, c.objective, rows, relations, c.free);
        Solve(lp, c.p);
        const double tolerance = 1e-8 * std::max(1.0, std::fabs(c.value));
        if (c.outcome == "infeasible") {
            EXPECT_FALSE(lp.Feasible);
            continue;
        }
        ASSERT_TRUE(lp.Feasible);
        if (c.outcome == "unbounded") {
            EXPECT_TRUE(lp.Unbounded);
            EXPECT_EQ(static_cast<long double>(lp.Objective), 1E9L);
            continue;
        }
        ASSERT_FALSE(lp.Unbounded);
        EXPECT_NEAR(Shown(lp), c.value, tolerance);
        const int n = lp.VariableCount;
        std::vector<double> x(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) x[i] = static_cast<double>(LPVariableValue(lp, i));
        if (c.unique) {
            ASSERT_EQ(static_cast<int>(c.x.size()), n);
            for (int i = 1; i <= n; ++i) EXPECT_NEAR(x[i], c.x[i - 1], 1e-8 * std::max(1.0, std::fabs(c.x[i - 1]))) << "x" << i;
        }
        // Whatever optimum was chosen: it satisfies the constraints and gives the value.
        std::vector<std::string> objective = SplitLPElements(c.objective);
        double value = 0;
        for (int i = 1; i <= n && i <= static_cast<int>(objective.size()); ++i)
            value += static_cast<double>(Evaluate(objective[i - 1], c.p)) * x[i];
        EXPECT_NEAR(value, c.value, tolerance);
        for (size_t r = 0; r < c.coefficients.size(); ++r) {
            std::vector<std::string> a = SplitLPElements(c.coefficients[r]);
            double lhs = 0;
            for (size_t i = 0; i < a.size(); ++i) lhs += static_cast<double>(Evaluate(a[i], c.p)) * x[i + 1];
            const double b = static_cast<double>(Evaluate(c.rhs[r], c.p));
            if (c.relations[r] == '1') {
                EXPECT_LE(lhs, b + tolerance) << "row " << r + 1;
            } else if (c.relations[r] == '2') {
                EXPECT_GE(lhs, b - tolerance) << "row " << r + 1;
            } else {
                EXPECT_NEAR(lhs, b, tolerance) << "row " << r + 1;
            }
        }
        for (int i = 1; i <= n; ++i) {
            if (lp.NonNegative[i]) {
                EXPECT_GE(x[i], -tolerance) << "x" << i;
            }
        }
    }
}

TEST(SimplexSteps, SlackColumnsFormTheBasisWithoutPhaseOne) {
    LinearProgram lp = MakeProgram(true, "3 2", {"1 1 4", "1 3 6"}, "11");
    Solve(lp);
    EXPECT_EQ(lp.TableauColumns, 4);  // two variables, two slacks
    EXPECT_EQ(lp.CycleCount, 1);      // x1 enters once, and the pricing ends
    EXPECT_EQ(lp.Basis[1], 1);
    EXPECT_EQ(lp.Basis[2], 4);  // the second slack stays
    EXPECT_EQ(static_cast<long double>(lp.Objective), 12);
}

TEST(SimplexSteps, SurplusRowStartsWithAnArtificialThatXTwoReplaces) {
    LinearProgram lp = MakeProgram(false, "2 3", {"2 3 6"}, "2");
    FillSimplexTableau(lp);
    ASSERT_TRUE(lp.Feasible);
    // Before the iterations: no unit column, so the row gets an artificial variable.
    LinearProgram start = lp;
    start.TableauColumns = 3;
    start.Tableau[1][3] = -1;
    start.ConstraintCount = 1;
    FindUnitColumns(start);
    EXPECT_EQ(start.Basis[1], 0);
    AddArtificialVariables(start);
    EXPECT_EQ(start.Basis[1], 4);
    // Phase one takes the most negative of its costs -2, -3 and +1: x2 enters.
    start.Objective = 0;
    EXPECT_FALSE(PriceSimplex(start));
    EXPECT_TRUE(start.PhaseOne);
    EXPECT_EQ(start.PivotColumn, 2);
    EXPECT_EQ(static_cast<long double>(start.Phase1Min), -3);
    EXPECT_FALSE(RatioTest(start));
    EXPECT_EQ(start.Basis[1], 2);
    PivotTableau(start);
    EXPECT_EQ(static_cast<long double>(start.Rhs[1]), 2);
    // The whole run: x1 and x2 are optimal alike (the 6-byte 2/3 may let x1 in afterwards).
    RunSimplex(lp);
    ASSERT_TRUE(lp.Feasible);
    EXPECT_NEAR(Shown(lp), 6, 1e-10);
    EXPECT_NEAR(static_cast<double>(2 * LPVariableValue(lp, 1) + 3 * LPVariableValue(lp, 2)), 6, 1e-10);
}

TEST(SimplexSteps, TheLaterOfTwoUnitColumnsBecomesBasic) {
    LinearProgram lp = MakeProgram(false, "1 1", {"1 1 2"}, "2");
    Solve(lp);
    EXPECT_EQ(lp.Basis[1], 2);
    EXPECT_EQ(lp.CycleCount, 0);  // no phase one, and already optimal
    EXPECT_NEAR(Shown(lp), 2, 1e-12);
}

TEST(SimplexSteps, NegativeRightSideIsNegatedBeforeTheBasisIsChosen) {
    LinearProgram lp = MakeProgram(false, "1", {"-1 -1"}, "1");
    Solve(lp);
    EXPECT_EQ(lp.Basis[1], 1);  // -x1 + s = -1 became x1 - s = 1: x1 is a unit column
    EXPECT_EQ(lp.CycleCount, 0);
    EXPECT_EQ(static_cast<long double>(lp.Rhs[1]), 1);
}

TEST(SimplexSteps, FreeVariableIsCarriedByItsNegativePart) {
    LinearProgram lp = MakeProgram(false, "1", {"1 -5"}, "2", {1});
    Solve(lp);
    ASSERT_TRUE(lp.Feasible);
    ASSERT_FALSE(lp.Unbounded);
    EXPECT_EQ(lp.ColumnOrigin[2], 1);
    EXPECT_EQ(lp.Basis[1], 2);
    EXPECT_EQ(static_cast<long double>(lp.Rhs[1]), 5);
    EXPECT_EQ(LPVariableValue(lp, 1), -5);
}

TEST(SimplexSteps, UnboundedWhenTheEnteringColumnHasNoPositiveEntry) {
    LinearProgram lp = MakeProgram(true, "1", {"1 -1 1"}, "1");
    Solve(lp);
    EXPECT_TRUE(lp.Feasible);
    EXPECT_TRUE(lp.Unbounded);
    EXPECT_EQ(lp.PivotColumn, 2);  // after x1 entered, x2 can grow without end
}

TEST(SimplexSteps, AnExactTieLetsEitherRowLeave) {
    for (int run = 0; run < 20; ++run) {
        LinearProgram lp = MakeProgram(true, "1", {"1 2", "2 4"}, "11");
        Solve(lp);
        ASSERT_TRUE(lp.Feasible);
        EXPECT_EQ(static_cast<long double>(lp.Objective), 2);
        EXPECT_TRUE(lp.Basis[1] == 1 || lp.Basis[2] == 1);
    }
}

// Maximise 2x1 - 2x2 under -x1 >= 0 and x1 - 2x2 <= -4: phase one ends with the artificial
// variable of the first row basic at 0; it must leave before phase two, whose objective would
// otherwise run off through its row.
TEST(SimplexSteps, AnArtificialLeftAtZeroLeavesTheBasisBeforePhaseTwo) {
    LinearProgram lp = MakeProgram(true, "2 -2", {"-1 0", "1 -2 -4"}, "21");
    Solve(lp);
    ASSERT_TRUE(lp.Feasible);
    ASSERT_FALSE(lp.Unbounded);
    EXPECT_EQ(Shown(lp), -4);
    for (int r = 1; r <= lp.ConstraintCount; ++r) EXPECT_LE(lp.Basis[r], lp.TableauColumns) << "row " << r;
    EXPECT_EQ(LPVariableValue(lp, 1), 0);
    EXPECT_EQ(LPVariableValue(lp, 2), 2);
}

// Minimise 3x1 + 2x2 under 2x1 + 3x2 = 10 typed twice: the second artificial variable has no
// nonzero entry left in its row after phase one, so the row is dropped.
TEST(SimplexSteps, ARepeatedEqualityIsDroppedAsRedundant) {
    LinearProgram lp = MakeProgram(false, "3 2", {"2 3 10", "2 3 10"}, "33");
    Solve(lp);
    ASSERT_TRUE(lp.Feasible);
    ASSERT_FALSE(lp.Unbounded);
    EXPECT_NEAR(Shown(lp), 20.0 / 3, 1e-11);
    EXPECT_NEAR(static_cast<double>(LPVariableValue(lp, 2)), 10.0 / 3, 1e-11);
    const int dropped = (lp.Basis[1] == 0) + (lp.Basis[2] == 0);
    EXPECT_EQ(dropped, 1);
}

// The cube of Klee and Minty in 10 dimensions: the most negative reduced cost visits all 1024
// vertices, 1023 pivots that make progress, and the run is not cut off.
LinearProgram KleeMintyCube(int n) {
    std::string objective;
    std::vector<std::string> rows;
    for (int i = 1; i <= n; ++i) {
        objective += (i > 1 ? " " : "") + std::to_string(1L << (n - i));
        std::string row;
        for (int j = 1; j <= n; ++j) {
            const long coefficient = j < i ? 1L << (i - j + 1) : j == i ? 1 : 0;
            row += std::to_string(coefficient) + " ";
        }
        long rhs = 1;
        for (int k = 0; k < i; ++k) rhs *= 5;
        rows.push_back(row + std::to_string(rhs));
    }
    return MakeProgram(true, objective, rows, std::string(static_cast<size_t>(n), '1'));
}

TEST(SimplexSteps, ALongRunOfProgressIsNotCutOff) {
    LinearProgram lp = KleeMintyCube(10);
    Solve(lp);
    ASSERT_EQ(lp.Stop, LPStop::None);
    ASSERT_TRUE(lp.Feasible);
    EXPECT_EQ(Shown(lp), 9765625);  // 5^10, at x10 = 5^10
    EXPECT_EQ(LPVariableValue(lp, 10), 9765625);
    EXPECT_EQ(lp.CycleCount, 1023);
}

// Beale's problem cycles under the most negative reduced cost when ties go to the first row;
// whatever the random ties choose, the run ends at the optimum 1/20.
TEST(SimplexSteps, DegenerateTiesNeverCycle) {
    for (int run = 0; run < 30; ++run) {
        LinearProgram lp = MakeProgram(true, "0.75 -150 0.02 -6",
                                       {"0.25 -60 -0.04 9 0", "0.5 -90 -0.02 3 0", "0 0 1 0 1"}, "111");
        Solve(lp);
        ASSERT_EQ(lp.Stop, LPStop::None);
        ASSERT_TRUE(lp.Feasible);
        EXPECT_NEAR(Shown(lp), 0.05, 1e-12);
        EXPECT_LT(lp.CycleCount, 50);
    }
}

TEST(SimplexSteps, TheCapOnRatioTestsStopsTheRun) {
    LinearProgram lp = KleeMintyCube(10);
    VarValues[VarIndex('P')] = 0;
    FillSimplexTableau(lp);
    lp.CycleCount = LPMaxCycles - 3;  // as if the run had gone on that long
    RunSimplex(lp);
    EXPECT_EQ(lp.Stop, LPStop::TooManySteps);
    EXPECT_EQ(lp.CycleCount, LPMaxCycles);
    EXPECT_FALSE(lp.Feasible);
}

TEST(SimplexSteps, EscBreaksTheRunOffAndOtherKeysDoNot) {
    ClearKeyboard();
    PushKey(27, 0);
    LinearProgram lp = KleeMintyCube(10);
    Solve(lp);
    EXPECT_EQ(lp.Stop, LPStop::BrokenOff);
    EXPECT_FALSE(lp.Feasible);
    EXPECT_EQ(lp.CycleCount, 0);
    PushKey('x', 0);
    Solve(lp);
    EXPECT_EQ(lp.Stop, LPStop::None);
    EXPECT_EQ(Shown(lp), 9765625);
}

// The report of a stopped run: one line in red, no values.
TEST(SimplexReport, AStoppedRunIsReportedInRed) {
    const struct {
        LPStop stop;
        const char* text;
    } cases[] = {{LPStop::TooManySteps, " No solution was found: too many steps!"},
                 {LPStop::BrokenOff, " The calculation was broken off!"}};
    for (const auto& c : cases) {
        LinearProgram lp = KleeMintyCube(2);
        Solve(lp);
        lp.Stop = c.stop;
        lp.Feasible = false;
        Window(1, 1, 80, 25);
        TextBackground(15);
        TextColor(1);
        MenuChoice = '3';  // not the menu's "Show result": no wait for a key
        ReportLinearProgram(lp);
        const VideoBuffer& video = VideoMemory();
        std::string row2;
        for (int x = 1; x <= 80; ++x) row2 += static_cast<char>(video[static_cast<size_t>((80 + x - 1) * 2)]);
        EXPECT_EQ(row2.substr(0, std::string(c.text).size() + 1), std::string(c.text) + " ");
        EXPECT_EQ(video[static_cast<size_t>((80 + 1) * 2 + 1)], 0x74);  // red on light grey
        EXPECT_EQ(video[static_cast<size_t>((80 * 4) * 2)], ' ');          // nothing below
    }
}

TEST(SimplexBuild, ShortLinesArePaddedWithZeros) {
    LinearProgram lp = MakeProgram(true, "2", {"1 1 1 6", "1 4"}, "11");
    FillSimplexTableau(lp);
    ASSERT_TRUE(lp.Feasible);
    EXPECT_EQ(lp.VariableCount, 3);
    EXPECT_EQ(lp.ProgramLines[0], "2 0 0 ");
    EXPECT_EQ(lp.ProgramLines[2], "1 0 0 4 ");
    EXPECT_EQ(static_cast<long double>(lp.Rhs[2]), 4);
    EXPECT_EQ(static_cast<long double>(lp.Tableau[2][1]), 1);
    EXPECT_EQ(static_cast<long double>(lp.Tableau[2][3]), 0);
    EXPECT_EQ(lp.ConstraintCount, 2);
}

TEST(SimplexBuild, AnElementThatCannotBeEvaluatedMakesTheProblemInfeasible) {
    for (const char* bad : {"sqrt(-1)", "1/0", "ln(0)", "3+", "q"}) {
        LinearProgram lp = MakeProgram(true, "1 1", {std::string("1 ") + bad + " 4"}, "1");
        FillSimplexTableau(lp);
        EXPECT_FALSE(lp.Feasible) << bad;
    }
}

TEST(SimplexBuild, ParameterScanFindsPButNotPiOrExp) {
    struct Case {
        const char* objective;
        const char* last;  // the last constraint
        bool used;
    };
    const Case cases[] = {
        {"p 1", "1 1 4", true},        {"pi 1", "1 1 4", false},     {"exp(1) 1", "1 1 4", false},
        {"sqrt(P) 1", "1 1 4", true},  {"1 1", "1 1 2*p", true},     {"1 1", "1 1 PI", false},
        {"1 1", "1 1 p", true},        {"pi*p 1", "1 1 4", true},    {"EXP(2) 2", "1 1 Pi", false},
    };
    for (const Case& c : cases) {
        LinearProgram lp = MakeProgram(true, c.objective, {"1 1 4", c.last}, "11");
        ScanLPParameter(lp);
        EXPECT_EQ(ParamsUsed, c.used) << c.objective << " / " << c.last;
    }
}

TEST(SimplexBuild, AVariableAddedLaterIsNotFreeByAnOldNegativePartColumn) {
    // x1 free in two variables: the negative part of x1 is column 3.
    LinearProgram lp = MakeProgram(true, "1 0", {"1 1 4"}, "1", {1});
    Solve(lp);
    ASSERT_TRUE(lp.Feasible);
    EXPECT_EQ(lp.ColumnOrigin[3], 1);
    EXPECT_TRUE(lp.NonNegative[3]);
    // A correction adds x3 without touching the free variables: min x3 under x1+x2+x3 >= -5
    // has the optimum 0, since x3 >= 0.
    lp.ProgramLines[0] = "0 0 1 ";
    lp.ProgramLines[1] = "1 1 1 -5 ";
    lp.Relation[1] = '2';
    lp.IsMaximum = false;
    Solve(lp);
    ASSERT_TRUE(lp.Feasible);
    EXPECT_FALSE(lp.Unbounded);
    EXPECT_EQ(Shown(lp) + 0.0, 0.0);
}

TEST(SimplexBuild, ResolvingAfterANewParameterStartsAfresh) {
    LinearProgram lp = MakeProgram(true, "p 1", {"1 1 2*p", "1 -1 1"}, "11");
    Solve(lp, 3);
    EXPECT_NEAR(Shown(lp), 13, 1e-9);
    Solve(lp, 6);
    EXPECT_NEAR(Shown(lp), 44.5, 1e-9);
    EXPECT_NEAR(static_cast<double>(LPVariableValue(lp, 1)), 6.5, 1e-9);
}

}  // namespace
