// The right-side analysis: which forms are accepted, how they split into summands, and the
// numbers of each summand.
#include <gtest/gtest.h>

#include <cmath>

#include "exact_fixture.h"

namespace {

// Runs the analysis alone and reads its results from the global summand arrays, where summands
// count from 1.
class RightSide : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKeyboard();
        PushEnters();
        ProblemKind = KindExactSystem;  // analysis only, no general solution
        EquationCount = 2;
        ExactChoice = 3;
        SetVarValue('P', 0);
    }
    // Unread keys would stay in the shared queue, where a test of another fixture could take them.
    void TearDown() override { ClearKeyboard(); }
    static void Analyse(const std::string& f) { AnalyseRightSide(Compiled("PQX", f)); }
    // Each summand owns six places, for the powers 0 to 5, so Cos(2, 1) reads index 7. Polynomials
    // are found here too, as cosine terms of frequency 0.
    static long double Cos(int summand, int power) { return CosCoefficients[6 * (summand - 1) + power]; }
    static long double Sin(int summand, int power) { return SinCoefficients[6 * (summand - 1) + power]; }
};

TEST_F(RightSide, RejectedForms) {
    // Some of these lie outside the accepted family, such as x^6, which has no coefficient place.
    // Others would fit after algebra that the analysis does not do: x*(x+1) is a polynomial, yet
    // it is rejected because the bracket is not multiplied out by x.
    for (const char* f : {"ln(x)", "1/x", "x^-1", "2^x", "sin(x)^2", "sin(x)*cos(x)", "exp(x^2)", "x^6",
                          "exp(x)*exp(x)", "1/exp(x)", "sqrt(x)", "abs(x)", "exp(2*x+1)", "sin(x)+x+exp(x)+cos(2*x)",
                          "exp(x)*(1+cos(x))", "cos(x)*cos(x)", "x^(1/2)", "x*(x+1)",
                          "(x+1)*(x+2)"}) {
        Analyse(f);
        EXPECT_FALSE(GeneralSolutionValid) << f;
    }
}

TEST_F(RightSide, ProductsOfConstantsPowersAndOneBracket) {
    // The factor 3 behind the cosine reaches both terms of the bracket, giving 3*cos(x) +
    // 3*x*cos(x).
    Analyse("x*x*2+(x+1)*cos(x)*3");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 2);
    EXPECT_EQ(Cos(1, 2), 2);
    EXPECT_EQ(Cos(2, 0), 3);
    EXPECT_EQ(Cos(2, 1), 3);
}

TEST_F(RightSide, ZeroHasNoSummand) {
    Analyse("0");
    EXPECT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(SummandCount, 0);
}

TEST_F(RightSide, PolynomialIsOneSummand) {
    Analyse("x^2+3*x+1");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 1);
    EXPECT_EQ(Cos(1, 0), 1);
    EXPECT_EQ(Cos(1, 1), 3);
    EXPECT_EQ(Cos(1, 2), 1);
    EXPECT_EQ(SummandDegree[1], 2);
    // The texts are kept in compiled form, closed by a comma; exponent 0 with frequency 0 marks a
    // plain polynomial.
    EXPECT_EQ(ExponentTexts[1], "0,");
    EXPECT_EQ(FrequencyTexts[1], "0,");
}

TEST_F(RightSide, ExpTimesCosAndSin) {
    Analyse("exp(2*x)*(3*cos(x)+x*sin(x))");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 1);
    EXPECT_EQ(ExponentValues[1], 2);
    EXPECT_EQ(FrequencyValues[1], 1);
    EXPECT_EQ(Cos(1, 0), 3);
    EXPECT_EQ(Sin(1, 1), 1);
    // The degree is the higher one of both parts: 0 for the cosine, 1 for the sine.
    EXPECT_EQ(SummandDegree[1], 1);
}

TEST_F(RightSide, NeighboursWithEqualTextsAreMerged) {
    Analyse("sin(x)+cos(x)");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 1);
    EXPECT_EQ(Cos(1, 0), 1);
    EXPECT_EQ(Sin(1, 0), 1);
    // Only neighbours are compared: the polynomial parts around the sine stay apart.
    Analyse("x^2+sin(x)+1");
    ASSERT_TRUE(GeneralSolutionValid);
    // Unmerged, x^2 and 1 use up two of the three summands allowed.
    ASSERT_EQ(SummandCount, 3);
    EXPECT_EQ(Cos(1, 2), 1);
    EXPECT_EQ(Sin(2, 0), 1);
    EXPECT_EQ(Cos(3, 0), 1);
}

TEST_F(RightSide, ConstantFunctionsAndParametersAreFactors) {
    SetVarValue('P', 2);
    // With p = 2, exp(p) has no x in it and so belongs to the coefficient, not to the exponent.
    Analyse("sin(2)*x+exp(p)*cos(p*x)");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 2);
    EXPECT_NEAR(Cos(1, 1), std::sin(2.0), 1e-9);
    EXPECT_NEAR(Cos(2, 0), std::exp(2.0), 1e-6);
    EXPECT_EQ(FrequencyValues[2], 2);
    // The text keeps the parameter's letter while FrequencyValues holds its present number.
    EXPECT_EQ(FrequencyTexts[2], "P,");
}

TEST_F(RightSide, NegativeFactorsAndDivisions) {
    Analyse("-x^3/2-exp(-x)*sin(-2*x)");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 2);
    EXPECT_EQ(Cos(1, 3), -0.5);
    EXPECT_EQ(ExponentValues[2], -1);
    EXPECT_EQ(FrequencyValues[2], -2);
    // The minus between the terms goes into the coefficient; the one inside the sine stays in the
    // frequency and is not folded in, which would give +1.
    EXPECT_EQ(Sin(2, 0), -1);
}

TEST_F(RightSide, VanishingSummandsAreRemoved) {
    SetVarValue('P', 0);
    Analyse("p*exp(x)+x");
    ASSERT_TRUE(GeneralSolutionValid);
    ASSERT_EQ(SummandCount, 1);
    EXPECT_EQ(Cos(1, 1), 1);
    // Exponent 0 shows that x has moved up into the place of the removed exp(x) summand.
    EXPECT_EQ(ExponentValues[1], 0);
    // Frequency 0 makes the sine vanish, so nothing is left although its coefficient is 1.
    Analyse("sin(0*x)");
    EXPECT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(SummandCount, 0);
}

TEST_F(RightSide, AFourthSummandIsRejected) {
    Analyse("exp(x)+sin(x)+cos(2*x)");
    EXPECT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(SummandCount, 3);
    // No two neighbours share both exponent and frequency, so merging cannot bring the four terms
    // down to three.
    Analyse("exp(x)+sin(x)+cos(2*x)+exp(3*x)");
    EXPECT_FALSE(GeneralSolutionValid);
}

TEST_F(RightSide, AnUndefinedCoefficientMakesTheSolutionInvalid) {
    SetVarValue('P', 0);
    // The form itself is acceptable, a constant times x; only evaluating 1/p at p = 0 fails.
    Analyse("1/p*x");
    EXPECT_FALSE(GeneralSolutionValid);
}

TEST_F(RightSide, TooLongCoefficientIsRejected) {
    // The sum is just 300, so it is the length of the coefficient's text that counts, not its
    // size.
    Analyse("(1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24)*x");
    EXPECT_FALSE(GeneralSolutionValid);
}

}  // namespace
