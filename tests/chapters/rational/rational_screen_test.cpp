// Screen tests of the chapter "Rational functions" on the real tessmars, headless: the menu, the
// input dialog with its messages, the results page on screen and printer, the value table, the
// definite integral, the graph, the change of p, problem files and the way back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen and into the chapter, the fourth item of the main menu.
const std::string Enter = MainMenuItem(4);
// "new" (highlighted on entry) with numerator and denominator typed key by key, brackets in full.
std::string Typed(const std::string& text) { return "type " + text + "\n"; }
// The first Enter acts on whatever item is highlighted, so this works as it stands only while the
// highlight is on "new". Once the dialog has closed, the highlight is on the first item, and a
// second function needs "key Right 7" first. An empty denominator is just Enter on an empty line
// and asks for the roots of the numerator.
std::string NewFunction(const std::string& numerator, const std::string& denominator) {
    return "key Enter\n" + Typed(numerator) + "key Enter\n" + Typed(denominator) + "key Enter\n" + Settle;
}

// The row on which a text starts at column 1 (0 when it is not on the screen).
int RowOf(const Snapshot& s, const std::string& text) {
    // Rows count from 1 to 25, which leaves 0 free to mean "not found". The text must match from
    // column 1, including its leading blank, but may be shorter than the row. When several rows
    // match, the topmost one wins.
    for (int y = 1; y <= 25; ++y)
        if (s.Row(y).compare(0, text.size(), text) == 0) return y;
    return 0;
}

TEST(RationalMenu, ItemsLabelsAndOnlyTheItemsWithoutFunctionAct) {
    SKIP_WITHOUT_PROGRAM();
    // A single run visits four states. Home goes to "Graph. representation", Right to its
    // neighbour "show", and End to "Quit". Each choice leaves the highlight on the chosen item,
    // which is why one Right is enough for the second step.
    ScreenRun run = RunHeadless(Program, Enter + "snap menu\nkey Home\nkey Enter\n" + Settle + "snap ignored\n"
                                                 "key Right\nkey Enter\n" + Settle + "snap show\n"
                                                 "key End\nkey Enter\n" + Settle + "snap main\n");
    Snapshot s = run.Snap("menu");
    // A missing snapshot ends the test here, before its cells are read, and the output of the run
    // is shown with the failure.
    ASSERT_TRUE(s.valid) << run.output;
    struct Item {
        const char* text;
        int col, row;
    };
    // The order of this table is also the order in which Right walks through the menu, across the
    // end of row 24 into row 25. The key counts in the other tests follow from it: from the first
    // item, Right 3 reaches "Function values", Right 4 "Definite integral", Right 5 "Change
    // parameter", Right 7 "new", Right 8 "load" and Right 9 "save".
    const Item items[] = {{"Graph. representation", 2, 24}, {"show", 34, 24}, {"print", 39, 24},
                          {"Function values", 46, 24},     {"Definite integral", 63, 24},
                          {"Change parameter", 2, 25},      {"modify", 32, 25}, {"new", 39, 25},
                          {"load", 43, 25},                 {"save", 48, 25},   {"Read directory", 57, 25},
                          {"Quit", 76, 25}};
    // Index 7 is "new", the item highlighted when the chapter is entered.
    for (int i = 0; i < 12; ++i)
        ExpectText(s, items[i].col, items[i].row, items[i].text, i == 7 ? MenuInverse : MenuNormal);
    ExpectText(s, 25, 24, "Results:", MenuNormal);
    ExpectText(s, 38, 24, "/");
    ExpectText(s, 22, 25, "Function: ");
    ExpectText(s, 38, 25, "/");
    ExpectText(s, 42, 25, "/");
    ExpectText(s, 47, 25, "/");
    // Without a function "Graph. representation" and "show" do nothing: the menu comes back on
    // the chosen item and the screen above it stays empty.
    Snapshot ignored = run.Snap("ignored");
    ASSERT_TRUE(ignored.valid);
    EXPECT_FALSE(ignored.Graphics());
    // Column 2, row 24 is the first letter of the first item, so its attribute tells whether the
    // highlight is still there.
    EXPECT_EQ(ignored.Attr(2, 24), MenuInverse);
    Snapshot show = run.Snap("show");
    ASSERT_TRUE(show.valid);
    EXPECT_EQ(show.Attr(34, 24), MenuInverse);
    // The results page has the heading "Integral:" with a capital I. The menu's own "Definite
    // integral" has a small one and does not disturb this search.
    EXPECT_FALSE(show.Contains("Integral"));
    // Quit: back in the main menu with the item after "Rational functions" highlighted.
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
    EXPECT_EQ(main.Chars(4, 11, 9), "Functions");
    EXPECT_EQ(main.Attr(4, 11), MenuInverse);
}

