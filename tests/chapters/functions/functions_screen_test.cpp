// Screen tests of the chapter "Functions" on the real tessmars, headless: the menu, the function
// dialog, the graph, the root searches, function files and the way back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen and into the chapter from the main menu.
const std::string Enter = MainMenuItem(5);
// "New function" (highlighted while no function is typed) with y typed.
std::string NewFunction(const std::string& y) { return "key Enter\ntype " + y + "\nkey Enter\n"; }

// Screen cell of a menu item: the menu window starts at column 10, row 3.
int ItemCol(int item) { return 9 + (item <= 10 ? 2 : 37); }
int ItemRow(int item) { return 2 + 3 + (item <= 10 ? item : item - 10); }

TEST(FunctionsMenu, OnlyTheItemsWithoutFunctionReactAndQuitReturns) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + "snap menu\nkey Left\nkey Enter\n" + Settle + "snap ignored\n"
                                                 "key End\nkey Enter\nsnap main\n");
    Snapshot s = run.Snap("menu");
    ASSERT_TRUE(s.valid) << run.output;
    EXPECT_EQ(s.Attr(1, 1) & 0x70, 0x20);  // green without a function
    ExpectText(s, 11, 4, "Methods:", 0x6E);
    ExpectText(s, 46, 4, "Input/Output:", 0x6E);
    const char* items[] = {"Graphical representation", "Function values / limits", "Roots (Newton method)",
                           "Roots (regula falsi)", "Extrema", "Inflection points", "Derivatives", "Integrals",
                           "Arc length", "Inequalities/implicit funct.", "New function", "Load function",
                           "Save function", "Read directory", "Modify function", "Change parameter",
                           "Auxiliary function y1", "Show results", "Print results", "Quit"};
    for (int i = 1; i <= 20; ++i)
        ExpectText(s, ItemCol(i), ItemRow(i), items[i - 1], i == 11 ? MenuInverse : MenuNormal);
    // Enter on "Graphical representation" is not taken: the selection starts again on item 11.
    Snapshot ignored = run.Snap("ignored");
    ASSERT_TRUE(ignored.valid);
    EXPECT_EQ(ignored.Attr(ItemCol(11), ItemRow(11)), MenuInverse);
    EXPECT_EQ(ignored.Attr(ItemCol(1), ItemRow(1)), MenuNormal);
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
    EXPECT_EQ(main.Attr(4, 13), MenuInverse);  // the item after "Functions"
}

TEST(FunctionsMenu, ReadDirectoryListsTheFilesWithoutAFunction) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"parabola", ";x^2;"}};
    ScreenRun run = RunHeadless(Program, Enter + "key Down 3\nkey Enter\nsnap dir\nkey Enter\n" + Settle + "snap back\n",
                                options);
    Snapshot dir = run.Snap("dir");
    ASSERT_TRUE(dir.valid) << run.output;
    EXPECT_TRUE(dir.Contains("parabola")) << dir.Text();
    Snapshot back = run.Snap("back");
    ASSERT_TRUE(back.valid);
    EXPECT_EQ(back.Attr(ItemCol(11), ItemRow(11)), MenuInverse);  // no y typed: "New function"
}

TEST(FunctionDialog, WrongFormulaGetsTheMessageAndANewAttempt) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + "key Enter\nsnap help\ntype x^2-\nkey Enter\nsnap wrong\n"
                                                 "type 2\nkey Enter\nsnap menu\n");
    Snapshot help = run.Snap("help");
    ASSERT_TRUE(help.valid) << run.output;
    EXPECT_TRUE(help.Contains(" You can give            y as a function of x"));
    EXPECT_TRUE(help.Contains(" or (parametric form)    y and x as functions of t."));
    EXPECT_TRUE(help.Contains(" You can use two additional parameters p,q and an own auxiliary function y1 !"));
    auto [col, row] = help.Find(" Your function: ");
    ASSERT_NE(col, 0);
    EXPECT_EQ(help.Attr(col + 1, row), RedOnGrey);
    ExpectText(help, 1, row + 1, " y= ");
    Snapshot wrong = run.Snap("wrong");
    ASSERT_TRUE(wrong.valid);
    auto [ecol, erow] = wrong.Find(" Syntax error!");
    EXPECT_EQ(ecol, 1) << wrong.Text();
    ExpectText(wrong, 1, erow + 1, " y= x^2-");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_EQ(menu.Attr(1, 1) & 0x70, 0x70);  // light grey with a function
    ExpectText(menu, 1, 20, " y= x^2-2", RedOnGrey);
    EXPECT_EQ(menu.Attr(ItemCol(1), ItemRow(1)), MenuInverse);  // "Graphical representation" next
}

