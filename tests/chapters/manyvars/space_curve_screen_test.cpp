// Screen tests of the second half of the chapter "Many variables" on the real tessmars, headless:
// the space-curve menu with its dialogs, graph and tracing, the double integral and the surface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen into the chapter (item 8 of the main menu, which opens on item 5).
const std::string Chapter = MainMenuItem(8);
// The space-curve menu (chapter item 5; the chapter menu opens on item 3).
const std::string Curves = Chapter + "key Down 2\nkey Enter\n" + Settle;
// The functions menu (chapter item 3).
const std::string Functions = Chapter + "key Enter\n" + Settle;

// "New function" (highlighted at the start of the menu) with the three components as keys: the
// editor puts the brackets after a function name itself, so "cos" + "t" gives cos(t).
std::string NewCurve(const std::string& x, const std::string& y, const std::string& z) {
    return "key Enter\ntype " + x + "\nkey Enter\ntype " + y + "\nkey Enter\ntype " + z + "\nkey Enter\n" + Settle;
}
const std::string Helix = NewCurve("cost", "sint", "t");

// A function of x and y through "Input" (highlighted when the functions menu opens).
std::string NewFunction(const std::string& f) {
    return "key Enter\ntype 2\nkey Enter\ntype " + f + "\nkey Enter\n" + Settle;
}

constexpr uint32_t White = 0xFFFFFF, Green = 0x00AA00, Red = 0xAA0000, Magenta = 0xAA00AA, Blue = 0x0000AA;

int CountColour(const PngPixels& png, uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (png.At(x, y) == rgb) ++n;
    return n;
}

// The mouse position of a snapshot ("mouse shown X Y").
bool MouseShownAt(const Snapshot& s, int& x, int& y) {
    std::istringstream in(s.info.count("mouse") ? s.info.at("mouse") : "");
    std::string state;
    in >> state >> x >> y;
    return state == "shown";
}

}  // namespace

TEST(SpaceCurveMenu, ItemsThatNeedACurveAreRefusedAtFirst) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + "snap menu\nkey Up 5\nkey Enter\nwait 5\nsnap refused\n"
                                                  "key Down 2\nkey Enter\nwait 5\nsnap refused2\n");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid) << run.output;
    const char* items[] = {"Graphics",      "Arc length",    "Derivatives",    "Properties",
                           "Change parameter", "New function", "Load function", "Save function",
                           "Read directory", "Menu \x18"};
    for (int i = 1; i <= 10; ++i) ExpectText(menu, 31, 2 + i, items[i - 1]);
    EXPECT_EQ(menu.Attr(31, 3), 0x24);  // red on green
    for (const char* name : {"refused", "refused2"}) {
        Snapshot s = run.Snap(name);
        ASSERT_TRUE(s.valid) << name;
        ExpectText(s, 31, 3, "Graphics");
        EXPECT_FALSE(s.Contains("Interval")) << name;
        EXPECT_NE(s.Attr(31, 8), menu.Attr(31, 3)) << name;  // back on "New function"
    }
}

TEST(SpaceCurveMenu, TrihedralOfTheHelixAndItsEnd) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + Helix + "key Up 2\nkey Enter\nkey Enter\ntype 1\nkey Enter\n"
                                                          "snap points\nkey Esc\n" + Settle + "snap menu\n");
    Snapshot s = run.Snap("points");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 2, " Trihedral:  T: Tangential vector", BlueOnGrey);
    ExpectText(s, 14, 3, "N: Normal vector");
    ExpectText(s, 14, 4, "B: Binormal vector");
    ExpectText(s, 1, 5, " ESC = Break off", RedOnGrey);
    ExpectText(s, 1, 7, " t= 0");
    ExpectText(s, 1, 8, " T= (0, 1/\xFB" "2, 1/\xFB" "2)");
    ExpectText(s, 1, 9, " N= (-1, 0, 0)");
    ExpectText(s, 1, 10, " B= (0, -1/\xFB" "2, 1/\xFB" "2)");
    ExpectText(s, 1, 11, " Curvature= 1/2");
    ExpectText(s, 1, 12, " Torsion=   1/2");
    ExpectText(s, 1, 14, " t= 1");
    ExpectText(s, 1, 15, " T= (-0.59501, 0.38205, 1/\xFB" "2)");
    ExpectText(s, 1, 16, " N= (-0.5403, -0.84147, 0)");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    ExpectText(menu, 31, 3, "Graphics");
}

