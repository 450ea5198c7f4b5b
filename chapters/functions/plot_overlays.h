// The graph's key panel, its keys, the overlay curves, the families in p and q and the t-range.
#pragma once
#include "chapters/functions/function_plot.h"

// The value of an overlay curve at the current value of the variable: yv is the curve's y, xv its
// x (for y(x) the variable). valid is false where the value is undefined.
void OverlayValue(CurveKind kind, long double& xv, long double& yv, bool& valid);
// After a plain curve of a function with parameters: "p=" and "q=" at the right edge.
void WriteParameterLabel();
// The key panel at the lower right after every pass.
void DrawKeyPanel();
// Runs the keys of the graph until one leaves it; returns then.
void RunGraphKeys();
// The next curve colour: 1 + 1, where 3 becomes 5 and 14 becomes 1.
int NextCurveColor(int color);
// The S key: the y range for a scale of 1:1.
void SetScaleOneToOne();
// Adapts the t-range of a parametric curve after the key in KeyChar (PgUp, PgDn, or 'P' for a new
// parameter value).
void AdaptParameterRange(int key);
