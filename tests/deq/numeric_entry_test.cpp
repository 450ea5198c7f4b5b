// Set-up of row 0 and the Taylor polynomial, and the integrator on compiled right sides.
#include <gtest/gtest.h>

#include <cmath>

#include "deq/deq_program.h"
#include "deq/numeric_entry.h"
#include "deq/runge_kutta.h"
#include "formula/compiler.h"
#include "shell/value_input.h"

namespace {

// Feeds each problem in through globals, as value texts and compiled codes. PrepareIntegration
// turns them into row 0, so the table has to exist before a test body runs.
class SetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocateSolutionTable(MaxTableSize);
        // A null override makes the integrator evaluate the compiled EquationCodes instead of a
        // C++ function.
        RightSidesOverride = nullptr;
        PlotExactMode = false;
        InputAborted = false;
        StepCount = 50;
        SavedStepCount = 50;
    }
    void TearDown() override { FreeSolutionTable(); }
    // Slot -1 holds the start x, 0 the end x, 1 and up the start values, and 6 the end value of a
    // boundary problem.
    void Value(int i, const std::string& text) {
        ValueTexts[i] = text;
        ASSERT_FALSE(CompileFormula("PQ", text, ValueCodes[i])) << text;
    }
    // A single equation of order n with the right side typed in the renamed letters.
    void Single(int n, const std::string& rightSide) {
        ProblemKind = KindInitialValue;
        EquationCount = n;
        ASSERT_FALSE(CompileFormula(std::string("PQXYZUVW").substr(0, n + 3), rightSide, EquationCodes[5]));
        // Reduces order n to a first-order system: equation i just returns the next component, so
        // slot 1 gets "Z,". Slot n must be overwritten afterwards with the real right side; for n
        // = 5 it is already there.
        for (int i = 1; i <= 4; ++i) EquationCodes[i] = std::string(1, "YZUVW"[i]) + ",";
        if (n < 5) EquationCodes[n] = EquationCodes[5];
    }
};

TEST(TaylorTidy, RulesOfTheTidyUp) {
    EXPECT_EQ(TidyTaylorText("+1*x+-0.5*x^2"), "x-0.5*x^2");
    EXPECT_EQ(TidyTaylorText("2+-1*x--3*x^2"), "2-x+3*x^2");
    // A factor 1 may go only when it is the whole number; the 1 ending 21, 0.1 or 11 has to stay.
    EXPECT_EQ(TidyTaylorText("21*x+0.1*x^2+11*x^3"), "21*x+0.1*x^2+11*x^3");
    EXPECT_EQ(TidyTaylorText(""), "0");
}

TEST_F(SetUpTest, TaylorPolynomialOfGrowth) {
    Single(1, "y");
    Value(-1, "0");
    Value(0, "1");
    Value(1, "1");
    PrepareIntegration();
    EXPECT_FALSE(RunStopped);
    EXPECT_EQ(TaylorDegree, 3);
    EXPECT_EQ(TaylorText, "1+x+1/2*x^2+1/6*x^3");
    EXPECT_FALSE(EvalError);
}

// y'' = -y with y(1) = 0, y'(1) = 2: y = 2 sin(x - 1) = 2(x-1) - (x-1)^3/3 + ...; the zero
// coefficients leave their terms out.
TEST_F(SetUpTest, TaylorPolynomialAwayFromZeroWithZeroTerms) {
    Single(2, "-y");
    Value(-1, "1");
    Value(0, "2");
    Value(1, "0");
    Value(2, "2");
    PrepareIntegration();
    // The degree counts the order computed, not the last visible term: the coefficient of (x-1)^4
    // is 0, so the text ends with the cube.
    EXPECT_EQ(TaylorDegree, 4);
    EXPECT_EQ(TaylorText, "2*(x-1)-1/3*(x-1)^3");
}

TEST_F(SetUpTest, EqualEndsOrABadValueStopTheSetUp) {
    Single(1, "y");
    Value(-1, "1");
    // "2-1" differs from "1" as text but has the same value, so the ends must be compared after
    // evaluation.
    Value(0, "2-1");
    Value(1, "1");
    PrepareIntegration();
    EXPECT_TRUE(RunStopped);
    EXPECT_EQ(StepCount, 0);
    EXPECT_FALSE(ResultsValid);

    ProblemKind = KindBoundaryValue;
    EquationCount = 2;
    // The first half left 0 here; without a new count the last expectation would hold whatever the
    // second call did.
    StepCount = 50;
    Value(0, "2");
    Value(1, "ln(0)");
    Value(6, "1");
    PrepareIntegration();
    EXPECT_TRUE(RunStopped);
    EXPECT_EQ(StepCount, 0);
}

TEST_F(SetUpTest, TheBoundaryProblemStartsOnTheStraightLine) {
    ProblemKind = KindBoundaryValue;
    EquationCount = 2;
    Value(-1, "0");
    Value(0, "2");
    Value(1, "1");
    Value(6, "5");
    PrepareIntegration();
    EXPECT_FALSE(RunStopped);
    // The starting slope is (5 - 1) / (2 - 0) = 2, stored in the column of y'.
    EXPECT_EQ(static_cast<long double>(TableValue(0, 2)), 2.0L);
    EXPECT_EQ(static_cast<long double>(YEnd), 5.0L);
}

// The compiled right side of y'' + y = sin(2x) through the whole set-up and run.
TEST_F(SetUpTest, CompiledRightSidesAgreeWithTheClosedForm) {
    Single(2, "sin(2*x)-y");
    Value(-1, "0");
    Value(0, "4");
    Value(1, "0");
    Value(2, "1");
    PrepareIntegration();
    StepMethod = 2;
    // Under step control this is a minimum going in; the run replaces it with the number of steps
    // taken, which the loop and the error bound below use.
    StepCount = 30;
    Tolerance = 1e-8;
    IntegrateProblem();
    ASSERT_FALSE(RunStopped);
    for (int r = 0; r <= StepCount; ++r) {
        const long double x = TableValue(r, 0);
        EXPECT_NEAR(static_cast<long double>(TableValue(r, 1)), (5 * std::sin(x) - std::sin(2 * x)) / 3,
                    StepCount * 1e-8L);
    }
}

TEST_F(SetUpTest, AnEvaluationErrorStopsTheRun) {
    ProblemKind = KindSystem;
    EquationCount = 1;
    ASSERT_FALSE(CompileFormula("PQXY", "ln(1-x)", EquationCodes[1]));
    Value(-1, "0");
    Value(0, "2");
    Value(1, "0");
    PrepareIntegration();
    StepMethod = 1;
    StepCount = 20;
    IntegrateProblem();
    EXPECT_TRUE(RunStopped);
    EXPECT_TRUE(ResultsValid);
    // The constant step is 2 / 20 = 0.1 and ln(1-x) is undefined from x = 1 on, so the rows kept
    // end before 1 and StepCount drops to match them.
    EXPECT_LT(TableValue(StepCount, 0), 1.0L);
    EXPECT_GT(StepCount, 5);
}

}  // namespace
