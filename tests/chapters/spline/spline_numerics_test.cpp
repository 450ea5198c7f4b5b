// Spline chapter numerics against reference values computed independently (make_reference.py:
// dense solves of the spline conditions, the smoothing spline as a minimisation, Vandermonde),
// and the Lagrange text, the overflow guard and the sort of the points.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/spline/spline_numerics.h"
#include "chapters/spline/spline_points.h"

namespace {

// One block of the reference file. The mode '0' is the interpolation, which also has a Lagrange
// polynomial, and '1' is the smoothing with weights. The vectors start at index 0 while the arrays
// of SplineData start at 1, so entry i belongs to point i + 1. In "lagrange" the index is the
// power of x.
struct ReferenceCase {
    std::string name;
    char mode = '0';
    std::vector<long double> x, y, w;
    std::vector<std::array<long double, 4>> coef;  // a, b, c, d per point
    std::vector<std::pair<long double, long double>> values;
    std::vector<long double> lagrange;
};

// The first word of a line decides how the rest is read, and lines with an unknown first word are
// passed over. A case is stored when its "end" line comes, so a block without one is lost. If the
// file cannot be opened, the result is empty, which the check on the number of cases in the first
// test reports.
std::vector<ReferenceCase> LoadReference() {
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/spline_reference.txt");
    std::vector<ReferenceCase> cases;
    std::string line;
    ReferenceCase current;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "case") {
            // Starting from an empty case matters because the vectors are only appended to. Points
            // of the previous block would otherwise stay in front of the new ones.
            current = ReferenceCase{};
            int n;
            words >> current.name >> current.mode >> n;
        } else if (kind == "point") {
            long double x, y, w;
            words >> x >> y >> w;
            current.x.push_back(x);
            current.y.push_back(y);
            current.w.push_back(w);
        } else if (kind == "coef") {
            int i;
            std::array<long double, 4> c;
            // The index is read to get past it to the four numbers. The place in the vector comes
            // from the order of the lines, so the file must list the points in ascending order.
            words >> i >> c[0] >> c[1] >> c[2] >> c[3];
            current.coef.push_back(c);
        } else if (kind == "value") {
            long double x, y;
            words >> x >> y;
            current.values.emplace_back(x, y);
        } else if (kind == "lagrange") {
            long double v;
            while (words >> v) current.lagrange.push_back(v);
        } else if (kind == "end") {
            cases.push_back(current);
        }
    }
    return cases;
}

void LoadPoints(const ReferenceCase& c) {
    // The chapter keeps its points and results in this one global block. Clearing it first
    // prevents coefficients, flags or texts of an earlier case from passing as results of this
    // one.
    SplineData = SplineDataBlock{};
    SplineData.NodeCount = static_cast<int16_t>(c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i) {
        SplineData.NodeX[i + 1] = c.x[i];
        SplineData.NodeY[i + 1] = c.y[i];
        SplineData.NodeWeight[i + 1] = c.w[i];
    }
    SplineData.SplineMode = c.mode;
}

// The 6-byte reals keep about 12 digits.
void ExpectClose(long double expected, long double actual, long double scale, const std::string& what) {
    // The added scale keeps the tolerance above 0 when the expected value is 0. With expected 0
    // and scale 100 the allowed difference is 1E-7.
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                static_cast<double>(1E-9L * (std::fabs(expected) + scale)))
        << what;
}

