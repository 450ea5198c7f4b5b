// The graph's numerical side: automatic window, sampling, pole gaps, overlays and the 1:1 scale.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chapters/functions/function_plot.h"
#include "chapters/functions/plot_overlays.h"
#include "function_fixture.h"
#include "shell/graph_window.h"
#include "shell/screen.h"

namespace {

long double L(const Real48& r) { return static_cast<long double>(r); }
GraphWindowRanges& G = GraphWindow;

// The window for y(x) or the curve on [a, b], with the widths the frame would compute.
void Scale(long double a, long double b) {
    TheFunction.IntervalA = a;
    TheFunction.IntervalB = b;
    Plot.a0 = a;
    Plot.b0 = b;
    Plot.J = 0;
    ScaleWindowFromSamples();
    G.GraphWidthX = L(G.GraphXMax) - L(G.GraphXMin);
    G.GraphWidthY = L(G.GraphYMax) - L(G.GraphYMin);
}

std::vector<CurveSegment> Sample(CurveKind kind = CurveKind::Plain) {
    CurveStep();
    return SampleCurve(kind);
}

// No segment joins the two sides of the screen column c.
bool Crosses(const std::vector<CurveSegment>& segments, int c) {
    for (const CurveSegment& s : segments)
        if (std::min(s.x1, s.x2) < c && std::max(s.x1, s.x2) > c) return true;
    return false;
}

TEST(PlotWindow, RangesFromSamples) {
    ASSERT_TRUE(DefineFunction("1/x"));
    Scale(-1, 1);  // x = 0 is a sample, undefined, left out
    EXPECT_EQ(L(G.GraphXMin), -1);
    EXPECT_EQ(L(G.GraphXMax), 1);
    EXPECT_NEAR(static_cast<double>(L(G.GraphYMax)), 15, 1e-9);  // at x = 1/15
    EXPECT_NEAR(static_cast<double>(L(G.GraphYMin)), -15, 1e-9);

    ASSERT_TRUE(DefineFunction("2"));
    Scale(0, 1);
    EXPECT_NEAR(static_cast<double>(L(G.GraphYMin)), 2 - 5E-5, 1e-10);
    EXPECT_NEAR(static_cast<double>(L(G.GraphYMax)), 2 + 5E-5, 1e-10);

    ASSERT_TRUE(DefineFunction("sqrt(-1-x^2)"));
    Scale(0, 1);
    EXPECT_EQ(L(G.GraphYMin), L(Real48(-0.25L)));
    EXPECT_EQ(L(G.GraphYMax), L(Real48(0.25L)));
    EXPECT_TRUE(Sample().empty());
}

// A constant's flat y range is opened around the value so that it stays a range as stored, also
// where 5E-5 is lost beside a large value; the curve is then the horizontal line through the
// middle of the plot area (row 250), across the whole width.
TEST(PlotWindow, FlatRangeOfAnyConstantStaysARange) {
    const char* constants[] = {"2", "-3E-7", "1E4", "1E9", "1E15", "1E20", "-1E20", "1E30"};
    for (const char* c : constants) {
        ASSERT_TRUE(DefineFunction(c)) << c;
        const long double v = EvaluateY(0);
        Scale(0, 1);
        EXPECT_LT(L(G.GraphYMin), v) << c;
        EXPECT_GT(L(G.GraphYMax), v) << c;
        EXPECT_GT(L(G.GraphWidthY), 0) << c;
        std::vector<CurveSegment> segments = Sample();
        ASSERT_FALSE(segments.empty()) << c;
        EXPECT_LE(segments.front().x1, 51) << c;
        EXPECT_GE(segments.back().x2, 549) << c;
        int offRow = 0;
        for (const CurveSegment& s : segments) offRow += s.y1 != 250 || s.y2 != 250;
        EXPECT_EQ(offRow, 0) << c;
        // The 1:1 scale cannot be shown beside 1E15 with a unit of 1: the range stays a range.
        SetScaleOneToOne();
        EXPECT_GT(L(G.GraphYMax), L(G.GraphYMin)) << c;
    }
    // Smaller values keep the widening of 5E-5 on each side (to the last digit stored, 1.5E-8).
    ASSERT_TRUE(DefineFunction("1E4"));
    Scale(0, 1);
    EXPECT_NEAR(static_cast<double>(L(G.GraphYMin)), 1E4 - 5E-5, 2e-8);
    EXPECT_NEAR(static_cast<double>(L(G.GraphYMax)), 1E4 + 5E-5, 2e-8);
    // A curve with one x for every t gets an x range as well.
    ASSERT_TRUE(DefineFunction("t", "1E20"));
    Scale(0, 1);
    EXPECT_GT(L(G.GraphXMax), L(G.GraphXMin));
    EXPECT_EQ(L(G.GraphXMin), L(Real48(1E20L)));
}

TEST(PlotWindow, CircleIsCutToForty) {
    ASSERT_TRUE(DefineFunction("sin(t)", "cos(t)"));
    Scale(0, 100);
    EXPECT_EQ(L(TheFunction.IntervalB), 40);
    EXPECT_NEAR(static_cast<double>(L(G.GraphXMin)), -1, 0.01);
    EXPECT_NEAR(static_cast<double>(L(G.GraphXMax)), 1, 0.01);
    EXPECT_GT(L(Plot.J), 0);
    std::vector<CurveSegment> segments = Sample();
    ASSERT_FALSE(segments.empty());
    for (const CurveSegment& s : segments) {  // every point lies on the drawn circle
        double cx = (s.x2 - 300) / 250.0, cy = (250 - s.y2) / 200.0;
        EXPECT_NEAR(std::hypot(cx, cy), 1, 0.05);
    }
}

TEST(PlotSampling, PolesAreNotJoined) {
    ASSERT_TRUE(DefineFunction("1/x"));
    Scale(-1, 1);
    std::vector<CurveSegment> segments = Sample();
    EXPECT_FALSE(Crosses(segments, 300));
    bool left = false, right = false;
    for (const CurveSegment& s : segments) {
        left = left || s.x2 < 300;
        right = right || s.x1 > 300;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);

    ASSERT_TRUE(DefineFunction("tan(x)"));
    Scale(0, 10);
    segments = Sample();
    ASSERT_FALSE(segments.empty());
    for (double pole : {std::numbers::pi / 2, 3 * std::numbers::pi / 2, 5 * std::numbers::pi / 2})
        EXPECT_FALSE(Crosses(segments, static_cast<int>(std::lround(50 + 500 * pole / 10)))) << pole;
}

TEST(PlotSampling, UndefinedHalfStaysEmpty) {
    ASSERT_TRUE(DefineFunction("sqrt(x)"));
    Scale(-1, 1);
    std::vector<CurveSegment> segments = Sample();
    ASSERT_FALSE(segments.empty());
    for (const CurveSegment& s : segments) EXPECT_GE(std::min(s.x1, s.x2), 300);
    // The steep start near 0 is sampled finer than one column.
    EXPECT_GT(segments.size(), 250u);
}

TEST(PlotSampling, SmoothCurveIsOneUnbrokenLine) {
    ASSERT_TRUE(DefineFunction("sin(x)"));
    Scale(0, 6.283185307);
    std::vector<CurveSegment> segments = Sample();
    ASSERT_FALSE(segments.empty());
    EXPECT_LE(segments.front().x1, 51);
    EXPECT_GE(segments.back().x2, 549);
    for (size_t i = 1; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i].x1, segments[i - 1].x2);
        EXPECT_EQ(segments[i].y1, segments[i - 1].y2);
    }
}

