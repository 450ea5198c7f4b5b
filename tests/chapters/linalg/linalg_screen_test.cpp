// Screen tests of the chapter "Linear algebra" on the real tessmars, headless: the way in from the
// main menu, the input dialogs, the report on the screen and the printer, the parameter and
// correction dialogs, the messages for bad input, and the way back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen into the chapter (item 1 of the main menu); the type menu opens.
const std::string Enter = MainMenuItem(1);
// The type menu opens with "Matrix" highlighted, so one Up reaches the equation system, Enter
// alone takes the matrix and one Down reaches the principal axes. The three strings count from
// that default and fit only a freshly opened menu.
const std::string EquationSystem = "key Up\nkey Enter\n";
const std::string Matrix = "key Enter\n";
const std::string Quadric = "key Down\nkey Enter\n";

// Rows typed into the matrix dialog, ended by an empty line.
std::string Rows(std::initializer_list<const char*> rows) {
    std::string s;
    // Each row becomes one "type" step and one Enter. The Enter added after the loop is the empty
    // line that ends the input, so Rows({"1 1 2", "2 2 4"}) presses Enter three times.
    for (const char* r : rows) s += std::string("type ") + r + "\nkey Enter\n";
    return s + "key Enter\n";
}
// Item k (1..) of the result menu, from its default "Modify problem".
std::string MenuItem(int k) { return Settle + "key Home\n" + (k > 1 ? "key Down " + std::to_string(k - 1) + "\n" : "") + "key Enter\n"; }
// End goes to the last entry whatever the length of the menu, which gains "Change parameter" when
// the problem holds a parameter.
const std::string Quit = Settle + "key End\nkey Enter\n" + Settle;

// Checks the colour of a single cell. The texts passed here start with a blank, so x + 1 is the
// first visible character. A failed ASSERT ends this helper only; the calling test goes on.
void ExpectAt(const Snapshot& s, const std::string& text, uint8_t attr) {
    auto [x, y] = s.Find(text);
    // Find gives column 0 for a text that is not on the screen; real columns count from 1.
    ASSERT_NE(x, 0) << text << "\n" << s.Text();
    EXPECT_EQ(s.Attr(x + 1, y), attr) << text;
}

}  // namespace

TEST(LinAlgChapter, TypeMenuAndSystemDialog) {
    SKIP_WITHOUT_PROGRAM();
    // One run gives both pictures: "types" is taken while the menu is still open, "dialog" after
    // EquationSystem has left it.
    ScreenRun run = RunHeadless(Program, Enter + "snap types\n" + EquationSystem + "snap dialog\n");
    Snapshot types = run.Snap("types");
    ASSERT_TRUE(types.valid) << run.output;
    const char* items[] = {"Equation system", "Matrix", "Principal-axis transformation", "Previous menu"};
    // The entries stand on every second row: i = 0 gives row 3, i = 3 gives row 9. The width read
    // is the length of the expected text, so the rest of the row is not compared.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(types.Chars(4, 3 + 2 * i, static_cast<int>(std::string(items[i]).size())), items[i]) << types.Text();
    EXPECT_NE(types.Attr(4, 5), types.Attr(4, 3));  // "Matrix" highlighted at first
    Snapshot dialog = run.Snap("dialog");
    ASSERT_TRUE(dialog.valid);
    ExpectAt(dialog, " Only ENTER = Terminate input", RedOnGrey);
    ExpectAt(dialog, " Maximum: 10 equations, 10 variables!", BlueOnGrey);
    EXPECT_TRUE(dialog.Contains(" Give the system coefficients (with the right sides) line for line!"));
    EXPECT_TRUE(dialog.Contains(" (Separation by space key)"));
    EXPECT_TRUE(dialog.Contains(" Allowable are numbers or functions of parameters p and/or q."));
    ExpectAt(dialog, " 1. line:", RedOnGrey);
}