TEST(SpaceCurveMenu, TrihedralRefusesLinesAndSingularPoints) {
    SKIP_WITHOUT_PROGRAM();
    // "New function" offers the components typed before for editing, so each curve gets a run.
    ScreenRun run = RunHeadless(Program, Curves + NewCurve("t", "2*t", "3") + "key Up 2\nkey Enter\nkey Enter\n"
                                                  "snap line\nkey Enter\n" + Settle + "snap menu\n");
    Snapshot line = run.Snap("line");
    ASSERT_TRUE(line.valid) << run.output;
    ExpectText(line, 1, 8, " Unallowed value!");
    ExpectText(run.Snap("menu"), 31, 3, "Graphics");
    ScreenRun second = RunHeadless(Program, Curves + NewCurve("t^2", "t^3", "0") + "key Up 2\nkey Enter\n"
                                                     "key Enter\nsnap cusp\n");
    Snapshot cusp = second.Snap("cusp");
    ASSERT_TRUE(cusp.valid);
    ExpectText(cusp, 1, 8, " Singular point!");
}

TEST(SpaceCurveMenu, ArcLengthDerivativesAndSwappedInterval) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + Helix + "key Up 4\nkey Enter\ntype 0\nkey Enter\n"
                                                          "type 8*arctan1\nkey Enter\nsnap arc\nkey Enter\n" + Settle +
                                                          "key Up 3\nkey Enter\nsnap derivatives\n");
    ScreenRun second = RunHeadless(Program, Curves + NewCurve("t", "0", "0") +
                                                "key Up 4\nkey Enter\ntype 2\nkey Enter\ntype 0\nkey Enter\n"
                                                "snap swapped\n");
    Snapshot arc = run.Snap("arc");
    ASSERT_TRUE(arc.valid) << run.output;
    ExpectText(arc, 1, 3, " Interval  t \xEE [a,b]:  a= 0");
    ExpectText(arc, 24, 4, "b= ");
    ExpectText(arc, 10, 10, "Arc length= 8.88577", BlueOnGrey);
    EXPECT_FALSE(arc.Contains("Please wait!"));  // cleared once the passes converged

    Snapshot d = run.Snap("derivatives");
    ASSERT_TRUE(d.valid);
    ExpectText(d, 1, 3, " x= cos(t)");
    ExpectText(d, 1, 4, " x'= ");
    ExpectText(d, 1, 6, " x'''= ");
    ExpectText(d, 1, 8, " y= sin(t)");
    ExpectText(d, 1, 13, " z= t");
    ExpectText(d, 1, 14, " z'= 1");
    ExpectText(d, 1, 15, " z''= 0");

    Snapshot swapped = second.Snap("swapped");
    ASSERT_TRUE(swapped.valid);
    ExpectText(swapped, 10, 10, "Arc length= 2");
}

TEST(SpaceCurveGraph, HelixColoursAxisCrossAndTracing) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + Helix + "key Up 5\nkey Enter\ntype 0\nkey Enter\n"
                                                          "type 16*arctan1\nkey Enter\nsnap helix\n"
                                                          "key Esc\nclick left\nwait 30\nsnap trace\n"
                                                          "mouse 0 -3\nwait 5\nsnap traced\nkey Esc\n" + Settle +
                                                          "snap menu\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("helix"), png)) << run.output;
    EXPECT_EQ(png.At(600, 200), White);
    // The back half of each turn (x < 0) is green and up to the right, the front half red.
    EXPECT_GT(CountColour(png, Green, 50, 50, 600, 450), 1500);
    EXPECT_GT(CountColour(png, Red, 30, 50, 600, 450), 1500);
    EXPECT_GT(CountColour(png, Blue, 8, 6, 80, 33), 40);  // the three components
    // The axis cross at the origin (y = 0 in the middle, z = 0 at the bottom): y and z in blue.
    EXPECT_EQ(png.At(350, 450), Blue);
    EXPECT_EQ(png.At(300, 400), Blue);

    int x = 0, y = 0;
    Snapshot trace = run.Snap("trace");
    ASSERT_TRUE(trace.Graphics()) << run.output;
    // t = 2π (the middle): x = 1, y = 0, z = 2π, about 70 pixels left of and below the centre.
    ASSERT_TRUE(MouseShownAt(trace, x, y)) << trace.info["mouse"];
    EXPECT_NEAR(x, 230, 3);
    EXPECT_NEAR(y, 320, 3);
    // Moving the mouse up advances t by 0.2.
    Snapshot traced = run.Snap("traced");
    ASSERT_TRUE(MouseShownAt(traced, x, y)) << traced.info["mouse"];
    EXPECT_NEAR(x, 281, 3);
    EXPECT_NEAR(y, 312, 3);

    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    ExpectText(menu, 31, 3, "Graphics");
}

