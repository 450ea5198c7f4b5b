// The exact flow against mathematics: general solutions, particular solutions with resonance,
// constants from initial and boundary values, and systems, each solution evaluated and compared
// with its closed form and with the Runge-Kutta integration of the same problem.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "deq/exact_problem.h"
#include "deq/exact_solution.h"
#include "deq/runge_kutta.h"
#include "exact_fixture.h"

namespace {

class ExactSolution : public ::testing::Test {
protected:
    void SetUp() override {
        StartExactTest();
    }
    void TearDown() override {
        ClearKeyboard();
        PlotExactMode = false;
    }
    // Constants from initial values at x0 (single equation or system).
    static void Initial(const std::string& x0, const std::vector<std::string>& values) {
        SetInitialValues(x0, values);
        ExactChoice = 3;
        if (ProblemKind == KindExactSystem) SetUpConstantsFromPoints();
        else {
            ProblemKind = KindInitialValue;
            SetUpConstantsFromInitialValues();
        }
    }
    static std::string Particulars() {
        std::string t;
        for (int i = 1; i <= SummandCount; ++i) t += ParticularTexts[i];
        return t;
    }
    // The built solution against Closed at a few points.
    // The constants enter the solution text as formatted numbers, which limits the agreement.
    static void ExpectSolution(int component, const std::function<long double(long double)>& closed,
                               double tolerance = 1e-6) {
        for (long double x : {-1.0L, -0.3L, 0.0L, 0.7L, 1.5L, 2.0L}) {
            const long double v = ExactSolutionValue(component, x);
            ASSERT_FALSE(EvalError) << "x = " << static_cast<double>(x);
            EXPECT_NEAR(static_cast<double>(v), static_cast<double>(closed(x)), tolerance * (1 + std::fabs(static_cast<double>(closed(x)))))
                << "component " << component << " at x = " << static_cast<double>(x);
        }
    }
    // The same problem integrated numerically from x0 = 0 to 2; the rows agree with the solution.
    static void ExpectRungeKuttaAgrees(int components, const std::vector<long double>& start,
                                       double tolerance = 1e-5) {
        ClearKeyboard();
        AllocateSolutionTable(MaxTableSize);
        const uint8_t kind = ProblemKind;
        const int n = EquationCount;
        if (kind != KindExactSystem) {
            ProblemKind = KindInitialValue;
            PlotExactMode = true;
        }
        StepMethod = 1;
        StepCount = 400;
        XStart = 0;
        XEnd = 2;
        RowLimit = RowCapacity(n);
        TableValue(0, 0) = 0;
        for (int k = 1; k <= n; ++k) TableValue(0, k) = start[k - 1];
        InputAborted = false;
        IntegrateProblem();
        ASSERT_FALSE(RunStopped);
        for (int row = 0; row <= StepCount; row += 50) {
            const long double x = TableValue(row, 0);
            for (int c = 1; c <= components; ++c) {
                const long double exact = ExactSolutionValue(kind == KindExactSystem ? c : 1, x);
                const int column = kind == KindExactSystem ? c : 1;
                EXPECT_NEAR(static_cast<double>(TableValue(row, column)), static_cast<double>(exact), tolerance)
                    << "row " << row << " component " << c;
            }
        }
        FreeSolutionTable();
        ProblemKind = kind;
        PlotExactMode = false;
        PushEnters();
    }
};

TEST_F(ExactSolution, GeneralSolutionTexts) {
    struct Case {
        std::vector<std::string> a;  // a_0 first
        const char* text;
    };
    const Case cases[] = {
        {{"1", "0"}, "C1*cos(x)+C2*sin(x)"},                           // y''+y
        {{"1", "-2"}, "(C1+C2*x)*exp(x)"},                             // y''-2y'+y
        {{"1", "0", "2", "0"}, "(C1+C2*x)*cos(x)+(C3+C4*x)*sin(x)"},   // (D^2+1)^2
        {{"0"}, "C1"},                                                 // y'
        {{"-2", "-1"}, "C1*exp(-x)+C2*exp(2*x)"},                      // roots -1, 2
        {{"9", "-6"}, "(C1+C2*x)*exp(3*x)"},                           // double root 3
        {{"0", "0", "0"}, "C1+C2*x+C3*x^2"},                           // triple root 0
        {{"5", "2"}, "exp(-x)*(C1*cos(2*x)+C2*sin(2*x))"},             // -1 +- 2i
    };
    for (const Case& c : cases) {
        SetUpEquation(c.a, "0");
        EXPECT_TRUE(GeneralSolutionValid) << c.text;
        EXPECT_EQ(GeneralSolutionText, c.text);
        EXPECT_EQ(SummandCount, 0);
    }
}

TEST_F(ExactSolution, ParticularSolutionTextsWithResonance) {
    struct Case {
        std::vector<std::string> a;
        const char* f;
        int resonance;
        const char* text;
    };
    const Case cases[] = {
        {{"-1", "0"}, "exp(x)", 1, "+x*exp(x)*1/2"},
        {{"1", "0"}, "x", 0, "+x"},
        {{"1", "0"}, "cos(x)", 1, "+x*1/2*sin(x)"},
        {{"-2"}, "exp(2*x)", 1, "+x*exp(2*x)"},
        {{"1", "0"}, "sin(x)", 1, "+x*(-1/2*cos(x))"},
    };
    for (const Case& c : cases) {
        SetUpEquation(c.a, c.f);
        ASSERT_TRUE(GeneralSolutionValid) << c.f;
        ASSERT_EQ(SummandCount, 1) << c.f;
        EXPECT_EQ(ResonanceOrder[1], c.resonance) << c.f;
        EXPECT_EQ(ParticularTexts[1], c.text) << c.f;
    }
}

TEST_F(ExactSolution, HarmonicOscillatorFromInitialValues) {
    SetUpEquation({"1", "0"}, "0");
    Initial("0", {"1", "0"});
    ASSERT_TRUE(ResultsValid);
    EXPECT_NEAR(ConstantValues[1], 1, 1e-9);
    EXPECT_NEAR(ConstantValues[2], 0, 1e-9);
    ExpectSolution(1, [](long double x) { return std::cos(x); });
    ExpectRungeKuttaAgrees(1, {1, 0});
}

TEST_F(ExactSolution, ExponentialRightSideInResonance) {
    // y'' - 3y' + 2y = exp(x), y(0) = 0, y'(0) = 0: y = exp(2x) - exp(x) - x exp(x).
    SetUpEquation({"2", "-3"}, "exp(x)");
    ASSERT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(GeneralSolutionText, "C1*exp(x)+C2*exp(2*x)");
    EXPECT_EQ(ResonanceOrder[1], 1);
    Initial("0", {"0", "0"});
    ASSERT_TRUE(ResultsValid);
    EXPECT_NEAR(ConstantValues[1], -1, 1e-9);
    EXPECT_NEAR(ConstantValues[2], 1, 1e-9);
    ExpectSolution(1, [](long double x) { return std::exp(2 * x) - std::exp(x) - x * std::exp(x); });
    ExpectRungeKuttaAgrees(1, {0, 0});
}

TEST_F(ExactSolution, SineRightSideInResonance) {
    // y'' + y = sin(x), y(0) = 0, y'(0) = 0: y = (sin x - x cos x) / 2.
    SetUpEquation({"1", "0"}, "sin(x)");
    Initial("0", {"0", "0"});
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return (std::sin(x) - x * std::cos(x)) / 2; });
    ExpectRungeKuttaAgrees(1, {0, 0});
}

