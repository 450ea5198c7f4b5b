// Screen tests of the chapter "Linear programming" on the real tessmars, headless: the input of a
// problem, the report, the listing, the printer, the parameter, the correction dialog, bad input
// and the way back to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen, "Linear programming" (item 2) in the main menu.
const std::string Enter = MainMenuItem(2);

// One row typed into the editor and ended with Enter.
std::string Row(const std::string& text) { return "type " + text + "\nkey Enter\n"; }
// The pop-ups: Enter keeps the first item, Right moves to the next.
std::string Pick(int item) { return (item > 1 ? "key Right " + std::to_string(item - 1) + "\n" : "") + "key Enter\n"; }
// A constraint: coefficients, relation (1 <=, 2 >=, 3 =), right side.
std::string Constraint(const std::string& coefficients, int relation, const std::string& rhs) {
    return Row(coefficients) + Pick(relation) + Row(rhs);
}
// The example of the chapter: maximise 3x1 + 2x2 under x1 + x2 <= 4 and x1 + 3x2 <= 6.
const std::string Example = Row("3 2") + Pick(1) + Constraint("1 1", 1, "4") + Constraint("1 3", 1, "6") +
                            "key Enter\n" /* no more constraints */ + "key Enter\n" /* no free variables */;
// The result menu: Home is "Show result"; without p, End is "Quit".
std::string MenuItem(int downs) { return "key Home\n" + (downs ? "key Down " + std::to_string(downs) + "\n" : std::string()) + "key Enter\n"; }
const std::string AnyKey = "key Enter\n" + Settle;

constexpr uint8_t PopupNormal = 0x60;   // black on brown
constexpr uint8_t PopupInverse = 0x0E;  // the highlighted item

void ExpectRow(const Snapshot& s, int y, const std::string& text) {
    EXPECT_EQ(s.Chars(1, y, static_cast<int>(text.size())), text) << "row " << y << "\n" << s.Text();
}

TEST(LinearProgramming, ExampleFromInputToReportPrintAndBackToTheMainMenu) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    const std::string script = Enter + "snap start\n" + Row("3 2") + "snap of\n" + Pick(1) + Row("1 1") +
                               "snap relation\n" + Pick(1) + Row("4") + Constraint("1 3", 1, "6") +
                               "key Enter\nsnap free\nkey Enter\nsnap report\n" + AnyKey + "snap menu\n" +
                               MenuItem(2) + "snap listing\n" + AnyKey + MenuItem(1) + Settle + MenuItem(3) +
                               Settle + "key End\nkey Enter\n" + Settle + "snap main\n";
    ScreenRun run = RunHeadless(Program, script, options);
    EXPECT_EQ(run.status, 3) << run.output;

    Snapshot start = run.Snap("start");
    ASSERT_TRUE(start.valid) << run.output;
    ExpectRow(start, 2, " ENTER only = Terminate input");
    EXPECT_EQ(start.Attr(2, 2), RedOnGrey);
    ExpectRow(start, 4, " Maximum: 10 constraints, 15 variables!");
    EXPECT_EQ(start.Attr(2, 4), BlueOnGrey);
    ExpectRow(start, 5, " Give the coefficients line for line!");
    ExpectRow(start, 6, " (separated by space)");
    ExpectRow(start, 7, " For input: Numbers or functions of a parameter p.");
    ExpectRow(start, 9, " Objective function:");
    EXPECT_EQ(start.Attr(2, 9), RedOnGrey);

    // The objective's pop-up right after " OF ==> ": Max highlighted, Min beside it.
    Snapshot of = run.Snap("of");
    ASSERT_TRUE(of.valid);
    ExpectRow(of, 10, " 3 2");
    ExpectRow(of, 11, " OF ==> ");
    EXPECT_EQ(of.Chars(10, 11, 3), "Max");
    EXPECT_EQ(of.Attr(10, 11), PopupInverse);
    EXPECT_EQ(of.Chars(14, 11, 3), "Min");
    EXPECT_EQ(of.Attr(14, 11), PopupNormal);
    EXPECT_EQ(of.Attr(9, 11), PopupNormal);  // the pop-up row starts at the cursor

    // The relation pop-up stands one blank after the typed row, on its line.
    Snapshot relation = run.Snap("relation");
    ASSERT_TRUE(relation.valid);
    ExpectRow(relation, 11, " OF ==> Max");
    ExpectRow(relation, 12, " Linear constraints:");
    ExpectRow(relation, 13, " 1.LC:");
    EXPECT_EQ(relation.Attr(2, 13), RedOnGrey);
    EXPECT_EQ(relation.Chars(1, 14, 4), " 1 1");
    EXPECT_EQ(relation.Attr(6, 14), PopupNormal);
    EXPECT_EQ(relation.Chars(7, 14, 2), "<=");
    EXPECT_EQ(relation.Attr(7, 14), PopupInverse);
    EXPECT_EQ(relation.Chars(11, 14, 2), ">=");
    EXPECT_EQ(relation.Chars(15, 14, 1), "=");

    Snapshot free = run.Snap("free");
    ASSERT_TRUE(free.valid);
    ExpectRow(free, 14, " 1 1 <= 4");
    ExpectRow(free, 16, " 1 3 <= 6");
    ExpectRow(free, 17, " Which variables may be negative?   ");  // the " 3.LC:" line is cleared
    ExpectRow(free, 18, " Give the indices of these variables or only ENTER for end!");

    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    ExpectRow(report, 2, " Maximum of OF: 12");
    ExpectRow(report, 4, " Optimal values of the variables:");
    ExpectRow(report, 6, " x1 = 4 ");
    ExpectRow(report, 8, " All other variables are equal to 0.");
    ExpectRow(report, 10, " Number of cycles: 1");
    EXPECT_EQ(report.Chars(67, 25, 13), "PRESS ANY KEY");

    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    ExpectContains(menu, " Show result     ");
    ExpectContains(menu, " Quit            ");
    EXPECT_FALSE(menu.Contains(" Change parameter"));

    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid);
    ExpectRow(listing, 2, " Problem:");
    ExpectRow(listing, 4, " OF= 3*x1+2*x2 ==> Max");
    ExpectRow(listing, 6, " x1+x2 <= 4");
    ExpectRow(listing, 7, " x1+3*x2 <= 6");
    ExpectRow(listing, 8, " x1, x2 >=0");

    // "Print result" and "Print problem" went to the printer with the screen's texts.
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" Maximum of OF: 12\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" x1 = 4\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" Number of cycles: 1\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" OF= 3*x1+2*x2 ==> Max\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" x1+3*x2 <= 6\r\n"), std::string::npos) << printed;

    // Quit: the main menu, with the item after "Linear programming" highlighted.
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
    const auto [col, row] = main.Find("Transport-Optimization");
    ASSERT_NE(col, 0) << main.Text();
    EXPECT_EQ(main.Attr(col, row), 0x0E);
}

