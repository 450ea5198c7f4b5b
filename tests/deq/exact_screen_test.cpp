// The exact flow of the real kavrin, headless: the entry forms, the general solution, the
// constants dialogs, the report on the screen and the printer, the plot, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/graph.h"
#include "platform/numbers.h"
#include "platform/render.h"
#include "shell/number_format.h"
#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

// A menu right after another one discards the first key of its look for typed-ahead keys.
const std::string MenuPause = "wait 10\n";
const std::string SingleEquationItem = "key up\nkey enter\n";
const std::string SystemItem = "key enter\n";
// The exact-solution menu opens on item 6.
std::string ExactItem(int item) {
    if (item < 6) return MenuPause + "key up " + std::to_string(6 - item) + "\nkey enter\n";
    if (item > 6) return MenuPause + "key down " + std::to_string(item - 6) + "\nkey enter\n";
    return MenuPause + "key enter\n";
}
// Leaves the exact menu and then the program from the problem-type menu.
const std::string Leave = ExactItem(1) + MenuPause + "key down 4\nkey enter\n";

// y'' + y = sin(x): order 2, a1 = 0 (Enter), a0 = 1, the right side (the editor closes sin( ).
const std::string ResonantProblem = SingleEquationItem + "type 2\nkey enter\nkey enter\ntype 1\nkey enter\n"
                                                         "type sinx\nkey enter\nsnap general\nkey enter\n";
// y(0) = 0, y'(0) = 0.
const std::string ZeroStart = ExactItem(6) + "snap initial\ntype 0\nkey enter\ntype 0\nkey enter\ntype 0\nkey enter\n"
                                             "snap constants\nkey enter\n";

TEST(KavrinExact, EntryFormOfTheSingleEquation) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(SingleEquationItem + "snap form\n" + "type 2\nkey enter\nsnap coefficient\n");
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot form = run.Snap("form");
    EXPECT_EQ(form.Row(2).substr(0, 58), " General form of the DEQ:          (n)      (n-1)        ,");
    EXPECT_EQ(form.Chars(34, 3, 36), " y   +a   y     +...+a y +a y = f(x)");
    EXPECT_EQ(form.Chars(34, 4, 28), "       n-1            1    0");
    EXPECT_TRUE(form.Contains(" f(x) = \xE4 exp(ax)*(polynomial1*cos(bx) + polynomial2*sin(bx))"));
    EXPECT_TRUE(form.Contains("        (max. 3 summands, polynomials up to 5th order)"));
    EXPECT_TRUE(form.Contains(" n \xF3 5      All coefficients may be functions of parameters p,q."));
    EXPECT_EQ(form.Attr(2, 2), 0x1F);  // white on blue
    auto [col, row] = form.Find("n= ");
    EXPECT_EQ(col, 2);
    EXPECT_EQ(form.Attr(2, row), 0x71);  // blue on light grey
    Snapshot coefficient = run.Snap("coefficient");
    // The order input ends its line, and the form writes one line end more.
    EXPECT_EQ(coefficient.Chars(2, row + 2, 3), "a =") << coefficient.Text();
    EXPECT_EQ(coefficient.Chars(3, row + 3, 1), "1");  // a_(n-1) first
}

