// Screen tests of the chapter's second half on the real tessmars, headless: extrema, inflection
// points, integrals and arc length, the value table with its export, derivatives, the report on
// the printer, and the inequality pictures.
#include <gtest/gtest.h>

#include <string>

#include "platform/numbers.h"
#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

// A computation looks at the keyboard without taking the script's keys: what follows waits for the
// screen after it. (`idle` also ends the commands that a `wait` before it lets through.)
const std::string Finish = "idle\n";
// Script prefix that the scripts below start with: it leads from the main menu into the chapter,
// so that the menu keys of Item() find the chapter menu on the screen.
const std::string Enter = MainMenuItem(5);

// Chooses item n of the chapter menu from wherever the highlight stands.
std::string Item(int n) {
    // The menu has two columns: items 1 to 10 stand on the left, 11 and up on the right, and
    // `down` is the distance from the top of the column. Item(18) gives 18 - 11 = 7 steps down on
    // the right, Item(10) gives 9 on the left.
    const int down = n <= 10 ? n - 1 : n - 11;
    // Left or Right followed by Home makes the position absolute, so a script may choose items in
    // any order without knowing what the last item left highlighted.
    std::string s = n <= 10 ? "key Left\nkey Home\n" : "key Right\nkey Home\n";
    // The first item of a column needs no Down at all, so the line is left out instead of sending
    // a count of 0.
    if (down > 0) s += "key Down " + std::to_string(down) + "\n";
    return s + "key Enter\n";
}
// "New function" with y (and x(t) for a curve).
std::string NewFunction(const std::string& y, const std::string& x = "") {
    // Item 11 asks for y and, for a curve, for x(t) afterwards. A prompt for a parameter is not
    // answered here: the caller adds its value, as NewFunction("p*x-1") + Type("2") does.
    std::string s = Item(11) + "type " + y + "\nkey Enter\n";
    if (!x.empty()) s += "type " + x + "\nkey Enter\n";
    return s + Settle;
}
// Answers a prompt that is ended with Enter. The y/n questions take a single key, so the scripts
// answer them with a bare "type y" or "type n"; an additional Enter would go to whatever comes
// next.
std::string Type(const std::string& text) { return "type " + text + "\nkey Enter\n"; }
// PRESS ANY KEY and back in the menu.
const std::string AnyKey = "key Space\n" + Settle;

// The expected text is converted to the screen's code page first, where one byte is one cell. Only
// then is size() the number of cells to read: "√2" has 4 bytes in UTF-8 but fills 2 cells.
void ExpectUtf8Text(const Snapshot& s, int x, int y, const std::string& utf8, int attr = -1) {
    const std::string text = Utf8ToCp437Text(utf8);
    // Just as many cells as the text has are compared, so anything that follows it on the row goes
    // unnoticed. Tests that care about the rest of a row compare RowUtf8 instead.
    EXPECT_EQ(s.Chars(x, y, static_cast<int>(text.size())), text) << "at " << x << "," << y << "\n" << s.Text();
    // The default -1 leaves the colour unchecked. Otherwise the attribute of the first cell stands
    // for the whole text.
    if (attr >= 0) {
        EXPECT_EQ(s.Attr(x, y), attr) << utf8;
    }
}

// y = x^3-3x has its minimum at x = 1 and its maximum at x = -1. The searches run in the order 2,
// -2, 1.5, so the list can only come out right if it is sorted by x and the repeated minimum is
// recognised.
TEST(ExtremaScreen, MinimumMaximumNoExtremumAndTheSortedList) {
    SKIP_WITHOUT_PROGRAM();
    // The snapshots must be named in the script at the moment the message stands on the screen:
    // each `snap` comes before the AnyKey that dismisses it.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^3-3*x") + Item(5) + "snap start\n" + Type("2") +
                                             "snap min\n" + AnyKey + Item(5) + Type("-2") + "snap max\n" + AnyKey +
                                             Item(5) + Type("1.5") + AnyKey + Item(18) + "snap list\n" + AnyKey +
                                             NewFunction("x^3") + Item(5) + Type("1") + "snap none\n" + AnyKey +
                                             Item(5) + "key Esc\n" + Settle + "snap menu\n");
    Snapshot start = run.Snap("start");
    ASSERT_TRUE(start.valid) << run.output;
    ExpectUtf8Text(start, 25, 2, "CALCULATION OF EXTREMA", BrownOnGrey);
    ExpectUtf8Text(start, 1, 4, " Start value x= ");
    Snapshot min = run.Snap("min");
    ASSERT_TRUE(min.valid);
    // y = 1 - 3 = -2 at the minimum. The row 10 checked next belongs to the progress display,
    // which must end at the same x that the message reports.
    ExpectUtf8Text(min, 10, 15, "LOCAL MINIMUM:   x=1      y=-2");
    ExpectUtf8Text(min, 10, 10, "  1.00000");
    ExpectUtf8Text(min, 67, 25, "PRESS ANY KEY");
    ExpectUtf8Text(run.Snap("max"), 10, 15, "LOCAL MAXIMUM:   x=-1      y=2");
    // The third search found the minimum again: stored once, the list sorted with its kinds.
    Snapshot list = run.Snap("list");
    ASSERT_TRUE(list.valid);
    // Find gives column and row of the text, with column 0 when it is not there. The list's
    // position depends on what the report prints above it, so the entries are checked relative to
    // the heading.
    auto at = list.Find(" EXTREMA (x-values):");
    ASSERT_NE(at.first, 0) << list.Text();
    // The maximum was found second but has the smaller x, so it becomes E(1), and its y and its
    // kind have to move along with it.
    ExpectUtf8Text(list, 1, at.second + 1, "   E(1)=-1");
    ExpectUtf8Text(list, 27, at.second + 1, "y=2 max");
    ExpectUtf8Text(list, 1, at.second + 2, "   E(2)=1");
    ExpectUtf8Text(list, 27, at.second + 2, "y=-2 min");
    EXPECT_FALSE(list.Contains("E(3)"));
    Snapshot none = run.Snap("none");
    ASSERT_TRUE(none.valid);
    // For x^3 the search does arrive at the stationary point 0, but y' = 3x^2 is positive on both
    // sides of it, so the message is about the missing extremum and not about a failed search.
    ExpectUtf8Text(none, 10, 15, "NO EXTREMUM FOUND !!!", RedOnGrey);
    // Esc at the prompt for the start value leaves the item without any search and without a key
    // to press afterwards.
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.Contains("Methods:"));
}

