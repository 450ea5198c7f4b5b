// The classical Runge-Kutta method of 4th order over the result table, with constant steps or
// with step doubling and an error test, and the dialog of the step method.
#pragma once

// Derivatives of the first-order system at x for the components c[0..n-1] into d[0..n-1];
// false (and EvalError) on a failure.
bool EvaluateRightSides(long double x, const long double* c, long double* d, int n);
// One step of StepSize from row `from` into row `to`; false when it failed or Esc was pressed
// (EvalError is then set and row `to` is not written).
bool RungeKuttaStep(int from, int to);
// Fills rows 1.. from row 0; sets StepCount, RunStopped and ResultsValid.
void IntegrateProblem();
// The dialog: method, number of steps, maximal error.
void AskStepMethod();

// Right sides used instead of the compiled formulas, when set (the integrator's own tests).
using RightSidesFunction = bool (*)(long double x, const long double* c, long double* d, int n);
extern RightSidesFunction RightSidesOverride;
