// Conics and quadrics: rotation to the principal axes, normal form, class and the equation text.
#pragma once
#include "chapters/linalg/elimination.h"
#include "platform/numbers.h"

// Sum of R[i][j] * R[i][k] over i = 1..n of the rotation matrix, each partial sum a 6-byte real.
Real48 ColumnDotProduct(const LinAlgModel& Model, int j, int k);

// After ComputeEigenSystem for a quadric: the eigenvalues by multiplicity into RightSide[1..3]
// (zeros last) and the orthonormal principal axes into Model.RotationMatrix.
void BuildPrincipalAxes(LinAlgModel& Model);

// After BuildPrincipalAxes: a proper rotation, the normal-form coefficients in RightSide[1..10],
// NormalFormText, QuadricClass, and the typed equation as text in CharPolyText.
void ClassifyQuadric(LinAlgModel& Model);

// The equation text of the typed coefficients, e.g. "(p+1)*x^2-y^2+3 =0".
std::string QuadricEquationText(const LinAlgModel& Model);
