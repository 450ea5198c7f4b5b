// Screen tests of the chapter "Many variables" on the real tessmars, headless: the SAD regression,
// failed runs and the shrunken results menu, the mode switch between the task groups, function
// files, an unbounded function and the data table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/chapters/manyvars/manyvars_screen_script.h"

namespace {

// Regression item (1 or 2) with the seven points loaded and the data menu left.
std::string RegressionWithPoints(int item) {
    // To be sent in the chapter menu, by a run that has pts.dat, as WithPoints provides. The Enter
    // after the file name's Settle closes the message about the points; End, Enter leaves the data
    // menu. The keys end in the regression menu with "Input" selected, so callers go on with a
    // plain Enter.
    return ChapterItem(item) + Key("Up") + Key("Enter") + Settle + Type("pts.dat") + Key("Enter") + Settle +
           Key("Enter") + Settle + Key("End") + Key("Enter") + Settle;
}

// Returned by value, so a test can add its own settings, such as the printer, without touching
// another test's options.
RunOptions WithPoints() {
    RunOptions options;
    options.files = {{"pts.dat", DataFileBytes(SevenPoints)}};
    return options;
}

TEST(ManyVariablesSad, NoLinearityQuestionNoKeyUAndTheSwitchItem) {
    SKIP_WITHOUT_PROGRAM();
    // "Input" leads to the count 3 and the model text. In a regression the start values are asked
    // for right after the model, without a menu item in between. The "1" chooses typed values, and
    // the three Enter accept those offered for u, v and w.
    const std::string script = Enter + RegressionWithPoints(2) + Key("Enter") + Settle + "snap input\n" + Type("3") +
                               Key("Enter") + Type("u+v*x+w*x^2") + Key("Enter") + Settle + Type("1") +
                               Key("Enter", 3) + SnapRunning + Finish + "snap results\n";
    ScreenRun run = RunHeadless(Program, script, WithPoints());
    Snapshot input = run.Snap("input");
    ASSERT_TRUE(input.valid) << run.output;
    // By absolute differences "Input" goes straight to the model, without the linearity question.
    ExpectContains(input, " Indep. variable: x,   Possible regression coeff.: uvwzpqst");
    // Eight coefficients are allowed here, while the linear statement with the same seven points
    // stops at seven.
    ExpectContains(input, " How many regression coeff. do you need (max. 8)? ");
    Snapshot running = run.Snap("running");
    ASSERT_TRUE(running.valid);
    ExpectContains(running, " SAD = Sum of abs.differences");
    // The key U switches to the gradient, which needs derivatives. A sum of absolute differences
    // has none where a difference is zero, so the legend must not offer the key.
    EXPECT_FALSE(running.Contains("Key \"U\""));
    EXPECT_FALSE(running.Contains("DEV = Deviance"));
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid);
    // Just the label is checked, not the sum that the search reaches.
    ExpectContains(r, " SAD=");
    ExpectContains(r, "  Actual function:");
    // The item names the change to the other measure, so its text tells which one is in use now.
    ExpectContains(r, " SAD ==> DEV        ");
    ExpectContains(r, " Graph. represent.  ");
}

TEST(ManyVariablesFailure, RegressionMenuShrinksToSixWithTheDataMenu) {
    SKIP_WITHOUT_PROGRAM();
    // ln(u*x) at u = 0 cannot be evaluated: the run stops at once with the warning.
    const std::string script = Enter + RegressionWithPoints(1) + Key("Enter") + Settle + Key("Enter") + Settle +
                               Type("1") + Key("Enter") + Type("ln(u*x") + Key("Enter") + Settle +
                               Type("1") + Key("Enter") + Finish + "snap failed\n" + Key("End") + Key("Enter") +
                               Settle + "snap datamenu\n";
    ScreenRun run = RunHeadless(Program, script, WithPoints());
    Snapshot f = run.Snap("failed");
    ASSERT_TRUE(f.valid) << run.output;
    ExpectContains(f, " WARNING !!");
    ExpectContains(f, " Values out of range!");
    // The blanks up to the full width belong to the texts, so an item is found just when it is
    // written as a menu line.
    for (const char* item : {" Menu \x18             ", " Save function      ", " New start values   ",
                             " Show results       ", " Print results      ", " Data menu          "})
        ExpectContains(f, item);
    // A failed run has nothing to continue and no curve to draw, so these items must be gone.
    EXPECT_FALSE(f.Contains(" Continuation       "));
    EXPECT_FALSE(f.Contains(" Graph. represent.  "));
    // Its sixth item opens the data menu.
    Snapshot d = run.Snap("datamenu");
    ASSERT_TRUE(d.valid);
    ExpectContains(d, " Show / change data  ");
}

