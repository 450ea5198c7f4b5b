// Regression statistics, the linear statement fitted by the normal equations of least squares,
// and the graph of the data points with the fitted curve.
#pragma once
#include <array>

#include "chapters/manyvars/manyvars_state.h"

// The normal-equation matrix of the statement input (rows and columns 1..8) and the solver's flag.
using NormalMatrix = std::array<std::array<Real48, MaxUnknowns + 1>, MaxUnknowns + 1>;
using NormalVector = std::array<Real48, MaxUnknowns + 1>;
extern NormalMatrix NormalA;
extern bool Singular;

// MeanValue and TotalSquares of the y values (or of f(y) with a linear statement).
void ComputeDataStatistics(ManyVariablesState& mv);
// The statement dialog and the fit; from the data menu (MenuResult 1 or 5) only the refit.
void EnterLinearStatement(ManyVariablesState& mv);
// Builds and solves the normal equations, stores the coefficients and shows the result.
void FitLinearStatement(ManyVariablesState& mv);
// The numerical part of the fit (no screen): NormalA and B from the points, solved into
// ParamVector; false when singular.
bool BuildAndSolveNormalEquations(ManyVariablesState& mv);
// Solves NormalA * X = B for the first m unknowns by elimination with complete pivoting; sets
// Singular and EvalFailed when a pivot is below 1e-10 in magnitude (X is then not changed).
void SolveNormalEquations(ManyVariablesState& mv, NormalVector b, int m,
                          std::array<Real48, MaxUnknowns + 1>& x);
// The model text and FunctionText of a statement of m coefficients, from LinearStatement.
void BuildLinearModelText(ManyVariablesState& mv, int m);
// The graph of the points and, when ResultsExist, the fitted curve.
void PlotDataAndFit(ManyVariablesState& mv);
// A 7 x 7 block of pixels in colour 1 centred on (column, row).
void MarkDataPoint(int column, int row);