TEST(SplineNumerics, CoefficientsAndValuesMatchTheReference) {
    const std::vector<ReferenceCase> cases = LoadReference();
    ASSERT_GE(cases.size(), 12u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPoints(c);
        ComputeSplineCoefficients();
        EXPECT_TRUE(SplineData.SplineCalculated);
        // The largest |y| of the case, but at least 1, sets the size of the rounding errors to
        // expect. A small coefficient computed from large y values is therefore not held to its
        // own size.
        long double scale = 1;
        for (long double y : c.y) scale = std::max(scale, std::fabs(y));
        for (size_t i = 0; i < c.coef.size(); ++i) {
            const int k = static_cast<int>(i + 1);
            const std::string at = " at point " + std::to_string(k);
            ExpectClose(c.coef[i][0], SplineData.SplineA[k], scale, "a" + at);
            ExpectClose(c.coef[i][1], SplineData.SplineB[k], scale, "b" + at);
            ExpectClose(c.coef[i][2], SplineData.SplineC[k], scale, "c" + at);
            // No piece between two points begins at the last point, so its d is not compared.
            if (k < static_cast<int>(c.coef.size())) ExpectClose(c.coef[i][3], SplineData.SplineD[k], scale, "d" + at);
        }
        for (auto [x, y] : c.values) ExpectClose(y, SplineValue(x), scale, "value at " + std::to_string(static_cast<double>(x)));
        if (c.mode == '0') {
            // In mode '0' the same call has also produced the Lagrange polynomial. It uses at most
            // ten points, so 12 points still give 10 coefficients, up to x^9.
            ASSERT_EQ(SplineData.LagrangeCount, std::min<size_t>(c.x.size(), 10));
            long double big = 1;
            for (long double v : c.lagrange) big = std::max(big, std::fabs(v));
            for (size_t k = 0; k < c.lagrange.size(); ++k)
                EXPECT_NEAR(static_cast<double>(static_cast<long double>(SplineData.LagrangeCoeff[k])),
                            static_cast<double>(c.lagrange[k]), static_cast<double>(1E-8L * big))
                    << "x^" << k;
            // The polynomial passes through its points (the first ten), up to the rounding of its
            // coefficients to 6-byte reals, which the powers of x magnify.
            for (int i = 1; i <= SplineData.LagrangeCount; ++i) {
                const long double x = SplineData.NodeX[i];
                // The bound is the sum of |coefficient| * |x|^k, the size the terms reach before
                // they cancel. For 1-2*x at x = 3 it is 1 + 2*3 = 7, though the value is just -5.
                // The tolerance follows this sum and not the result.
                long double bound = 0, power = 1;
                for (int k = 0; k < SplineData.LagrangeCount; ++k, power *= std::fabs(x))
                    bound += std::fabs(static_cast<long double>(SplineData.LagrangeCoeff[k])) * power;
                const long double v = LagrangeValue(x);
                EXPECT_FALSE(SplineData.LagrangeOverflow);
                EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.y[i - 1]), static_cast<double>(1E-9L * bound + 1E-9L));
            }
        }
    }
}

TEST(SplineNumerics, InterpolationPassesThroughThePointsAndEndsStraight) {
    for (const ReferenceCase& c : LoadReference()) {
        // Smoothing need not pass through the points, so those cases are left out.
        if (c.mode != '0') continue;
        SCOPED_TRACE(c.name);
        LoadPoints(c);
        ComputeSplineCoefficients();
        const int n = SplineData.NodeCount;
        // A natural spline has no curvature at its ends. These two values are expected to be
        // exactly 0, without a tolerance.
        EXPECT_EQ(static_cast<long double>(SplineData.SplineC[1]), 0.0L);
        EXPECT_EQ(static_cast<long double>(SplineData.SplineC[n]), 0.0L);
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(static_cast<double>(static_cast<long double>(SplineValue(SplineData.NodeX[i]))), static_cast<double>(c.y[i - 1]), 1E-9);
        // Outside the points the spline is the tangent line of its end.
        const long double right = SplineData.NodeX[n];
        const long double slope = SplineData.SplineB[n];
        // On a straight line the difference between right + 3 and right + 1 is twice the slope,
        // whatever the value at the end point is. The slope is the b of the last point.
        EXPECT_NEAR(static_cast<double>(SplineValue(right + 3) - SplineValue(right + 1)), static_cast<double>(2 * slope), 1E-8);
    }
}

TEST(SplineNumerics, LargeWeightsApproachTheNaturalSpline) {
    // The case is taken by its position in the reference file. The check of the name makes a
    // changed order fail here and not in the numbers below.
    const ReferenceCase uneven = LoadReference()[2];
    ASSERT_EQ(uneven.name, "uneven");
    ReferenceCase fit = uneven;
    fit.mode = '1';
    // The heavier a weight, the closer the smoothing spline is drawn to its point. At 1E9 what
    // remains should be the interpolation, so a is compared with y and c with the c of the
    // interpolating spline.
    for (long double& w : fit.w) w = 1E9;
    LoadPoints(fit);
    ComputeSplineCoefficients();
    for (size_t i = 0; i < uneven.coef.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(static_cast<long double>(SplineData.SplineA[i + 1])), static_cast<double>(uneven.y[i]), 1E-6);
        EXPECT_NEAR(static_cast<double>(static_cast<long double>(SplineData.SplineC[i + 1])), static_cast<double>(uneven.coef[i][2]), 1E-5);
    }
}