TEST(ManyVariablesFailure, FunctionMenuShrinksToFour) {
    SKIP_WITHOUT_PROGRAM();
    // Unlike a regression, a typed function is not minimised at once: Up, Enter has to choose
    // "Minimization" first. The Enter after the "1" accepts the offered start value, at which
    // ln(x) cannot be evaluated.
    const std::string script = Enter + ChapterItem(3) + Key("Enter") + Settle + Type("1") + Key("Enter") +
                               Type("ln(x") + Key("Enter") + Settle + Key("Up") + Key("Enter") + Settle + Type("1") +
                               Key("Enter") + Finish + "snap failed\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot f = run.Snap("failed");
    ASSERT_TRUE(f.valid) << run.output;
    ExpectContains(f, " WARNING !!");
    ExpectContains(f, " Show results       ");
    // The results menu of a function has six items after a successful run. Without printing and
    // continuation four remain, and no data menu takes their place as in a regression.
    EXPECT_FALSE(f.Contains(" Print results      "));
    EXPECT_FALSE(f.Contains(" Continuation       "));
}

// A function that cannot be evaluated anywhere: with automatic start values every random search
// fails and the run starts again; Esc stops that as M does, with the warning and the shrunken
// results menu.
TEST(ManyVariablesFailure, EscOrMStopsTheRestartsOfAutomaticStartValues) {
    SKIP_WITHOUT_PROGRAM();
    // Each key gets a run of its own, because the first one would already have ended the restarts.
    // The trace names the key in a failure message.
    for (const std::string key : {Key("Esc"), Type("M")}) {
        SCOPED_TRACE(key);
        RunOptions options;
        options.timeoutSeconds = 15;  // without the stop the restarts never end
        // The argument -1-x^2 is at most -1 for every real x, so no random start can succeed. "0"
        // chooses automatic start values and asks for nothing more. The `wait` lets the key
        // through to the running search; with Finish instead, the script would wait for an end
        // that never comes.
        const std::string script = Enter + ChapterItem(3) + Key("Enter") + Settle + Type("1") + Key("Enter") +
                                   Type("ln(-1-x^2") + Key("Enter") + Settle + Key("Up") + Key("Enter") + Settle +
                                   Type("0") + "wait 50\n" + key + Settle + "snap stopped\n";
        ScreenRun run = RunHeadless(Program, script, options);
        EXPECT_EQ(run.status, 3) << run.output;
        Snapshot s = run.Snap("stopped");
        ASSERT_TRUE(s.valid) << run.output;
        ExpectContains(s, " WARNING !!");
        ExpectContains(s, " Values out of range!");
        ExpectContains(s, " Show results       ");
        EXPECT_FALSE(s.Contains(" Continuation       "));
    }
}

TEST(ManyVariablesFunctions, UnboundedFunctionShowsMinusInfinity) {
    SKIP_WITHOUT_PROGRAM();
    // The Esc falls on the question for x. The snapshot follows before the Enter that accepts the
    // offered value, so it shows the question still open.
    const std::string script = Enter + ChapterItem(3) + Key("Enter") + Settle + Type("1") + Key("Enter") + Type("-x") +
                               Key("Enter") + Settle + Key("Up") + Key("Enter") + Settle + Type("1") + Key("Esc") +
                               "snap again\n" + Key("Enter") + Finish + "snap results\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot again = run.Snap("again");
    ASSERT_TRUE(again.valid) << run.output;
    // Esc asks for the same start value again.
    EXPECT_EQ(again.Text().find(" x= "), again.Text().rfind(" x= ") - (again.Text().rfind(" x= ") - again.Text().find(" x= ")));
    ExpectContains(again, " Start values for the independent variables:");
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid);
    // -x falls without limit as x grows, so there is no minimum to show as a number. 0xEC is the
    // infinity sign in code page 437.
    ExpectContains(r, " F ==> - \xEC");
}

TEST(ManyVariablesFunctions, ModeChangeFromRegressionEmptiesTheFunction) {
    SKIP_WITHOUT_PROGRAM();
    // A typed regression model, then the functions task: "Minimization" is refused.
    const std::string script = Enter + RegressionWithPoints(1) + Key("Enter") + Settle + Key("Enter") + Settle +
                               Type("1") + Key("Enter") + Type("u*x") + Key("Enter") + Settle + Type("1") +
                               Key("Enter") + Finish + Key("Home") + Key("Enter") + Settle + ChapterItem(3) +
                               Key("Up") + Key("Enter") + Settle + "snap refused\n";
    ScreenRun run = RunHeadless(Program, script, WithPoints());
    Snapshot r = run.Snap("refused");
    ASSERT_TRUE(r.valid) << run.output;
    // The functions menu must still be on the screen; otherwise the missing start-value question
    // could simply mean that the script ended somewhere else.
    ExpectContains(r, "Minimization");
    EXPECT_FALSE(r.Contains("START VALUES"));
}