// One function for each way a search can end: x^3 has y'' = 6x with a zero at 0, x^2 has the
// constant y'' = 2 without one, and sqrt(x) has no value at the start -4.
TEST(ExtremaScreen, InflectionPointsDivergenceAndTheDomain) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^3") + Item(6) + Type("2") + "snap infl\n" + AnyKey +
                                             NewFunction("x^2") + Item(6) + Type("1") + "snap div\n" + AnyKey +
                                             NewFunction("sqrtx") + Item(5) + Type("-4") + "snap domain\n" +
                                             AnyKey +
                                             NewFunction("t^2", "t^3+t") + Item(6) + Type("0.5") + "snap curve\n" +
                                             AnyKey);
    Snapshot infl = run.Snap("infl");
    ASSERT_TRUE(infl.valid) << run.output;
    ExpectUtf8Text(infl, 25, 2, "CALCULATION OF INFLECTION POINTS", BrownOnGrey);
    ExpectUtf8Text(infl, 10, 15, "   x=0      y=0");
    ExpectUtf8Text(run.Snap("div"), 10, 15, "DIVERGENCY !!!", RedOnGrey);
    ExpectUtf8Text(run.Snap("domain"), 10, 15, "Domain of definition was leaved !!", RedOnGrey);
    // For y = t^2, x = t^3+t the numerator of d2y/dx2 is 2(3t^2+1) - 2t*6t = 2 - 6t^2, zero at t =
    // 1/sqrt(3) = 0.57735. The unrounded t would give x = 0.7698, so the last digit of 0.7699
    // tells which t was used.
    Snapshot curve = run.Snap("curve");
    ASSERT_TRUE(curve.valid);
    // x(t) is taken at the rounded t: 0.5774^3 + 0.5774.
    ExpectUtf8Text(curve, 10, 15, "   t=0.5774   x=0.7699   y=1/3");
}

