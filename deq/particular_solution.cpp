// Particular solution of one right-side summand and the linear solver of the exact flow.
#include "deq/particular_solution.h"
#include <cmath>
#include "deq/deq_program.h"
#include "deq/general_solution.h"
#include "deq/right_side.h"
#include "numeric/poly_roots.h"
#include "shell/number_format.h"

// Computes a particular solution for a right-side summand and keeps it both as coefficients and as
// display text. FindParticularSolution compares the summand's exponent and frequency with the
// stored roots to get the resonance order, turns the equation into a small linear system and hands
// that to SolveLinearEquations. The solved numbers go into ParticularCoefficients and are then
// written as text, which the string helpers tidy. The roots, CharPolyCoefficients and the
// summand's values must be current before the call. Success travels through the shared flags
// ResultsValid and GeneralSolutionValid.
std::array<uint8_t, 4> ResonanceOrder{};
std::array<std::string, 4> ParticularTexts;
std::array<FormulaCode, 4> ParticularCodes;
std::array<std::array<Real48, 22>, 4> ParticularCoefficients{};
ConstantsMatrixType ConstantsMatrix{};
ConstantsVector ConstantsRightSide{};
// FindParticularSolution leaves its unknowns here: entries 1..d+1 belong to the cos polynomial,
// d+2..2d+2 to the sin polynomial, lowest power first. The next call overwrites them.
ConstantsVector ConstantValues{};

namespace {

long double R(Real48 v) { return static_cast<long double>(v); }

// Rewrites Text until Rule changes nothing more.
template <typename Rule>
void Repeat(std::string& text, Rule rule) {
    while (rule(text)) {
    }
}

bool ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// A bracket that holds only digits and '.' loses its brackets.
bool DropNumberBrackets(std::string& w) {
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] != '(') continue;
        size_t j = i + 1;
        while (j < w.size() && IsDigitOrPoint(w[j])) ++j;
        // At least one character must lie inside, so an empty pair stays. (3)*x becomes 3*x, but
        // (-3) keeps its brackets because the sign stops the scan.
        if (j > i + 1 && j < w.size() && w[j] == ')') {
            w.erase(j, 1);
            w.erase(i, 1);
            return true;
        }
    }
    return false;
}

// One pass: brackets without '+' or '-' inside go unless a function letter, 'E' or '^' precedes.
void DropPlainBrackets(std::string& w) {
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] != '(') continue;
        // A bracket after a small letter is taken for a function argument, so exp(2*x) keeps its
        // brackets.
        if (i > 0 && (w[i - 1] == 'E' || w[i - 1] == '^' || (w[i - 1] >= 'a' && w[i - 1] <= 'z'))) continue;
        int depth = 0;
        size_t j = i;
        bool sign = false;
        for (; j < w.size(); ++j) {
            if (w[j] == '(') ++depth;
            else if (w[j] == ')') {
                if (--depth == 0) break;
            } else if (w[j] == '+' || w[j] == '-') sign = true;
        }
        if (j >= w.size() || sign) continue;
        w.erase(j, 1);
        w.erase(i, 1);
        // The erased bracket moved the next character to position i, so that position is looked at
        // again. At i = 0 the unsigned value wraps and the loop's ++i brings it back to 0.
        --i;
    }
}

void DropUnitFactors(std::string& w) {
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        // The character before must be a bracket or an operator; otherwise 11*x would turn into
        // 1x.
        if (w[i] == '1' && w[i + 1] == '*' && i > 0 &&
            (w[i - 1] == '(' || w[i - 1] == '*' || w[i - 1] == '+' || w[i - 1] == '-')) {
            w.erase(i, 2);
            --i;
        }
    }
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        // The character after is checked for the same reason: *12 and *1.5 must not lose their
        // first digit.
        if (w[i] == '*' && w[i + 1] == '1' &&
            (i + 2 == w.size() || w[i + 2] == ')' || w[i + 2] == '*' || w[i + 2] == '+' || w[i + 2] == '-')) {
            w.erase(i, 2);
            --i;
        }
    }
}

