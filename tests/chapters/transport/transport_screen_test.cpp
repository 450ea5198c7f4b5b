// Screen tests of the chapter "Transport-Optimization" on the real tessmars, headless: the input
// dialog, the report on the screen and the printer, the listing, the correction dialog, the
// parameter p, bad input and the way back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen, then "Transport-Optimization", the third item of the main menu.
const std::string Enter = MainMenuItem(3);

// Each text typed and ended with Enter.
std::string Typed(const std::vector<std::string>& texts) {
    // The script holds one command per line. Texts are sent in dialog order, so a list has to give
    // the number of origins, the number of destinations, the offers, the requirements and then the
    // costs origin by origin.
    std::string s;
    for (const std::string& t : texts) s += "type " + t + "\nkey Enter\n";
    return s;
}

// Item 1..8 of the result menu (first item, then down).
std::string Pick(int item) {
    // Home comes first so that the count does not depend on which item the menu has highlighted.
    // Pick(3) is Home, two steps down, Enter; Pick(1) leaves the Down line out altogether.
    std::string s = Settle + "key Home\n";
    if (item > 1) s += "key Down " + std::to_string(item - 1) + "\n";
    return s + "key Enter\n";
}
// Answers the "PRESS ANY KEY" prompt that stands below reports, listings and messages.
const std::string AnyKey = "key Space\n";

// The worked example: 2 origins, 3 destinations.
const std::vector<std::string> Example = {"2", "3", "40", "20", "30", "10", "20", "7", "7", "9", "8", "4", "4"};
// Offers 30 and 30, requirements 20 and 20: a dummy destination.
const std::vector<std::string> OffersExceed = {"2", "2", "30", "30", "20", "20", "1", "2", "3", "1"};

// Compares as many characters as the text has, from column 1 on; whatever follows in the row is
// not looked at. A blank at the end of an expected text therefore matters: "costs: 360 " fails on
// 3600 or 360.5. To prove a row empty, pass 80 blanks. The colour is sampled in column 2 alone,
// and a negative attr skips that check.
void ExpectRow(const Snapshot& s, int row, const std::string& text, int attr = BlueOnGrey) {
    EXPECT_EQ(s.Chars(1, row, static_cast<int>(text.size())), text) << "row " << row << "\n" << s.Text();
    if (attr >= 0) {
        EXPECT_EQ(s.Attr(2, row), attr) << "row " << row;
    }
}

