// Gaussian elimination with complete pivoting: rank, determinant and the solution space of the
// linear-algebra chapter's problem.
#pragma once
#include <array>
#include <cstdint>
#include "numeric/eigen.h"

// The chapter's problem and results as far as the elimination reads and writes them. The
// chapter's other fields (input lines, flags, eigen results, quadric results) belong here too
// and are added by the chapter.
struct LinAlgModel {
    EigenMatrix CoefficientMatrix{};  // rows 1..RowCount, columns 1..ColumnCount (at most 10 x 10)
    std::array<double, 12> RightSide{};  // rows 1..RowCount (equation system)
    uint8_t RowCount = 0;
    uint8_t ColumnCount = 0;
    uint8_t LinAlgProblemType = 0;  // 1 equation system, 2 square matrix, 3 quadric, 5 non-square
    bool EvaluationOk = false;      // cleared here for an inconsistent system
    bool EigenEnabled = false;      // square matrix or quadric: the eigenvalue unit runs next

    // Results.
    uint8_t MatrixRank = 0;
    double Determinant = 0;             // square matrix (type 2) only
    std::array<uint8_t, 11> ColumnPerm{};  // the unknown standing at position c after pivoting
    // Rows 1..r in pivoted order (row i belongs to unknown ColumnPerm[i]); column 0 the
    // particular solution, column j = r+1..n the coefficients of free unknown ColumnPerm[j].
    std::array<std::array<double, 11>, 11> SolutionMatrix{};
    bool AllZero = false;   // equation system with every coefficient and right side 0
    double PivotScale = 0;  // magnitude of the first pivot, the largest of the matrix
};

// Eliminates Model's problem (nothing when EvaluationOk is false). Sets the results above, and
// the eigenvalue unit's MatrixRank. With EigenEnabled and more than 4 columns it writes the
// "Please wait" line at the cursor first, since the eigenvalue search that follows can be long.
void ReduceMatrixFullPivot(LinAlgModel& Model);

// 0 when |x| < PivotScale * 1E-10, else x.
double ChopSmall(const LinAlgModel& Model, double x);
