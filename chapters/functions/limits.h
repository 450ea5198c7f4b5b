// Numeric limits of the chapter's function at a point (one-sided) and at plus or minus infinity.
#pragma once
#include "formula/evaluator.h"
#include "platform/numbers.h"

// The result of one search. A limit of +inf or -inf is stored as +-1E37.
struct LimitOutcome {
    bool Undefined = false;   // the point is +-inf, or the function is undefined at x0
    bool LeftFound = false;   // the limit from the left (at infinity: the limit) was found
    bool RightFound = false;  // the limit from the right was found
    Real48 Value;             // the value at x0, or the left limit, or the limit at infinity
    Real48 RightValue;        // the right limit
};

// The marker of an infinite limit.
constexpr long double InfiniteLimit = 1e37L;

// Searches at the variable's current value x0, or at infinity when TheFunction.LimitAtInfinity
// is set (towards -inf when towardsMinus). derivative is empty when it could not be formed.
// A search at a point puts x0 back; at infinity the variable keeps the last sample.
LimitOutcome ComputeLimit(char variable, const FormulaCode& examined, const FormulaCode& derivative,
                          bool towardsMinus = false);
// False when a tan or cot argument of examined passes 50 in magnitude as the variable is pushed
// outwards (at infinity) or towards 0 (at a point). Leaves the variable scaled.
bool TangentArgumentsBounded(const FormulaCode& examined, char variable);
