// Puzzle construction without the menu: every random puzzle holds with the numbers it shows, its
// letter grid is solved by the search (the constructed numbers among the solutions), and the
// letter and number display has the documented form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/puzzles/puzzle_construction.h"
#include "chapters/puzzles/puzzle_solver.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Index k counts the cells row by row, 1 to 3 in the first row up to 7 to 9 in the third. Slot 0
// belongs to no cell.
int32_t Num(int k) { return PuzzleNumbers[static_cast<size_t>(k)]; }

// Stricter than plain arithmetic, because it also carries the limits on a constructed puzzle: a
// difference must be at least 1 and a product at most 998. Division is tested as a multiplication,
// so a remainder fails (7 / 2 = 3 gives 7 against 6) and a divisor of 0 never holds.
bool Holds(int a, char op, int b, int c) {
    switch (op) {
        case '+': return a + b == c;
        case '-': return a - b == c && c >= 1;
        case '*': return a * b == c && c <= 998;
        case '/': return b != 0 && a == b * c && a <= 998;
        default: return false;
    }
}

// Takes a screen row counted from 1 and cuts its trailing blanks, so an empty row gives "".
std::string RowText(int y) {
    std::string s;
    // Each cell takes two bytes, the character first and its attribute after it. Row 3, column 1
    // is therefore at byte (2 * 80 + 0) * 2 = 320.
    for (int x = 1; x <= 80; ++x) s.push_back(static_cast<char>(VideoMemory()[static_cast<size_t>(((y - 1) * 80 + x - 1) * 2)]));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// One entry per solution, numbered like PuzzleNumbers. It lives outside the tests because the
// search takes a plain callback without arguments, and it has to be cleared before each search.
std::vector<std::array<int, 10>> Solutions;
void CollectNumbers() {
    std::array<int, 10> n{};
    // The three numbers of a row start at positions 1, 4 and 7, which is 3 * j - 2. For r = 2 and
    // j = 3 the number at position 7 goes to slot 6.
    for (int r = 1; r <= 3; ++r)
        for (int j = 1; j <= 3; ++j) n[static_cast<size_t>(3 * (r - 1) + j)] = PuzzleNumber(r, 3 * j - 2);
    Solutions.push_back(n);
}

// The puzzles are random, so the test checks properties of many of them instead of fixed numbers.
TEST(PuzzleConstruction, EveryPuzzleHoldsWithItsNumbers) {
    Randomize();
    for (int attempt = 0; attempt < 300; ++attempt) {
        BuildRandomPuzzle();
        const auto& op = PuzzleOperations;
        for (int k = 1; k <= 9; ++k) ASSERT_TRUE(Num(k) >= 0 && Num(k) <= 999) << k << " " << Num(k);
        // Operations 1 to 3 belong to the rows and 4 to 6 to the columns. Only the first two rows
        // may multiply or divide.
        for (int i = 3; i <= 6; ++i) ASSERT_TRUE(op[static_cast<size_t>(i)] == '+' || op[static_cast<size_t>(i)] == '-');
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(Holds(Num(3 * r + 1), op[static_cast<size_t>(r + 1)], Num(3 * r + 2), Num(3 * r + 3)))
                << "row " << r + 1 << ": " << Num(3 * r + 1) << op[static_cast<size_t>(r + 1)] << Num(3 * r + 2) << "=" << Num(3 * r + 3);
        // Column k runs through cells k, k + 3 and k + 6, and its operation is number 3 + k.
        for (int k = 1; k <= 3; ++k)
            EXPECT_TRUE(Holds(Num(k), op[static_cast<size_t>(3 + k)], Num(k + 3), Num(k + 6))) << "column " << k;
    }
}

TEST(PuzzleConstruction, DerivedCellsFollowTheirOperation) {
    PuzzleNumbers = {0, 600, 500, 0, 0, 0, 0, 0, 0, 0};
    // The flag is set back to true before the calls whose refusal is checked, so that a false
    // afterwards comes from that call alone.
    ConstructionOk = true;
    DeriveCell(1, 2, 3, '+');  // 1100 is too large
    EXPECT_FALSE(ConstructionOk);
    ConstructionOk = true;
    DeriveCell(2, 1, 3, '-');  // 500 - 600 would be negative: N3 keeps its value
    EXPECT_FALSE(ConstructionOk);
    // 1100 is left over from the addition above: a sum that is too large is stored and then
    // refused, while a refused difference is not stored.
    EXPECT_EQ(Num(3), 1100);
    ConstructionOk = true;
    DeriveCell(1, 1, 3, '-');  // a difference of 0 is refused as well
    EXPECT_FALSE(ConstructionOk);
    Randomize();
    for (int i = 0; i < 200; ++i) {
        PuzzleNumbers[1] = 2 + Random(998);
        PuzzleNumbers[2] = 2 + Random(998);
        // The factors are kept because DeriveCell may change them as well as the result cell.
        const int a = Num(1), b = Num(2);
        ConstructionOk = true;
        DeriveCell(1, 2, 3, '*');
        EXPECT_TRUE(ConstructionOk);
        EXPECT_LE(Num(3), 998);
        EXPECT_EQ(Num(3), Num(1) * Num(2));
        // This holds even when the product would fit at once: from 2 and 2 one factor still has to
        // shrink.
        EXPECT_TRUE(Num(1) < a || Num(2) < b);  // at least one halving
    }
    PuzzleNumbers[1] = 1;
    PuzzleNumbers[2] = 1;
    DeriveCell(1, 2, 3, '*');  // Round (0.5) = 0: one factor becomes 0
    // Either factor may be the one that is halved, so only the product is checked.
    EXPECT_EQ(Num(1) * Num(2), 0);
    EXPECT_EQ(Num(3), 0);
}

TEST(PuzzleConstruction, RowsAreBuiltBackwardsAndADivisorOfZeroIsRefused) {
    PuzzleNumbers = {0, 0, 40, 7, 0, 0, 0, 0, 0, 0};
    ConstructionOk = true;
    DerivePuzzleRow(1, '-');  // N1 := N2 + N3: 47 - 40 = 7
    EXPECT_TRUE(ConstructionOk);
    EXPECT_EQ(Num(1), 47);
    // 1 * 999 is too large: either 999 is halved (a row 500 / 1 = 500) or the divisor 1 becomes
    // 0 (0 / 0 = 999, which no search accepts): that attempt is refused.
    Randomize();
    bool refused = false, kept = false;
    for (int i = 0; i < 200 && !(refused && kept); ++i) {
        // Set up anew in each round, because the derivation changes the operands as well as N1.
        PuzzleNumbers = {0, 0, 1, 999, 0, 0, 0, 0, 0, 0};
        ConstructionOk = true;
        DerivePuzzleRow(1, '/');
        EXPECT_EQ(ConstructionOk, Num(2) != 0);
        // The multiplication holds for a refused row too: 0 = 0 * 999.
        EXPECT_EQ(Num(1), Num(2) * Num(3));
        refused = refused || !ConstructionOk;
        kept = kept || ConstructionOk;
    }
    // Both outcomes must turn up within the 200 rounds; the loop stops early once they have.
    EXPECT_TRUE(refused && kept);
}

TEST(PuzzleConstruction, LetterGridOfTheNumbers) {
    // A digit 1 to 9 keeps its value in the grid, a written 0 becomes 10, and 0 marks a blank. So
    // 105 gives 1, 10, 5, while 50 gives 0, 10 after its 5 is shifted right: 0, 5, 10. The number
    // 0 itself keeps one digit: 0, 0, 10.
    PuzzleNumbers = {0, 105, 50, 7, 0, 999, 120, 10, 1, 300};
    PuzzleToLetterGrid();
    const PuzzleRow row1 = {0, 1, 10, 5, 0, 5, 10, 0, 0, 7};
    const PuzzleRow row2 = {0, 0, 0, 10, 9, 9, 9, 1, 2, 10};
    const PuzzleRow row3 = {0, 0, 1, 10, 0, 0, 1, 3, 10, 10};
    EXPECT_EQ(PuzzleGrid[1], row1);
    EXPECT_EQ(PuzzleGrid[2], row2);
    EXPECT_EQ(PuzzleGrid[3], row3);
}

TEST(PuzzleConstruction, TheSearchFindsEveryConstructedPuzzle) {
    Randomize();
    for (int attempt = 0; attempt < 25; ++attempt) {
        BuildRandomPuzzle();
        // A copy from before the search, so the comparison does not depend on what later calls
        // leave in PuzzleNumbers.
        const std::array<int32_t, 10> made = PuzzleNumbers;
        PuzzleToLetterGrid();
        Solutions.clear();
        ASSERT_TRUE(RunPuzzleSearch(CollectNumbers));
        bool found = false;
        for (const auto& s : Solutions) {
            bool same = true;
            // Only cells 1 to 9 count. Other solutions may exist beside the constructed one, so
            // one match is enough.
            for (int k = 1; k <= 9; ++k) same = same && s[static_cast<size_t>(k)] == made[static_cast<size_t>(k)];
            found = found || same;
        }
        EXPECT_TRUE(found) << "puzzle " << attempt << " with " << made[1] << PuzzleOperations[1] << made[2];
    }
}

struct PrintFixture : ::testing::Test {
    // The background is set before ClrScr because clearing fills the screen with the current
    // colours.
    void SetUp() override {
        ResetConsole();
        TextBackground(15);
        ClrScr();
    }
};

TEST_F(PrintFixture, LettersThenNumbersAtOutputRow) {
    // Row by row this reads 0 * 7 = 0, 12 * 3 = 36 and 12 + 10 = 36, and the three columns add up
    // as well. Repeated digits show that a letter is used again.
    PuzzleNumbers = {0, 0, 7, 0, 12, 3, 36, 12, 10, 36};
    PuzzleOperations = {' ', '*', '*', '+', '+', '+', '+'};
    OutputRow = 3;
    // KeyChar selects the form: '2' prints the letters alone, '5' the letters and the numbers.
    KeyChar = '2';
    PrintPuzzle();
    // a is 0 (the leading digit of N1), b 7, c 1, d 2, e 3, f 6.
    EXPECT_EQ(RowText(3), "    a *   b =   a");
    EXPECT_EQ(RowText(4), "   +     +     +");
    EXPECT_EQ(RowText(5), "   cd *   e =  ef");
    EXPECT_EQ(RowText(6), "   =     =     =");
    EXPECT_EQ(RowText(7), "   cd +  ca =  ef");
    // Five lines from row 3 end at row 7; row 8 stays empty, so the next puzzle would start at 9.
    EXPECT_EQ(OutputRow, 9);
    // The attribute byte of column 5 in row 3, where the letter a stands.
    EXPECT_EQ(VideoMemory()[static_cast<size_t>(((3 - 1) * 80 + 4) * 2 + 1)], 0x71);  // blue on light grey
    KeyChar = '5';  // the numbers beside the letters, over the same five lines
    PrintPuzzle();
    EXPECT_EQ(RowText(3), "    a *   b =   a       0 *   7 =   0");
    EXPECT_EQ(RowText(4), "   +     +     +       +     +     +");
    EXPECT_EQ(RowText(5), "   cd *   e =  ef      12 *   3 =  36");
    EXPECT_EQ(RowText(6), "   =     =     =       =     =     =");
    EXPECT_EQ(RowText(7), "   cd +  ca =  ef      12 +  10 =  36");
    EXPECT_EQ(RowText(8), "");
    // Printing over the same lines leaves the output row where it was, not six rows further down.
    EXPECT_EQ(OutputRow, 9);
}

}  // namespace
