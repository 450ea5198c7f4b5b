// Extrema, inflection points, integrals, arc lengths and limits of the chapter's numerical cores,
// checked against reference values computed independently (reference_values.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "chapters/functions/extrema.h"
#include "chapters/functions/integrals.h"
#include "chapters/functions/limits.h"
#include "function_fixture.h"

namespace {

// Short form of the explicit conversion, so that values can be handed to the gtest macros or
// compared for equality.
long double L(const Real48& r) { return static_cast<long double>(r); }

// The file is read once, on the first call, and the map then serves all tests of the program. If
// it cannot be opened the map stays empty and each lookup in Ref reports its missing name.
const std::map<std::string, double>& Reference() {
    static std::map<std::string, double> values = [] {
        std::map<std::string, double> m;
        std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/reference_values.txt");
        std::string line;
        while (std::getline(in, line)) {
            // Blank lines and lines starting with # are skipped; the others hold a name and a
            // number separated by blanks. If a name occurs twice, the later value wins.
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            double v = 0;
            fields >> name >> v;
            m[name] = v;
        }
        return m;
    }();
    return values;
}

// An unknown name fails the test and yields NAN. Every comparison with NAN is false, so an
// EXPECT_NEAR that uses it fails as well. ASSERT is not possible here because it needs a function
// returning void.
double Ref(const std::string& name) {
    auto it = Reference().find(name);
    EXPECT_NE(it, Reference().end()) << name;
    return it == Reference().end() ? NAN : it->second;
}

// ---------------------------------------------------------------- extrema

struct ExtremumCase {
    const char* y;
    const char* x;  // curve when not empty
    // Start of the search: a value of x, or of the parameter t when the case is a curve.
    double start;
    const char* ref;  // "ext_..._" prefix of the reference x and y (t for a curve)
    ExtremumKind kind;
};

TEST(Extrema, FoundClassifiedAndAgreeWithReference) {
    const ExtremumCase cases[] = {
        {"x^3-3*x", "", 2, "ext_cubic_min", ExtremumKind::Minimum},
        {"x^3-3*x", "", -2, "ext_cubic_max", ExtremumKind::Maximum},
        {"(x^2+1)/x", "", 1.2, "ext_rational_min", ExtremumKind::Minimum},
        {"sin(x)", "", 1, "ext_sin_max", ExtremumKind::Maximum},
        {"x*ln(x)", "", 0.5, "ext_xlnx_min", ExtremumKind::Minimum},
        {"x*exp(-x)", "", 0.5, "ext_xexp_max", ExtremumKind::Maximum},
        {"x^(1/3)*(x-4)", "", 2, "ext_cbrt_min", ExtremumKind::Minimum},
        {"sin(t)", "cos(t)", 1.2, "ext_curve", ExtremumKind::Maximum},
    };
    // DefineFunction fills the global TheFunction, and the search and the classification work on
    // that. They have to follow it directly, before another function is defined.
    for (const ExtremumCase& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y, c.x)) << c.y;
        Real48 point;
        int steps = 0;
        ASSERT_EQ(ExtremumIterate(c.start, point, steps), SearchOutcome::Found) << c.y;
        const std::string prefix = c.ref;
        // *c.x is the first character of the string, zero when it is empty. For a curve the search
        // runs over t, so the point found has to be compared with the reference for t and not with
        // the one for x.
        const double refX = Ref(prefix + (*c.x ? "_t" : "_x"));
        EXPECT_NEAR(static_cast<double>(L(point)), refX, 1e-5) << c.y;
        long double y0 = 0;
        // Classifying also delivers the y of the point through y0, which the next check needs.
        EXPECT_EQ(ClassifyExtremum(L(point), y0), c.kind) << c.y;
        // The tolerance is wider than for the point because y0 is rounded to four decimals before
        // it is compared.
        EXPECT_NEAR(static_cast<double>(RoundTo4Decimals(y0)), Ref(prefix + "_y"), 1e-4) << c.y;
    }
}

