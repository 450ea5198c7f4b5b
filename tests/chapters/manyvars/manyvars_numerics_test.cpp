// Numerical cores of the chapter "Many variables" without the screen: least squares through the
// normal equations, the elimination, the pattern search, the conjugate gradients, the model and
// objective values, checked against independent values (reference_values.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "chapters/manyvars/conjugate_gradient.h"
#include "chapters/manyvars/manyvars_state.h"
#include "chapters/manyvars/minimiser.h"
#include "chapters/manyvars/problem_input.h"
#include "chapters/manyvars/regression_fit.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/clock.h"
#include "tests/support/fresh_clock.h"

namespace {

// Reads triples of a name, a separator word and a number; the separator is dropped. Reading stops
// at the first triple that does not parse, and a file that cannot be opened gives an empty map,
// which shows up later as missing names in R().
std::map<std::string, long double> LoadReference() {
    std::map<std::string, long double> values;
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/reference_values.txt");
    std::string name, eq;
    long double v;
    while (in >> name >> eq >> v) values[name] = v;
    return values;
}

// The local static is filled on the first call, so the file is read once per test run.
const std::map<std::string, long double>& Ref() {
    static const std::map<std::string, long double> values = LoadReference();
    return values;
}

// A name that is not in the file fails the calling test and returns 0, so the end iterator is
// never dereferenced and the test can run on.
long double R(const std::string& name) {
    auto it = Ref().find(name);
    EXPECT_NE(it, Ref().end()) << name;
    return it == Ref().end() ? 0 : it->second;
}

// Seven abscissas shared by both data sets. ExpY has to stay positive, because one test fits
// ln(y).
const long double PolyX[7] = {0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0};
const long double PolyY[7] = {1.2, 1.9, 3.1, 4.2, 6.3, 10.8, 17.5};
const long double ExpY[7] = {2.0, 2.9, 4.4, 6.1, 9.5, 21.0, 44.0};

// Shifts the 0-based arrays to the 1-based points of the state: x[0] goes to PointX[1]. Element 0
// is left alone, and n must not exceed the room in the point arrays.
void SetPoints(ManyVariablesState& mv, const long double* x, const long double* y, int n) {
    mv.PointCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        mv.PointX[static_cast<size_t>(i)] = x[i - 1];
        mv.PointY[static_cast<size_t>(i)] = y[i - 1];
    }
}

// A regression state with a linear statement f(y) and f1..fm compiled as the dialog does.
ManyVariablesState LinearStatementState(const std::string& fy, const std::vector<std::string>& f) {
    // Slot 0 of the statement holds f(y) and slots 1..m hold the terms, so the coefficient of f[i]
    // ends up in ParamVector[i + 1].
    ManyVariablesState mv;
    mv.Regression = true;
    mv.ModelKind = ModelTyped;
    mv.ChapterChoice = 1;
    mv.LinearFit = static_cast<int16_t>(f.size());
    mv.LinearStatement[0] = fy;
    for (size_t i = 0; i < f.size(); ++i) mv.LinearStatement[i + 1] = f[i];
    EXPECT_FALSE(CompileFormula("Y", fy, mv.LinearStatementCode[0]));
    for (size_t i = 1; i <= f.size(); ++i)
        EXPECT_FALSE(CompileFormula("X", mv.LinearStatement[i], mv.LinearStatementCode[i])) << mv.LinearStatement[i];
    BuildLinearModelText(mv, mv.LinearFit);
    std::string fx;
    // Compiles f(y) a second time into slot 0, now with X as its variable: "ln(y)" becomes
    // "ln(X)". The exchange goes character by character, so fy may contain the letter y only as
    // the variable.
    for (char c : fy) fx += (c == 'y' || c == 'Y') ? 'X' : c;
    EXPECT_FALSE(CompileFormula("X", fx, mv.LinearStatementCode[0]));
    // The data variable x comes first and the coefficients follow. UnknownCount below counts the
    // coefficients only, without x.
    mv.UnknownLetters = "x" + CoefficientLetters;
    EXPECT_FALSE(CompileFormula(mv.UnknownLetters, mv.FunctionText, mv.FunctionCode)) << mv.FunctionText;
    mv.UnknownCount = mv.LinearFit;
    return mv;
}

