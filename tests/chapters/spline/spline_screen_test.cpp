// Screen tests of the chapter "Spline functions" on the real tessmars, headless: entry screen,
// typed and loaded points, the edit dialog, the mode and weights menus, reports on the screen
// and the printer, the graph with the weight editor, saving, and the way back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen and into the chapter (item 7 of the main menu).
const std::string Enter = MainMenuItem(7);
// " Input of data  " (preselected in the load-data menu), the points, Esc at the next X.
std::string TypePoints(const std::vector<std::pair<std::string, std::string>>& points) {
    std::string s = "key Enter\n";
    for (const auto& [x, y] : points) s += "type " + x + "\nkey Enter\ntype " + y + "\nkey Enter\n";
    return s + "key Esc\n";
}
const std::vector<std::pair<std::string, std::string>> Zigzag = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}};
// From the data menu: " Quit menu           " (preselected) starts the calculation; Enter takes
// the mode preselected in the mode menu.
const std::string QuitDataMenu = "key Enter\n";
const std::string Interpolation = "key Enter\n";

// A point marker (7 x 7 blue pixels) around (x, y); curves drawn later may cover its middle.
bool MarkerAt(const PngPixels& png, int x, int y) {
    int blue = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) blue += png.At(x + dx, y + dy) == 0x0000AAu;
    return blue >= 20;
}

std::string Dump(const Snapshot& s) { return "\n" + s.Text(); }

// The main menu is back with the item after "Spline functions" highlighted.
void ExpectMainMenuAfterChapter(const Snapshot& s) {
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.Chars(4, 15, 16), "Spline functions") << Dump(s);
    EXPECT_EQ(s.Attr(4, 17), MenuInverse) << Dump(s);
}

std::string Records(const std::vector<std::pair<long double, long double>>& points) {
    std::string bytes;
    for (const auto& [x, y] : points) {
        const Real48 rx = x, ry = y;
        bytes.append(reinterpret_cast<const char*>(rx.bytes.data()), 6);
        bytes.append(reinterpret_cast<const char*>(ry.bytes.data()), 6);
    }
    return bytes;
}

TEST(SplineChapter, EntryScreenAndQuitOfTheLoadMenuReturnToTheMainMenu) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"points.dat", Records({{1, 2}})}};
    // " Read directory " lists the folder, then the entry screen and its menu come back.
    ScreenRun run = RunHeadless(Program, Enter + "snap entry\nkey Up 2\nkey Enter\nsnap dir\nkey Enter\n" + Settle +
                                             "snap again\nkey Down\nkey Enter\n" + Settle + "snap main\n",
                                options);
    Snapshot s = run.Snap("entry");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 2, " REFERENCES:", 0x61);
    ExpectText(s, 1, 4, " The natural SPLINE funktion of third degree and (for comparison)", BlueOnGrey);
    ExpectText(s, 1, 13, " is token into consideration.");
    const char* items[] = {" Read directory ", " Load data      ", " Input of data  ", " Quit menu      "};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.Contains(items[i])) << items[i] << Dump(s);
    Snapshot dir = run.Snap("dir");
    EXPECT_TRUE(dir.Contains(" points.dat")) << Dump(dir);
    Snapshot again = run.Snap("again");
    EXPECT_TRUE(again.Contains(" REFERENCES:") && again.Contains(" Load data      ")) << Dump(again);
    ExpectMainMenuAfterChapter(run.Snap("main"));
}