// Offers and requirements both add up to 60, so this is the balanced case: the report starts with
// the costs, without a line about an excess on either side.
TEST(TransportScreen, ExampleIsSolvedShownPrintedAndLeft) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // The last cost is held back so that the dialog can be captured while its final field is still
    // open; Typed({Example.back()}) then completes the input and the report follows.
    const std::vector<std::string> before(Example.begin(), Example.end() - 1);
    ScreenRun run = RunHeadless(Program, Enter + Typed(before) + "snap dialog\n" + Typed({Example.back()}) +
                                             "snap report\n" + AnyKey + Settle + "snap menu\n" + Pick(2) +
                                             "snap printed\n" + Pick(7) + Settle + "snap main\n",
                                options);
    Snapshot d = run.Snap("dialog");
    ASSERT_TRUE(d.valid) << run.output;
    ExpectRow(d, 2, " How many origins (max.15)?      2");
    ExpectRow(d, 4, " How many destinations (max.15)? 3");
    ExpectRow(d, 6, " For input: Numbers or functions of a parameter p          ESC = break off");
    // "ESC" starts in column 60 of this row. The two samples pin the place where the colour
    // changes, which ExpectRow with its one sample in column 2 cannot see.
    EXPECT_EQ(d.Attr(60, 6), RedOnGrey);
    EXPECT_EQ(d.Attr(59, 6), BlueOnGrey);
    ExpectRow(d, 7, " Offers at the origin");
    // Column 2 holds the number of the entry, so the red expected here is that of the label; the
    // typed value starts in column 5.
    ExpectRow(d, 8, " 1: 40", RedOnGrey);
    EXPECT_EQ(d.Attr(5, 8), BlueOnGrey);  // the entry itself
    ExpectRow(d, 9, " 2: 20", RedOnGrey);
    ExpectRow(d, 11, " Requirements at the destination");
    ExpectRow(d, 14, " 3: 20", RedOnGrey);
    ExpectRow(d, 16, " Table of the specific transport costs (resp. distances):");
    ExpectRow(d, 17, " From the origin 1 to the destination");
    ExpectRow(d, 21, " From the origin 2 to the destination");
    ExpectRow(d, 23, " 2: 4", RedOnGrey);
    ExpectRow(d, 24, " 3: 0", RedOnGrey);  // the "0" shown before the last entry is typed

    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid);
    ExpectRow(r, 1, std::string(80, ' '));
    // 30 * 7 + 10 * 7 + 20 * 4 = 210 + 70 + 80 = 360, from the three transports listed below.
    ExpectRow(r, 2, " Minimal transport costs: 360 ");
    ExpectRow(r, 4, " Transport plan (in quantity units):");
    ExpectRow(r, 6, " from A1 to Z1: 30 ");
    ExpectRow(r, 7, " from A1 to Z2: 10 ");
    ExpectRow(r, 8, " from A2 to Z3: 20 ");  // (2,2) stays in the basis with 0 and is not listed
    ExpectRow(r, 9, std::string(80, ' '));
    ExpectRow(r, 10, " No other transports will be!");
    ExpectRow(r, 12, " Number of cycles: 1 ");
    ExpectText(r, 67, 25, "PRESS ANY KEY", BlinkingPrompt);

    Snapshot m = run.Snap("menu");
    ASSERT_TRUE(m.valid);
    const char* items[] = {" Show result     ", " Print result    ", " Show problem    ", " Print problem   ",
                           " Modify problem  ", " New problem     ", " Quit            "};
    // These positions are what Pick() counts on. Without a parameter there are seven items, with 6
    // for a new problem and 7 for Quit. With one, " Change parameter" becomes item 6 and moves
    // both down by one.
    for (int i = 0; i < 7; ++i) ExpectText(m, 5, 4 + i, items[i]);
    EXPECT_FALSE(m.Contains(" Change parameter"));

    Snapshot printed = run.Snap("printed");
    ASSERT_TRUE(printed.valid);
    EXPECT_TRUE(printed.Contains(" Show result     "));  // back in the menu at once
    // The whole printer output is compared, not searched, so anything printed beyond this one
    // report, such as the report shown on the screen before, makes the test fail.
    EXPECT_EQ(run.Printer(),
              "\r\r\n Minimal transport costs: 360\r\n\r\n Transport plan (in quantity units):\r\n\r\n"
              " from A1 to Z1: 30\r\n from A1 to Z2: 10\r\n from A2 to Z3: 20\r\n\r\n"
              " No other transports will be!\r\n\r\n Number of cycles: 1\r\n\r\n");

    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
    EXPECT_EQ(main.Attr(4, 9), MenuInverse);  // "Rational functions", the item after this chapter
    EXPECT_EQ(run.status, 3);
}