TEST(KavrinExact, ResonanceInitialValuesAndReport) {
    SKIP_WITHOUT_KAVRIN();
    RunOptions options;
    options.printer = true;
    ScreenRun run = RunKavrin(ResonantProblem + ZeroStart + ExactItem(4) + "snap report\nkey enter\n" + ExactItem(5) + Leave,
                           options);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot general = run.Snap("general");
    EXPECT_TRUE(general.Contains(" General solution:")) << general.Text();
    EXPECT_TRUE(general.Contains(" y= C1*cos(x)+C2*sin(x)+x*(-1/2*cos(x))")) << general.Text();
    Snapshot initial = run.Snap("initial");
    EXPECT_EQ(initial.Chars(29, 2, 21), "INITIAL-VALUE PROBLEM");
    EXPECT_EQ(initial.Attr(29, 2) & 0x0F, 6);
    EXPECT_TRUE(initial.Contains(" Please give the initial values (parameters p,q are allowed):"));
    Snapshot constants = run.Snap("constants");
    EXPECT_TRUE(constants.Contains(" Y   = 0")) << constants.Text();
    EXPECT_TRUE(constants.Contains(" Y'  = 0"));
    EXPECT_TRUE(constants.Contains(" Partial solution:"));
    EXPECT_TRUE(constants.Contains(" C1= 0"));
    EXPECT_TRUE(constants.Contains(" C2= 1/2"));
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" Problem:")) << report.Text();
    EXPECT_TRUE(report.Contains(" y'' +y= sin(x)"));
    EXPECT_TRUE(report.Contains(" For the initial values"));
    EXPECT_TRUE(report.Contains(" Xanf= 0"));
    EXPECT_TRUE(report.Contains(" Y = 0"));
    EXPECT_TRUE(report.Contains(" Y'= 0"));
    EXPECT_TRUE(report.Contains(" follows:"));
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" Problem:\r\n y'' +y= sin(x)\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" General solution:\r\n y= C1*cos(x)+C2*sin(x)+x*(-1/2*cos(x))\r\n"), std::string::npos);
    EXPECT_NE(printed.find(" follows:\r\n C1= 0\r\n C2= 1/2\r\n"), std::string::npos);
}

TEST(KavrinExact, BoundaryPointsWithoutAUniqueSolution) {
    SKIP_WITHOUT_KAVRIN();
    // y'' + y = 0 through (0, 0) and (0, 1): two values at the same x.
    ScreenRun run = RunKavrin(SingleEquationItem + "type 2\nkey enter\nkey enter\ntype 1\nkey enter\nkey enter\nkey enter\n" +
                           ExactItem(7) + "snap boundary\ntype 0\nkey enter\ntype 0\nkey enter\n"
                                          "type 0\nkey enter\ntype 1\nkey enter\nsnap result\nkey enter\n" +
                           Leave);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot boundary = run.Snap("boundary");
    EXPECT_EQ(boundary.Chars(31, 2, 22), "BOUNDARY-VALUE PROBLEM");
    EXPECT_TRUE(boundary.Contains(" Please give 2 point(s) (parameters p,q are allowed):"));
    Snapshot result = run.Snap("result");
    EXPECT_TRUE(result.Contains(" 1:    X= 0       Y= 0")) << result.Text();
    EXPECT_TRUE(result.Contains(" In the allowed number domain a unique solution does not exist!")) << result.Text();
}

TEST(KavrinExact, WrongRightSideAndSyntaxErrors) {
    SKIP_WITHOUT_KAVRIN();
    // ln(x) is no right side of the form; "x+" does not compile and is asked again.
    ScreenRun run = RunKavrin(SingleEquationItem + "type 1\nkey enter\nkey enter\ntype x+\nkey enter\nsnap syntax\n"
                                                "key backspace\nkey backspace\ntype lnx\nkey enter\nsnap wrong\nkey enter\n" +
                           MenuPause + "snap menu\n" + ExactItem(4) + "snap report\nkey enter\n" + Leave);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot syntax = run.Snap("syntax");
    auto [col, row] = syntax.Find(" f(x)= x+");
    ASSERT_GT(row, 0) << syntax.Text();
    EXPECT_TRUE(syntax.Row(row + 1).find("error") != std::string::npos) << syntax.Text();
    EXPECT_EQ(syntax.Chars(1, row + 2, 7), " f(x)= ");
    Snapshot wrong = run.Snap("wrong");
    EXPECT_TRUE(wrong.Contains(" Wrong right side!  ")) << wrong.Text();
    EXPECT_TRUE(run.Snap("menu").Contains(" Modify problem"));
    // Without a general solution the report ends after the problem.
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" y' +0*y= ln(x)") || report.Contains(" y'= ln(x)")) << report.Text();
    EXPECT_FALSE(report.Contains(" General solution:"));
}

