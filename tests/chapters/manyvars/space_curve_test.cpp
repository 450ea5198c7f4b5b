// Space-curve geometry and the projection of the curve drawing, checked against closed forms of
// the helix, the circle, the twisted cubic and the parabola.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chapters/manyvars/space_curve_geometry.h"
#include "chapters/manyvars/space_curve_menu.h"
#include "formula/compiler.h"
#include "formula/derive.h"
#include "platform/console.h"
#include "shell/graph_window.h"

namespace {

constexpr long double Pi = 3.14159265358979323846L;

long double L(const Real48& r) { return static_cast<long double>(r); }

// A curve with its derivatives, as the space-curve menu holds it after "New function".
ManyVariablesState Curve(const std::string& x, const std::string& y, const std::string& z) {
    ManyVariablesState mv;
    const std::string texts[] = {x, y, z};
    for (int i = 1; i <= 3; ++i) {
        mv.CurveText[i][0] = texts[i - 1];
        EXPECT_FALSE(CompileFormula("pqt", texts[i - 1], mv.CurveCode[i][0])) << texts[i - 1];
    }
    DeriveCurveComponents(mv);
    EXPECT_FALSE(DeriveFailed);
    return mv;
}

void SetT(long double t) { VarValues[VarIndex('T')] = t; }

}  // namespace

TEST(SpaceCurveGeometry, ThirdDerivativesOfTheHelix) {
    ManyVariablesState mv = Curve("cos(t)", "sin(t)", "t");
    SetT(0.3L);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(mv.CurveCode[1][3])), std::sin(0.3), 1e-9);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(mv.CurveCode[2][3])), -std::cos(0.3), 1e-9);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(mv.CurveCode[3][1])), 1.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(EvaluateCode(mv.CurveCode[3][2])), 0.0, 1e-12);
    EXPECT_FALSE(mv.CurveText[1][1].empty());
}

// Curvature and torsion of helices a cos t, a sin t, b t (a/(a²+b²), b/(a²+b²)) and of the
// twisted cubic t, t², t³ (2√(9t⁴+9t²+1)/(1+4t²+9t⁴)^(3/2), 3/(9t⁴+9t²+1)).
TEST(SpaceCurveGeometry, CurvatureAndTorsionAgreeWithClosedForms) {
    struct Case {
        const char *x, *y, *z;
        double t, curvature, torsion;
    };
    auto cubicK = [](double t) {
        return 2 * std::sqrt(9 * t * t * t * t + 9 * t * t + 1) / std::pow(1 + 4 * t * t + 9 * t * t * t * t, 1.5);
    };
    auto cubicT = [](double t) { return 3 / (9 * t * t * t * t + 9 * t * t + 1); };
    const Case cases[] = {
        {"cos(t)", "sin(t)", "t", 0, 0.5, 0.5},
        {"cos(t)", "sin(t)", "t", 2.7, 0.5, 0.5},
        {"2*cos(t)", "2*sin(t)", "3*t", 1.1, 2.0 / 13, 3.0 / 13},
        {"cos(t)", "sin(t)", "-t", 0.4, 0.5, -0.5},  // left-handed: negative torsion
        {"t", "t^2", "t^3", 0, cubicK(0), cubicT(0)},
        {"t", "t^2", "t^3", 1, cubicK(1), cubicT(1)},
        {"t", "t^2", "t^3", -0.6, cubicK(-0.6), cubicT(-0.6)},
    };
    for (const Case& c : cases) {
        ManyVariablesState mv = Curve(c.x, c.y, c.z);
        CurveGeometry g;
        SetT(c.t);
        ComputeCurvatureTorsion(mv, g);
        ASSERT_FALSE(EvalError) << c.x << " " << c.t;
        EXPECT_NEAR(static_cast<double>(L(g.Curvature)), c.curvature, 1e-9) << c.x << " " << c.t;
        EXPECT_NEAR(static_cast<double>(L(g.Torsion)), c.torsion, 1e-9) << c.x << " " << c.t;
    }
}

