// All complex roots of a real polynomial of degree 1 to 15.
#include "numeric/poly_roots.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "shell/value_input.h"

namespace {

using Extended = long double;

// c[0] + c[1] x + ... + c[deg] x^deg by Horner's scheme.
Extended HornerReal(const double* c, int deg, Extended x) {
    Extended p = c[deg];
    for (int i = deg - 1; i >= 0; --i) p = p * x + c[i];
    return p;
}

// p(x + iy) by Horner's scheme in complex arithmetic.
void HornerComplex(const double* c, int deg, Extended x, Extended y, Extended& re, Extended& im) {
    re = c[deg];
    im = 0;
    for (int i = deg - 1; i >= 0; --i) {
        Extended r = re * x - im * y + c[i];
        im = re * y + im * x;
        re = r;
    }
}

// A Newton iterate that overflowed or met 0/0 is no point to go on from.
bool Finite(Extended v) { return std::isfinite(v); }

// Rounding in extended precision, so that a whole number stays exactly whole (in double,
// Round(3 * 1E5) * 1E-5 gives 3.0000000000000004 and exact comparisons of roots fail).
double RoundRootPart(double v, Extended scale) {
    if (!(std::fabs(v) < 20000)) return v;
    return static_cast<double>(static_cast<Extended>(Round(v * scale)) / scale);
}

// Roots are kept to 5 decimals up to degree 4, to 3 above.
Extended RootScale(int n) { return n <= 4 ? 100000.0L : 1000.0L; }

}  // namespace

bool MatchesRoundedRoot(double r, long double v, int n) {
    if (!(std::fabs(r) < 20000)) return static_cast<long double>(r) == v;
    // Half a unit, and a little more for the last bit of the root finder's own error.
    return std::fabs(v - static_cast<Extended>(r)) <= 0.5L / RootScale(n) + 1e-12L;
}

void SolveCubic(RootSearch& s) {
    RootList& roots = *s.Roots;
    const Extended c2 = s.c2, c1 = s.c1, c0 = s.c0;
    const Extended p = c1 - c2 * c2 / 3;
    const Extended q = 2 * c2 * c2 * c2 / 27 - c2 * c1 / 3 + c0;
    Extended delta = p * p * p / 27 + q * q / 4;
    if (std::fabs(delta) < 1e-10L) delta = 0;
    if (delta >= 0) {
        // One real root and a pair, or multiple real roots (Cardano).
        const Extended sq = std::sqrt(delta);
        Extended u = -q / 2 + sq;
        Extended v = -q / 2 - sq;
        if (std::fabs(u) > 1e-10L) u = (u < 0 ? -1 : 1) * std::exp(std::log(std::fabs(u)) / 3);
        if (std::fabs(v) > 1e-10L) v = (v < 0 ? -1 : 1) * std::exp(std::log(std::fabs(v)) / 3);
        const Extended half = (u - v) * std::sqrt(3.0L) / 2;
        roots[3].Re = static_cast<double>(u + v);
        roots[2].Re = static_cast<double>(-(u + v) / 2);
        roots[2].Im = static_cast<double>(half);
        roots[1].Re = static_cast<double>(-(u + v) / 2);
        roots[1].Im = static_cast<double>(-half);
    } else {
        // Three distinct real roots (trigonometric form); p < 0 here.
        const Extended r = std::sqrt(-p * p * p / 27);
        Extended c = (-q / 2) / r;
        if (c > 1) c = 1;  // rounding can push the cosine just outside [-1, 1]
        if (c < -1) c = -1;
        const Extended phi = std::acos(c) / 3;
        const Extended rho = 2 * std::exp(std::log(r) / 3);
        const Extended pi = 3.14159265358979323846264338327950288L;
        for (int k = 1; k <= 3; ++k)
            roots[k].Re = static_cast<double>(rho * std::cos(phi + 2 * (k - 1) * pi / 3));
    }
    for (int k = 1; k <= 3; ++k) roots[k].Re = static_cast<double>(roots[k].Re - c2 / 3);
}