// The main road: a system is typed, solved, shown, printed, and the chapter is left.
TEST(LinAlgChapter, SystemIsSolvedPrintedAndQuitReturnsToTheMainMenu) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    // With this flag "Print result" finds a printer whose text can be read back.
    // PrinterNotReadyFallsBackToTheScreen leaves it out and gets the message instead.
    options.printer = true;
    // The report follows the last row directly and must be closed with Enter before the menu takes
    // keys. "Show problem" needs such an Enter too, hence the one before Quit. After item 2 none
    // is sent, because the output goes to the printer and nothing waits on the screen.
    ScreenRun run = RunHeadless(Program, Enter + EquationSystem + Rows({"1 1 2", "2 2 4"}) + "snap report\nkey Enter\n" +
                                             Settle + "snap menu\n" + MenuItem(2) + Settle + "snap printed\n" +
                                             MenuItem(3) + "snap problem\nkey Enter\n" + Quit + "snap main\n",
                                options);
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid) << run.output;
    ExpectAt(report, " Rank of the matrix: ", RedOnGrey);
    EXPECT_TRUE(report.Contains(" Rank of the matrix: 1"));
    ExpectAt(report, " Solution: ", RedOnGrey);
    ExpectAt(report, " x1= ", RedOnGrey);
    // The second row is twice the first, so one equation is left: rank 1, x2 stays free and x1 = 2
    // - x2.
    auto [x, y] = report.Find(" x1= 2 -x2");
    ASSERT_NE(x, 0) << report.Text();
    // Column x + 5 is the "2" of " x1= 2 -x2": the value is blue while its label is red.
    EXPECT_EQ(report.Attr(x + 5, y), BlueOnGrey);
    EXPECT_FALSE(report.Contains("2. line:2"));
    EXPECT_FALSE(report.Contains(" 3. line:"));  // the empty line's label is removed
    EXPECT_TRUE(report.Contains("PRESS ANY KEY"));
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    for (const char* item : {"Show result", "Print result", "Show problem", "Print problem", "Modify problem",
                             "New problem", "Quit"})
        EXPECT_TRUE(menu.Contains(item)) << item;
    // Neither p nor q was typed, so this entry is missing and the menu has the seven items above.
    EXPECT_FALSE(menu.Contains("Change parameter"));
    const std::string printed = run.Printer();
    // The whole printer output is compared exactly. That also shows that "Show problem", which
    // runs later in the script, sends nothing to the printer.
    EXPECT_EQ(printed, "\r\r\n Rank of the matrix: 1\r\n\r\n Solution: \r\n x1= 2 -x2\r\n\r\n") << printed;
    Snapshot problem = run.Snap("problem");
    ASSERT_TRUE(problem.valid);
    ExpectAt(problem, " Equation system:", RedOnGrey);
    // A coefficient 1 is left out of the listing: "1 1 2" becomes "x1+x2 =2", while "2 2 4" keeps
    // its factors.
    EXPECT_TRUE(problem.Contains(" x1+x2 =2")) << problem.Text();
    EXPECT_TRUE(problem.Contains(" 2*x1+2*x2 =4"));
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra") << main.Text();
    EXPECT_EQ(main.Attr(4, 5), 0x0E);  // the item after "Linear algebra" is highlighted
}

// A rejected row comes back below its message, so the script repairs it with Backspace instead of
// typing it anew. That the repaired rows are accepted is seen from the report at the end.
TEST(LinAlgChapter, BadRowsAreAnsweredAndEditedAgain) {
    SKIP_WITHOUT_PROGRAM();
    // The first Backspace takes off the "*" and leaves "1 2". Eleven numbers are one more than the
    // limit of ten; three Backspaces remove the last one, two digits and their blank. Of the two
    // Enters after that, the first accepts the row and the second is the empty line that ends the
    // input.
    ScreenRun run = RunHeadless(Program, Enter + Matrix + "type 1 2*\nkey Enter\nsnap syntax\nkey Backspace\nkey Enter\n"
                                                          "type 1 2 3 4 5 6 7 8 9 10 11\nkey Enter\nsnap toomany\n"
                                                          "key Backspace 3\nkey Enter\nkey Enter\nsnap report\n");
    Snapshot syntax = run.Snap("syntax");
    ASSERT_TRUE(syntax.valid) << run.output;
    auto [x, y] = syntax.Find(" Syntax error");
    ASSERT_EQ(x, 1) << syntax.Text();
    EXPECT_EQ(syntax.Chars(1, y + 1, 5), " 1 2*");  // the row again, for editing
    Snapshot toomany = run.Snap("toomany");
    ASSERT_TRUE(toomany.valid);
    auto [tx, ty] = toomany.Find(" Too much elements in the line!");
    ASSERT_EQ(tx, 1) << toomany.Text();
    EXPECT_EQ(toomany.Chars(1, ty + 1, 10), " 1 2 3 4 5");
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    EXPECT_TRUE(report.Contains(" Rank of the matrix: 2")) << report.Text();  // 2 x 10: rank only
    // A determinant exists only for a square matrix.
    EXPECT_FALSE(report.Contains("Determinant"));
}