// This is the sum of squares only while SadMode is off; with it on, ObjectiveValue adds absolute
// residuals instead.
long double Deviance(ManyVariablesState& mv) { return ObjectiveValue(mv); }

// The term "1" leaves the bare coefficient u. "x+1" needs its brackets, since w*x+1 would be a
// different model, while sin(x) is a single factor and gets none.
TEST(LinearStatement, ModelTextJoinsTheTermsWithBrackets) {
    ManyVariablesState mv = LinearStatementState("ln(y)", {"1", "x", "x+1", "sin(x)"});
    EXPECT_EQ(mv.FunctionText, "u+v*x+w*(x+1)+z*sin(x)");
    EXPECT_EQ(mv.ModelText[4], "ln(y)= u+v*x+w*(x+1)+z*sin(x)");
}

TEST(LinearStatement, QuadraticFitMatchesLeastSquares) {
    ManyVariablesState mv = LinearStatementState("y", {"1", "x", "x^2"});
    SetPoints(mv, PolyX, PolyY, 7);
    // Fills MeanValue and TotalSquares, which the checks and B = 1 - dev/total need. The solution
    // itself does not depend on it: the test with one constant coefficient solves without this
    // call.
    ComputeDataStatistics(mv);
    EXPECT_NEAR(static_cast<long double>(mv.MeanValue), R("poly_mean"), 1e-10);
    EXPECT_NEAR(static_cast<long double>(mv.TotalSquares), R("poly_total"), 1e-8);
    ASSERT_TRUE(BuildAndSolveNormalEquations(mv));
    EXPECT_FALSE(mv.EvalFailed);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(static_cast<long double>(mv.ParamVector[static_cast<size_t>(i)]), R("poly_c" + std::to_string(i)), 1e-9);
    const long double dev = Deviance(mv);
    EXPECT_NEAR(dev, R("poly_dev"), 1e-9);
    EXPECT_NEAR(1 - dev / static_cast<long double>(mv.TotalSquares), R("poly_b"), 1e-10);
}

// The coefficients belong to the line through ln(y), not through y: the first point (0, 2.0)
// enters as ln 2 = 0.693. TotalSquares must be on the same scale as the deviance, or B would mean
// nothing.
TEST(LinearStatement, TransformedYFitsTheLogarithm) {
    ManyVariablesState mv = LinearStatementState("ln(y)", {"1", "x"});
    SetPoints(mv, PolyX, ExpY, 7);
    ComputeDataStatistics(mv);
    ASSERT_TRUE(BuildAndSolveNormalEquations(mv));
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[1]), R("ln_c1"), 1e-9);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[2]), R("ln_c2"), 1e-9);
    const long double dev = Deviance(mv);
    EXPECT_NEAR(dev, R("ln_dev"), 1e-10);
    EXPECT_NEAR(1 - dev / static_cast<long double>(mv.TotalSquares), R("ln_b"), 1e-10);
}

TEST(LinearStatement, ThreePointsOnAParabolaAreFittedExactly) {
    // At x = -1 the parabola gives 3 + 1 + 2 = 6, at 0 it gives 3 and at 2 it gives 3 - 2 + 8 = 9.
    // Three coefficients meet three points, so no residual is left and the deviance is only
    // squared rounding error.
    const long double x[3] = {-1, 0, 2}, y[3] = {6, 3, 9};  // 3 - x + 2x^2
    ManyVariablesState mv = LinearStatementState("y", {"1", "x", "x^2"});
    SetPoints(mv, x, y, 3);
    ComputeDataStatistics(mv);
    ASSERT_TRUE(BuildAndSolveNormalEquations(mv));
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[1]), 3, 1e-10);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[2]), -1, 1e-10);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[3]), 2, 1e-10);
    EXPECT_NEAR(Deviance(mv), 0, 1e-15);
}