TEST(SplineChapter, TypedPointsAreSortedAndTooFewOpenTheEditDialog) {
    SKIP_WITHOUT_PROGRAM();
    const std::string script = Enter + TypePoints({{"3", "1"}, {"1", "2"}, {"2", "0"}, {"1", "5"}}) +
                               "snap edit\nkey Enter\ntype 4\nkey Enter\ntype 3\nkey Enter\nsnap added\n"
                               "key Enter\nsnap data\n" + QuitDataMenu + Interpolation + "key Down\nkey Enter\nsnap report\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot s = run.Snap("edit");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 1, "         X        Y", RedOnGrey);
    ExpectText(s, 1, 2, "  1:   1.0000    2.0000");
    ExpectText(s, 1, 3, "  2:   2.0000    0.0000");
    ExpectText(s, 1, 4, "  3:   3.0000    1.0000");
    ExpectText(s, 1, 5, " You have only 3 points!", RedOnGrey);
    ExpectText(s, 1, 6, " Add 1 points!", RedOnGrey);
    // " Add data           " is preselected.
    const auto [col, row] = s.Find(" Add data           ");
    ASSERT_NE(col, 0) << Dump(s);
    EXPECT_NE(s.Attr(col, row), s.Attr(col, row + 1));
    EXPECT_TRUE(run.Snap("added").Contains(" NEW: X=4")) << Dump(run.Snap("added"));
    EXPECT_TRUE(run.Snap("data").Contains(" Show / change data  "));
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    EXPECT_TRUE(report.Contains(" 1 <= X <= 2 :")) << Dump(report);
    EXPECT_TRUE(report.Contains(" 3 <= X <= 4 :"));
    EXPECT_TRUE(report.Contains(" X > 4 :"));
}

TEST(SplineChapter, InterpolationReportsValuesPrintsAndQuits) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    const std::string script = Enter + TypePoints(Zigzag) + "snap data\n" + QuitDataMenu + "snap mode\n" + Interpolation +
                               "snap menu\nkey Down\nkey Enter\nsnap spline\ntype 0.5\nkey Enter\nkey Enter\nsnap value\n"
                               "key Esc\nkey Down 2\nkey Enter\nsnap lagrange\ntype 4\nkey Enter\ntype 1E18\nkey Enter\n"
                               "snap lvalue\nkey Esc\nkey Up\nkey Enter\nsnap printed\nkey Home\nkey Enter\n" + Settle +
                               "snap main\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot mode = run.Snap("mode");
    ASSERT_TRUE(mode.valid) << run.output;
    ExpectText(mode, 8, 6, "Interpolation");
    ExpectText(mode, 8, 8, "Fitting");
    ExpectText(mode, 8, 10, "Quit");
    Snapshot menu = run.Snap("menu");
    const char* items[] = {" Quit                       ", " Data menu                  ",
                           " Interpolation / Fitting    ", " Print results              ",
                           " Graphical representation   ", " Spline / values            ",
                           " Lagrange / values          "};
    for (int i = 0; i < 7; ++i) ExpectText(menu, 26, 4 + i, items[i], i == 4 ? -1 : 0x1F);
    EXPECT_NE(menu.Attr(26, 8), 0x1F);  // " Graphical representation   " is preselected
    EXPECT_EQ(menu.Char(23, 12), 192) << Dump(menu);  // the frame's bottom row
    Snapshot spline = run.Snap("spline");
    ASSERT_TRUE(spline.valid);
    // Zigzag by hand: c2 = -2, c3 = 2, b1 = 5/3, d1 = -2/3; the first piece has no square term.
    ExpectText(spline, 1, 2, " SPLINE:");
    ExpectText(spline, 1, 4, " X < 0 :");
    ExpectText(spline, 1, 5, " 1.66667*(X-0) +0");
    ExpectText(spline, 1, 7, " -2/3*(X-0)^3 +1.66667*(X-0) +0");
    ExpectText(spline, 1, 9, " 1.33333*(X-1)^3 -2*(X-1)^2 -1/3*(X-1) +1");
    ExpectText(spline, 1, 11, " -2/3*(X-2)^3 +2*(X-2)^2 -1/3*(X-2) +0");
    ExpectText(spline, 1, 13, " 1.66667*(X-3) +1");
    ExpectText(spline, 1, 15, " Calculation of function values:      ", BlueOnGrey);
    ExpectText(spline, 39, 15, " ESC = End", RedOnGrey);
    Snapshot value = run.Snap("value");
    ExpectText(value, 1, 17, "   y= 0.75");
    ExpectText(value, 1, 19, "   y= 0");  // Enter alone is x = 0
    Snapshot lagrange = run.Snap("lagrange");
    ExpectText(lagrange, 1, 3, " LAGRANGE:");
    ExpectText(lagrange, 1, 5, " y= 2/3*x^3-3*x^2+3.33333*x");
    ExpectText(lagrange, 1, 8, " (0 <= x <= 3)");
    Snapshot lvalue = run.Snap("lvalue");
    ExpectText(lvalue, 1, 10, "   y= 8");
    ExpectText(lvalue, 1, 12, "   y= Calculation impossible!");
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" SPLINE:\r\n\r\n X < 0 :\r\n 1.66667*(X-0) +0\r\n\r\n 0 <= X <= 1 :\r\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find(" LAGRANGE:\r\n\r\n y= 2/3*x^3-3*x^2+3.33333*x\r\n"), std::string::npos) << printed;
    ExpectMainMenuAfterChapter(run.Snap("main"));
}