void SolveQuartic(RootSearch& s) {
    RootList& roots = *s.Roots;
    const Extended a3 = s.b[3], a2 = s.b[2], a1 = s.b[1], a0 = s.b[0];
    // Resolvent cubic of the depressed quartic in y = x + a3/4.
    s.c2 = -0.75L * a3 * a3 + 2 * a2;
    s.c1 = 0.1875L * a3 * a3 * a3 * a3 - a3 * a3 * a2 + a2 * a2 + a3 * a1 - 4 * a0;
    const Extended Q = a3 * a3 * a3 / 8 - a3 * a2 / 2 + a1;
    int sigma = Q > 0 ? -1 : 1;
    s.c0 = -Q * Q;
    SolveCubic(s);
    // The product of the three square roots must be -Q; the principal root of a negative real
    // resolvent root is imaginary, which the sign makes up for (once).
    for (int k = 1; k <= 3; ++k) {
        if (roots[k].Re < 0 && roots[k].Im == 0) {
            sigma = -sigma;
            break;
        }
    }
    Extended wr[4], wi[4];
    for (int k = 1; k <= 3; ++k) {
        const Extended re = roots[k].Re, im = roots[k].Im;
        if (im == 0) {
            if (re >= 0) {
                wr[k] = std::sqrt(re);
                wi[k] = 0;
            } else {
                wr[k] = 0;
                wi[k] = std::sqrt(-re);
            }
        } else {
            const Extended g = std::sqrt(std::hypot(re, im) + re) / std::sqrt(2.0L);
            wr[k] = g;
            wi[k] = im / (2 * g);
        }
        wr[k] /= 2;
        wi[k] /= 2;
    }
    const Extended r1 = sigma * (wr[1] + wr[2] + wr[3]);
    const Extended i1 = sigma * (wi[1] + wi[2] + wi[3]);
    roots[1].Re = static_cast<double>(r1);
    roots[1].Im = static_cast<double>(i1);
    for (int k = 2; k <= 4; ++k) {
        roots[k].Re = static_cast<double>(-r1 + 2 * sigma * wr[k - 1]);
        roots[k].Im = static_cast<double>(-i1 + 2 * sigma * wi[k - 1]);
    }
    for (int k = 1; k <= 4; ++k) roots[k].Re = static_cast<double>(roots[k].Re - a3 / 4);
}

void InitRootSearch(RootSearch& s) {
    // Fujiwara's bound: every root z of the monic b has |z| <= 2 max(|b[m-1]|, |b[m-2]|^(1/2),
    // ..., |b[1]|^(1/(m-1)), |b[0] / 2|^(1/m)). The cruder 1 + max |b[i]| holds too, but for
    // coefficients of size 1E6 (a 10 x 10 matrix with entries near 10) its disc is so much wider
    // than the roots that Newton, restarted after 120 steps, almost never walks in from its rim.
    Extended biggest = 0;
    for (int k = 1; k <= s.m; ++k) {
        Extended v = std::fabs(static_cast<Extended>(s.b[s.m - k]));
        if (k == s.m) v /= 2;
        if (v > 0) biggest = std::fmax(biggest, std::pow(v, 1.0L / k));
    }
    s.R = biggest > 0 ? 2 * biggest : 1;  // b = z^m: its root 0 is taken by the integer test
    s.RealSearch = (s.m % 2 == 1) || s.b[0] < 0;
}

bool NewtonSearch(RootSearch& s) {
    const int m = s.m;
    s.NewtonSteps = 0;
    Extended pr = 0, pi = 0, dr = 0, di = 0, dx = 0, dy = 0;
    for (;;) {
        if (s.RealSearch) {
            pr = HornerReal(s.b.data(), m, s.x);
            dr = HornerReal(s.D.data(), m - 1, s.x);
            pi = di = 0;
        } else {
            HornerComplex(s.b.data(), m, s.x, s.y, pr, pi);
            HornerComplex(s.D.data(), m - 1, s.x, s.y, dr, di);
        }
        if (!Finite(pr) || !Finite(pi) || !Finite(dr) || !Finite(di)) return false;
        // The step is taken, and a flat point accepted, on the modulus of p'(z): a point where
        // only the real part of p' vanishes is no root, and the complex quotient needs all of p'.
        const Extended derivSquare = dr * dr + di * di;
        const bool flat = !(std::sqrt(derivSquare) > 1e-10L);
        if (!flat) {
            if (s.RealSearch) {
                dx = pr / dr;
                s.x -= dx;
            } else {
                dx = (pr * dr + pi * di) / derivSquare;
                dy = (pi * dr - pr * di) / derivSquare;
                s.x -= dx;
                s.y -= dy;
            }
        }
        if (++s.NewtonSteps > 120) return false;
        if (!Finite(s.x) || !Finite(s.y)) return false;
        if (std::sqrt(s.x * s.x + s.y * s.y) > 3 * s.R) return false;
        bool accepted;
        if (flat)
            accepted = true;
        else if (s.RealSearch)
            accepted = !(std::fabs(dx) > 1e-8L);
        else
            accepted = !(std::fabs(dx) > 1e-8L || std::fabs(dy) > 1e-8L);
        if (accepted) break;
    }
    // At an exact zero with a tiny slope the point sits beside a multiple root: one step with
    // the second derivative puts it onto a triple root. Where p'' is 0 the point stays.
    if (s.RealSearch && pr == 0 && std::fabs(dr) < 1e-4L) {
        const Extended d1 = HornerReal(s.D.data(), m - 1, s.x);
        Extended d2 = 0;
        for (int j = m - 1; j >= 1; --j) d2 = d2 * s.x + static_cast<Extended>(j) * s.D[j];
        if (d2 != 0) s.x -= 2 * d1 / d2;
    }
    return true;
}