// With the single term 1 the normal equations shrink to 7*u = 45, the sum of PolyY, so u = 45/7 =
// 6.428571, the mean.
TEST(LinearStatement, OneConstantCoefficientIsTheMean) {
    ManyVariablesState mv = LinearStatementState("y", {"1"});
    SetPoints(mv, PolyX, PolyY, 7);
    ASSERT_TRUE(BuildAndSolveNormalEquations(mv));
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[1]), R("poly_mean"), 1e-10);
}

TEST(LinearStatement, MultiplesAreSingularAndKeepTheCoefficients) {
    // The second column is twice the first. The sum of x^2 is 32.5, which gives the matrix 32.5,
    // 65 / 65, 130 with determinant 4225 - 4225 = 0.
    ManyVariablesState mv = LinearStatementState("y", {"x", "2*x"});
    SetPoints(mv, PolyX, PolyY, 7);
    // 7 and 8 are marker values: finding them unchanged afterwards proves that a singular system
    // writes no partial solution.
    mv.ParamVector[1] = 7.0L;
    mv.ParamVector[2] = 8.0L;
    EXPECT_FALSE(BuildAndSolveNormalEquations(mv));
    // Singular is a global left by the last elimination, so it has to be read before another
    // system is solved.
    EXPECT_TRUE(Singular);
    EXPECT_TRUE(mv.EvalFailed);
    EXPECT_EQ(static_cast<long double>(mv.ParamVector[1]), 7);
    EXPECT_EQ(static_cast<long double>(mv.ParamVector[2]), 8);
}

TEST(NormalEquations, CompletePivotingSolvesAZeroLeadingPivot) {
    // The zero in the first place would be a division by 0 if the elimination took its pivots in
    // the given order. Complete pivoting also exchanges columns, so the check against solve_x1 to
    // solve_x5 shows that the unknowns come back in their original order.
    const long double m[5][5] = {{0, 2, 1, -1, 3}, {4, 1, 0.5, 2, -1}, {1, -3, 2, 0, 1}, {2, 0, -1, 5, 2}, {-1, 1, 3, 1, 4}};
    const long double b[5] = {1, -2, 3, 0.5, 2};
    ManyVariablesState mv;
    NormalVector rhs{};
    for (int i = 1; i <= 5; ++i) {
        rhs[static_cast<size_t>(i)] = b[i - 1];
        // NormalA is global and shared with the other tests. Each direct call therefore fills the
        // whole n x n block first, as values from an earlier system may still be there.
        for (int j = 1; j <= 5; ++j) NormalA[static_cast<size_t>(i)][static_cast<size_t>(j)] = m[i - 1][j - 1];
    }
    std::array<Real48, MaxUnknowns + 1> x{};
    SolveNormalEquations(mv, rhs, 5, x);
    EXPECT_FALSE(Singular);
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(static_cast<long double>(x[static_cast<size_t>(i)]), R("solve_x" + std::to_string(i)), 1e-10) << i;
}

TEST(NormalEquations, AZeroBlockBeforeTheLastPivotIsSingular) {
    // Rows 2 and 3 vanish after the first step: the elimination must not divide by a zero pivot.
    ManyVariablesState mv;
    // The rows are 1, 2 and 3 times (1, 2, 3). With the largest element 9 as pivot each remaining
    // element cancels, for example 4 - 6*6/9 = 0, so no second pivot exists.
    const long double m[3][3] = {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) NormalA[static_cast<size_t>(i)][static_cast<size_t>(j)] = m[i - 1][j - 1];
    NormalVector rhs{};
    rhs[1] = 1.0L;
    std::array<Real48, MaxUnknowns + 1> x{};
    // A marker again: x[1] must still be 5 when the system is found singular.
    x[1] = 5.0L;
    SolveNormalEquations(mv, rhs, 3, x);
    EXPECT_TRUE(Singular);
    EXPECT_TRUE(mv.EvalFailed);
    EXPECT_EQ(static_cast<long double>(x[1]), 5);
}