TEST(SplineNumerics, OnePointGivesTheConstantThroughIt) {
    SplineData = SplineDataBlock{};
    SplineData.NodeCount = 1;
    SplineData.NodeX[1] = 2;
    SplineData.NodeY[1] = -3;
    SplineData.NodeWeight[1] = 1;
    // With one point there is no interval to solve for, and both modes must give the constant -3
    // on either side of it. The block is not cleared between the two passes.
    for (char mode : {'0', '1'}) {
        SplineData.SplineMode = mode;
        ComputeSplineCoefficients();
        EXPECT_EQ(static_cast<long double>(SplineValue(-5)), -3.0L);
        EXPECT_EQ(static_cast<long double>(SplineValue(7)), -3.0L);
    }
    // The last pass ran in mode '1', so the polynomial must still be usable after it.
    EXPECT_EQ(static_cast<long double>(LagrangeValue(4)), -3.0L);
}

// Coefficients for x^0, x^1, ... and the text LagrangeText builds from them.
struct TextCase {
    std::vector<long double> coefficients;
    const char* text;
};

TEST(SplineNumerics, LagrangeTextWritesSignsOnesAndPowers) {
    const TextCase cases[] = {
        {{0.5, -1, 2}, "2*x^2-x+1/2"},  // exact forms as the number formatting writes them
        {{0.123, -1, 2}, "2*x^2-x+0.123"},
        {{-1, 1}, "x-1"},
        {{1, -1}, "-x+1"},
        {{1}, "1"},
        {{-1}, "-1"},
        {{0, 0, 1}, "x^2"},
        {{3, 1E-13, -1}, "-x^2+3"},          // a coefficient written as 0 leaves its power out
        {{-2.5, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "x^9-2.5"},
        {{0, 0, 0}, ""},
    };
    for (const TextCase& c : cases) {
        SplineData = SplineDataBlock{};
        SplineData.LagrangeCount = static_cast<uint8_t>(c.coefficients.size());
        // The text is built from the count and the coefficients alone, so no points are set. The
        // vector has the constant first, while the text begins with the highest power.
        for (size_t k = 0; k < c.coefficients.size(); ++k) SplineData.LagrangeCoeff[k] = c.coefficients[k];
        LagrangeText();
        EXPECT_EQ(SplineData.LagrangePolyText, c.text);
    }
}

TEST(SplineNumerics, LagrangePolynomialThroughFourPointsAsText) {
    SplineData = SplineDataBlock{};
    // The expected polynomial can be checked at the points: p(1) = 1 - 10/3 + 3 - 2/3 = 0 and p(2)
    // = 1 - 20/3 + 12 - 16/3 = 1.
    const long double xs[] = {0, 1, 2, 3}, ys[] = {1, 0, 1, 0};
    SplineData.NodeCount = 4;
    for (int i = 0; i < 4; ++i) {
        SplineData.NodeX[i + 1] = xs[i];
        SplineData.NodeY[i + 1] = ys[i];
    }
    // This call computes the coefficients and also writes the text, so LagrangeText is not called
    // separately.
    LagrangeCoefficients();
    // p(x) = 1 - 10/3 x + 3 x^2 - 2/3 x^3, worked out by hand; -10/3 is not one of the exact forms
    // that the number formatting recognises.
    EXPECT_EQ(SplineData.LagrangePolyText, "-2/3*x^3+3*x^2-3.33333*x+1");
}

// Exact data of a low-degree polynomial give its exact coefficients: the powers that are 0 in the
// closed form leave no rounding junk in the text.
TEST(SplineNumerics, LagrangeTextOfExactDataHasNoRoundingJunk) {
    struct Case {
        std::vector<long double> x;
        long double (*f)(long double);
        const char* text;
    };
    // There are more points than the degree needs. Ten points on 2*x+1 lead to ten coefficients,
    // of which the eight from x^2 to x^9 must vanish from the text. A tiny remainder in one of
    // them would show up as an additional term.
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, [](long double x) { return x * x; }, "x^2"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, [](long double x) { return 2 * x + 1; }, "2*x+1"},
        {{-4, -3, -2, -1, 0, 1, 2, 3, 4, 5}, [](long double x) { return x * x * x - 2 * x; }, "x^3-2*x"},
        {{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}, [](long double x) { return 3 - x * x / 4; }, "-1/4*x^2+3"},
        {{1, 2, 4, 8, 16}, [](long double x) { return -x; }, "-x"},
    };
    for (const Case& c : cases) {
        SplineData = SplineDataBlock{};
        SplineData.NodeCount = static_cast<int16_t>(c.x.size());
        for (size_t i = 0; i < c.x.size(); ++i) {
            SplineData.NodeX[i + 1] = c.x[i];
            SplineData.NodeY[i + 1] = c.f(c.x[i]);
        }
        LagrangeCoefficients();
        EXPECT_EQ(SplineData.LagrangePolyText, c.text);
    }
}