// "1/0" is well formed, so the row editor accepts it and the failure comes with the evaluation.
// The chapter then goes to the result menu without a report, which is why no Enter stands between
// the rows and the menu picture. "Show result" brings the message.
TEST(LinAlgChapter, ElementOutsideTheDomainLeadsToTheMenuAndItsMessage) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + Matrix + Rows({"1 1/0", "0 1"}) + Settle + "snap menu\n" + MenuItem(1) +
                                             "snap result\n");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid) << run.output;
    EXPECT_TRUE(menu.Contains("Show result")) << menu.Text();
    Snapshot result = run.Snap("result");
    ASSERT_TRUE(result.valid);
    ExpectAt(result, " The allowed number domain was left!", RedOnGrey);
    EXPECT_EQ(run.status, 3);
}

TEST(LinAlgChapter, PreviousMenuAnEmptyFirstLineAndEscLeaveTheChapter) {
    SKIP_WITHOUT_PROGRAM();
    // The first way out is the last entry of the type menu, two below "Matrix"; the second is an
    // empty first row; the third is Esc after one coefficient. Each return highlights the second
    // item of the main menu, so Home must come before the Enter that opens the chapter again.
    ScreenRun run = RunHeadless(Program, Enter + "key Down 2\nkey Enter\n" + Settle + "snap back1\nkey Home\nkey Enter\n" +
                                             Settle + Matrix + "key Enter\n" + Settle + "snap back2\nkey Home\nkey Enter\n" +
                                             Settle + Quadric + "type 1\nkey Enter\nkey Esc\n" + Settle + "snap back3\n");
    for (const char* name : {"back1", "back2", "back3"}) {
        Snapshot s = run.Snap(name);
        ASSERT_TRUE(s.valid) << name << run.output;
        EXPECT_EQ(s.Chars(4, 3, 14), "Linear algebra") << s.Text();
        EXPECT_EQ(s.Attr(4, 5), 0x0E) << name;  // "Linear programming" highlighted
    }
}

// A parameter is asked after the input; "Change parameter" shows the actual value and takes a
// formula in the old one.
TEST(LinAlgChapter, ParameterDialogAndChangeParameter) {
    SKIP_WITHOUT_PROGRAM();
    // p is asked after the empty line that ends the matrix. The report is left with two Enters
    // here, where the 2 x 3 matrix of the last test takes one. Item 6 is "Change parameter" only
    // because p occurs; without a parameter the same position is "New problem".
    ScreenRun run = RunHeadless(Program, Enter + Matrix + Rows({"p 0", "0 2"}) + "snap ask\ntype 3\nkey Enter\n"
                                                          "snap report\nkey Enter\nkey Enter\n" + Settle + "snap menu\n" + MenuItem(6) +
                                                          "snap change\ntype p+1\nkey Enter\nsnap report2\n");
    Snapshot ask = run.Snap("ask");
    ASSERT_TRUE(ask.valid) << run.output;
    // The dialog offers 0 as the value before anything is typed.
    EXPECT_TRUE(ask.Contains(" Parameter: p= 0")) << ask.Text();
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    // The matrix diag(p, 2) has the determinant 2p, so p = 3 gives 6.
    EXPECT_TRUE(report.Contains(" Determinant =       6")) << report.Text();
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.Contains("Change parameter")) << menu.Text();
    Snapshot change = run.Snap("change");
    ASSERT_TRUE(change.valid);
    EXPECT_TRUE(change.Contains(" Actual:    p= 3")) << change.Text();
    EXPECT_TRUE(change.Contains(" New:       p= "));
    Snapshot report2 = run.Snap("report2");
    ASSERT_TRUE(report2.valid);
    // "p+1" is worked out with the value still in force: 3 + 1 = 4, and the determinant becomes 8.
    // Starting again from 0 would give 2.
    EXPECT_TRUE(report2.Contains(" Determinant =       8")) << report2.Text();
}

