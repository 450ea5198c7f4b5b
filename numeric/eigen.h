// Eigenvalue unit: characteristic polynomial (Leverrier), inverse (Cayley-Hamilton), distinct
// eigenvalues with multiplicities and normalised eigenvector bases of a matrix up to 10 x 10.
#pragma once
#include <array>
#include <cstdint>
#include "numeric/poly_roots.h"

// Rows 1..11 and columns 0..11 are addressable; the callers fill at most 10 x 10 from index 1.
using EigenMatrix = std::array<std::array<double, 12>, 12>;

// The results of the last ComputeEigenSystem; each call overwrites what it reaches.
// Indices run from 1: eigenvalue k, vector v, component c.
struct EigenResults {
    RootList Eigenvalues{};                 // distinct eigenvalues 1..Count
    std::array<bool, 11> IsComplex{};       // imaginary part of eigenvalue k is not 0
    std::array<uint8_t, 11> Multiplicity{}; // algebraic multiplicity
    std::array<uint8_t, 11> VectorCount{};  // eigenvectors stored for eigenvalue k
    std::array<std::array<std::array<ComplexRoot, 11>, 11>, 11> Eigenvectors{};  // [k][v][c]
    std::array<double, 11> CharCoefficients{};  // det(xI - A) = x^N + c1 x^(N-1) + ... + cN; c0 = 1
    std::array<std::array<double, 11>, 11> InverseMatrix{};  // valid after a call with MatrixRank = N
    bool WholeSpace = false;  // A is exactly a real multiple of the unit matrix
};
extern EigenResults Eigen;

// Rank of A found by the linear-algebra chapter's elimination before the call; the inverse is
// built only when it equals N. Nothing else writes it (KAVRIN leaves it 0).
extern uint8_t MatrixRank;

// Outputs of KernelBasis: the rank, the column standing at each position after pivoting, and the
// kernel columns W[i][r + v] (rows 1..r) in the working matrix EigenW.
extern uint8_t KernelRank;
extern std::array<uint8_t, 11> ColumnPerm;
extern EigenMatrix EigenB;  // the current power or shifted matrix
extern EigenMatrix EigenW;  // product matrix, and the kernel columns after KernelBasis

// N is the order (1..10), A the matrix in rows and columns 1..N; Count must be N on entry and is
// the number of distinct eigenvalues on return. Clears CalcError and sets it when a characteristic
// coefficient exceeds 1E50 in magnitude, when the root finder is broken off or gives up, or when N
// is outside 1..10; test CalcError before reading any result.
void ComputeEigenSystem(uint8_t N, EigenMatrix A, uint8_t& Count);

// Helpers on the unit's working state, for order N.
void MultiplyByMatrix(const EigenMatrix& A, uint8_t N);   // EigenB := EigenB * A
double TraceOfPower(uint8_t N);                          // trace of EigenB
// Gaussian elimination with complete pivoting on a copy of M (absolute pivot threshold 1E-4,
// rank at most N - 1) and back substitution of a kernel basis into EigenW.
void KernelBasis(EigenMatrix M, uint8_t N);
