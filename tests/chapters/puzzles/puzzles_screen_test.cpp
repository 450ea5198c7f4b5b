// Screen tests of the chapter "Number puzzles" on the real tessmars, headless: the example screen
// and menu, the input of a puzzle with its rules, the list of solutions, Esc during the input and
// the search, the construction menu with display, printout and the search of a constructed puzzle.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/screen_test_common.h"

namespace {

// Past the title screen, "Number puzzles" (item 9) from the main menu.
const std::string EnterChapter = MainMenuItem(9);
// An item of the pop-up menu, which opens with item 2 highlighted.
std::string Choose(int item) {
    std::string s = Settle + "key Home\n";
    if (item > 1) s += "key Down " + std::to_string(item - 1) + "\n";
    return s + "key Enter\n";
}
// A running search looks at the keyboard as a computation, which never takes the script's keys;
// `idle` ends the commands that a `wait` before it (the pause before a menu key) lets through to
// the search, so what follows waits for the screen after the search.
const std::string SearchTime = "idle\n";

// The keys of a puzzle: three rows (letters, operation, letters, letters) and the column
// operations after the first row.
std::string Puzzle(const std::string& row1, const std::string& columns, const std::string& row2,
                   const std::string& row3) {
    return "type " + row1 + "\ntype " + columns + "\ntype " + row2 + "\ntype " + row3 + "\n";
}
// Ten letters with every units letter j, so the units checks hardly prune: a long search
// (about 51000 looks at the keyboard) without a solution.
const std::string LongPuzzle = Puzzle("abj+cdjefj", "+++", "ghj+abjicj", "efj+ibjhgj");

// Cells of the pop-up menu items: window 50..80 from row 4, items at column 2, rows 3i - 1.
int ItemRow(int item) { return 4 + 3 * item - 1; }

int Count(const Snapshot& s, const std::string& text) {
    const std::string all = s.Text();
    const std::string t = Cp437ToUtf8Text(text);
    int n = 0;
    for (size_t p = all.find(t); p != std::string::npos; p = all.find(t, p + 1)) ++n;
    return n;
}

void ExpectMenu(const Snapshot& s, int count) {
    const char* items[6] = {" Quit", " Construct new puzzle     ", " Input of a puzzle        ",
                            " Print this puzzle        ", " Show a solution          ", " Find all solutions       "};
    for (int i = 1; i <= count; ++i) ExpectText(s, 52, ItemRow(i), items[i - 1]);
    EXPECT_EQ(s.Char(50, 3 * count + 5), 192) << s.Text();  // bottom-left corner of the frame
    EXPECT_NE(s.Attr(52, ItemRow(2)), s.Attr(52, ItemRow(1)));  // item 2 highlighted
}

void ExpectMainMenuAfterPuzzles(const Snapshot& s) {
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.Chars(4, 3, 14), "Linear algebra") << s.Text();
    EXPECT_EQ(s.Chars(4, 21, 4), "Info");
    EXPECT_EQ(s.Attr(4, 21), MenuInverse);  // the item after "Number puzzles"
}

// A displayed puzzle: nine numbers and six operations read from the screen.
struct ShownPuzzle {
    std::array<int, 10> n{};
    std::array<char, 7> op{};
    std::array<std::string, 10> letters;
};

int NumberAt(const Snapshot& s, int x, int y) {
    const std::string t = s.Chars(x, y, 3);
    int v = 0;
    for (char c : t)
        if (c != ' ') v = 10 * v + (c - '0');
    return v;
}

// Rows y..y+4; the letter forms at column 3 and, when numbers, the numbers from column 23.
ShownPuzzle ReadPuzzle(const Snapshot& s, int y, bool numbers, int numberCol = 23) {
    ShownPuzzle p;
    for (int r = 0; r < 3; ++r) {
        const int row = y + 2 * r;
        p.op[static_cast<size_t>(r + 1)] = static_cast<char>(s.Char(7, row));
        for (int j = 0; j < 3; ++j) {
            p.letters[static_cast<size_t>(3 * r + j + 1)] = s.Chars(3 + 6 * j, row, 3);
            if (numbers) p.n[static_cast<size_t>(3 * r + j + 1)] = NumberAt(s, numberCol + 6 * j, row);
        }
        if (numbers) {
            EXPECT_EQ(static_cast<char>(s.Char(numberCol + 4, row)), p.op[static_cast<size_t>(r + 1)]);
        }
    }
    for (int k = 1; k <= 3; ++k) p.op[static_cast<size_t>(3 + k)] = static_cast<char>(s.Char(4 + 6 * (k - 1), y + 1));
    return p;
}