TEST(SplineChapter, FittingWithEditedWeightsPrintsTheSmoothingSpline) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // Fitting, " Change weighting factors": weights 2,5 then Enter, 0, '.', letters: only the first
    // changes. Then Fitting again with " Calculation", print results, print data.
    const std::string script =
        Enter + TypePoints({{"-2", "4"}, {"1", "1"}, {"2", "4"}, {"3", "9"}}) + QuitDataMenu +
        "key Down\nkey Enter\nsnap weights\nkey Up\nkey Enter\nsnap editor\ntype 2,5\nsnap typed\nkey Enter\n"
        "key Enter\ntype 0\nkey Enter\ntype .ab\nkey Enter\nsnap edited\n" + Settle +
        "key Enter\nkey Enter\nkey Enter\nsnap menu\nkey Enter\nsnap fitgraph\nkey Esc\nkey Enter\nkey Up\nkey Enter\nkey Up 3\nkey Enter\nkey Up 3\nkey Enter\n"
        "key Enter\nsnap data\nkey Home\nkey Enter\n" + Settle + "snap main\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot weights = run.Snap("weights");
    ASSERT_TRUE(weights.valid) << run.output;
    ExpectText(weights, 21, 8, "Menu", 0x24);
    ExpectText(weights, 21, 9, "Show weighting factors", 0x24);
    ExpectText(weights, 21, 10, "Change weighting factors", 0x24);
    ExpectText(weights, 21, 11, "Calculation");
    EXPECT_NE(weights.Attr(21, 11), 0x24);  // preselected
    ASSERT_TRUE(run.HasSnap("editor"));
    EXPECT_TRUE(run.Snap("editor").Graphics());
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("typed"), png));
    // The first point (-2, 4) shows "W" instead of its marker; the second (1, 1) its blue marker.
    // x range -2.4 .. 3.3, y range 0.7 .. 9.9.
    const int px2 = static_cast<int>(50 + 500 * (1 + 2.4) / 5.7 + 0.5), py2 = static_cast<int>(450 - 400 * (1 - 0.7) / 9.2 + 0.5);
    EXPECT_TRUE(MarkerAt(png, px2, py2));
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_EQ(menu.Char(23, 11), 192) << Dump(menu);  // six items: the frame ends one row higher
    EXPECT_FALSE(menu.Contains(" Lagrange / values"));
    // The graph from the chapter menu has its key part, not the weight editor, although the last
    // choice of the weights menu was " Change weighting factors".
    ASSERT_TRUE(ReadPngPixels(run.PngPath("fitgraph"), png));
    int brown = 0, red = 0;
    for (int y = 451; y <= 459; ++y)
        for (int x = 552; x < 640; ++x) brown += png.At(x, y) == 0xAA5500u;  // "g grid"
    for (int y = 460; y <= 468; ++y)
        for (int x = 10; x < 70; ++x) red += png.At(x, y) == 0xAA0000u;  // "Weight:"
    EXPECT_GT(brown, 0);
    EXPECT_EQ(red, 0);
    // Reference (make_reference.py's minimisation, weights 2.5, 1, 1, 1): a = 3.75107, 2.30246,
    // 4.50665, 7.8132; b1 = -1.41634.
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" -1.41634*(X+2) +3.75107\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" 3.50435*(X-3) +7.8132\r\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("LAGRANGE"), std::string::npos);
    EXPECT_NE(printed.find("DATA:\r\n\r\n         X              Y              WEIGHTS\r\n"
                           "  1:   -2.000000    4.000000  2.50\r\n  2:    1.000000    1.000000  1.00\r\n"),
              std::string::npos)
        << printed;
    ExpectMainMenuAfterChapter(run.Snap("main"));
}

