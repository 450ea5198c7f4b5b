// Partial fractions: the denominator made monic and split into real poles and irreducible
// quadratic factors, the numerator divided by it, the fractions' coefficients from the cover-up
// rule and a linear system at sample points.
#include "chapters/rational/partial_fractions.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "chapters/rational/rational_results.h"
#include "chapters/rational/rational_texts.h"
#include "formula/compiler.h"
#include "platform/console.h"
#include "shell/value_input.h"

namespace {

// Multiplicities are stored as Real48; loops and powers need them as whole numbers.
int Mult(const Real48& m) { return static_cast<int>(Round(static_cast<long double>(m))); }

// A root of the monic denominator d (degree n) of multiplicity m, refined in extended precision
// from its rounded value: above degree 4 the root finder rounds to 3 decimals, and fractions built
// on such factors miss the third decimal. Newton's method runs on the (m-1)-th derivative of d,
// where the root is simple; the rounded root stays when the iteration does not settle close by.
std::complex<long double> RefinedRoot(std::complex<long double> z0, int m, const RationalCoeffs& d, int n) {
    std::array<long double, 16> c{};
    for (int k = 0; k <= n; ++k) c[k] = d[k];
    int degree = n;
    // Each pass differentiates once, the coefficient of x^k becoming (k+1) times the next higher
    // one. With m = 2, x^2 - 4x + 4 becomes 2x - 4, whose root 2 is simple.
    for (int j = 1; j < m && degree > 0; ++j, --degree)
        for (int k = 0; k < degree; ++k) c[k] = c[k + 1] * (k + 1);
    if (degree < 1) return z0;
    // Horner's scheme for the value and the derivative in one run. slope has to be updated before
    // v, since it needs the v of the previous step. For 2x - 4 at z = 3 this gives slope 2 and
    // value 2, so the next z is 2.
    auto value = [&](std::complex<long double> z, std::complex<long double>& slope) {
        std::complex<long double> v = c[degree];
        slope = 0;
        for (int k = degree - 1; k >= 0; --k) {
            slope = slope * z + v;
            v = v * z + c[k];
        }
        return v;
    };
    std::complex<long double> z = z0;
    for (int step = 0; step < 60; ++step) {
        std::complex<long double> slope;
        const std::complex<long double> v = value(z, slope);
        if (slope == std::complex<long double>(0)) break;
        const std::complex<long double> dz = v / slope;
        z -= dz;
        // The limit is relative for large roots and absolute near 0, where a purely relative one
        // could not be met.
        if (std::abs(dz) <= 1E-18L * (1 + std::abs(z))) break;
    }
    // Accepted only if finite, within 0.01 of the rounded root and of the same kind: a real start
    // must end on the real axis and a complex one off it. Otherwise the iteration may have run to
    // a neighbouring root, and the factor would no longer match its table entry.
    const bool settled = std::isfinite(static_cast<double>(z.real())) && std::isfinite(static_cast<double>(z.imag())) &&
                         std::abs(z - z0) < 0.01L && (z0.imag() == 0) == (std::fabs(z.imag()) < 1E-9L);
    return settled ? std::complex<long double>(z.real(), z0.imag() == 0 ? 0 : z.imag()) : z0;
}

PolyCoefficients AsDoubles(const RationalCoeffs& c) {
    PolyCoefficients a{};
    for (int k = 0; k <= 14; ++k) a[k] = static_cast<double>(static_cast<long double>(c[k]));
    return a;
}

// An operator at bracket depth 0: the text needs brackets as numerator or denominator.
bool HasTopLevelOperator(const std::string& text) {
    // "(x+1)" gives false, "x*(x+1)" gives true, and a leading minus counts as well. A power sign
    // does not, so "x^2" needs no brackets.
    int depth = 0;
    for (char ch : text) {
        if (ch == '(') ++depth;
        if (ch == ')') --depth;
        if (depth == 0 && (ch == '*' || ch == '+' || ch == '-' || ch == '/')) return true;
    }
    return false;
}

void TooLong() {
    // CalcError is set here, so a caller only has to return false after the message.
    CalcError = true;
    if (WhereX() > 1) WriteLine();
    WriteText(" Expressions are too long!");
    WriteLine();
    PressAnyKey();
}

}  // namespace

