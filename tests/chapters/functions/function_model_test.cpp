// The chapter's record: y1 substitution, selector terms, rounding and the result lists.
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/functions/function_model.h"
#include "function_fixture.h"

namespace {

// Shared by the tests below. DefineFunction assigns a fresh FunctionModel to it, but the
// substitution tests skip that call and set only AuxText.
FunctionModel& F = TheFunction;

struct SubstCase {
    const char* aux;
    const char* typed;
    const char* expanded;
};

// Brackets keep the inserted text one operand: with y1 = x+1, a bare "Y1*y1" would become x+1*x+1,
// which is 2x+1 and not (x+1)^2.
TEST(SubstituteAuxiliary, ReplacesEveryY1WithBracketsWhereNeeded) {
    const SubstCase cases[] = {
        {"x^2", "sin(y1)", "sin(x^2)"},         // alone in brackets: no further brackets
        {"x^2", "2*y1", "2*(x^2)"},
        {"x+1", "Y1*y1", "(x+1)*(x+1)"},        // Y1 like y1
        {"x", "y1", "(x)"},                     // at the start
        {"x", "(y1)+ln(y1)", "(x)+ln(x)"},
        {"", "x+1", "x+1"},                     // nothing to replace
    };
    for (const SubstCase& c : cases) {
        F.AuxText = c.aux;
        std::string dest;
        SubstituteAuxiliary(dest, c.typed);
        EXPECT_FALSE(F.NoFunction) << c.typed;
        EXPECT_EQ(dest, c.expanded) << c.typed;
    }
}

TEST(SubstituteAuxiliary, TooLongAndSelfReferenceStopWithMessage) {
    F.AuxText = std::string(200, '1');
    std::string dest;
    // Two copies of 200 characters plus the sign make at least 401, beyond the 255 that dest may
    // hold.
    SubstituteAuxiliary(dest, "y1+y1");
    EXPECT_TRUE(F.NoFunction);
    EXPECT_EQ(ErrorText, "The function becomes too long!");

    F.AuxText = "y1+1";  // y1 containing itself grows at every pass
    // The previous call left this same message, so without clearing it the check below would pass
    // even if the second call reported nothing.
    ErrorText.clear();
    SubstituteAuxiliary(dest, "y1");
    EXPECT_TRUE(F.NoFunction);
    EXPECT_EQ(ErrorText, "The function becomes too long!");
    EXPECT_LE(dest.size(), 255u);
}

TEST(Rounding, FourDecimalsAndValues) {
    EXPECT_NEAR(static_cast<double>(RoundTo4Decimals(1234.56789L)), 1234.5679, 1e-9);
    // A value this large must come back unrounded, hence the exact comparison.
    EXPECT_EQ(RoundTo4Decimals(250000.123456L), 250000.123456L);
    ASSERT_TRUE(DefineFunction("x^2"));
    // The number of decimals depends on the function now defined: 2.34567 keeps three for x^2, but
    // two for ln(x) and for the curve.
    EXPECT_NEAR(static_cast<double>(RoundValue(2.34567L)), 2.346, 1e-12);
    ASSERT_TRUE(DefineFunction("ln(x)"));
    EXPECT_NEAR(static_cast<double>(RoundValue(2.34567L)), 2.35, 1e-12);
    ASSERT_TRUE(DefineFunction("sin(t)", "sqrt(t)"));
    EXPECT_NEAR(static_cast<double>(RoundValue(2.34567L)), 2.35, 1e-12);
}

// Gives the expected code for a formula, so the tests compare compiled forms. A text that does not
// compile fails the calling test.
std::string Compiled(const std::string& allowed, const std::string& text) {
    std::string code;
    EXPECT_FALSE(CompileFormula(allowed, text, code)) << text;
    return code;
}

TEST(SpecialiseParameterTerms, SelectedTermsOnly) {
    ASSERT_TRUE(DefineFunction("bo(p=1)*sin(x)+bo(p=2)*ln(x)", "", 2));
    // With p = 2 the first selector is false and its whole term becomes 0, while the true selector
    // becomes the factor 1.
    EXPECT_EQ(F.YCode, Compiled("PQX", "0+1*LN(X)"));
    EXPECT_TRUE(F.NeedsSpecialise);
    // ln(x) no longer disturbs x < 0 once p selects the sine.
    Var('P') = 1;
    // Setting P alone leaves YCode as it was. The sine dropped for p = 2 returns here, so this
    // call cannot work from the reduced code.
    SpecialiseParameterTerms();
    EXPECT_EQ(F.YCode, Compiled("PQX", "1*SIN(X)+0"));
    long double y = EvaluateY(-1);
    EXPECT_FALSE(EvalError);
    EXPECT_NEAR(static_cast<double>(y), -0.841471, 1e-5);
}

TEST(SpecialiseParameterTerms, DerivativesFollowTheSelection) {
    ASSERT_TRUE(DefineFunction("bo(p=1)*sin(x)+bo(p=2)*sqrt(x)", "", 1));
    ASSERT_TRUE(F.HasSecondDerivs);
    Var('X') = -4;  // sqrt is undefined there, but p = 1 selects the sine
    // EvaluateCode is given no point; it reads the variable, so Var('X') must be set first.
    EXPECT_NEAR(static_cast<double>(EvaluateCode(F.YPrimeCode)), std::cos(-4.0), 1e-9);
    EXPECT_FALSE(EvalError);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(F.Y2PrimeCode)), -std::sin(-4.0), 1e-9);
    EXPECT_FALSE(EvalError);
    Var('P') = 2;
    SpecialiseParameterTerms();
    Var('X') = 4;
    // The slope of sqrt(x) at 4 is 1/(2*2) = 0.25.
    EXPECT_NEAR(static_cast<double>(EvaluateCode(F.YPrimeCode)), 0.25, 1e-9);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(F.YCode)), 2, 1e-9);
}