// Each integral is followed by Finish before its snapshot, so that the picture is taken after the
// calculation. The cases with refused bounds have no calculation to wait for and are left with
// Esc.
TEST(IntegralsScreen, BoundsExchangedInfinityPolesAndMessages) {
    SKIP_WITHOUT_PROGRAM();
    // The bounds are typed as expressions, "00" being infinity. The first pair is given as 3, 0 on
    // purpose: the program has to exchange it, and the exchange must show both in the dialog and
    // in the result.
    ScreenRun run = RunHeadless(
        Program, Enter + NewFunction("x^2") + Item(8) + "snap dialog\n" + Type("3") + Type("0") + Finish +
                     "snap nine\n" + AnyKey +
                     // Equal bounds and a bound that is not defined are asked again.
                     Item(8) + Type("1") + Type("1") + "snap equal\n" + "key Esc\n" + Settle +
                     Item(8) + Type("ln-1") + Type("1") + "snap undefined\nkey Esc\n" + Settle +
                     NewFunction("exp-x") + Item(8) + Type("0") + Type("00") + Finish + "snap infinite\n" +
                     AnyKey + NewFunction("1/x") + Item(8) + Type("-1") + Type("1") + Finish + "snap pole\n" +
                     AnyKey + NewFunction("sqrtx") + Item(8) + Type("-3") + Type("-1") + Finish +
                     "snap nowhere\n" + AnyKey + NewFunction("x") + Item(9) + Type("0") + Type("1") + Finish +
                     "snap arc\n" + AnyKey + Item(18) + "snap list\n" + AnyKey);
    Snapshot dialog = run.Snap("dialog");
    ASSERT_TRUE(dialog.valid) << run.output;
    ExpectUtf8Text(dialog, 25, 2, "Integration of y on x", BrownOnGrey);
    ASSERT_TRUE(dialog.Contains(Utf8ToCp437Text(" 00 = ∞   (convergent improper integrals will be calculated"))) << dialog.Text();
    Snapshot nine = run.Snap("nine");
    ASSERT_TRUE(nine.valid);
    // The interval is reported in ascending order although 3 was typed first, and the value is the
    // positive 27/3 = 9 instead of the -9 of the integral from 3 to 0.
    ExpectUtf8Text(nine, 2, 22, "(0, 3):");
    ExpectUtf8Text(nine, 18, 22, "Integral= 9");
    // The bounds in the dialog are rewritten after the exchange; b stands in the row directly
    // below a, with the prompt text replaced by blanks.
    auto lower = nine.Find(Utf8ToCp437Text(" Interval  x ε [a,b]:  a= 0"));
    EXPECT_NE(lower.first, 0) << nine.Text();
    ExpectUtf8Text(nine, 1, lower.second + 1, "                       b= 3");
    // The waiting message must be wiped when the result is written, otherwise the finished screen
    // would still ask for patience.
    EXPECT_FALSE(nine.Contains("Please wait!"));
    Snapshot equal = run.Snap("equal");
    ASSERT_TRUE(equal.valid);
    // The second bound was accepted as input and is still visible, but equal bounds give no
    // interval, so no result line may appear.
    EXPECT_NE(equal.Find("                       b= 1").first, 0);
    EXPECT_FALSE(equal.Contains("Integral="));
    Snapshot undefined = run.Snap("undefined");
    ASSERT_TRUE(undefined.valid);
    // ln(-1) has no value, so the bound is refused at the prompt itself, before the integration is
    // started.
    EXPECT_NE(undefined.Find("Not defined!").first, 0) << undefined.Text();
    Snapshot infinite = run.Snap("infinite");
    ASSERT_TRUE(infinite.valid);
    // The integral of exp(-x) from 0 to infinity is 1; the label keeps the infinity sign instead
    // of a large number.
    ExpectUtf8Text(infinite, 2, 22, "(0, ∞):");
    ExpectUtf8Text(infinite, 18, 22, "Integral= 1");
    // Both failures give the same message: 1/x has its pole at 0 inside [-1, 1], and sqrt(x) has
    // no value anywhere on [-3, -1].
    ExpectUtf8Text(run.Snap("pole"), 10, 22, "The integral cannot be calculated!", RedOnGrey);
    ExpectUtf8Text(run.Snap("nowhere"), 10, 22, "The integral cannot be calculated!", RedOnGrey);
    Snapshot arc = run.Snap("arc");
    ASSERT_TRUE(arc.valid);
    ExpectUtf8Text(arc, 25, 2, "Arc length", BrownOnGrey);
    ExpectUtf8Text(arc, 18, 22, "Arc length= √2");  // 1.4142 shown in its exact form
    Snapshot list = run.Snap("list");
    ASSERT_TRUE(list.valid);
    auto at = list.Find(" INTEGRALS:");
    ASSERT_NE(at.first, 0) << list.Text();
    // Arc lengths share the list of the integrals, so the added "(arc length)" in the row is what
    // distinguishes the two.
    ExpectUtf8Text(list, 1, at.second + 1, "   (0, 1):");
    EXPECT_NE(list.Row(at.second + 1).find("  (arc length)"), std::string::npos);
}

// The progress values overwrite one another in place: a narrower value leaves no digit of a wider
// one behind (the Simpson sums of 1/sqrt(x) shrink towards 2; Newton's iterates from 100000
// shrink towards sqrt(2)).
TEST(IntegralsScreen, ProgressFieldsKeepNoStaleDigits) {
    // Two different displays are covered, the Simpson sums in row 18 and Newton's iterates in row
    // 10, because each starts with wide values and ends with narrow ones.
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1/sqrtx") + Item(8) + Type("0") + Type("1") + Finish +
                                             "snap simpson\n" + AnyKey + NewFunction("x^2-2") + Item(3) +
                                             Type("100000") + "snap newton\n" + AnyKey);
    Snapshot simpson = run.Snap("simpson");
    ASSERT_TRUE(simpson.valid) << run.output;
    ExpectUtf8Text(simpson, 18, 22, "Integral= 2");
    // substr counts from 0, so 17 is column 18. The comparison runs to the end of the row, not
    // over a fixed number of cells: a digit left over from a wider value would lengthen the string
    // and fail the test.
    EXPECT_EQ(simpson.RowUtf8(18).substr(17), "  2.00461") << simpson.Text();
    Snapshot newton = run.Snap("newton");
    ASSERT_TRUE(newton.valid);
    // Starting at 100000, the first iterates have several more places before the decimal point
    // than 1.41421, which makes leftovers likely if the field is not blanked.
    EXPECT_EQ(newton.RowUtf8(10).substr(9), "  1.41421") << newton.Text();
    ExpectUtf8Text(newton, 10, 15, "ROOT:   x=√2");
}