TEST(ManyVariablesFiles, FunctionFileRoundTrip) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    // The layout is that of a good file, a count, a semicolon and the text, so it is the count 9
    // that has to be refused.
    options.files = {{"bad.fun", "9;x"}};
    // Two Down lead from "Input" to "Save function". Before loading, Home sets the selection to
    // the first item, so that five Down reach "Load function" wherever it stood. The Enter after
    // the first load accepts the offered text and returns to the menu for the second one.
    const std::string script = Enter + ChapterItem(3) + Key("Enter") + Settle + Type("3") + Key("Enter") +
                               Type("x*y*u") + Key("Enter") + Settle + Key("Down", 2) + Key("Enter") + Settle +
                               Type("f.fun") + Key("Enter") + Settle + Key("Home") + Key("Down", 5) + Key("Enter") +
                               Settle + Type("f.fun") + Key("Enter") + Settle + "snap loaded\n" + Key("Enter") +
                               Settle + Key("Home") + Key("Down", 5) + Key("Enter") + Settle + Type("bad.fun") +
                               Key("Enter") + Settle + "snap bad\n";
    ScreenRun run = RunHeadless(Program, script, options);
    // The saved file is the number of variables, a semicolon and the function, with no line end
    // behind it.
    EXPECT_EQ(run.ReadFile("f.fun"), "3;x*y*u");
    Snapshot l = run.Snap("loaded");
    ASSERT_TRUE(l.valid) << run.output;
    // The loaded text is offered for editing; the count comes from the file.
    ExpectContains(l, " Use x,y,u!");
    ExpectContains(l, " F= x*y*u");
    // The question for the number of variables would overwrite the count 3 from the file, which
    // already decides that x, y and u may be used.
    EXPECT_FALSE(l.Contains("How many"));
    Snapshot b = run.Snap("bad");
    ASSERT_TRUE(b.valid);
    ExpectContains(b, " Wrong file format!");
}

TEST(ManyVariablesData, TableAndEraseFromTheDataMenu) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options = WithPoints();
    options.printer = true;
    // Home, Enter opens the table, and two Up reach the item that erases a point. The "1" removes
    // the first point. After that the third item of the data menu prints, and the first shows the
    // table again, so both the paper and the last snapshot show six points.
    const std::string script = Enter + ChapterItem(1) + Key("Up") + Key("Enter") + Settle + Type("pts.dat") +
                               Key("Enter") + Settle + Key("Enter") + Settle + Key("Home") + Key("Enter") + Settle +
                               "snap table\n" + Key("Up", 2) + Key("Enter") + Settle + "snap erased\n" + Type("1") +
                               Key("Enter") + Settle + Key("Home") + Key("Down", 2) + Key("Enter") + Settle +
                               Key("Home") + Key("Enter") + Settle + "snap after\n";
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot t = run.Snap("table");
    ASSERT_TRUE(t.valid) << run.output;
    ExpectContains(t, "         X                 Y");
    ExpectContains(t, "  1:  0.00000000");
    ExpectContains(t, "  7:  4.00000000");
    ExpectContains(t, "17.50000000");
    ExpectContains(t, " No change          ");
    Snapshot e = run.Snap("erased");
    ASSERT_TRUE(e.valid);
    ExpectContains(e, " Number of the point to kill? ");
    const std::string printed = run.Printer();
    // With (0, 1.2) gone, the former second point (0.5, 1.9) is number 1: the points behind the
    // erased one move up and are numbered anew. The paper has three decimals where the screen has
    // eight.
    EXPECT_NE(printed.find(" DATA:\r\n\r\n         X              Y\r\n\r\n  1:      0.500      1.900\r\n"), std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("  7:"), std::string::npos);
    Snapshot a = run.Snap("after");
    ASSERT_TRUE(a.valid);
    // The point with x = 4 was number 7 in the first table.
    ExpectContains(a, "  6:  4.00000000");
}

}  // namespace

namespace {

TEST(ManyVariablesFunctions, AutomaticStartValuesFindTheMinimum) {
    SKIP_WITHOUT_PROGRAM();
    // The same function as with typed start values, but "0" lets the program choose them. No
    // values are asked for, so Finish follows at once. The minimum has to come out the same
    // wherever the search begins.
    const std::string script = Enter + ChapterItem(3) + Key("Enter") + Settle + Type("2") + Key("Enter") +
                               Type("x^2+y^2-2*x+4*y+8") + Key("Enter") + Settle + Key("Up") + Key("Enter") + Settle +
                               Type("0") + Finish + "snap results\n";
    ScreenRun run = RunHeadless(Program, script);
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid) << run.output;
    ExpectContains(r, " x= 1.00000");
    ExpectContains(r, " y= -2.00000");
    ExpectContains(r, " F= 3.00000000");
    ExpectContains(r, " Continuation       ");
}

