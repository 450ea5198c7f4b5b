// Entry points of the exact flow and of the solution plot, which the menus of the program call.
#pragma once

void EnterLinearProblem();   // the exact entry form; sets InputAborted on Esc
void ShowExactReport();      // the exact report to PrintOut
void PlotSolutions();        // the solution plot
void AskInitialValues();     // constants from initial values
void AskBoundaryPoints();    // constants from boundary points
void RecalculateExactSolution();  // after p or q changed in the exact flow