// Esc breaks a long calculation off: back to the menu, nothing stored, no message.
TEST(IntegralsScreen, EscBreaksOff) {
    // The pole at 0.3 lies between the Simpson points, so the sums do not settle and the
    // calculation lasts long enough to be interrupted.
    SKIP_WITHOUT_PROGRAM();
    // No Finish here, as that would wait for the end of the calculation. The `wait 200` lets the
    // keys after it through to the running calculation, so the Esc arrives while it works.
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1/(x-0.3") + Item(8) + Type("0") + Type("1") +
                                             "wait 200\nsnap running\nkey Esc\n" + Settle + "snap menu\n" +
                                             Item(18) + "snap report\n");
    Snapshot running = run.Snap("running");
    ASSERT_TRUE(running.valid) << run.output;
    ExpectUtf8Text(running, 10, 16, "Please wait!  ", RedOnGrey);
    ExpectUtf8Text(running, 24, 16, "(ESC = break off)", BlueOnGrey);
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.Contains("Methods:"));
    // The menu shows its warning about cancelled results as soon as a result is stored, as the
    // parameter tests further down rely on. Its absence therefore proves that the unfinished
    // integral left nothing behind.
    EXPECT_FALSE(menu.Contains("WARNING!"));  // no result was stored
}

// ---------------------------------------------------------------- value table and export

TEST(ValueTableScreen, ValuesLimitsAndTheSaveOffer) {
    // 1/x is asked at four places: at 0, where it has two one-sided limits, at infinity, at 2,
    // where it has a value, and at ln(-1), which is no number at all.
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("1/x") + Item(2) + "snap dialog\n" + Type("0") +
                                             Type("00") + Type("2") + "type n\n" + Type("ln-1") + "snap table\n" +
                                             "key Esc\n" + Settle + "snap menu\n");
    Snapshot dialog = run.Snap("dialog");
    ASSERT_TRUE(dialog.valid) << run.output;
    ExpectUtf8Text(dialog, 23, 2, "FUNCTION VALUES AND LIMITS", BrownOnGrey);
    ExpectUtf8Text(dialog, 32, 3, "Datafiles", BrownOnGrey);
    EXPECT_TRUE(dialog.Contains(" You can save up to 80 function values."));
    // The line of keys begins with a blank, so its colour is read at column 2, on the first
    // visible character.
    auto red = dialog.Find(Utf8ToCp437Text(" 00 = ∞     ESC = End"));
    ASSERT_NE(red.first, 0) << dialog.Text();
    EXPECT_EQ(dialog.Attr(2, red.second), RedOnGrey);
    Snapshot table = run.Snap("table");
    ASSERT_TRUE(table.valid);
    auto at = table.Find(" x ==> -0:");
    ASSERT_NE(at.first, 0) << table.Text();
    // The three limits and the value stand in consecutive rows. A limit is no pair of numbers and
    // brings no question, whereas the value at 2 offers itself for saving in the same row.
    const int row = at.second;
    EXPECT_EQ(table.RowUtf8(row), " x ==> -0:  y ==> -∞");
    EXPECT_EQ(table.RowUtf8(row + 1), " x ==> +0:  y ==> ∞");
    EXPECT_EQ(table.RowUtf8(row + 2), " x ==> ∞:  y ==> 0");
    EXPECT_EQ(table.RowUtf8(row + 3), " x= 2:  y= 1/2    Save x,y (y/n)?");
    EXPECT_EQ(table.RowUtf8(row + 5), " Not defined!");
    // Nothing saved and no results: Esc ends the item without questions.
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid);
    EXPECT_TRUE(menu.Contains("Methods:"));
}

// The expected bytes go through the same 6-byte type that the program writes, so both sides carry
// the same rounding, for 1/3 as well. The explicit length 6 is needed because the bytes of a
// number may contain zeros, where a plain C string would end.
std::string RecordBytes(long double x, long double y) {
    Real48 rx(x), ry(y);
    return std::string(reinterpret_cast<const char*>(rx.bytes.data()), 6) +
           std::string(reinterpret_cast<const char*>(ry.bytes.data()), 6);
}

// Saved pairs, then the root and the extremum, read back as 12-byte records.
TEST(ValueTableScreen, ExportedFileHoldsThePairsAndTheResults) {
    // Three values are looked up and the one at 5 is declined, so it must be missing in the file.
    // After Esc one answer accepts the saved pairs and a second one adds the calculated points.
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^2-2") + Item(3) + Type("1") + AnyKey + Item(5) +
                                             Type("1") + AnyKey + Item(2) + Type("3") + "type y\n" +
                                             Type("1/3") + "type y\n" + Type("5") + "type n\n" + "key Esc\n" +
                                             "snap close\ntype y\nsnap include\ntype y\n" + Settle +
                                             Type("points.dat") + Settle + "snap menu\n");
    Snapshot include = run.Snap("include");
    ASSERT_TRUE(include.valid) << run.output;
    EXPECT_TRUE(include.Contains(" Save the saved data as a data file (y/n)?"));
    EXPECT_TRUE(include.Contains(" Include the calculated roots/extrema/inflection points (y/n)?"));
    const std::string file = run.ReadFile("points.dat");
    // The order is that of the file: first the saved pairs as typed, with 9-2 = 7 and 1/9-2 =
    // -17/9, then the root with its x rounded to four decimals and y = 0, then the minimum at (0,
    // -2).
    const std::string expected = RecordBytes(3, 7) + RecordBytes(1.0L / 3, -17.0L / 9) + RecordBytes(1.4142L, 0) +
                                 RecordBytes(0, -2);
    // 4 records of 12 bytes. This has to be an ASSERT: with a shorter file the substr below could
    // start behind its end and throw.
    ASSERT_EQ(file.size(), 48u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(file.substr(12 * i, 12), expected.substr(12 * i, 12)) << "record " << i;
}

