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

// A linear problem: one shift and one secant step solve it (and the two runs with the halved
// step that check the response before the secant step).
TEST_F(ShootingTest, ALinearProblemNeedsTheShiftAndOneSecantStep) {
    Solve(Growth, 0, 0, 1, 1, 1);
    ASSERT_TRUE(ResultsValid);
    EXPECT_EQ(StartEvaluations - runsBefore, 2 + 2);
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
// shooting would find an enormous slope; the end value's response to the slope is no more than
// the integration error, and that turns into " No solution!" with every method and step.
TEST_F(ShootingTest, NoSolutionOverPiWithEveryMethod) {
    const long double pi = std::acos(-1.0L);
    struct Case {
        int method, steps;
        long double tolerance;
    };
    const Case cases[] = {
        {1, 10, 0},  {1, 20, 0},      {1, 50, 0},       {1, 100, 0},    {1, 1000, 0}, {1, 3605, 0},
        {2, 50, 0},  {2, 30, 1e-4L},  {2, 30, pi / 50}, {2, 1000, 0},   {2, 200, 1e-6L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.method) + " " + std::to_string(c.steps) + " " +
                     std::to_string(static_cast<double>(c.tolerance)));
        Solve(Oscillator, 0, 0, pi, 1, c.method, c.steps, c.tolerance);
        EXPECT_FALSE(ResultsValid);
        EXPECT_LT(std::fabs(TableValue(0, 2)), 10.0L);  // the secant step was not taken
    }
}

// Near the singular interval the solution y = sin x / sin L is large but real: the standard
// method (step control, 50 steps, the highest precision) and fine constant steps solve it.
TEST_F(ShootingTest, ALargeButGenuineSlopeIsAccepted) {
    for (long double length : {std::acos(-1.0L) - 0.01L, 3.1415L}) {
        for (int method : {2, 1}) {
            SCOPED_TRACE(std::to_string(static_cast<double>(length)) + " method " + std::to_string(method));
            Solve(Oscillator, 0, 0, length, 1, method, method == 1 ? 2000 : 50, 0);
            ASSERT_TRUE(ResultsValid);
            const long double slope = 1 / std::sin(length);
            EXPECT_NEAR(static_cast<long double>(TableValue(0, 2)), slope, 1e-4L * slope);
            EXPECT_NEAR(static_cast<long double>(TableValue(StepCount, 0)), length, 1e-9L);
            for (int r = 0; r <= StepCount; ++r)
                ASSERT_NEAR(static_cast<long double>(TableValue(r, 1)), slope * std::sin(TableValue(r, 0)),
                            1e-4L * slope) << r;
        }
    }
}

// The response of the end value is judged against its change with the halved step: the
// straight line responds with the interval's length whatever the step; a response below the
// rounding of the table never counts.
TEST_F(ShootingTest, TheSlopeResponseIsJudgedByTheIntegrationsAccuracy) {
    RightSidesOverride = Straight;
    XStart = 0;
    XEnd = 2;
    StepMethod = 1;
    StepCount = 20;
    TableValue(0, 0) = 0;
    TableValue(0, 1) = 5;
    TableValue(0, 2) = 1;
    IntegrateProblem();
    EXPECT_TRUE(ResponseDetermined(0, 5, 1, 7));
    EXPECT_EQ(StepCount, 20);
    // The runs respond with 2, so a claimed response of 2.2 is off by more than a quarter of it
    // only when it is above 2.5: 2.2 counts, 3 does not.
    EXPECT_TRUE(ResponseDetermined(0, 5, 1, 7.2L));
    EXPECT_FALSE(ResponseDetermined(0, 5, 1, 8));
    EXPECT_FALSE(ResponseDetermined(0, 5, 1, 5 + 1e-12L));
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