long double RoundCoefficient(long double v) {
    // The number of decimals depends on the denominator's degree in the shared model, so that must
    // be set first: 1/3 becomes 0.3333 at degree 3 and 0.333 at degree 5.
    if (std::fabs(v) >= 20000) return v;
    if (Rational.DenominatorDegree <= 4) return Round(v * 10000) / 10000.0L;
    return Round(v * 1000) / 1000.0L;
}

long double EvalRealPolynomial(long double x, const RationalCoeffs& c, int n) {
    // A degree of -1 stands for no polynomial at all; DividePolynomials leaves it after a division
    // by a constant.
    if (n < 0) return 0;
    long double s = c[n];
    for (int i = 1; i <= n; ++i) s = s * x + static_cast<long double>(c[n - i]);
    return s;
}

void GroupRootsIntoFactors(int n) {
    RationalModel& r = Rational;
    // Multiplicities restart at 1 because a new factor below writes only its value, and a repeated
    // one adds to what is there.
    for (int k = 1; k <= 15; ++k) {
        r.RealPoleTable[k].Multiplicity = 1;
        r.QuadFactorTable[k].Multiplicity = 1;
    }
    int reals = 0, quads = 0;
    RootList& z = r.Roots;
    for (int i = 1; i <= n; ++i) {
        // Imaginary parts below 0.001 count as rounding noise. A real root is compared only with
        // the pole recorded last, so equal roots must follow each other in the list: 1, 1, 2 gives
        // pole 1 twice and pole 2 once.
        if (std::fabs(z[i].Im) < 0.001) {
            if (reals > 0 && std::fabs(z[i].Re - static_cast<long double>(r.RealPoleTable[reals].Value)) < 0.001) {
                r.RealPoleTable[reals].Multiplicity = static_cast<long double>(r.RealPoleTable[reals].Multiplicity) + 1;
            } else {
                ++reals;
                r.RealPoleTable[reals].Value = z[i].Re;
            }
            continue;
        }
        // The partner of a complex root is its conjugate; it is brought next to it when two
        // pairs of the same real part are interleaved.
        for (int j = i + 1; j <= n; ++j) {
            if (std::fabs(z[j].Re - z[i].Re) < 0.001 && std::fabs(z[j].Im + z[i].Im) < 0.001) {
                // The conjugate must stand at i + 1, because the loop skips that entry as the
                // partner; otherwise it would drop a root of another pair.
                if (j != i + 1) std::swap(z[j], z[i + 1]);
                break;
            }
        }
        // (x - z)(x - conjugate of z) is x^2 - 2 Re(z) x + |z|^2, so the pair 2 + 3i, 2 - 3i gives
        // P = -4 and Q = 13.
        long double P = -2.0L * z[i].Re;
        long double Q = static_cast<long double>(z[i].Re) * z[i].Re + static_cast<long double>(z[i].Im) * z[i].Im;
        if (quads > 0 && std::fabs(P - static_cast<long double>(r.QuadFactorTable[quads].P)) < 0.001 &&
            std::fabs(Q - static_cast<long double>(r.QuadFactorTable[quads].Q)) < 0.001) {
            r.QuadFactorTable[quads].Multiplicity = static_cast<long double>(r.QuadFactorTable[quads].Multiplicity) + 1;
        } else {
            ++quads;
            r.QuadFactorTable[quads].P = P;
            r.QuadFactorTable[quads].Q = Q;
        }
        ++i;  // the partner
    }
    r.RealRootCount = static_cast<uint8_t>(reals);
    r.ComplexPairCount = static_cast<uint8_t>(quads);
}

