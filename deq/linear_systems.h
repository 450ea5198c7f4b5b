// Exact solution of a system of at most three linear first-order equations with constant
// coefficients: eigenvalues, generalised eigenvectors and undetermined coefficients.
#pragma once
#include <array>
#include <string>
#include "formula/evaluator.h"

extern std::array<std::string, 4> ComponentTexts;  // homogeneous part of y, z, u (1..3)
extern std::array<FormulaCode, 4> ComponentCodes;  // compiled with the constants' values

// Codes[j][k]: coefficient of variable k in equation j (1..3).
void SolveLinearDeqSystem(std::array<std::array<std::string, 6>, 4> codes, bool& valid);
void TidySolutionText(std::string& text);
