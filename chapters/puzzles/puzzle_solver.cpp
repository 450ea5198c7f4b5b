// Puzzle solver: checks of an assignment of digits to letters and the search over all of them.
#include "chapters/puzzles/puzzle_solver.h"

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Searches for digits that make the three row and three column equations true, with different
// letters standing for different digits. RunPuzzleSearch first closes gaps in the letter codes,
// then counts through the assignments in LetterDigits by backtracking. CheckUnitsDigits prunes
// partial assignments, and CheckAssignment tests complete ones before a solution is reported. Both
// answer through the shared CheckResult, so it has to be read before the next check. OutputRow
// carries the screen position between the reports and the final message.
std::array<PuzzleRow, 4> PuzzleGrid{};
std::array<char, 7> PuzzleOperations{'+', '+', '+', '+', '+', '+', '+'};
std::array<uint8_t, 11> LetterDigits{};
std::array<uint8_t, 7> UnitsLetterMax{};
uint8_t LetterCount = 1;
uint8_t SearchLevel = 0;
bool CheckResult = false;
bool SolutionFound = false;
uint8_t OutputRow = 1;

namespace {

// A number right-aligned in three columns.
std::string Width3(int v) { return FixedText(v, 3, 0); }

uint8_t CodeAt(int row, int pos) {
    return static_cast<uint8_t>(PuzzleGrid[static_cast<size_t>(row)][static_cast<size_t>(pos)]);
}

// A code outside 0..10 cannot come from the input or the construction; it reads as a blank.
uint8_t DigitAt(int row, int pos) {
    const uint8_t c = CodeAt(row, pos);
    return c <= 10 ? LetterDigits[c] : 0;
}

// Number k (1..3) of row r, i.e. N(r, k).
int NumberOf(int row, int k) { return PuzzleNumber(row, 3 * k - 2); }

// A look at the keyboard hands the screen to the front end, which costs a hundred times a step of
// the search; so the keyboard is looked at on every 64th step that raises a digit, which still
// answers Esc at once. True when Esc was read.
constexpr int kStepsPerLook = 64;
int stepsSinceLook = 0;

// The key read replaces KeyChar even if it is not Esc; SolvePuzzle later looks there to tell a
// stopped search from a finished one.
bool EscapePressed() {
    if (++stepsSinceLook < kStepsPerLook) return false;
    stepsSinceLook = 0;
    if (!KeyPressed()) return false;
    KeyChar = ReadKeyCode();
    return KeyChar == KeyEsc;
}

}  // namespace

int DigitsToNumber(uint8_t h, uint8_t t, uint8_t u) { return 100 * h + 10 * t + u; }

// Zero means that the equation holds. Division is not truncated, so 7 / 2 = 3 leaves 0.5 and
// fails. A divisor of 0 yields -1 - c, which is not zero for the results used here.
Real48 EquationResidual(int a, int b, int c, char op) {
    long double v = 0;
    switch (op) {
        case '+': v = static_cast<long double>(a) + b; break;
        case '-': v = static_cast<long double>(a) - b; break;
        case '*': v = static_cast<long double>(a) * b; break;
        case '/':
            if (b == 0) return Real48(-1.0L - c);
            v = static_cast<long double>(a) / b;
            break;
        default: break;
    }
    return Real48(v - c);
}

// Checks a necessary condition without needing the higher digits. Differences and quotients are
// turned round: for 52 - 17 = 35 the test is (7 + 5) % 10 = 2. Passing does not prove the
// equation.
bool UnitsDigitTest(uint8_t u1, uint8_t u2, uint8_t u3, char op) {
    switch (op) {
        case '+': return (u1 + u2) % 10 == u3;
        case '-': return (u2 + u3) % 10 == u1;
        case '*': return (u1 * u2) % 10 == u3;
        case '/': return (u2 * u3) % 10 == u1;
        default: return false;
    }
}

int PuzzleNumber(int row, int start) {
    return DigitsToNumber(DigitAt(row, start), DigitAt(row, start + 1), DigitAt(row, start + 2));
}

