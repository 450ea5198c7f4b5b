// Particular solution of one right-side summand by undetermined coefficients with resonance, and
// the Gauss elimination with complete pivoting on six-byte reals that solves the small systems.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "formula/evaluator.h"
#include "platform/numbers.h"

constexpr int MaxUnknowns = 18;
// Rows and columns from 1.
using ConstantsMatrixType = std::array<std::array<Real48, MaxUnknowns + 1>, MaxUnknowns + 1>;
using ConstantsVector = std::array<Real48, MaxUnknowns + 1>;

extern std::array<uint8_t, 4> ResonanceOrder;        // s of summand 1..3
extern std::array<std::string, 4> ParticularTexts;   // summand 1..3, or component 1..3 of a system
extern std::array<FormulaCode, 4> ParticularCodes;
// Summand 1..3: entries 0..10 cos polynomial x^s*Q1, 11..21 sin polynomial x^s*Q2.
extern std::array<std::array<Real48, 22>, 4> ParticularCoefficients;
extern ConstantsMatrixType ConstantsMatrix;
extern ConstantsVector ConstantsRightSide;
extern ConstantsVector ConstantValues;

// Summand i (1..SummandCount) of the single equation; sets GeneralSolutionValid to its success.
void FindParticularSolution(int i);
// Solves A X = b for n unknowns (1..18); ResultsValid true on success.
// Consistent: the caller knows that the system is consistent in exact arithmetic, so what the
// elimination leaves in the rows without a pivot is rounding, not a contradiction.
void SolveLinearEquations(ConstantsMatrixType A, ConstantsVector b, int8_t n, ConstantsVector& X,
                          bool consistent = false);