// Only the calculated points when the saved pairs are declined; a device is no file to save on.
TEST(ValueTableScreen, OnlyResultsAndNoSaveOntoADevice) {
    // The first pass saves the pair at x = 3 and then declines it, so the file may contain just
    // the root. The second pass saves no pair, and the question is for the calculated points
    // alone.
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^2-2") + Item(3) + Type("1") + AnyKey + Item(2) +
                                             Type("3") + "type y\nkey Esc\ntype n\ntype y\n" + Settle +
                                             Type("roots.dat") + Settle + Item(2) + "key Esc\n" +
                                             "snap only\ntype y\n" + Settle + Type("/dev/full") +
                                             "snap full\nkey Esc\n" + Settle + "snap menu\n");
    EXPECT_EQ(run.ReadFile("roots.dat"), RecordBytes(1.4142L, 0));
    Snapshot only = run.Snap("only");
    ASSERT_TRUE(only.valid) << run.output;
    EXPECT_TRUE(only.Contains(" Save the calculated roots/extrema/inflection points as a data file (y/n)?"));
    Snapshot full = run.Snap("full");
    ASSERT_TRUE(full.valid);
    // The device does exist, so the check for an existing file could ask whether to overwrite it.
    // It has to be refused as a name before that question comes up.
    EXPECT_FALSE(full.Contains("already exists")) << full.Text();
    auto at = full.Find(" Invalid file name!");
    ASSERT_NE(at.first, 0) << full.Text();
    EXPECT_EQ(full.Attr(2, at.second), RedOnGrey);
    EXPECT_TRUE(run.Snap("menu").Contains("Methods:"));
}

// ---------------------------------------------------------------- derivatives and report

TEST(DerivativesScreen, FourDerivativesThenHigherOnRequest) {
    // The cubic's derivatives vanish from the fourth on, while those of the sine go on for ever,
    // so only the sine may offer higher orders.
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + NewFunction("x^3") + Item(7) + "snap cubic\n" + AnyKey +
                                             NewFunction("sinx") + Item(7) + "snap sine\nkey Space\nsnap higher\n" +
                                             AnyKey + Item(7) + "key Esc\n" + Settle + "snap menu\n");
    Snapshot cubic = run.Snap("cubic");
    ASSERT_TRUE(cubic.valid) << run.output;
    EXPECT_TRUE(cubic.Contains(" y'''= 6"));
    EXPECT_TRUE(cubic.Contains(" y''''= 0"));
    // Row 25 shows ESC when there is a choice between leaving and going on to higher orders. With
    // y'''' = 0 nothing follows, and the line has to be the ordinary one.
    EXPECT_NE(cubic.Chars(2, 25, 3), "ESC");
    Snapshot sine = run.Snap("sine");
    ASSERT_TRUE(sine.valid);
    EXPECT_TRUE(sine.Contains(" y'= cos(x)")) << sine.Text();
    ExpectUtf8Text(sine, 2, 25, "ESC", 0xF4);
    Snapshot higher = run.Snap("higher");
    ASSERT_TRUE(higher.valid);
    // From the fifth order on, the order is a number in brackets on a row of its own, raised above
    // the y. The blanks after y leave room for it: 3 for "(5)" and 4 for "(10)", hence the lengths
    // 7 and 8.
    auto five = higher.Find("  (5)");
    ASSERT_NE(five.first, 0) << higher.Text();
    EXPECT_EQ(higher.Chars(1, five.second + 1, 7), " y   = ");
    auto ten = higher.Find("  (10)");
    ASSERT_NE(ten.first, 0) << higher.Text();
    EXPECT_EQ(higher.Chars(1, ten.second + 1, 8), " y    = ");
    // The upper end of the list: the higher orders must stop before the thirteenth.
    EXPECT_FALSE(higher.Contains("(13)"));
    EXPECT_TRUE(run.Snap("menu").Contains("Methods:"));
}

