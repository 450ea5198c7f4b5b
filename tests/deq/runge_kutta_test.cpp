// The integrator against closed-form solutions: accuracy of the step control, 4th-order
// convergence of constant steps, backward runs, break-off, failures and the size of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "deq/deq_program.h"
#include "deq/runge_kutta.h"
#include "formula/evaluator.h"
#include "platform/events.h"
#include "shell/value_input.h"

namespace {

// A problem with its right sides and its exact solution (components 1..n at x).
struct Problem {
    const char* name;
    int n;
    RightSidesFunction rhs;
    std::function<std::vector<long double>(long double)> exact;
    long double x0, x1;
};

bool Growth(long double, const long double* c, long double* d, int) { d[0] = c[0]; return true; }
bool Oscillator(long double, const long double* c, long double* d, int) {
    d[0] = c[1];
    d[1] = -c[0];
    return true;
}
bool Forced(long double x, const long double* c, long double* d, int) {
    d[0] = c[1];
    d[1] = std::sin(2 * x) - c[0];
    return true;
}
bool StiffIsh(long double x, const long double* c, long double* d, int) {
    d[0] = -50 * (c[0] - std::cos(x));
    return true;
}
bool TwoEquations(long double, const long double* c, long double* d, int) {
    d[0] = -2 * c[0] + c[1];
    d[1] = c[0] - 2 * c[1];
    return true;
}
bool ThreeEquations(long double, const long double* c, long double* d, int) {
    d[0] = c[1];
    d[1] = -c[0];
    d[2] = c[0];
    return true;
}
// y^(5) = y' as the system y' = z, z' = u, u' = v, v' = w, w' = z.
bool FifthOrder(long double, const long double* c, long double* d, int) {
    for (int k = 0; k < 4; ++k) d[k] = c[k + 1];
    d[4] = c[1];
    return true;
}

std::vector<Problem> Problems() {
    return {
        {"y'=y", 1, Growth, [](long double x) { return std::vector<long double>{std::exp(x)}; }, 0, 1},
        {"y''=-y", 2, Oscillator,
         [](long double x) { return std::vector<long double>{std::sin(x), std::cos(x)}; }, 0, 3},
        // y'' + y = sin 2x, y(0) = 0, y'(0) = 1: y = (5 sin x - sin 2x) / 3.
        {"y''+y=sin2x", 2, Forced,
         [](long double x) {
             return std::vector<long double>{(5 * std::sin(x) - std::sin(2 * x)) / 3,
                                             (5 * std::cos(x) - 2 * std::cos(2 * x)) / 3};
         },
         0, 4},
        // y(0) = 0.
        {"y'=-50(y-cosx)", 1, StiffIsh,
         [](long double x) {
             return std::vector<long double>{(2500 * std::cos(x) + 50 * std::sin(x)) / 2501 -
                                             2500.0L / 2501 * std::exp(-50 * x)};
         },
         0, 2},
        {"system of two", 2, TwoEquations,
         [](long double x) {
             return std::vector<long double>{(std::exp(-x) + std::exp(-3 * x)) / 2,
                                             (std::exp(-x) - std::exp(-3 * x)) / 2};
         },
         0, 2},
        {"system of three", 3, ThreeEquations,
         [](long double x) {
             return std::vector<long double>{std::sin(x), std::cos(x), 1 - std::cos(x)};
         },
         0, 2},
        {"y(5)=y'", 5, FifthOrder,
         [](long double x) {
             return std::vector<long double>{std::sin(x), std::cos(x), -std::sin(x), -std::cos(x),
                                             std::sin(x)};
         },
         0, 3},
    };
}

class IntegratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocateSolutionTable(MaxTableSize);
        InputAborted = false;
        ProblemKind = KindSystem;
        PlotExactMode = false;
        ClearKeyboard();
    }
    void TearDown() override {
        RightSidesOverride = nullptr;
        FreeSolutionTable();
        ClearKeyboard();
    }
    // Row 0 from the exact solution at x0, then a run.
    void Run(const Problem& p, int method, int steps, long double tolerance = 0) {
        RightSidesOverride = p.rhs;
        EquationCount = p.n;
        StepMethod = static_cast<uint8_t>(method);
        StepCount = steps;
        XStart = p.x0;
        XEnd = p.x1;
        Tolerance = tolerance;
        RowLimit = static_cast<int>(TableSize / (6 * (p.n + 1)));
        TableValue(0, 0) = p.x0;
        std::vector<long double> start = p.exact(p.x0);
        for (int k = 1; k <= p.n; ++k) TableValue(0, k) = start[k - 1];
        IntegrateProblem();
    }
    // Largest sum over the components of |table - exact| over all rows.
    long double MaxError(const Problem& p) {
        long double worst = 0;
        for (int r = 0; r <= StepCount; ++r) {
            std::vector<long double> e = p.exact(TableValue(r, 0));
            long double sum = 0;
            for (int k = 1; k <= p.n; ++k) sum += std::fabs(TableValue(r, k) - e[k - 1]);
            worst = std::max(worst, sum);
        }
        return worst;
    }
    long double EndError(const Problem& p) {
        std::vector<long double> e = p.exact(TableValue(StepCount, 0));
        long double sum = 0;
        for (int k = 1; k <= p.n; ++k) sum += std::fabs(TableValue(StepCount, k) - e[k - 1]);
        return sum;
    }
};