TEST(SplineChapter, LoadedFilesTooLongBrokenOrMissing) {
    SKIP_WITHOUT_PROGRAM();
    std::vector<std::pair<long double, long double>> many;
    for (int i = 120; i >= 1; --i) many.emplace_back(i, i * 0.25L);
    RunOptions options;
    options.files = {{"many", Records(many)}, {"short", Records({{1, 2}}) + "x"}};
    const std::string load = "key Up\nkey Enter\n";  // " Load data      "
    const std::string script = Enter + load + "type nofile\nkey Enter\nsnap missing\nkey Enter\n" + Settle + load +
                               "type short\nkey Enter\nsnap broken\nkey Enter\n" + Settle + load +
                               "type many\nkey Enter\nsnap many\nkey Enter\n" + Settle +
                               "key Up 5\nkey Enter\nsnap list\nkey Enter\n" + Settle + "snap list2\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot missing = run.Snap("missing");
    ASSERT_TRUE(missing.valid) << run.output;
    EXPECT_TRUE(missing.Contains(" The file nofile is not found!")) << Dump(missing);
    Snapshot broken = run.Snap("broken");
    const auto [col, row] = broken.Find(" Wrong format of data!");
    ASSERT_NE(col, 0) << Dump(broken);
    EXPECT_EQ(broken.Attr(col + 1, row), RedOnGrey);
    Snapshot loaded = run.Snap("many");
    EXPECT_TRUE(loaded.Contains(" The file many contains 120 points.")) << Dump(loaded);
    EXPECT_TRUE(loaded.Contains(" Warning! Only the first 100 points will be considered!"));
    // " Show / change data  ": the first 100 records, sorted (the file runs from 120 down to 1,
    // so its first 100 are 120..21).
    Snapshot list = run.Snap("list");
    ExpectText(list, 1, 2, "  1:  21.0000    5.2500") ;
    ExpectText(list, 67, 25, "PRESS ANY KEY", 0xF5);
    Snapshot list2 = run.Snap("list2");
    EXPECT_TRUE(list2.Contains(" 48:  68.0000   17.0000")) << Dump(list2);
}

TEST(SplineChapter, EditDialogErasesAndABrokenFileKeepsThePoints) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"short", Records({{7, 7}, {8, 8}}) + "xyz"}};
    const std::string script =
        Enter + TypePoints({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}}) +
        // " Show / change data  ", " Erase data         " point 2, then " Reduce sample size " (not
        // offered with 4 points), then " No change          ".
        "key Up 5\nkey Enter\nsnap list\nkey Up 2\nkey Enter\ntype 2\nkey Enter\nsnap erased\n"
        "key Up 4\nkey Enter\nsnap reduce\nkey Enter\n"
        // " New data            ": a broken file, then Quit; then Input with Esc at the first X.
        "key Up\nkey Enter\nkey Up\nkey Enter\ntype short\nkey Enter\nkey Enter\n" + Settle +
        "key Down\nkey Enter\nkey Up\nkey Enter\nkey Enter\nkey Esc\n"
        "key Up 5\nkey Enter\nsnap after\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot list = run.Snap("list");
    ASSERT_TRUE(list.valid) << run.output;
    ExpectText(list, 1, 6, "  5:   5.0000    5.0000");
    Snapshot erased = run.Snap("erased");
    EXPECT_TRUE(erased.Contains(" Number of the point to kill? 2")) << Dump(erased);
    EXPECT_FALSE(run.Snap("reduce").Contains(" New sample size")) << Dump(run.Snap("reduce"));
    Snapshot after = run.Snap("after");
    ASSERT_TRUE(after.valid);
    ExpectText(after, 1, 2, "  1:   1.0000    1.0000");
    ExpectText(after, 1, 3, "  2:   3.0000    3.0000");
    ExpectText(after, 1, 4, "  3:   4.0000    4.0000");
    ExpectText(after, 1, 5, "  4:   5.0000    5.0000");
    EXPECT_FALSE(after.Contains("  5:"));
}