TEST(FunctionDialog, EmptyModifyLeavesNoFunction) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^2") + "key Right\nkey Down 4\nkey Enter\n"
                                                 "key Backspace 3\nkey Enter\nsnap empty\n");
    Snapshot empty = run.Snap("empty");
    ASSERT_TRUE(empty.valid) << run.output;
    EXPECT_EQ(empty.Attr(1, 1) & 0x70, 0x20);  // green again: no function
    EXPECT_FALSE(empty.Contains(" y= "));
    EXPECT_EQ(empty.Attr(ItemCol(11), ItemRow(11)), MenuInverse);  // y is empty: "New function"
}

TEST(FunctionDialog, CurveInTWithParameters) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("p*t^2") + "snap x\ntype q*t\nkey Enter\n"
                                                 "snap params\ntype 2\nkey Enter\ntype 3\nkey Enter\nsnap menu\n");
    Snapshot x = run.Snap("x");
    ASSERT_TRUE(x.valid) << run.output;
    auto [xcol, xrow] = x.Find(" x= ");
    EXPECT_EQ(xcol, 1) << x.Text();
    Snapshot params = run.Snap("params");
    ASSERT_TRUE(params.valid);
    auto [pcol, prow] = params.Find(" Parameter specialization: p= ");
    EXPECT_EQ(pcol, 1) << params.Text();
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    ExpectText(menu, 1, 20, " y= p*t^2", RedOnGrey);
    ExpectText(menu, 1, 21, " x= q*t", RedOnGrey);
    ExpectText(menu, 1, 22, " Parameter: p=2 q=3");
}

TEST(FunctionDialog, ChangeParameterAndAuxiliaryFunction) {
    SKIP_WITHOUT_PROGRAM();
    // y uses y1, p and q; Esc on the new p keeps it and still asks q; then y1 becomes x^3.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("p*x+q*y1") + "type x^2\nkey Enter\n"
                                                 "type 2\nkey Enter\ntype 3\nkey Enter\nsnap menu\n"
                                                 "key Right\nkey Down 5\nkey Enter\nsnap change\nkey Esc\n"
                                                 "type 5\nkey Enter\nsnap changed\n"
                                                 "key Right\nkey Down 6\nkey Enter\nsnap aux\nkey Backspace\n"
                                                 "type 3\nkey Enter\nsnap auxed\n");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid) << run.output;
    ExpectText(menu, 1, 20, " y= p*x+q*y1", RedOnGrey);
    ExpectText(menu, 1, 21, " y1= x^2", RedOnGrey);
    ExpectText(menu, 1, 22, " Parameter: p=2 q=3");
    Snapshot change = run.Snap("change");
    ASSERT_TRUE(change.valid);
    ExpectText(change, 1, 24, " New value: p= 0");
    Snapshot changed = run.Snap("changed");
    ASSERT_TRUE(changed.valid);
    ExpectText(changed, 1, 22, " Parameter: p=2 q=5");
    Snapshot aux = run.Snap("aux");
    ASSERT_TRUE(aux.valid);
    ExpectText(aux, 1, 23, " y1(x)= x^2");
    Snapshot auxed = run.Snap("auxed");
    ASSERT_TRUE(auxed.valid);
    ExpectText(auxed, 1, 21, " y1= x^3", RedOnGrey);
    ExpectText(auxed, 1, 22, " Parameter: p=2 q=5");
}