void CheckAssignment() {
    CheckResult = true;
    for (int r = 1; r <= 3; ++r) {
        if (static_cast<long double>(EquationResidual(NumberOf(r, 1), NumberOf(r, 2), NumberOf(r, 3),
                                                      PuzzleOperations[static_cast<size_t>(r)])) != 0) {
            CheckResult = false;
            return;
        }
    }
    for (int k = 1; k <= 3; ++k) {
        if (static_cast<long double>(EquationResidual(NumberOf(1, k), NumberOf(2, k), NumberOf(3, k),
                                                      PuzzleOperations[static_cast<size_t>(3 + k)])) != 0) {
            CheckResult = false;
            return;
        }
    }
}

void CheckUnitsDigits() {
    CheckResult = true;
    for (int e = 1; e <= 6; ++e) {
        // Letters above SearchLevel still hold digits from earlier attempts, so an equation waits
        // until the highest letter in its units places is assigned.
        if (UnitsLetterMax[static_cast<size_t>(e)] > SearchLevel) continue;
        uint8_t u1, u2, u3;
        if (e <= 3) {
            u1 = DigitAt(e, 3);
            u2 = DigitAt(e, 6);
            u3 = DigitAt(e, 9);
        } else {
            const int k = e - 3;
            u1 = DigitAt(1, 3 * k);
            u2 = DigitAt(2, 3 * k);
            u3 = DigitAt(3, 3 * k);
        }
        if (!UnitsDigitTest(u1, u2, u3, PuzzleOperations[static_cast<size_t>(e)])) {
            CheckResult = false;
            return;
        }
    }
}

// Renumbers the letters in PuzzleGrid to 1..LetterCount, keeping their order. Codes 1, 3, 7 become
// 1, 2, 6 in the first pass, and further passes lead to 1, 2, 3. Blanks keep code 0. The search
// needs this, since it treats a letter code as a search level.
void NormaliseLetters() {
    for (;;) {
        std::array<bool, 11> taken{};
        for (int r = 1; r <= 3; ++r)
            for (int p = 1; p <= 9; ++p) {
                const uint8_t c = CodeAt(r, p);
                if (c <= 10) taken[c] = true;
            }
        int gap = 1;
        while (gap <= 10 && taken[static_cast<size_t>(gap)]) ++gap;
        bool later = false;
        for (int c = gap + 1; c <= 10; ++c) later = later || taken[static_cast<size_t>(c)];
        if (gap >= 10 || !later) break;
        for (int r = 1; r <= 3; ++r)
            for (int p = 1; p <= 9; ++p) {
                int8_t& cell = PuzzleGrid[static_cast<size_t>(r)][static_cast<size_t>(p)];
                if (cell > gap) --cell;
            }
    }
    uint8_t highest = 0;
    for (int r = 1; r <= 3; ++r)
        for (int p = 1; p <= 9; ++p)
            if (CodeAt(r, p) > highest) highest = CodeAt(r, p);
    // An empty grid still counts as one letter, so that the search has a level to work on.
    LetterCount = highest < 1 ? 1 : highest;
    for (int r = 1; r <= 3; ++r) {
        uint8_t m = CodeAt(r, 3);
        if (CodeAt(r, 6) > m) m = CodeAt(r, 6);
        if (CodeAt(r, 9) > m) m = CodeAt(r, 9);
        UnitsLetterMax[static_cast<size_t>(r)] = m;
    }
    for (int k = 1; k <= 3; ++k) {
        uint8_t m = 0;
        for (int r = 1; r <= 3; ++r)
            if (CodeAt(r, 3 * k) > m) m = CodeAt(r, 3 * k);
        UnitsLetterMax[static_cast<size_t>(3 + k)] = m;
    }
}

