// The graph of the chapter's function: interval, automatic window, sampling and pole gaps.
#pragma once
#include <array>
#include <vector>

#include "platform/numbers.h"

// What a pass of one curve draws.
enum class CurveKind { Plain, YPrime, Y2Prime, Evolute, Inverse };

// The working state of one graph, shared with the overlays and keys.
struct PlotState {
    // a and b (the t-range of a curve) are IntervalA and IntervalB of the record.
    Real48 a0, b0;  // the interval as typed, ordered; the t-range never extends below a0
    Real48 J;       // curve only: largest step between neighbouring samples of the first scan
    Real48 p0, q0;  // p and q at the start of the graph
    int curveColor = 1;
    int labelRow = 7;
    bool fullRedraw = false;
    // family of curves for further values of p and q
    std::array<Real48, 15> familyP{}, familyQ{};
    int familyCount = 1;
    int familyMax = 15;
    int currentMember = 1;
    bool scaleOneToOne = false;
    CurveKind overlay = CurveKind::Plain;  // the next pass draws this overlay
    Real48 slope, prevSlope;               // evolute only: y'/x' at the last two valid points
    long double evoluteK = 0;              // evolute only: the radius factor k of the last point
    long double dt = 0;                    // parameter step per screen column of the current curve
};
extern PlotState Plot;

// A segment of a curve in screen coordinates.
struct CurveSegment {
    int x1, y1, x2, y2;
};

// The menu item "Graphical representation".
void PlotFunctionGraph();

// The automatic window of y(x) on [a, b] = [IntervalA, IntervalB] (or of the curve on that t-range,
// which it cuts to a length of 40; it also sets J): the four ends of the graph window.
void ScaleWindowFromSamples();
// The parameter step per screen column for the next curve, into Plot.dt (may halve the t-range
// of a curve).
void CurveStep();
// Samples one curve of the given kind across the plot and returns the segments to draw, in order.
// breakOnEsc: Esc ends the pass (y'' and evolute).
std::vector<CurveSegment> SampleCurve(CurveKind kind, bool breakOnEsc = false);
// Draws one curve of the given kind in the current colour.
void DrawCurve(CurveKind kind);
// The current family member as a plain curve in the next colour, with its p and q label.
void DrawFamilyMember();
// A full pass: frame (on a full redraw), titles, axes and every member of the family.
void DrawFullPass();
