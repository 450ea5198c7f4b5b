// Polynomial root finder: closed formulas, Newton search, rounding, sort, break-off and the
// accuracy against numpy's roots.
#include "numeric/poly_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <set>

#include "numeric_fixtures.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "shell/value_input.h"

using namespace numeric_test;

namespace {

PolyCoefficients Coefficients(const std::vector<double>& a) {
    PolyCoefficients A{};
    for (size_t i = 0; i < a.size(); ++i) A[i] = a[i];
    return A;
}

// Coefficients a0..an of the monic polynomial with the given real roots.
std::vector<double> FromRoots(const std::vector<double>& roots) {
    std::vector<double> a{1};
    for (double r : roots) {
        std::vector<double> next(a.size() + 1, 0);
        for (size_t i = 0; i < a.size(); ++i) {
            next[i + 1] += a[i];
            next[i] -= r * a[i];
        }
        a = next;
    }
    return a;
}

std::vector<ComplexRoot> Solve(const std::vector<double>& a) {
    RestartClock();
    RootList roots{};
    const int n = static_cast<int>(a.size()) - 1;
    FindPolynomialRoots(static_cast<int16_t>(n), Coefficients(a), roots);
    return std::vector<ComplexRoot>(roots.begin() + 1, roots.begin() + 1 + n);
}

void DrainKeyboard() {
    while (KeyPressed()) ReadKey();
}

}  // namespace