TEST(KavrinExact, EscInTheFormBringsTheProblemTypeMenuBack) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(SingleEquationItem + "key esc\n" + MenuPause + "snap order\n" + SingleEquationItem +
                           "type 1\nkey enter\nkey esc\n" + MenuPause + "snap coefficient\n" + MenuPause +
                           "key down 4\nkey enter\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("order").Contains(" REFERENCES: "));
    EXPECT_TRUE(run.Snap("coefficient").Contains(" REFERENCES: "));
}

TEST(KavrinExact, AnOrderOutsideTheRangeIsAskedAgain) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(SingleEquationItem + "type 7\nkey enter\nsnap refused\n");
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot refused = run.Snap("refused");
    EXPECT_TRUE(refused.Contains(" Invalid value! New value: ")) << refused.Text();
    EXPECT_FALSE(refused.Contains("a ="));
}

TEST(KavrinExact, SystemOfTwoEquations) {
    SKIP_WITHOUT_KAVRIN();
    // y' = z, z' = -y with y(0) = 1, z(0) = 0.
    ScreenRun run = RunKavrin(SystemItem + "snap form\ntype 2\nkey enter\nsnap variables\n"
                                        "key enter\ntype 1\nkey enter\nkey enter\n"
                                        "type -1\nkey enter\nkey enter\nkey enter\nsnap general\nkey enter\n" +
                           ExactItem(6) + "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\nsnap constants\nkey enter\n" +
                           ExactItem(4) + "snap report\nkey enter\n" + Leave);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot form = run.Snap("form");
    EXPECT_TRUE(form.Contains(" General form of the equations:"));
    EXPECT_TRUE(form.Contains(" 1th derivative = a y + a z + a u + f(x)"));
    EXPECT_TRUE(form.Contains(" f(x) = (polynomial up to 2nd order)*exp(ax)"));
    EXPECT_TRUE(form.Contains("How many equations (max. 3)? "));
    Snapshot variables = run.Snap("variables");
    EXPECT_TRUE(variables.Contains(" Dependent variables: yz"));
    EXPECT_TRUE(variables.Contains(" Right side for y':"));
    Snapshot general = run.Snap("general");
    EXPECT_TRUE(general.Contains(" Right side for z':"));
    EXPECT_TRUE(general.Contains(" y= C1*sin(x)-C2*cos(x)")) << general.Text();
    EXPECT_TRUE(general.Contains(" z= C1*cos(x)+C2*sin(x)"));
    Snapshot constants = run.Snap("constants");
    EXPECT_TRUE(constants.Contains(" C1= 0")) << constants.Text();
    EXPECT_TRUE(constants.Contains(" C2= -1"));
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" y'= z")) << report.Text();
    EXPECT_TRUE(report.Contains(" z'= -y"));
    EXPECT_TRUE(report.Contains(" y= 1"));
    EXPECT_TRUE(report.Contains(" z= 0"));
}

TEST(KavrinExact, ParameterChangeRecalculates) {
    SKIP_WITHOUT_KAVRIN();
    // y'' + p*y = 0 with p = 4, then p = 1.
    ScreenRun run = RunKavrin(SingleEquationItem + "type 2\nkey enter\nkey enter\ntype p\nkey enter\nkey enter\n"
                                                "type 4\nkey enter\nsnap general\nkey enter\n" +
                           ExactItem(8) + "type 1\nkey enter\nsnap changed\nkey enter\n" + Leave);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot general = run.Snap("general");
    EXPECT_TRUE(general.Contains(" y= C1*cos(2*x)+C2*sin(2*x)")) << general.Text();
    Snapshot changed = run.Snap("changed");
    EXPECT_TRUE(changed.Contains(" Actual:    p= 4")) << changed.Text();
    EXPECT_TRUE(changed.Contains(" y= C1*cos(x)+C2*sin(x)")) << changed.Text();
}