TEST(Roots, NewtonFindsSqrt2AndReportsDivergence) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^2-2") + "key Down 2\nkey Enter\n"
                                                 "type 1\nkey Enter\nsnap root\nkey Enter\n" + Settle + "snap menu\n"
                                                 // Modify the function into one without roots.
                                                 "key Right\nkey Down 2\nkey Enter\nkey Backspace 2\ntype +1\n"
                                                 "key Enter\nkey Down 2\nkey Enter\ntype 0.5\nkey Enter\n"
                                                 "snap divergent\n");
    Snapshot root = run.Snap("root");
    ASSERT_TRUE(root.valid) << run.output;
    ExpectText(root, 25, 2, "NEWTON METHOD", BrownOnGrey);
    ExpectText(root, 1, 4, " Start value x= ");
    ExpectText(root, 10, 15, "ROOT:   x=\xFB" "2   ");
    ExpectText(root, 67, 25, "PRESS ANY KEY", BlinkingPrompt);
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.Contains(" WARNING! Changing parameters you cancel all results!")) << menu.Text();
    EXPECT_EQ(menu.Attr(ItemCol(3), ItemRow(3)), MenuInverse);
    Snapshot divergent = run.Snap("divergent");
    ASSERT_TRUE(divergent.valid);
    ExpectText(divergent, 10, 15, "DIVERGENCY !!!", RedOnGrey);
}

TEST(Roots, RegulaFalsiOnIntervalAndWithoutSignChange) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("sin(x") + "key Down 3\nkey Enter\n"
                                                 "type 3\nkey Enter\ntype 4\nkey Enter\nsnap root\nkey Enter\n" + Settle +
                                                 "key Enter\ntype 1\nkey Enter\ntype 2\nkey Enter\nsnap again\n"
                                                 "type 0\nsnap menu\n");
    Snapshot root = run.Snap("root");
    ASSERT_TRUE(root.valid) << run.output;
    ExpectText(root, 25, 2, "REGULA FALSI", BrownOnGrey);
    EXPECT_TRUE(root.Contains(" Start interval  x \xEE [a,b]:  a= ")) << root.Text();
    EXPECT_TRUE(root.Contains("                             b= "));
    auto [col, row] = root.Find("ROOT:   x=\xE3   ");
    EXPECT_EQ(col, 10) << root.Text();
    Snapshot again = run.Snap("again");
    ASSERT_TRUE(again.valid);
    EXPECT_TRUE(again.Contains(" Give another interval, because y(a)*y(b) > 0 !")) << again.Text();
    EXPECT_TRUE(again.Contains(" Return to menu  0"));
    EXPECT_TRUE(again.Contains(" New interval    1"));
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_EQ(menu.Attr(ItemCol(4), ItemRow(4)), MenuInverse);  // back in the menu at once
}

TEST(Roots, RegulaFalsiOnAPoleLeavesTheDomain) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1/x") + "key Down 3\nkey Enter\n"
                                                 "type -1\nkey Enter\ntype 1\nkey Enter\nsnap pole\n");
    Snapshot pole = run.Snap("pole");
    ASSERT_TRUE(pole.valid) << run.output;
    ExpectText(pole, 10, 15, "Domain of definition was leaved !!", RedOnGrey);
    EXPECT_FALSE(pole.Contains("ROOT:"));
}

// A sign change through a pole is no root: the failed search's message, and no root in the list.
TEST(Roots, RegulaFalsiClosingOnAPoleFindsNoRoot) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + "key Enter\ntype (x^2-1\nkey Right\ntype /(x-2\nkey Enter\n" +
                                                 "key Down 3\nkey Enter\n"
                                                 "type 1.5\nkey Enter\ntype 3\nkey Enter\nsnap pole\nkey Enter\n" +
                                                 Settle + "snap menu\nkey Right\nkey Home\nkey Down 7\nkey Enter\n"
                                                 "snap results\n");
    Snapshot pole = run.Snap("pole");
    ASSERT_TRUE(pole.valid) << run.output;
    ExpectText(pole, 10, 15, "DIVERGENCY !!!", RedOnGrey);
    EXPECT_FALSE(pole.Contains("ROOT:")) << pole.Text();
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_FALSE(menu.Contains("WARNING!")) << menu.Text();  // no result was stored
    Snapshot results = run.Snap("results");
    ASSERT_TRUE(results.valid);
    EXPECT_FALSE(results.Contains("ROOTS")) << results.Text();
}

