// Principal-axis transformation and classification of conics and quadrics.
#include "chapters/linalg/quadrics.h"

#include <cmath>
#include <string>
#include <utility>

#include "shell/number_format.h"

namespace {

using Extended = long double;

// Rounds to the given number of decimals (Round halves to even). A value too large for the
// scaled integer keeps its digits: at that size the rounding changes nothing a double holds.
double RoundDecimals(double v, Extended scale) {
    const Extended scaled = v * scale;
    if (!(std::fabs(scaled) < 9E18L)) return v;
    return static_cast<double>(static_cast<Extended>(Round(scaled)) / scale);
}

void SwapColumns(EigenMatrix& R, int n, int a, int b) {
    for (int i = 1; i <= n; ++i) std::swap(R[i][a], R[i][b]);
}

// Column j := column j - t * column k.
void SubtractColumn(EigenMatrix& R, int n, int j, int k, Extended t) {
    for (int i = 1; i <= n; ++i) R[i][j] = static_cast<double>(R[i][j] - t * R[i][k]);
}

// (a.b)/(a.a) as a 6-byte real; 0 for a zero column a, which has nothing to take away.
Real48 ProjectionFactor(const LinAlgModel& Model, int a, int b) {
    const Extended aa = ColumnDotProduct(Model, a, a);
    if (aa == 0) return Real48(0);
    return Real48(static_cast<Extended>(ColumnDotProduct(Model, a, b)) / aa);
}

// A column that is still zero after Gram-Schmidt (a double eigenvalue with a single eigenvector)
// cannot be normalised: it gets the first unit vector that is independent of the other columns,
// made orthogonal to them.
void CompleteZeroColumn(LinAlgModel& Model, int n, int j) {
    EigenMatrix& R = Model.RotationMatrix;
    for (int e = 1; e <= n; ++e) {
        for (int i = 1; i <= n; ++i) R[i][j] = i == e ? 1 : 0;
        for (int k = 1; k <= n; ++k) {
            if (k == j) continue;
            const Extended kk = ColumnDotProduct(Model, k, k);
            if (kk > 0) SubtractColumn(R, n, j, k, static_cast<Extended>(ColumnDotProduct(Model, k, j)) / kk);
        }
        const Extended length = std::sqrt(static_cast<Extended>(ColumnDotProduct(Model, j, j)));
        if (length > 0.5L) {
            for (int i = 1; i <= n; ++i) R[i][j] = static_cast<double>(R[i][j] / length);
            return;
        }
    }
}

// Removes every "1*" at the start of Text or right after '+' or '-'.
std::string DropUnitFactors(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool atTermStart = out.empty() || out.back() == '+' || out.back() == '-';
        if (atTermStart && text[i] == '1' && i + 1 < text.size() && text[i + 1] == '*') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// 1-based position of the first c in Text, 0 when there is none.
size_t Pos(char c, const std::string& text) {
    const size_t p = text.find(c);
    return p == std::string::npos ? 0 : p + 1;
}

std::string ClassName(int n, double l1, double l2, double l3, double d2, double d3, double b) {
    if (n == 2) {
        if (l2 == 0) {
            if (d2 != 0) return "parabola";
            if (b == 0) return "straight line";
            return b < 0 ? "two parallel straight lines" : "void set";
        }
        if (b == 0) return l2 < 0 ? "two intersecting lines" : "point";
        if (l2 < 0) return "hyperbola";
        if (b > 0) return "void set";
        return l2 == l1 ? "circle" : "ellipse";
    }
    if (l2 == 0 && l3 == 0) {
        if (std::fabs(d2) + std::fabs(d3) != 0) return "parabolic cylinder";
        if (b < 0) return "two parallel planes";
        return b == 0 ? "plane" : "void set";
    }
    if (l2 != 0 && l3 == 0) {
        if (d3 != 0) return l2 < 0 ? "hyperbolic paraboloid" : "elliptic paraboloid";
        if (b == 0) return l2 > 0 ? "straight line" : "two intersecting planes";
        if (l2 < 0) return "hyperbolic cylinder";
        return b > 0 ? "void set" : "elliptic cylinder";
    }
    if (l2 != 0 && l3 != 0) {
        const bool bothPositive = l2 > 0 && l3 > 0;
        if (b == 0) return bothPositive ? "point" : "cone";
        if (bothPositive) {
            if (b > 0) return "void set";
            return l1 == l2 && l2 == l3 ? "sphere" : "ellipsoid";
        }
        return static_cast<Extended>(l2) * l3 * b > 0 ? "hyperboloid of one sheet" : "hyperboloid of two sheets";
    }
    return "";  // lambda2 = 0 with lambda3 != 0: no class
}

}  // namespace

Real48 ColumnDotProduct(const LinAlgModel& Model, int j, int k) {
    const EigenMatrix& R = Model.RotationMatrix;
    Real48 sum = 0;
    for (int i = 1; i <= Model.ColumnCount; ++i)
        sum = Real48(static_cast<Extended>(sum) + static_cast<Extended>(R[i][j]) * R[i][k]);
    return sum;
}

void BuildPrincipalAxes(LinAlgModel& Model) {
    const int n = Model.ColumnCount;
    auto& lambda = Model.RightSide;
    EigenMatrix& R = Model.RotationMatrix;
    const auto& ev = Eigen.Eigenvalues;
    const auto& mult = Eigen.Multiplicity;

    // Eigenvalues repeated by multiplicity.
    lambda[1] = ev[1].Re;
    lambda[2] = mult[1] >= 2 ? lambda[1] : ev[2].Re;
    if (n == 3) {
        if (mult[1] == 3) lambda[3] = lambda[1];
        else if (mult[1] == 2) lambda[3] = ev[2].Re;
        else if (mult[2] == 2) lambda[3] = lambda[2];
        else lambda[3] = ev[3].Re;
    }

    if (Eigen.WholeSpace) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) R[i][j] = i == j ? 1 : 0;
        return;
    }

    for (int j = 1; j <= n; ++j) lambda[j] = RoundDecimals(lambda[j], 100000.0L);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) R[i][j] = Eigen.Eigenvectors[j][1][i].Re;
    auto setColumn = [&](int column, int k, int v) {
        for (int i = 1; i <= n; ++i) R[i][column] = Eigen.Eigenvectors[k][v][i].Re;
    };
    if (mult[1] == 3) setColumn(3, 1, 3);
    if (mult[1] >= 2) setColumn(2, 1, 2);
    if (n == 3 && mult[1] == 2) setColumn(3, 2, 1);
    if (n == 3 && mult[2] == 2) setColumn(3, 2, 2);

    // Zero eigenvalues go last, their axes with them.
    auto zeroFirst = [&](int a, int b) {
        if (lambda[b] != 0 && lambda[a] == 0) {
            std::swap(lambda[a], lambda[b]);
            SwapColumns(R, n, a, b);
        }
    };
    zeroFirst(1, 2);
    if (n == 3) {
        zeroFirst(2, 3);
        zeroFirst(1, 2);
    }

    // With a single non-zero eigenvalue the two free axes are turned so that the linear term
    // lies along the third one only.
    if (n == 3 && lambda[2] == 0 && lambda[3] == 0 &&
        std::fabs(lambda[7]) + std::fabs(lambda[8]) + std::fabs(lambda[9]) > 1E-5) {
        for (int i = 1; i <= 3; ++i) R[i][5] = Model.RightSide[6 + i];
        const Extended s35 = ColumnDotProduct(Model, 3, 5);
        const Extended s25 = ColumnDotProduct(Model, 2, 5);
        if (RoundDecimals(static_cast<double>(s35), 100000.0L) != 0 &&
            RoundDecimals(static_cast<double>(s25), 100000.0L) != 0)
            SubtractColumn(R, n, 2, 3, s25 / s35);
    }

    // Gram-Schmidt with factors rounded to 6-byte reals.
    const Real48 t = ProjectionFactor(Model, 1, 2);
    SubtractColumn(R, n, 2, 1, t);
    if (n == 3) {
        const Real48 t1 = ProjectionFactor(Model, 1, 3);
        const Real48 t2 = ProjectionFactor(Model, 2, 3);
        for (int i = 1; i <= 3; ++i)
            R[i][3] = static_cast<double>(R[i][3] - static_cast<Extended>(t1) * R[i][1] -
                                          static_cast<Extended>(t2) * R[i][2]);
    }

    for (int j = 1; j <= n; ++j) {
        const Extended length = std::sqrt(static_cast<Extended>(ColumnDotProduct(Model, j, j)));
        if (length == 0) continue;
        for (int i = 1; i <= n; ++i) R[i][j] = static_cast<double>(R[i][j] / length);
    }
    for (int j = 1; j <= n; ++j)
        if (static_cast<Extended>(ColumnDotProduct(Model, j, j)) < 0.25L) CompleteZeroColumn(Model, n, j);
}