TEST(KavrinExact, PlotAndComparisonRun) {
    SKIP_WITHOUT_KAVRIN();
    // y'' + y = 0, y(0) = 1, y'(0) = 0; the interval [1, 1.05] is asked again, then [6, 0].
    ScreenRun run = RunKavrin(SingleEquationItem + "type 2\nkey enter\nkey enter\ntype 1\nkey enter\nkey enter\nkey enter\n" +
                           ExactItem(6) + "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\nkey enter\n" +
                           ExactItem(3) + "type 1\nkey enter\ntype 1.05\nkey enter\nsnap again\n"
                                          "type 6\nkey enter\ntype 0\nkey enter\nsnap plot\ntype n\nidle\nsnap compare\n"
                                          "key esc\nkey enter\n" +
                           ExactItem(1) + MenuPause + "snap numerical\n" + MenuPause + "key up 2\nkey enter\n");
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot again = run.Snap("again");
    EXPECT_FALSE(again.Graphics());
    EXPECT_TRUE(again.Contains(" x \xEE [a,b]:  a= ")) << again.Text();
    EXPECT_TRUE(run.Snap("plot").Graphics());
    EXPECT_TRUE(run.Snap("compare").Graphics());
    Snapshot numerical = run.Snap("numerical");
    EXPECT_TRUE(numerical.Contains("Numerical menu")) << numerical.Text();
    EXPECT_TRUE(numerical.Contains(" Change precision"));
}

// From the plot of y' = y, y(0) = 1 the key N integrates up to the plot's right end, kept to
// its full value: pi (shown as its sign) and an end with more than 5 decimals. The saved table
// ends there, with y = e^b.
TEST(KavrinExact, TheComparisonRunEndsAtThePlotsEnd) {
    SKIP_WITHOUT_KAVRIN();
    const std::pair<const char*, long double> ends[] = {{"2.123456789", 2.123456789L}, {"pi", std::acos(-1.0L)}};
    for (const auto& [text, b] : ends) {
        SCOPED_TRACE(text);
        ScreenRun run = RunKavrin(SingleEquationItem + "type 1\nkey enter\ntype -1\nkey enter\nkey enter\nkey enter\n" +
                                  ExactItem(6) + "type 0\nkey enter\ntype 1\nkey enter\nkey enter\n" + ExactItem(3) +
                                  "type 0\nkey enter\ntype " + text + "\nkey enter\ntype n\nidle\nkey esc\nkey enter\n" +
                                  ExactItem(1) + MenuPause + "key down 3\nkey enter\ntype end.dat\nkey enter\n" +
                                  MenuPause + "key up 2\nkey enter\n");
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string file = run.ReadFile("end.dat");
        ASSERT_GE(file.size(), 51u * 12u);
        ASSERT_EQ(file.size() % 12, 0u);
        const uint8_t* last = reinterpret_cast<const uint8_t*>(file.data()) + file.size() - 12;
        const long double x = static_cast<long double>(Real48::FromBytes(last));
        const long double y = static_cast<long double>(Real48::FromBytes(last + 6));
        EXPECT_NEAR(x, b, 1e-10L);
        EXPECT_NEAR(y, std::exp(b), 1e-5L * std::exp(b));
    }
}

