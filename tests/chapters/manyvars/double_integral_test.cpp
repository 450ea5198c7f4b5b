// The nested Simpson rules of the double integral against integrals known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chapters/manyvars/double_integral.h"
#include "formula/compiler.h"

namespace {

struct Integral {
    const char *f, *yLower, *yUpper;
    long double xLower, xUpper;
};

DoubleIntegralEnd Integrate(const Integral& c, long double& result) {
    FormulaCode f, lo, hi;
    EXPECT_FALSE(CompileFormula("XY", c.f, f)) << c.f;
    EXPECT_FALSE(CompileFormula("X", c.yLower, lo)) << c.yLower;
    EXPECT_FALSE(CompileFormula("X", c.yUpper, hi)) << c.yUpper;
    return IntegrateDouble(f, lo, hi, c.xLower, c.xUpper, result, false);
}

constexpr long double Pi = 3.14159265358979323846L;

}  // namespace

TEST(DoubleIntegral, KnownIntegrals) {
    struct Case {
        Integral in;
        double value;
    };
    const Case cases[] = {
        {{"1", "0", "0", 0, 1}, 0},  // empty domain in y
        {{"1", "0", "1", 0, 1}, 1},
        {{"x*y", "0", "1", 0, 1}, 0.25},
        {{"1", "0", "x", 0, 1}, 0.5},
        {{"1", "0", "x", 1, 0}, -0.5},  // x bounds the wrong way round: the sign turns
        {{"x^2*y", "0", "x", 0, 2}, 3.2},
        {{"sin(x)*cos(y)", "0", "\xE3/2", 0, static_cast<double>(Pi / 2)}, 1},
        {{"exp(x+y)", "x", "2*x", 0, 1}, (std::exp(3.0) - 1) / 3 - (std::exp(2.0) - 1) / 2},
        {{"1/(1+x^2+y^2)", "-1", "1", -1, 1}, 2.55804141},  // Simpson on a 4001 x 4001 grid (numpy)
    };
    for (const Case& c : cases) {
        long double result = -99;
        ASSERT_EQ(Integrate(c.in, result), DoubleIntegralEnd::Done) << c.in.f;
        EXPECT_NEAR(static_cast<double>(result), c.value, 1e-5) << c.in.f << " " << c.in.yUpper;
    }
}

TEST(DoubleIntegral, TinyResultIsZero) {
    long double result = -1;
    ASSERT_EQ(Integrate({"x*y", "-1", "1", 0, 1}, result), DoubleIntegralEnd::Done);
    EXPECT_EQ(result, 0);  // odd in y: below 1e-8 in magnitude
}

TEST(DoubleIntegral, Failures) {
    long double result = 0;
    // The bound y = 0 is a node of the inner rule.
    EXPECT_EQ(Integrate({"1/y", "0", "1", 0, 1}, result), DoubleIntegralEnd::DomainLeft);
    // A bound that cannot be evaluated.
    EXPECT_EQ(Integrate({"1", "0", "ln(x)", 0, 1}, result), DoubleIntegralEnd::DomainLeft);
    // An integrable singularity between the nodes: the inner rule never settles to 5e-5.
    EXPECT_EQ(Integrate({"1/sqrt(abs(y-0.3))", "0", "1", 0, 1}, result),
              DoubleIntegralEnd::NotCalculable);
}