// A curve with a parameter is differentiated twice over: with respect to p and, under a heading of
// its own, with respect to t.
TEST(DerivativesScreen, CurveWithAParameter) {
    SKIP_WITHOUT_PROGRAM();
    // The three prompts are answered in one go, y, x(t) and the value of p, with Settle only after
    // the last of them.
    ScreenRun run = RunHeadless(Program, Enter + Item(11) + Type("p*t^2") + Type("t^3") + Type("2") + Settle +
                                             Item(7) + "snap curve\n" + AnyKey + "snap menu\n");
    Snapshot curve = run.Snap("curve");
    ASSERT_TRUE(curve.valid) << run.output;
    for (const char* line : {" y'(p)= ", " x'(p)= ", " Differentiation with respect to t:", " y'= ", " x'= ",
                             " y''= ", " x''= ", " y'''= ", " x'''= ", " y''''= ", " x''''= "})
        EXPECT_TRUE(curve.Contains(line)) << line << "\n" << curve.Text();
    auto heading = curve.Find(" Differentiation with respect to t:");
    EXPECT_EQ(curve.Attr(2, heading.second), BrownOnGrey);
    EXPECT_NE(curve.Chars(2, 25, 3), "ESC");  // no higher orders for a curve
    EXPECT_TRUE(run.Snap("menu").Contains("Methods:"));
}

TEST(ReportScreen, PrintedReportAndThePrinterNotReady) {
    // The printer is an option of the run. The first run has one and its output is compared as raw
    // bytes; the second runs without the option and must get the message instead of a report.
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // The results are collected in the order of the report: root, extremum, inflection point,
    // integrals. The integral over the whole axis comes before the one from 0 to 2, so a failure
    // must not use up a number in the list.
    const std::string script = Enter + NewFunction("x^3-3*x") + Item(3) + Type("2") + AnyKey + Item(5) + Type("2") +
                               AnyKey + Item(6) + Type("1") + AnyKey + Item(8) + Type("-00") + Type("00") + Finish +
                               AnyKey + Item(8) + Type("0") + Type("2") + Finish + AnyKey + Item(19) + Settle +
                               "snap menu\n";
    ScreenRun run = RunHeadless(Program, script, options);
    const std::string printed = run.Printer();
    ASSERT_FALSE(printed.empty()) << run.output;
    // The root of x^3-3x near 2 is sqrt(3), printed with the code page's root sign, byte FB. The
    // literal is split after it because a hex escape takes in all hex digits that follow, so an
    // attached 3 would become part of it. The integral from 0 to 2 is 16/4 - 3*4/2 = -2.
    for (const char* line : {" y= x^3-3*x\r\n", " y'= -3+3*x^2\r\n", " y''= 6*x\r\n", " ROOTS (x-values):\r\n",
                             "   N(1)=\xFB" "3\r\n", " EXTREMA (x-values):\r\n", "   E(1)=1     y=-2 min\r\n",
                             " INFLECTION POINTS (x-values):\r\n", "   W(1)=0     y=0\r\n", " INTEGRALS:\r\n",
                             "   (0, 2):     S(1)=-2\r\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    // The integral over the whole axis does not converge: nothing was stored for it.
    EXPECT_EQ(printed.find("S(2)"), std::string::npos) << printed;
    EXPECT_TRUE(run.Snap("menu").Contains("Methods:"));

    ScreenRun none = RunHeadless(Program, Enter + NewFunction("x^2") + Item(19) + "snap message\n" + AnyKey);
    Snapshot message = none.Snap("message");
    ASSERT_TRUE(message.valid) << none.output;
    EXPECT_TRUE(message.Contains(" The printer is not ready!"));
}

// ---------------------------------------------------------------- inequalities

int CountColour(const PngPixels& png, uint32_t rgb, int x0, int y0, int x1, int y1) {
    // Counts pixels of exactly this colour in a window whose four limits all belong to it. Tests
    // on labels and curves use a count and a lower limit, so they do not depend on the exact dots
    // of a letter or a line.
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (png.At(x, y) == rgb) ++n;
    return n;
}

// Colours as 0xRRGGBB, compared without tolerance.
constexpr uint32_t Green = 0x00AA00, Red = 0xAA0000, Blue = 0x0000AA;

TEST(InequalitiesScreen, NumberLineWithBoundariesAndParameterRows) {
    // The axis from -5 to 5 has 50 columns per unit with 0 at column 300, so column = 300 + 50x.
    // The pixel positions below follow from this: x = -4 is column 100, x = 0.8 is 340.
    SKIP_WITHOUT_PROGRAM();
    // Equal ends are asked again, exchanged ends are put in order.
    ScreenRun run = RunHeadless(Program, Enter + Item(10) + "snap dialog\n" + Type("x^2<4") + "key Enter\n" +
                                             Type("1") + Type("1") + Type("5") + Type("-5") +
                                             "snap line\nkey Esc\nkey Esc\n" + Settle +
                                             Item(10) + "key Backspace 10\n" + Type("x<p") + "key Enter\n" +
                                             Type("1") + Type("-5") + Type("5") + "snap p1\ntype p\n" + Type("2") +
                                             "snap p2\nkey Esc\nkey Esc\n" + Settle + "snap menu\n");
    Snapshot dialog = run.Snap("dialog");
    ASSERT_TRUE(dialog.valid) << run.output;
    EXPECT_TRUE(dialog.Contains(" Variables: x or x,y        Parameters: p,q"));
    EXPECT_TRUE(dialog.Contains(" 1. proposition:"));
    PngPixels line;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("line"), line)) << run.output;
    // Green from x = -2 (column 200) to 2 (column 400) on row 250, red dots outside.
    EXPECT_EQ(line.At(300, 250), Green);
    // Four rows above the axis is still green: the set is drawn as a band, not as a single line of
    // pixels.
    EXPECT_EQ(line.At(250, 246), Green);
    EXPECT_EQ(line.At(100, 250), Red);
    EXPECT_EQ(line.At(500, 250), Red);
    // The windows stop 5 columns away from the boundaries at 200 and 400, which leaves room for
    // the marks drawn there.
    EXPECT_EQ(CountColour(line, Green, 60, 240, 195, 260), 0);
    EXPECT_EQ(CountColour(line, Green, 405, 240, 545, 260), 0);
    // The boundary labels: "-2" below the start of the set, "2" above its end.
    EXPECT_GT(CountColour(line, Blue, 200, 261, 220, 270), 5);
    EXPECT_GT(CountColour(line, Blue, 390, 232, 410, 240), 3);
    EXPECT_GT(CountColour(line, Blue, 8, 470, 120, 479), 20);  // the key line
    // With a parameter the first row is at 200, the next at 300.
    PngPixels p1, p2;
    // Both snapshots show the same picture, before and after p changes from 1 to 2. A new p adds a
    // row below and must leave the earlier one as it was, which is why p2 is checked in both rows.
    ASSERT_TRUE(ReadPngPixels(run.PngPath("p1"), p1));
    EXPECT_EQ(p1.At(340, 200), Green);  // x = 0.8 < 1
    EXPECT_EQ(p1.At(360, 200), Red);    // x = 1.2
    ASSERT_TRUE(ReadPngPixels(run.PngPath("p2"), p2));
    EXPECT_EQ(p2.At(360, 200), Red);    // the first row stays
    EXPECT_EQ(p2.At(360, 300), Green);  // x = 1.2 < 2
    EXPECT_EQ(p2.At(420, 300), Red);    // x = 2.4
    EXPECT_TRUE(run.Snap("menu").Contains("Methods:"));
}