// "Modify problem": a line is replaced, another removed, the new line left empty; the problem is
// evaluated again.
TEST(LinAlgChapter, CorrectionDialogEditsRemovesAndReevaluates) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + EquationSystem + Rows({"1 1 2", "2 2 4", "1 0 7"}) + "key Enter\n" +
                                             MenuItem(5) + "snap listing\ntype 4\nkey Enter\nkey Enter\n"
                                             "type 3\nkey Enter\nkey Backspace 6\nkey Enter\n"
                                             "type 2\nkey Enter\nkey Backspace 6\ntype 1 -1 0\nkey Enter\n"
                                             "snap dialog\nkey Enter\nsnap report\nkey Enter\n" +
                                             MenuItem(3) + "snap problem\n");
    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid) << run.output;
    ExpectAt(listing, " Equation system:", RedOnGrey);
    EXPECT_TRUE(listing.Contains(" x1+x2 =2")) << listing.Text();
    EXPECT_TRUE(listing.Contains(" 2*x1+2*x2 =4"));
    EXPECT_TRUE(listing.Contains(" x1 =7"));
    // Three rows are stored; the range reaches 4 because one line past the last stands for a new
    // row.
    ExpectAt(listing, " Correction in which line (1..4)? ", RedOnGrey);
    EXPECT_TRUE(listing.Contains("(end = ENTER only)"));
    Snapshot dialog = run.Snap("dialog");
    ASSERT_TRUE(dialog.valid);
    EXPECT_TRUE(dialog.Contains(" Line 4:")) << dialog.Text();
    EXPECT_TRUE(dialog.Contains(" Line 3:"));
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    // The rows are now x1+x2 = 2 and x1-x2 = 0, with the single solution x1 = x2 = 1. The system
    // as first typed gives x1 = 7 and x2 = -5, so these values show that the edits were used.
    EXPECT_TRUE(report.Contains(" Rank of the matrix: 2")) << report.Text();
    EXPECT_TRUE(report.Contains(" x1= 1"));
    EXPECT_TRUE(report.Contains(" x2= 1"));
    Snapshot problem = run.Snap("problem");
    ASSERT_TRUE(problem.valid);
    EXPECT_TRUE(problem.Contains(" x1+x2 =2")) << problem.Text();
    EXPECT_TRUE(problem.Contains(" x1-x2 =0"));
    EXPECT_FALSE(problem.Contains("=7"));
}

TEST(LinAlgChapter, QuadricDialogReportAndPrintedProblem) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // Ten coefficients are asked one by one, and Enter alone keeps the 0 shown. The script gives
    // a1 = 1 and a2 = -1, passes a3 to a9 with seven Enters and sets b = 1, which is x^2-y^2+1 =
    // 0. Item 4 is the only step that prints.
    ScreenRun run = RunHeadless(Program, Enter + Quadric + "snap form\ntype 1\nkey Enter\ntype -1\nkey Enter\n"
                                                           "key Enter 7\ntype 1\nkey Enter\nsnap report\nkey Enter\n" +
                                             MenuItem(4) + Quit + "snap main\n",
                                options);
    Snapshot form = run.Snap("form");
    ASSERT_TRUE(form.valid) << run.output;
    EXPECT_EQ(form.Row(2).substr(0, 14), " General form:");
    EXPECT_EQ(form.Attr(2, 2), 0x1F);  // white on blue
    EXPECT_TRUE(form.Contains(" a x^2 + a y^2 + a z^2 + a xy + a xz + a yz + a x + a y + a z + b = 0"));
    // Each digit stands one column to the right of its "a" in the line above, like a subscript, so
    // the spacing of the two lines belongs together.
    EXPECT_TRUE(form.Contains("  1       2       3       4      5      6      7     8     9"));
    EXPECT_TRUE(form.Contains(" The coefficients may be numbers or functions of parameters p,q."));
    EXPECT_EQ(form.Chars(1, 8, 6), " a = 0") << form.Text();
    EXPECT_EQ(form.Char(3, 9), '1');  // the index below the a
    EXPECT_EQ(form.Attr(2, 8), BlueOnGrey);
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    EXPECT_TRUE(report.Contains(" x^2-y^2+1 =0")) << report.Text();
    ExpectAt(report, " Proper orthogonal matrix:", RedOnGrey);
    ExpectAt(report, " Normal form of the quadric:", RedOnGrey);
    EXPECT_TRUE(report.Contains(" Classification: hyperbola"));
    const std::string printed = run.Printer();
    // Only "Print problem" wrote to the printer, so for a quadric this listing carries the class
    // and the normal form as well.
    EXPECT_NE(printed.find(" Classification: hyperbola\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" Normal form of the quadric:\r\n\r\n x^2-y^2"), std::string::npos) << printed;
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
}

TEST(LinAlgChapter, NoQuadricMessage) {
    SKIP_WITHOUT_PROGRAM();
    // Six Enters leave a1 to a6 at 0, so there is no square or mixed term. The 1 is a7, and three
    // Enters pass a8, a9 and b. What remains is x = 0, a linear equation.
    ScreenRun run = RunHeadless(Program, Enter + Quadric + "key Enter 6\ntype 1\nkey Enter\nkey Enter 3\nsnap message\n"
                                                           "key Enter\n" + Settle + "snap menu\n");
    Snapshot message = run.Snap("message");
    ASSERT_TRUE(message.valid) << run.output;
    EXPECT_TRUE(message.Contains(" There is no quadric!")) << message.Text();
    EXPECT_TRUE(message.Contains("PRESS ANY KEY"));
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    // After the message the chapter goes on to its result menu and not back to the input.
    EXPECT_TRUE(menu.Contains("Show result")) << menu.Text();
}

// Without a printer the report says so and goes to the screen.
TEST(LinAlgChapter, PrinterNotReadyFallsBackToTheScreen) {
    SKIP_WITHOUT_PROGRAM();
    // No options are passed, so there is no printer. Two Enters leave the first report, item 2
    // meets the message, and one more Enter brings the report to the screen.
    ScreenRun run = RunHeadless(Program, Enter + Matrix + Rows({"2 0", "0 2"}) + "key Enter\nkey Enter\n" + MenuItem(2) +
                                             "snap notready\nkey Enter\nsnap report\n");
    Snapshot notready = run.Snap("notready");
    ASSERT_TRUE(notready.valid) << run.output;
    EXPECT_TRUE(notready.Contains(" The printer is not ready!")) << notready.Text();
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid);
    EXPECT_TRUE(report.Contains(" Characteristic polynomial:")) << report.Text();
    // The matrix is twice the unit matrix: every vector except 0 is an eigenvector for 2, so the
    // manifold is the whole plane.
    EXPECT_TRUE(report.Contains(" Characteristic manifold: R2"));
}