TEST(PlotOverlays, DerivativeEvoluteAndInverse) {
    ASSERT_TRUE(DefineFunction("x^2"));
    ASSERT_TRUE(TheFunction.HasSecondDerivs);
    long double xv = 1.5, yv = 0;
    bool valid = false;
    SetVariable(1.5);
    OverlayValue(CurveKind::YPrime, xv, yv, valid);
    EXPECT_TRUE(valid);
    EXPECT_NEAR(static_cast<double>(yv), 3, 1e-9);
    xv = 1.5;
    OverlayValue(CurveKind::Y2Prime, xv, yv, valid);
    EXPECT_NEAR(static_cast<double>(yv), 2, 1e-9);
    // The evolute of y = x^2 at x = 0 is the centre of curvature (0, 1/2).
    xv = 0;
    SetVariable(0);
    OverlayValue(CurveKind::Evolute, xv, yv, valid);
    EXPECT_TRUE(valid);
    EXPECT_NEAR(static_cast<double>(xv), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(yv), 0.5, 1e-9);
    xv = 1.5;
    SetVariable(1.5);
    OverlayValue(CurveKind::Inverse, xv, yv, valid);
    EXPECT_NEAR(static_cast<double>(xv), 2.25, 1e-9);
    EXPECT_NEAR(static_cast<double>(yv), 1.5, 1e-9);

    ASSERT_TRUE(DefineFunction("x^3"));
    Scale(-1, 1);
    std::vector<CurveSegment> inverse = Sample(CurveKind::Inverse);
    ASSERT_FALSE(inverse.empty());
    // The mirror image of the cube at y = x: points (y^3, y), to a pixel or two.
    const double pixelX = static_cast<double>(L(G.GraphWidthX)) / 500;
    for (const CurveSegment& s : inverse) {
        double x = (s.x2 - 50) * pixelX + static_cast<double>(L(G.GraphXMin));
        double y = (450 - s.y2) / 400.0 * static_cast<double>(L(G.GraphWidthY)) + static_cast<double>(L(G.GraphYMin));
        EXPECT_NEAR(y * y * y, x, 2.5 * pixelX + 3 * y * y * static_cast<double>(L(G.GraphWidthY)) / 400);
    }
}