void SortAndMergeFactors() {
    RationalModel& r = Rational;
    auto& t = r.RealPoleTable;
    if (r.RealRootCount >= 2) {
        // A sort by exchange that merges equal poles on the way. Poles 3, 1, 3 first become 1, 3,
        // 3, then 1 and a double 3. Equality is exact here, unlike the 0.001 used for grouping
        // roots.
        for (int i = 1; i <= r.RealRootCount; ++i)
            for (int j = i + 1; j <= r.RealRootCount; ++j) {
                // A loop rather than a single test: closing the gap brings a new entry to place j,
                // which may be equal again. The count shrinks with it, so j is checked against it
                // anew.
                while (j <= r.RealRootCount && static_cast<long double>(t[j].Value) == static_cast<long double>(t[i].Value)) {
                    t[i].Multiplicity = static_cast<long double>(t[i].Multiplicity) + static_cast<long double>(t[j].Multiplicity);
                    for (int k = j; k < r.RealRootCount; ++k) t[k] = t[k + 1];
                    --r.RealRootCount;
                }
                if (j <= r.RealRootCount && static_cast<long double>(t[j].Value) < static_cast<long double>(t[i].Value)) {
                    // Entry 15 of the table serves as the swap cell and loses its content.
                    t[15] = t[i];
                    t[i] = t[j];
                    t[j] = t[15];
                }
            }
    }
    auto& q = r.QuadFactorTable;
    if (r.ComplexPairCount >= 2) {
        // Quadratic factors are only merged, when both P and Q agree; their order stays as it is.
        for (int i = 1; i <= r.ComplexPairCount; ++i)
            for (int j = i + 1; j <= r.ComplexPairCount; ++j)
                while (j <= r.ComplexPairCount && static_cast<long double>(q[j].P) == static_cast<long double>(q[i].P) &&
                       static_cast<long double>(q[j].Q) == static_cast<long double>(q[i].Q)) {
                    q[i].Multiplicity = static_cast<long double>(q[i].Multiplicity) + static_cast<long double>(q[j].Multiplicity);
                    for (int k = j; k < r.ComplexPairCount; ++k) q[k] = q[k + 1];
                    --r.ComplexPairCount;
                }
    }
}

void ExpandFactorProduct() {
    RationalModel& r = Rational;
    int degree = 0;
    for (int i = 1; i <= r.RealRootCount; ++i) degree += Mult(r.RealPoleTable[i].Multiplicity);
    for (int i = 1; i <= r.ComplexPairCount; ++i) degree += 2 * Mult(r.QuadFactorTable[i].Multiplicity);
    // The coefficient arrays end at x^15. Factors beyond that are left out by the tests on d in
    // the loops below.
    if (degree > 15) degree = 15;
    r.DenominatorDegree = static_cast<uint8_t>(degree);
    std::array<long double, 17> c{};
    // Filling with 1 supplies the leading coefficient in advance: when the product grows to degree
    // d + 1, c[d + 1] already holds its 1.
    for (int k = 0; k <= degree; ++k) c[k] = 1;
    int d = 0;
    for (int i = 1; i <= r.RealRootCount; ++i) {
        long double a = r.RealPoleTable[i].Value;
        for (int u = 0; u < Mult(r.RealPoleTable[i].Multiplicity) && d < degree; ++u) {
            // Multiplies by (x - a) in place. k runs downwards because c[k - 1] must still be the
            // old value. Poles 2 and 3 give first -2, 1 and then 6, -5, 1, that is x^2 - 5x + 6.
            for (int k = d; k >= 1; --k) c[k] = c[k - 1] - a * c[k];
            c[0] = -a * c[0];
            ++d;
        }
    }
    for (int i = 1; i <= r.ComplexPairCount; ++i) {
        long double P = r.QuadFactorTable[i].P, Q = r.QuadFactorTable[i].Q;
        for (int u = 0; u < Mult(r.QuadFactorTable[i].Multiplicity) && d + 2 <= degree; ++u) {
            // The product so far has no term of this power, so the 1 filled in beforehand must go
            // before the loop reads it. The leading 1 of the new product is the one at d + 2.
            c[d + 1] = 0;
            for (int k = d + 1; k >= 2; --k) c[k] = c[k - 2] + P * c[k - 1] + Q * c[k];
            c[1] = c[0] * P + Q * c[1];
            c[0] = Q * c[0];
            d += 2;
        }
    }
    for (int k = 0; k <= 15; ++k) r.DenominatorCoeffs[k] = k <= degree ? c[k] : 0;
}

void DividePolynomials() {
    RationalModel& r = Rational;
    const int dd = r.DenominatorDegree;
    std::array<long double, 16> rem{}, quo{};
    for (int k = 0; k < 16; ++k) rem[k] = r.RemainderCoeffs[k];
    int rd = r.RemainderDegree;
    // Long division from the top. (x^2 + 3x + 5) / (x + 1) first gives quotient term x and leaves
    // 2x + 5, then gives 2 and leaves 3. RemainderCoeffs is the dividend on entry and the
    // remainder on exit.
    while (rd >= dd) {
        int s = rd - dd;
        quo[s] = rem[rd] / static_cast<long double>(r.DenominatorCoeffs[dd]);
        for (int k = 1; k <= dd; ++k) rem[rd - k] -= quo[s] * static_cast<long double>(r.DenominatorCoeffs[dd - k]);
        // Set rather than computed, so no rounding residue stays in a term that has been divided
        // away.
        rem[rd] = 0;
        --rd;
    }
    while (rd > 0 && rem[rd] == 0) --rd;
    for (int k = 0; k < 16; ++k) {
        r.RemainderCoeffs[k] = rem[k];
        r.QuotientCoeffs[k] = quo[k];
    }
    // A zero remainder keeps degree 0 after a divisor with x in it; after a constant divisor the
    // degree is -1.
    r.RemainderDegree = static_cast<int8_t>(rd);
}