TEST(SplineNumerics, LagrangeValueStopsAtTheOverflowLimit) {
    SplineData = SplineDataBlock{};
    SplineData.LagrangeCount = 2;
    SplineData.LagrangeCoeff[0] = 1;
    SplineData.LagrangeCoeff[1] = 1E6;
    // 1E18 as a 6-byte real is 2^18 below 1E18, so the leading coefficient must bring the sum up.
    (void)LagrangeValue(1E18L);
    // The value is about 1E6 * 1E18 = 1E24, far beyond the limit. The results of these calls are
    // dropped because only the flag matters here.
    EXPECT_TRUE(SplineData.LagrangeOverflow);
    SplineData.LagrangeCoeff[1] = 1;
    (void)LagrangeValue(2E18L);
    EXPECT_TRUE(SplineData.LagrangeOverflow);
    (void)LagrangeValue(-2E18L);
    // The limit applies to the absolute value, so a large negative sum sets the flag as well.
    EXPECT_TRUE(SplineData.LagrangeOverflow);
    // 1 + 1*2 = 3. The flag describes the latest evaluation, and a call that stays within the
    // limit clears what the call before it had set.
    EXPECT_EQ(static_cast<long double>(LagrangeValue(2)), 3.0L);
    EXPECT_FALSE(SplineData.LagrangeOverflow);
    SplineData.LagrangeCount = 1;  // a constant needs no step
    EXPECT_EQ(static_cast<long double>(LagrangeValue(1E18L)), 1.0L);
    EXPECT_FALSE(SplineData.LagrangeOverflow);
}

TEST(SplinePoints, SortKeepsTheFirstOfEqualXAndLeavesTheWeights) {
    SplineData = SplineDataBlock{};
    // The x value 1 occurs twice, with y = 2 in second place and y = 5 in fourth. The earlier
    // point stays, so the result is (1,2), (2,0), (3,1) and the count drops from 4 to 3.
    const long double xs[] = {3, 1, 2, 1}, ys[] = {1, 2, 0, 5};
    SplineData.NodeCount = 4;
    for (int i = 0; i < 4; ++i) {
        SplineData.NodeX[i + 1] = xs[i];
        SplineData.NodeY[i + 1] = ys[i];
        SplineData.NodeWeight[i + 1] = i + 1;
    }
    SortPoints();
    ASSERT_EQ(SplineData.NodeCount, 3);
    const long double wantX[] = {1, 2, 3}, wantY[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<long double>(SplineData.NodeX[i + 1]), wantX[i]);
        EXPECT_EQ(static_cast<long double>(SplineData.NodeY[i + 1]), wantY[i]);
        // The weights belong to the places and not to the points: place 1 keeps weight 1, although
        // the point now standing there came from place 2.
        EXPECT_EQ(static_cast<long double>(SplineData.NodeWeight[i + 1]), i + 1.0L);
    }
}

TEST(SplinePoints, SortOfOneHundredDescendingPoints) {
    SplineData = SplineDataBlock{};
    SplineData.NodeCount = 100;
    for (int i = 1; i <= 100; ++i) {
        // This is the completely reversed order: place 1 starts with x = 100, y = 50 and must end
        // with x = 1, y = 0.5. Since y is half of x, a y that did not move along with its x is
        // noticed. Halves are exact in binary, so the values can be compared for equality.
        SplineData.NodeX[i] = 101 - i;
        SplineData.NodeY[i] = (101 - i) * 0.5L;
    }
    SortPoints();
    ASSERT_EQ(SplineData.NodeCount, 100);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(static_cast<long double>(SplineData.NodeX[i]), i);
        EXPECT_EQ(static_cast<long double>(SplineData.NodeY[i]), i * 0.5L);
    }
}

}  // namespace