TEST(PlotOverlays, CurveDerivativeBySlope) {
    ASSERT_TRUE(DefineFunction("t^2", "t"));
    long double xv = 2, yv = 0;
    bool valid = false;
    SetVariable(2);
    OverlayValue(CurveKind::YPrime, xv, yv, valid);
    EXPECT_TRUE(valid);
    EXPECT_NEAR(static_cast<double>(yv), 4, 1e-9);
    EXPECT_NEAR(static_cast<double>(xv), 2, 1e-9);
}

struct ScaleCase {
    double ymin, ymax, wantMin, wantMax;
};

TEST(PlotKeys, ScaleOneToOneKeepsTheEndNearerZero) {
    const ScaleCase cases[] = {{-1, 3, -4, 4}, {1, 3, 1, 9}, {-3, -1, -9, -1}};
    for (const ScaleCase& c : cases) {
        G.GraphXMin = 0;
        G.GraphXMax = 10;
        G.GraphWidthX = 10;
        G.GraphYMin = c.ymin;
        G.GraphYMax = c.ymax;
        SetScaleOneToOne();
        EXPECT_NEAR(static_cast<double>(L(G.GraphYMin)), c.wantMin, 1e-9);
        EXPECT_NEAR(static_cast<double>(L(G.GraphYMax)), c.wantMax, 1e-9);
    }
}

TEST(PlotKeys, CurveColoursCycle) {
    const int expected[] = {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 5};
    int color = 1;
    for (int want : expected) {
        color = NextCurveColor(color);
        EXPECT_EQ(color, want);
    }
}

TEST(PlotKeys, ParameterRangeGrowsWhileTheCurveStaysInside) {
    ASSERT_TRUE(DefineFunction("t", "t"));
    Scale(0, 1);
    G.GraphXMin = -1;
    G.GraphXMax = 1.25;
    G.GraphYMin = -1;
    G.GraphYMax = 1.25;
    AdaptParameterRange(KeyPgDn);  // forward in steps of 0.1 while the point stays inside
    EXPECT_NEAR(static_cast<double>(L(TheFunction.IntervalB)), 1.2, 1e-6);
    EXPECT_EQ(L(TheFunction.IntervalA), 0);  // never below a0
    AdaptParameterRange(KeyPgUp);
    EXPECT_NEAR(static_cast<double>(L(TheFunction.IntervalB)), 1.08, 1e-6);
}

}  // namespace