TEST(RationalDialog, BadInputIsAnsweredAndCorrected) {
    SKIP_WITHOUT_PROGRAM();
    // The whole test is one stay in the dialog, where a refused text remains in the input and has
    // to be deleted. The Backspace counts fit the texts: 3 for "1/x", 4 for "x^15", 1 for "0". For
    // "sinx", End first puts the cursor behind the text, and 10 Backspaces are more than its 4
    // characters need. Changing a typed text means changing the count after it.
    ScreenRun run = RunHeadless(Program, Enter + "key Enter\nsnap dialog\ntype 1/x\nkey Enter\nsnap syntax\n"
                                                 "key Backspace 3\ntype x^15\nkey Enter\nsnap degree\n"
                                                 "key Backspace 4\ntype x^3\nkey Enter\n"
                                                 "type 0\nkey Enter\nsnap zero\n"
                                                 "key Backspace\ntype sinx\nkey Enter\nsnap function\n"
                                                 "key End\nkey Backspace 10\ntype x^2-1\nkey Enter\n" + Settle + "snap results\n");
    Snapshot d = run.Snap("dialog");
    ASSERT_TRUE(d.valid) << run.output;
    ExpectText(d, 28, 2, "RATIONAL FUNCTIONS", 0x1F);
    ExpectText(d, 1, 4, " The numerator and denominator polynomials (max. degree: 14) can be given as");
    ExpectText(d, 1, 5, " sums and/or products. The coefficients may be functions of a parameter p.");
    ExpectText(d, 1, 7, " If the denominator is absent then all roots and the decomposition");
    ExpectText(d, 1, 8, " of the numerator polynomial will be given.");
    ExpectText(d, 2, 10, "Numerator:", 0x71);
    Snapshot syntax = run.Snap("syntax");
    ASSERT_TRUE(syntax.valid);
    EXPECT_NE(RowOf(syntax, " Syntax error!"), 0) << syntax.Text();
    // x^15 is well formed but one degree above the maximum of 14, so the answer is " Error!" and
    // not " Syntax error!".
    Snapshot degree = run.Snap("degree");
    ASSERT_TRUE(degree.valid);
    EXPECT_NE(RowOf(degree, " Error!"), 0) << degree.Text();
    Snapshot zero = run.Snap("zero");
    ASSERT_TRUE(zero.valid);
    int denominatorRow = RowOf(zero, " Denominator:");
    ASSERT_NE(denominatorRow, 0) << zero.Text();
    // The message is looked for at a fixed distance below the denominator heading, because "
    // Error!" found just anywhere would not show which of the two inputs was refused.
    EXPECT_EQ(zero.Row(denominatorRow + 3).substr(0, 7), " Error!") << zero.Text();
    // "sinx" is a function of x and not a polynomial, and it gets the same message as a text that
    // cannot be read.
    Snapshot function = run.Snap("function");
    ASSERT_TRUE(function.valid);
    EXPECT_NE(RowOf(function, " Syntax error!"), 0) << function.Text();
    Snapshot results = run.Snap("results");
    ASSERT_TRUE(results.valid);
    // The numerator has the higher degree, so the page first splits off the polynomial part: x^3 =
    // x*(x^2-1) + x gives x+x/(x^2-1). The rest becomes 1/2/(x+1)+1/2/(x-1), whose numerators add
    // up to (x-1+x+1)/2 = x.
    EXPECT_NE(RowOf(results, " x^3/(x^2-1)="), 0) << results.Text();
    EXPECT_NE(RowOf(results, " x+x/(x^2-1)="), 0) << results.Text();
    EXPECT_NE(RowOf(results, " x+1/2/(x+1)+1/2/(x-1)"), 0) << results.Text();
}