void ClassifyQuadric(LinAlgModel& Model) {
    const int n = Model.ColumnCount;
    auto& c = Model.RightSide;  // lambda 1..3, d 4..6, a7..a9, b
    EigenMatrix& R = Model.RotationMatrix;

    if (c[1] < 0)
        for (int i = 1; i <= 10; ++i) c[i] = -c[i];

    // A proper rotation: determinant +1.
    Extended det;
    if (n == 2) {
        det = static_cast<Extended>(R[1][1]) * R[2][2] - static_cast<Extended>(R[1][2]) * R[2][1];
    } else {
        det = static_cast<Extended>(R[1][3]) * (static_cast<Extended>(R[2][1]) * R[3][2] - static_cast<Extended>(R[3][1]) * R[2][2]) -
              static_cast<Extended>(R[2][3]) * (static_cast<Extended>(R[1][1]) * R[3][2] - static_cast<Extended>(R[3][1]) * R[1][2]) +
              static_cast<Extended>(R[3][3]) * (static_cast<Extended>(R[1][1]) * R[2][2] - static_cast<Extended>(R[2][1]) * R[1][2]);
    }
    if (static_cast<Extended>(Real48(det)) < 0)
        for (int i = 1; i <= n; ++i) R[i][1] = -R[i][1];

    // The linear terms in the rotated coordinates.
    for (int j = 1; j <= n; ++j) {
        Extended d = static_cast<Extended>(c[7]) * R[1][j] + static_cast<Extended>(c[8]) * R[2][j];
        if (n == 3) d += static_cast<Extended>(c[9]) * R[3][j];
        c[3 + j] = static_cast<double>(d);
    }
    // Completing squares where the axis has a square term.
    for (int j = 1; j <= n; ++j) {
        if (std::fabs(static_cast<Extended>(c[j]) * c[3 + j]) > 1E-5L) {
            c[10] = static_cast<double>(c[10] - static_cast<Extended>(c[3 + j]) * c[3 + j] / (4 * static_cast<Extended>(c[j])));
            c[3 + j] = 0;
        }
    }
    for (int i = 1; i <= 10; ++i) c[i] = RoundDecimals(c[i], 10000.0L);
    Extended linear = std::fabs(c[4]) + std::fabs(c[5]);
    if (n == 3) linear += std::fabs(c[6]);
    if (linear > 0) c[10] = 0;  // a shift along the linear term's axis absorbs the constant

    Model.QuadricClass.clear();
    if (c[1] != 0) {
        const Extended l1 = c[1];
        for (int i = 1; i <= 10; ++i) c[i] = static_cast<double>(c[i] / l1);
        c[1] = 1;

        std::string text = NumberToText(c[1]) + "*x^2";
        auto term = [&](double v, const char* suffix) {
            const std::string t = NumberToText(v);
            if (t == "0") return;
            if (t[0] != '-') text += "+";
            text += t + suffix;
        };
        term(c[2], "*y^2");
        if (n == 3) term(c[3], "*z^2");
        term(c[4], "*x");
        term(c[5], "*y");
        if (n == 3) term(c[6], "*z");
        term(c[10], "");
        Model.NormalFormText = DropUnitFactors(text).substr(0, 255);
        Model.QuadricClass = ClassName(n, c[1], c[2], n == 3 ? c[3] : 0, c[5], n == 3 ? c[6] : 0, c[10]);
    } else {
        // Every eigenvalue rounded away: nothing left to classify.
        Model.NormalFormText = "0";
    }
    Model.InputLines[11] = Model.NormalFormText;
    Model.CharPolyText = QuadricEquationText(Model);
}

std::string QuadricEquationText(const LinAlgModel& Model) {
    static const char* const names[] = {"", "x^2", "y^2", "z^2", "x*y", "x*z", "y*z", "x", "y", "z"};
    std::string text;
    bool first = true;
    for (int i = 1; i <= 10; ++i) {
        std::string t = Model.InputLines[i];
        if (t.empty() || t == "0") continue;
        if (Pos('-', t) + Pos('+', t) > 1) t = "(" + t + ")";
        if (!first && t[0] != '+' && t[0] != '-') t = "+" + t;
        if (i <= 9) t += std::string("*") + names[i];
        text += t;
        first = false;
    }
    text += " =0";
    return DropUnitFactors(text).substr(0, 255);
}
