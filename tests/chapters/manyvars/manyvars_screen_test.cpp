// Screen tests of the chapter "Many variables" on the real tessmars, headless: the chapter menu,
// the functions task with minimisation and print-out, the regression with a data file and the
// linear statement, data-file errors, typed points, a system of equations and the way back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/chapters/manyvars/manyvars_screen_script.h"

namespace {

// Text attributes keep the background in the high nibble and the foreground in the low one, so
// 0x71 is colour 1 on colour 7.
constexpr uint8_t ItemNormal = 0x71;     // blue on light grey
constexpr uint8_t ItemHighlight = 0x1F;  // white on blue

// The first snapshot is taken before any key is sent, so it shows the item on which the chapter
// opens. ChapterItem(6) then starts with Home, which makes its count of Down keys independent of
// that item.
TEST(ManyVariablesMenu, LayoutAndTheWayBackToTheMainMenu) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + "snap menu\n" + ChapterItem(6) + "snap main\n");
    Snapshot s = run.Snap("menu");
    // A missing snapshot ends the test here, since the checks below would say nothing about the
    // screen. The program's output is added to the message because it can tell where the script
    // stopped.
    ASSERT_TRUE(s.valid) << run.output;
    const char* items[] = {" Regression (by deviance)                   ", " Regression (by sum of absolute differences)",
                           " Functions                                  ", " Nonlinear equations and systems            ",
                           " Space curves                               ", " Main menu                                  "};
    for (int i = 1; i <= 6; ++i) {
        // Items stand on every second row: item 1 on row 9, item 6 on row 19. The texts are padded
        // to the full 44 columns, so leftovers of another screen behind a short title would be
        // noticed too.
        EXPECT_EQ(s.Chars(19, 7 + 2 * i, 44), items[i - 1]) << s.Text();
        EXPECT_EQ(s.Attr(19, 7 + 2 * i), i == 3 ? ItemHighlight : ItemNormal) << i;
    }
    // 218 is the upper left corner in code page 437. It stands two columns to the left of the
    // first item and two rows above it.
    EXPECT_EQ(s.Char(17, 7), 218);  // the frame of the window
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 17, 14), "Many variables");
    EXPECT_EQ(main.Attr(4, 19), MenuInverse);  // the item after "Many variables"
}

// The functions menu with x^2+y^2-2*x+4*y+8 typed (2 variables).
const std::string TypedFunction = ChapterItem(3) + Key("Enter") + Settle + Type("2") + Key("Enter") +
                                  Type("x^2+y^2-2*x+4*y+8") + Key("Enter") + Settle;

// In the functions menu the selection opens on "Input", the fifth item, so one Up reaches
// "Minimization", the fourth. No function has been typed at that point.
TEST(ManyVariablesFunctions, MinimisationRefusedWithoutAFunction) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + ChapterItem(3) + "snap menu\n" + Key("Up") + Key("Enter") + Settle +
                                             "snap still\n");
    Snapshot s = run.Snap("menu");
    ASSERT_TRUE(s.valid) << run.output;
    const char* items[] = {"Graphics", "Double integral", "Derivatives", "Minimization", "Input",
                           "Load function", "Save function", "Read directory", "Menu \x18"};
    // Item i stands on row 2 + i, so "Minimization" is on row 6 and "Input" on row 7. The compared
    // length comes from each text, so the blanks behind it are not checked.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(s.Chars(31, 2 + i, static_cast<int>(std::string(items[i - 1]).size())), items[i - 1]);
    // Enter on "Minimization" is not taken: the selection starts again on "Input".
    Snapshot still = run.Snap("still");
    ASSERT_TRUE(still.valid);
    // The colour is compared with that of the first snapshot instead of a constant. The next check
    // shows that row 6 has another colour, so the highlight has not stayed on "Minimization".
    EXPECT_EQ(still.Attr(31, 7), s.Attr(31, 7));
    EXPECT_NE(still.Attr(31, 6), still.Attr(31, 7));
    EXPECT_FALSE(still.Contains("START VALUES"));
}