TEST_F(ExactSolution, ThirdOrderWithPolynomialRightSide) {
    // y''' - y = x^2: the particular solution is -x^2; the roots 1 and -1/2 +- i*sqrt(3)/2 are
    // rounded to 5 decimals, so the solution agrees with the integration to about 1E-5.
    SetUpEquation({"-1", "0", "0"}, "x^2");
    ASSERT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(Particulars(), "-x^2");
    EXPECT_EQ(RealRootCount, 1);
    EXPECT_EQ(ComplexPairCount, 1);
    Initial("0", {"-1", "0", "-2"});
    ASSERT_TRUE(ResultsValid);
    EXPECT_NEAR(ExactSolutionValue(1, 0), -1, 1e-4);
    ExpectRungeKuttaAgrees(1, {-1, 0, -2}, 1e-4);
    // Start values of the particular solution alone leave every constant 0.
    Initial("0", {"0", "0", "-2"});
    ASSERT_TRUE(ResultsValid);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(ConstantValues[i], 0, 1e-9);
    ExpectSolution(1, [](long double x) { return -x * x; });
}

TEST_F(ExactSolution, InitialValuesAwayFromZero) {
    // y'' + y = x with y(1) = 2, y'(1) = 0: y = x + A cos(x - 1) + B sin(x - 1), A = 1, B = -1.
    SetUpEquation({"1", "0"}, "x");
    Initial("1", {"2", "0"});
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return x + std::cos(x - 1) - std::sin(x - 1); }, 1e-4);
}

