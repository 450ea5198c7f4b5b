// Puzzle construction: random consistent grids, their display and printout, the conversion into
// the solver's letter grid and the construction menu.
#include "chapters/puzzles/puzzle_construction.h"

#include <string>

#include "chapters/puzzles/puzzle_solver.h"
#include "chapters/puzzles/puzzles_chapter.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Draws random numbers and operations until three row and three column equations agree, then shows
// the grid with letters for digits. PuzzleNumbers and PuzzleOperations hold the current puzzle;
// ConstructionOk is cleared by a step that fails, and the later steps are then skipped.
// ConstructPuzzle runs the menu, where KeyChar selects both the action and the form of the
// printout. On '6' the numbers become letter codes in PuzzleGrid for the solver.
std::array<int32_t, 10> PuzzleNumbers{};
bool ConstructionOk = false;

namespace {

// A number right-aligned in three columns.
std::string Width3(int v) { return FixedText(v, 3, 0); }

const std::string OperationAlphabet = "+-*/";

int32_t& N(int k) { return PuzzleNumbers[static_cast<size_t>(k)]; }
char Op(int i) { return PuzzleOperations[static_cast<size_t>(i)]; }

}  // namespace

void DeriveCell(int a, int b, int c, char op) {
    switch (op) {
        case '+':
            N(c) = N(a) + N(b);
            if (N(c) > 999) ConstructionOk = false;
            break;
        case '-':
            // Equal numbers are refused too, so a difference is at least 1.
            if (N(a) > N(b)) N(c) = N(a) - N(b);
            else ConstructionOk = false;
            break;
        case '*':
            // Halves a randomly chosen factor in place, at least once, until the product is below
            // 999: 40 * 60 may become 20 * 60 = 1200, then 20 * 30 = 600. Since the operands
            // change, this must not run on cells that another equation has already used.
            do {
                int32_t& factor = Random(2) == 0 ? N(a) : N(b);
                factor = static_cast<int32_t>(Round(factor / 2.0L));
                N(c) = N(a) * N(b);
            } while (N(c) >= 999);
            break;
        default: break;
    }
}

void DerivePuzzleRow(int first, char op) {
    switch (op) {
        case '+':
        case '*': DeriveCell(first, first + 1, first + 2, op); break;
        // Adding backwards avoids a negative result: 120 and 45 give 165, so 165 - 120 = 45.
        // Division likewise starts from a product and comes out whole.
        case '-': DeriveCell(first + 1, first + 2, first, '+'); break;
        case '/':
            DeriveCell(first + 1, first + 2, first, '*');
            // A halved divisor of 0 gives the row 0 / 0 = c, which the solver rightly never
            // accepts; such an attempt is drawn again.
            if (N(first + 1) == 0) ConstructionOk = false;
            break;
        default: break;
    }
}

void BuildRandomPuzzle() {
    do {
        ConstructionOk = true;
        for (int i = 1; i <= 2; ++i)
            PuzzleOperations[static_cast<size_t>(i)] = OperationAlphabet[static_cast<size_t>(Random(4))];
        // Row 3 and the columns get just '+' or '-', because a product would halve cells already
        // fixed by rows 1 and 2.
        for (int i = 3; i <= 6; ++i)
            PuzzleOperations[static_cast<size_t>(i)] = OperationAlphabet[static_cast<size_t>(Random(2))];
        for (int k = 1; k <= 6; ++k) N(k) = Random(998) + 2;
        DerivePuzzleRow(1, Op(1));
        if (ConstructionOk) DerivePuzzleRow(4, Op(2));
        if (ConstructionOk) DeriveCell(1, 4, 7, Op(4));
        if (ConstructionOk) DeriveCell(2, 5, 8, Op(5));
        if (ConstructionOk) DeriveCell(7, 8, 9, Op(3));
        if (ConstructionOk) {
            // N9 belongs to row 3 and to column 3. The second DeriveCell overwrites it, so the
            // row's value is kept for the comparison.
            const int32_t fromRow = N(9);
            DeriveCell(3, 6, 9, Op(6));
            if (ConstructionOk && N(9) != fromRow) ConstructionOk = false;
        }
    } while (!ConstructionOk);
}

