// Roots of the chapter's function by Newton's method and by regula falsi.
#pragma once
#include "platform/numbers.h"

// The menu items "Roots (Newton method)" and "Roots (regula falsi)"; the menu cleared the screen.
void FindRootNewton();
void FindRootRegulaFalsi();

// How a search ended.
enum class RootOutcome { Found, DomainLeft, Divergent };

// Newton's method with the difference quotient of step 1e-6 from x0 on the chapter's y; root
// holds the last iterate, steps the number of rounds. onStep (may be null) sees every new iterate.
RootOutcome NewtonIterate(long double x0, Real48& root, int& steps, void (*onStep)(long double) = nullptr);
// Regula falsi with a halving step in every round on [a, b] where y(a) * y(b) <= 0 (ya, yb given);
// a and b are the bracket's ends afterwards. A bracket that closes where y is not small (a pole or
// a jump with a sign change) ends Divergent.
RootOutcome RegulaFalsiIterate(Real48& a, Real48& b, Real48 ya, Real48 yb, Real48& root);