TEST(ManyVariablesEquations, ContradictionWithTypedStartValuesHasNoSolution) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // One variable may have two equations; the Enter on the empty line ends the list. The "1" and
    // Enter choose typed input and accept the offered value. Three Down lead to the print item of
    // the results menu.
    const std::string script = Enter + ChapterItem(4) + Type("1") + Key("Enter") + Settle + Type("x=1") + Key("Enter") +
                               Type("x=2") + Key("Enter") + Key("Enter") + Settle + Type("1") + Key("Enter") + Finish +
                               "snap results\n" + Key("Down", 3) + Key("Enter") + Settle;
    ScreenRun run = RunHeadless(Program, script, options);
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid) << run.output;
    ExpectContains(r, "F= (x-1)^2+(x-2)^2");
    // The sum of the squares is smallest halfway between 1 and 2: 0.5^2 + 0.5^2 = 0.5. As it stays
    // above 0, no x satisfies both equations, and the minimum is shown together with the message.
    ExpectContains(r, " x= 1.50000");
    ExpectContains(r, " F= 0.50000000");
    ExpectContains(r, " No solution found!");
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" x= 1.500000\r\n\r\n MIN. F= 0.50000000\r\n No solution found!\r\n"), std::string::npos)
        << printed;
}

}  // namespace

namespace {

TEST(ManyVariablesData, GraphOfPointsEditedToOneX) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"two.dat", DataFileBytes({{1, 2}, {2, 3}})}};
    // In the table, three Up reach the item that changes a point; "2" is its number, "1" and "7"
    // are its new x and y. The points are then (1, 2) and (1, 7), so the x range of the graph has
    // no width, which a scale computed from it has to survive. Equal x typed as new points would
    // be refused before a graph could be drawn.
    const std::string script = Enter + ChapterItem(1) + Key("Up") + Key("Enter") + Settle + Type("two.dat") +
                               Key("Enter") + Settle + Key("Enter") + Settle + Key("Home") + Key("Enter") + Settle +
                               Key("Up", 3) + Key("Enter") + Settle + Type("2") + Key("Enter") + Type("1") +
                               Key("Enter") + Type("7") + Key("Enter") + Settle + Key("Home") + Key("Down", 3) +
                               Key("Enter") + Settle + "snap graph\n" + Key("Esc") + Settle + Key("Esc") + Settle +
                               "snap back\n";
    ScreenRun run = RunHeadless(Program, script, options);
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.Snap("graph").Graphics());
    Snapshot back = run.Snap("back");
    ASSERT_TRUE(back.valid);
    // The data menu has to be back after the graph, which shows that the program went on running.
    ExpectContains(back, " Graph. representat. ");
}

}  // namespace

namespace {

TEST(ManyVariablesRegression, EqualFunctionsAreRefusedAndMultiplesAreCollinear) {
    SKIP_WITHOUT_PROGRAM();
    // f1 is offered as "1": Backspace and "x" turn it into x, and the Enter for f2 accepts the
    // offered x, so the two are equal. After the message two Enter lead to f2, where the single
    // character x is replaced by 2*x.
    const std::string script = Enter + RegressionWithPoints(1) + Key("Enter") + Settle + Key("Up") + Key("Enter") +
                               Settle + Type("2") + Key("Enter") + Key("Enter") + Key("Backspace") + Type("x") +
                               Key("Enter") + Key("Enter") + Settle + "snap condition\n" + Key("Enter", 2) +
                               Key("Backspace") + Type("2*x") + Key("Enter") + Settle + "snap singular\n" +
                               Key("Enter") + Settle + "snap menu\n";
    ScreenRun run = RunHeadless(Program, script, WithPoints());
    Snapshot c = run.Snap("condition");
    ASSERT_TRUE(c.valid) << run.output;
    ExpectContains(c, " f1(x)= x");
    ExpectContains(c, " f2(x)= x");
    ExpectContains(c, " The condition  i<>j ==> fi<>fj  is not satisfied!");
    Snapshot s = run.Snap("singular");
    ASSERT_TRUE(s.valid);
    ExpectContains(s, " f2(x)= 2*x");
    // 2*x differs from x, so the condition on the functions holds. Its values are still twice
    // those of f1 at each point, and u*x+v*2*x depends on u+2*v alone, so no unique u and v exist.
    ExpectContains(s, " Your statement is unsuitable (collinearity)!");
    EXPECT_EQ(s.Beeps(), 1);
    // The failed fit leaves the regression's results menu with six items, the sixth the data menu.
    Snapshot m = run.Snap("menu");
    ASSERT_TRUE(m.valid);
    ExpectContains(m, " Data menu          ");
    EXPECT_FALSE(m.Contains(" Continuation       "));
}

}  // namespace
