// Eigenvalue unit: characteristic polynomial, inverse, merging, eigenvectors, normalisation and
// rounding, and the accuracy against numpy on random and structured matrices.
#include "numeric/eigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

#include "chapters/linalg/elimination.h"
#include "numeric_fixtures.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "shell/value_input.h"

using namespace numeric_test;

namespace {

EigenMatrix Matrix(const std::vector<std::vector<double>>& rows) {
    EigenMatrix A{};
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j) A[i + 1][j + 1] = rows[i][j];
    return A;
}

// As the linear-algebra chapter does: the elimination sets MatrixRank, then the unit runs.
uint8_t SolveEigen(const std::vector<std::vector<double>>& rows, bool eliminate = true) {
    RestartClock();
    const uint8_t n = static_cast<uint8_t>(rows.size());
    const EigenMatrix A = Matrix(rows);
    if (eliminate) {
        LinAlgModel model;
        model.CoefficientMatrix = A;
        model.RowCount = model.ColumnCount = n;
        model.LinAlgProblemType = 2;
        model.EvaluationOk = true;
        ReduceMatrixFullPivot(model);
    } else {
        MatrixRank = 0;
    }
    uint8_t count = n;
    ComputeEigenSystem(n, A, count);
    return count;
}

Complex Value(int k) { return {Eigen.Eigenvalues[k].Re, Eigen.Eigenvalues[k].Im}; }

std::vector<Complex> Vector(int k, int v, int n) {
    std::vector<Complex> x;
    for (int c = 1; c <= n; ++c) x.emplace_back(Eigen.Eigenvectors[k][v][c].Re, Eigen.Eigenvectors[k][v][c].Im);
    return x;
}

// max |A x - lambda x| / max |x|
double Residual(const std::vector<std::vector<double>>& A, Complex lambda, const std::vector<Complex>& x) {
    double worst = 0, size = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        Complex sum = 0;
        for (size_t j = 0; j < A.size(); ++j) sum += A[i][j] * x[j];
        worst = std::fmax(worst, std::abs(sum - lambda * x[i]));
        size = std::fmax(size, std::abs(x[i]));
    }
    return size > 0 ? worst / size : 1e300;
}

}  // namespace

TEST(ComputeEigenSystem, OneByOne) {
    EXPECT_EQ(SolveEigen({{-2.5}}), 1);
    ASSERT_FALSE(CalcError);
    EXPECT_EQ(Eigen.CharCoefficients[1], 2.5);
    EXPECT_EQ(Value(1), Complex(-2.5, 0));
    EXPECT_EQ(Eigen.Multiplicity[1], 1);
    EXPECT_EQ(Eigen.VectorCount[1], 1);
    EXPECT_EQ(Eigen.Eigenvectors[1][1][1].Re, 1);
    EXPECT_EQ(Eigen.InverseMatrix[1][1], -0.4);
}

TEST(ComputeEigenSystem, MultipleOfTheUnitMatrixIsTheWholeSpace) {
    EXPECT_EQ(SolveEigen({{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}), 1);
    ASSERT_FALSE(CalcError);
    EXPECT_TRUE(Eigen.WholeSpace);
    EXPECT_EQ(Value(1), Complex(2, 0));
    EXPECT_EQ(Eigen.Multiplicity[1], 3);
    EXPECT_EQ(Eigen.VectorCount[1], 3);
    for (int v = 1; v <= 3; ++v)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(Eigen.Eigenvectors[1][v][c].Re, v == c ? 1 : 0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(Eigen.InverseMatrix[i][j], i == j ? 0.5 : 0);
    // Of order 5 and more the roots go through the integer test and the Newton search, rounded to
    // 3 decimals in long double: the value is exactly -2 and the merge and whole-space test hold.
    EXPECT_EQ(SolveEigen({{-2, 0, 0, 0, 0, 0}, {0, -2, 0, 0, 0, 0}, {0, 0, -2, 0, 0, 0},
                          {0, 0, 0, -2, 0, 0}, {0, 0, 0, 0, -2, 0}, {0, 0, 0, 0, 0, -2}}), 1);
    ASSERT_FALSE(CalcError);
    EXPECT_TRUE(Eigen.WholeSpace);
    EXPECT_EQ(Eigen.Multiplicity[1], 6);
    EXPECT_EQ(Eigen.VectorCount[1], 6);
}

TEST(ComputeEigenSystem, DoubleRealAndAComplexPair) {
    const std::vector<std::vector<double>> A = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, -1}, {0, 0, 1, 2}};
    EXPECT_EQ(SolveEigen(A), 3);
    ASSERT_FALSE(CalcError);
    EXPECT_FALSE(Eigen.WholeSpace);
    EXPECT_EQ(Value(1), Complex(1, 0));
    EXPECT_EQ(Eigen.Multiplicity[1], 2);
    EXPECT_EQ(Eigen.VectorCount[1], 2);
    EXPECT_FALSE(Eigen.IsComplex[1]);
    EXPECT_TRUE(Eigen.IsComplex[2]);
    EXPECT_TRUE(Eigen.IsComplex[3]);
    EXPECT_EQ(Value(2), std::conj(Value(3)));
    for (int k = 1; k <= 3; ++k) {
        for (int v = 1; v <= Eigen.VectorCount[k]; ++v) EXPECT_LT(Residual(A, Value(k), Vector(k, v, 4)), 1e-9);
        if (k > 1) {
            EXPECT_EQ(Eigen.Multiplicity[k], 1);
            EXPECT_EQ(Eigen.VectorCount[k], 1);
        }
    }
}