void TidyParticularText(std::string& w) {
    bool changed = true;
    // Every replacement in this loop shortens the text, so it ends. It starts over after a change
    // because one removal can create the next pair: (++x becomes (+x and then (x.
    while (changed) {
        changed = false;
        for (const char* pair : {"+*", "-*"})
            while (ReplaceFirst(w, pair, std::string(1, pair[0]))) changed = true;
        for (const char* pair : {"+-", "++", "+)"})
            while (ReplaceFirst(w, pair, pair + 1)) changed = true;
        while (ReplaceFirst(w, "(+", "(")) changed = true;
        while (DropNumberBrackets(w)) changed = true;
    }
    for (int pass = 0; pass < 2; ++pass) {
        DropPlainBrackets(w);
        DropUnitFactors(w);
    }
    // A cos part is written with a trailing plus for the sin part; when no sin part follows, that
    // plus ends the text and goes here.
    if (!w.empty() && w.back() == '+') w.pop_back();
    if (!w.empty() && w.back() == '*') w += "0";
}

// The argument text of cos or sin: "x)", "-x)" or B followed by "*x)".
std::string FrequencyArgument(const std::string& b) {
    if (b == "1") return "x)";
    if (b == "-1") return "-x)";
    return b + "*x)";
}

// "T*x" with the unit forms, and the power e.
std::string PowerTerm(const std::string& t, int e) {
    std::string w;
    if (t == "1") w = "x";
    else if (t == "-1") w = "-x";
    else w = t + "*x";
    if (e > 1) w += "^" + std::to_string(e);
    return w;
}

}  // namespace

// Gauss elimination with the largest remaining element as pivot. A and b are copies, so the
// caller's arrays stay intact. Pivots below 1e-4 count as zero and their unknowns are set to 0,
// which picks one solution out of a family. X is left unchanged on failure.
void SolveLinearEquations(ConstantsMatrixType A, ConstantsVector b, int8_t n, ConstantsVector& X,
                          bool consistent) {
    ResultsValid = true;
    std::array<int, MaxUnknowns + 1> perm{};
    // perm[k] is the original number of the unknown now in column k. Column swaps reorder the
    // unknowns, row swaps do not.
    for (int i = 1; i <= n; ++i) perm[i] = i;
    for (int k = 1; k <= n - 1; ++k) {
        int pr = k, pc = k;
        long double best = std::fabs(R(A[k][k]));
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (std::fabs(R(A[i][j])) > best) {
                    best = std::fabs(R(A[i][j]));
                    pr = i;
                    pc = j;
                }
        std::swap(perm[k], perm[pc]);
        if (pc != k)
            for (int i = 1; i <= n; ++i) std::swap(A[i][k], A[i][pc]);
        if (pr != k) {
            for (int j = k; j <= n; ++j) std::swap(A[k][j], A[pr][j]);
            std::swap(b[k], b[pr]);
        }
        // The pivot is the largest element of the remaining block, so if it is this small the
        // whole block counts as zero and nothing is left to eliminate.
        if (std::fabs(R(A[k][k])) < 1e-4L) continue;
        for (int i = k + 1; i <= n; ++i) {
            const Real48 f = R(A[i][k]) / R(A[k][k]);
            b[i] = R(b[i]) - R(b[k]) * R(f);
            // Column k itself is not cleared below the pivot, because neither later steps nor the
            // back substitution read it again.
            for (int j = k + 1; j <= n; ++j) A[i][j] = R(A[i][j]) - R(A[k][j]) * R(f);
        }
    }
    int r = n;
    while (r >= 1 && std::fabs(R(A[r][r])) < 1e-4L) --r;
    ConstantsVector Y{};
    long double rest = 0;
    for (int k = r + 1; k <= n; ++k) {
        Y[k] = 0;
        rest += std::fabs(R(b[k]));
    }
    // These rows read 0 = b[k]. Any nonzero remainder is a contradiction unless the caller vouches
    // for consistency.
    if (rest > 0 && !consistent) ResultsValid = false;
    if (r >= 1) {
        if (std::fabs(R(b[r])) < 1e-4L) Y[r] = 0;
        else if (std::log(std::fabs(R(b[r]))) - std::log(std::fabs(R(A[r][r]))) >= 37) ResultsValid = false;
        else Y[r] = R(b[r]) / R(A[r][r]);
    }
    if (ResultsValid) {
        for (int i = r - 1; i >= 1; --i) {
            long double sum = R(b[i]);
            for (int j = i + 1; j <= r; ++j) sum -= R(A[i][j]) * R(Y[j]);
            Y[i] = sum / R(A[i][i]);
        }
        // Undoes the column swaps: the value found for column i belongs to unknown perm[i].
        for (int i = 1; i <= n; ++i) X[perm[i]] = Y[i];
    }
}

