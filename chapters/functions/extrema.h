// Extrema and inflection points of the chapter's function from a typed start value.
#pragma once
#include "platform/numbers.h"

// The menu items "Extrema" and "Inflection points"; the menu cleared the screen.
void FindExtremum();
void FindInflectionPoint();

// d2y/dx2 at the variable's current value (VarValues X, and T for a curve). For a curve it is
// formed from the derivatives by t; EvalError is set when it has no value, also when |x'(t)| is
// below 1E-18.
long double EvalSecondDerivative();

// How an iteration ended.
enum class SearchOutcome { Found, DomainLeft, Divergent };

// The extremum iteration from x0 (Newton on y' with the symbolic derivatives, otherwise with
// difference quotients of step 0.001); point is the last iterate. onStep (may be null) sees
// every new iterate.
SearchOutcome ExtremumIterate(long double x0, Real48& point, int& steps, void (*onStep)(long double) = nullptr);
// The inflection iteration from x0 on EvalSecondDerivative (needs the second derivatives).
SearchOutcome InflectionIterate(long double x0, Real48& point, int& steps, void (*onStep)(long double) = nullptr);

// What the classification of a stationary point found.
enum class ExtremumKind { None, Maximum, Minimum, DomainLeft };
// Compares y at x0 -+ 0.01 with y(x0); y0 receives y(x0).
ExtremumKind ClassifyExtremum(long double x0, long double& y0);
// True when y'' changes its sign between x0 - 0.01 and x0 + 0.01; failed tells of an evaluation error.
bool IsInflectionPoint(long double x0, bool& failed);
