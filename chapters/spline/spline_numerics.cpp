// Spline chapter numerics: the coefficient systems of the natural and the fitting spline, the
// Lagrange polynomial, their evaluation and the polynomial's text.
#include "chapters/spline/spline_numerics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/number_format.h"

SplineDataBlock SplineData;

namespace {

long double X(int i) { return SplineData.NodeX[i]; }
long double Y(int i) { return SplineData.NodeY[i]; }
long double H(int i) { return SplineData.NodeGap[i]; }
long double W(int i) { return SplineData.NodeWeight[i]; }
long double C(int i) { return SplineData.SplineC[i]; }

}  // namespace

void ComputeSplineCoefficients() {
    SplineDataBlock& s = SplineData;
    const int n = s.NodeCount;
    if (n < 1) return;
    s.SplineC[1] = 0;
    s.SplineC[n] = 0;
    for (int i = 1; i <= n - 1; ++i) s.NodeGap[i] = X(i + 1) - X(i);
    if (s.SplineMode == '0') {
        SolveNaturalSpline();
        LagrangeCoefficients();
    } else {
        SolveFittingSpline();
    }
    s.SplineCalculated = true;
    SplineSlopesAndCubics();
}

void SolveNaturalSpline() {
    SplineDataBlock& s = SplineData;
    const int n = s.NodeCount;
    // Unknowns c[2..n-1]; equation i (i = 1..n-2) is row i+1 of a tridiagonal system, solved
    // by forward elimination and back substitution (diagonally dominant, no pivoting needed).
    std::vector<long double> diag(n + 2), upper(n + 2), rhs(n + 2);
    for (int i = 1; i <= n - 2; ++i) {
        const int r = i + 1;
        diag[r] = 2 * (H(i) + H(i + 1));
        upper[r] = H(i + 1);
        rhs[r] = 3 * ((Y(i + 2) - Y(i + 1)) / H(i + 1) - (Y(i + 1) - Y(i)) / H(i));
    }
    for (int r = 3; r <= n - 1; ++r) {
        const long double f = H(r - 1) / diag[r - 1];  // the sub-diagonal entry of row r is h[r-1]
        diag[r] -= f * upper[r - 1];
        rhs[r] -= f * rhs[r - 1];
    }
    std::vector<long double> c(n + 2, 0.0L);
    for (int r = n - 1; r >= 2; --r) c[r] = (rhs[r] - upper[r] * c[r + 1]) / diag[r];
    for (int r = 2; r <= n - 1; ++r) s.SplineC[r] = c[r];
    for (int i = 1; i <= n; ++i) s.SplineA[i] = s.NodeY[i];
}

void SolveFittingSpline() {
    SplineDataBlock& s = SplineData;
    const int n = s.NodeCount;
    auto g = [](int i) { return 1.0L / H(i); };
    // The symmetric five-diagonal system for c[2..n-1], kept as rows of a small dense matrix;
    // elimination without pivoting stays inside the band.
    const int size = n + 2;
    std::vector<std::vector<long double>> a(size, std::vector<long double>(size, 0.0L));
    std::vector<long double> rhs(size, 0.0L);
    for (int i = 2; i <= n - 1; ++i) {
        a[i][i] = 2 * (H(i - 1) + H(i)) +
                  6 * (g(i - 1) * g(i - 1) / W(i - 1) + (g(i - 1) + g(i)) * (g(i - 1) + g(i)) / W(i) +
                       g(i) * g(i) / W(i + 1));
        if (i + 1 <= n - 1) {
            const long double off = H(i) - 6 * g(i) * ((g(i - 1) + g(i)) / W(i) + (g(i) + g(i + 1)) / W(i + 1));
            a[i][i + 1] = off;
            a[i + 1][i] = off;
        }
        if (i + 2 <= n - 1) {
            const long double off = 6 * g(i) * g(i + 1) / W(i + 1);
            a[i][i + 2] = off;
            a[i + 2][i] = off;
        }
        rhs[i] = 3 * ((Y(i + 1) - Y(i)) / H(i) - (Y(i) - Y(i - 1)) / H(i - 1));
    }
    for (int k = 2; k <= n - 2; ++k) {
        for (int r = k + 1; r <= std::min(k + 2, n - 1); ++r) {
            const long double f = a[r][k] / a[k][k];
            if (f == 0) continue;
            for (int col = k; col <= std::min(k + 2, n - 1); ++col) a[r][col] -= f * a[k][col];
            rhs[r] -= f * rhs[k];
        }
    }
    std::vector<long double> c(size, 0.0L);
    for (int r = n - 1; r >= 2; --r) {
        long double v = rhs[r];
        for (int col = r + 1; col <= std::min(r + 2, n - 1); ++col) v -= a[r][col] * c[col];
        c[r] = v / a[r][r];
    }
    for (int r = 2; r <= n - 1; ++r) s.SplineC[r] = c[r];
    // The spline's values at the points: a large weight pulls it towards its point.
    if (n == 1) {
        s.SplineA[1] = s.NodeY[1];
        return;
    }
    s.SplineA[1] = Y(1) - 2 * C(2) / (W(1) * H(1));
    for (int i = 2; i <= n - 1; ++i)
        s.SplineA[i] = Y(i) - (2 / W(i)) * (C(i - 1) / H(i - 1) - C(i) * (1 / H(i - 1) + 1 / H(i)) + C(i + 1) / H(i));
    s.SplineA[n] = Y(n) - 2 * C(n - 1) / (W(n) * H(n - 1));
}