// The main road: a function in product form, its page, the value table, the definite integral,
// the page on the printer and Quit.
TEST(RationalResults, PageValuesIntegralPrintAndQuit) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // The key counts start from the first item, where the dialog leaves the highlight. Right 3
    // opens the value table, and after Esc the highlight is still there, so one Right reaches the
    // definite integral. From there Left 2 is "print" and End is "Quit". An extra step in the
    // middle shifts everything that follows.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1", "(x-1)^2*(x+1)") + "snap results\n"
                                "key Right 3\nkey Enter\ntype 2\nkey Enter\ntype 1.00001\nkey Enter\n"
                                "snap values\nkey Esc\n" + Settle + "snap back\n"
                                "key Right\nkey Enter\ntype -2\nkey Enter\ntype 2\nkey Enter\nsnap pole\n"
                                "type 2\nkey Enter\ntype 3\nkey Enter\n" + Settle + "snap integral\n"
                                "key Left 2\nkey Enter\n" + Settle + "snap printed\n"
                                "key End\nkey Enter\n" + Settle + "snap main\n", options);
    Snapshot r = run.Snap("results");
    ASSERT_TRUE(r.valid) << run.output;
    ExpectText(r, 1, 2, " Decomposition into partial fractions:");
    ExpectText(r, 1, 4, " 1/((x-1)^2*(x+1))=");
    // At x = 2 the three summands give 1/12 - 1/4 + 1/2 = 1/3, the same as 1/(1*3) from the
    // function itself. The double root at 1 is the reason for two summands with x-1.
    ExpectText(r, 1, 5, " 1/4/(x+1)-1/4/(x-1)+1/2/(x-1)^2");
    ExpectText(r, 1, 7, " Integral:");
    ExpectText(r, 1, 8, " 1/4*ln(abs(x+1))-1/4*ln(abs(x-1))-1/2/(x-1)+C");
    EXPECT_EQ(r.Attr(2, 24), MenuInverse);  // the dialog left the menu on item 1

    Snapshot v = run.Snap("values");
    ASSERT_TRUE(v.valid);
    EXPECT_NE(RowOf(v, " f(x)= 1/((x-1)^2*(x+1))"), 0) << v.Text();
    auto [escCol, escRow] = v.Find(" ESC = End");
    ASSERT_NE(escCol, 0) << v.Text();
    EXPECT_EQ(v.Attr(escCol + 1, escRow), 0x74);  // red on light grey
    // This is the first typed value, x = 2: 1/((2-1)^2*(2+1)) = 1/3, written as a fraction.
    EXPECT_TRUE(v.Contains(" f(x)= 1/3")) << v.Text();
    // At x = 1.00001 the denominator is (1E-5)^2 * 2.00001, about 2E-10. It is not 0 but below the
    // limit, so the point counts as undefined.
    EXPECT_TRUE(v.Contains(" f(x) is not defined!")) << v.Text();  // |D| < 1e-4
    Snapshot back = run.Snap("back");
    ASSERT_TRUE(back.valid);
    EXPECT_EQ(back.Attr(46, 24), MenuInverse);

    Snapshot pole = run.Snap("pole");
    ASSERT_TRUE(pole.valid);
    ExpectText(pole, 1, 2, " Indefinite integral:");
    ExpectText(pole, 1, 4, " 1/4*ln(abs(x+1))-1/4*ln(abs(x-1))-1/2/(x-1)+C");
    // The interval from -2 to 2 contains both poles, -1 and 1. After the message the input asks
    // for the bounds again, which is why the script goes on with 2 and 3 without choosing the menu
    // item a second time.
    EXPECT_NE(RowOf(pole, " The interval includes a pole!"), 0) << pole.Text();
    Snapshot integral = run.Snap("integral");
    ASSERT_TRUE(integral.valid);
    // 1/4 ln(4/2) - 1/4 + 1/2 - 1/4 ln 3 ... = 0.14865
    EXPECT_NE(RowOf(integral, " Value of the integral: 0.1486"), 0) << integral.Text();

    // Printing is chosen after the definite integral, yet the paper has to carry the page of the
    // function with its decomposition. The lines end in CR LF here, unlike the rows of a snapshot.
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" Decomposition into partial fractions:\r\n\r\n 1/((x-1)^2*(x+1))=\r\n"
                           " 1/4/(x+1)-1/4/(x-1)+1/2/(x-1)^2\r\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(" Integral:\r\n 1/4*ln(abs(x+1))-1/4*ln(abs(x-1))-1/2/(x-1)+C\r\n\r\n"), std::string::npos)
        << printed;
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Attr(4, 11), MenuInverse);
}