TEST(Extrema, DifferenceQuotientsWithoutSecondDerivative) {
    ASSERT_TRUE(DefineFunction("x^3-3*x"));
    // The flag is cleared after DefineFunction, which sets up the function's derivatives. The
    // search then has to approximate by difference quotients and must still reach the same
    // minimum.
    TheFunction.HasSecondDerivs = false;  // as when y'' could not be derived
    Real48 point;
    int steps = 0;
    ASSERT_EQ(ExtremumIterate(2, point, steps), SearchOutcome::Found);
    EXPECT_NEAR(static_cast<double>(L(point)), Ref("ext_cubic_min_x"), 1e-5);
}

TEST(Extrema, StationaryWithoutSignChangeDivergenceAndDomain) {
    ASSERT_TRUE(DefineFunction("x^3"));
    Real48 point;
    int steps = 0;
    // Found means no more than a zero of y'. Whether it is an extremum is decided afterwards: y' =
    // 3x^2 does not change its sign at 0, so the classification is None.
    ASSERT_EQ(ExtremumIterate(1, point, steps), SearchOutcome::Found);
    EXPECT_NEAR(static_cast<double>(L(point)), 0, 1e-5);
    long double y0 = 0;
    EXPECT_EQ(ClassifyExtremum(L(point), y0), ExtremumKind::None);

    ASSERT_TRUE(DefineFunction("2*x+1"));  // y'' = 0: no step possible
    EXPECT_EQ(ExtremumIterate(1, point, steps), SearchOutcome::Divergent);
    ASSERT_TRUE(DefineFunction("sqrt(x)"));
    EXPECT_EQ(ExtremumIterate(-1, point, steps), SearchOutcome::DomainLeft);
    // The derivative of ln(x) is 1/x, which does have a value at -5. With the formulas the search
    // would not notice that y itself is undefined there; the quotients do.
    ASSERT_TRUE(DefineFunction("ln(x)"));  // undefined on the whole start region
    TheFunction.HasSecondDerivs = false;   // the quotients evaluate y itself
    EXPECT_EQ(ExtremumIterate(-5, point, steps), SearchOutcome::DomainLeft);
}

TEST(Extrema, SameExtremumTwiceIsStoredOnceAndListsAreSorted) {
    ASSERT_TRUE(DefineFunction("x^3-3*x"));
    // The starts 2 and 1.5 both lead to the minimum at 1, and -2 leads to the maximum at -1. Three
    // points are stored, two may remain.
    for (double start : {2.0, 1.5, -2.0}) {
        Real48 point;
        int steps = 0;
        ASSERT_EQ(ExtremumIterate(start, point, steps), SearchOutcome::Found);
        long double y0 = 0;
        ExtremumKind kind = ClassifyExtremum(L(point), y0);
        StoreFoundPoint(ResultKind::Extremum, L(point), RoundTo4Decimals(y0),
                        kind == ExtremumKind::Maximum ? "max" : "min");
    }
    ASSERT_EQ(TheFunction.ExtremumCount, 2);
    // Equality is asked of the stored x, although the search itself is checked only to 1e-5 above.
    // The maximum was stored last and must stand first, together with its kind.
    EXPECT_EQ(L(TheFunction.ExtremumX[0]), -1);
    EXPECT_EQ(TheFunction.ExtremaKind[0], "max");
    EXPECT_EQ(L(TheFunction.ExtremumX[1]), 1);
    EXPECT_EQ(TheFunction.ExtremaKind[1], "min");
}

// ---------------------------------------------------------------- inflection points

TEST(Inflection, FoundAndAgreeWithReference) {
    // The exact points: y'' of x^(1/3)*(x-4) is 4/9*x^(-5/3)*(x+2), zero at -2; the sine has its
    // point at pi; for the curve t is 1/sqrt(3).
    struct Case {
        const char* y;
        const char* x;
        double start;
        const char* ref;
    } cases[] = {
        {"x^(1/3)*(x-4)", "", -1.5, "infl_cbrt"},
        {"sin(x)", "", 2.8, "infl_sin"},
        {"t^2", "t^3+t", 0.5, "infl_curve"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y, c.x)) << c.y;
        // Checked separately, so that a second derivative that could not be formed is reported as
        // such and not as a failed search.
        ASSERT_TRUE(TheFunction.HasSecondDerivs) << c.y;
        Real48 point;
        int steps = 0;
        ASSERT_EQ(InflectionIterate(c.start, point, steps), SearchOutcome::Found) << c.y;
        const std::string prefix = c.ref;
        EXPECT_NEAR(static_cast<double>(L(point)), Ref(prefix + (*c.x ? "_t" : "_x")), 1e-6) << c.y;
        // Starts as true, so the check below shows that the call itself clears it.
        bool failed = true;
        EXPECT_TRUE(IsInflectionPoint(L(point), failed)) << c.y;
        EXPECT_FALSE(failed);
        // The point goes in as t for a curve, but the value that comes back is the x belonging to
        // it, as the comparison with the "_x" reference shows.
        Real48 stored = StoreFoundPoint(ResultKind::Inflection, L(point), RoundTo4Decimals(EvaluateY(L(point))));
        if (*c.x) {
            EXPECT_NEAR(static_cast<double>(L(stored)), Ref(prefix + "_x"), 1e-4) << c.y;
        }
    }
}