// Offers of 60 meet requirements of 40. The missing 20 go to an added destination, which may
// appear in the report as left-over quantities but not as a transport "to Z3", nor in the listing
// of the problem.
TEST(TransportScreen, DummyDestinationIsReportedAndNotListed) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    // In the correction dialog three steps to the right lead from "Offers" over "Requirements" and
    // "Costs" to "Quit". Pick(1) then shows the result once more for the comparison with the first
    // report.
    ScreenRun run = RunHeadless(Program, Enter + Typed(OffersExceed) + "snap report\n" + AnyKey + Pick(3) +
                                             "snap listing\n" + AnyKey + Pick(4) + Pick(5) + "snap correction\n" +
                                             Settle + "key Right 3\nkey Enter\n" + Pick(1) + "snap again\n",
                                options);
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid) << run.output;
    ExpectRow(r, 2, " The offers exceed the requirements!");
    ExpectRow(r, 3, std::string(80, ' '));
    // Each origin serves the destination it reaches at cost 1: 20 * 1 + 20 * 1 = 40. Both keep 30
    // - 20 = 10, which gives the two left-over lines further down.
    ExpectRow(r, 4, " Minimal transport costs: 40 ");
    ExpectRow(r, 8, " from A1 to Z1: 20 ");
    ExpectRow(r, 9, " from A2 to Z2: 20 ");
    ExpectRow(r, 11, " No other transports will be!");
    ExpectRow(r, 12, std::string(80, ' '));
    ExpectRow(r, 13, " Left-over quantity in A1: 10 ");
    ExpectRow(r, 14, " Left-over quantity in A2: 10 ");
    ExpectRow(r, 16, " Number of cycles: 1 ");

    Snapshot l = run.Snap("listing");
    ASSERT_TRUE(l.valid);
    ExpectRow(l, 2, " Problem:", RedOnGrey);
    ExpectRow(l, 4, " Offers at the origin");
    ExpectRow(l, 5, "  1: 30  2: 30 ");
    ExpectRow(l, 6, " Requirements at the destination");
    ExpectRow(l, 7, "  1: 20  2: 20 ");  // no third, dummy destination
    ExpectRow(l, 9, " Table of the specific transport costs (resp. distances):");
    ExpectRow(l, 10, " From the origin 1 to the destination");
    ExpectRow(l, 11, "  1: 1  2: 2 ");
    ExpectRow(l, 13, "  1: 3  2: 1 ");
    EXPECT_FALSE(l.Contains("Parameter"));
    ExpectText(l, 67, 25, "PRESS ANY KEY", BlinkingPrompt);
    // The printed listing.
    EXPECT_NE(run.Printer().find("\r\r\n Problem:\r\n\r\n Offers at the origin\r\n  1: 30  2: 30\r\n"
                                 " Requirements at the destination\r\n  1: 20  2: 20\r\n\r\n"
                                 " Table of the specific transport costs (resp. distances):\r\n"
                                 " From the origin 1 to the destination\r\n  1: 1  2: 2\r\n"
                                 " From the origin 2 to the destination\r\n  1: 3  2: 1\r\n"),
              std::string::npos)
        << run.Printer();

    // " Modify problem  " and "Quit" at once leave problem and report as they were.
    Snapshot c = run.Snap("correction");
    ASSERT_TRUE(c.valid);
    ExpectText(c, 1, 15, " CORRECTION:  ", RedOnGrey);
    ExpectText(c, 16, 15, "Offers");
    ExpectText(c, 23, 15, "Requirements");
    ExpectText(c, 36, 15, "Costs");
    ExpectText(c, 42, 15, "Quit");
    // The mask 0x70 keeps the background bits of the attribute, so the check does not depend on
    // the text colour.
    EXPECT_EQ(c.Attr(23, 15) & 0x70, 0x60);  // on brown
    Snapshot a = run.Snap("again");
    ASSERT_TRUE(a.valid);
    // The full screen text has to match, including the left-over lines and the number of cycles.
    // An added destination that had stayed in the stored problem would be noticed here.
    EXPECT_EQ(a.Text(), r.Text());
}

// The reverse case: an offer of 10 against a requirement of 30 at cost 5. All 10 units are sent,
// 10 * 5 = 50, and 30 - 10 = 20 are missed. With a single destination there is just one possible
// plan, hence 0 cycles.
TEST(TransportScreen, DummyOriginReportsTheMissedQuantity) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + Typed({"1", "1", "10", "30", "5"}) + "snap report\n");
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid) << run.output;
    ExpectRow(r, 2, " The requirements exceed the offers!");
    ExpectRow(r, 4, " Minimal transport costs: 50 ");
    ExpectRow(r, 8, " from A1 to Z1: 10 ");
    ExpectRow(r, 10, " No other transports will be!");
    ExpectRow(r, 12, " Missed quantity in Z1: 20 ");
    ExpectRow(r, 14, " Number of cycles: 0 ");
}

