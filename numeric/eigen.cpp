// Eigenvalue unit: characteristic polynomial, inverse, eigenvalues and eigenvectors.
#include "numeric/eigen.h"

#include <cmath>

#include "platform/numbers.h"
#include "shell/value_input.h"

EigenResults Eigen;
uint8_t MatrixRank = 0;
uint8_t KernelRank = 0;
std::array<uint8_t, 11> ColumnPerm{};
EigenMatrix EigenB{};
EigenMatrix EigenW{};

namespace {

using Extended = long double;

// Traces of the powers of A, and the coefficients handed to the root finder.
std::array<double, 11> Traces{};
PolyCoefficients RootCoefficients{};

// In extended precision so that a rounded component comes out exactly as its decimal digits allow.
double RoundTo4Decimals(double x) {
    return static_cast<double>(static_cast<Extended>(Round(x * 10000.0L)) / 10000.0L);
}

// EigenB := A - a I.
void ShiftedMatrix(const EigenMatrix& A, uint8_t N, double a) {
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) EigenB[i][j] = A[i][j];
        EigenB[i][i] = static_cast<double>(static_cast<Extended>(A[i][i]) - a);
    }
}

}  // namespace

void MultiplyByMatrix(const EigenMatrix& A, uint8_t N) {
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) {
            Extended sum = 0;
            for (int t = 1; t <= N; ++t) sum += static_cast<Extended>(EigenB[i][t]) * A[t][j];
            EigenW[i][j] = static_cast<double>(sum);
        }
    }
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) EigenB[i][j] = EigenW[i][j];
}

double TraceOfPower(uint8_t N) {
    Extended sum = 0;
    for (int i = 1; i <= N; ++i) sum += EigenB[i][i];
    return static_cast<double>(sum);
}

void KernelBasis(EigenMatrix C, uint8_t N) {
    for (int c = 1; c <= N; ++c) ColumnPerm[c] = static_cast<uint8_t>(c);
    int steps = 0;  // steps whose pivot reached the threshold
    for (int s = 1;; ++s) {
        // Complete pivoting; the first maximum in row-major order wins.
        int p = s, q = s;
        double best = std::fabs(C[s][s]);
        for (int i = s; i <= N; ++i) {
            for (int j = s; j <= N; ++j) {
                if (std::fabs(C[i][j]) > best) {
                    best = std::fabs(C[i][j]);
                    q = i;
                    p = j;
                }
            }
        }
        if (p != s) {
            for (int i = 1; i <= N; ++i) std::swap(C[i][s], C[i][p]);
            std::swap(ColumnPerm[s], ColumnPerm[p]);
        }
        if (q != s) {
            for (int j = s; j <= N; ++j) std::swap(C[s][j], C[q][j]);
        }
        if (C[s][s] != 0 && s < N) {
            for (int i = s + 1; i <= N; ++i) {
                const Extended f = static_cast<Extended>(C[i][s]) / C[s][s];
                for (int j = s + 1; j <= N; ++j)
                    C[i][j] = static_cast<double>(C[i][j] - C[s][j] * f);
            }
        }
        if (std::fabs(C[s][s]) < 1e-4) break;
        ++steps;
        if (s == N) break;
    }
    // Every eigenvalue gets at least one vector, even when its rounded value leaves A - aI
    // numerically regular.
    const int r = steps < N - 1 ? steps : N - 1;
    KernelRank = static_cast<uint8_t>(r);
    for (int i = r; i >= 1; --i) {
        for (int j = r + 1; j <= N; ++j) {
            Extended sum = C[i][j];
            for (int t = i + 1; t <= r; ++t) sum += static_cast<Extended>(C[i][t]) * EigenW[t][j];
            EigenW[i][j] = static_cast<double>(-sum / C[i][i]);
        }
    }
}