// Pixels of one colour in a rectangle of the graph.
int CountColour(const PngPixels& png, uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (png.At(x, y) == rgb) ++n;
    return n;
}

constexpr uint32_t White = 0xFFFFFF, Green = 0x00AA00, Blue = 0x0000AA;

TEST(Graph, PoleCurveFrameLabelsMoveAndZoom) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1/x") + "key Enter\n"
                                                 "type -1\nkey Enter\ntype 1\nkey Enter\nsnap graph\n"
                                                 "key Left\nsnap moved\nkey PgUp\nsnap zoomed\n"
                                                 "key Esc\nkey Enter\n" + Settle + "snap menu\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png)) << run.output;
    EXPECT_EQ(png.At(100, 300), White);
    // Both branches of the hyperbola, each in its own quadrant, none in the others.
    EXPECT_GT(CountColour(png, Green, 305, 55, 545, 245), 300);
    EXPECT_GT(CountColour(png, Green, 55, 255, 295, 445), 300);
    EXPECT_EQ(CountColour(png, Green, 55, 55, 290, 245), 0);
    EXPECT_EQ(CountColour(png, Green, 310, 255, 545, 445), 0);
    EXPECT_GT(CountColour(png, Green, 8, 6, 60, 14), 10);  // "y= 1/x"
    EXPECT_EQ(png.At(300, 40), Blue);                       // the y axis at x = 0
    EXPECT_GT(CountColour(png, Blue, 10, 442, 40, 450), 5);  // the range label of GraphYMin

    // Left moves the window by a quarter to the right: x from -0.5 to 1.5, the axis at column 175.
    PngPixels moved;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("moved"), moved));
    EXPECT_EQ(moved.At(175, 40), Blue);
    EXPECT_NE(moved.At(300, 40), Blue);
    EXPECT_EQ(CountColour(moved, Green, 55, 55, 165, 245), 0);
    EXPECT_GT(CountColour(moved, Green, 185, 55, 545, 245), 300);
    // PgUp magnifies: x from 0 to 1; the curve y = 1/x passes (0.5, 2) and (0.25, 4).
    PngPixels zoomed;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("zoomed"), zoomed));
    EXPECT_GT(CountColour(zoomed, Green, 200, 50, 549, 449), 300);

    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_EQ(menu.Attr(ItemCol(1), ItemRow(1)), MenuInverse);
}

// The window of y(x) on [a, b] as the graph chooses it from the samples at a + (b - a) i / 30,
// i = 2..28, and the mapping of a point onto the screen.
struct PlotWindow {
    double xMin, xMax, yMin, yMax;
    PlotWindow(double a, double b, double (*f)(double)) : xMin(a), xMax(b), yMin(0), yMax(0) {
        bool any = false;
        for (int i = 2; i <= 28; ++i) {
            const double y = f(a + (b - a) * i / 30);
            if (!std::isfinite(y)) continue;
            yMin = any ? std::min(yMin, y) : y;
            yMax = any ? std::max(yMax, y) : y;
            any = true;
        }
    }
    int Col(double x) const { return static_cast<int>(std::lround(50 + 500 * (x - xMin) / (xMax - xMin))); }
    int Row(double y) const { return static_cast<int>(std::lround(450 - 400 * (y - yMin) / (yMax - yMin))); }
    double X(int col) const { return xMin + (col - 50) * (xMax - xMin) / 500; }
};

// The curve's colour within two pixels of (col, row).
bool CurveNear(const PngPixels& png, int col, int row) { return CountColour(png, Green, col - 2, row - 2, col + 2, row + 2) > 0; }

