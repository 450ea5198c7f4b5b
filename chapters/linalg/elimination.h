// Gaussian elimination with complete pivoting: rank, determinant and the solution space of the
// linear-algebra chapter's problem.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "numeric/eigen.h"

// The linear-algebra chapter's problem and results, kept for the whole run of tessmars. The
// eigenvalue results live in the eigenvalue unit (Eigen); p and q are VarValues P and Q.
struct LinAlgModel {
    // Equation system or matrix: lines 1..RowCount hold the typed rows, elements separated by
    // single blanks, each row ending in one blank; the first empty line ends the list. Quadric:
    // lines 1..9 the texts of a1..a9, line 10 that of b, line 11 the normal form after an evaluation.
    std::array<std::string, 12> InputLines{};
    EigenMatrix CoefficientMatrix{};  // rows 1..RowCount, columns 1..ColumnCount (at most 10 x 10)
    // Rows 1..RowCount of an equation system; for a quadric a1..a9 and b (index 10), then the
    // eigenvalues, new linear terms and constant of the normal form.
    std::array<double, 12> RightSide{};
    uint8_t RowCount = 0;
    uint8_t ColumnCount = 0;
    uint8_t LinAlgProblemType = 0;  // 1 equation system, 2 square matrix, 3 quadric, 5 non-square
    bool EvaluationOk = false;      // cleared here for an inconsistent system
    bool EigenEnabled = false;      // square matrix or quadric: the eigenvalue unit runs next
    bool LinesCorrected = false;    // a line was corrected since the last evaluation
    uint8_t EigenCount = 0;         // distinct eigenvalues of the last ComputeEigenSystem
    bool EvaluatorFailed = false;   // a text could not be compiled or evaluated for this p, q
    bool EigenFailed = false;       // the eigenvalue unit failed or was broken off (CalcError)

    // Results.
    uint8_t MatrixRank = 0;
    double Determinant = 0;             // square matrix (type 2) only
    std::array<uint8_t, 11> ColumnPerm{};  // the unknown standing at position c after pivoting
    // Rows 1..r in pivoted order (row i belongs to unknown ColumnPerm[i]); column 0 the
    // particular solution, column j = r+1..n the coefficients of free unknown ColumnPerm[j].
    std::array<std::array<double, 11>, 11> SolutionMatrix{};
    bool AllZero = false;   // equation system with every coefficient and right side 0
    double PivotScale = 0;  // magnitude of the first pivot, the largest of the matrix

    // Report and quadric results.
    std::string CharPolyText;    // det(A - xI) without blanks; for a quadric its equation text
    std::string QuadricClass;    // "ellipse", "hyperboloid of one sheet", ...
    std::string NormalFormText;  // the normal form's left side, e.g. "x^2+y^2-4"
    // Rotation to the principal axes: column j (rows 1..n) is the j-th axis; column 5 is scratch
    // for the linear term.
    EigenMatrix RotationMatrix{};
};

// Eliminates Model's problem (nothing when EvaluationOk is false). Sets the results above, and
// the eigenvalue unit's MatrixRank. With EigenEnabled and more than 4 columns it writes the
// "Please wait" line at the cursor first, since the eigenvalue search that follows can be long.
void ReduceMatrixFullPivot(LinAlgModel& Model);

// 0 when |x| < PivotScale * 1E-10, else x.
double ChopSmall(const LinAlgModel& Model, double x);
