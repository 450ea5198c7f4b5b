// Geometry of a space curve: derivatives of the components, curvature and torsion, the moving
// trihedral and the arc length by Simpson's rule with repeated halving.
#pragma once
#include <array>

#include "chapters/manyvars/manyvars_state.h"
#include "platform/numbers.h"

// The values at the current t (VarValues T), kept by the space-curve menu for the trihedral
// dialog and the tracing. Arrays are indexed from 1 (entry 0 unused).
struct CurveGeometry {
    std::array<std::array<Real48, 4>, 4> DerivativeValue{};  // [component 1..3][order 1..3]
    Real48 SpeedSquared;                                     // |r'|^2
    Real48 Speed;                                            // |r'|
    std::array<Real48, 4> CrossProduct{};                    // r' x r''
    Real48 Curvature;
    Real48 Torsion;
    std::array<Real48, 4> NormalVector{};  // unit normal of the trihedral
};

// Smallest |r'| at which a point counts as regular.
constexpr long double SingularSpeed = 1E-7L;

// Forms CurveText/CurveCode (i, k) for k = 1..3, all first derivatives before the second ones.
// On failure writes the message, waits for a key and leaves DeriveFailed set.
void DeriveCurveComponents(ManyVariablesState& mv);

// r', r'', r''' at t = VarValues T, |r'|, r' x r'', the curvature and the torsion. EvalError is
// set when a value cannot be formed (also when r'' is parallel to r'). With |r'| < 1E-7 it stops
// after Speed without an error; Curvature and Torsion then keep their values.
void ComputeCurvatureTorsion(const ManyVariablesState& mv, CurveGeometry& g);

// |r'(t)| at t = VarValues T; EvalError set when it cannot be formed (the result is then unused).
long double CurveSpeed(const ManyVariablesState& mv);

// The unit tangent, unit normal and binormal from the values of ComputeCurvatureTorsion (which
// must have succeeded with Speed >= 1E-7); stores the normal in g.NormalVector.
void ComputeTrihedral(CurveGeometry& g, std::array<long double, 4>& tangent,
                      std::array<long double, 4>& normal, std::array<long double, 4>& binormal);

// How an arc-length computation ended.
enum class ArcLengthEnd { Converged, NotConverged, BrokenOff, EvalFailed };

// The Simpson passes over [a, b] without the screen: each pass's value goes to L (and to the
// optional Shown callback), Esc is polled at every point when PollKeys is set.
ArcLengthEnd ArcLengthPasses(const ManyVariablesState& mv, long double a, long double b,
                             long double& L, bool pollKeys, void (*shown)(long double) = nullptr);

// The arc length over [GraphXMin, GraphXMax] with "Please wait!" and every pass shown at (10, 10).
void ComputeArcLength(const ManyVariablesState& mv);

// The dialog "Properties": tangent, normal, binormal, curvature and torsion at typed points.
void ShowTrihedral(const ManyVariablesState& mv, CurveGeometry& g);