TEST(RationalResults, DefiniteIntegralOfOneOverX) {
    SKIP_WITHOUT_PROGRAM();
    // The first interval, -1 to 1, has the pole 0 inside and is refused. The second one is given
    // from 2 down to 1, and the bounds are not exchanged: ln 1 - ln 2 = -0.6931, with the minus
    // sign.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1", "x") +
                                             "key Right 4\nkey Enter\ntype -1\nkey Enter\ntype 1\nkey Enter\n"
                                             "type 2\nkey Enter\ntype 1\nkey Enter\n" + Settle + "snap integral\n");
    Snapshot s = run.Snap("integral");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 4, " ln(abs(x))+C");
    EXPECT_NE(RowOf(s, " The interval includes a pole!"), 0) << s.Text();
    EXPECT_NE(RowOf(s, " Value of the integral: -0.6931"), 0) << s.Text();
}

TEST(RationalResults, SummandsWithCoefficientZeroAreNamed) {
    SKIP_WITHOUT_PROGRAM();
    // The denominator has the double root 1, so the decomposition also has a summand with x-1 to
    // the first power. Its coefficient is 0 here, it is left out, and the page says so in an extra
    // line.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("2", "(x-1)^2") + "snap page\n");
    Snapshot s = run.Snap("page");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 4, " 2/(x-1)^2=");
    ExpectText(s, 1, 5, " 2/(x-1)^2");
    ExpectText(s, 1, 7, " Summands with coeff. equal to the numerical 0 are not named!");
    // The extra line moves the integral down, so its row is searched for and not given as a
    // number.
    EXPECT_NE(RowOf(s, " -2/(x-1)+C"), 0) << s.Text();
}

TEST(RationalResults, RootsAndFactorsWithoutDenominator) {
    SKIP_WITHOUT_PROGRAM();
    // The second function is entered from the first item, hence Right 7 to get back to "new". The
    // two Enter keys after its text end the numerator and leave the denominator empty.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^3-x", "") + "snap real\n"
                                             "key Right 7\nkey Enter\n" +
                                             Typed("x^2+1") + "key Enter\nkey Enter\n" + Settle + "snap complex\n");
    Snapshot s = run.Snap("real");
    ASSERT_TRUE(s.valid) << run.output;
    EXPECT_FALSE(s.Contains("Decomposition into partial fractions")) << s.Text();
    int real = RowOf(s, " Real roots:");
    ASSERT_NE(real, 0) << s.Text();
    // x^3-x = x*(x^2-1) has the roots -1, 0 and 1. They are numbered in ascending order, and the
    // factors of the decomposition below follow the same order: (x+1), x, (x-1).
    ExpectText(s, 1, real + 1, " 1:  -1");
    ExpectText(s, 1, real + 2, " 2:  0");
    ExpectText(s, 1, real + 3, " 3:  1");
    // The offset 5 depends on the three real roots above: the list ends at real + 3, and this
    // heading comes two rows later. A numerator with another number of real roots would need
    // another offset.
    ExpectText(s, 1, real + 5, " Complex roots:");
    ExpectText(s, 1, real + 6, " No complex roots!");
    const Snapshot& s2 = s;
    int dec = RowOf(s2, " Decomposition:");
    ASSERT_NE(dec, 0) << s2.Text();
    ExpectText(s2, 1, dec + 1, " (x+1)*x*(x-1)");
    EXPECT_NE(RowOf(s2, " 1/4*x^4-1/2*x^2+C"), 0) << s2.Text();

    Snapshot c = run.Snap("complex");
    ASSERT_TRUE(c.valid);
    std::string text = c.Text();
    EXPECT_NE(text.find(" No real roots!"), std::string::npos) << text;
    // Both roots are checked in one search over the joined rows, so the second must stand directly
    // below the first.
    EXPECT_NE(text.find(" 1:  i\n 2:  -i"), std::string::npos) << text;
}