// From order 5 on the eigenvalue search can be broken off with Esc; the report says so and goes
// on with the inverse (values checked with numpy). The key reaches the running search behind a
// wait.
TEST(LinAlgChapter, EscBreaksOffTheEigenvalueSearch) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + Matrix +
                                             Rows({"1 2 3 4 5 6", "2 1 0 0 0 1", "0 3 1 0 0 0", "0 0 4 1 0 0",
                                                   "0 0 0 5 1 0", "1 0 0 0 6 1"}) +
                                             "wait 0\nkey Esc\nsnap report\n");
    Snapshot report = run.Snap("report");
    ASSERT_TRUE(report.valid) << run.output;
    EXPECT_TRUE(report.Contains(" Please wait! (ESC = No calculation of the eigenvalues)")) << report.Text();
    EXPECT_TRUE(report.Contains(" Determinant =       -3706"));
    // The polynomial agrees with the other results: for order 6 its constant term equals the
    // determinant, -3706, and the factor -6 of x^5 is minus the trace, a sum of six ones.
    EXPECT_TRUE(report.Contains(" x^6-6*x^5+5*x^4-90*x^2-824*x-3706"));
    EXPECT_TRUE(report.Contains(" The calculation of the eigenvalues and the eigenvectors was impossible!"));
    // This is a row of the inverse; finding it shows that the report went on after the search was
    // broken off.
    EXPECT_TRUE(report.Contains(" (-0.09741 0.51295 -0.10604 0.09957 0.05801 0.07151)"));
}

// "Print problem" without a printer: the listing stays on the screen until a key.
TEST(LinAlgChapter, PrintProblemWithoutAPrinterStaysOnTheScreen) {
    SKIP_WITHOUT_PROGRAM();
    // One Enter leaves the report and one more follows item 4 before the listing is there. "PRESS
    // ANY KEY" in the same picture shows that the listing waits and is not replaced by the menu at
    // once.
    ScreenRun run = RunHeadless(Program, Enter + Matrix + Rows({"1 2 3", "4 5 6"}) + "key Enter\n" + MenuItem(4) +
                                             "key Enter\nsnap listing\n");
    Snapshot listing = run.Snap("listing");
    ASSERT_TRUE(listing.valid) << run.output;
    EXPECT_TRUE(listing.Contains(" (1 2 3)")) << listing.Text();
    EXPECT_TRUE(listing.Contains(" (4 5 6)"));
    EXPECT_TRUE(listing.Contains("PRESS ANY KEY"));
}