TEST(LinearProgramming, EmptyObjectiveOnTheFirstInputReturnsToTheMainMenu) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + "key Enter\n" + Settle + "snap main\n");
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid) << run.output;
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
    EXPECT_FALSE(main.Contains("Objective function"));
}

TEST(LinearProgramming, FaultyRowsAreTypedAgainAndOutcomesAreReported) {
    SKIP_WITHOUT_PROGRAM();
    std::string sixteen;
    for (int i = 1; i <= 16; ++i) sixteen += std::to_string(i) + " ";
    // A syntax error, then 16 coefficients, then a row that is accepted; the problem is
    // infeasible. "New problem" gives an unbounded one; a "New problem" abandoned at once keeps it.
    const std::string script = Enter + Row("3 *2") + "snap syntax\n" + "key Backspace 2\n" + Row("2") +
                               "snap sixteen_before\n" + Pick(1) + Row(sixteen) + "snap sixteen\n" +
                               "key Home\nkey Del 60\n" + Row("1 1") + Pick(1) + Row("1") +
                               Constraint("1 1", 2, "3") + "key Enter\nkey Enter\nsnap infeasible\n" + AnyKey +
                               "key End\nkey Up\nkey Enter\n" + Row("1") + Pick(1) + Constraint("1 -1", 1, "1") +
                               "key Enter\nkey Enter\nsnap unbounded\n" + AnyKey +
                               "key End\nkey Up\nkey Enter\nkey Enter\n" + Settle + MenuItem(2) + "snap kept\n";
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;

    Snapshot syntax = run.Snap("syntax");
    ASSERT_TRUE(syntax.valid) << run.output;
    ExpectRow(syntax, 10, " 3 *2");
    const auto [ex, ey] = syntax.Find("error");
    ASSERT_NE(ex, 0) << syntax.Text();
    EXPECT_EQ(ey, 11);
    EXPECT_EQ(syntax.Attr(ex, ey), RedOnGrey);

    Snapshot sixteen16 = run.Snap("sixteen");
    ASSERT_TRUE(sixteen16.valid);
    ExpectContains(sixteen16, " Too much elements in the line!");
    const auto [tx, ty] = sixteen16.Find(" Too much elements in the line!");
    EXPECT_EQ(sixteen16.Attr(tx + 1, ty), RedOnGrey);

    Snapshot infeasible = run.Snap("infeasible");
    ASSERT_TRUE(infeasible.valid);
    ExpectRow(infeasible, 2, " The problem has no feasible solution!");
    EXPECT_FALSE(infeasible.Contains("Number of cycles"));

    Snapshot unbounded = run.Snap("unbounded");
    ASSERT_TRUE(unbounded.valid);
    ExpectRow(unbounded, 2, " The maximum of OF is infinity!");

    Snapshot kept = run.Snap("kept");
    ASSERT_TRUE(kept.valid);
    ExpectRow(kept, 4, " OF= x1 ==> Max");
    ExpectRow(kept, 6, " x1-x2 <= 1");
}