TEST_F(IntegratorTest, TenConstantStepsOfGrowthReachE) {
    Run(Problems()[0], 1, 10);
    EXPECT_FALSE(RunStopped);
    EXPECT_TRUE(ResultsValid);
    ASSERT_EQ(StepCount, 10);
    EXPECT_NEAR(static_cast<long double>(TableValue(10, 0)), 1.0L, 1e-11L);
    const long double err = std::exp(1.0L) - TableValue(10, 1);
    EXPECT_GT(err, 1e-6L);
    EXPECT_LT(err, 3e-6L);
}

// Halving the constant step divides the error by about 2^4 = 16.
TEST_F(IntegratorTest, ConstantStepsConvergeWithFourthOrder) {
    for (const Problem& p : Problems()) {
        SCOPED_TRACE(p.name);
        // From steps small enough for the asymptotic rate (the stiff-ish problem needs more)
        // and large enough that the rounding of the six-byte table does not show yet.
        const int base = std::string(p.name) == "y'=-50(y-cosx)" ? 160 : 20;
        long double errors[3];
        for (int i = 0; i < 3; ++i) {
            Run(p, 1, base << i);
            ASSERT_FALSE(RunStopped);
            errors[i] = EndError(p);
        }
        for (int i = 0; i < 2; ++i) {
            const long double ratio = errors[i] / errors[i + 1];
            EXPECT_GT(ratio, 14.0L) << "steps " << (base << i);
            EXPECT_LT(ratio, 19.0L) << "steps " << (base << i);
        }
    }
}

// The step control accepts a step when the two half steps differ from the full step by less
// than 15 T, so each accepted step adds at most about T to the error: the error of every row
// stays within StepCount * T, and it shrinks with T.
TEST_F(IntegratorTest, StepControlMeetsTheTolerance) {
    for (const Problem& p : Problems()) {
        long double previous = 1;
        for (long double t : {1e-4L, 1e-6L, 1e-8L}) {
            SCOPED_TRACE(std::string(p.name) + " T=" + std::to_string(static_cast<double>(t)));
            Run(p, 2, 30, t);
            ASSERT_FALSE(RunStopped);
            EXPECT_LT(std::fabs(TableValue(StepCount, 0) - static_cast<long double>(p.x1)), t);
            const long double err = MaxError(p);
            EXPECT_LE(err, StepCount * t);
            EXPECT_LE(err, previous);
            previous = err;
        }
    }
}

// With a tolerance that is loose for the problem the steps stay at the minimal number; a
// tight one makes the step control halve steps where the solution changes fast.
TEST_F(IntegratorTest, StepControlRefinesWhereTheSolutionChangesFast) {
    const Problem p = Problems()[3];  // y' = -50 (y - cos x): a boundary layer at x = 0
    Run(p, 2, 30, 1e-2);
    const int loose = StepCount;
    Run(p, 2, 30, 1e-8);
    EXPECT_GT(StepCount, 2 * loose);
    long double largest = 0;
    for (int r = 1; r <= StepCount; ++r) largest = std::max(largest, TableValue(r, 0) - TableValue(r - 1, 0));
    EXPECT_LT(TableValue(1, 0) - TableValue(0, 0), 0.2L * largest);
}

TEST_F(IntegratorTest, StepControlLandsOnXendAndKeepsAMinimalNumberOfSteps) {
    const Problem p = Problems()[1];
    Run(p, 2, 50, 1e-3);
    ASSERT_FALSE(RunStopped);
    EXPECT_GE(StepCount, 50);
    EXPECT_NEAR(static_cast<long double>(TableValue(StepCount, 0)), static_cast<long double>(XEnd), 1e-10L);
    for (int r = 1; r <= StepCount; ++r)
        EXPECT_LE(TableValue(r, 0) - TableValue(r - 1, 0), 3.0L / 50 * 1.0000001L) << r;
}