// The function equals (x-1)^2+(y+2)^2+3, so its minimum is 3 at x = 1, y = -2. The typed start x =
// 1, y = 2 gives F = 19, so the search has to move y to get there.
TEST(ManyVariablesFunctions, TypedStartValuesReachTheMinimumAndPrint) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // At the start-value question the first "1" chooses typed input and needs no Enter; the values
    // 1 and 2 follow, each with its own. SnapRunning has to stand before Finish, because after the
    // idle the search is over and its legend gone. The rest prints the results, returns to the
    // functions menu, where two Up lead from "Input" to "Derivatives", and leaves the chapter.
    const std::string script = Enter + TypedFunction + Key("Up") + Key("Enter") + Settle + "snap start\n" + Type("1") +
                               Type("1") + Key("Enter") + Type("2") + Key("Enter") + SnapRunning + Finish + "snap results\n" +
                               Key("Down", 3) + Key("Enter") + Settle + Key("Home") + Key("Enter") + Settle +
                               Key("Up", 2) + Key("Enter") + Settle + "snap derivatives\n" + Key("End") + Key("Enter") +
                               Settle + ChapterItem(6) + "snap main\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot start = run.Snap("start");
    ASSERT_TRUE(start.valid) << run.output;
    ExpectContains(start, " START VALUES:  Automatical choice  0");
    ExpectContains(start, "                Input               1");
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid);
    // Searching for the text up to the fifth decimal leaves open what follows it on the screen.
    ExpectContains(r, " x= 1.00000");
    ExpectContains(r, " y= -2.00000");
    ExpectContains(r, " F= 3.00000000");
    ExpectContains(r, "  Function to minimize:");
    ExpectContains(r, "F= x^2+y^2-2*x+4*y+8");
    // The legend while the search runs: derivatives exist, so the key U is offered.
    Snapshot running = run.Snap("running");
    ASSERT_TRUE(running.valid);
    ExpectContains(running, " Each 50. iteration is shown!");
    ExpectContains(running, " Key \"M\":    Actual values and menu");
    ExpectContains(running, " Key \"U\":    Pattern ==> Gradient");
    for (const char* item : {" Menu \x18             ", " Save function      ", " New start values   ",
                             " Show results       ", " Print results      ", " Continuation       "})
        ExpectContains(r, item);
    // The switch between deviance and absolute differences belongs to the regressions; a plain
    // function has no data points to measure against.
    EXPECT_FALSE(r.Contains(" DEV ==> SAD        "));
    const std::string printed = run.Printer();
    // The report is compared as one piece, so the order of its parts, the blank lines and the CR
    // LF line ends count as well. Unlike the screen check above, it fixes x and y to six decimals.
    EXPECT_NE(printed.find("\r\n RESULTS:\r\n\r\n F= x^2+y^2-2*x+4*y+8\r\n\r\n x= 1.000000\r\n y= -2.000000\r\n\r\n"
                           " MIN. F= 3.00000000\r\n"),
              std::string::npos)
        << printed;
    Snapshot d = run.Snap("derivatives");
    ASSERT_TRUE(d.valid);
    ExpectContains(d, "F  = x^2+y^2-2*x+4*y+8");
    // Just the left sides are looked for, so the test does not depend on how the program writes or
    // simplifies the derivatives.
    ExpectContains(d, " F'x= ");
    ExpectContains(d, " F'y= ");
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Attr(4, 19), MenuInverse);
}

// Regression by deviance: load the seven points, leave the data menu, "Input", "linear".
std::string LoadSevenPoints() {
    // Must be sent in the chapter menu, and the run needs pts.dat among its files. One Up leads
    // from the item on which the data menu opens to loading. The last Enter closes the message
    // about the file, so the keys end in the data menu and the caller goes on from there.
    return ChapterItem(1) + Key("Up") + Key("Enter") + Settle + Type("pts.dat") + Key("Enter") + Settle + "snap loaded\n" +
           Key("Enter") + Settle;
}

