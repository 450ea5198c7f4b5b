// The chapter's results as formulas in the typed notation: polynomials, the partial fractions
// and the antiderivative, each stored in parts of at most 255 characters.
#pragma once
#include <string>
#include "chapters/rational/rational_model.h"

// Removes blanks, doubled signs, trailing zeros and points, factors 1 and needless brackets.
void TidyFormulaText(std::string& text);
// Sets CalcError when the text grows beyond 180 characters.
void PolynomialText(const RationalCoeffs& coeffs, int degree, std::string& text);
void FlushFractionText(std::string& text);
void BuildPartialFractionText();
void FlushIntegralText(std::string& text);
void BuildAntiderivativeText();
// Appends to a text of at most 255 characters; the rest is cut off.
void AppendLimited(std::string& text, const std::string& more);
