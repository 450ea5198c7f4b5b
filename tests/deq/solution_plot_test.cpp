// The picture of an exact solution on the frame buffer: the curve where the mapping of the graph
// window puts a known solution (the right way up), and no segment across a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "deq/constants.h"
#include "deq/deq_program.h"
#include "deq/exact_solution.h"
#include "exact_fixture.h"
#include "platform/graph.h"
#include "shell/graph_window.h"

namespace {

constexpr int CurveColour = 2;  // an exact curve without parameters

int At(int x, int y) { return GraphicsPixels()[static_cast<size_t>(y) * 640 + x]; }

// Pixels of the colour in column x between the rows y1 and y2.
int CountInColumn(int x, int y1, int y2, int colour) {
    int n = 0;
    for (int y = std::max(y1, 0); y <= std::min(y2, 479); ++y) n += At(x, y) == colour;
    return n;
}

class SolutionPlot : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKeyboard();
        int driver = 9, mode = 2;
        InitGraph(driver, mode, "");
        PUsed = QUsed = ParamsUsed = false;
    }
    void TearDown() override {
        ClearKeyboard();
        ExactMode = false;
        RestoreCrtMode();
    }
    // The exact plot over [a, b] of the single equation's solution given as a formula of x; the
    // plot is left with an ordinary key (and one more for its wait), its picture stays.
    static void Plot(const std::string& solution, const std::string& a, const std::string& b) {
        ProblemKind = KindInitialValue;
        EquationCount = 1;
        ExactMode = true;
        GeneralSolutionValid = ResultsValid = true;
        SummandCount = 0;
        ExactChoice = 3;
        SolutionCode = Compiled("X", solution);
        for (char c : a + "\r" + b + "\r") PushKey(static_cast<unsigned char>(c), 0);
        PushKey('x', 0);
        PushKey('x', 0);
        PlotSolutions();
    }
};

// The y range of an exact plot: the extremes of 31 samples.
std::pair<long double, long double> SampledRange(const std::function<long double(long double)>& f, long double a,
                                                 long double b) {
    long double lo = f(a), hi = f(a);
    for (int i = 1; i <= 30; ++i) {
        lo = std::min(lo, f(a + i * (b - a) / 30));
        hi = std::max(hi, f(a + i * (b - a) / 30));
    }
    return {lo, hi};
}

TEST_F(SolutionPlot, TheCurveLiesWhereTheWindowMapsTheSolution) {
    const struct {
        const char* text;
        std::function<long double(long double)> f;
        long double a, b;
    } cases[] = {
        {"sin(x)", [](long double x) { return std::sin(x); }, 0, 6},
        {"exp(x)", [](long double x) { return std::exp(x); }, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Plot(c.text, std::to_string(static_cast<int>(c.a)), std::to_string(static_cast<int>(c.b)));
        const auto [lo, hi] = SampledRange(c.f, c.a, c.b);
        int checked = 0;
        for (int sx = 60; sx <= 540; sx += 8) {
            const long double x = c.a + (sx - 50) * (c.b - c.a) / 500;
            const int sy = static_cast<int>(std::lround(450 - 400 * (c.f(x) - lo) / (hi - lo)));
            if (sy < 52 || sy > 448) continue;
            EXPECT_GT(CountInColumn(sx, sy - 3, sy + 3, CurveColour), 0) << "x = " << static_cast<double>(x);
            // The picture upside down would put the curve at 500 - sy.
            const int flipped = 500 - sy;
            if (std::abs(flipped - sy) > 12) {
                EXPECT_EQ(CountInColumn(sx, flipped - 3, flipped + 3, CurveColour), 0)
                    << "x = " << static_cast<double>(x);
            }
            ++checked;
        }
        EXPECT_GT(checked, 40);
    }
}

// A solution with a jump: the two sides are drawn, nothing in between.
TEST_F(SolutionPlot, NoSegmentJoinsTheSidesOfAJump) {
    const struct {
        const char* text;
        long double jump;  // where it jumps, on [0, 3]
    } cases[] = {{"sgn(x-1.4703)", 1.4703L}, {"3-2*sgn(x-2.2003)", 2.2003L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Plot(c.text, "0", "3");
        const int sx = static_cast<int>(std::lround(50 + 500 * c.jump / 3));
        // Both levels are drawn at the top and the bottom of the window (rows 50 and 450).
        EXPECT_GT(CountInColumn(sx - 5, 440, 460, CurveColour) + CountInColumn(sx - 5, 40, 60, CurveColour), 0);
        EXPECT_GT(CountInColumn(sx + 5, 440, 460, CurveColour) + CountInColumn(sx + 5, 40, 60, CurveColour), 0);
        for (int x = sx - 3; x <= sx + 3; ++x) EXPECT_EQ(CountInColumn(x, 70, 430, CurveColour), 0) << "column " << x;
    }
}

}  // namespace
