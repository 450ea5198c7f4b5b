// Formula evaluator: the value of a compiled formula for the current variable values, every
// operation guarded so that a result fits a 6-byte real.
#pragma once
#include <array>
#include <string>
#include "platform/numbers.h"

// A compiled formula: a text of at most 255 characters ending in ','. Numbers as typed, the
// operators + - * /, brackets, function letters a..r each followed by '(', 'O' for pi, the
// variables P..Z, integer powers '^' and a literal, and inside r( ) the comparison A$B$k.
using FormulaCode = std::string;

// The evaluator's variables, one 6-byte real for each capital letter 'O'..'Z', indexed by
// letter - 'O' (VarValues['X' - 'O'] or VarValues[VarIndex('X')]). 'O' holds pi (stored by every
// compilation), P and Q are the parameters, X is x, T is t; the chapters set what they use.
constexpr int VarCount = 12;
constexpr int VarIndex(char letter) { return letter - 'O'; }
extern std::array<Real48, VarCount> VarValues;

// Set by a failed compilation or a failed evaluation (the result is then 0); cleared at the
// start of every compilation and evaluation. Chapters may set it to stop a run.
extern bool EvalError;

// The value of Code for the current VarValues, or 0 with EvalError set.
long double EvaluateCode(const FormulaCode& code);

long double Sign(long double x);  // -1, 0 or 1

// Base to the integer power n by repeated multiplication (a negative n multiplies the
// reciprocal); 0 with EvalError set for 0 to a negative power or a running product of 1E18 or
// more before a multiplication. n = 0 gives 1, also for the base 0.
long double IntegerPower(long double base, long n);

// The hyperbolic functions with their guards (0 with EvalError set when a guard fails).
long double HypSin(long double x);  // error when |x| >= 80
long double HypCos(long double x);  // error when |x| >= 80
long double HypTan(long double x);  // Sign(x) when |x| >= 80
long double HypCot(long double x);  // error when |x| <= 1E-10 or |x| >= 80