TEST_F(ExactSolution, BoundaryPoints) {
    SetUpEquation({"1", "0"}, "0");
    ProblemKind = KindBoundaryValue;
    // (0, 1) and (pi/2, 2): y = cos x + 2 sin x.
    SetBoundaryPoints({{"0", "1"}, {"\xE3/2", "2"}});
    SetUpConstantsFromPoints();
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return std::cos(x) + 2 * std::sin(x); });
    // (0, 0) and (pi, 0): singular and consistent, the free constant is 0.
    SetBoundaryPoints({{"0", "0"}, {"\xE3", "0"}});
    SetUpConstantsFromPoints();
    EXPECT_TRUE(ResultsValid);
    EXPECT_NEAR(ConstantValues[1], 0, 1e-9);
    EXPECT_NEAR(ConstantValues[2], 0, 1e-9);
    // (0, 0) and (pi, 1): inconsistent.
    SetBoundaryPoints({{"0", "0"}, {"\xE3", "1"}});
    SetUpConstantsFromPoints();
    EXPECT_FALSE(ResultsValid);
}

TEST_F(ExactSolution, BoundaryPointsWithParticularPart) {
    // y'' + y = x through (0, 0) and (pi/2, pi/2 + 1): y = x + C1 cos x + C2 sin x with C1 = 0
    // and C2 = 1.
    SetUpEquation({"1", "0"}, "x");
    ProblemKind = KindBoundaryValue;
    SetBoundaryPoints({{"0", "0"}, {"\xE3/2", "\xE3/2+1"}});
    SetUpConstantsFromPoints();
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return x + std::sin(x); });
}

TEST_F(ExactSolution, LargeExponentEndsTheSetUpSilently) {
    SetUpEquation({"0", "-1"}, "0");  // roots 0 and 1
    Initial("100", {"1", "1"});
    EXPECT_FALSE(ResultsValid);
}

TEST_F(ExactSolution, SystemTexts) {
    struct Case {
        std::vector<std::vector<std::string>> a;
        std::vector<std::string> f;
        std::vector<std::string> lines;  // component texts with the particular part
    };
    const Case cases[] = {
        {{{"2"}}, {"4"}, {"C1*exp(2*x)-2"}},
        {{{"1"}}, {"exp(x)"}, {"C1*exp(x)+x*exp(x)"}},
        {{{"0", "1"}, {"-1", "0"}}, {"0", "0"}, {"C1*sin(x)-C2*cos(x)", "C1*cos(x)+C2*sin(x)"}},
        {{{"1", "1"}, {"0", "1"}}, {"0", "0"}, {"C1*exp(x)+C2*x*exp(x)", "C2*exp(x)"}},
        {{{"1", "0"}, {"0", "2"}}, {"exp(x)", "exp(2*x)"}, {"C1*exp(x)+x*exp(x)", "C2*exp(2*x)+x*exp(2*x)"}},
    };
    for (const Case& c : cases) {
        SetUpSystem(c.a, c.f);
        ASSERT_TRUE(GeneralSolutionValid);
        for (int i = 1; i <= EquationCount; ++i)
            EXPECT_EQ(ComponentTexts[i] + ParticularTexts[i], c.lines[i - 1]) << "component " << i;
    }
}

TEST_F(ExactSolution, SystemOfTwoWithComplexEigenvalues) {
    // y' = -y + 2z, z' = -2y - z + exp(x): eigenvalues -1 +- 2i.
    SetUpSystem({{"-1", "2"}, {"-2", "-1"}}, {"0", "exp(x)"});
    ASSERT_TRUE(GeneralSolutionValid);
    Initial("0", {"1", "0"});
    ASSERT_TRUE(ResultsValid);
    EXPECT_NEAR(ExactSolutionValue(1, 0), 1, 1e-9);
    EXPECT_NEAR(ExactSolutionValue(2, 0), 0, 1e-9);
    ExpectRungeKuttaAgrees(2, {1, 0});
}