// A large error bound (the dialog keeps it at most |Xend - Xanf| / 50) lets the steps stay
// long; the last one still ends on Xend, and the rows keep to the bound.
TEST_F(IntegratorTest, WithALooseBoundTheLastStepEndsOnXend) {
    const Problem growth{"y'=y, y(0)=10", 1, Growth,
                         [](long double x) { return std::vector<long double>{10 * std::exp(x)}; }, 0, 10};
    Problem backwards = Problems()[0];
    backwards.x0 = 1;
    backwards.x1 = -1;
    const struct {
        Problem p;
        int steps;
    } cases[] = {{growth, 30}, {Problems()[1], 50}, {Problems()[2], 30}, {backwards, 40}, {Problems()[4], 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.name);
        const long double bound = std::fabs(c.p.x1 - c.p.x0) / 50;
        Run(c.p, 2, c.steps, bound);
        ASSERT_FALSE(RunStopped);
        EXPECT_GE(StepCount, c.steps);
        EXPECT_NEAR(static_cast<long double>(TableValue(StepCount, 0)), static_cast<long double>(XEnd), 1e-10L);
        // No row of a step too short to see before it.
        EXPECT_GT(std::fabs(TableValue(StepCount, 0) - TableValue(StepCount - 1, 0)), 1e-3L);
        EXPECT_LE(MaxError(c.p), StepCount * bound * (1 + std::fabs(c.p.exact(c.p.x1)[0])));
    }
}

TEST_F(IntegratorTest, XendLeftOfXanfIntegratesBackwards) {
    Problem p = Problems()[0];
    p.x0 = 1;
    p.x1 = -1;
    for (int method : {1, 2}) {
        Run(p, method, 40, 1e-7);
        ASSERT_FALSE(RunStopped);
        EXPECT_LT(static_cast<long double>(StepSize), 0);
        EXPECT_LT(TableValue(1, 0), TableValue(0, 0));
        EXPECT_NEAR(static_cast<long double>(TableValue(StepCount, 0)), -1.0L, 1e-7L);
        EXPECT_LT(EndError(p), method == 1 ? 1e-6L : 1e-7L);
    }
}

bool FailsBeyondOne(long double x, const long double* c, long double* d, int) {
    d[0] = c[0];
    return x < 1.05L;
}
bool AlwaysFails(long double, const long double*, long double*, int) { return false; }

TEST_F(IntegratorTest, AFailureKeepsTheRowsComputedSoFar) {
    Problem p = Problems()[0];
    p.x1 = 2;
    p.rhs = FailsBeyondOne;
    for (int method : {1, 2}) {
        Run(p, method, 20, 1e-6);
        EXPECT_TRUE(RunStopped);
        EXPECT_TRUE(ResultsValid);
        EXPECT_GT(StepCount, 0);
        EXPECT_LE(TableValue(StepCount, 0), 1.05L + 1e-9L);
        EXPECT_NEAR(static_cast<long double>(TableValue(StepCount, 1)), std::exp(TableValue(StepCount, 0)), 1e-5L);
    }
}

TEST_F(IntegratorTest, AFirstStepFailureLeavesNoTable) {
    Problem p = Problems()[0];
    p.rhs = AlwaysFails;
    for (int method : {1, 2}) {
        Run(p, method, 20, 1e-6);
        EXPECT_TRUE(RunStopped);
        EXPECT_EQ(StepCount, 0);
        EXPECT_FALSE(ResultsValid);
    }
}

TEST_F(IntegratorTest, EscBreaksTheRunOff) {
    Problem p = Problems()[0];
    PushKey(27, 0);
    Run(p, 1, 100);
    EXPECT_TRUE(RunStopped);
    EXPECT_EQ(StepCount, 0);  // the key was waiting before the first step
    EXPECT_EQ(KeyChar, 3);
}

TEST_F(IntegratorTest, NothingRunsWithoutStepsOrAfterAnAbortedInput) {
    Problem p = Problems()[0];
    Run(p, 1, 0);
    EXPECT_EQ(StepCount, 0);
    InputAborted = true;
    StepCount = 10;
    TableValue(1, 0) = 42;
    IntegrateProblem();
    EXPECT_EQ(static_cast<long double>(TableValue(1, 0)), 42.0L);
    InputAborted = false;
}

// A block of 1200 bytes holds 100 rows of a first-order equation; the step control stops at
// row RowLimit - 5, constant steps at the end of the block, and neither writes past it.
TEST_F(IntegratorTest, ATableTooLargeForTheBlockStops) {
    AllocateSolutionTable(1200);
    EXPECT_EQ(TableSize, 1200);
    Problem p = Problems()[0];
    p.x1 = 10;
    Run(p, 2, 1000, 1e-8);
    EXPECT_TRUE(RunStopped);
    EXPECT_EQ(RowLimit, 100);
    EXPECT_EQ(StepCount, 95);
    EXPECT_TRUE(ResultsValid);
    Run(p, 1, 500);
    EXPECT_TRUE(RunStopped);
    EXPECT_EQ(StepCount, 99);
}

TEST_F(IntegratorTest, TheBlockIsAtMost65000Bytes) {
    AllocateSolutionTable(1L << 30);
    EXPECT_EQ(TableSize, 65000);
    EquationCount = 1;
    EXPECT_EQ(RowCapacity(1) - 5, 5411);
    EXPECT_EQ(RowCapacity(5) - 5, 1800);
    AllocateSolutionTable(3000);
    EXPECT_EQ(TableSize, 3000);
}

}  // namespace