TEST(Inflection, CubicAtZeroAndParabolaWithout) {
    ASSERT_TRUE(DefineFunction("x^3"));
    Real48 point;
    int steps = 0;
    ASSERT_EQ(InflectionIterate(3, point, steps), SearchOutcome::Found);
    EXPECT_NEAR(static_cast<double>(L(point)), 0, 1e-9);
    ASSERT_TRUE(DefineFunction("x^2"));  // y'' = 2 never changes
    EXPECT_EQ(InflectionIterate(1, point, steps), SearchOutcome::Divergent);
    ASSERT_TRUE(DefineFunction("x^4"));  // y'' = 12x^2 touches 0 without a sign change
    // Both outcomes of the search are accepted for x^4, since y'' touches zero there without
    // crossing it. What counts is that a point it does find is turned down.
    if (InflectionIterate(1, point, steps) == SearchOutcome::Found) {
        bool failed = false;
        EXPECT_FALSE(IsInflectionPoint(L(point), failed));
    }
}

// A curve with a vertical tangent: x'(0) = 0, so d2y/dx2 has no value there and says so.
TEST(Inflection, SecondDerivativeOfCurveAtVerticalTangentSetsEvalError) {
    ASSERT_TRUE(DefineFunction("t^3", "t^2"));
    SetVariable(0);
    // Cleared by hand, so that the error seen afterwards can come only from evaluating at t = 0.
    EvalError = false;
    EvalSecondDerivative();
    EXPECT_TRUE(EvalError);
    // The flag is not cleared by hand a second time: after a valid evaluation the error from t = 0
    // must be gone. At t = 2 the value is 3/8 = 0.375.
    SetVariable(2);  // (6t*2t - 3t^2*2) / (2t)^3 = 3/(4t)
    long double v = EvalSecondDerivative();
    EXPECT_FALSE(EvalError);
    EXPECT_NEAR(static_cast<double>(v), 0.375, 1e-12);
    Real48 point;
    int steps = 0;
    // Started at the vertical tangent itself, the search has no value to begin with and has to
    // report that instead of dividing by zero.
    EXPECT_EQ(InflectionIterate(0, point, steps), SearchOutcome::DomainLeft);
}

// ---------------------------------------------------------------- integrals

struct IntegralCase {
    const char* y;
    const char* x;
    // True asks for the length of the curve, false for the area.
    bool arc;
    // Bounds in x, or in t for a curve. Where a bound is infinite, the table holds 0 as a filler
    // and the flag below decides.
    double a, b;
    bool lowerInf, upperInf;
    const char* ref;
    // Wider for the improper integrals, which are calculated to a coarser accuracy than those over
    // a finite range without a pole.
    double tolerance;
};

