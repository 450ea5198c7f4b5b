// All complex roots of a real polynomial of degree 1 to 15: closed formulas up to degree 4,
// Newton's method with deflation above, then rounded and sorted by real part.
#pragma once
#include <array>
#include <cstdint>

// a[i] is the coefficient of x^i; the array bounds the degree at 15.
using PolyCoefficients = std::array<double, 16>;

struct ComplexRoot {
    double Re = 0;
    double Im = 0;
};

// Indexed from 1 (entry 0 unused). For degree n, entries 1..n receive the roots and entry n + 1
// is the sort's temporary, so 17 entries cover every degree up to 15.
using RootList = std::array<ComplexRoot, 17>;

// Start points drawn for one root before the search gives up with CalcError set. Without a
// limit a search that never settles would run until the user presses Esc.
constexpr int MaxStartPoints = 5000;

// Clears CalcError, then fills Roots[1..n] with the n roots of A (a[n] must not be 0), rounded
// (5 decimals for n <= 4, 3 decimals above; magnitudes of 20000 and more are kept as computed)
// and sorted ascending by real part, a real root before complex ones of the same real part.
// n < 1: returns at once, Roots untouched. Returns with CalcError set when the user broke the
// search off with Esc (degrees 5 and more only), when a root was not found within
// MaxStartPoints start points, or when the input is unusable (n > 15, a[n] = 0, a coefficient
// that is not finite); the list is then incomplete and must not be used.
void FindPolynomialRoots(int16_t n, PolyCoefficients A, RootList& Roots);

// True when the value v is, to the rounding of FindPolynomialRoots for degree n, the rounded
// root part r: v lies within half a unit of the last decimal kept (a part of 20000 or more is
// kept as computed and must equal v). A value such as sqrt(2) then matches its root 1.41421.
bool MatchesRoundedRoot(double r, long double v, int n);

// Working state of one call of FindPolynomialRoots; the helpers below work on it.
struct RootSearch {
    std::array<double, 16> b{};  // the current monic polynomial
    int16_t m = 0;               // its degree
    std::array<double, 15> D{};  // derivative coefficients of b, D[j] = (j + 1) b[j + 1]
    long double x = 0, y = 0;    // the current point z = x + iy
    long double R = 0;           // radius of the disc that holds every root of b (Fujiwara's bound)
    bool RealSearch = false;     // the search runs on the real axis
    long double c2 = 0, c1 = 0, c0 = 0;  // the monic cubic that SolveCubic solves
    int NewtonSteps = 0;         // Newton steps since the last start point
    int StartPoints = 0;         // start points drawn for the current root
    RootList* Roots = nullptr;
};

void SolveCubic(RootSearch& s);      // roots of z^3 + c2 z^2 + c1 z + c0 into Roots[1..3]
void SolveQuartic(RootSearch& s);    // roots of the quartic b[0..3] into Roots[1..4]
void InitRootSearch(RootSearch& s);  // R and RealSearch for the current b
void FindOneRoot(RootSearch& s);     // one root into x, y; CalcError on break-off or give-up
// Newton steps from the point x, y (D must hold the derivative of b): true when a point was
// accepted (left in x, y), false when the search must start again elsewhere.
bool NewtonSearch(RootSearch& s);
void DeflateRoot(RootSearch& s);     // stores the root or pair found and divides it out of b