// Exact results: the closed formulas, the integer test, rounding in long double and the sort.
TEST(FindPolynomialRoots, ExactResultsTable) {
    struct Case {
        const char* what;
        std::vector<double> a;
        std::vector<ComplexRoot> roots;
    } cases[] = {
        {"double root: discriminant 0 counts as real", {1, -2, 1}, {{1, 0}, {1, 0}}},
        {"x^2 + 1: +i first", {1, 0, 1}, {{0, 1}, {0, -1}}},
        {"x^3 - 1: the cubic's pair order", {-1, 0, 0, 1}, {{-0.5, -0.86603}, {-0.5, 0.86603}, {1, 0}}},
        {"integer test, then the quartic", FromRoots({-2, 1, 2, 3, 4}), {{-2, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"linear: a whole number stays whole", {-3, 1}, {{3, 0}}},
        {"linear: 5 decimals", {-1.234567, 1}, {{1.23457, 0}}},
        {"linear: 0.3 is the double 0.3", {-0.3, 1}, {{0.3, 0}}},
        {"20000 and more: not rounded", {-25000.123456789, 1}, {{25000.123456789, 0}}},
        {"just below 20000: rounded", {-19999.123456789, 1}, {{19999.12346, 0}}},
        {"degree 5 and more: 3 decimals", FromRoots({1.0 / 3, -1.0 / 3, 2.0 / 3, 5, -5}),
         {{-5, 0}, {-0.333, 0}, {0.333, 0}, {0.667, 0}, {5, 0}}},
        {"quadratic: a zero root", {0, 2, 1}, {{-2, 0}, {0, 0}}},
        {"triple root of a cubic", FromRoots({2, 2, 2}), {{2, 0}, {2, 0}, {2, 0}}},
        {"x^4: four zero roots", {0, 0, 0, 0, 1}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"x^5 - x: the real 0 before the pair of real part 0", {0, -1, 0, 0, 0, 1},
         {{-1, 0}, {0, 0}, {0, -1}, {0, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ComplexRoot> got = Solve(c.a);
        EXPECT_FALSE(CalcError);
        ASSERT_EQ(got.size(), c.roots.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Re, c.roots[i].Re) << "root " << i + 1;
            EXPECT_EQ(got[i].Im, c.roots[i].Im) << "root " << i + 1;
        }
    }
}

TEST(FindPolynomialRoots, RealRootBeforeComplexOfEqualRealPart) {
    // (x + 2)(x - 1)(x - 2)(x^2 - 2x + 2): roots -2, 1, 1 + i, 1 - i, 2.
    const std::vector<ComplexRoot> got = Solve({8, -16, 10, 0, -3, 1});
    ASSERT_FALSE(CalcError);
    EXPECT_EQ(got[0].Re, -2);
    EXPECT_EQ(got[1].Re, 1);
    EXPECT_EQ(got[1].Im, 0);
    EXPECT_EQ(got[2].Re, 1);
    EXPECT_EQ(got[3].Re, 1);
    EXPECT_EQ(std::set<double>({got[2].Im, got[3].Im}), std::set<double>({-1, 1}));
    EXPECT_EQ(got[4].Re, 2);
}

// The rounding depends on the degree of the call, not on the degree at which a root was found,
// and leaves magnitudes of 20000 and more as computed.
TEST(FindPolynomialRoots, LargeValuesOfDegreeFiveAreNotRounded) {
    const std::vector<ComplexRoot> got = Solve(FromRoots({-1, 1, 2, 3, 25000.1234567}));
    ASSERT_FALSE(CalcError);
    EXPECT_EQ(got[0].Re, -1);
    EXPECT_EQ(got[3].Re, 3);
    EXPECT_NEAR(got[4].Re, 25000.1234567, 1e-6);
    EXPECT_NE(got[4].Re, 25000.123);
}

TEST(FindPolynomialRoots, DegreeBelowOneLeavesTheListAlone) {
    RootList roots{};
    roots[1] = {7, 8};
    CalcError = true;
    FindPolynomialRoots(0, PolyCoefficients{5}, roots);
    EXPECT_FALSE(CalcError);
    EXPECT_EQ(roots[1].Re, 7);
    EXPECT_EQ(roots[1].Im, 8);
}

TEST(FindPolynomialRoots, SortTemporaryIsEntryNPlusOne) {
    RootList roots{};
    roots[4] = {42, 42};
    roots[5] = {42, 42};
    RestartClock();
    FindPolynomialRoots(3, Coefficients(FromRoots({3, -1, 2})), roots);
    EXPECT_NE(roots[4].Re, 42);  // the temporary was used
    EXPECT_EQ(roots[5].Re, 42);  // nothing beyond it
}

TEST(FindPolynomialRoots, UnusableInputSetsCalcError) {
    struct Case {
        const char* what;
        int n;
        PolyCoefficients a;
    } cases[] = {
        {"leading coefficient 0", 2, {1, 2, 0}},
        {"degree above 15", 16, {1}},
        {"coefficient not finite", 2, {NAN, 1, 1}},
        {"leading coefficient too small for the others", 1, {1e300, 1e-300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RootList roots{};
        FindPolynomialRoots(static_cast<int16_t>(c.n), c.a, roots);
        EXPECT_TRUE(CalcError);
    }
}

TEST(FindPolynomialRoots, EscBreaksOffTheNewtonSearch) {
    // No integer roots in -3..3, so the first root already needs a start point.
    const std::vector<double> a = FromRoots({0.5, 1.5, 2.5, -0.5, -1.5, -2.5});
    RestartClock();
    DrainKeyboard();
    PushKey(27, 0);
    RootList roots{};
    for (int i = 1; i <= 7; ++i) roots[i] = {99, 5};
    FindPolynomialRoots(6, Coefficients(a), roots);
    EXPECT_TRUE(CalcError);
    EXPECT_EQ(KeyChar, 3);
    // Broken off before the first root: real parts untouched, imaginary parts cleared.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(roots[i].Re, 99);
        EXPECT_EQ(roots[i].Im, 0);
    }
    EXPECT_FALSE(KeyPressed());
}

TEST(FindPolynomialRoots, OtherKeysAreConsumedAndIgnored) {
    const std::vector<double> a = FromRoots({0.5, 1.5, 2.5, -0.5, -1.5, -2.5});
    RestartClock();
    DrainKeyboard();
    PushKey('x', 0);
    RootList roots{};
    FindPolynomialRoots(6, Coefficients(a), roots);
    EXPECT_FALSE(CalcError);
    EXPECT_EQ(KeyChar, 'x');
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(roots[1].Re, -2.5);
    EXPECT_EQ(roots[6].Re, 2.5);
}

TEST(FindPolynomialRoots, ClosedFormulasNeverLookAtTheKeyboard) {
    RestartClock();
    DrainKeyboard();
    PushKey(27, 0);
    RootList roots{};
    FindPolynomialRoots(4, Coefficients(FromRoots({0.5, 1.5, -0.5, -1.5})), roots);
    EXPECT_FALSE(CalcError);
    EXPECT_TRUE(KeyPressed());  // the Esc is still waiting
    DrainKeyboard();
}

// A point where only the real part of p'(z) vanishes is no root: on the imaginary axis
// p'(iy) = 6 i y^5 for z^6 + 1. The search steps on to the root i.
TEST(NewtonSearch, StepsOnWhereOnlyTheRealPartOfTheDerivativeVanishes) {
    RootSearch s;
    RootList roots{};
    s.Roots = &roots;
    s.b = {1, 0, 0, 0, 0, 0, 1};
    s.m = 6;
    s.D[5] = 6;
    s.R = 2;
    s.RealSearch = false;
    s.x = 0;
    s.y = 0.5;
    ASSERT_TRUE(NewtonSearch(s));
    EXPECT_NEAR(static_cast<double>(s.x), 0, 1e-8);
    EXPECT_NEAR(static_cast<double>(s.y), 1, 1e-8);
}

// A search that cannot succeed (forced onto the real axis of a polynomial without real roots)
// gives up after MaxStartPoints start points with CalcError set.
TEST(FindOneRoot, GivesUpAfterMaxStartPoints) {
    RestartClock();
    DrainKeyboard();
    CalcError = false;
    RootSearch s;
    RootList roots{};
    s.Roots = &roots;
    s.b = {1, 0, 1, 0, 0, 0, 1};  // x^6 + x^2 + 1
    s.m = 6;
    s.R = 2;
    s.RealSearch = true;
    FindOneRoot(s);
    EXPECT_TRUE(CalcError);
    EXPECT_EQ(s.StartPoints, MaxStartPoints + 1);
}

namespace {

// Cases where the method, as built, disagrees with numpy (see the report of the kernels):
// the closed formulas' absolute thresholds (1E-10 on the cubic's discriminant and on Cardano's
// terms) merge roots closer than about 0.01 and misplace roots of magnitude 1E-3, the flat-point
// acceptance (|p'| <= 1E-10) stops early among tiny roots, and deflation by a root of large
// magnitude found first spoils the rest of a degree-15 polynomial.
const std::map<std::string, const char*> kKnownDisagreements = {
    {"cluster_deg5", "roots 0.01 apart: the cubic's discriminant falls below 1E-10 and is taken as 0"},
    // The same, when the Newton search leaves close roots to the closed formulas (which ones it
    // leaves depends on the start points).
    {"cluster_deg7", "roots 0.01 apart left to the cubic or quartic: as cluster_deg5"},
    {"cluster_deg9", "roots 0.01 apart left to the cubic or quartic: as cluster_deg5"},
    {"cluster_deg11", "roots 0.01 apart left to the cubic or quartic: as cluster_deg5"},
    {"cluster_deg13", "roots 0.01 apart left to the cubic or quartic: as cluster_deg5"},
    {"cluster_deg15", "roots 0.01 apart left to the cubic or quartic: as cluster_deg5"},
    {"random_roots_deg7_4", "two pairs of roots 0.011 and 0.033 apart left to the quartic: its resolvent's "
                            "discriminant falls below 1E-10"},
    {"small_roots_deg3", "roots near 1E-3: the cubic's thresholds are absolute"},
    {"small_roots_deg4", "roots near 1E-3: the resolvent cubic's thresholds are absolute"},
    {"small_roots_deg6", "roots near 1E-3: |p'| below 1E-10 everywhere near them"},
    {"small_roots_deg9", "roots near 1E-3: |p'| below 1E-10 everywhere near them"},
    {"small_roots_deg12", "roots near 1E-3: |p'| below 1E-10 everywhere near them"},
    {"random_coeffs_deg15_2", "root 38.5 found first: forward deflation by it loses the small roots"},
    {"multiple3_deg15_1", "triple root after deflation at degree 15 (depends on the start points)"},
    {"multiple3_deg15_2", "triple root after deflation at degree 15 (depends on the start points)"},
};

}  // namespace

TEST(FindPolynomialRoots, AgreesWithNumpy) {
    const std::vector<PolyCase> cases = PolyCases();
    ASSERT_GT(cases.size(), 300u);
    int agreed = 0, gaveUp = 0, tolerated = 0;
    for (const PolyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ComplexRoot> got = Solve(c.a);
        if (CalcError) {
            ++gaveUp;
            ADD_FAILURE() << "the search gave up";
            continue;
        }
        const double half = c.n <= 4 ? 0.5e-5 : 0.5e-3;
        auto tol = [&](Complex z) {
            const bool rounded = std::fabs(z.real()) < 20000 && std::fabs(z.imag()) < 20000;
            return (rounded ? half * 1.5 : 0) + 1e-9 * std::fmax(1, std::abs(z)) + c.sensitivity;
        };
        std::vector<Complex> found;
        for (const ComplexRoot& r : got) found.emplace_back(r.Re, r.Im);
        Complex worstFound, worstRef;
        const double worst = WorstMatch(found, c.numpy, tol, &worstFound, &worstRef);
        const auto known = kKnownDisagreements.find(c.name);
        if (known != kKnownDisagreements.end()) {
            ++tolerated;
            if (worst > 1)
                std::cout << "[ known    ] " << c.name << ": " << known->second << " (found " << worstFound
                          << ", numpy " << worstRef << ")\n";
            continue;
        }
        EXPECT_LE(worst, 1) << "found " << worstFound << ", numpy " << worstRef << ", tolerance " << tol(worstFound);
        if (worst <= 1) ++agreed;
    }
    std::cout << "[ numpy    ] " << agreed << " of " << cases.size() - tolerated << " agree, " << gaveUp
              << " gave up; " << tolerated << " known cases not checked\n";
}

// Multiple roots come out exactly equal after rounding (the eigenvalue unit merges on that).
TEST(FindPolynomialRoots, MultipleRootsComeOutExactlyEqual) {
    struct Case {
        std::vector<double> roots;
        double multiple;
        int count;
    } cases[] = {
        {{1, 1}, 1, 2},
        {{2, 2, 2}, 2, 3},
        {{1.5, 1.5, 1.5, 1.5}, 1.5, 4},
        {{-1, -1, 0.5, 2.5}, -1, 2},
        {{1.2, 1.2, 0.3, -2.7, 3.1}, 1.2, 2},
        {{-0.7, -0.7, -0.7, 0.4, 2.2, -3.3}, -0.7, 3},
        {{2.5, 2.5, 0.1, 0.2, -1.6, 3.7, -2.9, 1.1}, 2.5, 2},
        {{0.6, 0.6, 0.6, 1.9, -0.8, 2.7, -1.3, 3.4, -2.2, 0.25}, 0.6, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.roots));
        const std::vector<ComplexRoot> got = Solve(FromRoots(c.roots));
        ASSERT_FALSE(CalcError);
        int equal = 0;
        for (const ComplexRoot& r : got)
            if (r.Re == c.multiple && r.Im == 0) ++equal;
        EXPECT_EQ(equal, c.count);
    }
}