TEST(Integrals, AgreeWithReferenceValues) {
    const IntegralCase cases[] = {
        {"x^2", "", false, 0, 3, false, false, "int_x2_0_3", 1e-4},
        {"sin(x)", "", false, 0, 3.14159265358979, false, false, "int_sin_0_pi", 1e-4},
        {"1/(1+x^2)", "", false, 0, 1, false, false, "int_rational_0_1", 1e-4},
        {"exp(-x)", "", false, 0, 0, false, true, "int_exp_neg_0_inf", 0.01},
        {"1/sqrt(x)", "", false, 0, 1, false, false, "int_inv_sqrt_0_1", 0.02},
        {"1/x^2", "", false, 1, 0, false, true, "int_inv_x2_1_inf", 0.01},
        {"exp(-x^2)", "", false, 0, 0, true, true, "int_gauss_all", 0.01},
        {"1/(1+x^2)", "", false, 0, 0, true, true, "int_lorentz_all", 0.02},
        {"ln(x)", "", false, 0, 1, false, false, "int_ln_0_1", 0.01},
        {"sin(t)", "cos(t)", false, 0, 3.14159265358979, false, false, "int_curve_area", 1e-3},
        {"x", "", true, 0, 1, false, false, "arc_line_0_1", 1e-4},
        {"x^2", "", true, 0, 1, false, false, "arc_parabola_0_1", 1e-4},
        {"cosh(x)", "", true, 0, 1, false, false, "arc_cosh_0_1", 1e-4},
        {"sin(t)", "cos(t)", true, 0, 6.28318530717959, false, false, "arc_circle", 1e-4},
    };
    // Integration is shared state: Show stays off during the loop and is turned on again for the
    // tests that follow, and Total has to be read before the next call overwrites it.
    Integration.Show = false;
    for (const IntegralCase& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y, c.x)) << c.y;
        IntegralOutcome outcome = IntegrateRange(c.arc, c.a, c.b, c.lowerInf, c.upperInf);
        ASSERT_EQ(outcome, IntegralOutcome::Done) << c.y;
        EXPECT_NEAR(static_cast<double>(Integration.Total), Ref(c.ref), c.tolerance) << c.y;
    }
    Integration.Show = true;
}

// Infinite bounds split the range at -1 and 1 (one or two tails mapped by x = 1/u), a pole at a
// bound is stepped around; both make the integral improper, with the accuracy 0.009 between
// the last two Simpson values. On these smooth pieces Simpson's error is a small part of that
// difference; for 1/sqrt(x) it only falls like the root of the step, so the last difference of
// 0.009 may leave about 2.4 times as much (and moving the end to 1E-8 costs 2E-4).
TEST(Integrals, PiecesOfImproperIntegrals) {
    // The integral of exp(-x^2) over the whole axis. The parts from -2 and up to 0.5 follow from
    // it with the error function, so these values need no entry in the reference file.
    const long double rootPi = std::sqrt(3.14159265358979323846L);
    const struct {
        const char* y;
        double a, b;
        bool lowerInf, upperInf;
        // 2 when both ends are tails beside a finite middle piece, 1 when there is one tail beside
        // a finite piece, 0 when one range is enough, be it finite or mapped as a whole.
        int pieceMode;
        long double value;
        // For 1/sqrt(x) this is 2.4 * 0.009 + 0.0002 = 0.0218, rounded up; the other cases stay
        // within the accuracy itself.
        double tolerance;
    } cases[] = {
        {"exp(-x^2)", 0, 0, true, true, 2, rootPi, 0.009},
        {"exp(-x^2)", -2, 0, false, true, 1, rootPi / 2 * (1 + std::erf(2.0L)), 0.009},   // a <= 0: one tail
        {"exp(-x^2)", 0, 0.5, true, false, 1, rootPi / 2 * (1 + std::erf(0.5L)), 0.009},  // b >= 0: one tail
        {"1/x^2", 0, -1, true, false, 0, 1, 0.009},  // b < 0: u from -1 to 0
        {"1/x^2", 2, 0, false, true, 0, 0.5, 0.009},  // a > 0: u from 0 to 1/2
        {"1/sqrt(x)", 0, 1, false, false, 0, 2, 0.022},
    };
    Integration.Show = false;
    for (const auto& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y)) << c.y;
        ASSERT_EQ(IntegrateRange(false, c.a, c.b, c.lowerInf, c.upperInf), IntegralOutcome::Done) << c.y << " " << c.a;
        EXPECT_EQ(Integration.PieceMode, c.pieceMode) << c.y << " " << c.a;
        EXPECT_TRUE(Integration.Improper) << c.y << " " << c.a;
        // Compared for equality, which needs the suffix L: the double 0.009 is a different number
        // from the long double.
        EXPECT_EQ(Integration.Accuracy, 0.009L) << c.y << " " << c.a;
        EXPECT_NEAR(static_cast<double>(Integration.Total), static_cast<double>(c.value), c.tolerance)
            << c.y << " " << c.a << " " << c.b;
    }
    // The whole line stores 1.772, through RoundValue.
    ASSERT_TRUE(DefineFunction("exp(-x^2)"));
    ASSERT_EQ(IntegrateRange(false, 0, 0, true, true), IntegralOutcome::Done);
    // sqrt(pi) is 1.77245, so a match within 1e-9 means that the value really was cut to three
    // decimals and is not just close.
    EXPECT_NEAR(static_cast<double>(RoundValue(Integration.Total)), 1.772, 1e-9);
    Integration.Show = true;
}