TEST(TransportScreen, ParameterIsAskedChangedAndKeptOnEsc) {
    SKIP_WITHOUT_PROGRAM();
    // The offer is p, the requirement 10 and the cost 2. As the problem contains p, Pick(6) means
    // " Change parameter" here. It is used twice: first to enter 2*p, then to leave with Esc,
    // after which the result must be unchanged.
    ScreenRun run = RunHeadless(
        Program, Enter + Typed({"1", "1", "p", "10", "2"}) + "snap ask\n" + Typed({"10"}) + "snap report\n" + AnyKey +
                     Settle + "snap menu\n" + Pick(6) + "snap change\n" + Typed({"2*p"}) + "snap changed\n" + AnyKey +
                     Pick(6) + "key Esc\n" + Pick(1) + "snap kept\n" + AnyKey + Pick(3) + "snap listing\n");
    Snapshot ask = run.Snap("ask");
    ASSERT_TRUE(ask.valid) << run.output;
    // Find gives column and row of a text, with column 0 when it is absent. The row of the prompt
    // is left open on purpose of this check; the column has to be 1.
    const auto at = ask.Find(" Parameter specialization: p= ");
    EXPECT_EQ(at.first, 1) << ask.Text();
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid);
    ExpectRow(r, 2, " Minimal transport costs: 20 ");
    Snapshot m = run.Snap("menu");
    ASSERT_TRUE(m.valid);
    ExpectText(m, 5, 9, " Change parameter");
    ExpectText(m, 5, 10, " New problem     ");
    Snapshot c = run.Snap("change");
    ASSERT_TRUE(c.valid);
    // The new value is entered as 2*p and worked out with the value shown here, so p becomes 2 *
    // 10 = 20.
    ExpectRow(c, 2, " Actual value: p= 10 ");
    ExpectRow(c, 3, " New value:    p= 0");
    Snapshot changed = run.Snap("changed");
    ASSERT_TRUE(changed.valid);
    // With p = 20 the offer exceeds the requirement of 10. Still 10 units travel at cost 2, so the
    // costs remain 20 and 10 units are left over.
    ExpectRow(changed, 2, " The offers exceed the requirements!");
    ExpectRow(changed, 4, " Minimal transport costs: 20 ");
    ExpectRow(changed, 12, " Left-over quantity in A1: 10 ");
    Snapshot kept = run.Snap("kept");
    ASSERT_TRUE(kept.valid);
    EXPECT_EQ(kept.Text(), changed.Text());
    Snapshot l = run.Snap("listing");
    ASSERT_TRUE(l.valid);
    // The listing shows the entry as typed, p and not 20; the current value has its own line at
    // the end.
    ExpectRow(l, 5, "  1: p ");
    ExpectRow(l, 12, std::string(80, ' '));
    ExpectRow(l, 13, " Parameter p=20 ");
}

// Both "exp1" and "2*pi" contain the letter p. Were it taken for the parameter, the dialog would
// ask for a value and the report would not be on the screen at this point of the script.
TEST(TransportScreen, PiAndExpAreNoParameter) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + Typed({"1", "1", "exp1", "2*pi", "1"}) + "snap report\n" + AnyKey +
                                             Settle + "snap menu\n");
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid) << run.output;
    EXPECT_FALSE(r.Contains("Parameter"));
    ExpectRow(r, 2, " The requirements exceed the offers!");
    // exp1 is e = 2.71828. It is less than 2*pi = 6.28319, so the whole offer is sent at cost 1.
    ExpectRow(r, 4, " Minimal transport costs: 2.71828 ");
    Snapshot m = run.Snap("menu");
    ASSERT_TRUE(m.valid);
    EXPECT_FALSE(m.Contains(" Change parameter"));
}

TEST(TransportScreen, BadValuesAreAnsweredWithTheirMessages) {
    // Both faults are entered in one problem, and their messages come one after the other: first
    // the negative cost, then the entry that cannot be evaluated. The later correction erases
    // "2*q" with three Backspaces, one for each character.
    SKIP_WITHOUT_PROGRAM();
    // A count out of range, then an entry in q (p is the only letter) and a negative cost.
    ScreenRun run = RunHeadless(Program, Enter + Typed({"16"}) + "snap range\n" + Typed({"1", "1", "2*q", "10"}) +
                                             "type -3\nkey Enter\nsnap negative\n" + AnyKey + "snap domain\n" +
                                             AnyKey + Pick(5) + Settle + "key Enter\n" + Typed({"1"}) +
                                             "key Backspace 3\n" + Typed({"10"}) + Settle +
                                             "key Right 3\nkey Enter\nsnap negative2\n" + AnyKey + "snap solved\n");
    Snapshot range = run.Snap("range");
    ASSERT_TRUE(range.valid) << run.output;
    ExpectRow(range, 2, " How many origins (max.15)?      16 ");
    ExpectRow(range, 3, " Invalid value! New value: ");
    Snapshot neg = run.Snap("negative");
    ASSERT_TRUE(neg.valid);
    // The row of the message is taken from the search and reused for the colour check, so the test
    // does not fix how far down the dialog has got.
    const auto at = neg.Find(" One of your values is negative! I put him equal to 0!");
    ASSERT_NE(at.first, 0) << neg.Text();
    EXPECT_EQ(neg.Attr(2, at.second), RedOnGrey);
    ExpectText(neg, 67, 25, "PRESS ANY KEY", BlinkingPrompt);
    Snapshot dom = run.Snap("domain");
    ASSERT_TRUE(dom.valid);
    ExpectRow(dom, 2, " The allowed number domain was left!");
    // No plan may be reported for a problem that could not be evaluated. The result menu is
    // reached all the same, which is how the script gets to the correction.
    EXPECT_FALSE(dom.Contains("Minimal"));
    // The offer corrected to 10: the cost is set to 0 again, and the plan costs nothing.
    Snapshot again = run.Snap("negative2");
    ASSERT_TRUE(again.valid);
    EXPECT_TRUE(again.Contains(" One of your values is negative! I put him equal to 0!")) << again.Text();
    Snapshot solved = run.Snap("solved");
    ASSERT_TRUE(solved.valid);
    ExpectRow(solved, 2, " Minimal transport costs: 0 ");
    ExpectRow(solved, 6, " from A1 to Z1: 10 ");
}