// Returns true when the assignments are exhausted and false after Esc. onSolution may be null; it
// must leave LetterDigits unchanged, because the search goes on from those digits.
bool RunPuzzleSearch(void (*onSolution)()) {
    NormaliseLetters();
    const int n = LetterCount;
    stepsSinceLook = 0;
    LetterDigits.fill(0);
    // The first assignment is 1, 0, 2, 3 and so on, the smallest with distinct digits once letter
    // 1 starts at 1. Digits of letter 1 only rise from there, so it does not take 0. Entry 0 stays
    // 0 for blanks and reserves no digit.
    LetterDigits[1] = 1;
    if (n >= 2) LetterDigits[2] = 0;
    for (int k = 3; k <= n; ++k) LetterDigits[static_cast<size_t>(k)] = static_cast<uint8_t>(k - 1);
    auto usedBelow = [](int level) {
        std::array<bool, 10> used{};
        for (int c = 1; c < level; ++c) used[LetterDigits[static_cast<size_t>(c)]] = true;
        return used;
    };
    for (;;) {
        CheckAssignment();
        if (CheckResult && onSolution != nullptr) onSolution();
        int level = n;
        std::array<bool, 10> used = usedBelow(level);
        // Advance at `level` until a digit passes the units checks; then descend to n.
        for (;;) {
            uint8_t& digit = LetterDigits[static_cast<size_t>(level)];
            // No digit is left for this letter, so the search goes back to the letter before it;
            // going back past letter 1 ends the search.
            if (digit == 9) {
                --level;
                if (level == 0) return true;
                used = usedBelow(level);
                continue;
            }
            ++digit;
            if (used[digit]) continue;
            SearchLevel = static_cast<uint8_t>(level);
            CheckUnitsDigits();
            if (EscapePressed()) return false;
            if (!CheckResult) continue;
            used[digit] = true;
            bool failed = false;
            // Gives the following letters the smallest free digits. On a failed check the outer
            // loop goes on raising that same letter, and used still holds just the digits of the
            // letters before it. At most nine digits are taken, so a free one exists.
            while (level < n) {
                ++level;
                uint8_t d = 0;
                while (used[d]) ++d;
                LetterDigits[static_cast<size_t>(level)] = d;
                SearchLevel = static_cast<uint8_t>(level);
                CheckUnitsDigits();
                if (!CheckResult) {
                    failed = true;
                    break;
                }
                used[d] = true;
            }
            if (!failed) break;
        }
    }
}

void ShowPuzzleSolution() {
    GotoCell(52, 9);
    ClrEol();
    GotoCell(1, OutputRow);
    SolutionFound = true;
    TextBackground(15);
    TextColor(4);
    WriteLine(" SOLUTION:                     ");
    TextColor(1);
    WriteLine();
    auto row = [](int r) {
        WriteLine("  " + Width3(PuzzleNumber(r, 1)) + " " + PuzzleOperations[static_cast<size_t>(r)] + " " +
                  Width3(PuzzleNumber(r, 4)) + " = " + Width3(PuzzleNumber(r, 7)));
    };
    row(1);
    WriteLine(std::string("   ") + PuzzleOperations[4] + "     " + PuzzleOperations[5] + "     " +
              PuzzleOperations[6]);
    row(2);
    WriteLine("   =     =     =");
    row(3);
    WriteLine();
    WriteText(" I LOOK FOR FURTHER SOLUTIONS!");
    // Taken while the cursor is still on the line about further solutions, so the next solution or
    // the closing message overwrites that line.
    OutputRow = static_cast<uint8_t>(WhereY());
    WriteChar(7);
    ShowWaitingNotice();
}

void ShowWaitingNotice() {
    TextBackground(15);
    TextColor(4 + 128);
    WriteAt(52, 9, "    PLEASE WAIT!          ");
}

void SearchSolutions() { (void)RunPuzzleSearch(ShowPuzzleSolution); }

void SolvePuzzle() {
    SolutionFound = false;
    SearchSolutions();
    GotoXY(1, OutputRow);
    // The stop is recognised by KeyChar, not by the search's result, so a caller must not arrive
    // with Esc in it. The 30 blanks cover the line about further solutions.
    if (KeyChar == KeyEsc) {
        WriteLine(std::string(30, ' '));
        return;
    }
    TextColor(5);
    if (SolutionFound) {
        WriteLine(" NO OTHER SOLUTIONS!          ");
    } else {
        GotoXY(1, OutputRow);
        WriteLine(" NO SOLUTION EXISTS!     ");
    }
    TextColor(1);
    WriteChar(7);
}