bool Holds(int a, char op, int b, int c) {
    switch (op) {
        case '+': return a + b == c;
        case '-': return a - b == c;
        case '*': return a * b == c;
        case '/': return b != 0 && a == b * c;
        default: return false;
    }
}

void ExpectConsistent(const ShownPuzzle& p) {
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(Holds(p.n[static_cast<size_t>(3 * r + 1)], p.op[static_cast<size_t>(r + 1)],
                          p.n[static_cast<size_t>(3 * r + 2)], p.n[static_cast<size_t>(3 * r + 3)]))
            << "row " << r + 1;
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(Holds(p.n[static_cast<size_t>(k)], p.op[static_cast<size_t>(3 + k)], p.n[static_cast<size_t>(k + 3)],
                          p.n[static_cast<size_t>(k + 6)]))
            << "column " << k;
    for (int i = 3; i <= 6; ++i) EXPECT_TRUE(p.op[static_cast<size_t>(i)] == '+' || p.op[static_cast<size_t>(i)] == '-');
}

// Each letter stands for one digit and each digit for one letter; leading zeros are blank.
void ExpectLettersMatchNumbers(const ShownPuzzle& p) {
    std::array<char, 10> letterOfDigit{};
    std::set<char> letters;
    for (int k = 1; k <= 9; ++k) {
        const int v = p.n[static_cast<size_t>(k)];
        const int d[3] = {v / 100, v / 10 % 10, v % 10};
        const std::string& w = p.letters[static_cast<size_t>(k)];
        for (int i = 0; i < 3; ++i) {
            const bool blank = (i == 0 && d[0] == 0) || (i == 1 && d[0] == 0 && d[1] == 0);
            if (blank) {
                EXPECT_EQ(w[static_cast<size_t>(i)], ' ') << "number " << k;
                continue;
            }
            char& l = letterOfDigit[static_cast<size_t>(d[i])];
            if (l == 0) {
                l = w[static_cast<size_t>(i)];
                EXPECT_TRUE(letters.insert(l).second) << "letter " << l << " for two digits";
            }
            EXPECT_EQ(w[static_cast<size_t>(i)], l) << "number " << k;
        }
    }
    // 'a' is the leading digit of N1.
    EXPECT_EQ(p.letters[1][p.letters[1].find_first_not_of(' ')], 'a') << p.letters[1];
}

TEST(PuzzlesChapter, ExampleScreenAndMenuThenQuitReturnsToTheMainMenu) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, EnterChapter + "snap menu\nkey Esc\nkey Up\nkey Esc\n" + Settle +
                                             "snap still\nkey Enter\n" + Settle + "snap main\n");
    Snapshot s = run.Snap("menu");
    ASSERT_TRUE(s.valid) << run.output;
    const char* lines[] = {" Standard of a number puzzle:", "", "  cgb - ahc = fad", "   /     -     -",
                           "   he *  ab = ief", "   =     =     =", "   af + aeg = aih"};
    for (int i = 0; i < 7; ++i) ExpectText(s, 1, 2 + i, lines[i]);
    EXPECT_EQ(s.Attr(2, 2), BlueOnGrey);
    ExpectMenu(s, 3);
    EXPECT_EQ(s.Char(52, ItemRow(4)), ' ');  // three items only
    // Esc does not leave the menu; Up then Enter chooses " Quit".
    Snapshot still = run.Snap("still");
    ASSERT_TRUE(still.valid);
    ExpectText(still, 2, 2, "Standard of a number puzzle:");
    EXPECT_NE(still.Attr(52, ItemRow(1)), s.Attr(52, ItemRow(1)));
    ExpectMainMenuAfterPuzzles(run.Snap("main"));
}