TEST(ManyVariablesRegression, LinearStatementFitsAndPrints) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    options.files = {{"pts.dat", DataFileBytes(SevenPoints)}};
    // End, Enter leaves the data menu, Enter takes "Input", and Up, Enter answers the linearity
    // question with "linear". After the 3, the first of the five Enter confirms the count and the
    // others accept what the program offers, which gives the model u+v*x+w*x^2. Two Esc lead out
    // of the graph before the results menu gets keys again.
    const std::string script = Enter + LoadSevenPoints() + "snap data\n" + Key("End") + Key("Enter") + Settle +
                               "snap model\n" + Key("Enter") + Settle + "snap linearity\n" + Key("Up") + Key("Enter") +
                               Settle + "snap statement\n" + Type("3") + Key("Enter", 5) + Settle + "snap fit\n" +
                               Key("End") + Key("Enter") + Settle + "snap graph\n" + Key("Esc") + Settle + Key("Esc") +
                               Settle + Key("Up", 4) + Key("Enter") + Settle + Key("Home") + Key("Enter") + Settle +
                               ChapterItem(6) + "snap main\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot loaded = run.Snap("loaded");
    ASSERT_TRUE(loaded.valid) << run.output;
    ExpectContains(loaded, " The file pts.dat contains 7 points.");
    Snapshot data = run.Snap("data");
    ASSERT_TRUE(data.valid);
    ExpectContains(data, " Show / change data  ");
    Snapshot model = run.Snap("model");
    ASSERT_TRUE(model.valid);
    ExpectContains(model, "y= U+V*EXP(W*x)     Mitscherlich function");
    ExpectContains(model, "y= U*EXP(V*EXP(W*x))  Gompertz function");
    ExpectContains(model, "y= U/(1+V*EXP(W*x))   Logistic function");
    EXPECT_EQ(model.Chars(7, 6, 15), "y= U+V*EXP(W*x)");  // column 3, row 2 of the window (5, 5)
    Snapshot lin = run.Snap("linearity");
    ASSERT_TRUE(lin.valid);
    ExpectContains(lin, "With respect to the regression coeff. your function is");
    ExpectContains(lin, "nonlinear");
    Snapshot st = run.Snap("statement");
    ASSERT_TRUE(st.valid);
    ExpectContains(st, " f(y)=u*f1(x)+v*f2(x)+w*f3(x)+z*f4(x)+p*f5(x)+q*f6(x)+s*f7(x)+t*f8(x)");
    // The general formula above lists eight terms, but the question allows seven, which is also
    // the number of points loaded.
    ExpectContains(st, " How many regression coefficients? (max.7)? ");
    // Coefficients, deviance and B as numpy's least squares give them (reference_values.txt).
    Snapshot fit = run.Snap("fit");
    ASSERT_TRUE(fit.valid);
    ExpectContains(fit, " u= 1.27185621");
    ExpectContains(fit, " v= 0.85162368");
    ExpectContains(fit, " w= 0.79623146");
    ExpectContains(fit, " Deviance:");
    // DEV is the sum of the squared residuals. At x = 0, for example, the fit gives 1.27186
    // against 1.2 in the file, which adds about 0.00516.
    ExpectContains(fit, " DEV=0.12098891");
    ExpectContains(fit, " Coefficient of determination:");
    // B is 1 - DEV / (sum of squared distances of y from its mean). The seven y values have the
    // mean 45/7 and the sum 205.594286, so B = 1 - 0.12098891/205.594286 = 0.99941152.
    ExpectContains(fit, " B=  0.99941152");
    ExpectContains(fit, "y= u+v*x+w*x^2");
    ExpectContains(fit, " Graph. represent.  ");
    Snapshot graph = run.Snap("graph");
    EXPECT_TRUE(graph.Graphics());
    const std::string printed = run.Printer();
    // The printer rounds the coefficients to six decimals, 0.85162368 becoming 0.851624, while DEV
    // and B keep eight.
    EXPECT_NE(printed.find(" RESULTS:\r\n\r\n y= u+v*x+w*x^2\r\n\r\n u= 1.271856\r\n v= 0.851624\r\n w= 0.796231\r\n\r\n"
                           " DEV=0.12098891\r\n B=   0.99941152\r\n"),
              std::string::npos)
        << printed;
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Attr(4, 19), MenuInverse);
}

// Three bad files are loaded one after the other in a single run, which also shows that the data
// menu still takes keys after each refusal.
TEST(ManyVariablesData, FileErrorsAndQuitWithoutData) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    // The 84 bytes of seven records are cut to two whole records of 12 bytes and one byte of a
    // third. Two points would be enough for a regression, so it is the incomplete record that has
    // to cause the refusal.
    std::string shortFile = DataFileBytes(SevenPoints).substr(0, 25);
    options.files = {{"one.dat", DataFileBytes({{1, 2}})}, {"short.dat", shortFile}, {"empty.dat", ""}};
    const std::string load = Key("Up") + Key("Enter") + Settle;
    // Unlike a successful load, a refused one needs no Enter to close its message: the next load,
    // or the Down, Enter that quits, follows directly.
    const std::string script = Enter + ChapterItem(1) + load + Type("one.dat") + Key("Enter") + Settle + "snap one\n" +
                               load + Type("short.dat") + Key("Enter") + Settle + "snap short\n" + load +
                               Type("empty.dat") + Key("Enter") + Settle + "snap empty\n" + Key("Down") +
                               Key("Enter") + Settle + "snap back\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot one = run.Snap("one");
    ASSERT_TRUE(one.valid) << run.output;
    ExpectContains(one, " Only 1 point!");
    Snapshot sh = run.Snap("short");
    ASSERT_TRUE(sh.valid);
    ExpectContains(sh, " Wrong format of data!");
    Snapshot em = run.Snap("empty");
    ASSERT_TRUE(em.valid);
    // Zero bytes hold no broken record, yet an empty file gets the format message and not the one
    // about too few points.
    ExpectContains(em, " Wrong format of data!");
    // " Quit menu      " without valid data: back to the chapter menu, no model menu.
    Snapshot back = run.Snap("back");
    ASSERT_TRUE(back.valid);
    ExpectContains(back, " Regression (by deviance)");
    EXPECT_FALSE(back.Contains("Mitscherlich"));
}