void SplineSlopesAndCubics() {
    SplineDataBlock& s = SplineData;
    const int n = s.NodeCount;
    if (n == 1) {  // one point: the constant through it
        s.SplineB[1] = 0;
        s.SplineD[1] = 0;
        return;
    }
    auto a = [&s](int i) -> long double { return s.SplineA[i]; };
    for (int i = 1; i <= n - 1; ++i) {
        s.SplineB[i] = (a(i + 1) - a(i)) / H(i) - (C(i + 1) + 2 * C(i)) * H(i) / 3;
        s.SplineD[i] = (C(i + 1) - C(i)) / (3 * H(i));
    }
    const long double hl = H(n - 1);
    s.SplineB[n] = static_cast<long double>(s.SplineB[n - 1]) + 2 * C(n - 1) * hl +
                   3 * static_cast<long double>(s.SplineD[n - 1]) * hl * hl;
    s.SplineD[n] = 0;
}

void LagrangeCoefficients() {
    SplineDataBlock& s = SplineData;
    const int m = std::min<int>(s.NodeCount, MaxLagrangePoints);
    s.LagrangeCount = static_cast<uint8_t>(m);
    // The sums are kept in extended precision and rounded once into the stored coefficients: a
    // rounding after every term leaves junk where exact data give a zero coefficient.
    std::array<long double, MaxLagrangePoints> sum{};
    std::array<long double, MaxLagrangePoints + 1> w{};
    for (int i = 1; i <= m; ++i) {
        long double product = 1;
        for (int q = 1; q <= m; ++q)
            if (q != i) product *= X(i) - X(q);
        w[i] = Y(i) / product;
    }
    for (int i = 1; i <= m; ++i) {
        // The coefficients of the product of (x - X[q]), q != i; every entry starts at 1 so that
        // each new leading coefficient is 1 already.
        std::array<long double, MaxLagrangePoints> p;
        p.fill(1.0L);
        int degree = 0;
        for (int q = 1; q <= m; ++q) {
            if (q == i) continue;
            for (int f = degree; f >= 0; --f) {
                p[f] = -X(q) * p[f];
                if (f > 0) p[f] += p[f - 1];
            }
            ++degree;
        }
        for (int k = 0; k < m; ++k) sum[k] += w[i] * p[k];
    }
    for (int k = 0; k < MaxLagrangePoints; ++k) s.LagrangeCoeff[k] = sum[k];
    LagrangeText();
}

void LagrangeText() {
    SplineDataBlock& s = SplineData;
    const int m = s.LagrangeCount;
    std::string text;
    for (int k = m - 1; k >= 0; --k) {
        std::string number = NumberToText(static_cast<double>(static_cast<long double>(s.LagrangeCoeff[k])));
        std::string d;  // the number without blanks, as it ends up in the text
        for (char ch : number)
            if (ch != ' ') d.push_back(ch);
        if (d == "0") continue;
        if (!text.empty() && d[0] != '-') text += "+";
        if (d == "-1") {
            text += k == 0 ? "-1" : "-";
        } else if (d == "1") {
            if (k == 0) text += "1";
        } else {
            text += d;
            if (k > 0) text += "*";
        }
        if (k > 0) text += "x";
        if (k > 1) text += "^" + RealToText(k, 2, 0);
    }
    std::string compact;  // no blanks anywhere (RealToText pads the power)
    for (char ch : text)
        if (ch != ' ') compact.push_back(ch);
    if (compact.size() > 255) compact.resize(255);
    s.LagrangePolyText = compact;
}

Real48 SplineValue(Real48 xr) {
    const SplineDataBlock& s = SplineData;
    const int n = s.NodeCount;
    const long double x = xr;
    if (n < 1) return 0;
    if (x <= X(1)) return static_cast<long double>(s.SplineA[1]) + static_cast<long double>(s.SplineB[1]) * (x - X(1));
    if (x >= X(n)) return static_cast<long double>(s.SplineA[n]) + static_cast<long double>(s.SplineB[n]) * (x - X(n));
    int k = 1;
    for (int i = 2; i <= n; ++i)
        if (X(i) <= x) ++k;
    const long double t = x - X(k);
    return static_cast<long double>(s.SplineD[k]) * t * t * t + static_cast<long double>(s.SplineC[k]) * t * t +
           static_cast<long double>(s.SplineB[k]) * t + static_cast<long double>(s.SplineA[k]);
}

Real48 LagrangeValue(Real48 xr) {
    SplineDataBlock& s = SplineData;
    const int m = s.LagrangeCount;
    const long double x = xr;
    s.LagrangeOverflow = false;
    if (m < 1) return 0;
    long double p = s.LagrangeCoeff[m - 1];
    for (int k = m - 2; k >= 0; --k) {
        if (std::fabs(p) + std::fabs(x) >= 1E18L) {
            s.LagrangeOverflow = true;
            break;
        }
        p = p * x + static_cast<long double>(s.LagrangeCoeff[k]);
    }
    return p;
}