TEST_F(ExactSolution, SystemOfThreeWithRealAndComplexEigenvalues) {
    // y' = z, z' = -y + x, u' = u + 1: y = x + cos(x) - sin(x)... from y(0) = 1, z(0) = 0, u(0) = 0:
    // y = x + cos x - sin x, z = 1 - sin x - cos x, u = exp(x) - 1.
    SetUpSystem({{"0", "1", "0"}, {"-1", "0", "0"}, {"0", "0", "1"}}, {"0", "x", "1"});
    ASSERT_TRUE(GeneralSolutionValid);
    Initial("0", {"1", "0", "0"});
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return x + std::cos(x) - std::sin(x); });
    ExpectSolution(2, [](long double x) { return 1 - std::sin(x) - std::cos(x); });
    ExpectSolution(3, [](long double x) { return std::exp(x) - 1; });
    ExpectRungeKuttaAgrees(3, {1, 0, 0});
}

TEST_F(ExactSolution, SystemWithADefectiveEigenvalueAndResonance) {
    // A Jordan block of 2 with the right side exp(2x) in the last equation.
    SetUpSystem({{"2", "1", "0"}, {"0", "2", "1"}, {"0", "0", "2"}}, {"0", "0", "exp(2*x)"});
    ASSERT_TRUE(GeneralSolutionValid);
    Initial("0", {"1", "-1", "2"});
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(3, [](long double x) { return (2 + x) * std::exp(2 * x); });
    ExpectSolution(2, [](long double x) { return (-1 + 2 * x + x * x / 2) * std::exp(2 * x); });
    ExpectRungeKuttaAgrees(3, {1, -1, 2});
}

TEST_F(ExactSolution, SystemRejectsRightSidesOutsideItsForm) {
    for (const char* f : {"sin(x)", "x^3", "x+exp(x)", "ln(x)"}) {
        SetUpSystem({{"1", "0", "0"}, {"0", "2", "0"}, {"0", "0", "3"}}, {"0", f, "x"});
        EXPECT_FALSE(GeneralSolutionValid) << f;
        EXPECT_FALSE(ResultsValid) << f;
    }
}

TEST_F(ExactSolution, ParameterInTheRightSide) {
    // p*exp(2x) with p = 0 vanishes; with p = 3 it gives the particular part.
    SetVarValue('P', 0);
    SetUpEquation({"1", "0"}, "p*exp(2*x)");
    ASSERT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(SummandCount, 0);
    SetVarValue('P', 5);
    SetUpEquation({"1", "0"}, "p*exp(2*x)");
    ASSERT_EQ(SummandCount, 1);
    Initial("0", {"1", "2"});
    ASSERT_TRUE(ResultsValid);
    // y'' + y = 5 exp(2x): y_p = exp(2x); y(0) = 1 and y'(0) = 2 leave C1 = C2 = 0.
    EXPECT_NEAR(ConstantValues[1], 0, 1e-9);
    EXPECT_NEAR(ConstantValues[2], 0, 1e-9);
    ExpectSolution(1, [](long double x) { return std::exp(2 * x); });
}

TEST_F(ExactSolution, SolveLinearEquationsCases) {
    ConstantsMatrixType A{};
    ConstantsVector b{}, X{};
    // 2x + y = 5, x - y = 1.
    A[1][1] = 2; A[1][2] = 1; A[2][1] = 1; A[2][2] = -1;
    b[1] = 5; b[2] = 1;
    SolveLinearEquations(A, b, 2, X);
    EXPECT_TRUE(ResultsValid);
    EXPECT_NEAR(X[1], 2, 1e-9);
    EXPECT_NEAR(X[2], 1, 1e-9);
    EXPECT_EQ(static_cast<long double>(A[1][1]), 2.0L);  // the caller's system is not changed
    // All zero: solved with X = 0.
    ConstantsMatrixType Z{};
    ConstantsVector zb{};
    SolveLinearEquations(Z, zb, 3, X);
    EXPECT_TRUE(ResultsValid);
    EXPECT_EQ(static_cast<long double>(X[1]), 0.0L);
    // Rank 0 with a right side: inconsistent.
    zb[2] = 1;
    SolveLinearEquations(Z, zb, 3, X);
    EXPECT_FALSE(ResultsValid);
    // A quotient beyond e^37.
    ConstantsMatrixType S{};
    ConstantsVector sb{};
    S[1][1] = 1e-3;
    sb[1] = 1e15;
    SolveLinearEquations(S, sb, 1, X);
    EXPECT_FALSE(ResultsValid);
    // |b_r| below 1E-4 gives 0.
    sb[1] = 5e-5;
    SolveLinearEquations(S, sb, 1, X);
    EXPECT_TRUE(ResultsValid);
    EXPECT_EQ(static_cast<long double>(X[1]), 0.0L);
}