bool SolveLinearSystemFullPivot(FractionMatrix a, FractionVector b, int n, FractionVector& solution) {
    std::array<std::array<long double, 16>, 16> m{};
    std::array<long double, 16> rhs{};
    std::array<int, 16> column{};  // column[k]: the unknown that column k stands for
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m[i][j] = a[i][j];
        rhs[i] = b[i];
        column[i] = i;
    }
    bool regular = true;
    for (int i = 1; i <= n - 1; ++i) {
        int pr = i, pc = i;
        long double best = -1;
        for (int row = i; row <= n; ++row)
            for (int col = i; col <= n; ++col)
                if (std::fabs(m[row][col]) > best) {
                    best = std::fabs(m[row][col]);
                    pr = row;
                    pc = col;
                }
        // Whole columns are exchanged, finished rows included, because back substitution reads
        // those rows in the new order. column records which unknown moved where.
        for (int row = 1; row <= n; ++row) std::swap(m[row][i], m[row][pc]);
        std::swap(column[i], column[pc]);
        std::swap(m[i], m[pr]);
        std::swap(rhs[i], rhs[pr]);
        // The pivot is the largest entry left, so a 0 here means that the whole remaining block is
        // 0.
        if (m[i][i] == 0) {
            regular = false;
            continue;
        }
        for (int row = i + 1; row <= n; ++row) {
            // With the largest entry as pivot, f never exceeds 1 in magnitude, which keeps
            // rounding errors from growing through the factors.
            long double f = m[row][i] / m[i][i];
            if (f == 0) continue;
            for (int col = i; col <= n; ++col) m[row][col] -= f * m[i][col];
            rhs[row] -= f * rhs[i];
        }
    }
    std::array<long double, 16> x{};
    for (int i = n; i >= 1; --i) {
        long double s = rhs[i];
        for (int j = i + 1; j <= n; ++j) s -= m[i][j] * x[j];
        // The elimination stops at row n - 1, so the last pivot is tested only here.
        if (m[i][i] == 0) {
            regular = false;
            x[i] = 0;
        } else {
            x[i] = s / m[i][i];
        }
    }
    // Undoes the column exchanges: x[i] belongs to the unknown that ended up in column i.
    for (int i = 1; i <= n; ++i) solution[column[i]] = x[i];
    return regular;
}