TEST(RationalParameters, ChangeParameterComputesAgain) {
    SKIP_WITHOUT_PROGRAM();
    // The value of p is asked for right after the numerator, the first text that contains p, so
    // "type 2" has to come before the denominator. After the change the highlight stays on "Change
    // parameter", and the next Enter opens its input again for the Esc check.
    ScreenRun run = RunHeadless(Program, Enter + "key Enter\ntype p*x\nkey Enter\ntype 2\nkey Enter\n"
                                                 "type x-1\nkey Enter\n" + Settle + "snap first\n"
                                                 "key Right 5\nkey Enter\ntype 3\nkey Enter\n" + Settle + "snap changed\n"
                                                 "key Enter\nkey Esc\n" + Settle + "snap kept\n");
    Snapshot first = run.Snap("first");
    ASSERT_TRUE(first.valid) << run.output;
    ExpectText(first, 1, 2, " p=2 ");
    // 2*x/(x-1) = (2*(x-1)+2)/(x-1) = 2+2/(x-1). With p = 3 both numbers become 3, so a page that
    // was not computed again would be noticed.
    EXPECT_NE(RowOf(first, " 2+2/(x-1)"), 0) << first.Text();
    Snapshot changed = run.Snap("changed");
    ASSERT_TRUE(changed.valid);
    ExpectText(changed, 1, 2, " p=3 ");
    EXPECT_NE(RowOf(changed, " 3+3/(x-1)"), 0) << changed.Text();
    // Esc in the input of the new value keeps the function as it was.
    Snapshot kept = run.Snap("kept");
    ASSERT_TRUE(kept.valid);
    EXPECT_TRUE(kept.Contains(" Actual: ")) << kept.Text();
    EXPECT_TRUE(kept.Contains("p= 3 ")) << kept.Text();
}

TEST(RationalFiles, SaveLoadAndWrongFormat) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    // In "split.rf" both fields, the variable and the function, end with a semicolon. "long.rf"
    // has 256 characters and no semicolon after its second field, and it must be refused.
    options.files = {{"split.rf", "x;(x+1)/((x-1)*(x+2));"}, {"long.rf", "x;" + std::string(254, '1')}};
    // Saving leaves the highlight on "save", so one Left reaches "load". Loading opens the dialog
    // with the texts filled in, and the two Enter keys accept numerator and denominator. This puts
    // the highlight back on the first item, from where Right 8 is "load" again.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^2-1", "x^2+1") +
                                             "key Right 9\nkey Enter\ntype saved.rf\nkey Enter\n" + Settle +
                                             "key Left\nkey Enter\ntype split.rf\nkey Enter\n" + Settle + "snap loaded\n"
                                             "key Enter\nkey Enter\n" + Settle + "snap computed\n"
                                             "key Right 8\nkey Enter\ntype long.rf\nkey Enter\n" + Settle + "snap wrong\n",
                                options);
    // The file holds one quotient and not two texts: numerator and denominator are each put in
    // brackets, since x^2-1/x^2+1 would mean something else.
    EXPECT_EQ(run.ReadFile("saved.rf"), "x;(x^2-1)/(x^2+1);");
    Snapshot loaded = run.Snap("loaded");
    ASSERT_TRUE(loaded.valid) << run.output;
    // Loading takes the quotient apart again. The numerator appears as x+1, without the brackets
    // it has in the file.
    EXPECT_NE(RowOf(loaded, " x+1"), 0) << loaded.Text();
    Snapshot computed = run.Snap("computed");
    ASSERT_TRUE(computed.valid);
    EXPECT_NE(RowOf(computed, " (x+1)/((x-1)*(x+2))="), 0) << computed.Text();
    Snapshot wrong = run.Snap("wrong");
    ASSERT_TRUE(wrong.valid);
    auto [col, row] = wrong.Find(" Wrong format of file!");
    ASSERT_NE(col, 0) << wrong.Text();
    EXPECT_EQ(wrong.Attr(col + 1, row), 0x74);
}

