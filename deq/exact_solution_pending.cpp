// The items of the exact flow and of the solution plot until they are built: each returns at
// once, so the menus that offer them stay usable.
#include "deq/exact_solution.h"
#include "deq/deq_program.h"
#include "shell/value_input.h"

void EnterLinearProblem() { InputAborted = false; }
void ShowExactReport() {}
void PlotSolutions() {}
void AskInitialValues() {}
void AskBoundaryPoints() {}
void RecalculateExactSolution() {}