// x < p+q with p = 1, q = 2: the new p of the number line may use p and q ("pq" is 2); its row is
// the one of the value typed as a number.
TEST(InequalitiesScreen, NewPIsAnExpressionOfPAndQ) {
    SKIP_WITHOUT_PROGRAM();
    // The two runs differ in nothing but the text typed for the new p, so any difference between
    // the pictures comes from how that text is evaluated.
    auto line = [](const std::string& p) {
        return RunHeadless(Program, Enter + Item(10) + Type("x<p+q") + "key Enter\n" + Type("1") + Type("2") +
                                        Type("-5") + Type("5") + "type p\n" + Type(p) + "snap p2\n");
    };
    ScreenRun typed = line("pq"), number = line("2");
    PngPixels a, b;
    ASSERT_TRUE(ReadPngPixels(typed.PngPath("p2"), a)) << typed.output;
    ASSERT_TRUE(ReadPngPixels(number.PngPath("p2"), b)) << number.output;
    // Comparing the pictures alone would also succeed if neither run had drawn a second row. This
    // pixel shows that the row exists: the new p = 2 and the unchanged q = 2 make the condition x
    // < 4.
    EXPECT_EQ(b.At(340, 300), Green);  // the second row: x = 0.8 < 4
    EXPECT_TRUE(a.rgb == b.rgb);
}