TEST(SpaceCurveGraph, PoleIsNotJoined) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + NewCurve("0", "t", "1/(t-1") + "key Up 5\nkey Enter\n"
                                                  "type 0\nkey Enter\ntype 2\nkey Enter\nsnap pole\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("pole"), png)) << run.output;
    // y = t runs from 0 to 2 across the screen; at t = 1 (column 300) z jumps from -inf to +inf.
    // Nothing is drawn in the middle column over the rows between the branches' ends.
    EXPECT_GT(CountColour(png, Red, 60, 50, 290, 450), 100);
    EXPECT_GT(CountColour(png, Red, 310, 50, 540, 450), 100);
    EXPECT_EQ(CountColour(png, Red, 298, 100, 302, 400), 0);
}

TEST(DoubleIntegralDialog, ResultDefaultsAndDomainMessage) {
    SKIP_WITHOUT_PROGRAM();
    const std::string toIntegral = "key Up 3\nkey Enter\n";
    ScreenRun run = RunHeadless(Program, Functions + NewFunction("x^2+y^2") + toIntegral +
                                             "key Enter\ntype x\nkey Enter\ntype 0\nkey Enter\ntype 1\nkey Enter\n"
                                             "snap result\nkey Enter\n" + Settle + toIntegral +
                                             "key Enter\nkey Enter\ntype 0\nkey Enter\ntype 1\nkey Enter\n"
                                             "snap empty\nkey Enter\n" + Settle +
                                             NewFunction("1/y") + toIntegral +
                                             "key Enter\ntype 1\nkey Enter\ntype 0\nkey Enter\ntype 1\nkey Enter\n"
                                             "snap domain\nkey Enter\n" + Settle + toIntegral +
                                             "key Space\nsnap blank\n");
    Snapshot s = run.Snap("result");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 2, " F= x^2+y^2");
    ExpectText(s, 1, 4, " Domain of integration:");
    ExpectText(s, 1, 6, " y_lower(x)= 0");
    ExpectText(s, 1, 7, " y_upper(x)= x");
    ExpectText(s, 1, 8, " x_lower =   0");
    ExpectText(s, 1, 9, " x_upper =   1");
    ExpectText(s, 10, 12, "Integral= 1/3", BlueOnGrey);
    EXPECT_FALSE(s.Contains("Please wait"));
    Snapshot empty = run.Snap("empty");
    ASSERT_TRUE(empty.valid);
    ExpectText(empty, 10, 12, "Integral= 0");
    Snapshot domain = run.Snap("domain");
    ASSERT_TRUE(domain.valid);
    ExpectText(domain, 10, 12, "Domain of definition was leaved !!", RedOnGrey);
    // A blank as the first key of a bound leaves it empty: " Correction: ".
    Snapshot blank = run.Snap("blank");
    ASSERT_TRUE(blank.valid);
    ExpectText(blank, 1, 6, " y_lower(x)=  Correction: ");
}

TEST(SurfaceGraphScreen, ParaboloidRotationAndReturn) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Functions + NewFunction("x^2+y^2") + "key Up 4\nkey Enter\n"
                                             "snap surface\ntype 1\nsnap turned\nkey Esc\nkey Enter\n" + Settle +
                                             "snap menu\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("surface"), png)) << run.output;
    EXPECT_GT(CountColour(png, Green, 0, 37, 639, 460), 5000);
    EXPECT_GT(CountColour(png, Magenta, 0, 37, 639, 460), 2000);
    EXPECT_GT(CountColour(png, Red, 0, 37, 639, 460), 5000);
    EXPECT_GT(CountColour(png, Blue, 8, 6, 400, 24), 100);  // "z= ..." and the dimensions
    // Not turned: the axis cross at the origin, z = 0 at the bottom (row 450), y = 0 in the middle.
    EXPECT_EQ(png.At(300, 400), Blue);
    EXPECT_EQ(png.At(350, 450), Blue);
    // The curve of x = 0 (the 49th, red) passes y = 0 at z = 0: the lowest point, on the axis.
    PngPixels turned;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("turned"), turned));
    EXPECT_GT(CountColour(turned, Blue, 8, 28, 300, 35), 30);  // "Rotation to the front by 15°"
    EXPECT_NE(turned.At(300, 400), Blue);                      // no axis cross when turned
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    ExpectText(menu, 31, 3, "Graphics");
}