// A jump is not joined: the curve lies where the mapping puts it on both sides, and no green pixel
// stands between the two ends of the jump. The title and the range labels are there.
TEST(Graph, JumpsAreNotJoinedAndTheCurveLiesOnTheMapping) {
    SKIP_WITHOUT_PROGRAM();
    struct Case {
        const char* typed;
        double (*f)(double);
        double jump;
    };
    const Case cases[] = {
        {"x+sgn(x)", [](double x) { return x + (x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0); }, 0},
        {"x+bo(x>0.3)", [](double x) { return x + (x > 0.3 ? 1.0 : 0.0); }, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Loaded from a function file: y1 empty, then y.
        RunOptions options;
        options.files = {{"jump", std::string(";") + c.typed + ";"}};
        ScreenRun run = RunHeadless(Program, Enter + "key Down\nkey Enter\ntype jump\nkey Enter\nkey Enter\n" +
                                                 "key Enter\ntype -1\nkey Enter\ntype 1\nkey Enter\nsnap graph\n",
                                    options);
        PngPixels png;
        ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png)) << run.output;
        const PlotWindow w(-1, 1, c.f);
        const int jumpCol = w.Col(c.jump);
        int missing = 0;
        for (int col = 60; col <= 540; col += 10)
            if (std::abs(col - jumpCol) > 6 && !CurveNear(png, col, w.Row(c.f(w.X(col))))) ++missing;
        EXPECT_EQ(missing, 0);
        // Between the value just left of the jump and the value just right of it.
        const int top = w.Row(c.f(c.jump + 1e-9)), bottom = w.Row(c.f(c.jump - 1e-9));
        EXPECT_EQ(CountColour(png, Green, jumpCol - 2, top + 8, jumpCol + 2, bottom - 8), 0);
        EXPECT_GT(CountColour(png, Green, 8, 6, 80, 14), 10);     // "y= ..." in green
        EXPECT_GT(CountColour(png, Blue, 10, 442, 40, 450), 5);   // GraphYMin
        EXPECT_GT(CountColour(png, Blue, 10, 52, 40, 60), 5);     // GraphYMax
        EXPECT_GT(CountColour(png, Blue, 34, 39, 60, 47), 5);     // GraphXMin
        EXPECT_GT(CountColour(png, Blue, 534, 39, 560, 47), 5);   // GraphXMax
    }
}

// A pole whose neighbouring samples stay on the screen: 1/(x-0.5) on [0, 1] in windows made ever
// wider in y with '-'. The branches run down to the left of the pole and up to its right, and no
// segment joins them: near the x axis nothing green stands at the pole's column.
TEST(Graph, PoleWithSamplesOnTheScreenIsNotJoined) {
    SKIP_WITHOUT_PROGRAM();
    auto f = [](double x) { return 1 / (x - 0.5); };
    std::string script = Enter + NewFunction("1/(x-0.5") + "key Enter\ntype 0\nkey Enter\ntype 1\nkey Enter\nsnap p0\n";
    for (int k = 1; k <= 16; ++k) script += "type -\nsnap p" + std::to_string(k) + "\n";
    ScreenRun run = RunHeadless(Program, script);
    PlotWindow w(0, 1, f);
    const int poleCol = w.Col(0.5);
    // Up to 16 times the branches stay more than two columns away from the pole within two rows
    // of the axis (|y| < 2 * width / 400 there).
    for (int k = 0; k <= 16; ++k) {
        SCOPED_TRACE("reduced " + std::to_string(k) + " times");
        PngPixels png;
        ASSERT_TRUE(ReadPngPixels(run.PngPath("p" + std::to_string(k)), png)) << run.output;
        if (k == 0) {
            for (double x : {0.1, 0.3, 0.45, 0.55, 0.7, 0.9}) EXPECT_TRUE(CurveNear(png, w.Col(x), w.Row(f(x)))) << x;
        }
        const int zero = w.Row(0);
        EXPECT_EQ(CountColour(png, Green, poleCol - 1, zero - 2, poleCol + 1, zero + 2), 0);
        if (k >= 3) {
            EXPECT_GT(CountColour(png, Green, poleCol - 10, zero + 10, poleCol, 449), 0);  // down on the left
            EXPECT_GT(CountColour(png, Green, poleCol, 51, poleCol + 10, zero - 10), 0);   // up on the right
        }
        // The next window: each '-' widens the y range by half around its middle.
        const double h = w.yMax - w.yMin;
        w.yMin -= h / 4;
        w.yMax += h / 4;
    }
}

