// Shooting for second-order boundary-value problems against closed forms, the problems without
// a solution, and the number of runs the linear case needs.
#include <gtest/gtest.h>

#include <cmath>

#include "deq/deq_program.h"
#include "deq/runge_kutta.h"
#include "deq/shooting.h"

namespace {

int StartEvaluations = 0;  // evaluations at x = Xanf: one per run with constant steps

bool Straight(long double x, const long double* c, long double* d, int) {
    if (x == XStart) ++StartEvaluations;
    d[0] = c[1];
    d[1] = 0;
    return true;
}
bool Oscillator(long double x, const long double* c, long double* d, int) {
    if (x == XStart) ++StartEvaluations;
    d[0] = c[1];
    d[1] = -c[0];
    return true;
}
bool Growth(long double x, const long double* c, long double* d, int) {
    if (x == XStart) ++StartEvaluations;
    d[0] = c[1];
    d[1] = c[0];
    return true;
}
bool Quadratic(long double x, const long double* c, long double* d, int) {
    if (x == XStart) ++StartEvaluations;
    d[0] = c[1];
    d[1] = 1.5L * c[0] * c[0];
    return true;
}

class ShootingTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocateSolutionTable(MaxTableSize);
        ProblemKind = KindBoundaryValue;
        EquationCount = 2;
        NumericalChoice = 3;  // as from the plot: a failure is not reported on the screen
        StartEvaluations = 0;
    }
    void TearDown() override {
        RightSidesOverride = nullptr;
        FreeSolutionTable();
    }
    // Sets up row 0 as the value dialog does (slope of the straight line), runs, then shoots.
    void Solve(RightSidesFunction f, long double x0, long double y0, long double x1, long double y1,
               int method, int steps = 50, long double tolerance = 0) {
        RightSidesOverride = f;
        XStart = x0;
        XEnd = x1;
        YEnd = y1;
        StepMethod = static_cast<uint8_t>(method);
        StepCount = steps;
        const long double length = std::fabs(x1 - x0);
        Tolerance = method == 1 ? length / 2 / steps : std::max(tolerance, length * 1e-8L);
        TableValue(0, 0) = x0;
        TableValue(0, 1) = y0;
        TableValue(0, 2) = (y1 - y0) / (x1 - x0);
        ResultsValid = true;
        IntegrateProblem();
        ASSERT_FALSE(RunStopped);
        runsBefore = StartEvaluations;
        ShootBoundaryValue();
    }
    int runsBefore = 0;
};

TEST_F(ShootingTest, TheStraightLineIsSolvedByTheFirstSlope) {
    Solve(Straight, 0, 0, 1, 1, 1);
    EXPECT_TRUE(ResultsValid);
    EXPECT_EQ(StartEvaluations, runsBefore);  // no further run
    EXPECT_NEAR(static_cast<long double>(TableValue(0, 2)), 1.0L, 1e-12L);
}

// y'' = -y, y(0) = 0, y(pi/2) = 1: y = sin x, the slope 1.
TEST_F(ShootingTest, SineBetweenZeroAndHalfPi) {
    const long double halfPi = std::acos(-1.0L) / 2;
    for (int method : {1, 2}) {
        SCOPED_TRACE(method);
        Solve(Oscillator, 0, 0, halfPi, 1, method, 50, 1e-9L);
        ASSERT_TRUE(ResultsValid);
        const long double T = Tolerance;
        EXPECT_LT(std::fabs(TableValue(StepCount, 1) - 1.0L), T);
        EXPECT_NEAR(static_cast<long double>(TableValue(0, 2)), 1.0L, method == 1 ? 1e-6L : 1e-7L);
        for (int r = 0; r <= StepCount; ++r)
            EXPECT_NEAR(static_cast<long double>(TableValue(r, 1)), std::sin(TableValue(r, 0)),
                        method == 1 ? 1e-6L : 1e-7L);
    }
}

// A linear problem: one shift and one secant step solve it.
TEST_F(ShootingTest, ALinearProblemNeedsTheShiftAndOneSecantStep) {
    Solve(Growth, 0, 0, 1, 1, 1);
    ASSERT_TRUE(ResultsValid);
    EXPECT_EQ(StartEvaluations - runsBefore, 2);
    EXPECT_NEAR(static_cast<long double>(TableValue(0, 2)), 1 / std::sinh(1.0L), 1e-6L);
}

// y'' = 1.5 y^2, y(0) = 4, y(1) = 1: y = 4 / (1 + x)^2, the slope -8.
TEST_F(ShootingTest, ANonlinearProblem) {
    Solve(Quadratic, 0, 4, 1, 1, 2, 50, 1e-8L);
    ASSERT_TRUE(ResultsValid);
    EXPECT_NEAR(static_cast<long double>(TableValue(0, 2)), -8.0L, 1e-5L);
    for (int r = 0; r <= StepCount; ++r) {
        const long double x = TableValue(r, 0);
        EXPECT_NEAR(static_cast<long double>(TableValue(r, 1)), 4 / ((1 + x) * (1 + x)), 1e-6L);
    }
}

// y'' = -y, y(0) = 0, y(pi) = 1 has no solution. Numerically sin(pi) is not 0, so a linear
// shooting would find an enormous slope; the slope limit turns that into " No solution!".
TEST_F(ShootingTest, NoSolutionWhenTheSlopeRunsAway) {
    const long double pi = std::acos(-1.0L);
    for (int method : {1, 2}) {
        SCOPED_TRACE(method);
        Solve(Oscillator, 0, 0, pi, 1, method);
        EXPECT_FALSE(ResultsValid);
        EXPECT_LT(std::fabs(TableValue(0, 2)), 10.0L);  // the secant step was not taken
    }
}

// Also with coarse constant steps, where sin(pi) is furthest from 0.
TEST_F(ShootingTest, NoSolutionAlsoWithFewConstantSteps) {
    const long double pi = std::acos(-1.0L);
    for (int steps : {10, 20, 100, 1000}) {
        SCOPED_TRACE(steps);
        Solve(Oscillator, 0, 0, pi, 1, 1, steps);
        EXPECT_FALSE(ResultsValid);
    }
}

// Near the singular interval the solution y = sin x / sin L is large but real.
TEST_F(ShootingTest, ALargeButGenuineSlopeIsAccepted) {
    const long double length = std::acos(-1.0L) - 0.01L;
    Solve(Oscillator, 0, 0, length, 1, 2, 50, 1e-8L);
    ASSERT_TRUE(ResultsValid);
    EXPECT_NEAR(static_cast<long double>(TableValue(0, 2)), 1 / std::sin(length), 1e-3L);
}

TEST_F(ShootingTest, TheSlopeResponseIsMeasuredAgainstTheInterval) {
    XStart = 0;
    XEnd = 2;
    EXPECT_FALSE(SlopeRunsAway(0, 5, 1, 5 + 2.1e-4L));
    EXPECT_TRUE(SlopeRunsAway(0, 5, 1, 5 + 1.9e-4L));
    EXPECT_TRUE(SlopeRunsAway(3, 5, 2, 5 - 1.9e-4L));
    XEnd = 2000;  // the same response over a longer interval is too little
    EXPECT_TRUE(SlopeRunsAway(0, 5, 1, 5 + 2.1e-4L));
}

TEST_F(ShootingTest, AStoppedRunFailsAtOnce) {
    RightSidesOverride = Oscillator;
    RunStopped = true;
    ResultsValid = true;
    ShootBoundaryValue();
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(StartEvaluations, 0);
}

}  // namespace
