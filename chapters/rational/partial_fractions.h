// Polynomial part and partial fractions over the reals of the chapter's rational function:
// poles and quadratic factors of the denominator, division, cover-up rule and a linear system.
#pragma once
#include <array>
#include <cstdint>
#include "chapters/rational/rational_model.h"

// The whole computation after a successful parse; ends with the results page.
void ComputeRationalFunction();
// Its numerical part and the texts, without the page: false (CalcError set) on a failure.
bool ComputeRationalModel();
// The first n roots of the chapter's root list into RealPoleTable and QuadFactorTable.
void GroupRootsIntoFactors(int n);
void SortAndMergeFactors();
// The monic DenominatorCoeffs and DenominatorDegree from the pole tables.
void ExpandFactorProduct();
void DividePolynomials();
void ComputeFractionCoefficients();
// The working system in extended precision: near degree 14 the samples reach D(11) of some 1E14,
// and 6-byte entries lose the third decimal of the solution. The results are rounded where they
// are stored (RoundCoefficient).
using FractionMatrix = std::array<std::array<long double, 16>, 16>;  // 1..15 x 1..15
using FractionVector = std::array<long double, 16>;                  // 1..15
// Gauss elimination with complete pivoting. Returns false for a singular system (a pivot of
// 0); the unknowns that cannot be found are then 0.
bool SolveLinearSystemFullPivot(FractionMatrix a, FractionVector b, int n, FractionVector& solution);
// Rounds to 4 decimals (denominator degree up to 4) or 3; magnitudes from 20000 stay.
long double RoundCoefficient(long double v);
long double EvalRealPolynomial(long double x, const RationalCoeffs& c, int n);