// The picture of an exact solution in the real kavrin: y'' + y = 0, y(0) = 0, y'(0) = 1 is sin x,
// plotted over [0, 6]. The curve lies where the graph window maps sin x (not upside down), and the
// range labels, the axis labels and the legend stand where they belong, as the same texts drawn
// on a blank frame buffer.
TEST(KavrinExact, ThePlotOfSineOnTheScreen) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(SingleEquationItem + "type 2\nkey enter\nkey enter\ntype 1\nkey enter\nkey enter\nkey enter\n" +
                              ExactItem(6) + "type 0\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\nkey enter\n" +
                              ExactItem(3) + "type 0\nkey enter\ntype 6\nkey enter\nsnap plot\n");
    ASSERT_TRUE(run.Snap("plot").Graphics()) << run.output;
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("plot"), png));
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    auto count = [&](int x, int y1, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y) n += png.At(x, y) == PcColorRgb(colour);
        return n;
    };
    // The y range: the extremes of sin over the 31 samples of [0, 6].
    long double lo = 0, hi = 0;
    for (int i = 0; i <= 30; ++i) {
        lo = std::min(lo, std::sin(i * 6.0L / 30));
        hi = std::max(hi, std::sin(i * 6.0L / 30));
    }
    for (int sx = 60; sx <= 540; sx += 8) {
        const long double x = (sx - 50) * 6.0L / 500;
        const int sy = static_cast<int>(std::lround(450 - 400 * (std::sin(x) - lo) / (hi - lo)));
        if (sy < 52 || sy > 448) continue;
        EXPECT_GT(count(sx, sy - 3, sy + 3, 2), 0) << "x = " << static_cast<double>(x);
        if (std::abs(500 - 2 * sy) > 12) EXPECT_EQ(count(sx, 497 - sy, 503 - sy, 2), 0) << "x = " << static_cast<double>(x);
    }
    // Texts: each drawn alone on a blank frame buffer, then compared pixel by pixel in its box.
    const int y0 = static_cast<int>(std::lround(450 - 400 * (0 - lo) / (hi - lo)));
    struct Text {
        int x, y, colour, rows;
        std::string text;
    };
    const Text texts[] = {
        {10, 442, 1, 8, AxisNumberText(Real48(lo))}, {10, 52, 1, 8, AxisNumberText(Real48(hi))},
        {34, 39, 1, 8, "0"},                          {550, 39, 1, 8, "6"},
        {538, y0 - 4, 1, 8, "x"},                     {47, 28, 1, 6, "^ y"},  // the y axis crosses its last rows
        {552, 434, 4, 8, "n numerical"},              {552, 444, 6, 8, "g grid"},
        {552, 454, 1, 8, "mouse"},
    };
    int driver = 9, mode = 2;
    InitGraph(driver, mode, "");
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        SetFillStyle(1, 15);
        Bar(0, 0, 639, 479);
        SetColor(t.colour);
        OutTextXY(t.x, t.y, t.text);
        int inked = 0;
        for (int y = t.y; y < t.y + t.rows; ++y)
            for (int x = t.x; x < t.x + 8 * static_cast<int>(t.text.size()); ++x) {
                const bool expected = GraphicsPixels()[static_cast<size_t>(y) * 640 + x] == t.colour;
                inked += expected;
                EXPECT_EQ(png.At(x, y) == PcColorRgb(t.colour), expected) << x << "," << y;
            }
        EXPECT_GT(inked, 0);
    }
    RestoreCrtMode();
}