// A large constant is drawn as the horizontal line through the middle of the plot area.
TEST(Graph, LargeConstantIsTheMiddleLine) {
    SKIP_WITHOUT_PROGRAM();
    for (const char* c : {"1E15", "1E20", "1E30"}) {
        SCOPED_TRACE(c);
        ScreenRun run = RunHeadless(Program, Enter + NewFunction(c) + "key Enter\ntype 0\nkey Enter\ntype 1\nkey Enter\n"
                                                                       "snap graph\n");
        PngPixels png;
        ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png)) << run.output;
        int missing = 0;
        for (int col = 55; col <= 545; col += 10) missing += png.At(col, 250) != Green;
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(CountColour(png, Green, 52, 52, 548, 246) + CountColour(png, Green, 52, 254, 548, 448), 0);
        EXPECT_GT(CountColour(png, Blue, 10, 442, 40, 450), 5);  // GraphYMin
    }
}

TEST(Graph, GridKeyRedrawsWithoutGridAndFamilyInP) {
    SKIP_WITHOUT_PROGRAM();
    const uint32_t Brown = 0xAA5500, Magenta = 0xAA00AA;
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("p*x") + "type 1\nkey Enter\nkey Enter\n"
                                                 "type 0\nkey Enter\ntype 1\nkey Enter\nsnap first\n"
                                                 "type g\nsnap nogrid\ntype p\ntype -1\nkey Enter\nsnap family\n");
    PngPixels first, nogrid, family;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("first"), first)) << run.output;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("nogrid"), nogrid));
    ASSERT_TRUE(ReadPngPixels(run.PngPath("family"), family));
    EXPECT_GT(CountColour(first, Brown, 52, 52, 548, 448), 5000);
    EXPECT_EQ(CountColour(nogrid, Brown, 52, 52, 548, 448), 0);
    // y = x from (0, 0) to (1, 1): the green diagonal; with p = -1 the second member, y = -x, runs
    // below the window, and its label "p=-1.0000" stands in magenta under the first one.
    EXPECT_GT(CountColour(nogrid, Green, 52, 52, 548, 448), 500);
    EXPECT_EQ(CountColour(nogrid, Magenta, 52, 52, 548, 448), 0);
    EXPECT_GT(CountColour(family, Magenta, 570, 47, 639, 55), 20);
    EXPECT_EQ(CountColour(family, Magenta, 570, 27, 639, 35), 0);
    EXPECT_GT(CountColour(family, Green, 570, 27, 639, 35), 20);
}

// y = p*x+q with p = 3, q = 2: the new p of the family may be any constant expression of the
// current p and q, typed key by key after "p="; the picture is the one of its value typed as a
// number, and the prompt comes back only for a faulty text.
TEST(Graph, NewPOfAFamilyInPAndQIsAnExpressionOfBoth) {
    SKIP_WITHOUT_PROGRAM();
    auto family = [](const std::string& p) {
        return RunHeadless(Program, Enter + NewFunction("p*x+q") + "type 3\nkey Enter\ntype 2\nkey Enter\nkey Enter\n"
                                              "type 0\nkey Enter\ntype 1\nkey Enter\ntype p\ntype " + p +
                                              "\nkey Enter\nsnap family\n");
    };
    struct Case {
        const char* typed;
        const char* value;
    };
    for (const Case& c : {Case{"pq", "6"}, Case{"2*q", "4"}, Case{"p/q+1", "2.5"}, Case{"(p-q)^2", "1"}}) {
        ScreenRun typed = family(c.typed), number = family(c.value);
        PngPixels a, b;
        ASSERT_TRUE(ReadPngPixels(typed.PngPath("family"), a)) << c.typed << typed.output;
        ASSERT_TRUE(ReadPngPixels(number.PngPath("family"), b)) << c.value;
        // The second member's label "p=..." in magenta under the first one.
        EXPECT_GT(CountColour(b, 0xAA00AA, 570, 47, 639, 55), 20) << c.value;
        EXPECT_TRUE(a.rgb == b.rgb) << c.typed << " differs from " << c.value;
    }
}