// If "1 0" were split, it would count as two entries and shift those after it. Kept whole, the
// offer is 10, the requirements are 5 and 2+3 = 5, and the costs 5 * 1 + 5 * 2 = 15.
TEST(TransportScreen, BlanksInAnEntryDoNotSplitIt) {
    SKIP_WITHOUT_PROGRAM();
    // Blanks separate the entries of a line: "1 0" is kept as the one entry "10".
    ScreenRun run = RunHeadless(Program, Enter + Typed({"1", "2", "1 0", "5", "2 + 3", "1", "2"}) + "snap report\n" +
                                             AnyKey + Pick(3) + "snap listing\n");
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid) << run.output;
    ExpectRow(r, 2, " Minimal transport costs: 15 ");
    Snapshot l = run.Snap("listing");
    ASSERT_TRUE(l.valid);
    ExpectRow(l, 5, "  1: 10 ");
    // Blanks typed inside an entry are dropped from the stored text, but the expression itself is
    // kept and not replaced by 5.
    ExpectRow(l, 7, "  1: 5  2: 2+3 ");
}

// Covers two effects of Esc: with no problem entered yet it leaves the chapter, while inside a new
// problem it drops the partial input and returns to the result menu.
TEST(TransportScreen, EscLeavesTheChapterOrKeepsTheProblem) {
    SKIP_WITHOUT_PROGRAM();
    // Esc at the first input returns to the main menu.
    ScreenRun first = RunHeadless(Program, Enter + "key Esc\n" + Settle + "snap main\n");
    Snapshot main = first.Snap("main");
    ASSERT_TRUE(main.valid) << first.output;
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
    EXPECT_EQ(main.Attr(4, 9), MenuInverse);
    // " New problem     " left with Esc in the middle keeps the old problem and its result.
    ScreenRun run = RunHeadless(Program, Enter + Typed(Example) + "snap report\n" + AnyKey + Pick(6) +
                                             Typed({"1", "1", "5"}) + "key Esc\n" + Pick(1) + "snap kept\n");
    Snapshot r = run.Snap("report");
    Snapshot k = run.Snap("kept");
    ASSERT_TRUE(r.valid && k.valid) << run.output;
    // The partial input held both counts and one offer (1, 1, 5). Equal screens show that none of
    // it reached the problem solved before.
    EXPECT_EQ(k.Text(), r.Text());
}

// Entering the number one past the last origin adds an origin. Each time the choice line opens it
// starts at "Offers", so two steps right reach "Costs" and three reach "Quit". The Backspace
// removes the 0 standing in the cost field before 1 is typed.
TEST(TransportScreen, CorrectionAddsAnOriginAndACost) {
    SKIP_WITHOUT_PROGRAM();
    // Origin 3 gets the offer 25 and costs 0, then its cost to destination 3 becomes 1.
    ScreenRun run = RunHeadless(Program, Enter + Typed(Example) + AnyKey + Pick(5) + "snap choice\n" + Settle +
                                             "key Enter\n" + "snap origin\n" + Typed({"3", "25"}) + Settle +
                                             "key Right 2\nkey Enter\n" + Typed({"3", "3"}) + "key Backspace\n" + Typed({"1"}) + Settle +
                                             "key Right 3\nkey Enter\n" + "snap report\n" + AnyKey + Pick(3) +
                                             "snap listing\n");
    Snapshot o = run.Snap("origin");
    ASSERT_TRUE(o.valid) << run.output;
    EXPECT_TRUE(o.Contains(" CORRECTION:  Offers")) << o.Text();
    // The upper limit is 3 although the problem has two origins: the extra number is the one that
    // adds an origin.
    EXPECT_TRUE(o.Contains(" Origin (1..3)? ")) << o.Text();
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid);
    ExpectRow(r, 2, " The offers exceed the requirements!");
    // Origin 3 sends its 25 units to Z1 for nothing; A1 adds 5 to Z1 and 10 to Z2 at cost 7, and
    // A2 sends 20 to Z3 at cost 4: 0 + 35 + 70 + 80 = 185.
    ExpectRow(r, 4, " Minimal transport costs: 185 ");  // min-cost flow of the corrected problem
    Snapshot l = run.Snap("listing");
    ASSERT_TRUE(l.valid);
    ExpectRow(l, 5, "  1: 40  2: 20  3: 25 ");
    ExpectRow(l, 7, "  1: 30  2: 10  3: 20 ");
    ExpectRow(l, 14, " From the origin 3 to the destination");
    ExpectRow(l, 15, "  1: 0  2: 0  3: 1 ");
}