TEST(SplineChapter, SavedPointsAreRecordsOfXAndY) {
    SKIP_WITHOUT_PROGRAM();
    const std::string script = Enter + TypePoints({{"2", "0.5"}, {"-1", "3"}, {"0", "pi"}, {"4", "-2"}}) +
                               "key Up 4\nkey Enter\ntype pts\nkey Enter\n" + Settle + "snap saved\n";
    ScreenRun run = RunHeadless(Program, script);
    ASSERT_TRUE(run.Snap("saved").valid) << run.output;
    EXPECT_EQ(run.ReadFile("pts"), Records({{-1, 3}, {0, 3.14159265358979323846L}, {2, 0.5}, {4, -2}}));
}

TEST(SplineChapter, WrongValuesAskForACorrection) {
    SKIP_WITHOUT_PROGRAM();
    const std::string script = Enter + "key Enter\ntype 2+\nkey Enter\nsnap wrong\ntype 1\nkey Enter\nsnap right\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot wrong = run.Snap("wrong");
    ASSERT_TRUE(wrong.valid) << run.output;
    EXPECT_TRUE(wrong.Contains(" Correction: ")) << Dump(wrong);
    Snapshot right = run.Snap("right");
    EXPECT_TRUE(right.Contains("Y=")) << Dump(right);
}

TEST(SplineChapter, GraphShowsPointsAndCurvesAndEndsAfterTwoKeys) {
    SKIP_WITHOUT_PROGRAM();
    // Points with X from 1 to 4 and Y from -2 to 3: x range 0.7 .. 4.4, y range -2.4 .. 3.3.
    const std::string script = Enter + TypePoints({{"1", "-2"}, {"2", "3"}, {"3", "0"}, {"4", "1"}}) + QuitDataMenu +
                               Interpolation + "key Enter\nsnap graph\ntype s\nsnap square\ntype +\nsnap magnified\nkey Esc\nsnap still\n"
                               "key Enter\nsnap menu\n";
    ScreenRun run = RunHeadless(Program, script);
    ASSERT_TRUE(run.HasSnap("graph")) << run.output;
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png));
    auto column = [](long double x) { return static_cast<int>(50 + 500 * (x - 0.7) / 3.7 + 0.5); };
    auto row = [](long double y) { return static_cast<int>(450 - 400 * (y + 2.4) / 5.7 + 0.5); };
    EXPECT_TRUE(MarkerAt(png, column(2), row(3)));
    // The green spline and the red Lagrange curve cross the column halfway between two points.
    bool green = false, red = false;
    for (int y = 50; y <= 450; ++y) {
        green |= png.At(column(2.5), y) == 0x00AA00u;
        red |= png.At(column(2.5), y) == 0xAA0000u;
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
    auto legendHasBlue = [](const PngPixels& p) {
        for (int y = 441; y <= 449; ++y)
            for (int x = 552; x < 640; ++x)
                if (p.At(x, y) == 0x0000AAu) return true;
        return false;
    };
    EXPECT_TRUE(legendHasBlue(png));  // "s scale 1:1"
    // 's' makes the scale 1:1: y from 0 to 4/5 of the x width (2.96); the legend no longer offers it.
    ASSERT_TRUE(ReadPngPixels(run.PngPath("square"), png));
    EXPECT_TRUE(MarkerAt(png, column(4), static_cast<int>(450 - 400 * 1 / 2.96 + 0.5)));
    EXPECT_FALSE(legendHasBlue(png));
    // '+' magnifies y alone, and the 1:1 scale is offered again.
    ASSERT_TRUE(ReadPngPixels(run.PngPath("magnified"), png));
    EXPECT_TRUE(legendHasBlue(png));
    EXPECT_TRUE(run.Snap("still").Graphics());
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.Contains(" Graphical representation   ")) << Dump(menu);
}