TEST(Integrals, PolesInsideAndUndefinedRangesFail) {
    Integration.Show = false;
    // For 1/x the middle of [-1, 1] is the pole. The areas on both sides would cancel to 0 by
    // symmetry, so a method that skipped this point could return a plausible but wrong number.
    const struct {
        const char* y;
        double a, b;
    } cases[] = {
        {"1/x", -1, 1},        // a Simpson point lands on the pole
        {"1/(x-0.3)", 0, 1},   // a pole between the points: the values never settle
        {"sqrt(x)", -3, -1},   // undefined on the whole interval
        {"ln(x)", -1, 1},      // undefined on half of it
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y)) << c.y;
        EXPECT_EQ(IntegrateRange(false, c.a, c.b, false, false), IntegralOutcome::Failed) << c.y;
    }
    Integration.Show = true;
}

// With x = 1/u the integrand becomes f(1/u)/u^2. Each X is replaced by 1/X, and where X is a
// divisor the division turns into a multiplication: 1/X^2 becomes 1*X^2. The result is put in
// brackets before dividing by X^2, and the closing comma of the code stays at the end.
TEST(Integrals, TransformForInfinity) {
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"X^2,", "(1/X^2)/X^2,"},
        {"1/X^2,", "(1*X^2)/X^2,"},
        {"m(-X^2),", "(m(-1/X^2))/X^2,"},
        {"3*X+X,", "(3/X+1/X)/X^2,"},
        {"r(X$1$1),", "(r(1/X$1$1))/X^2,"},
    };
    for (const auto& c : cases) EXPECT_EQ(TransformForInfinity(c.code), c.expected) << c.code;
}

// ---------------------------------------------------------------- limits

LimitOutcome LimitOf(const char* y, long double x0, bool atInfinity, bool minus = false, bool withDerivative = true) {
    // EXPECT is used because the function returns a value; a failed definition is reported and the
    // limit is still calculated.
    EXPECT_TRUE(DefineFunction(y)) << y;
    // The point and the kind of limit reach ComputeLimit through shared state, the variable X and
    // this flag. The flag is reset below so that it does not affect later calls.
    TheFunction.LimitAtInfinity = atInfinity;
    Var('X') = x0;
    // An empty code stands for a missing derivative, either because none could be formed or
    // because the test wants to see how the limit gets on without it.
    FormulaCode derivative = withDerivative && !TheFunction.YPrimeText.empty() ? TheFunction.YPrimeCode : "";
    LimitOutcome o = ComputeLimit('X', TheFunction.YCode, derivative, minus);
    TheFunction.LimitAtInfinity = false;
    return o;
}

TEST(Limits, AtAPointAgreeWithReference) {
    const struct {
        const char* y;
        double x0;
        const char* ref;
    } cases[] = {
        {"sin(x)/x", 0, "lim_sinc_0"},
        {"(x^2-1)/(x-1)", 1, "lim_parabola_quot_1"},
        {"(1-cos(x))/x^2", 0, "lim_cos_quot_0"},
    };
    // The functions have no value at the point itself, as Undefined reports, while both sides
    // approach the same limit: 1, 2 and 1/2. Value belongs to the left side and RightValue to the
    // right.
    for (const auto& c : cases) {
        LimitOutcome o = LimitOf(c.y, c.x0, false);
        EXPECT_TRUE(o.Undefined) << c.y;
        ASSERT_TRUE(o.LeftFound && o.RightFound) << c.y;
        EXPECT_NEAR(static_cast<double>(RoundValue(o.Value)), Ref(c.ref), 2e-3) << c.y;
        EXPECT_NEAR(static_cast<double>(RoundValue(o.RightValue)), Ref(c.ref), 2e-3) << c.y;
        EXPECT_EQ(L(Var('X')), c.x0) << "x0 is put back";
    }
}

