// Symbolic differentiation: derivatives and display texts of typical formulas, the working
// letters, bo terms, the limits that make a call fail, and derivatives that must stay defined
// wherever the formula is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/compiler.h"
#include "formula/derive.h"
#include "formula/evaluator.h"
#include "tests/formula/formula_corpus.h"

namespace {

struct Case {
    char variable;
    const char* code;
    const char* derivative;
    const char* display;
};

TEST(DeriveFormula, DerivativesAndDisplayTexts) {
    const Case cases[] = {
        {'x', "5*P,", "0,", "0"},
        {'x', "Y+1,", "0,", "0"},
        {'x', "X,", "1,", "1"},
        {'x', "X^1,", "1,", "1"},
        {'x', "X^0*X,", "1,", "1"},
        {'x', "X^3,", "3*X^2,", "3*x^2"},
        {'x', "1/X,", "-1/X^2,", "-1/x^2"},
        {'x', "a(X)^2,", "a(2*X),", "sin(2*x)"},  // the square of the sine, not sin(x^2)
        {'x', "m(X)^2,", "2*m(2*X),", "2*exp(2*x)"},
        {'x', "n(X*(X+1)),", "1/X+1/(1+X),", "1/x+1/(1+x)"},
        {'x', "n(X/(X+1)),", "1/X-1/(1+X),", "1/x-1/(1+x)"},
        {'t', "X*T^2+a(X*T),", "2*X*T+X*b(X*T),", "2*t*x+cos(t*x)*x"},
        {'x', "r(X$0$4)*X,", "r(X$0$4),", "bo(x>0)"},
        {'x', "r(X$0$4)*X+r(X$0$4)*X^2,", "r(X$0$4)+2*r(X$0$4)*X,", "bo(x>0)+2*bo(x>0)*x"},
        {'x', "O*X^2,", "2*O*X,", "2*\xE3*x"},
        {'q', "P*Q^2+Q,", "1+2*P*Q,", "1+2*q*p"},
        {'x', "2.5E-3*X^2,", "0.005*X,", "0.005*x"},
        {'x', "X/2E3,", "0.0005,", "0.0005"},          // not X/2*10^3
        {'x', "X/2E-3,", "500,", "500"},
        {'x', "2.5E-3^2*X,", "(0.0025)^2,", "(0.0025)^2"},  // the power takes the whole number
        {'x', "m(2*n(X)),", "2*m(2*n(X))/X,", "2*x"},
        {'x', "m(X)+m(2*n(X)),", "m(X)+2*m(2*n(X))/X,", "2*x+exp(x)"},
        {'x', "m(2*n(a(X))),", "2*d(X)*m(2*n(a(X))),", "2*cot(x)*exp(2*ln(sin(x)))"},
        {'x', "m(X*n(X)),", "(1+n(X))*m(n(X)*X),", "(1+ln(x))*x^x"},
        {'x', "a(a(a(X))),", "b(X)*b(a(X))*b(a(a(X))),", "cos(x)*cos(sin(x))*cos(sin(sin(x)))"},
        {'x', "c(X),", "1/(b(X))^2,", "1/(cos(x))^2"},
        {'x', "d(X),", "-1/(a(X))^2,", "-1/(sin(x))^2"},
        {'x', "e(X),", "1/o(1-X^2),", "1/sqrt(1-x^2)"},
        {'x', "f(X),", "-1/o(1-X^2),", "-1/sqrt(1-x^2)"},
        {'x', "h(X),", "-1/(1+X^2),", "-1/(1+x^2)"},
        {'x', "i(X),", "j(X),", "cosh(x)"},
        {'x', "j(X),", "i(X),", "sinh(x)"},
        {'x', "k(X),", "1/(j(X))^2,", "1/(cosh(x))^2"},
        {'x', "l(X),", "-1/(i(X))^2,", "-1/(sinh(x))^2"},
        {'x', "o(X),", "1/2/o(X),", "1/2/sqrt(x)"},
        {'x', "p(X-1),", "p(-1+X)/(-1+X),", "abs(-1+x)/(-1+x)"},
        {'x', "q(X),", "0,", "0"},
        {'x', "X*m(X),", "m(X)+m(X)*X,", "exp(x)+exp(x)*x"},
    };
    for (const Case& c : cases) {
        FormulaCode g;
        std::string display = DeriveFormula(c.variable, c.code, g);
        EXPECT_FALSE(DeriveFailed) << c.code;
        EXPECT_EQ(g, c.derivative) << c.code;
        EXPECT_EQ(display, c.display) << c.code;
    }
}

TEST(DeriveFormula, ResultMayReplaceItsArgument) {
    FormulaCode f = "X^3,";
    DeriveFormula('x', f, f);
    EXPECT_EQ(f, "3*X^2,");
    DeriveFormula('x', f, f);
    EXPECT_EQ(f, "6*X,");
}

TEST(DeriveFormula, FailuresLeaveAnEmptyTextAndABareComma) {
    std::string manySlots, thirtySlots;
    for (int k = 1; k <= 31; ++k) {
        std::string term = "a(P+" + std::to_string(k) + ")";
        manySlots += (k > 1 ? "+" : "") + term;
        if (k <= 30) thirtySlots += (k > 1 ? "+" : "") + term;
    }
    manySlots += "+X,";
    thirtySlots += "+X,";
    std::string tenBo;
    for (int k = 0; k <= 9; ++k) tenBo += (k ? "+" : "") + std::string("r(X$") + char('0' + k) + "$1)";
    tenBo += ",";
    const char* failing[] = {
        "X^-32768,",
        "a(X+1)*a(X+2)*a(X+3)*a(X+4)*a(X+5)*a(X+6)*a(X+7)*a(X+8),",  // the expansion reaches 245
    };
    for (const std::string& code : {std::string(failing[0]), std::string(failing[1]), manySlots, tenBo}) {
        FormulaCode g = "junk,";
        std::string display = DeriveFormula('x', code, g);
        EXPECT_TRUE(DeriveFailed) << code;
        EXPECT_EQ(g, ",");
        EXPECT_EQ(display, "");
    }
    FormulaCode g;
    DeriveFormula('x', thirtySlots, g);
    EXPECT_FALSE(DeriveFailed) << "30 slots are allowed";
    EXPECT_EQ(g, "1,");
    DeriveFormula('x', "X,", g);
    EXPECT_FALSE(DeriveFailed) << "every call starts afresh";
    DeriveFormula('a', "X,", g);
    EXPECT_TRUE(DeriveFailed) << "no variable letter";
}

// The derivative code must be defined wherever the formula and its derivative are.
TEST(DeriveFormula, StaysDefinedWhereTheFormulaIs) {
    struct Point {
        const char* typed;
        long double x;
        long double expected;
    };
    const Point points[] = {
        // ln of a product with two negative factors: ln(x)+ln(x-1) would be undefined
        {"sin(ln(x*(x-1)))", -2, std::cos(std::log(6.0L)) * (1 / -2.0L + 1 / -3.0L)},
        {"(x*(x+1))^p", -2, 0.7L * std::pow(2.0L, 0.7L) * (1 / -2.0L + 1 / -1.0L)},
        // arcsin(sin x) is not x beyond pi/2
        {"arcsin(sin(x))", 2, -1},
        {"arccos(cos(x))", -1, -1},
        {"x/2E3", 1, 0.0005L},
    };
    for (const Point& p : points) {
        FormulaCode code, g;
        ASSERT_FALSE(CompileFormula("XP", p.typed, code)) << p.typed;
        DeriveFormula('x', code, g);
        ASSERT_FALSE(DeriveFailed) << p.typed;
        long double v = 0;
        ASSERT_TRUE(corpus::ValueAt(g, 'X', p.x, v)) << p.typed << " -> " << g;
        EXPECT_NEAR((double)v, (double)p.expected, 1E-9) << p.typed << " -> " << g;
    }
}

TEST(DeriveFormula, OtherLettersAreConstants) {
    FormulaCode g;
    // d/dt with x in the formula: x is carried through as M and comes back as X.
    std::string display = DeriveFormula('T', "X*T+X^2,", g);
    EXPECT_EQ(g, "X,");
    EXPECT_EQ(display, "x");
    display = DeriveFormula('p', "P*X^2+Q*X,", g);
    EXPECT_EQ(g, "X^2,");
    EXPECT_EQ(display, "x^2");
    // A bo term that depends on the variable still counts as a constant factor.
    display = DeriveFormula('x', "r(X$1$2)*m(X),", g);
    EXPECT_EQ(g, "r(X$1$2)*m(X),");
    EXPECT_EQ(display, "bo(x<=1)*exp(x)");
}

}  // namespace
