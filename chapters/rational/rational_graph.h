// The graph of the chapter's rational function, with a family of curves for other p and q.
#pragma once

// The item "Graph. representation".
void PlotRationalFunction();
// The function's value at x for the graph: false where it has none (an evaluation error or a
// denominator of magnitude 0.001 or less).
bool RationalGraphValue(long double x, long double& y);
// The starting ranges of GraphWindow from the poles (or roots) and samples of the function.
void SetRationalGraphRanges();