TEST_F(ExactSolution, TidySolutionTextRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.1*x", "0.1*x"},     {"+C1*exp(1*x)", "C1*exp(x)"}, {"C1*", "C1*"},
        {"+C1*x+", "C1*x"},     {"+C1*(-x)", "-C1*x"},        {"+C1*(-2)", "-C1*2"},
        {"1*C1*exp(2*x)+", "C1*exp(2*x)"}, {"+-2", "-2"},     {"C1*--1*sin(x)", "C1*sin(x)"},
    };
    for (const auto& [in, out] : cases) {
        std::string t = in;
        TidySolutionText(t);
        EXPECT_EQ(t, out) << in;
    }
}

TEST_F(ExactSolution, FormatCoefficientTermExamples) {
    const std::pair<const char*, const char*> cases[] = {
        {"3", "+3*"}, {"-2", "-2*"}, {"1", "+"}, {"-1", "-"}, {"p", "+p*"},
        {"-p", "-p*"}, {"2*p-1", "+(2*p-1)*"}, {"1E-5", "+(1E-5)*"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatCoefficientTerm(in), out) << in;
}

}  // namespace

namespace {

TEST_F(ExactSolution, SystemCoefficientThatCannotBeEvaluated) {
    SetVarValue('P', 0);
    SetUpSystem({{"1", "ln(p)"}, {"0", "1"}}, {"0", "0"});
    EXPECT_FALSE(GeneralSolutionValid);
    EXPECT_FALSE(ResultsValid);
}

TEST_F(ExactSolution, ParameterChangeRecalculatesTheConstants) {
    // y'' + p*y = 0, y(0) = 1, y'(0) = 0: cos(sqrt(p)*x) for p = 4, then for p = 1.
    SetVarValue('P', 4);
    PUsed = ParamsUsed = true;
    SetUpEquation({"p", "0"}, "0");
    EXPECT_EQ(GeneralSolutionText, "C1*cos(2*x)+C2*sin(2*x)");
    Initial("0", {"1", "0"});
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return std::cos(2 * x); });
    SetVarValue('P', 1);
    ExactChoice = 3;
    RecalculateExactSolution();
    ASSERT_TRUE(ResultsValid);
    EXPECT_EQ(GeneralSolutionText, "C1*cos(x)+C2*sin(x)");
    ExpectSolution(1, [](long double x) { return std::cos(x); });
}

TEST_F(ExactSolution, SystemParameterChange) {
    SetVarValue('P', 2);
    SetUpSystem({{"p"}}, {"0"});
    Initial("0", {"3"});
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return 3 * std::exp(2 * x); });
    SetVarValue('P', -1);
    RecalculateExactSolution();
    ASSERT_TRUE(ResultsValid);
    ExpectSolution(1, [](long double x) { return 3 * std::exp(-x); });
}

TEST_F(ExactSolution, FifthOrderEquation) {
    // y^(5) - y' = 0 with y = 1 + sinh(x) + sin(x) ... checked against the integration.
    SetUpEquation({"0", "-1", "0", "0", "0"}, "x");
    ASSERT_TRUE(GeneralSolutionValid);
    Initial("0", {"1", "0", "1", "0", "2"});
    ASSERT_TRUE(ResultsValid);
    ExpectRungeKuttaAgrees(1, {1, 0, 1, 0, 2}, 1e-4);
}

}  // namespace

namespace {

TEST_F(ExactSolution, MixedSummandsAgreeWithTheIntegration) {
    struct Case {
        std::vector<std::string> a;
        const char* f;
    };
    const Case cases[] = {
        {{"1", "0"}, "exp(2*x)*(3*cos(x)+x*sin(x))"},
        {{"4", "4"}, "x*exp(-2*x)"},             // double root -2: resonance of order 2
        {{"2", "2"}, "exp(-x)*sin(x)+x^2+1"},    // roots -1 +- i: resonance with the pair
        {{"0", "1", "0"}, "sin(x)+cos(x)+x"},    // y''' + y' : roots 0, +-i
    };
    for (const Case& c : cases) {
        SetUpEquation(c.a, c.f);
        ASSERT_TRUE(GeneralSolutionValid) << c.f;
        std::vector<std::string> start(c.a.size(), "0");
        start[0] = "1";
        Initial("0", start);
        ASSERT_TRUE(ResultsValid) << c.f;
        std::vector<long double> numeric(c.a.size(), 0);
        numeric[0] = 1;
        ExpectRungeKuttaAgrees(1, numeric, 1e-4);
    }
}

}  // namespace
