// 3-D surface graph of z = F(x, y): a wire frame of 97 curves in an oblique projection that can
// be turned about two axes, moved and zoomed.
#pragma once
#include <string>

#include "chapters/manyvars/manyvars_state.h"
#include "formula/evaluator.h"

// The view of the surface: the angles (degrees, multiples of 15) and their cosines and sines.
struct SurfaceView {
    int A1 = 0;  // "to the front" (+) / "to the back" (-)
    int A2 = 0;  // "to left" (+) / "to right" (-)
    long double A = 1, D = 0, B = 1, C = 0;  // cos a1, sin a1, cos a2, sin a2
    bool Rotated = false;
};

// Sets the angles' cosines and sines and Rotated.
void SetSurfaceAngles(SurfaceView& view);
// One rotation key '1'..'5' applied to the angles (360 and -360 become 0).
void TurnSurface(SurfaceView& view, unsigned char key);

// Projects one point of a rotated picture onto the column, the oblique shift and the row, for the
// current GraphWindow.
void ProjectRotatedPoint(const SurfaceView& view, long double x, long double y, long double z,
                         long double& column, long double& shift, long double& row);

// The z range from the sample grid into GraphYMin..GraphYMax (cut to -100..100, -1..1 when
// nothing evaluated or the function is constant on the grid).
void SurfaceZRange(const FormulaCode& f);

// The item "Graphics" for a function of x and y; returns in the text mode.
void PlotSurface3D(ManyVariablesState& mv);

// The line under the labels of a rotated picture: "Rotation to the front by 15°, to left by 30°".
std::string SurfaceRotationText(const SurfaceView& view);