void ComputeFractionCoefficients() {
    RationalModel& r = Rational;
    const int n = r.DenominatorDegree;
    // Slots 1 to n hold the coefficients in a fixed order: for each real pole the powers 1 up to
    // its multiplicity, then for each quadratic factor and power the x coefficient followed by the
    // constant. BuildPartialFractionText relies on the stored result, so every loop below must
    // keep to this order.
    std::array<bool, 16> known{};
    std::array<long double, 16> coeff{};
    // The factors refined from the rounded roots; the tables keep the values that are shown.
    std::array<long double, 16> pole{}, quadP{}, quadQ{};
    for (int i = 1; i <= r.RealRootCount; ++i)
        pole[i] = RefinedRoot(static_cast<long double>(r.RealPoleTable[i].Value), Mult(r.RealPoleTable[i].Multiplicity),
                              r.DenominatorCoeffs, n).real();
    for (int i = 1; i <= r.ComplexPairCount; ++i) {
        const long double P = r.QuadFactorTable[i].P, Q = r.QuadFactorTable[i].Q;
        // Rounded P and Q can make the radicand slightly negative; it is then taken as 0, and the
        // factor keeps its table values instead of being refined.
        const long double re = -P / 2, im = std::sqrt(std::max(Q - re * re, 0.0L));
        const std::complex<long double> z =
            im > 0 ? RefinedRoot({re, im}, Mult(r.QuadFactorTable[i].Multiplicity), r.DenominatorCoeffs, n)
                   : std::complex<long double>(re, im);
        // std::norm is the squared magnitude, so P and Q come from the refined root by the same
        // formulas as in GroupRootsIntoFactors.
        quadP[i] = im > 0 ? -2 * z.real() : P;
        quadQ[i] = im > 0 ? std::norm(z) : Q;
    }
    // Cover-up for the highest power of every real pole.
    int c = 0;
    for (int i = 1; i <= r.RealRootCount; ++i) {
        long double a = pole[i];
        // c moves to the slot of this pole's highest power; multiplicities 2 and 1 give slots 2
        // and 3.
        c += Mult(r.RealPoleTable[i].Multiplicity);
        // The remainder at the pole divided by all other factors there. The denominator's leading
        // coefficient does not appear, so it must already be 1. For (3x + 5)/(x - 1)^2 the
        // coefficient of the square is 3 + 5 = 8.
        long double A = EvalRealPolynomial(a, r.RemainderCoeffs, r.RemainderDegree);
        for (int j = 1; j <= r.RealRootCount; ++j)
            if (j != i) A /= std::pow(a - pole[j], Mult(r.RealPoleTable[j].Multiplicity));
        for (int j = 1; j <= r.ComplexPairCount; ++j) {
            long double q = a * a + quadP[j] * a + quadQ[j];
            A /= std::pow(q, Mult(r.QuadFactorTable[j].Multiplicity));
        }
        if (c >= 1 && c <= 15) {
            coeff[c] = A;
            known[c] = true;
        }
    }
    // One coefficient per real pole is known by now; the rest need as many equations, each from
    // one sample point.
    const int unknowns = n - r.RealRootCount;
    if (unknowns > 0) {
        FractionMatrix m{};
        FractionVector rhs{}, solution{};
        // Samples start at -3 and go up by 1. One that meets a real pole moves on, because D and x
        // - a are both 0 there.
        long double x = -4;
        for (int t = 1; t <= unknowns; ++t) {
            x += 1;
            for (int i = 1; i <= r.RealRootCount; ++i)
                if (std::fabs(x - static_cast<long double>(r.RealPoleTable[i].Value)) < 1E-4) x += 1;
            // The equation is multiplied by D, so its right side is simply the remainder at x. In
            // the example above, x = -3 gives D = 16 and right = -4; the known 8 turns right into
            // -12, the column entry is 16 / -4 = -4, and the missing coefficient is 3.
            long double D = EvalRealPolynomial(x, r.DenominatorCoeffs, n);
            long double right = EvalRealPolynomial(x, r.RemainderCoeffs, r.RemainderDegree);
            int col = 0, k = 0;
            for (int i = 1; i <= r.RealRootCount; ++i) {
                long double a = pole[i];
                int mult = Mult(r.RealPoleTable[i].Multiplicity);
                for (int v = 1; v <= mult; ++v) {
                    // k counts all coefficients, col only the unknown ones. The solution is put
                    // back by the same rule, so both must advance together.
                    ++k;
                    long double value = D / std::pow(x - a, v);
                    if (known[k])
                        right -= value * coeff[k];
                    else
                        m[t][++col] = value;
                }
            }
            for (int i = 1; i <= r.ComplexPairCount; ++i) {
                long double q = x * x + quadP[i] * x + quadQ[i];
                for (int v = 1; v <= Mult(r.QuadFactorTable[i].Multiplicity); ++v) {
                    long double value = D / std::pow(q, v);
                    // The numerator over a quadratic power is linear, so each power takes two
                    // unknowns.
                    m[t][++col] = value * x;
                    m[t][++col] = value;
                    k += 2;
                }
            }
            rhs[t] = right;
        }
        SolveLinearSystemFullPivot(m, rhs, unknowns, solution);
        int u = 0;
        for (int k = 1; k <= n; ++k)
            if (!known[k]) coeff[k] = solution[++u];
    }
    // Rounding waits until the system is solved, since rounded known coefficients would spoil its
    // right sides.
    for (int k = 0; k <= 15; ++k) r.FractionCoefficients[k] = (k >= 1 && k <= n) ? RoundCoefficient(coeff[k]) : 0;
    for (int i = 1; i <= r.ComplexPairCount; ++i) {
        r.QuadFactorTable[i].P = RoundCoefficient(quadP[i]);
        r.QuadFactorTable[i].Q = RoundCoefficient(quadQ[i]);
    }
}