// The item works apart from the function: afterwards the function's own parameters and flags are
// back (p = 2 and no q for y = p*x-1, not the propositions' p = 4 and q = 3), its root is kept,
// and "Change parameter" asks only for p. Then y = x^2-1 without parameters: no parameter line and
// "Change parameter" does nothing after the propositions' "x<p".
TEST(InequalitiesScreen, TheFunctionKeepsItsOwnParameters) {
    SKIP_WITHOUT_PROGRAM();
    // Two parameters, of which the function knows just one: p is overwritten by the propositions
    // if it is shared, and q is a name that the function must not acquire.
    const std::string propositions = Item(10) + "key Backspace 10\n" + Type("x<p+q") + "key Enter\n";
    // A root is calculated before each visit to item 10, so there is a result that the item could
    // destroy. Item 16 afterwards asks for new parameter values and shows which ones the function
    // still has.
    ScreenRun run = RunHeadless(
        Program, Enter + NewFunction("p*x-1") + Type("2") + Item(3) + Type("1") + AnyKey + propositions +
                     Type("4") + Type("3") + Type("-5") + Type("5") + "key Esc\nkey Esc\n" + Settle +
                     "snap menu\n" + Item(16) + "snap change\nkey Esc\n" + Settle + NewFunction("x^2-1") +
                     Item(3) + Type("2") + AnyKey + Item(10) + "key Backspace 10\n" + Type("x<p") + "key Enter\n" +
                     Type("4") + Type("-5") + Type("5") + "key Esc\nkey Esc\n" + Settle + "snap plain\n" +
                     Item(16) + Settle + "snap unchanged\n");
    Snapshot menu = run.Snap("menu");
    ASSERT_TRUE(menu.valid) << run.output;
    ExpectUtf8Text(menu, 1, 20, " y= p*x-1", RedOnGrey);
    // The whole row is compared, so an additional "q=3" behind the p would be noticed too.
    EXPECT_EQ(menu.RowUtf8(21), " Parameter: p=2") << menu.Text();
    // The warning appears while results are stored, so it is the sign that the root survived the
    // propositions.
    EXPECT_TRUE(menu.Contains(" WARNING! Changing parameters you cancel all results!")) << menu.Text();
    Snapshot change = run.Snap("change");
    ASSERT_TRUE(change.valid);
    EXPECT_TRUE(change.Contains(" New value: p= ")) << change.Text();
    Snapshot plain = run.Snap("plain");
    ASSERT_TRUE(plain.valid);
    ExpectUtf8Text(plain, 1, 20, " y= x^2-1", RedOnGrey);
    EXPECT_FALSE(plain.Contains("Parameter:")) << plain.Text();
    EXPECT_TRUE(plain.Contains(" WARNING! Changing parameters you cancel all results!")) << plain.Text();
    Snapshot unchanged = run.Snap("unchanged");
    ASSERT_TRUE(unchanged.valid);
    // Without a parameter there is nothing to ask: no prompt comes up, and the stored root is not
    // cancelled either.
    EXPECT_FALSE(unchanged.Contains("New value:")) << unchanged.Text();
    EXPECT_TRUE(unchanged.Contains(" WARNING! Changing parameters you cancel all results!")) << unchanged.Text();
}

// The plane has 50 pixels per unit in both directions with the origin at column 300, row 250, and
// rows count downwards: (0, 2) lies at column 300, row 150.
TEST(InequalitiesScreen, CircleInThePlaneAndTheRegionBelowTheDiagonal) {
    SKIP_WITHOUT_PROGRAM();
    // The scan of the plane takes time, hence Finish before the snapshots. One Esc leaves the
    // picture's keys and the second one the item.
    ScreenRun run = RunHeadless(Program, Enter + Item(10) + Type("x^2+y^2=4") + "key Enter\n" + Type("-5") +
                                             Type("5") + Finish + "snap circle\nkey Esc\nkey Esc\n" + Settle +
                                             Item(10) + "key Backspace 12\n" + Type("y<x") + "key Enter\n" +
                                             Type("-5") + Type("5") + Finish + "snap region\nkey Esc\nkey Esc\n" +
                                             Settle + "snap menu\n");
    PngPixels circle;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("circle"), circle)) << run.output;
    // y runs from -4 to 4; the circle of radius 2 passes (2, 0) at column 400, row 250.
    EXPECT_GT(CountColour(circle, Green, 396, 240, 404, 260), 10);
    EXPECT_GT(CountColour(circle, Green, 280, 140, 320, 160), 10);  // near (0, 2)
    // The window covers x from -1 to 1 and y from 0.1 to 1, at most sqrt(2) away from the origin
    // and so well inside the radius 2.
    EXPECT_EQ(CountColour(circle, Green, 250, 200, 350, 245), 0);   // inside
    EXPECT_EQ(CountColour(circle, Blue, 250, 200, 290, 245), 0);    // an equation: no region dots
    PngPixels region;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("region"), region));
    // The window covers x from 2.4 to 4.8 and y from -3.8 to -1.6, where y < x holds throughout;
    // the next one is its counterpart above the diagonal.
    EXPECT_GT(CountColour(region, Blue, 420, 330, 540, 440), 500);  // below the diagonal
    EXPECT_EQ(CountColour(region, Blue, 60, 60, 180, 170), 0);      // above it
    EXPECT_GT(CountColour(region, Green, 340, 200, 360, 220), 3);   // the diagonal through (1, 1)
    EXPECT_TRUE(run.Snap("menu").Contains("Methods:"));

    // Esc during the scan keeps what was drawn and goes to the keys.
    ScreenRun partial = RunHeadless(Program, Enter + Item(10) + Type("y>x") + "key Enter\n" + Type("-5") +
                                                 Type("5") + "wait 3000\nkey Esc\nsnap stopped\nkey Esc\nkey Esc\n" +
                                                 Settle + "snap menu\n");
    PngPixels stopped;
    ASSERT_TRUE(ReadPngPixels(partial.PngPath("stopped"), stopped)) << partial.output;
    // The scan goes column by column from the left. For y > x the left edge is filled almost from
    // top to bottom, so a few columns give plenty of dots, whereas the window on the right would
    // hold dots too if the scan had got there.
    EXPECT_GT(CountColour(stopped, Blue, 52, 60, 58, 440), 100);  // the first columns were scanned
    EXPECT_EQ(CountColour(stopped, Blue, 320, 52, 540, 200), 0);  // the right half was not
    EXPECT_TRUE(partial.Snap("menu").Contains("Methods:"));
}

}  // namespace