void FindParticularSolution(int i) {
    const int n = EquationCount;
    const int d = SummandDegree[i];
    const long double a = R(ExponentValues[i]);
    const long double b = R(FrequencyValues[i]);
    int s = 0;
    std::array<std::string, 13> T;
    for (auto& t : T) t = "0";
    // The roots are rounded, so a and b are compared with them to that rounding: exp(sqrt(2)*x)
    // is in resonance with the root 1.41421 of y''-2y.
    auto matches = [n](const Real48& root, long double v) {
        return MatchesRoundedRoot(static_cast<double>(R(root)), v, n);
    };
    if (b == 0) {
        for (int k = 1; k <= RealRootCount; ++k)
            if (matches(DistinctRealRoots[k].Value, a)) s = static_cast<int>(Round(R(DistinctRealRoots[k].Multiplicity)));
    } else {
        // The frequency may be negative, as in cos(-2*x), so its absolute value is compared with
        // the imaginary part.
        for (int k = 1; k <= ComplexPairCount; ++k)
            if (matches(ComplexRootPairs[k].Re, a) && matches(ComplexRootPairs[k].Im, std::fabs(b)))
                s = static_cast<int>(Round(R(ComplexRootPairs[k].Multiplicity)));
    }
    ResonanceOrder[i] = static_cast<uint8_t>(s);
    // C[p][g], S[p][g]: cos and sin coefficients of x^p in the k-th derivative of basis g.
    long double C[11][12] = {}, S[11][12] = {}, AC[6][12] = {}, AS[6][12] = {};
    // The trial functions are x^(s+j) times cos in column j and times sin in column 6+j. With s =
    // 1 and d = 1 these are x and x^2, each with cos and sin.
    for (int j = 0; j <= d; ++j) {
        C[s + j][j] = 1;
        S[s + j][6 + j] = 1;
    }
    for (int k = 0; k <= n; ++k) {
        if (k > 0) {
            long double C0[11][12], S0[11][12];
            for (int p = 0; p <= 10; ++p)
                for (int g = 0; g < 12; ++g) {
                    C0[p][g] = C[p][g];
                    S0[p][g] = S[p][g];
                }
            for (int p = 0; p <= 10; ++p)
                for (int g = 0; g < 12; ++g) {
                    if (std::fabs(a) >= 1e15L || std::fabs(b) >= 1e15L || std::fabs(C0[p][g]) >= 1e15L ||
                        std::fabs(S0[p][g]) >= 1e15L) {
                        GeneralSolutionValid = false;
                        return;
                    }
                    // Differentiates exp(a*x)*(P*cos(b*x)+Q*sin(b*x)): the cos part becomes
                    // a*P+P'+b*Q and the sin part a*Q+Q'-b*P. The copies C0 and S0 are needed
                    // because both lines read the old values.
                    C[p][g] = a * C0[p][g] + b * S0[p][g];
                    S[p][g] = a * S0[p][g] - b * C0[p][g];
                    if (p < 10) {
                        C[p][g] += (p + 1) * C0[p + 1][g];
                        S[p][g] += (p + 1) * S0[p + 1][g];
                    }
                }
        }
        const long double ak = k == n ? 1.0L : CharPolyCoefficients[k];
        if (ak != 0)
            for (int p = 0; p <= d; ++p)
                for (int g = 0; g < 12; ++g) {
                    AC[p][g] += C[p][g] * ak;
                    AS[p][g] += S[p][g] * ak;
                }
    }
    // One equation for each power of x in the cos part and one in the sin part. For y''-3y'+2y =
    // exp(x), s is 1 and the cos equation is (-3*1+1*2)*c = 1, so c = -1 and the solution is
    // -x*exp(x).
    const int N = 2 * d + 2;
    ConstantsMatrixType M{};
    ConstantsVector rhs{};
    for (int p = 0; p <= d; ++p) {
        for (int j = 0; j <= d; ++j) {
            M[p + 1][j + 1] = AC[p][j];
            M[p + 1][d + 2 + j] = AC[p][6 + j];
            M[d + 2 + p][j + 1] = AS[p][j];
            M[d + 2 + p][d + 2 + j] = AS[p][6 + j];
        }
        rhs[p + 1] = CosCoefficients[6 * (i - 1) + p];
        rhs[d + 2 + p] = SinCoefficients[6 * (i - 1) + p];
    }
    SolveLinearEquations(M, rhs, static_cast<int8_t>(N), ConstantValues);
    GeneralSolutionValid = ResultsValid;
    // The flag served only to carry the solver's verdict, which has just been copied; it must not
    // stay set as if numerical results existed.
    ResultsValid = false;
    if (!GeneralSolutionValid) return;
    for (int k = 1; k <= N; ++k) {
        T[k] = NumberToText(static_cast<double>(R(ConstantValues[k])));
        if (std::fabs(R(ConstantValues[k])) > 1e36L) GeneralSolutionValid = false;
    }
    ParticularCoefficients[i].fill(Real48(0));
    for (int j = 0; j <= d; ++j) {
        ParticularCoefficients[i][s + j] = ConstantValues[j + 1];
        ParticularCoefficients[i][11 + s + j] = ConstantValues[d + 2 + j];
    }
    const std::string A = NumberToText(static_cast<double>(a));
    const std::string B = NumberToText(static_cast<double>(b));
    int c = 0, c2 = 0;
    for (int k = 1; k <= d + 1; ++k) c += T[k] != "0";
    for (int k = d + 2; k <= N; ++k) c2 += T[k] != "0";
    // For y'' = 6*x, s is 2 and only the x term is nonzero, so PowerTerm gets the power 1+2 and
    // writes x^3 instead of x^2*x.
    const bool powerJoined = c == 1 && B == "0" && d > 0;  // x^s goes into the single term
    std::string W;
    if (s > 0 && !powerJoined) {
        W += "x";
        if (s > 1) W += "^" + std::to_string(s);
        W += "*";
    }
    if (A != "0") {
        W += "exp(";
        if (A == "1") W += "x)*";
        else if (A == "-1") W += "-x)*";
        else W += A + "*x)*";
    }
    // The factor in front multiplies both the cos and the sin part, so one bracket encloses them
    // together.
    if (a != 0 || s > 0) W += "(";
    if (c > 1 && b != 0) W += "(";
    if (T[1] != "0") W += T[1];
    for (int k = 1; k <= d; ++k) {
        if (T[k + 1] == "0") continue;
        if (T[k + 1][0] != '-') W += "+";
        W += PowerTerm(T[k + 1], k + (powerJoined ? s : 0));
    }
    if (B != "0") {
        if (c > 1) W += ")";
        if (c > 0) W += "*cos(" + FrequencyArgument(B) + "+";
        if (c2 > 1) W += "+(";
        else if (T[d + 2] != "0") W += "+";
        if (T[d + 2] != "0") W += T[d + 2];
        for (int k = 1; k <= d; ++k) {
            if (T[d + 2 + k] == "0") continue;
            if (T[d + 2 + k][0] != '-') W += "+";
            W += PowerTerm(T[d + 2 + k], k);
        }
        if (c2 > 1) W += ")";
        if (c2 > 0) W += "*sin(" + FrequencyArgument(B);
    }
    if (a != 0 || s > 0) W += ")";
    if (W.empty() || (W[0] != '+' && W[0] != '-')) W = "+" + W;
    TidyParticularText(W);
    ParticularTexts[i] = W;
}