TEST(SpaceCurveGeometry, TrihedralOfTheHelixAtZero) {
    ManyVariablesState mv = Curve("cos(t)", "sin(t)", "t");
    CurveGeometry g;
    SetT(0);
    ComputeCurvatureTorsion(mv, g);
    ASSERT_FALSE(EvalError);
    std::array<long double, 4> t{}, n{}, b{};
    ComputeTrihedral(g, t, n, b);
    const double r = std::sqrt(0.5);
    const double expected[3][3] = {{0, r, r}, {-1, 0, 0}, {0, -r, r}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(static_cast<double>(t[i]), expected[0][i - 1], 1e-10) << i;
        EXPECT_NEAR(static_cast<double>(n[i]), expected[1][i - 1], 1e-10) << i;
        EXPECT_NEAR(static_cast<double>(b[i]), expected[2][i - 1], 1e-10) << i;
        EXPECT_NEAR(static_cast<double>(L(g.NormalVector[i])), expected[1][i - 1], 1e-10) << i;
    }
}

TEST(SpaceCurveGeometry, TrihedralIsOrthonormalOnTheTwistedCubic) {
    ManyVariablesState mv = Curve("t", "t^2", "t^3");
    CurveGeometry g;
    SetT(0.8L);
    ComputeCurvatureTorsion(mv, g);
    ASSERT_FALSE(EvalError);
    std::array<long double, 4> t{}, n{}, b{};
    ComputeTrihedral(g, t, n, b);
    auto dot = [](const std::array<long double, 4>& u, const std::array<long double, 4>& v) {
        return static_cast<double>(u[1] * v[1] + u[2] * v[2] + u[3] * v[3]);
    };
    EXPECT_NEAR(dot(t, t), 1, 1e-10);
    EXPECT_NEAR(dot(n, n), 1, 1e-10);
    EXPECT_NEAR(dot(b, b), 1, 1e-10);
    EXPECT_NEAR(dot(t, n), 0, 1e-10);
    EXPECT_NEAR(dot(t, b), 0, 1e-10);
    // The normal points to the side where the curve bends: r'' has a positive part along N.
    const double bend = static_cast<double>(L(g.DerivativeValue[1][2]) * n[1] + L(g.DerivativeValue[2][2]) * n[2] +
                                            L(g.DerivativeValue[3][2]) * n[3]);
    EXPECT_GT(bend, 0);
}

TEST(SpaceCurveGeometry, StraightLineAndSingularPoints) {
    CurveGeometry g;
    ManyVariablesState line = Curve("t", "2*t", "3");
    SetT(1.5L);
    ComputeCurvatureTorsion(line, g);
    EXPECT_TRUE(EvalError);  // r'' parallel to r': the torsion is undefined

    ManyVariablesState cusp = Curve("t^2", "t^3", "0");
    SetT(0);
    g.Curvature = 7;
    ComputeCurvatureTorsion(cusp, g);
    EXPECT_FALSE(EvalError);
    EXPECT_LT(static_cast<double>(L(g.Speed)), 1e-7);
    EXPECT_EQ(static_cast<double>(L(g.Curvature)), 7.0);  // kept

    ManyVariablesState regular = Curve("t^2", "t^3", "t");
    ComputeCurvatureTorsion(regular, g);
    EXPECT_FALSE(EvalError);
    EXPECT_NEAR(static_cast<double>(L(g.Speed)), 1.0, 1e-12);

    // A component that cannot be evaluated, and derivative values beyond the range of a 6-byte
    // real once squared.
    ManyVariablesState root = Curve("sqrt(t)", "t", "t^2");
    SetT(-1);
    ComputeCurvatureTorsion(root, g);
    EXPECT_TRUE(EvalError);
    ManyVariablesState steep = Curve("exp(50*t)", "t", "t^2");
    SetT(1);
    ComputeCurvatureTorsion(steep, g);
    EXPECT_TRUE(EvalError);
}

namespace {
std::vector<double> Passes;
void RecordPass(long double L) { Passes.push_back(static_cast<double>(L)); }
}  // namespace