TEST(SpecialiseParameterTerms, BackwardRemovalAndQTerms) {
    // The selector follows its factor here: q = 1 makes it false, and the sin(x) before it must
    // vanish too.
    ASSERT_TRUE(DefineFunction("sin(x)*bo(q=3)+x", "", 0, 1));
    EXPECT_EQ(F.YCode, Compiled("PQX", "0+X"));
    ASSERT_TRUE(DefineFunction("x*q", "", 0, 1));  // no selector: nothing recompiled, flag cleared
    EXPECT_FALSE(F.NeedsSpecialise);
}

TEST(ResultLists, DuplicatesLimitAndOrder) {
    ASSERT_TRUE(DefineFunction("x"));
    F.FunctionsMenuChoice = 3;
    StoreFoundPoint(ResultKind::Root, 1.41421356L);
    EXPECT_TRUE(F.PointAccepted);
    StoreFoundPoint(ResultKind::Root, 1.41420001L);  // rounds to the same 4 decimals
    EXPECT_FALSE(F.PointAccepted);
    EXPECT_EQ(F.RootCount, 1);
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(Var('T'))), 1.4142, 1e-9);
    // Fourteen more roots, -2 to -15, fill the list to 15. They arrive in falling order, yet the
    // list stays ascending.
    for (int i = 2; i <= 15; ++i) StoreFoundPoint(ResultKind::Root, -i);
    EXPECT_EQ(F.RootCount, 15);
    EXPECT_EQ(static_cast<long double>(F.RootX[0]), -15);
    // The expected value passes through Real48 as well, because 1.4142 has no exact binary form
    // and would otherwise differ in its last digits.
    EXPECT_EQ(static_cast<long double>(F.RootX[14]), static_cast<long double>(Real48(RoundTo4Decimals(1.41421356L))));
    // The sixteenth replaces the entry at the count, the largest of the sorted list.
    StoreFoundPoint(ResultKind::Root, -100);
    EXPECT_EQ(F.RootCount, 15);
    for (int i = 1; i < 15; ++i)
        EXPECT_LT(static_cast<long double>(F.RootX[i - 1]), static_cast<long double>(F.RootX[i]));
    EXPECT_EQ(static_cast<long double>(F.RootX[0]), -100);
    // The entry 1.4142 was overwritten, which leaves -2 as the largest.
    EXPECT_EQ(static_cast<long double>(F.RootX[14]), -2);
}

TEST(ResultLists, ExtremaCarryTheirCompanions) {
    ASSERT_TRUE(DefineFunction("x^3-3*x"));
    StoreFoundPoint(ResultKind::Extremum, 1, Real48(-2), "min");
    StoreFoundPoint(ResultKind::Extremum, -1, Real48(2), "max");
    StoreFoundPoint(ResultKind::Extremum, 1, Real48(-2), "min");  // same x and y: stored once
    ASSERT_EQ(F.ExtremumCount, 2);
    // The minimum was stored first, but sorting by x puts -1 ahead, and its y and kind must move
    // with it.
    EXPECT_EQ(static_cast<long double>(F.ExtremumX[0]), -1);
    EXPECT_EQ(static_cast<long double>(F.ExtremumY[0]), 2);
    EXPECT_EQ(F.ExtremaKind[0], "max");
    EXPECT_EQ(F.ExtremaKind[1], "min");
}

TEST(ResultLists, CurveStoresXOfTAndRefusesUndefinedX) {
    ASSERT_TRUE(DefineFunction("t", "sqrt(t)"));
    // The point passed in is t = 4; what is stored and returned is x = sqrt(4) = 2.
    Real48 x = StoreFoundPoint(ResultKind::Root, 4);
    EXPECT_TRUE(F.PointAccepted);
    EXPECT_EQ(static_cast<long double>(x), 2);
    EXPECT_EQ(static_cast<long double>(F.RootX[0]), 2);
    StoreFoundPoint(ResultKind::Root, -4);
    EXPECT_FALSE(F.PointAccepted);
    // This flag tells a refusal for undefined x, here sqrt(-4), from a refused duplicate.
    EXPECT_TRUE(F.XUndefinedAtPoint);
    EXPECT_EQ(F.RootCount, 1);
}

TEST(DeriveSymbolically, CurveAndParameterDerivatives) {
    ASSERT_TRUE(DefineFunction("p*t^2", "q*t", 2, 3));
    EXPECT_TRUE(PUsed);
    EXPECT_TRUE(QUsed);
    EXPECT_FALSE(F.YPrimeText.empty());
    EXPECT_FALSE(F.XPrimeText.empty());
    EXPECT_TRUE(F.HasSecondDerivs);
    EXPECT_FALSE(F.DyDpText.empty());
    EXPECT_FALSE(F.DxDqText.empty());
    Var('T') = 1;
    // With p = 2, q = 3 and t = 1, y' = 2*p*t = 4 and x' = q = 3.
    EXPECT_NEAR(static_cast<double>(EvaluateCode(F.YPrimeCode)), 4, 1e-9);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(F.XPrimeCode)), 3, 1e-9);
}

}  // namespace