TEST(LinearProgramming, FreeVariablesParameterAndChangeParameter) {
    SKIP_WITHOUT_PROGRAM();
    // Minimise p*x1 + x2 under x1 + x2 + x3 >= 2p and x1 - x2 <= 1, x2 free, p = 3; the index
    // 20 is ignored. Then p becomes 2*p = 6.
    const std::string script = Enter + Row("p 1 0") + Pick(2) + Constraint("1 1 1", 2, "2*p") +
                               Constraint("1 -1", 1, "1") + "key Enter\n" + Row("2") + Row("20") +
                               "snap indices\nkey Enter\nsnap ask\n" + Row("3") + "snap report\n" + AnyKey +
                               "snap menu\n" + MenuItem(2) + "snap listing\n" + AnyKey + MenuItem(5) +
                               "snap change\n" + Row("2*p") + "snap report2\n" + AnyKey + MenuItem(2) +
                               "snap listing2\n" + AnyKey + MenuItem(5) + "key Esc\n" + Settle + MenuItem(2) +
                               "snap listing3\n" + AnyKey;
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;

    Snapshot indices = run.Snap("indices");
    ASSERT_TRUE(indices.valid) << run.output;
    EXPECT_EQ(indices.Chars(1, 19, 6), " 2    ");  // "20" is cleared for the next entry

    Snapshot ask = run.Snap("ask");
    ASSERT_TRUE(ask.valid);
    ExpectContains(ask, " Parameter specialization: p= ");

    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    ExpectRow(report, 2, " Minimum of OF: -1");
    ExpectContains(report, " x2 = -1 ");
    ExpectContains(report, " x3 = 7 ");

    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    ExpectContains(menu, " Change parameter");

    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid);
    ExpectRow(listing, 4, " OF= p*x1+x2 ==> Min");
    ExpectRow(listing, 6, " x1+x2+x3 >= 2*p");
    ExpectRow(listing, 7, " x1-x2 <= 1");
    ExpectRow(listing, 9, " Parameter p=3");
    ExpectRow(listing, 10, " x1, x3 >=0");

    Snapshot change = run.Snap("change");
    ASSERT_TRUE(change.valid);
    ExpectRow(change, 2, " Actual value: p= 3");
    ExpectRow(change, 3, " New value:    p= ");

    Snapshot report2 = run.Snap("report2");
    ASSERT_TRUE(report2.valid);
    ExpectRow(report2, 2, " Minimum of OF: -1");
    ExpectContains(report2, " x3 = 13 ");

    Snapshot listing2 = run.Snap("listing2");
    ASSERT_TRUE(listing2.valid);
    ExpectRow(listing2, 9, " Parameter p=6");

    // Esc in "Change parameter" keeps p.
    Snapshot listing3 = run.Snap("listing3");
    ASSERT_TRUE(listing3.valid);
    ExpectRow(listing3, 9, " Parameter p=6");
}