TEST(PuzzlesChapter, TheExampleIsSolvedWithCapitalsAndInvalidKeysIgnored) {
    SKIP_WITHOUT_PROGRAM();
    // Digits, letters after j and Enter are ignored; capitals are taken as small letters.
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(3) + Settle + "snap input\ntype C5gkB\nkey Enter\n" +
                                             "type -ahcfad\ntype /--\ntype  he* abief\ntype  af+aegaih\n" +
                                             SearchTime + "snap solved\n" + Choose(1) + Settle + "snap main\n");
    Snapshot in = run.Snap("input");
    ASSERT_TRUE(in.valid) << run.output;
    ExpectText(in, 1, 10, " References:");
    ExpectText(in, 1, 12, " - Use only the letters a,b,c,..,j (capital letters are allowed also)!");
    ExpectText(in, 1, 18, " (Invalid signs are not accepted!  ESC = break off)");
    ExpectText(in, 1, 20, " 1.LINE:     ", RedOnGrey);
    EXPECT_EQ(in.Cursor(), std::make_pair(14, 20));
    EXPECT_NE(in.info["cursor-shape"].substr(0, 2), "32");  // visible during the input only

    Snapshot s = run.Snap("solved");
    ASSERT_TRUE(s.valid);
    const auto line1 = s.Find(" 1.LINE:     cgb - ahc = fad");
    ASSERT_NE(line1.first, 0) << s.Text();
    ExpectText(s, 1, line1.second + 1, " Operations:   /     -     -");
    ExpectText(s, 1, line1.second + 2, " 2.LINE:      he *  ab = ief");
    ExpectText(s, 1, line1.second + 3, "               =     =     =");
    ExpectText(s, 1, line1.second + 4, " 3.LINE:      af + aeg = aih");
    EXPECT_EQ(s.Attr(2, line1.second + 1), RedOnGrey);
    const auto sol = s.Find(" SOLUTION:                     ");
    ASSERT_NE(sol.first, 0) << s.Text();
    EXPECT_EQ(sol.second, line1.second + 6);  // over " THANK YOU! PLEASE WAIT!"
    EXPECT_EQ(s.Attr(2, sol.second), RedOnGrey);
    const char* block[] = {"", "  972 - 159 = 813", "   /     -     -", "   54 *  12 = 648", "   =     =     =",
                           "   18 + 147 = 165", "", " NO OTHER SOLUTIONS!          "};
    for (int i = 0; i < 8; ++i) ExpectText(s, 1, sol.second + 1 + i, block[i]);
    EXPECT_EQ(s.Attr(3, sol.second + 2), BlueOnGrey);
    EXPECT_EQ(s.Attr(2, sol.second + 8), MagentaOnGrey);
    EXPECT_EQ(Count(s, " SOLUTION:"), 1);
    EXPECT_EQ(s.Beeps(), 2);  // one solution, then the closing message
    EXPECT_EQ(s.info["cursor-shape"].substr(0, 2), "32");
    ExpectMenu(s, 3);
    ExpectMainMenuAfterPuzzles(run.Snap("main"));
}

TEST(PuzzlesChapter, EverySolutionInTurnAndShortNumbersRightAligned) {
    SKIP_WITHOUT_PROGRAM();
    // b, d and f only; "b" typed as letter, blank, blank; a third blank in front of b is ignored.
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(3) + Puzzle("b  +  b  d", "+++", "   b+  b  d", "  d+  d  f") +
                                             SearchTime + "snap solved\n");
    Snapshot s = run.Snap("solved");
    ASSERT_TRUE(s.valid) << run.output;
    EXPECT_EQ(Count(s, " SOLUTION:"), 2) << s.Text();
    const auto first = s.Find(" SOLUTION:");
    const char* blocks[] = {"    1 +   1 =   2", "   +     +     +", "    1 +   1 =   2", "   =     =     =",
                            "    2 +   2 =   4", "", " SOLUTION:                     ", "",
                            "    2 +   2 =   4", "   +     +     +", "    2 +   2 =   4", "   =     =     =",
                            "    4 +   4 =   8", "", " NO OTHER SOLUTIONS!          "};
    for (int i = 0; i < 15; ++i) ExpectText(s, 1, first.second + 2 + i, blocks[i]);
    EXPECT_EQ(s.Beeps(), 3);
}