// KeyChar '2' prints letters alone, the other keys letters and numbers. Five lines from row R
// leave OutputRow at R + 6, so '5' goes back 6 rows and prints over the same grid.
void PrintPuzzle() {
    const unsigned char how = KeyChar;
    if (how == '2' || how == '6') GotoCell(1, OutputRow);
    else if (how == '5') GotoCell(1, OutputRow - 6);
    TextBackground(15);
    TextColor(1);
    Assign(PrintOut, how == '4' ? "PRN" : "");
    CheckPrinterReady();

    std::array<char, 10> digitLetters;
    digitLetters.fill('0');
    char nextLetter = 'a';
    auto letterOf = [&](int digit) {
        // '0' marks a digit without a letter. Letters are given in order of first appearance, so
        // 255 as the first number becomes "abb".
        char& l = digitLetters[static_cast<size_t>(digit)];
        if (l == '0') l = nextLetter++;
        return l;
    };
    // The letter forms are made in the order N1..N9, digits from hundreds to units.
    std::array<std::string, 10> letters;
    for (int k = 1; k <= 9; ++k) {
        const int v = N(k);
        const int h = v / 100 % 10, t = v / 10 % 10, u = v % 10;
        std::string s;
        s += h == 0 ? ' ' : letterOf(h);
        s += h == 0 && t == 0 ? ' ' : letterOf(t);
        s += letterOf(u);
        letters[static_cast<size_t>(k)] = s;
    }
    const bool numbers = how != '2';
    auto rowLine = [&](int first, char op) {
        std::string line = "  " + letters[static_cast<size_t>(first)] + " " + op + " " +
                           letters[static_cast<size_t>(first + 1)] + " = " + letters[static_cast<size_t>(first + 2)];
        if (numbers)
            line += "     " + Width3(N(first)) + " " + op + " " + Width3(N(first + 1)) + " = " + Width3(N(first + 2));
        Writeln(PrintOut, line);
    };
    const std::string columnOps = std::string(1, Op(4)) + "     " + Op(5) + "     " + Op(6) + " ";
    rowLine(1, Op(1));
    Writeln(PrintOut, "   " + columnOps + (numbers ? "      " + columnOps : ""));
    rowLine(4, Op(2));
    Writeln(PrintOut, std::string("   =     =     = ") + (numbers ? "      =     =     = " : ""));
    rowLine(7, Op(3));
    if (how == '4') Writeln(PrintOut);
    else OutputRow = static_cast<uint8_t>(WhereY() + 1);
    Close(PrintOut);
    (void)IOResult();
}

// Code 0 is a blank and code 10 stands for the digit 0, while 1..9 stand for themselves: 105 gives
// 1, 10, 5 and 40 gives 0, 4, 10. Unused digits leave gaps that NormaliseLetters closes.
void PuzzleToLetterGrid() {
    for (int r = 1; r <= 3; ++r) {
        for (int j = 1; j <= 3; ++j) {
            const int v = N(3 * (r - 1) + j);
            const int h = v / 100 % 10, t = v / 10 % 10, u = v % 10;
            PuzzleRow& row = PuzzleGrid[static_cast<size_t>(r)];
            row[static_cast<size_t>(3 * j - 2)] = static_cast<int8_t>(h);
            row[static_cast<size_t>(3 * j - 1)] = static_cast<int8_t>(t == 0 && h > 0 ? 10 : t);
            row[static_cast<size_t>(3 * j)] = static_cast<int8_t>(u == 0 ? 10 : u);
        }
    }
}

void ConstructPuzzle() {
    for (;;) {
        Randomize();
        BuildRandomPuzzle();
        // Makes PrintPuzzle show the new puzzle in letters without giving away the numbers.
        KeyChar = '2';
        PrintPuzzle();
        WriteChar(7);
        for (;;) {
            PuzzleMenuStep(6);
            if (KeyChar == '2' || KeyChar == '6') ShowWaitingNotice();
            if (KeyChar == '2') break;
            if (KeyChar == '4' || KeyChar == '5') PrintPuzzle();
            if (KeyChar == '6') {
                PrintPuzzle();
                PuzzleToLetterGrid();
            }
            if (KeyChar == '1' || KeyChar == '3' || KeyChar == '6') return;
        }
    }
}