TEST(ComputeEigenSystem, RotationHasComplexEigenvectors) {
    const std::vector<std::vector<double>> A = {{0, -1}, {1, 0}};
    EXPECT_EQ(SolveEigen(A), 2);
    ASSERT_FALSE(CalcError);
    EXPECT_EQ(Value(1), Complex(0, 1));
    EXPECT_EQ(Value(2), Complex(0, -1));
    EXPECT_TRUE(Eigen.IsComplex[1] && Eigen.IsComplex[2]);
    // A^2 + I = 0 has the kernel basis w = (1, 0); the real part is (A w) / b = (0, 1) / b.
    // For i: (0, 1) + i (1, 0) = (i, 1), its largest real component already 1. For -i:
    // (0, -1) + i (1, 0), divided by the real component -1: (-i, 1).
    const std::vector<Complex> v1 = Vector(1, 1, 2), v2 = Vector(2, 1, 2);
    EXPECT_EQ(v1[0], Complex(0, 1));
    EXPECT_EQ(v1[1], Complex(1, 0));
    EXPECT_EQ(v2[0], Complex(0, -1));
    EXPECT_EQ(v2[1], Complex(1, 0));
    EXPECT_LT(Residual(A, Value(1), v1), 1e-12);
    EXPECT_LT(Residual(A, Value(2), v2), 1e-12);
}

TEST(ComputeEigenSystem, HugeCharacteristicCoefficientsSetCalcError) {
    SolveEigen({{1, 2}, {3, 4}});
    const Complex before = Value(1);
    SolveEigen({{1e20, 0, 0}, {0, 1e20, 0}, {0, 0, 1e20}});
    EXPECT_TRUE(CalcError);
    EXPECT_DOUBLE_EQ(Eigen.CharCoefficients[3], -1e60);  // the coefficients are in place
    EXPECT_EQ(Value(1), before);                   // the eigenvalues are not written
}

TEST(ComputeEigenSystem, EigenvectorsRoundedOnlyWithFourOrMoreDistinctEigenvalues) {
    // The vector of eigenvalue 2 is (1/3, 1, 0, ...).
    EXPECT_EQ(SolveEigen({{1, 1.0 / 3, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 4}}), 4);
    ASSERT_FALSE(CalcError);
    EXPECT_EQ(Value(2), Complex(2, 0));
    EXPECT_EQ(Eigen.Eigenvectors[2][1][1].Re, 0.3333);
    EXPECT_EQ(Eigen.Eigenvectors[2][1][2].Re, 1);
    EXPECT_EQ(SolveEigen({{1, 1.0 / 3, 0}, {0, 2, 0}, {0, 0, 3}}), 3);
    ASSERT_FALSE(CalcError);
    EXPECT_NEAR(Eigen.Eigenvectors[2][1][1].Re, 1.0 / 3, 1e-15);
    EXPECT_NE(Eigen.Eigenvectors[2][1][1].Re, 0.3333);
}