// The constant solution y = 1E20 of y'' = 0 (y(0) = 1E20, y'(0) = 0): its flat y range is opened
// upwards by an amount that a stored real keeps beside 1E20, so the curve is the bottom line of the
// plot area, not an empty picture.
TEST(KavrinExact, LargeConstantSolutionIsTheBottomLine) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(SingleEquationItem + "type 2\nkey enter\nkey enter\ntype 0\nkey enter\nkey enter\nkey enter\n" +
                              ExactItem(6) + "type 0\nkey enter\ntype 1E20\nkey enter\ntype 0\nkey enter\nkey enter\n" +
                              ExactItem(3) + "type 0\nkey enter\ntype 1\nkey enter\nsnap plot\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("plot"), png)) << run.output;
    constexpr uint32_t Green = 0x00AA00;
    int missing = 0, above = 0;
    for (int col = 60; col <= 540; col += 10) {
        bool found = false;
        for (int row = 447; row <= 452; ++row) found = found || png.At(col, row) == Green;
        missing += !found;
        for (int row = 60; row <= 440; ++row) above += png.At(col, row) == Green;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(above, 0);
}

// y' = 0, y(0) = 100000 on [0, 1] in 20 steps: the y range 70000..110000 lies wholly above the
// limit of 32500, which would turn it over; it is kept, and the marker of every row stands where
// the mapping puts it (x range 0..1.1, y = 100000 at row 150).
TEST(KavrinExact, NumericalPlotAboveTheLimitKeepsItsRange) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin("key down\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\ntype 0\nkey enter\n"
                              "type 1\nkey enter\ntype 100000\nkey enter\nkey up 2\nkey enter\ntype 20\nkey enter\n"
                              "idle\n" + MenuPause + "key enter\nidle\nsnap plot\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("plot"), png)) << run.output;
    constexpr uint32_t Green = 0x00AA00;
    int missing = 0;
    for (int i = 0; i <= 20; ++i) {
        const int col = static_cast<int>(std::lround(50 + 500 * (0.05 * i) / 1.1));
        missing += png.At(col, 150) != Green;
    }
    EXPECT_EQ(missing, 0);
}

TEST(KavrinExact, NumericalPlotWithTheSingularSolutionSearch) {
    SKIP_WITHOUT_KAVRIN();
    // y' = sqrt(y), y(0) = 0 on [0, 1] with 20 constant steps: the partial derivative is undefined
    // along y = 0, and the neighbouring solution through the start point is drawn.
    ScreenRun run = RunKavrin("key down\nkey enter\ntype 1\nkey enter\ntype sqrty\nkey enter\n"
                           "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\n"
                           "key up 2\nkey enter\ntype 20\nkey enter\nidle\n" +
                           MenuPause + "key enter\nidle\nsnap plot\nkey enter\nwait 100\nkey enter\n" + MenuPause +
                           "snap menu\n" + MenuPause + "key up 2\nkey enter\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("plot").Graphics());
    Snapshot menu = run.Snap("menu");
    EXPECT_FALSE(menu.Graphics());
    EXPECT_TRUE(menu.Contains(" Graphical representation")) << menu.Text();
}

TEST(KavrinExact, WithoutAPrinterTheExactReportStaysOnTheScreen) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(ResonantProblem + ExactItem(5) + "snap notready\nkey enter\nsnap report\nkey enter\n" + Leave);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("notready").Contains(" The printer is not ready!"));
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" y'' +y= sin(x)")) << report.Text();
    EXPECT_TRUE(report.Contains("PRESS ANY KEY"));
    EXPECT_EQ(run.Printer(), "");
}

TEST(KavrinExact, ParameterKeyInThePlotAddsACurve) {
    SKIP_WITHOUT_KAVRIN();
    // y'' + p*y = 0 with p = 4, y(0) = 1, y'(0) = 0; in the plot p becomes 1.
    ScreenRun run = RunKavrin(SingleEquationItem + "type 2\nkey enter\nkey enter\ntype p\nkey enter\nkey enter\n"
                                                "type 4\nkey enter\nkey enter\n" +
                           ExactItem(6) + "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\nkey enter\n" +
                           ExactItem(3) + "type 0\nkey enter\ntype 6\nkey enter\ntype p\nwait 50\ntype 1\nkey enter\n"
                                          "idle\nsnap plot\nkey esc\nkey enter\n" +
                           ExactItem(4) + "snap report\nkey enter\n" + Leave);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("plot").Graphics());
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" p=1")) << report.Text();
    EXPECT_TRUE(report.Contains(" y= C1*cos(x)+C2*sin(x)"));
}

}  // namespace