TEST(FunctionFiles, SaveLoadAndRejectedFiles) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"g1", "x+1;2*y1;"}, {"long", ";" + std::string(260, 'x') + ";"}};
    // Save under f1; load g1 (y and y1 from the file, confirmed in the dialog); a file too long.
    ScreenRun run = RunHeadless(Program,
                                Enter + NewFunction("x^2-2") + "key Right\nkey Down 2\nkey Enter\n"
                                "snap save\ntype f1\nkey Enter\n"
                                "key Up\nkey Enter\ntype g1\nkey Enter\nkey Enter\nkey Enter\nsnap loaded\n"
                                "key Right\nkey Down\nkey Enter\ntype long\nkey Enter\nsnap long\nkey Enter\n" +
                                Settle + "snap after\n",
                                options);
    Snapshot save = run.Snap("save");
    ASSERT_TRUE(save.valid) << run.output;
    EXPECT_TRUE(save.Contains(" Save as (optionally add the directory)? ")) << save.Text();
    EXPECT_EQ(run.ReadFile("f1"), ";x^2-2;");
    Snapshot loaded = run.Snap("loaded");
    ASSERT_TRUE(loaded.valid);
    ExpectText(loaded, 1, 20, " y= 2*y1", RedOnGrey);
    ExpectText(loaded, 1, 21, " y1= x+1", RedOnGrey);
    Snapshot tooLong = run.Snap("long");
    ASSERT_TRUE(tooLong.valid);
    auto [col, row] = tooLong.Find(" Wrong file format!");
    ASSERT_EQ(col, 1) << tooLong.Text();
    EXPECT_EQ(tooLong.Attr(2, row), RedOnGrey);
    // The function of g1 stays the chapter's.
    Snapshot after = run.Snap("after");
    ASSERT_TRUE(after.valid);
    ExpectText(after, 1, 20, " y= 2*y1", RedOnGrey);
}

TEST(FunctionFiles, CurveRoundTripIsBitExact) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    const std::string curve = "2+t;sin(t);cos(t)*y1;";
    options.files = {{"c1", curve}};
    // Load c1 (y, then x, then y1 confirmed in the dialog), then save it as c2.
    ScreenRun run = RunHeadless(Program,
                                Enter + "key Down\nkey Enter\ntype c1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                                "snap loaded\nkey Right\nkey Down 2\nkey Enter\ntype c2\nkey Enter\n" + Settle +
                                "snap saved\n",
                                options);
    Snapshot loaded = run.Snap("loaded");
    ASSERT_TRUE(loaded.valid) << run.output;
    ExpectText(loaded, 1, 20, " y= sin(t)", RedOnGrey);
    ExpectText(loaded, 1, 21, " x= cos(t)*y1", RedOnGrey);
    ExpectText(loaded, 1, 22, " y1= 2+t", RedOnGrey);
    EXPECT_TRUE(run.HasSnap("saved"));
    EXPECT_EQ(run.ReadFile("c2"), curve);
}

// A disk that takes 2 bytes: the new file cannot be written, and none is left behind.
TEST(FunctionFiles, FailedWriteIsReportedInRed) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.fileSizeLimit = 2;
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^2-2") + "key Right\nkey Down 2\nkey Enter\n"
                                                 "type full.fun\nkey Enter\nsnap failed\n",
                                options);
    Snapshot failed = run.Snap("failed");
    ASSERT_TRUE(failed.valid) << run.output;
    auto [col, row] = failed.Find(" The file full.fun could not be written!");
    ASSERT_EQ(col, 1) << failed.Text();
    EXPECT_EQ(failed.Attr(2, row), RedOnGrey);
    EXPECT_TRUE(std::filesystem::is_empty(run.folder));
}

}  // namespace