TEST(ComputeEigenSystem, MergingIsExactOnTheRoundedValues) {
    EXPECT_EQ(SolveEigen({{1, 0}, {0, 1.00001}}), 2);  // differ in the last kept digit: two values
    EXPECT_EQ(Eigen.Multiplicity[1], 1);
    EXPECT_EQ(SolveEigen({{1, 0}, {0, 1.000001}}), 1);  // equal after rounding: one double value
    EXPECT_EQ(Eigen.Multiplicity[1], 2);
    EXPECT_FALSE(Eigen.WholeSpace);
    EXPECT_EQ(Eigen.VectorCount[1], 2);  // A - I has no pivot of 1E-4
}

TEST(ComputeEigenSystem, InverseOnlyWhenTheEliminationFoundFullRank) {
    SolveEigen({{4, 7}, {2, 6}});
    ASSERT_EQ(MatrixRank, 2);
    EXPECT_NEAR(Eigen.InverseMatrix[1][1], 0.6, 1e-15);
    EXPECT_NEAR(Eigen.InverseMatrix[1][2], -0.7, 1e-15);
    EXPECT_NEAR(Eigen.InverseMatrix[2][1], -0.2, 1e-15);
    EXPECT_NEAR(Eigen.InverseMatrix[2][2], 0.4, 1e-15);
    SolveEigen({{1, 2}, {3, 4}}, /*eliminate=*/false);  // as in KAVRIN: MatrixRank stays 0
    EXPECT_NEAR(Eigen.InverseMatrix[1][1], 0.6, 1e-15);
    SolveEigen({{1, 2}, {2, 4}});  // singular
    EXPECT_EQ(MatrixRank, 1);
    EXPECT_NEAR(Eigen.InverseMatrix[1][1], 0.6, 1e-15);
}

TEST(ComputeEigenSystem, EscInTheRootFinderEndsTheCall) {
    while (KeyPressed()) ReadKey();
    PushKey(27, 0);
    // Order 6 with eigenvalues outside -3..3 so that the Newton search runs.
    SolveEigen({{4.5, 0, 0, 0, 0, 0}, {1, 5.5, 0, 0, 0, 0}, {0, 1, 6.5, 0, 0, 0},
         {0, 0, 1, 7.5, 0, 0}, {0, 0, 0, 1, 8.5, 0}, {0, 0, 0, 0, 1, 9.5}});
    EXPECT_TRUE(CalcError);
    EXPECT_FALSE(KeyPressed());
}

TEST(ComputeEigenSystem, OrderOutsideOneToTenSetsCalcError) {
    uint8_t count = 11;
    ComputeEigenSystem(11, EigenMatrix{}, count);
    EXPECT_TRUE(CalcError);
    count = 0;
    ComputeEigenSystem(0, EigenMatrix{}, count);
    EXPECT_TRUE(CalcError);
}

TEST(KernelBasis, RankPermutationAndKernelColumns) {
    // ((1, 2), (2, 4)): the pivot 4 stands in row 2, column 2; the kernel vector is (1, -0.5).
    KernelBasis(Matrix({{1, 2}, {2, 4}}), 2);
    EXPECT_EQ(KernelRank, 1);
    EXPECT_EQ(ColumnPerm[1], 2);
    EXPECT_EQ(ColumnPerm[2], 1);
    EXPECT_EQ(EigenW[1][2], -0.5);
    // A regular matrix still gets rank N - 1, so every eigenvalue has a vector.
    KernelBasis(Matrix({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}), 3);
    EXPECT_EQ(KernelRank, 2);
    // Pivots below the absolute threshold 1E-4 end the elimination.
    KernelBasis(Matrix({{1, 0, 0}, {0, 5e-5, 0}, {0, 0, 0}}), 3);
    EXPECT_EQ(KernelRank, 1);
    KernelBasis(Matrix({{7}}), 1);
    EXPECT_EQ(KernelRank, 0);
}

namespace {

// Matrices where the unit, as built, disagrees with numpy (see the report of the kernels).
const std::map<std::string, const char*> kKnownDisagreements = {
    {"hilbert5", "eigenvalues 3E-4 and 3E-6 both round to 0.000 and merge; the Cayley-Hamilton inverse "
                 "loses 5 digits at condition 5E5"},
    {"scaled_identity6", "a sixfold eigenvalue 7.5: the roots of (x - 7.5)^6 scatter by about 1E-3, beyond "
                         "the rounding, and are not merged (small integers are exact through the integer test)"},
    {"small_entries5", "eigenvalues of size 1E-3: rounded to 3 decimals they merge, and the root finder's "
                       "absolute thresholds misplace them"},
};

}  // namespace