// Pixels of one colour in a rectangle of the graph.
int CountColour(const PngPixels& png, uint32_t rgb, int x0, int y0, int x1, int y1) {
    // The borders of the rectangle belong to it, and a pixel counts only if its colour is exactly
    // the given one.
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (png.At(x, y) == rgb) ++n;
    return n;
}

// The colours are written as 0xRRGGBB. The first curve is green, and the axes and the title are
// blue, so counting green leaves them out.
constexpr uint32_t Green = 0x00AA00, Blue = 0x0000AA;

TEST(RationalGraph, BranchesOnBothSidesOfThePoleAndBack) {
    SKIP_WITHOUT_PROGRAM();
    // The Enter after Esc is still part of leaving the graph. If the menu were already active, it
    // would open the graph again from the first item, and the check for text mode below would
    // fail.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1", "x-3") +
                                             "key Home\nkey Enter\n" + Settle + "snap graph\n"
                                             "key Esc\nkey Enter\n" + Settle + "snap menu\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("graph"), png)) << run.output;
    // x from -1.2 to 3.3: the pole at column 50 + 500 * 4.2 / 4.5 = 517.
    EXPECT_GT(CountColour(png, Green, 50, 50, 505, 450), 200);
    // Right of the pole the curve lies above the picture (y > 3.3); nothing joins the branches.
    EXPECT_EQ(CountColour(png, Green, 519, 50, 550, 450), 0);
    EXPECT_GT(CountColour(png, Blue, 8, 6, 100, 14), 10);  // the title "1/(x-3)"
    // The y axis at x = 0: column 50 + 500 * 1.2 / 4.5 = 183.
    EXPECT_EQ(png.At(183, 100), Blue);
    EXPECT_EQ(png.At(184, 100), Blue);
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_FALSE(menu.Graphics());
    EXPECT_EQ(menu.Attr(2, 24), MenuInverse);
}

}  // namespace

namespace {

constexpr uint32_t Red = 0xAA0000;

TEST(RationalGraph, ParameterKeyAddsACurveInTheNextColour) {
    SKIP_WITHOUT_PROGRAM();
    // Here p first occurs in the denominator and is asked for after it. In the graph, "type p"
    // opens the input of a new value and "type s" changes the scale. Settle after each of them
    // lets the picture be finished before the next key or snapshot.
    ScreenRun run = RunHeadless(Program, Enter + "key Enter\ntype x\nkey Enter\ntype x^2+p\nkey Enter\ntype 1\nkey Enter\n" +
                                             Settle + "key Home\nkey Enter\n" + Settle + "snap one\n"
                                             "type p\n" + Settle + "type 4\nkey Enter\n" + Settle + "snap two\n"
                                             "type s\n" + Settle + "snap scaled\ntype s\n" + Settle + "snap again\n"
                                             "key Esc\nkey Enter\n" + Settle + "snap menu\n");
    PngPixels one, two;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("one"), one)) << run.output;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("two"), two)) << run.output;
    EXPECT_GT(CountColour(one, Green, 50, 50, 550, 450), 200);
    EXPECT_EQ(CountColour(one, Red, 50, 50, 550, 450), 0);
    // The second member p = 4 in red (colour 4), its label "p=4.0000" beside the picture.
    EXPECT_GT(CountColour(two, Red, 50, 50, 550, 450), 200);
    // The labels stand to the right of the picture, which ends at column 550. The one of the
    // second member is 20 pixel rows below the first and has the colour of its curve, so colour
    // and place are checked together.
    EXPECT_GT(CountColour(two, Red, 570, 47, 639, 55), 5);
    EXPECT_GT(CountColour(two, Green, 570, 27, 639, 35), 5);  // "p=1.0000" of the first member
    // S sets the scale 1:1 and draws both members again; a second S changes nothing.
    PngPixels scaled, again;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("scaled"), scaled));
    ASSERT_TRUE(ReadPngPixels(run.PngPath("again"), again));
    EXPECT_GT(CountColour(scaled, Red, 50, 50, 550, 450), 50);
    EXPECT_NE(scaled.rgb, two.rgb);
    // All pixels are compared, so the second S must reproduce the picture exactly and must not add
    // a further curve.
    EXPECT_EQ(again.rgb, scaled.rgb);
    // After the graph p is 1 again: the page of the function is unchanged.
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_FALSE(menu.Graphics());
}