TEST(SpaceCurveMenu, ParameterChangeSaveAndUnallowedInterval) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + NewCurve("p*cost", "sint", "t") + "snap params\ntype 2\n"
                                                  "key Enter\n" + Settle + "key Up 1\nkey Enter\nsnap change\n"
                                                  "type 3\nkey Enter\n" + Settle + "key Down 2\nkey Enter\n"
                                                  "type helix\nkey Enter\n" + Settle + "key Up 5\nkey Enter\n"
                                                  "type ln(0-1\nkey Enter\ntype 1\nkey Enter\nsnap unallowed\n"
                                                  "key Enter\n" + Settle + "key Up 4\nkey Enter\ntype 0\n"
                                                  "key Enter\ntype 1\nkey Enter\nsnap arc\n");
    Snapshot params = run.Snap("params");
    ASSERT_TRUE(params.valid) << run.output;
    EXPECT_TRUE(params.Contains(" Parameter: p= ")) << params.Text();
    Snapshot change = run.Snap("change");
    ASSERT_TRUE(change.valid);
    ExpectText(change, 1, 2, " Actual:    p= 2");
    ExpectText(change, 1, 3, " New value: p= ");
    EXPECT_FALSE(change.Contains("q="));
    EXPECT_EQ(run.ReadFile("helix"), "p*cos(t);sin(t);t;");
    Snapshot unallowed = run.Snap("unallowed");
    ASSERT_TRUE(unallowed.valid);
    ExpectText(unallowed, 1, 5, "  Unallowed value!             ");
    // With p = 3 the arc length over [0, 1] is the integral of sqrt(9 sin²t + cos²t + 1),
    // 1.9980293 by the trapezoidal rule on 200000 intervals (numpy).
    Snapshot arc = run.Snap("arc");
    ASSERT_TRUE(arc.valid);
    ExpectText(arc, 10, 10, "Arc length= 1.99803");
}

TEST(SpaceCurveMenu, LoadedCurveAndEscInTheIntervalDialog) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"helix", "cos(t);sin(t);t;"}};
    ScreenRun run = RunHeadless(Program, Curves + "key Down 1\nkey Enter\ntype helix\nkey Enter\n"
                                                  "key Enter\nkey Enter\nkey Enter\n" + Settle +
                                                  "key Up 2\nkey Enter\nkey Enter\nsnap trihedral\nkey Esc\n" + Settle +
                                                  "key Up 5\nkey Enter\nkey Esc\n" + Settle + "key Up 2\nkey Enter\n"
                                                  + Settle + "snap refused\n",
                                options);
    Snapshot s = run.Snap("trihedral");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 8, " T= (0, 1/\xFB" "2, 1/\xFB" "2)");
    // Esc at a= leaves the menu; it opens again without a curve, so "Properties" is refused.
    Snapshot refused = run.Snap("refused");
    ASSERT_TRUE(refused.valid);
    ExpectText(refused, 31, 3, "Graphics");
    EXPECT_FALSE(refused.Contains("Trihedral"));
}

TEST(SpaceCurveMenu, DerivativesThatCannotBeFormed) {
    SKIP_WITHOUT_PROGRAM();
    // x = sin(t^2)*cos(t^3)*exp(t)*ln(t)*tan(t): its second derivative outgrows the formula texts.
    const std::string x = "sin\ntype t^2\nkey Right\ntype *cos\ntype t^3\nkey Right\ntype *exp\ntype t\n"
                          "key Right\ntype *ln\ntype t\nkey Right\ntype *tan\ntype t";
    ScreenRun run = RunHeadless(Program, Curves + "key Enter\ntype " + x + "\nkey Enter\ntype t\nkey Enter\n"
                                                  "type t\nkey Enter\nsnap failed\nkey Enter\n" + Settle +
                                                  "key Up 4\nkey Enter\n" + Settle + "snap arc\n"
                                                  "key Up 5\nkey Enter\ntype 1\nkey Enter\ntype 2\nkey Enter\n"
                                                  "snap graph\n");
    Snapshot failed = run.Snap("failed");
    ASSERT_TRUE(failed.valid) << run.output;
    EXPECT_TRUE(failed.Contains(" It was impossible to calculate the derivatives!")) << failed.Text();
    // "Arc length" then does nothing; "Graphics" still draws.
    Snapshot arc = run.Snap("arc");
    ASSERT_TRUE(arc.valid);
    EXPECT_FALSE(arc.Contains("Interval"));
    ExpectText(arc, 31, 3, "Graphics");
    EXPECT_TRUE(run.Snap("graph").Graphics());
}

