// The linear-algebra report on the screen or the printer, and the text of the characteristic
// polynomial.
#pragma once
#include "chapters/linalg/elimination.h"

// Turns Eigen.CharCoefficients into the coefficients of det(A - xI) (times (-1)^n, in place) and
// builds Model.CharPolyText from them, e.g. "x^2-5*x+6".
void BuildCharPolyText(LinAlgModel& Model);

// The results of LinAlg's last evaluation, written to PrintOut: to the printer for "Print result"
// (MenuChoice '2') and for a quadric's "Print problem" ('4'), else to the screen.
void ReportLinearAlgebra();