TEST(Limits, OneSidedInfinitiesAndDefinedPoints) {
    LimitOutcome o = LimitOf("1/x", 0, false);
    ASSERT_TRUE(o.LeftFound && o.RightFound);
    // An infinite limit is reported as a fixed marker value with a sign. It is converted to Real48
    // before comparing because the result is stored in that type.
    EXPECT_EQ(L(o.RightValue), L(Real48(InfiniteLimit)));
    EXPECT_EQ(L(o.Value), L(Real48(-InfiniteLimit)));
    o = LimitOf("x^(-2/3)", 0, false);  // odd root: +inf from both sides
    ASSERT_TRUE(o.LeftFound && o.RightFound);
    EXPECT_GT(L(o.Value), 1e36L);
    EXPECT_GT(L(o.RightValue), 1e36L);
    // exp(1/x) grows too fast on the right for the walk within 0.1; the left settles at 0.
    o = LimitOf("exp(1/x)", 0, false);
    EXPECT_FALSE(o.RightFound);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_NEAR(static_cast<double>(L(o.Value)), 0, 1e-9);
    o = LimitOf("x^2", 3, false);
    EXPECT_FALSE(o.Undefined);
    // At a point where the function is defined, Value is simply y there, 3^2 = 9.
    EXPECT_EQ(L(o.Value), 9);
    o = LimitOf("sqrt(x)", -1, false);
    EXPECT_TRUE(o.Undefined);
    // The surroundings of -1 are outside the domain too, so neither side has anything to approach.
    EXPECT_FALSE(o.LeftFound || o.RightFound);
}

// Without a derivative a right side that does not settle still leaves x0 in place and the left
// side is examined.
TEST(Limits, RightSideWithoutDerivativeGoesOnWithTheLeft) {
    // A defined point is the simple case and does not need the derivative.
    LimitOutcome o = LimitOf("exp(1/x)", 0.5, false, false, false);
    EXPECT_FALSE(o.Undefined);  // defined at 0.5
    // Right of 0.5 the exponent goes to plus infinity and y grows too fast; left of it the
    // exponent goes to minus infinity and y to 0. Giving up on the right must not end the whole
    // calculation.
    o = LimitOf("exp(1/(x-0.5))", 0.5, false, false, false);
    EXPECT_FALSE(o.RightFound);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_NEAR(static_cast<double>(L(o.Value)), 0, 1e-9);
    EXPECT_EQ(L(Var('X')), L(Real48(0.5L)));
}

TEST(Limits, AtInfinity) {
    // At infinity the 0 for x0 is a filler, and the result is delivered in the fields of the left
    // side, so LeftFound and Value are the ones to check.
    LimitOutcome o = LimitOf("1/x", 0, true);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_NEAR(static_cast<double>(RoundValue(o.Value)), Ref("lim_inv_inf"), 1e-9);
    o = LimitOf("(2*x+1)/(x-3)", 0, true);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_NEAR(static_cast<double>(L(o.Value)), Ref("lim_rational_inf"), 1e-3);
    o = LimitOf("exp(-x)", 0, true);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_NEAR(static_cast<double>(L(o.Value)), Ref("lim_exp_neg_inf"), 1e-6);
    o = LimitOf("x^2", 0, true);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_EQ(L(o.Value), L(Real48(InfiniteLimit)));
    // The last argument chooses minus infinity. There -x^2 falls without bound, so the marker has
    // to come back with a negative sign.
    o = LimitOf("-x^2", 0, true, true);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_EQ(L(o.Value), L(Real48(-InfiniteLimit)));
    // tan(x) has poles again and again on the way to infinity and so has no limit, whereas
    // tan(1/x) has its argument going to 0 and settles there.
    o = LimitOf("tan(x)", 0, true);
    EXPECT_FALSE(o.LeftFound);
    o = LimitOf("tan(1/x)", 0, true);
    ASSERT_TRUE(o.LeftFound);
    EXPECT_NEAR(static_cast<double>(RoundValue(o.Value)), 0, 1e-9);
    o = LimitOf("sin(x)", 0, true);  // oscillates: no limit
    EXPECT_FALSE(o.LeftFound);
    o = LimitOf("1/x", 0, true, false, false);  // no derivative: no limit at infinity
    EXPECT_FALSE(o.LeftFound);
}

}  // namespace