// A function of three variables with its partial derivatives, as the functions task sets it up.
ManyVariablesState QuadraticFunction() {
    // The term x*y couples the first two unknowns, so the minimum is not at (1, -2, 0.5). Setting
    // the partials to 0 gives 2(x-1) + y = 0 and 4(y+2) + x = 0, hence x = 16/7, y = -18/7 and u =
    // 0.5, with the value 3/7. This is no regression, so the letters hold no data variable and
    // ParamVector[1] is x.
    ManyVariablesState mv;
    mv.Regression = false;
    mv.ModelKind = ModelTyped;
    mv.UnknownCount = 3;
    mv.UnknownLetters = "xyu";
    mv.ChapterChoice = 3;
    mv.FunctionText = "(x-1)^2+2*(y+2)^2+3*(u-0.5)^2+x*y+4";
    EXPECT_FALSE(CompileFormula(mv.UnknownLetters, mv.FunctionText, mv.FunctionCode));
    DerivePartials(mv);
    EXPECT_TRUE(mv.PartialsExist);
    return mv;
}

TEST(PatternSearch, FindsTheMinimumOfAQuadratic) {
    ManyVariablesState mv = QuadraticFunction();
    mv.ParamVector[1] = 1.0L;
    mv.ParamVector[2] = 1.0L;
    mv.ParamVector[3] = 1.0L;
    // The caller prepares the search: a step factor, Improved set to true, and BestValue holding
    // the objective at the starting point, against which trials are compared. Improved comes back
    // false when the search has ended.
    mv.StepFactor = 2.0L;
    mv.Improved = true;
    mv.BestValue = ObjectiveValue(mv);
    PatternSearchCore(mv, false);
    EXPECT_FALSE(mv.Improved);
    EXPECT_FALSE(mv.EvalFailed);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(static_cast<long double>(mv.ParamVector[static_cast<size_t>(i)]), R("quad_x" + std::to_string(i)), 1e-4) << i;
    // The value can be checked more tightly than the position: near a minimum an error of 1e-4 in
    // an unknown changes the function by only about 1e-8.
    EXPECT_NEAR(static_cast<long double>(mv.BestValue), R("quad_min"), 1e-8);
}

TEST(PatternSearch, ZeroStartUsesTheFixedStepAndReachesTheOrigin) {
    ManyVariablesState mv;
    mv.UnknownCount = 2;
    mv.UnknownLetters = "xy";
    ASSERT_FALSE(CompileFormula("xy", "x^2+y^2", mv.FunctionCode));
    mv.StepFactor = 2.0L;
    mv.Improved = true;
    mv.BestValue = ObjectiveValue(mv);
    // The start (0, 0) is already the minimum, so the loop can end only through the shrinking
    // step. At one halving per failed round, a factor of 2 needs 101 rounds to fall below 1e-30.
    ExploratoryMoves(mv);
    // Steps at 0 are 0.1 times the factor 1: no trial improves, the factor halves on.
    EXPECT_LT(static_cast<long double>(mv.StepFactor), 1e-30L);
    EXPECT_FALSE(mv.Improved);
    EXPECT_EQ(static_cast<long double>(mv.ParamVector[1]), 0);
    EXPECT_EQ(static_cast<long double>(mv.BestValue), 0);
}

TEST(PatternSearch, UnboundedFunctionStopsBelowTheLimit) {
    ManyVariablesState mv;
    mv.UnknownCount = 1;
    mv.UnknownLetters = "x";
    // -x has no minimum, so better points never run out. The search must end because the value has
    // passed UnboundedBelow, and it must still clear Improved.
    ASSERT_FALSE(CompileFormula("x", "-x", mv.FunctionCode));
    mv.ParamVector[1] = 1.0L;
    mv.StepFactor = 2.0L;
    mv.Improved = true;
    mv.BestValue = ObjectiveValue(mv);
    PatternSearchCore(mv, false);
    EXPECT_LT(static_cast<long double>(mv.BestValue), UnboundedBelow);
    EXPECT_FALSE(mv.Improved);
}