void ComputeRationalFunction() {
    // On a failure no page is drawn.
    if (ComputeRationalModel()) ShowRationalResults();
}

bool ComputeRationalModel() {
    RationalModel& r = Rational;
    TidyFormulaText(r.NumeratorInput);
    TidyFormulaText(r.DenominatorInput);
    CompileFormula("PQX", r.NumeratorInput, r.NumeratorCode);
    CompileFormula("PQX", r.DenominatorInput, r.DenominatorCode);
    CalcError = false;
    // In product form the pole tables are kept as they stand, and the root search below is
    // skipped.
    if (!r.ProductForm) {
        // Poles of an earlier function must not stay in the tables.
        r.RealRootCount = 0;
        r.ComplexPairCount = 0;
    }
    if (r.DenominatorDegree > 0 && !r.ProductForm) {
        FindPolynomialRoots(r.DenominatorDegree, AsDoubles(r.DenominatorCoeffs), r.Roots);
        if (CalcError) return false;
        GroupRootsIntoFactors(r.DenominatorDegree);
    }
    // Without a denominator the roots wanted are those of the numerator; they stay in Roots and
    // are not grouped into the pole tables.
    if (r.NoDenominator && !r.ProductForm && r.NumeratorDegree > 0) {
        FindPolynomialRoots(r.NumeratorDegree, AsDoubles(r.NumeratorCoeffs), r.Roots);
        if (CalcError) return false;
    }
    // L is copied before the loops because the second one overwrites the leading coefficient.
    // Dividing both polynomials by it leaves the function unchanged: (4x + 2)/(2x - 6) becomes (2x
    // + 1)/(x - 3).
    const long double L = r.DenominatorCoeffs[r.DenominatorDegree];
    for (int k = 0; k <= 15; ++k)
        r.NormalizedNumerator[k] = k <= r.NumeratorDegree ? static_cast<long double>(r.NumeratorCoeffs[k]) / L : 0;
    for (int k = 0; k <= r.DenominatorDegree; ++k) r.DenominatorCoeffs[k] = static_cast<long double>(r.DenominatorCoeffs[k]) / L;
    r.RemainderDegree = static_cast<int8_t>(r.NumeratorDegree);
    // The remainder starts as the whole numerator. If its degree is below the denominator's, no
    // division follows and it is already the remainder the fractions need.
    r.RemainderCoeffs = r.NormalizedNumerator;
    r.RemainderText.clear();
    if (!r.NoDenominator) {
        std::string numerator = r.NumeratorInput;
        if (HasTopLevelOperator(numerator)) numerator = "(" + numerator + ")";
        TidyFormulaText(numerator);
        if (r.DenominatorInput.size() + numerator.size() > 250) {
            TooLong();
            return false;
        }
        if (HasTopLevelOperator(r.DenominatorInput))
            r.RationalText = numerator + "/(" + r.DenominatorInput + ")";
        else
            r.RationalText = numerator + "/" + r.DenominatorInput;
    }
    r.QuotientDegree = static_cast<int8_t>(r.RemainderDegree - r.DenominatorDegree);
    r.QuotientText.clear();
    for (auto& q : r.QuotientCoeffs) q = 0;
    if (r.QuotientDegree >= 0) {
        DividePolynomials();
        PolynomialText(r.QuotientCoeffs, r.QuotientDegree, r.QuotientText);
        if (!CalcError) PolynomialText(r.DenominatorCoeffs, r.DenominatorDegree, r.DenominatorText);
        if (CalcError) {
            TooLong();
            return false;
        }
        // Degree -1 after a constant denominator means there is no remainder to write.
        if (r.RemainderDegree >= 0) {
            std::string rem;
            PolynomialText(r.RemainderCoeffs, r.RemainderDegree, rem);
            if (CalcError) {
                TooLong();
                return false;
            }
            r.RemainderText = "(" + rem + ")";
            TidyFormulaText(r.RemainderText);
        }
    }
    if (!r.NoDenominator) {
        if (r.DenominatorDegree > 0) {
            ComputeFractionCoefficients();
        } else {
            r.RealRootCount = 0;
            r.ComplexPairCount = 0;
        }
        BuildPartialFractionText();
    }
    r.RationalMenuChoice = 2;
    BuildAntiderivativeText();
    // The chapter menu refuses the items that need a function while CalcError is set, so it must
    // be clear once the model is complete.
    CalcError = false;
    return true;
}
