// Double integral of F(x, y) over a normal domain by nested Simpson rules.
#pragma once
#include <string>

#include "chapters/manyvars/manyvars_state.h"
#include "formula/evaluator.h"

// Reads one bound formula in x at the cursor; an untouched bound is 0. Esc sets InputAborted.
void EnterBoundaryFunction(std::string& text, FormulaCode& code);

// How an integration ended.
enum class DoubleIntegralEnd { Done, NotCalculable, DomainLeft, BrokenOff };

// The integration without the screen: F over x in [xLower, xUpper], y in [yLower(x), yUpper(x)].
// Esc is polled once per doubling when PollKeys is set.
DoubleIntegralEnd IntegrateDouble(const FormulaCode& f, const FormulaCode& yLower,
                                  const FormulaCode& yUpper, long double xLower,
                                  long double xUpper, long double& result, bool pollKeys);

// The item "Double integral": the dialog, the integration and the result.
void ComputeDoubleIntegral(ManyVariablesState& mv);
