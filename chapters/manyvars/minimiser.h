// Minimiser of the chapter "Many variables": the objective (regression deviance or sum of absolute
// differences, a function, a system's sum of squares), the pattern search, the driver with its
// display, and the start values.
#pragma once
#include "chapters/manyvars/manyvars_state.h"

// Puts ParamVector into VarValues: X..Q for a function or system, U..T for a typed model.
void BindUnknowns(const ManyVariablesState& mv);
// The model at x for the current coefficients; 0 with EvalFailed set when it fails.
long double RegressionModelValue(ManyVariablesState& mv, long double x);
// The objective at ParamVector.
long double ObjectiveValue(ManyVariablesState& mv);
// The two halves of the pattern search.
void ExploratoryMoves(ManyVariablesState& mv);
void PatternMove(ManyVariablesState& mv);
// The pattern search itself without screen or keyboard, from ParamVector with StepFactor 2: the
// core of RunMinimisation (used by the driver and the tests).
void PatternSearchCore(ManyVariablesState& mv, bool pollKeys);

// The keys that end a run with the actual values and the menu, and stop the restarts of the
// automatic start values: M (as the legend says) and Esc (as every long computation).
bool IsStopKey(unsigned char key);
// The driver: pattern search or conjugate gradients from ParamVector, with display and keys.
void RunMinimisation(ManyVariablesState& mv);
// The current unknowns and the objective in the current window.
void ShowCurrentValues(ManyVariablesState& mv);
// The function being minimised in its own window.
void ShowActualFunction(ManyVariablesState& mv);
// The start-value dialog and the random search.
void ChooseStartValues(ManyVariablesState& mv);
// One random search for start values (no screen), from a seeded generator and with BestValue
// holding the threshold (TotalSquares in regression, else 20000): leaves the best trial, or the
// fallback point, in ParamVector.
void RandomStartSearch(ManyVariablesState& mv);
// Partial derivatives when possible, start values, run.
void StartMinimisation(ManyVariablesState& mv);