TEST(BreakOff, EscStopsTheArcLengthAndTheDoubleIntegral) {
    SKIP_WITHOUT_PROGRAM();
    // The keyboard is polled during the passes, so Esc typed while they run stops them: the arc length
    // keeps "Please wait!" and waits for a key; the integral goes back to the menu at once.
    ScreenRun arc = RunHeadless(Program, Curves + NewCurve("t", "sint", "t^3") + "key Up 4\nkey Enter\ntype 0\nkey Enter\n"
                                                          "type 100\nkey Enter\nwait 3\nkey Esc\nsnap stopped\n");
    Snapshot s = arc.Snap("stopped");
    ASSERT_TRUE(s.valid) << arc.output;
    ExpectText(s, 10, 8, "Please wait!  ", RedOnGrey);
    ExpectText(s, 24, 8, "(ESC = Break off)", BlueOnGrey);
    ExpectText(s, 10, 10, "Arc length= ");
    EXPECT_TRUE(s.Contains("PRESS ANY KEY"));

    ScreenRun integral = RunHeadless(Program, Functions + NewFunction("x^2+y^2") + "key Up 3\nkey Enter\n"
                                                  "key Enter\ntype 1\nkey Enter\ntype 0\nkey Enter\ntype 1\n"
                                                  "key Enter\nwait 3\nkey Esc\n" + Settle + "snap menu\n");
    Snapshot menu = integral.Snap("menu");
    ASSERT_TRUE(menu.valid) << integral.output;
    ExpectText(menu, 31, 4, "Double integral");
    // Broken off: no result and no "PRESS ANY KEY" (which would have cleared the screen), so the
    // dialog's lines stay beside the menu.
    EXPECT_FALSE(menu.Contains("Integral="));
    ExpectText(menu, 10, 12, "Please wait!  ");
}

TEST(SpaceCurveGraph, TracingStepsAndStopsAtTheEnds) {
    SKIP_WITHOUT_PROGRAM();
    // x = 0, y = t, z = t over [0, 1]: y and z span 0..1, so t goes to (50 + 500 t, 450 - 400 t).
    std::string up, down;
    for (int i = 0; i < 30; ++i) up += "mouse 0 -3\n";
    for (int i = 0; i < 60; ++i) down += "mouse 0 3\n";
    ScreenRun run = RunHeadless(Program, Curves + NewCurve("0", "t", "t") + "key Up 5\nkey Enter\ntype 0\n"
                                                  "key Enter\ntype 1\nkey Enter\nkey Esc\nclick left\nwait 30\n"
                                                  "snap middle\nmouse 0 -3\nwait 5\nsnap step\n" + up + "wait 5\nsnap top\n" +
                                                  down + "wait 5\nsnap bottom\nkey Esc\n" + Settle + "snap menu\n");
    struct Expected {
        const char* snap;
        int x, y;
    };
    const Expected points[] = {{"middle", 300, 250}, {"step", 310, 242}, {"top", 550, 50}, {"bottom", 50, 450}};
    for (const Expected& e : points) {
        Snapshot s = run.Snap(e.snap);
        ASSERT_TRUE(s.Graphics()) << e.snap << "\n" << run.output;
        int x = 0, y = 0;
        ASSERT_TRUE(MouseShownAt(s, x, y)) << e.snap;
        EXPECT_NEAR(x, e.x, 1) << e.snap;
        EXPECT_NEAR(y, e.y, 1) << e.snap;
    }
    ExpectText(run.Snap("menu"), 31, 3, "Graphics");
}

TEST(SpaceCurveMenu, ChangeParameterWithoutParametersDoesNothing) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Curves + Helix + "key Up 1\nkey Enter\n" + Settle + "snap menu\n");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid) << run.output;
    ExpectText(menu, 31, 3, "Graphics");
    EXPECT_FALSE(menu.Contains("Actual"));
    EXPECT_FALSE(menu.Contains("New value"));
}
