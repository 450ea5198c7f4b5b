// Spline chapter graph: points, spline and Lagrange curves with axes, moves and zooms, grid and
// 1:1 scale, and the weight editor of the fitting mode.
#pragma once

// Works on SplineData; runs the weight editor when WeightsChoice is 3.
void PlotSpline();
// A filled 7 x 7 square of pixels centred on (x, y).
void DrawPointMarker(int x, int y, int color);
