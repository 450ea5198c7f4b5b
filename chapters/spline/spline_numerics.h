// Spline chapter data and numerics: natural and fitting (weighted smoothing) cubic splines, the
// Lagrange polynomial of the first ten points, their values and the polynomial's text.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/numbers.h"

constexpr int MaxSplinePoints = 100;
constexpr int MaxLagrangePoints = 10;

// The chapter's points and results; lives for the whole run (the chapter resets only NodeCount
// and ModeChoice when it starts). Arrays of points are indexed 1..100 (entry 0 unused).
struct SplineDataBlock {
    int16_t NodeCount = 0;     // n, 0..100
    uint8_t ListRow = 1;       // screen row below the point list
    uint8_t LagrangeCount = 0; // m = min(n, 10)
    uint8_t ModeChoice = 1;    // 1 Interpolation, 2 Fitting, 3 Quit
    uint8_t WeightsChoice = 0; // last choice of the weights menu (1..4)
    std::array<Real48, MaxSplinePoints + 1> NodeX{};
    std::array<Real48, MaxSplinePoints + 1> NodeY{};
    std::array<Real48, MaxLagrangePoints> LagrangeCoeff{};  // coefficient of x^k, k = 0..9
    std::array<Real48, MaxSplinePoints + 1> SplineA{};
    std::array<Real48, MaxSplinePoints + 1> SplineB{};
    std::array<Real48, MaxSplinePoints + 1> SplineC{};
    std::array<Real48, MaxSplinePoints + 1> SplineD{};
    std::array<Real48, MaxSplinePoints + 1> NodeGap{};     // h[i] = X[i+1] - X[i]
    std::array<Real48, MaxSplinePoints + 1> NodeWeight{};  // weight of point position i
    char SplineMode = '0';          // '0' interpolation, '1' fitting
    bool SplineCalculated = false;  // the coefficients belong to the current points
    bool LagrangeOverflow = false;  // the last LagrangeValue met its overflow limit
    std::string LagrangePolyText;   // at most 255 characters
};
extern SplineDataBlock SplineData;

// h, a, b, c, d for the current points and SplineMode (and the Lagrange polynomial in
// interpolation mode); sets SplineCalculated. Needs at least one point; one point gives the
// constant through it.
void ComputeSplineCoefficients();
void SolveNaturalSpline();
void SolveFittingSpline();
void SplineSlopesAndCubics();
void LagrangeCoefficients();
void LagrangeText();
Real48 SplineValue(Real48 x);
Real48 LagrangeValue(Real48 x);  // sets LagrangeOverflow
