// Gaussian elimination with complete pivoting for the linear-algebra chapter.
#include "chapters/linalg/elimination.h"

#include <cmath>

#include "platform/console.h"

namespace {
using Extended = long double;
}

// Reduces the coefficient matrix to a triangle, taking the largest remaining element as pivot,
// then reads rank, determinant and, for an equation system, the solution columns from it.
// ReduceMatrixFullPivot leaves its results in the model, with unknowns in the pivoted order of
// ColumnPerm. ChopSmall decides what counts as zero relative to PivotScale, so it means something
// only once the first pivot of the current matrix is known. With PivotScale 4, for example, 3E-10
// becomes 0 and 5E-10 stays.
double ChopSmall(const LinAlgModel& Model, double x) {
    return std::fabs(x) < Model.PivotScale * 1E-10 ? 0 : x;
}

void ReduceMatrixFullPivot(LinAlgModel& Model) {
    if (!Model.EvaluationOk) return;
    const int n = Model.ColumnCount, m = Model.RowCount;
    Model.MatrixRank = 0;
    MatrixRank = 0;
    if (n > 10 || m > 10) return;  // beyond the chapter's capacity; its input never allows it
    if (Model.EigenEnabled && n > 4) WriteLine(" Please wait! (ESC = No calculation of the eigenvalues)");

    // Work on copies; the problem itself stays as typed.
    Model.AllZero = false;
    EigenMatrix B = Model.CoefficientMatrix;
    std::array<double, 12> R = Model.RightSide;
    Extended total = 0;
    for (int i = 1; i <= m; ++i) {
        total += std::fabs(static_cast<Extended>(R[i]));
        for (int j = 1; j <= n; ++j) total += std::fabs(static_cast<Extended>(B[i][j]));
    }
    // This return leaves ColumnPerm, SolutionMatrix and Determinant as they were before the call;
    // only the rank is already 0.
    if (Model.LinAlgProblemType == 1 && total == 0) {
        Model.AllZero = true;
        return;
    }

    for (int c = 1; c <= 10; ++c) Model.ColumnPerm[c] = static_cast<uint8_t>(c);
    Model.Determinant = 1;
    int sign = 1;
    for (int i = 1; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) Model.SolutionMatrix[i][j] = 0;
    if (n < 1 || m < 1) return;  // nothing to eliminate: rank 0

    int k = 1;
    for (;; ++k) {
        // Complete pivoting; the first maximum in row-major order wins.
        int p = k, q = k;
        double best = std::fabs(B[k][k]);
        for (int i = k; i <= m; ++i) {
            for (int j = k; j <= n; ++j) {
                if (std::fabs(B[i][j]) > best) {
                    best = std::fabs(B[i][j]);
                    q = i;
                    p = j;
                }
            }
        }
        // Must precede the ChopSmall call below, which measures this very pivot against it.
        if (k == 1) Model.PivotScale = best;
        if (p != k) {
            sign = -sign;
            std::swap(Model.ColumnPerm[k], Model.ColumnPerm[p]);
            // Whole columns change places, rows above k included, because back substitution still
            // reads those rows.
            for (int i = 1; i <= m; ++i) std::swap(B[i][k], B[i][p]);
        }
        if (q != k) {
            for (int j = k; j <= n; ++j) std::swap(B[k][j], B[q][j]);
            std::swap(R[k], R[q]);
            sign = -sign;
        }
        const bool pivotOk = ChopSmall(Model, B[k][k]) != 0;
        if (pivotOk && m > k) {
            for (int i = k + 1; i <= m; ++i) {
                // Column k below the pivot keeps its old values; later steps read only columns to
                // the right of it, so clearing it would be wasted work.
                const Extended f = static_cast<Extended>(B[i][k]) / B[k][k];
                R[i] = static_cast<double>(R[i] - R[k] * f);
                for (int j = k + 1; j <= n; ++j) B[i][j] = static_cast<double>(B[i][j] - B[k][j] * f);
            }
        }
        if (!pivotOk || k == m || k == n) break;
    }

    // The pivot is the largest element left, so a negligible one means that the whole remainder is
    // negligible and the rank is k - 1.
    int r = k;
    if (ChopSmall(Model, B[k][k]) == 0) {
        Model.Determinant = 0;
        r = k - 1;
    }
    Model.MatrixRank = static_cast<uint8_t>(r);
    MatrixRank = static_cast<uint8_t>(r);

    // Product of the pivots times the sign of the exchanges: rows (0 2) and (3 0) need one row
    // swap, giving pivots 3 and 2 and the determinant -6.
    Extended det = Model.Determinant;
    if (Model.LinAlgProblemType == 2)
        for (int i = 1; i <= r; ++i) det *= B[i][i];
    det *= sign;
    // A rank-deficient matrix has the determinant 0, never -0.
    Model.Determinant = det == 0 ? 0.0 : static_cast<double>(det);

    if (Model.LinAlgProblemType != 1) return;

    // Consistency: the reduced right sides below the rank must vanish.
    Extended residue = 0;
    // For x+y=1 and x+y=2 the second row reduces to 0 = 1, so the residue is 1 and the system is
    // inconsistent.
    for (int i = r + 1; i <= m; ++i) residue += std::fabs(ChopSmall(Model, R[i]));
    if (residue > 0) {
        Model.EvaluationOk = false;
        return;
    }

    // Back substitution: a particular solution and one column per free unknown.
    auto& S = Model.SolutionMatrix;
    // Runs upwards, since row i needs the results of the rows below it. For x+y=3 the rank is 1,
    // S[1][0] is 3 and S[1][2] is -1, meaning x = 3 - y.
    for (int i = r; i >= 1; --i) {
        Extended sum = R[i];
        for (int t = i + 1; t <= r; ++t) sum -= static_cast<Extended>(B[i][t]) * S[t][0];
        S[i][0] = static_cast<double>(sum / B[i][i]);
        for (int j = r + 1; j <= n; ++j) {
            Extended free = B[i][j];
            for (int t = i + 1; t <= r; ++t) free += static_cast<Extended>(B[i][t]) * S[t][j];
            S[i][j] = static_cast<double>(-free / B[i][i]);
        }
    }
}