TEST(SpaceCurveGeometry, ArcLengthAgreesWithClosedForms) {
    struct Case {
        const char *x, *y, *z;
        long double a, b;
        double length;
    };
    const Case cases[] = {
        {"cos(t)", "sin(t)", "t", 0, 2 * Pi, static_cast<double>(2 * Pi * std::sqrt(2.0L))},
        {"t", "t^2", "0", 0, 1, (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4},
        {"2*cos(t)", "2*sin(t)", "3*t", -1, 1, 2 * std::sqrt(13.0)},
        {"t", "t", "t", 2, 2, 0},
    };
    for (const Case& c : cases) {
        ManyVariablesState mv = Curve(c.x, c.y, c.z);
        long double L = 0;
        EXPECT_EQ(ArcLengthPasses(mv, c.a, c.b, L, false), ArcLengthEnd::Converged) << c.x;
        EXPECT_NEAR(static_cast<double>(L), c.length, 2e-4) << c.x;
    }
}

// The menu's arc length over the interval of the graph window: for the helix over [0, 2*pi]
// the last pass shows 2*pi*sqrt(2) = 8.885766 at (10, 10), and "Please wait!" is cleared.
TEST(SpaceCurveGeometry, ArcLengthShownOverTheGraphInterval) {
    ManyVariablesState helix = Curve("cos(t)", "sin(t)", "t");
    ResetConsole();
    GraphWindow.GraphXMin = 0;
    GraphWindow.GraphXMax = static_cast<double>(2 * Pi);
    ComputeArcLength(helix);
    std::string row10, row8;
    for (int x = 10; x < 30; ++x) {
        row10 += static_cast<char>(VideoMemory()[static_cast<size_t>((9 * 80 + x - 1) * 2)]);
        row8 += static_cast<char>(VideoMemory()[static_cast<size_t>((7 * 80 + x - 1) * 2)]);
    }
    EXPECT_EQ(row10, "Arc length= 8.88577 ");
    EXPECT_EQ(row8, std::string(20, ' '));
}

TEST(SpaceCurveGeometry, ArcLengthPassesOfTheCircleStopAtSixteen) {
    ManyVariablesState mv = Curve("cos(t)", "sin(t)", "0");
    Passes.clear();
    long double L = 0;
    EXPECT_EQ(ArcLengthPasses(mv, 0, 2 * Pi, L, false, RecordPass), ArcLengthEnd::Converged);
    ASSERT_EQ(Passes.size(), 4u);  // 2, 4, 8 and 16 subintervals
    for (double p : Passes) EXPECT_NEAR(p, static_cast<double>(2 * Pi), 1e-9);
}

TEST(SpaceCurveGeometry, ArcLengthFailures) {
    long double L = 0;
    ManyVariablesState root = Curve("sqrt(t)", "0", "0");
    EXPECT_EQ(ArcLengthPasses(root, -1, 1, L, false), ArcLengthEnd::EvalFailed);
    EXPECT_TRUE(EvalError);
    // Ever faster oscillations towards t = 0: the pass with 32768 subintervals still changes by
    // more than 160, so the computation gives up there.
    ManyVariablesState wave = Curve("sin(1/t)", "0", "0");
    Passes.clear();
    EXPECT_EQ(ArcLengthPasses(wave, 0.0001L, 1, L, false, RecordPass), ArcLengthEnd::NotConverged);
    EXPECT_EQ(Passes.size(), 15u);
    EXPECT_DOUBLE_EQ(static_cast<double>(L), Passes.back());  // the last value shown is the result
}

// ---------------------------------------------------------------- the drawing

TEST(SpaceCurveDrawing, RangesOfTheHelixAndTheCircle) {
    ManyVariablesState helix = Curve("cos(t)", "sin(t)", "t");
    GraphWindow.GraphXMin = 0;
    GraphWindow.GraphXMax = static_cast<double>(4 * Pi);
    SpaceCurveRanges(helix);
    EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphYMin)), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphYMax)), static_cast<double>(4 * Pi), 1e-6);
    EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphXMin)), -1, 0.01);
    EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphXMax)), 1, 0.01);

    ManyVariablesState circle = Curve("cos(t)", "0", "sin(t)");
    GraphWindow.GraphXMin = 0;
    GraphWindow.GraphXMax = static_cast<double>(2 * Pi);
    SpaceCurveRanges(circle);
    EXPECT_EQ(L(GraphWindow.GraphXMin), -1);  // constant y
    EXPECT_EQ(L(GraphWindow.GraphXMax), 1);
    EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphYMin)), -1, 0.01);

    // No y value evaluates: the y range stays the interval of t.
    ManyVariablesState broken = Curve("t", "ln(-1-t^2)", "t");
    GraphWindow.GraphXMin = 2;
    GraphWindow.GraphXMax = 5;
    SpaceCurveRanges(broken);
    EXPECT_EQ(L(GraphWindow.GraphXMin), 2);
    EXPECT_EQ(L(GraphWindow.GraphXMax), 5);
}

