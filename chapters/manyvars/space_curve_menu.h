// The space-curve menu, the oblique drawing of a curve x(t), y(t), z(t) and the tracing of t
// with the mouse.
#pragma once
#include "chapters/manyvars/manyvars_state.h"
#include "chapters/manyvars/space_curve_geometry.h"

// The values at the traced point and at the last trihedral point, kept across menu passes.
extern CurveGeometry SpaceCurveGeometry;

// One run of the menu until "Menu ↑" (CurvesChoice 10) or Esc in the interval dialog; the
// chapter calls it again while CurvesChoice is not 10.
void SpaceCurvesMenu(ManyVariablesState& mv);

// Draws the curve over [GraphXMin, GraphXMax], runs the graph's keys and the tracing, and returns
// in the text mode with a cleared screen.
void PlotSpaceCurve(ManyVariablesState& mv);

// Pixel scale of the last drawing (GraphWidthX / 500), used by ProjectCurvePoint.
extern long double CurvePixelScale;

// The curve at t = VarValues T into VarValues X, Y, Z, and its screen column and row; EvalError
// set when a component cannot be evaluated.
void ProjectCurvePoint(const ManyVariablesState& mv, long double& column, long double& row);

// The jump test of the curve and surface drawings: a segment from the previous to the current
// point is drawn only when z does not turn sharply or jump.
bool SegmentJoins(long double z, long double z1, long double z2, long double column,
                  long double oldColumn, long double widthX);

// The ranges of a drawing over [a, b] = [GraphXMin, GraphXMax]: y into GraphXMin..GraphXMax and
// z into GraphYMin..GraphYMax from 51 samples.
void SpaceCurveRanges(const ManyVariablesState& mv);

// Cuts a range of z to -100..100; a range that no sample formed, or a single value, becomes -1..1.
void LimitZRange(bool sampled, long double& zMin, long double& zMax);

// Line between two projected points, rounded; the part far outside the screen is cut away so
// that the coordinates stay within the integer range.
void DrawProjectedLine(long double x1, long double y1, long double x2, long double y2);