// Beside values of 1E15 a 1:1 scale (a y range of 4/5 of the x width, 2.96) cannot be stored: 's'
// leaves the window as it was, the points stay where they were, and the scale is still offered.
TEST(SplineChapter, OneToOneScaleBesideLargeValuesKeepsTheWindow) {
    SKIP_WITHOUT_PROGRAM();
    const std::string script = Enter + TypePoints({{"1", "1E15"}, {"2", "1E15"}, {"3", "1E15"}, {"4", "1E15"}}) +
                               QuitDataMenu + Interpolation + "key Enter\nsnap graph\ntype s\nsnap square\n";
    ScreenRun run = RunHeadless(Program, script);
    // x range 0.7 .. 4.4, y range 0.7E15 .. 1.1E15: the points on row 150.
    auto column = [](long double x) { return static_cast<int>(50 + 500 * (x - 0.7) / 3.7 + 0.5); };
    for (const char* snap : {"graph", "square"}) {
        SCOPED_TRACE(snap);
        PngPixels png;
        ASSERT_TRUE(ReadPngPixels(run.PngPath(snap), png)) << run.output;
        for (int x = 1; x <= 4; ++x) EXPECT_TRUE(MarkerAt(png, column(x), 150)) << x;
        bool legend = false;
        for (int y = 441; y <= 449; ++y)
            for (int x = 552; x < 640; ++x) legend = legend || png.At(x, y) == 0x0000AAu;
        EXPECT_TRUE(legend);  // "s scale 1:1"
    }
}

TEST(SplineChapter, FifteenPointsLagrangeUpToTheTenthAndNoRecalculation) {
    SKIP_WITHOUT_PROGRAM();
    std::vector<std::pair<std::string, std::string>> points;
    for (int k = 1; k <= 15; ++k) points.emplace_back(std::to_string(k), std::to_string(k % 3));
    // Graph, then " Lagrange / values          ", then the data menu left without a change.
    const std::string script = Enter + TypePoints(points) + QuitDataMenu + Interpolation +
                               "key Enter\nsnap graph\nkey Esc\nkey Enter\nkey Down 2\nkey Enter\nsnap lagrange\n"
                               "key Esc\nkey Up 3\nkey Enter\nkey Enter\nsnap menu\nkey Home\nkey Enter\n" + Settle +
                               "snap main\n";
    ScreenRun run = RunHeadless(Program, script);
    ASSERT_TRUE(run.HasSnap("graph")) << run.output;
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png));
    // x range 0.7 .. 16.5: the tenth point is at column 344.
    int redLeft = 0, redRight = 0;
    for (int y = 30; y < 470; ++y) {
        for (int x = 50; x < 340; ++x) redLeft += png.At(x, y) == 0xAA0000u;
        for (int x = 348; x < 640; ++x) redRight += png.At(x, y) == 0xAA0000u;
    }
    EXPECT_GT(redLeft, 0);
    EXPECT_EQ(redRight, 0);
    Snapshot lagrange = run.Snap("lagrange");
    ASSERT_TRUE(lagrange.valid);
    EXPECT_TRUE(lagrange.Contains(" (1 <= x <= 10)")) << Dump(lagrange);
    // Back from the data menu without a change: the chapter menu at once, no mode menu.
    Snapshot menu = run.Snap("menu");
    EXPECT_TRUE(menu.Contains(" Lagrange / values          ")) << Dump(menu);
    ExpectMainMenuAfterChapter(run.Snap("main"));
}

TEST(SplineChapter, DataGraphWithAllYZeroAndTooFewPointsLeftInTheEditDialog) {
    SKIP_WITHOUT_PROGRAM();
    // Three points, all on y = 0: the edit dialog warns; " No change          " leaves it anyway.
    const std::string script = Enter + TypePoints({{"1", "0"}, {"2", "0"}, {"3", "0"}}) +
                               "key Down\nkey Enter\nsnap data\nkey Up 2\nkey Enter\nsnap graph\nkey Enter\n" + Settle +
                               "snap back\n" + QuitDataMenu + Interpolation + "key Down\nkey Enter\nsnap report\n";
    ScreenRun run = RunHeadless(Program, script);
    ASSERT_TRUE(run.HasSnap("graph")) << run.output;
    EXPECT_TRUE(run.Snap("graph").Graphics());
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png));
    // x range 0.7 .. 3.3; the empty y range becomes -1 .. 1, so the points sit on the middle row.
    EXPECT_TRUE(MarkerAt(png, static_cast<int>(50 + 500 * (2 - 0.7) / 2.6 + 0.5), 250));
    EXPECT_TRUE(run.Snap("back").Contains(" Show / change data  "));
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    EXPECT_TRUE(report.Contains(" 2 <= X <= 3 :")) << Dump(report);
}

}  // namespace
