// Constants of an exact solution from initial values or from boundary points.
#pragma once
#include <array>
#include <string>
#include "formula/evaluator.h"

extern std::array<std::string, 6> BoundaryXCodes;  // 1..5; the typed texts are BoundaryXTexts
extern std::string SolutionText;   // the general solution with the constants' values
extern FormulaCode SolutionCode;

void AskInitialValues();
void AskBoundaryPoints();
void SetUpConstantsFromInitialValues();
void SetUpConstantsFromPoints();
void SolveConstants();
void SubstituteConstants(std::string& text);
// In Text every "C" and digit becomes "1" when the digit is k, otherwise "0".
std::string MakeBasisText(const std::string& text, int k);
// The value of the exact solution at x (the single equation: homogeneous part with the constants
// and the particular summands; a system: component i); EvalError on failure.
long double ExactSolutionValue(int component, long double x);
