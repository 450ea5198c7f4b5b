// The simplifier: its rules on the examples they are made for, the bracket tests, the exact
// fractions, and the places where a rule must hold back because it would change a value.
#include <gtest/gtest.h>

#include <string>

#include "formula/simplify.h"
#include "formula/simplify_collect.h"
#include "formula/simplify_local.h"

namespace {

struct Case {
    const char* in;
    const char* out;
};

std::string Simplified(const std::string& text) {
    std::string s = text;
    SimplifyFormula(s);
    return s;
}

TEST(SimplifyFormula, RulesOnTheirExamples) {
    const Case cases[] = {
        // neutral elements and zeros
        {"n(1)+X,", "X,"},
        {"m(0)*X,", "X,"},
        {"X/1+Y,", "Y+X,"},
        {"0*(X+1)+Y,", "+Y,"},        // 0+Y first; the leading 0 goes silently, the + stays
        {"0*(X+1)-Y,", "-Y,"},
        {"Y-P*Q*0*R,", "Y,"},         // the product in front of *0 goes
        {"10*X+0*Y,", "10*X,"},       // the first '0' is the one of 10; 0*Y goes later
        {"n(1)*X,", "0,"},
        // signs and brackets
        {"A-(B-C),", "A-B+C,"},
        {"A-(B+C),", "A-B-C,"},
        {"X*-Y,", "-Y*X,"},
        {"X/-Y+1,", "1-1/Y*X,"},
        {"P/(Q*X),", "1/Q*P/X,"},
        {"P/(Q/X),", "1/Q*P*X,"},
        {"P*(Q*(X+1)),", "Q*P*(1+X),"},
        {"a((X+1)),", "a(1+X),"},
        {"((X+1)),", "1+X,"},
        {"((X+1)*(X+2))^2,", "((1+X)*(2+X))^2,"},
        {"+X^(2),", "X^2,"},          // only silent rules apply
        // powers
        {"(o(X))^2,", "X,"},
        {"(o(X))^-2,", "1/X,"},
        {"(o(X)*X)^2,", "(o(X)*X)^2,"},
        {"(-X)^4,", "X^4,"},
        {"(-X)^3,", "(-X)^3,"},
        {"(-(X)^3)^2,", "(-X^3)^2,"},
        {"((X)^3)^2,", "X^6,"},
        {"((X+1)^2)^3,", "(1+X)^6,"},
        {"(X+1)^-1,", "1/(1+X),"},
        {"X^(-3),", "X^-3,"},
        {"(p(X))^4,", "X^4,"},
        {"p(p(X+1)),", "p(1+X),"},
        {"p(X^2),", "X^2,"},
        // like terms, like factors and their order
        {"2*X+3*X,", "5*X,"},
        {"X+X,", "2*X,"},
        {"X-X,", ","},
        {"a(X-X),", "a(0),"},
        {"X-4*X,", "-3*X,"},
        {"2/X+3/X,", "5/X,"},
        {"1/2*P+1/2*P,", "P,"},
        {"3+X,", "3+X,"},
        {"X+3,", "3+X,"},
        {"X*2,", "2*X,"},
        {"X*X,", "X^2,"},
        {"X*X*X,", "X^3,"},
        {"X/X/X,", "1/X,"},
        // equal bases
        {"(X)^2*(X)^3,", "X^5,"},
        {"(X+1)^2/(X+1),", "1+X,"},
        {"(X)^2/(X)^3,", "1/X,"},
        {"(X+1)^2/(X+1)^3,", "1/(1+X),"},
        {"X*(X)^2,", "X^3,"},
        // exp, sqrt and trigonometric identities
        {"(m(X))^2,", "m(2*X),"},
        {"(m(X))^-2,", "m(-2*X),"},
        {"P/o(X)*X,", "P*o(X),"},
        {"a(X)/b(X),", "c(X),"},
        {"b(X)/a(X),", "d(X),"},
        {"(b(X))^2-(a(X))^2,", "b(2*X),"},
        {"a(X)*b(X),", "1/2*a(2*X),"},
        {"a(e(X)),", "X,"},
        {"b(f(X)),", "X,"},
        // numeric folding
        {"1/3,", "1/3,"},
        {"2/6,", "1/3,"},
        {"0.25,", "0.25,"},
        {"2-2,", ","},
        {"1000000/7,", "1000000/7,"},
        {"1/7,", "1/7,"},
        {"2*3,", "6,"},
        {"1/3+1/4,", "7/12,"},
        {"0.5*4,", "2,"},
        {"1/2/1000000,", "5*10^-7,"},
        {"3/X/4,", "3/4/X,"},
        {"2+3*X,", "2+3*X,"},
    };
    for (const Case& c : cases) EXPECT_EQ(Simplified(c.in), c.out) << c.in;
}

// Rewrites the rules as written would get wrong; each keeps the formula's value here.
TEST(SimplifyFormula, HoldsBackWhereARuleWouldChangeTheValue) {
    const Case cases[] = {
        {"e(a(X)),", "e(a(X)),"},          // arcsin(sin x) is x only for |x| <= pi/2
        {"f(b(X)),", "f(b(X)),"},
        {"X*2+3,", "3+2*X,"},              // a run after '*' is not 2+3
        {"0.5/9*X,", "0.5/9*X,"},          // 0.055556 would lose the value's digits
        {"Q/1.5*1*X,", "Q/1.5*X,"},        // the 5 of 1.5 starts no run
        {"0*X^-2+Y,", "+Y,"},               // the factor after 0* keeps its exponent
        {"a(X)/b(X)^2,", "a(X)/b(X)^2,"},  // sin/cos^2 is no tangent
        {"3/2^-2*X,", "12*X,"},
        {"P/1*X,", "P*X,"},
        {"P/12+X/1*Y,", "1/12*P+Y*X,"},  // /12 divides by another number
    };
    for (const Case& c : cases) EXPECT_EQ(Simplified(c.in), c.out) << c.in;
}

TEST(SimplifyFormula, BoTermsHandedInAreKept) {
    EXPECT_EQ(Simplified("r(X$0$4)*X*2,"), "2*r(X$0$4)*X,");
    EXPECT_EQ(Simplified("r((X+1)$2$1)+0,"), "r((X+1)$2$1),");
}

TEST(SimplifyFormula, NeverGrowsBeyond255Characters) {
    std::string s;
    while (s.size() < 240) s += "(X+1)*";
    s += "X,";
    std::string t = Simplified(s);
    EXPECT_LE(t.size(), 255u);
    EXPECT_EQ(t.back(), ',');
}

TEST(BracketTests, SingleTermsBalanceAndProducts) {
    EXPECT_TRUE(IsSingleTerm("(X+1)*(X-1)"));
    EXPECT_TRUE(IsSingleTerm("-X*Y"));
    EXPECT_TRUE(IsSingleTerm("X^-2"));
    EXPECT_FALSE(IsSingleTerm("X+1"));
    EXPECT_FALSE(IsSingleTerm("X)*(Y"));
    EXPECT_FALSE(IsSingleTerm("(X"));
    EXPECT_TRUE(IsBalanced("(X+1)-(Y)"));
    EXPECT_FALSE(IsBalanced(")X("));
    EXPECT_TRUE(HasNoTopLevelProduct("(X*Y)+Z"));
    EXPECT_FALSE(HasNoTopLevelProduct("X/(Y)"));
}

TEST(BracketTests, PowerBasesAndSingleBrackets) {
    const Case put[] = {{"X^2,", "(X)^2,"}, {"a(X)^2,", "a(X)^2,"}, {"2^2,", "2^2,"}, {"X^2*Y^3,", "(X)^2*(Y)^3,"}};
    for (const Case& c : put) {
        std::string s = c.in;
        BracketPowerBases(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    const Case removed[] = {{"(X)^2,", "X^2,"}, {"a(X),", "a(X),"}, {"((X)),", "X,"}, {"X^(2),", "X^(2),"}};
    for (const Case& c : removed) {
        std::string s = c.in;
        UnbracketSingles(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(ExactFraction, ReducedWithItsSign) {
    const Case cases[] = {
        {"2/6", "+1/3"},  {"1/3+1/4", "+7/12"}, {"1-3/4", "+1/4"}, {"2^3/3", "+8/3"},
        {"-4/6", "-2/3"}, {"2*3/4*5/7", "+15/14"}, {"5", "5"},     {"1/0", "1/0"},
        {"1/2^40", "1/2^40"},  // beyond 32 bits: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(ExactFraction(c.in), c.out) << c.in;
}

}  // namespace