TEST(LinearProgramming, CorrectionDialogChangesAConstraintAndSolvesAgain) {
    SKIP_WITHOUT_PROGRAM();
    // "Modify problem" (the default item): the new line 3 left empty changes nothing; line 1
    // gets the right side 5 instead of 4; the objective is kept with "Max"; QUIT solves again.
    const std::string script = Enter + Example + AnyKey + "key Enter\nsnap dialog\n" + Pick(2) +
                               "snap which\n" + Row("3") + "key Enter\n" + Pick(2) + Row("1") +
                               "key Enter\nkey Enter\nkey End\nkey Backspace\n" + Row("5") + Pick(1) +
                               "key End\nkey Enter\nsnap zf\n" + Pick(1) + Pick(4) + "snap report\n" + AnyKey +
                               MenuItem(2) + "snap listing\n" + AnyKey;
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;

    Snapshot dialog = run.Snap("dialog");
    ASSERT_TRUE(dialog.valid) << run.output;
    ExpectRow(dialog, 4, " OF= 3*x1+2*x2 ==> Max");
    const auto [cx, cy] = dialog.Find(" Correction:  ");
    ASSERT_NE(cx, 0) << dialog.Text();
    EXPECT_EQ(dialog.Attr(cx + 1, cy), RedOnGrey);
    EXPECT_EQ(dialog.Chars(16, cy, 16), "OF  LC  NNC QUIT");
    EXPECT_EQ(dialog.Attr(16, cy), PopupInverse);
    EXPECT_EQ(dialog.Attr(20, cy), PopupNormal);

    Snapshot which = run.Snap("which");
    ASSERT_TRUE(which.valid);
    ExpectContains(which, " Which line (1..3)? ");

    // After the objective's edit: " ZF ==> " and the Max/Min pop-up.
    Snapshot zf = run.Snap("zf");
    ASSERT_TRUE(zf.valid);
    ExpectContains(zf, " ZF ==> ");

    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    ExpectRow(report, 2, " Maximum of OF: 15");
    ExpectRow(report, 6, " x1 = 5 ");

    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid);
    ExpectRow(listing, 6, " x1+x2 <= 5");
    ExpectRow(listing, 7, " x1+3*x2 <= 6");
    EXPECT_FALSE(listing.Contains(" <= 0")) << listing.Text();  // no third row
}

TEST(LinearProgramming, PrintWithoutPrinterFallsBackToTheScreen) {
    SKIP_WITHOUT_PROGRAM();
    const std::string script = Enter + Example + AnyKey + MenuItem(1) + "snap notready\n" + AnyKey + "snap report\n";
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot notready = run.Snap("notready");
    ASSERT_TRUE(notready.valid) << run.output;
    ExpectRow(notready, 2, " The printer is not ready!");
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    ExpectContains(report, " Maximum of OF: 12");
}

}  // namespace

namespace {

TEST(LinearProgramming, EmptiedCoefficientsRemoveAConstraintButNeverTheLast) {
    SKIP_WITHOUT_PROGRAM();
    // Line 1 of the example is removed: maximise 3x1 + 2x2 under x1 + 3x2 <= 6 alone gives 18.
    // Then the remaining line is emptied too, which keeps it.
    const std::string clear = "key Home\nkey Del 20\nkey Enter\n";
    const std::string script = Enter + Example + AnyKey + "key Enter\n" + Pick(2) + Row("1") + clear + Pick(4) +
                               "snap removed\n" + AnyKey + "key Enter\n" + Pick(2) + Row("1") + clear + Pick(4) +
                               "snap kept\n" + AnyKey + MenuItem(2) + "snap listing\n" + AnyKey;
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot removed = run.Snap("removed");
    ASSERT_TRUE(removed.valid) << run.output;
    ExpectRow(removed, 2, " Maximum of OF: 18");
    ExpectRow(removed, 6, " x1 = 6 ");
    Snapshot kept = run.Snap("kept");
    ASSERT_TRUE(kept.valid);
    ExpectRow(kept, 2, " Maximum of OF: 18");
    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid);
    ExpectRow(listing, 6, " x1+3*x2 <= 6");
    ExpectRow(listing, 7, " x1, x2 >=0");
}

TEST(LinearProgramming, TenConstraintsEndTheInputAndScrollTheScreen) {
    SKIP_WITHOUT_PROGRAM();
    // Maximise x1 + x2 under x1 <= 10, x1 <= 9, ..., x1 <= 2 and x2 <= 1: the optimum is 3.
    std::string script = Enter + Row("1 1") + Pick(1);
    for (int k = 10; k >= 2; --k) script += Constraint("1 0", 1, std::to_string(k));
    script += Constraint("0 1", 1, "1") + "snap free\nkey Enter\nsnap report\n" + AnyKey + MenuItem(2) + "snap listing\n" + AnyKey;
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot free = run.Snap("free");
    ASSERT_TRUE(free.valid) << run.output;
    ExpectRow(free, 23, " Which variables may be negative?");
    ExpectRow(free, 21, " 10.LC:");
    ExpectRow(free, 22, " 0 1 <= 1");
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    ExpectRow(report, 2, " Maximum of OF: 3");
    ExpectContains(report, " x1 = 2 ");
    ExpectContains(report, " x2 = 1 ");
    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid);
    ExpectRow(listing, 6, " x1 <= 10");
    ExpectRow(listing, 14, " x1 <= 2");
    ExpectRow(listing, 15, " x2 <= 1");
}