void FindOneRoot(RootSearch& s) {
    const int m = s.m;
    for (int j = 0; j <= m - 1; ++j) s.D[j] = static_cast<double>(static_cast<Extended>(j + 1) * s.b[j + 1]);
    s.y = 0;
    s.StartPoints = 0;

    // Small integer roots are taken at once.
    bool found = false;
    for (int t = -3; t <= 3 && !found; ++t) {
        if (HornerReal(s.b.data(), m, t) == 0) {
            s.x = t;
            found = true;
        }
    }

    // The generator is seeded from the clock once per root: seeded again before every draw, it
    // would repeat the same start point until the clock moves on.
    if (!found) Randomize();
    while (!found) {
        // A new start point inside the disc of radius R.
        if (++s.StartPoints > MaxStartPoints) {
            CalcError = true;
            return;
        }
        do {
            s.x = (2 * Random() - 1) * s.R;
            if (!s.RealSearch) s.y = (2 * Random() - 1) * s.R;
        } while (s.x * s.x + s.y * s.y >= s.R * s.R);
        if (BreakOffRequested()) {
            CalcError = true;
            return;
        }
        found = NewtonSearch(s);
    }

    if (std::fabs(s.y) < 1e-10L) s.y = 0;
    if (s.y == 0) s.RealSearch = true;
}

void DeflateRoot(RootSearch& s) {
    RootList& roots = *s.Roots;
    const int m = s.m;
    const Extended x = s.x, y = s.y;
    roots[m].Re = static_cast<double>(x);
    Extended b[16], q[16] = {};
    for (int i = 0; i <= m; ++i) b[i] = s.b[i];
    if (s.RealSearch) {
        q[m - 1] = 1;
        for (int k = m - 1; k >= 1; --k) q[k - 1] = q[k] * x + b[k];
        s.m = static_cast<int16_t>(m - 1);
    } else {
        roots[m].Im = static_cast<double>(y);
        roots[m - 1].Re = static_cast<double>(x);
        roots[m - 1].Im = static_cast<double>(-y);
        const Extended sq = x * x + y * y;
        q[m - 2] = 1;
        for (int k = m - 1; k >= 2; --k) {
            b[k] = b[k] + 2 * x * q[k - 1];
            b[k - 1] = b[k - 1] - sq * q[k - 1];
            q[k - 2] = b[k];
        }
        s.m = static_cast<int16_t>(m - 2);
    }
    for (int i = 0; i <= s.m; ++i) s.b[i] = static_cast<double>(q[i]);
    for (int i = s.m + 1; i < 16; ++i) s.b[i] = 0;
}

void FindPolynomialRoots(int16_t n, PolyCoefficients A, RootList& Roots) {
    CalcError = false;
    if (n < 1) return;
    // Unusable input is refused rather than searched: the search would never settle.
    if (n > 15 || A[n] == 0) {
        CalcError = true;
        return;
    }
    for (int i = 0; i <= n; ++i) {
        if (!std::isfinite(A[i])) {
            CalcError = true;
            return;
        }
    }

    RootSearch s;
    s.Roots = &Roots;
    for (int i = 0; i <= n; ++i) {
        s.b[i] = static_cast<double>(static_cast<Extended>(A[i]) / A[n]);
        if (!std::isfinite(s.b[i])) {  // a leading coefficient too small for the others
            CalcError = true;
            return;
        }
    }
    for (int i = 1; i <= n; ++i) Roots[i].Im = 0;
    s.m = n;

    for (;;) {
        const int m = s.m;
        if (m == 1) {
            Roots[1].Re = -s.b[0];
            Roots[1].Im = 0;
        } else if (m == 2) {
            const Extended b1 = s.b[1], b0 = s.b[0];
            const Extended d = b1 * b1 - 4 * b0;
            const Extended t = std::sqrt(std::fabs(d)) / 2;
            Roots[1].Re = Roots[2].Re = static_cast<double>(-b1 / 2);
            if (d >= 0) {
                Roots[1].Re = static_cast<double>(-b1 / 2 + t);
                Roots[2].Re = static_cast<double>(-b1 / 2 - t);
            } else {
                Roots[1].Im = static_cast<double>(t);
                Roots[2].Im = static_cast<double>(-t);
            }
        } else if (m == 3) {
            s.c2 = s.b[2];
            s.c1 = s.b[1];
            s.c0 = s.b[0];
            SolveCubic(s);
        } else if (m == 4) {
            SolveQuartic(s);
        }
        if (m <= 4) break;
        InitRootSearch(s);
        FindOneRoot(s);
        if (CalcError) return;
        DeflateRoot(s);
    }

    const Extended scale = RootScale(n);
    for (int i = 1; i <= n; ++i) {
        Roots[i].Re = RoundRootPart(Roots[i].Re, scale);
        Roots[i].Im = RoundRootPart(Roots[i].Im, scale);
    }

    if (n > 1) {
        for (int i = 1; i <= n - 1; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                const bool swap = Roots[i].Re > Roots[j].Re ||
                                  (Roots[i].Re == Roots[j].Re && Roots[j].Im == 0 && Roots[i].Im != 0);
                if (swap) {
                    Roots[n + 1] = Roots[i];
                    Roots[i] = Roots[j];
                    Roots[j] = Roots[n + 1];
                }
            }
        }
    }
}