TEST(SpaceCurveDrawing, ZRangeLimits) {
    struct Case {
        bool sampled;
        double zMin, zMax, lo, hi;
    };
    const Case cases[] = {
        {true, 0, 8.32, 0, 8.32},       {true, -2400, 2400, -100, 100},
        {true, 5, 5, -1, 1},            {false, 0, 0, -1, 1},
        {true, -300, 50, -100, 50},
        // Wholly above 100 or below -100: cutting would turn the range over, so it is kept.
        {true, 1000, 1001, 1000, 1001}, {true, -200, -100, -200, -100},
        // Ends that differ only beyond the digits a stored real keeps are equal in the window.
        {true, 1E20, 1E20 + 1E6, -1, 1},
    };
    for (const Case& c : cases) {
        long double lo = c.zMin, hi = c.zMax;
        LimitZRange(c.sampled, lo, hi);
        EXPECT_EQ(static_cast<double>(lo), c.lo) << c.zMin << ".." << c.zMax;
        EXPECT_EQ(static_cast<double>(hi), c.hi) << c.zMin << ".." << c.zMax;
    }
}

TEST(SpaceCurveDrawing, ProjectionPutsXToTheLowerLeft) {
    ManyVariablesState mv = Curve("t", "0", "0");
    GraphWindow.GraphXMin = -1;
    GraphWindow.GraphXMax = 1;
    GraphWindow.GraphYMin = -1;
    GraphWindow.GraphYMax = 1;
    GraphWindow.GraphWidthX = 2;
    GraphWindow.GraphWidthY = 2;
    CurvePixelScale = 2.0L / 500;
    long double column = 0, row = 0;
    SetT(0);
    ProjectCurvePoint(mv, column, row);
    EXPECT_NEAR(static_cast<double>(column), 300, 1e-9);
    EXPECT_NEAR(static_cast<double>(row), 250, 1e-9);
    SetT(1);  // x = 1 moves 70 pixels left and down
    ProjectCurvePoint(mv, column, row);
    EXPECT_NEAR(static_cast<double>(column), 230, 1e-9);
    EXPECT_NEAR(static_cast<double>(row), 320, 1e-9);
    EXPECT_EQ(L(VarValues[VarIndex('X')]), 1);

    ManyVariablesState pole = Curve("0", "t", "1/(t-1)");
    SetT(1);
    ProjectCurvePoint(pole, column, row);
    EXPECT_TRUE(EvalError);
}

TEST(SpaceCurveDrawing, JumpTest) {
    // Smooth steps join; the change of sign of 1/(t-1) at the pole does not.
    EXPECT_TRUE(SegmentJoins(1.02L, 1.01L, 1.0L, 300.5L, 300, 4));
    auto pole = [](long double t) { return 1 / (t - 1); };
    EXPECT_FALSE(SegmentJoins(pole(1.002L), pole(0.998L), pole(0.996L), 300.5L, 300, 4));
    // A sharp turn (z goes up, then down by a lot) is not joined either.
    EXPECT_FALSE(SegmentJoins(0, 10, 0, 301, 300, 4));
}