TEST(PatternSearch, MitscherlichFitReachesExactData) {
    ManyVariablesState mv;
    mv.Regression = true;
    mv.ModelKind = ModelMitscherlich;
    mv.UnknownCount = 3;
    mv.UnknownLetters = BuiltInModelLetters;
    long double x[8], y[8];
    for (int i = 0; i < 8; ++i) {
        x[i] = i;
        // Exact values of u + v*exp(w*x) with u = 5, v = -3 and w = -0.5, so the smallest deviance
        // is 0. The start (4, -2, -0.4) has the right signs and already meets the first point: 4 -
        // 2 = 2.
        y[i] = 5 - 3 * std::exp(-0.5L * i);
    }
    SetPoints(mv, x, y, 8);
    mv.ParamVector[1] = 4.0L;
    mv.ParamVector[2] = -2.0L;
    mv.ParamVector[3] = -0.4L;
    mv.StepFactor = 2.0L;
    mv.Improved = true;
    mv.BestValue = ObjectiveValue(mv);
    PatternSearchCore(mv, false);
    EXPECT_LT(static_cast<long double>(mv.BestValue), 1e-8L);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[1]), 5, 1e-3);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[2]), -3, 1e-3);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[3]), -0.5, 1e-3);
}

TEST(ConjugateGradient, ConvergesOnAQuadratic) {
    ManyVariablesState mv = QuadraticFunction();
    mv.ParamVector[1] = 1.0L;
    mv.ParamVector[2] = 1.0L;
    mv.ParamVector[3] = 1.0L;
    // Unlike the pattern search, this one is called without StepFactor, Improved or BestValue
    // being set, but it needs the partials that QuadraticFunction() has derived.
    ConjugateGradientSearch(mv);
    EXPECT_FALSE(mv.Improved);
    EXPECT_FALSE(mv.EvalFailed);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(static_cast<long double>(mv.ParamVector[static_cast<size_t>(i)]), R("quad_x" + std::to_string(i)), 1e-3) << i;
    EXPECT_NEAR(ObjectiveValue(mv), R("quad_min"), 1e-6);
}

TEST(ConjugateGradient, ZeroAndNegativeStartsStillMakeProgress) {
    // The signed sum of the unknowns is 0 or negative: the line search must still move.
    for (long double start : {0.0L, -3.0L}) {
        ManyVariablesState mv = QuadraticFunction();
        for (int i = 1; i <= 3; ++i) mv.ParamVector[static_cast<size_t>(i)] = start;
        ConjugateGradientSearch(mv);
        EXPECT_FALSE(mv.Improved) << start;
        // Both starts have to reach the same minimum as the start at (1, 1, 1), since this
        // quadratic has only one.
        EXPECT_NEAR(ObjectiveValue(mv), R("quad_min"), 1e-6) << start;
    }
}

TEST(ConjugateGradient, StationaryStartEndsAtOnce) {
    ManyVariablesState mv = QuadraticFunction();
    // At the minimum the gradient is 0 up to the rounding of the stored unknowns, so there is no
    // direction worth following. The first unknown has to come back exactly equal, not just close.
    for (int i = 1; i <= 3; ++i) mv.ParamVector[static_cast<size_t>(i)] = R("quad_x" + std::to_string(i));
    const Real48 before = mv.ParamVector[1];
    ConjugateGradientSearch(mv);
    EXPECT_FALSE(mv.Improved);
    EXPECT_EQ(static_cast<long double>(mv.ParamVector[1]), static_cast<long double>(before));
}

TEST(ConjugateGradient, OneUnknownAndAFailingDerivative) {
    ManyVariablesState mv;
    mv.UnknownCount = 1;
    mv.UnknownLetters = "x";
    ASSERT_FALSE(CompileFormula("x", "(x-3)^2", mv.FunctionCode));
    DerivePartials(mv);
    ASSERT_TRUE(mv.PartialsExist);
    mv.ParamVector[1] = 1.0L;
    ConjugateGradientSearch(mv);
    EXPECT_FALSE(mv.Improved);
    EXPECT_NEAR(static_cast<long double>(mv.ParamVector[1]), 3, 1e-3);

    // The state is used again with a new function. The partials have to be derived anew, or the
    // search would still follow the slope of (x-3)^2.
    ASSERT_FALSE(CompileFormula("x", "ln(x)+x", mv.FunctionCode));
    DerivePartials(mv);
    ASSERT_TRUE(mv.PartialsExist);
    // At x = 0 both ln(x) and its derivative 1/x are undefined, so the search must report the
    // failure through EvalFailed.
    mv.ParamVector[1] = 0.0L;
    ConjugateGradientSearch(mv);
    EXPECT_TRUE(mv.EvalFailed);
}

