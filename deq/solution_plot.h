// The solution plot of the program: exact, numerical and Taylor curves, curves for further
// values of p and q, the comparison run, and the existence test of a numerical problem.
#pragma once
#include "formula/evaluator.h"

// Set when the singular-solution search has run for the current set-up; the set-up of an
// integration clears it.
extern bool SingularSearchDone;

void PlotSolutions();
void IntegrateFromGraph();
// The exact solution of the single equation at the current x (VarValues X); also left in Y.
long double EvaluateParticularSolution();
void CheckExistence();
void EvaluatePartials(int j);
void NextCurveColour();
void DrawMarker(int x, int y, int colour);
