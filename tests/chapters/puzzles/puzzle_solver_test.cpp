// The puzzle solver without the screen: the residual and units-digit rules, the renumbering of
// letters and the full search against brute-force reference solutions (make_reference.py).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/puzzles/puzzle_solver.h"

namespace {

// One number word ("cgb", "he", "a") right-aligned into positions start..start+2 of a row.
void PlaceWord(PuzzleRow& row, int start, const std::string& word) {
    // Positions left of a short word must be 0, and the grid still holds the letters of the puzzle
    // placed before.
    for (int i = 0; i < 3; ++i) row[static_cast<size_t>(start + i)] = 0;
    // "he" has offset 1, so h and e go to start + 1 and start + 2. Letters are stored as a = 1 up
    // to j = 10.
    const int offset = 3 - static_cast<int>(word.size());
    for (size_t i = 0; i < word.size(); ++i)
        row[static_cast<size_t>(start + offset + static_cast<int>(i))] = static_cast<int8_t>(word[i] - 'a' + 1);
}

// "cgb-ahc=fad" into row r and its operation.
void PlaceRow(int r, const std::string& text) {
    // The text must contain an operation and an equals sign. In "cgb-ahc=fad" they are at 3 and 7,
    // so the middle word has 7 - 3 - 1 = 3 letters.
    const size_t op = text.find_first_of("+-*/");
    const size_t eq = text.find('=');
    PuzzleRow& row = PuzzleGrid[static_cast<size_t>(r)];
    PlaceWord(row, 1, text.substr(0, op));
    PlaceWord(row, 4, text.substr(op + 1, eq - op - 1));
    PlaceWord(row, 7, text.substr(eq + 1));
    PuzzleOperations[static_cast<size_t>(r)] = text[op];
}

// The column operations follow the three row operations, in slots 4 to 6. Letters are stored as
// typed; tests that call a single rule run NormaliseLetters themselves.
void PlacePuzzle(const std::string& r1, const std::string& r2, const std::string& r3, const std::string& cols) {
    PlaceRow(1, r1);
    PlaceRow(2, r2);
    PlaceRow(3, r3);
    for (int k = 0; k < 3; ++k) PuzzleOperations[static_cast<size_t>(4 + k)] = cols[static_cast<size_t>(k)];
}

// Filled by the callback in the order in which the search reports solutions, which the reference
// test compares too.
std::vector<std::string> Found;
void CollectSolution() {
    std::string s;
    // One digit per letter in the renumbered order: "12" means that the first letter is 1 and the
    // second 2.
    for (int c = 1; c <= LetterCount; ++c) s.push_back(static_cast<char>('0' + LetterDigits[static_cast<size_t>(c)]));
    Found.push_back(s);
}

std::vector<std::string> SearchAll() {
    // Found keeps its entries between searches, so it is emptied first.
    Found.clear();
    EXPECT_TRUE(RunPuzzleSearch(CollectSolution));
    return Found;
}

TEST(PuzzleRules, ResidualOfEachOperation) {
    struct Case { int a, b, c; char op; long double residual; };
    // The residual is the left side minus c, so 3 + 4 against 8 gives -1. For a divisor of 0 the
    // expected values are -1 - c, that is -1 for c = 0 and -8 for c = 7, so 0 / 0 never counts as
    // solved.
    const Case cases[] = {
        {3, 4, 7, '+', 0},       {3, 4, 8, '+', -1},        {9, 4, 5, '-', 0},
        {4, 9, -5, '-', 0},      {999, 999, 998001, '*', 0}, {999, 999, 998000, '*', 1},
        {6, 2, 3, '/', 0},       {0, 5, 0, '/', 0},          {5, 0, 0, '/', -1},
        {0, 0, 7, '/', -8},      {998, 1, 998, '/', 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(static_cast<long double>(EquationResidual(k.a, k.b, k.c, k.op)), k.residual)
            << k.a << k.op << k.b << "=" << k.c;
    // 7 / 2 = 3 leaves a remainder: the residual is a half, never zero.
    EXPECT_NEAR(static_cast<long double>(EquationResidual(7, 2, 3, '/')), 0.5L, 1e-9L);
    // 998 / 997 is only about 0.001 above 1, and even such a small remainder must not be rounded
    // to a residual of zero.
    EXPECT_NE(static_cast<long double>(EquationResidual(998, 997, 1, '/')), 0.0L);
}

TEST(PuzzleRules, UnitsDigitConditions) {
    struct Case { int u1, u2, u3; char op; bool holds; };
    // Only last digits are compared, so carries and borrows drop out: 7 + 5 ends in 2, and 12 - 5
    // ends in 7. Division is turned round into a multiplication: 8 / 4 = 7 passes since 4 * 7 = 28
    // ends in 8.
    const Case cases[] = {
        {7, 5, 2, '+', true}, {7, 5, 3, '+', false}, {2, 5, 7, '-', true}, {2, 7, 5, '-', true},
        {2, 5, 3, '-', false}, {7, 8, 6, '*', true}, {7, 8, 5, '*', false}, {6, 2, 3, '/', true},
        {8, 4, 7, '/', true},  {8, 4, 3, '/', false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(UnitsDigitTest(static_cast<uint8_t>(k.u1), static_cast<uint8_t>(k.u2), static_cast<uint8_t>(k.u3), k.op),
                  k.holds)
            << k.u1 << k.op << k.u2 << "=" << k.u3;
    EXPECT_EQ(DigitsToNumber(9, 0, 7), 907);
}

TEST(PuzzleRules, LettersAreRenumberedInAlphabeticalOrder) {
    PlacePuzzle("b+b=d", "b+b=d", "d+d=f", "+++");
    NormaliseLetters();
    EXPECT_EQ(LetterCount, 3);
    EXPECT_EQ(PuzzleGrid[1][3], 1);  // b
    EXPECT_EQ(PuzzleGrid[1][9], 2);  // d
    EXPECT_EQ(PuzzleGrid[3][9], 3);  // f
    EXPECT_EQ(PuzzleGrid[1][1], 0);  // blanks stay blanks
    // j alone after a, c: a 1, c 2, j 3; the units maxima per row and column.
    PlacePuzzle("a+c=j", "ca+a=ac", "a+j=jc", "+++");
    NormaliseLetters();
    EXPECT_EQ(LetterCount, 3);
    EXPECT_EQ(PuzzleGrid[1][9], 3);
    EXPECT_EQ(PuzzleGrid[2][2], 2);
    // Slots 1 to 3 are the rows and 4 to 6 the columns, each with the highest letter number among
    // its three units. Row 2 has a, a, c and so 2; column 1 has a, a, a and so 1.
    const uint8_t expected[7] = {0, 3, 2, 3, 1, 3, 3};
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(UnitsLetterMax[static_cast<size_t>(e)], expected[e]) << e;
}

TEST(PuzzleRules, PartialCheckSkipsEquationsWithUnassignedUnits) {
    PlacePuzzle("a+a=b", "c+c=c", "a+b=c", "+++");
    NormaliseLetters();
    // a is 1 and b is 3. The 0 for c is only a placeholder, since neither search level below
    // reaches letter 3.
    LetterDigits = {0, 1, 3, 0};
    SearchLevel = 1;  // no equation has all its units letters yet
    CheckUnitsDigits();
    EXPECT_TRUE(CheckResult);
    SearchLevel = 2;  // row 1: 1 + 1 = 3 fails on its units
    CheckUnitsDigits();
    EXPECT_FALSE(CheckResult);
    LetterDigits = {0, 1, 2, 0};
    CheckUnitsDigits();
    // CheckResult was false after the previous call, so this also shows that the check sets it
    // anew each time. Row 1 is now 1 + 1 = 2.
    EXPECT_TRUE(CheckResult);
}

TEST(PuzzleSearch, EverySolutionOfTheReferencePuzzlesInOrder) {
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/solver_reference.txt");
    ASSERT_TRUE(in) << "solver_reference.txt is missing";
    std::string line;
    int puzzles = 0;
    while (std::getline(in, line)) {
        // Empty lines and lines starting with # hold no puzzle.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string r1, r2, r3, cols;
        size_t count = 0;
        // A line holds the three rows, the column operations, the number of solutions and then the
        // solutions themselves.
        fields >> r1 >> r2 >> r3 >> cols >> count;
        std::vector<std::string> expected;
        for (std::string s; fields >> s;) expected.push_back(s);
        // The stated count guards against a line that was cut short.
        ASSERT_EQ(expected.size(), count) << line;
        PlacePuzzle(r1, r2, r3, cols);
        EXPECT_EQ(SearchAll(), expected) << line;
        ++puzzles;
    }
    // Without a minimum, a file with no puzzles in it would pass.
    EXPECT_GE(puzzles, 10);
}

TEST(PuzzleSearch, OneLetterRunsThroughOneToNine) {
    // a + a = a holds for no digit but 0, which the first letter never takes.
    PlacePuzzle("a+a=a", "a+a=a", "a+a=a", "+++");
    EXPECT_TRUE(SearchAll().empty());
    // The first row alone rules out every digit, as a - a = a needs a = 0.
    PlacePuzzle("a-a=a", "a*a=a", "a/a=a", "*//");
    EXPECT_TRUE(SearchAll().empty());
    PlacePuzzle("a/a=a", "a/a=a", "a/a=a", "///");
    // a / a is 1 for each digit from 1 to 9, so only a = 1 equals its own quotient.
    EXPECT_EQ(SearchAll(), std::vector<std::string>{"1"});
}

}  // namespace
