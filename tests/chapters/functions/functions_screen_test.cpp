// Screen tests of the chapter "Functions" on the real tessmars, headless: the menu, the function
// dialog, the graph, the root searches, function files and the way back to the main menu.
#include <gtest/gtest.h>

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