TEST(ManyVariablesData, TypedPointsWithEqualXAreRefused) {
    SKIP_WITHOUT_PROGRAM();
    // The second point repeats x = 1 with another y, 5 instead of 2. Esc then ends the input with
    // two points, the required minimum, so their number cannot be the reason for the refusal.
    const std::string point = Type("1") + Key("Enter") + Type("2") + Key("Enter");
    const std::string script = Enter + ChapterItem(1) + Key("Enter") + Settle + "snap typing\n" + point +
                               Type("1") + Key("Enter") + Type("5") + Key("Enter") + Key("Esc") + Settle +
                               "snap refused\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot t = run.Snap("typing");
    ASSERT_TRUE(t.valid) << run.output;
    ExpectContains(t, " Input of the points (min.: 2, max.: 150):     ESC = Terminate input");
    ExpectContains(t, " POINT:");
    ExpectContains(t, "  1: X=");
    Snapshot r = run.Snap("refused");
    ASSERT_TRUE(r.valid);
    ExpectContains(r, " Data error!");
    ExpectContains(r, " Load data      ");
}

TEST(ManyVariablesEquations, SystemSolvedFromTypedStartValues) {
    SKIP_WITHOUT_PROGRAM();
    // "x+y" has no equals sign and is refused, but stays in the input line, so three Backspace
    // must clear it before the next text. An Enter on an empty line ends the list of equations.
    // After the "1" for typed start values, the two Enter accept the values offered for x and y.
    const std::string script = Enter + ChapterItem(4) + Type("2") + Key("Enter") + Settle + "snap equations\n" +
                               Type("x+y") + Key("Enter") + Settle + "snap faulty\n" + Key("Backspace", 3) +
                               Type("2*x+y=3") + Key("Enter") + Type("x-y=0") + Key("Enter") + Key("Enter") + Settle +
                               "snap start\n" + Type("1") + Key("Enter") + Key("Enter") + Finish + "snap results\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot e = run.Snap("equations");
    ASSERT_TRUE(e.valid) << run.output;
    ExpectContains(e, " Give Your (max. 8) equations:         END = ENTER only");
    ExpectContains(e, " 1. equation:");
    Snapshot f = run.Snap("faulty");
    ASSERT_TRUE(f.valid);
    // The spelling is that of the program's message and has to stay as it is.
    ExpectContains(f, " I cann`t see any eqation!");
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid);
    // Each equation becomes the square of left side minus right side, and a right side of 0 is
    // dropped. The sum is 0 exactly where both equations hold: x = y turns 2*x+y = 3 into 3*x = 3.
    ExpectContains(r, "F= (2*x+y-3)^2+(x-y)^2");
    ExpectContains(r, " x= 1.00000");
    ExpectContains(r, " y= 1.00000");
    ExpectContains(r, " F= 0.00000000");
    EXPECT_FALSE(r.Contains(" No solution found!"));
}

// A negative exponent on the right side keeps its sign when the equation becomes a square:
// x = y^-1 and y = 2^-1 have the solution x = 2, y = 0.5.
TEST(ManyVariablesEquations, NegativeExponentsOnTheRightSide) {
    SKIP_WITHOUT_PROGRAM();
    const std::string script = Enter + ChapterItem(4) + Type("2") + Key("Enter") + Settle + Type("x=y^-1") +
                               Key("Enter") + Type("y=2^-1") + Key("Enter") + Key("Enter") + Settle +
                               // Start values typed: x = 1, y = 1.
                               Type("1") + Type("1") + Key("Enter") + Type("1") + Key("Enter") + Finish +
                               "snap results\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid) << run.output;
    // If the minus in the exponents were turned round as well, the equations would read x = y and
    // y = 2. The result would still have x = 2, so the check of y = 0.5 is the one that tells the
    // two apart.
    ExpectContains(r, "F= (x-y^-1)^2+(y-2^-1)^2");
    ExpectContains(r, " x= 2.00000");
    ExpectContains(r, " y= 0.50000");
    ExpectContains(r, " F= 0.00000000");
}

}  // namespace