TEST(ConjugateGradient, RegressionGradientIsHalfTheDeviance) {
    ManyVariablesState mv;
    mv.Regression = true;
    mv.ModelKind = ModelTyped;
    mv.UnknownCount = 3;
    // x is the data variable, so g[1] to g[3] belong to u, v and w.
    mv.UnknownLetters = "xuvw";
    mv.FunctionText = "u+v*exp(w*x)";
    ASSERT_FALSE(CompileFormula(mv.UnknownLetters, mv.FunctionText, mv.FunctionCode));
    DerivePartials(mv);
    ASSERT_TRUE(mv.PartialsExist);
    SetPoints(mv, PolyX, PolyY, 7);
    mv.ParamVector[1] = 1.0L;
    mv.ParamVector[2] = 2.0L;
    mv.ParamVector[3] = -0.3L;
    GradientVector g{};
    // Takes the gradient once at the fixed point (1, 2, -0.3) without searching, so an error here
    // cannot be hidden by a search that still converges.
    EvaluateGradient(mv, g);
    EXPECT_FALSE(mv.EvalFailed);
    EXPECT_NEAR(g[1], R("grad_u"), 1e-9);
    EXPECT_NEAR(g[2], R("grad_v"), 1e-9);
    EXPECT_NEAR(g[3], R("grad_w"), 1e-9);
}

TEST(ModelValue, BuiltInModelsAndTheirFailures) {
    ManyVariablesState mv;
    mv.Regression = true;
    mv.UnknownCount = 3;
    struct Case { uint8_t kind; long double u, v, w, x, expected; bool fails; };
    // The expected values follow from u + v*exp(w*x), u*exp(v*exp(w*x)) and u/(1 + v*exp(w*x)).
    // The logistic row with v = 1 and w = 0 gives 4/(1+1) = 2; with v = -1 the denominator is 1 -
    // 1 = 0. Rows that fail expect the value 0 as well as the flag.
    const Case cases[] = {
        {ModelMitscherlich, 2, 3, -1, 1, 2 + 3 * std::exp(-1.0L), false},
        {ModelGompertz, 2, -1, 0.5, 2, 2 * std::exp(-std::exp(1.0L)), false},
        {ModelLogistic, 4, 1, 0, 5, 2, false},
        {ModelMitscherlich, 1, 1, 100, 1, 0, true},  // exponent above 80
        {ModelGompertz, 1, 100, 0, 1, 0, true},      // V*exp(W*x) above 80
        {ModelLogistic, 1, -1, 0, 3, 0, true},       // zero denominator
        {ModelMitscherlich, 1, 1, -100, 1, 1, false},  // exponent below -80 counts as 0
    };
    for (const Case& c : cases) {
        mv.ModelKind = c.kind;
        mv.ParamVector[1] = c.u;
        mv.ParamVector[2] = c.v;
        mv.ParamVector[3] = c.w;
        // Cleared for each row, so that a failure in the row before cannot count for this one.
        mv.EvalFailed = false;
        const long double y = RegressionModelValue(mv, c.x);
        EXPECT_EQ(mv.EvalFailed, c.fails) << int(c.kind) << " " << c.w;
        EXPECT_NEAR(y, c.expected, 1e-10) << int(c.kind);
    }
}