TEST(PuzzlesChapter, NoSolutionReplacesTheThankYouLine) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(3) + Puzzle("  a+  a  a", "+++", "  a+  a  a", "  a+  a  a") +
                                             SearchTime + "snap solved\n");
    Snapshot s = run.Snap("solved");
    ASSERT_TRUE(s.valid) << run.output;
    // " THANK YOU! PLEASE WAIT!" stood two rows below the third line, after an empty one.
    const auto row3 = s.Find(" 3.LINE:       a +   a =   a");
    ASSERT_NE(row3.first, 0) << s.Text();
    ExpectText(s, 1, row3.second + 1, std::string(48, ' '));
    ExpectText(s, 1, row3.second + 2, " NO SOLUTION EXISTS!     ", MagentaOnGrey);
    EXPECT_FALSE(s.Contains("THANK YOU"));
    EXPECT_EQ(Count(s, " SOLUTION:"), 0);
    EXPECT_EQ(s.Beeps(), 1);
    ExpectMenu(s, 3);
}

TEST(PuzzlesChapter, EscDuringTheInputAbandonsIt) {
    SKIP_WITHOUT_PROGRAM();
    // Esc at a letter, at a row operation and at a column operation.
    const std::string cuts[] = {"type ab\nkey Esc\n", "type abc\nkey Esc\n", "type abc+defghi\ntype +\nkey Esc\n"};
    for (const std::string& cut : cuts) {
        ScreenRun run = RunHeadless(Program, EnterChapter + Choose(3) + cut + Settle + "snap back\n");
        Snapshot s = run.Snap("back");
        ASSERT_TRUE(s.valid) << run.output;
        EXPECT_FALSE(s.Contains("References")) << cut << s.Text();
        EXPECT_FALSE(s.Contains("THANK YOU"));
        EXPECT_FALSE(s.Contains("SOLUTION"));
        EXPECT_EQ(s.Row(1).substr(0, 48), std::string(48, ' '));
        EXPECT_EQ(s.Beeps(), 0);
        ExpectMenu(s, 3);
    }
}

TEST(PuzzlesChapter, EscBreaksOffTheSearch) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(3) + LongPuzzle + "wait 30\nsnap during\nkey Esc\n" +
                                             Settle + "snap broken\n");
    Snapshot d = run.Snap("during");
    ASSERT_TRUE(d.valid) << run.output;
    const auto thanks = d.Find(" THANK YOU! PLEASE WAIT!");
    ASSERT_NE(thanks.first, 0) << d.Text();
    Snapshot s = run.Snap("broken");
    ASSERT_TRUE(s.valid);
    // " THANK YOU! PLEASE WAIT!" stood two rows below the third line; its row is blanked.
    const auto row3 = s.Find(" 3.LINE:     efj + ibj = hgj");
    ASSERT_NE(row3.first, 0) << s.Text();
    EXPECT_EQ(row3.second + 2, thanks.second);
    EXPECT_EQ(s.Chars(1, row3.second + 2, 30), std::string(30, ' ')) << s.Text();
    EXPECT_FALSE(s.Contains("THANK YOU"));
    EXPECT_FALSE(s.Contains("NO SOLUTION"));
    EXPECT_FALSE(s.Contains("NO OTHER"));
    EXPECT_EQ(s.Beeps(), 0);
    ExpectMenu(s, 3);
}

TEST(PuzzlesChapter, OtherKeysDuringTheSearchAreConsumedAndTheMenuFollows) {
    SKIP_WITHOUT_PROGRAM();
    // A digit typed during the search is no menu choice: "1" must not end the chapter.
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(3) + LongPuzzle + "wait 30\ntype 1\n" +
                                             SearchTime + "snap after\n");
    Snapshot s = run.Snap("after");
    ASSERT_TRUE(s.valid) << run.output;
    EXPECT_TRUE(s.Contains(" NO SOLUTION EXISTS!     ")) << s.Text();
    EXPECT_EQ(s.Beeps(), 1);
    ExpectMenu(s, 3);
}

