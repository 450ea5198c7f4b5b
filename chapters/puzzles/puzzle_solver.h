// Letter-arithmetic puzzles on a 3 x 3 grid: the chapter's puzzle state, the exact and the
// units-digit checks of an assignment, the backtracking search over every assignment and the
// screen output of each solution.
#pragma once
#include <array>
#include <cstdint>
#include "platform/numbers.h"

// 3 rows x 9 positions of letter codes (0 blank, 1..10 the letters a..j), indexed from 1:
// positions 1..3 the first number, 4..6 the second, 7..9 the result of the row.
using PuzzleRow = std::array<int8_t, 10>;
extern std::array<PuzzleRow, 4> PuzzleGrid;
// Entries 1..3 the operations of rows 1..3, 4..6 those of columns 1..3 ('+', '-', '*', '/').
extern std::array<char, 7> PuzzleOperations;
// The digit of each letter code 0..10; entry 0 (blank) stays 0.
extern std::array<uint8_t, 11> LetterDigits;
// Per equation (rows 1..3, then columns 1..3, indexed 1..6): the highest units-letter code.
extern std::array<uint8_t, 7> UnitsLetterMax;
extern uint8_t LetterCount;    // distinct letters after NormaliseLetters, at least 1
extern uint8_t SearchLevel;    // codes 1..SearchLevel hold digits of the current prefix
extern bool CheckResult;       // result of the last full or partial check
extern bool SolutionFound;     // a solution has been shown
extern uint8_t OutputRow;      // screen row where the next block of output begins

int DigitsToNumber(uint8_t h, uint8_t t, uint8_t u);
// (A op B) - C; a division by zero gives -1 - C, so it never holds.
Real48 EquationResidual(int a, int b, int c, char op);
bool UnitsDigitTest(uint8_t u1, uint8_t u2, uint8_t u3, char op);
void CheckAssignment();
int PuzzleNumber(int row, int start);
void CheckUnitsDigits();
void NormaliseLetters();
void ShowPuzzleSolution();
// The blinking red "    PLEASE WAIT!          " at (52, 9) while a search or construction runs.
void ShowWaitingNotice();
void SearchSolutions();
void SolvePuzzle();

// The search itself, without the screen: calls onSolution for every complete assignment that
// holds (LetterDigits then holds it). False when Esc broke the search off. SearchSolutions runs it
// with ShowPuzzleSolution.
bool RunPuzzleSearch(void (*onSolution)());
