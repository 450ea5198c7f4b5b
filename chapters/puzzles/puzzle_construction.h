// Random construction of a consistent puzzle, its display and printout in letters and numbers,
// its conversion into the solver's letter grid, and the construction menu.
#pragma once
#include <array>
#include <cstdint>

// N1..N9 row by row (index 0 unused); valid while a construction and its menu run.
extern std::array<int32_t, 10> PuzzleNumbers;
extern bool ConstructionOk;  // the current attempt is consistent

void DeriveCell(int a, int b, int c, char op);
// Row 1 (first = 1) or row 2 (first = 4) by its operation: '+' and '*' give the result, '-' and
// '/' are built backwards (N(first) from the other two); a divisor halved to 0 is refused.
void DerivePuzzleRow(int first, char op);
// One attempt after another until one is consistent (no seeding, no screen).
void BuildRandomPuzzle();
void ConstructPuzzle();
void PrintPuzzle();
void PuzzleToLetterGrid();