TEST(PuzzlesChapter, ConstructedPuzzleShownPrintedAndSolved) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.printer = true;
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(2) + Settle + "snap built\n" + Choose(5) + "snap shown\n" +
                                             Choose(5) + "snap again\n" + Choose(4) + "snap printed\n" + Choose(6) +
                                             SearchTime + "snap all\n" + Choose(1) + Settle + "snap main\n",
                                options);
    Snapshot b = run.Snap("built");
    ASSERT_TRUE(b.valid) << run.output;
    ExpectMenu(b, 6);
    EXPECT_EQ(b.Beeps(), 1);
    ExpectText(b, 1, 13, "   =     =     = ");
    EXPECT_EQ(b.Chars(18, 10, 20), std::string(20, ' '));  // letters only
    EXPECT_EQ(b.Attr(3, 10), BlueOnGrey);

    Snapshot s = run.Snap("shown");
    ASSERT_TRUE(s.valid);
    const ShownPuzzle p = ReadPuzzle(s, 10, true);
    ExpectConsistent(p);
    ExpectLettersMatchNumbers(p);
    const ShownPuzzle letters = ReadPuzzle(b, 10, false);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(letters.letters[static_cast<size_t>(k)], p.letters[static_cast<size_t>(k)]);
    ExpectText(s, 1, 13, "   =     =     =       =     =     = ");
    Snapshot again = run.Snap("again");
    ASSERT_TRUE(again.valid);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(again.Row(y).substr(0, 45), s.Row(y).substr(0, 45)) << y;

    // The printout: the same five lines with the numbers, and one empty line.
    Snapshot pr = run.Snap("printed");
    ASSERT_TRUE(pr.valid);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(pr.Row(y).substr(0, 45), s.Row(y).substr(0, 45)) << y;
    std::string expected = "\r";
    for (int y = 10; y <= 14; ++y) {
        std::string line = s.Row(y).substr(0, 45);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (y == 11 || y == 13) line += ' ';
        expected += line + "\r\n";
    }
    expected += "\r\n";
    EXPECT_EQ(run.Printer(), expected);

    // Find all solutions: the puzzle with its numbers from row 2, then the solutions below it.
    Snapshot all = run.Snap("all");
    ASSERT_TRUE(all.valid);
    for (int y = 0; y < 5; ++y) {
        std::string top = all.Row(2 + y).substr(0, 40);
        EXPECT_EQ(top, s.Row(10 + y).substr(0, 40)) << y;
    }
    EXPECT_TRUE(all.Contains(" NO OTHER SOLUTIONS!          ")) << all.Text();
    const auto sol = all.Find(" SOLUTION:");
    ASSERT_NE(sol.first, 0);
    const ShownPuzzle found = ReadPuzzle(all, sol.second + 2, true, 3);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(found.op[static_cast<size_t>(i)], p.op[static_cast<size_t>(i)]);
    ExpectMenu(all, 3);
    ExpectMainMenuAfterPuzzles(run.Snap("main"));
}

TEST(PuzzlesChapter, NewConstructionsGoBelowUntilTheScreenIsFull) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(2) + Choose(2) + Settle + "snap second\n" + Choose(2) +
                                             Settle + "snap third\n" + Choose(1) + Settle + "snap main\n");
    Snapshot s = run.Snap("second");
    ASSERT_TRUE(s.valid) << run.output;
    ExpectText(s, 1, 13, "   =     =     = ");
    ExpectText(s, 1, 19, "   =     =     = ");
    EXPECT_EQ(s.Beeps(), 2);
    Snapshot t = run.Snap("third");
    ASSERT_TRUE(t.valid);
    EXPECT_FALSE(t.Contains("Standard of a number puzzle")) << t.Text();  // cleared: from row 2
    ExpectText(t, 1, 5, "   =     =     = ");
    EXPECT_EQ(t.Row(1).substr(0, 45), std::string(45, ' '));
    ExpectMenu(t, 6);
    // " Quit" of the construction menu ends the chapter at once.
    ExpectMainMenuAfterPuzzles(run.Snap("main"));
}

TEST(PuzzlesChapter, InputAndPrinterNotReadyFromTheConstructionMenu) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, EnterChapter + Choose(2) + Choose(4) + Settle + "snap notready\nkey Enter\n" +
                                             Settle + "snap menu\n" + Choose(3) + Settle + "snap input\n");
    Snapshot n = run.Snap("notready");
    ASSERT_TRUE(n.valid) << run.output;
    EXPECT_TRUE(n.Contains(" The printer is not ready!")) << n.Text();
    Snapshot m = run.Snap("menu");
    ASSERT_TRUE(m.valid);
    EXPECT_TRUE(m.Contains("   =     =     =       =     =     = ")) << m.Text();  // the puzzle on the screen
    ExpectMenu(m, 6);
    Snapshot in = run.Snap("input");
    ASSERT_TRUE(in.valid);
    ExpectText(in, 1, 2, " Standard of a number puzzle:");
    ExpectText(in, 1, 10, " References:");
}

}  // namespace