TEST(LinearProgramming, TooLongConstraintDropsTheRowAndEndsTheInput) {
    SKIP_WITHOUT_PROGRAM();
    // Nine elements of 27 characters: 251 with the blanks, and the right side makes it too long.
    std::string element = "1";
    for (int i = 0; i < 13; ++i) element += "+1";
    std::string row = element;
    for (int i = 1; i < 9; ++i) row += " " + element;
    ASSERT_EQ(row.size(), 251u);
    const std::string script = Enter + Row("1") + Pick(1) + Constraint("1", 1, "3") + Row(row) + Pick(1) +
                               Row("12345") + "snap toolong\n" + AnyKey + "key Enter\nsnap report\n";
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot toolong = run.Snap("toolong");
    ASSERT_TRUE(toolong.valid) << run.output;
    const auto [x, y] = toolong.Find(" Expressions too long!");
    ASSERT_NE(x, 0) << toolong.Text();
    EXPECT_EQ(toolong.Attr(x + 1, y), RedOnGrey);
    EXPECT_EQ(toolong.Chars(67, 25, 13), "PRESS ANY KEY");
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    ExpectRow(report, 2, " Maximum of OF: 3");
    ExpectRow(report, 6, " x1 = 3 ");
}

}  // namespace

namespace {

// The two problems a degenerate start made the chapter report wrongly: an artificial variable
// left basic at 0 after phase one, and a repeated equality.
TEST(LinearProgramming, DegenerateStartsAreReportedRight) {
    SKIP_WITHOUT_PROGRAM();
    // Maximise 2x1 - 2x2 under -x1 >= 0 and x1 - 2x2 <= -4; then, as a new problem, minimise
    // 3x1 + 2x2 under 2x1 + 3x2 = 10 typed twice.
    const std::string script = Enter + Row("2 -2") + Pick(1) + Constraint("-1 0", 2, "0") +
                               Constraint("1 -2", 1, "-4") + "key Enter\nkey Enter\nsnap first\n" + AnyKey +
                               "key End\nkey Up\nkey Enter\n" + Row("3 2") + Pick(2) + Constraint("2 3", 3, "10") +
                               Constraint("2 3", 3, "10") + "key Enter\nkey Enter\nsnap second\n" + AnyKey;
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot first = run.Snap("first");
    ASSERT_TRUE(first.valid) << run.output;
    ExpectRow(first, 2, " Maximum of OF: -4");
    ExpectRow(first, 4, " Optimal values of the variables:");
    // x1 replaced the artificial variable of the first row at 0; x2 entered in phase two.
    ExpectRow(first, 6, " x1 = 0 ");
    ExpectRow(first, 7, " x2 = 2 ");
    ExpectRow(first, 9, " All other variables are equal to 0.");
    ExpectRow(first, 11, " Number of cycles: 2");
    Snapshot second = run.Snap("second");
    ASSERT_TRUE(second.valid);
    ExpectRow(second, 2, " Minimum of OF: 6.66667");  // 20/3
    ExpectRow(second, 6, " x2 = 3.33333 ");
    ExpectRow(second, 8, " All other variables are equal to 0.");  // one value: the repeated row is dropped
    ExpectRow(second, 10, " Number of cycles: 1");
}

// Esc during the iterations: the cube of Klee and Minty in 10 dimensions takes 1023 pivots.
TEST(LinearProgramming, EscBreaksTheIterationsOff) {
    SKIP_WITHOUT_PROGRAM();
    std::string script = Enter + Row("512 256 128 64 32 16 8 4 2 1") + Pick(1);
    long rhs = 1;
    for (int i = 1; i <= 10; ++i) {
        rhs *= 5;
        std::string row;
        for (int j = 1; j <= 10; ++j) row += (j > 1 ? " " : "") + std::to_string(j < i ? 1L << (i - j + 1) : j == i ? 1 : 0);
        script += Constraint(row, 1, std::to_string(rhs));
    }
    script += "key Enter\nwait 1\nkey Esc\nsnap broken\n" + AnyKey + MenuItem(0) + "snap again\n" + AnyKey;
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot broken = run.Snap("broken");
    ASSERT_TRUE(broken.valid) << run.output;
    ExpectRow(broken, 2, " The calculation was broken off!");
    EXPECT_EQ(broken.Attr(2, 2), RedOnGrey);
    EXPECT_FALSE(broken.Contains("Number of cycles")) << broken.Text();
    // "Show result" shows the same.
    Snapshot again = run.Snap("again");
    ASSERT_TRUE(again.valid);
    ExpectRow(again, 2, " The calculation was broken off!");
}

}  // namespace