void ComputeEigenSystem(uint8_t N, EigenMatrix A, uint8_t& Count) {
    CalcError = false;
    if (N < 1 || N > 10) {
        CalcError = true;
        return;
    }
    EigenResults& e = Eigen;

    // 1. Clear the vectors of every eigenvalue this call can reach.
    for (int k = 1; k <= N; ++k)
        for (int v = 1; v <= 10; ++v)
            for (int c = 1; c <= 10; ++c) e.Eigenvectors[k][v][c] = ComplexRoot{};

    // 2. Leverrier: traces of the powers and Newton's identities.
    EigenB = A;
    Traces[1] = TraceOfPower(N);
    e.CharCoefficients[0] = 1;
    e.CharCoefficients[1] = -Traces[1];
    for (int k = 2; k <= N; ++k) {
        MultiplyByMatrix(A, N);
        Traces[k] = TraceOfPower(N);
        Extended sum = Traces[k];
        for (int i = 1; i <= k - 1; ++i) sum += static_cast<Extended>(Traces[i]) * e.CharCoefficients[k - i];
        e.CharCoefficients[k] = static_cast<double>(-sum / k);
    }

    // 3. Inverse by Cayley-Hamilton, for a matrix the elimination found regular.
    if (MatrixRank == N) {
        EigenB = A;
        Extended inv[11][11];
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j) inv[i][j] = i == j ? e.CharCoefficients[N - 1] : 0;
        for (int m = 1; m <= N - 1; ++m) {
            if (m > 1) MultiplyByMatrix(A, N);
            const Extended c = e.CharCoefficients[N - 1 - m];
            for (int i = 1; i <= N; ++i)
                for (int j = 1; j <= N; ++j) inv[i][j] += c * EigenB[i][j];
        }
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j)
                e.InverseMatrix[i][j] = static_cast<double>(-inv[i][j] / e.CharCoefficients[N]);
    }

    // 4. The characteristic polynomial's roots.
    RootCoefficients.fill(0);
    RootCoefficients[N] = 1;
    for (int k = 0; k <= N - 1; ++k) {
        RootCoefficients[k] = e.CharCoefficients[N - k];
        if (std::fabs(RootCoefficients[k]) > 1e50) CalcError = true;
    }
    if (!CalcError) FindPolynomialRoots(N, RootCoefficients, e.Eigenvalues);
    if (CalcError) return;

    // 5. Merge exactly equal roots into distinct eigenvalues.
    Count = N;
    for (int k = 1; k <= N; ++k) e.Multiplicity[k] = 1;
    for (int i = 1; i < Count; ++i) {
        int j = i + 1;
        while (j <= Count) {
            if (e.Eigenvalues[j].Re == e.Eigenvalues[i].Re && e.Eigenvalues[j].Im == e.Eigenvalues[i].Im) {
                for (int t = j; t < Count; ++t) e.Eigenvalues[t] = e.Eigenvalues[t + 1];
                ++e.Multiplicity[i];
                --Count;
            } else {
                ++j;
            }
        }
    }
    bool anyComplex = false;
    for (int k = 1; k <= Count; ++k) {
        e.IsComplex[k] = e.Eigenvalues[k].Im != 0;
        anyComplex = anyComplex || e.IsComplex[k];
    }

    // 6. A real multiple of the unit matrix: the whole space is the eigenspace.
    bool whole = !anyComplex;
    for (int i = 1; i <= N && whole; ++i)
        for (int j = 1; j <= N && whole; ++j)
            whole = i == j ? A[i][i] == e.Eigenvalues[1].Re : A[i][j] == 0;
    e.WholeSpace = whole;
    if (whole) {
        e.Multiplicity[1] = N;
        e.VectorCount[1] = N;
        for (int v = 1; v <= N; ++v) e.Eigenvectors[1][v][v].Re = 1;
        return;
    }

    // 7. A basis of each eigenspace from the kernel of A - aI, or of (A - aI)^2 + b^2 I.
    for (int k = 1; k <= Count; ++k) {
        const double a = e.Eigenvalues[k].Re, b = e.Eigenvalues[k].Im;
        ShiftedMatrix(A, N, a);
        if (e.IsComplex[k]) {
            const EigenMatrix shifted = EigenB;
            MultiplyByMatrix(shifted, N);
            for (int i = 1; i <= N; ++i)
                EigenB[i][i] = static_cast<double>(EigenB[i][i] + static_cast<Extended>(b) * b);
        }
        KernelBasis(EigenB, N);
        const int r = KernelRank;
        int count = N - r;
        if (e.IsComplex[k]) count = static_cast<int>(Round((N - r + 0.1L) / 2));
        e.VectorCount[k] = static_cast<uint8_t>(count);
        if (e.IsComplex[k]) ShiftedMatrix(A, N, a);
        for (int v = 1; v <= count; ++v) {
            std::array<double, 11> w{};
            for (int c = 1; c <= N; ++c) w[ColumnPerm[c]] = c <= r ? EigenW[c][r + v] : (c == r + v ? 1 : 0);
            auto& vec = e.Eigenvectors[k][v];
            if (!e.IsComplex[k]) {
                for (int c = 1; c <= N; ++c) vec[c].Re = w[c];
            } else {
                // The eigenvector of a + ib is ((A - aI) w / b) + i w.
                for (int c = 1; c <= N; ++c) vec[c].Im = w[c];
                for (int c = 1; c <= N; ++c) {
                    Extended sum = 0;
                    for (int j = 1; j <= N; ++j) sum += static_cast<Extended>(EigenB[c][j]) * w[j];
                    vec[c].Re = static_cast<double>(sum / b);
                }
            }
        }
    }

    // 8. Normalise by the real component of largest magnitude, then round.
    for (int k = 1; k <= Count; ++k) {
        for (int v = 1; v <= e.VectorCount[k]; ++v) {
            auto& vec = e.Eigenvectors[k][v];
            double t = vec[1].Re;
            for (int c = 2; c <= N; ++c)
                if (std::fabs(vec[c].Re) > std::fabs(t)) t = vec[c].Re;
            if (std::fabs(t) > 1e-6) {
                for (int c = 1; c <= N; ++c) {
                    vec[c].Re = static_cast<double>(static_cast<Extended>(vec[c].Re) / t);
                    if (e.IsComplex[k]) vec[c].Im = static_cast<double>(static_cast<Extended>(vec[c].Im) / t);
                }
            }
            for (int c = 1; c <= N; ++c) {
                double* parts[2] = {&vec[c].Re, &vec[c].Im};
                for (int h = 0; h < (e.IsComplex[k] ? 2 : 1); ++h) {
                    double& x = *parts[h];
                    if (std::fabs(x) < 1e-10)
                        x = 0;
                    else if (std::fabs(x) < 20000 && Count >= 4)
                        x = RoundTo4Decimals(x);
                }
            }
        }
    }
}
