// The surface graph's z range, rotations and projection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chapters/manyvars/surface_graph.h"
#include "formula/compiler.h"
#include "shell/graph_window.h"

namespace {

long double L(const Real48& r) { return static_cast<long double>(r); }

FormulaCode Compiled(const std::string& f) {
    FormulaCode code;
    EXPECT_FALSE(CompileFormula("XY", f, code)) << f;
    return code;
}

}  // namespace

TEST(SurfaceGraph, ZRangeFromTheSampleGrid) {
    struct Case {
        const char* f;
        double lo, hi;
    };
    const Case cases[] = {
        {"x^2+y^2", 0, 8.32},  // x up to 2.4, y up to 1.6
        {"1000*x", -100, 100},
        {"3", -1, 1},                // constant on the grid
        {"ln(-1-x^2-y^2)", -1, 1},   // undefined everywhere
        {"x*y", -3.84, 3.84},        // 2.4 * 1.6
        {"1/x", -2.5, 2.5},          // x = 0 does not evaluate; 1/(-0.4) and 1/0.4
    };
    for (const Case& c : cases) {
        SurfaceZRange(Compiled(c.f));
        EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphYMin)), c.lo, 1e-6) << c.f;
        EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphYMax)), c.hi, 1e-6) << c.f;
    }
}

TEST(SurfaceGraph, RotationKeysAndLabel) {
    SurfaceView view;
    for (int i = 0; i < 12; ++i) TurnSurface(view, '1');
    EXPECT_EQ(view.A1, 180);
    SetSurfaceAngles(view);
    EXPECT_TRUE(view.Rotated);
    EXPECT_EQ(SurfaceRotationText(view), "Rotation to the front by 180\xF8");
    for (int i = 0; i < 12; ++i) TurnSurface(view, '1');
    EXPECT_EQ(view.A1, 0);  // 360 becomes 0
    SetSurfaceAngles(view);
    EXPECT_FALSE(view.Rotated);

    TurnSurface(view, '2');
    TurnSurface(view, '3');
    TurnSurface(view, '3');
    EXPECT_EQ(SurfaceRotationText(view), "Rotation to the back by 15\xF8, to left by 30\xF8");
    TurnSurface(view, '4');
    TurnSurface(view, '4');
    TurnSurface(view, '4');
    EXPECT_EQ(view.A2, -15);
    view.A1 = 0;
    EXPECT_EQ(SurfaceRotationText(view), "Rotation to right by 15\xF8");
    for (int i = 0; i < 23; ++i) TurnSurface(view, '4');
    EXPECT_EQ(view.A2, 0);  // -360 becomes 0
    TurnSurface(view, '1');
    TurnSurface(view, '5');
    EXPECT_EQ(view.A1, 0);
    EXPECT_EQ(view.A2, 0);
}

TEST(SurfaceGraph, RotatedProjection) {
    GraphWindow.GraphXMin = -2;
    GraphWindow.GraphXMax = 2;
    GraphWindow.GraphYMin = -1;
    GraphWindow.GraphYMax = 1;
    GraphWindow.GraphWidthX = 4;
    GraphWindow.GraphWidthY = 2;
    long double column = 0, shift = 0, row = 0;
    SurfaceView view;
    SetSurfaceAngles(view);
    // Not turned: the same as the plain oblique projection.
    ProjectRotatedPoint(view, 1, 0.5L, 0.25L, column, shift, row);
    EXPECT_NEAR(static_cast<double>(column), 50 + 2.5 * 125, 1e-9);
    EXPECT_NEAR(static_cast<double>(shift), 0.7 * 1 / 4 * 200, 1e-9);
    EXPECT_NEAR(static_cast<double>(row), 450 - 400 * 1.25 / 2, 1e-9);
    // Turned by 90 degrees to the left: the x axis points to the right.
    view.A2 = 90;
    SetSurfaceAngles(view);
    ProjectRotatedPoint(view, 1, 0, 0, column, shift, row);
    EXPECT_NEAR(static_cast<double>(column), 50 + 3 * 125, 1e-9);
    EXPECT_NEAR(static_cast<double>(shift), 0, 1e-9);
    // Turned by 90 degrees to the front: z becomes the depth.
    view.A1 = 90;
    view.A2 = 0;
    SetSurfaceAngles(view);
    ProjectRotatedPoint(view, 0, 0, 1, column, shift, row);
    EXPECT_NEAR(static_cast<double>(shift), 0.7 / 4 * 200, 1e-9);
    EXPECT_NEAR(static_cast<double>(row), 250, 1e-9);
    // Any turn keeps lengths: u² + v² + w² of a unit vector stays 1.
    view.A1 = 45;
    view.A2 = -30;
    SetSurfaceAngles(view);
    ProjectRotatedPoint(view, 0.6L, 0, 0.8L, column, shift, row);
    const long double u = shift / 200 * 4 / 0.7L, v = (column - 50) / 125 - 2, w = (450 - row) / 200 - 1;
    EXPECT_NEAR(static_cast<double>(u * u + v * v + w * w), 1, 1e-12);
}