TEST(Objective, SadAndDevianceSkipFailingPoints) {
    ManyVariablesState mv;
    mv.Regression = true;
    mv.ModelKind = ModelTyped;
    mv.UnknownCount = 1;
    mv.UnknownLetters = "xu";
    ASSERT_FALSE(CompileFormula("xu", "u*x", mv.FunctionCode));
    const long double x[3] = {1, 2, 3}, y[3] = {1, 5, 2};
    SetPoints(mv, x, y, 3);
    mv.ParamVector[1] = 1.0L;
    // With u = 1 the model gives 1, 2 and 3 against 1, 5 and 2. The residuals are 0, -3 and 1:
    // squared they add up to 10, as absolute values to 4.
    EXPECT_NEAR(ObjectiveValue(mv), 0 + 9 + 1, 1e-12);
    mv.SadMode = true;
    EXPECT_NEAR(ObjectiveValue(mv), 0 + 3 + 1, 1e-12);
    // The denominator is 0 at x = 2, so the second point drops out. The others give -1 against 1
    // and 1 against 2, a sum of 2 + 1 = 3 with SadMode still on. The result is a finite number, so
    // only EvalFailed tells that a point is missing from it.
    ASSERT_FALSE(CompileFormula("xu", "u/(x-2)", mv.FunctionCode));
    mv.EvalFailed = false;
    EXPECT_NEAR(ObjectiveValue(mv), std::fabs(-1 - 1.0L) + std::fabs(1 - 2.0L), 1e-12);
    EXPECT_TRUE(mv.EvalFailed);
}

TEST(RandomStart, ExponentLettersAreHalvedAndTheBestTrialIsKept) {
    ManyVariablesState mv;
    mv.UnknownCount = 2;
    mv.UnknownLetters = "xy";
    mv.FunctionText = "EXP(x)+y^2";
    ASSERT_FALSE(CompileFormula("xy", mv.FunctionText, mv.FunctionCode));
    Randomize();
    // BestValue is the mark a random trial has to beat, so it must be set before the search
    // starts.
    mv.BestValue = 20000.0L;
    RandomStartSearch(mv);
    EXPECT_LT(std::fabs(static_cast<long double>(mv.ParamVector[1])), 0.01L);
    const long double best = mv.BestValue;
    EXPECT_LT(best, 20000.0L);
    // BestValue is kept as Real48, so the recomputed objective is rounded the same way before the
    // exact comparison. Equality shows that the stored unknowns are the ones that produced the
    // stored value.
    EXPECT_EQ(static_cast<long double>(Real48(ObjectiveValue(mv))), best);
}

TEST(RandomStart, WithoutAGoodTrialTheFallbackPointIsUsed) {
    // Coefficients of +-250 do not bring a Mitscherlich curve near these points (none of the 401
    // trials does for the seed of a fresh clock), so the search ends on its fallback point: the
    // first three draws of the generator after the seed, scaled to +-0.15.
    auto L = [](const Real48& r) { return static_cast<long double>(r); };
    ManyVariablesState mv;
    mv.Regression = true;
    mv.ModelKind = ModelMitscherlich;
    mv.UnknownCount = 3;
    mv.UnknownLetters = BuiltInModelLetters;
    long double x[6], y[6];
    for (int i = 0; i < 6; ++i) {
        x[i] = i;
        y[i] = 5 - 3 * std::exp(-0.5L * i);
    }
    SetPoints(mv, x, y, 6);
    ComputeDataStatistics(mv);
    // Restarting the clock before Randomize() gives the same seed each time. The draws are taken
    // here once for the expected point and repeated by the search after the second restart.
    RestartClock();
    Randomize();
    long double fallback[4] = {};
    // Shifts each draw to be centred on 0 and scales it: 0.9 becomes 0.4 * 0.3 = 0.12.
    for (int i = 1; i <= 3; ++i) fallback[i] = (Random() - 0.5L) * 0.3L;
    RestartClock();
    Randomize();
    // The mark to beat is the sum of squares about the mean, that is, the deviance of a constant
    // model.
    mv.BestValue = mv.TotalSquares;
    RandomStartSearch(mv);
    SetFrontEnd(nullptr);
    // The fallback does not update BestValue, so after this ending it is not the objective at
    // ParamVector.
    EXPECT_EQ(L(mv.BestValue), L(mv.TotalSquares));
    for (size_t k = 1; k <= 3; ++k) EXPECT_EQ(L(mv.ParamVector[k]), L(Real48(fallback[k]))) << k;
    // Only the first UnknownCount elements are written; the others stay 0.
    for (size_t k = 4; k <= MaxUnknowns; ++k) EXPECT_EQ(L(mv.ParamVector[k]), 0) << k;
}

}  // namespace