// Fifteen is the largest count allowed, so the prompt for an origin must stop at 15 instead of
// offering one more. The single destination is below the limit and its prompt still goes to 2.
TEST(TransportScreen, FifteenOriginsOfferNoSixteenth) {
    SKIP_WITHOUT_PROGRAM();
    std::vector<std::string> input = {"15", "1"};
    for (int i = 0; i < 15; ++i) input.push_back("1");
    input.push_back("15");
    // Every origin has one unit for the single destination, at costs 1 to 15, so the total is 1 +
    // 2 + ... + 15 = 120.
    for (int i = 0; i < 15; ++i) input.push_back(std::to_string(i + 1));
    ScreenRun run = RunHeadless(Program, Enter + Typed(input) + "snap report\n" + AnyKey + Pick(5) + Settle +
                                             "key Enter\nsnap origin\n" + "key Esc\n" + Settle +
                                             "key Right\nkey Enter\nsnap destination\n");
    Snapshot r = run.Snap("report");
    ASSERT_TRUE(r.valid) << run.output;
    EXPECT_TRUE(r.Contains(" Minimal transport costs: 120 ")) << r.Text();
    Snapshot o = run.Snap("origin");
    ASSERT_TRUE(o.valid);
    EXPECT_TRUE(o.Contains(" Origin (1..15)? ")) << o.Text();
    Snapshot d = run.Snap("destination");
    ASSERT_TRUE(d.valid);
    EXPECT_TRUE(d.Contains(" Destination (1..2)? ")) << d.Text();
}

// Run without the printer option. Printing the result then gives a message, and after a key the
// report comes on the screen instead, with its own prompt before the menu returns.
TEST(TransportScreen, PrinterNotReadyShowsTheReportOnTheScreen) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Enter + Typed(Example) + AnyKey + Pick(2) + "snap notready\n" + AnyKey +
                                             "snap shown\n" + AnyKey + Settle + "snap menu\n");
    Snapshot n = run.Snap("notready");
    ASSERT_TRUE(n.valid) << run.output;
    ExpectRow(n, 2, " The printer is not ready!", RedOnGrey);
    Snapshot s = run.Snap("shown");
    ASSERT_TRUE(s.valid);
    EXPECT_TRUE(s.Contains(" Minimal transport costs: 360 ")) << s.Text();
    ExpectText(s, 67, 25, "PRESS ANY KEY", BlinkingPrompt);
    Snapshot m = run.Snap("menu");
    ASSERT_TRUE(m.valid);
    EXPECT_TRUE(m.Contains(" Show result     "));
}

// The offers share one line, so two entries of 129 characters make 258 before any separator. After
// the message a key leads to the main menu and not to the result menu, since no problem was
// completed.
TEST(TransportScreen, TooLongLineEndsTheDialog) {
    SKIP_WITHOUT_PROGRAM();
    std::string longEntry = "1";
    for (int i = 0; i < 64; ++i) longEntry += "+1";  // 129 characters
    ScreenRun run = RunHeadless(Program, Enter + Typed({"2", "1", longEntry, longEntry}) + "snap long\n" + AnyKey +
                                             Settle + "snap main\n");
    Snapshot l = run.Snap("long");
    ASSERT_TRUE(l.valid) << run.output;
    EXPECT_TRUE(l.Contains(" Expressions too long!")) << l.Text();
    ExpectText(l, 67, 25, "PRESS ANY KEY", BlinkingPrompt);
    Snapshot main = run.Snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ(main.Chars(4, 3, 14), "Linear algebra");
}

}  // namespace