// x/(x^2+p+q) with p = 1, q = 3: the new p may be an expression of the current p and q, typed
// key by key after "p="; the picture is the one of its value typed as a number.
TEST(RationalGraph, NewPIsAnExpressionOfPAndQ) {
    SKIP_WITHOUT_PROGRAM();
    // Each call is a separate run from the title screen, so the two pictures share no state. They
    // differ just in the text typed for the new p. The 1 and 3 typed before are p and q, in the
    // order in which the dialog asks for them.
    auto family = [](const std::string& p) {
        return RunHeadless(Program, Enter + "key Enter\ntype x\nkey Enter\ntype x^2+p+q\nkey Enter\ntype 1\nkey Enter\n"
                                             "type 3\nkey Enter\n" + Settle + "key Home\nkey Enter\n" + Settle +
                                             "type p\n" + Settle + "type " + p + "\nkey Enter\n" + Settle + "snap two\n");
    };
    // "pq" is a product written without a sign, 1*3 = 3 with the current values, so both runs
    // should draw the member p = 3.
    ScreenRun typed = family("pq"), number = family("3");
    PngPixels a, b;
    ASSERT_TRUE(ReadPngPixels(typed.PngPath("two"), a)) << typed.output;
    ASSERT_TRUE(ReadPngPixels(number.PngPath("two"), b)) << number.output;
    // Without this check the comparison below would also hold for two pictures in which the second
    // member was never drawn.
    EXPECT_GT(CountColour(b, Red, 570, 47, 639, 65), 5);  // the second member's labels
    EXPECT_TRUE(a.rgb == b.rgb);
}

TEST(RationalDialog, TextsThatAreTooLongAreRefused) {
    SKIP_WITHOUT_PROGRAM();
    // Both texts grow by two characters from length 1 and stop at 131. They are plain sums of
    // degree 1, x+65 and x+130, so nothing but their length can be the reason for the refusal.
    std::string numerator = "x", denominator = "x";
    while (numerator.size() < 130) numerator += "+1";
    while (denominator.size() < 130) denominator += "+2";
    // The Enter after the first snapshot answers "PRESS ANY KEY". Without it, the following Right
    // would be taken as that key and would not move the highlight to "show".
    ScreenRun run = RunHeadless(Program, Enter + NewFunction(numerator, denominator) + "snap long\nkey Enter\n" +
                                             Settle + "key Right\nkey Enter\n" + Settle + "snap show\n");
    Snapshot s = run.Snap("long");
    ASSERT_TRUE(s.valid) << run.output;
    EXPECT_TRUE(s.Contains(" Expressions are too long!")) << s.Text();
    EXPECT_TRUE(s.Contains("PRESS ANY KEY")) << s.Text();
    // No function is defined: "show" does nothing.
    Snapshot show = run.Snap("show");
    ASSERT_TRUE(show.valid);
    EXPECT_FALSE(show.Contains("Integral")) << show.Text();
    EXPECT_EQ(show.Attr(34, 24), MenuInverse);
}

TEST(RationalFiles, FunctionsChapterFileLoadsItsFunction) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    // The two fields hold different functions. The roots -2 and 2 belong to x^2-4, which shows
    // that the second field is the one taken over. There is no denominator, so the page lists
    // roots and factors.
    options.files = {{"func.fn", "x^2;x^2-4;"}};
    ScreenRun run = RunHeadless(Program, Enter + "key Right\nkey Enter\ntype func.fn\nkey Enter\n" + Settle +
                                             "key Enter\nkey Enter\n" + Settle + "snap page\n",
                                options);
    Snapshot s = run.Snap("page");
    ASSERT_TRUE(s.valid) << run.output;
    int real = RowOf(s, " Real roots:");
    ASSERT_NE(real, 0) << s.Text();
    ExpectText(s, 1, real + 1, " 1:  -2");
    ExpectText(s, 1, real + 2, " 2:  2");
    EXPECT_NE(RowOf(s, " (x+2)*(x-2)"), 0) << s.Text();
}

}  // namespace