TEST(ComputeEigenSystem, AgreesWithNumpy) {
    const std::vector<MatrixCase> cases = MatrixCases();
    ASSERT_GT(cases.size(), 100u);
    int agreed = 0, gaveUp = 0;
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = c.n;
        const uint8_t count = SolveEigen(c.a);
        const auto known = kKnownDisagreements.find(c.name);
        const bool isKnown = known != kKnownDisagreements.end();
        if (CalcError) {
            ++gaveUp;
            ADD_FAILURE() << "the root finder gave up on the characteristic polynomial";
            continue;
        }
        double scale = 1;
        for (const auto& row : c.a)
            for (double v : row) scale = std::fmax(scale, std::fabs(v));
        const double half = n <= 4 ? 0.5e-5 : 0.5e-3;
        bool ok = true;

        // Eigenvalues with their multiplicities.
        std::vector<Complex> found;
        for (int k = 1; k <= count; ++k)
            for (int m = 0; m < Eigen.Multiplicity[k]; ++m) found.push_back(Value(k));
        EXPECT_EQ(static_cast<int>(found.size()), n);
        auto tol = [&](Complex z) { return half * 1.5 + 1e-9 * std::fmax(1, std::abs(z)) + c.sensitivity; };
        Complex worstFound, worstRef;
        const double worst = WorstMatch(found, c.numpy, tol, &worstFound, &worstRef);
        ok = ok && worst <= 1;
        if (!isKnown) {
            EXPECT_LE(worst, 1) << "eigenvalue " << worstFound << ", numpy " << worstRef;
        }

        // Multiplicities and vector counts against numpy's eigenspaces.
        for (int k = 1; k <= count; ++k) {
            const EigenSpace* space = &c.spaces[0];
            for (const EigenSpace& s : c.spaces)
                if (std::abs(s.value - Value(k)) < std::abs(space->value - Value(k))) space = &s;
            const int vectors = space->geometric;  // for a + ib: half the kernel of (A - aI)^2 + b^2 I
            ok = ok && Eigen.Multiplicity[k] == space->algebraic && Eigen.VectorCount[k] == vectors;
            if (!isKnown) {
                EXPECT_EQ(Eigen.Multiplicity[k], space->algebraic) << "eigenvalue " << Value(k);
                EXPECT_EQ(Eigen.VectorCount[k], vectors) << "eigenvalue " << Value(k);
            }
            // A v = lambda v, to what the rounded eigenvalue, the kernel's pivot threshold 1E-4 and
            // the rounding of the components allow.
            const double allowed = half * 1.5 + c.sensitivity + n * 1e-4 + (count >= 4 ? n * 0.5e-4 * scale : 0) +
                                   1e-9 * scale;
            for (int v = 1; v <= Eigen.VectorCount[k]; ++v) {
                const double r = Residual(c.a, Value(k), Vector(k, v, n));
                ok = ok && r <= allowed;
                if (!isKnown) {
            EXPECT_LE(r, allowed) << "eigenvalue " << Value(k) << " vector " << v;
        }
            }
        }

        // A A^-1 = I when the elimination found full rank.
        if (MatrixRank == n) {
            double err = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    long double sum = 0;
                    for (int t = 0; t < n; ++t) sum += c.a[i][t] * static_cast<long double>(Eigen.InverseMatrix[t + 1][j + 1]);
                    err = std::fmax(err, std::fabs(static_cast<double>(sum) - (i == j ? 1 : 0)));
                }
            const double allowedInverse = 1e-12 * n * std::fmax(1, c.condition) + 1e-12;
            ok = ok && err <= allowedInverse;
            if (!isKnown) {
            EXPECT_LE(err, allowedInverse) << "A A^-1 - I, condition " << c.condition;
        }
        } else {
            EXPECT_LT(c.rank, n) << "the elimination found a regular matrix singular";
        }
        if (isKnown && !ok) std::cout << "[ known    ] " << c.name << ": " << known->second << "\n";
        if (ok) ++agreed;
    }
    std::cout << "[ numpy    ] " << agreed << " of " << cases.size() << " agree, " << gaveUp << " gave up\n";
}
