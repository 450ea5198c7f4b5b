// Symbolic differentiation: the derivative of a compiled formula as code and as display text.
#pragma once
#include <string>
#include "formula/evaluator.h"

// Set by a failed DeriveFormula, cleared at the start of every call.
extern bool DeriveFailed;

// Differentiates F with respect to the variable letter V (either case, 'P'..'Z'); every other
// letter counts as a constant. On success DeriveFailed is false, G holds the derivative's code
// ending in ',' ("0," for a zero derivative) and the result is its display text (function
// names, pi as character 227, lower-case variables, no ','). On failure DeriveFailed is true,
// G is "," and the result is empty. F is not changed; G may be the same object as F.
std::string DeriveFormula(char V, const FormulaCode& F, FormulaCode& G);

// Puts brackets around a text of at least two characters, unless it already is one bracket
// pair whose '(' closes at its last character.
void EncloseInBrackets(std::string& T);
