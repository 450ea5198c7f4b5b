// Exact solution of y' = A y + f(x) for up to three unknowns y, z, u: eigenvectors (generalised
// ones for a defective real eigenvalue) for the homogeneous part, undetermined coefficients with
// resonance for right sides (polynomial of degree <= 2)*exp(a*x).
#include "deq/linear_systems.h"
#include <cmath>
#include "deq/deq_program.h"
#include "deq/particular_solution.h"
#include "deq/right_side.h"
#include "numeric/eigen.h"
#include "platform/console.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

// Solves the linear system in three stages and writes each component as text. SolveLinearDeqSystem
// evaluates the coefficients, builds the homogeneous part from the eigenvectors, using
// EliminateWithPivoting where an eigenvalue lacks some of them, and finally determines a
// particular part for each group of equal exponents. TidySolutionText then cleans up the roughly
// joined strings, which is why the builders may leave doubled signs and trailing pluses.
// ComponentTexts receives the homogeneous part and ParticularTexts the rest, signed so that both
// can be joined directly.
std::array<std::string, 4> ComponentTexts;
std::array<FormulaCode, 4> ComponentCodes;

namespace {

const std::string Letters = "yzu";

long double R(Real48 v) { return static_cast<long double>(v); }
std::string Text(long double v) { return NumberToText(static_cast<double>(v)); }
std::string Digit(int c) { return std::string(1, static_cast<char>('0' + c)); }

// Working state of EliminateWithPivoting.
constexpr int MaxOrder = 9;
using WorkMatrix = std::array<std::array<Real48, MaxOrder + 1>, MaxOrder + 1>;
// Matrices and permutation count from 1. The caller fills W and N; the elimination overwrites W
// and sets the others. P[s] is the original column now at position s, r is the rank, and K[i][j]
// for j > r is the value at pivot position i when the free unknown at position j is 1. Order 9
// suffices for three unknowns with a triple eigenvalue.
struct Elimination {
    WorkMatrix W{};
    int N = 0;
    std::array<int, MaxOrder + 1> P{};
    int r = 0;
    WorkMatrix K{};
};

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Gaussian elimination with complete pivoting on W; leaves the rank, the column permutation and
// the back-substituted kernel columns.
void EliminateWithPivoting(Elimination& e) {
    auto& W = e.W;
    const int N = e.N;
    for (int i = 1; i <= N; ++i) e.P[i] = i;
    e.K = WorkMatrix{};
    int s = 1;
    for (;; ++s) {
        // Searches the whole remaining block for the largest entry. A tiny pivot therefore means
        // that everything left is tiny too, and the rank can be read from the diagonal.
        int pr = s, pc = s;
        long double best = std::fabs(R(W[s][s]));
        for (int i = s; i <= N; ++i)
            for (int j = s; j <= N; ++j)
                if (std::fabs(R(W[i][j])) > best) {
                    best = std::fabs(R(W[i][j]));
                    pr = i;
                    pc = j;
                }
        // Columns are exchanged in all rows, including the finished ones, because
        // back-substitution reads those rows in the new order. P records the exchange so the
        // caller can undo it.
        if (pc != s) {
            std::swap(e.P[s], e.P[pc]);
            for (int i = 1; i <= N; ++i) std::swap(W[i][s], W[i][pc]);
        }
        // Only the part from column s on is exchanged; entries further left are never read again,
        // which is also why the elimination does not zero them.
        if (pr != s)
            for (int j = s; j <= N; ++j) std::swap(W[s][j], W[pr][j]);
        // Pivots below 1e-4 count as zero. The eigenvalue inside W is rounded, so an exact test
        // would miss the rank deficiency.
        if (std::fabs(R(W[s][s])) > 1e-4L && s < N)
            for (int i = s + 1; i <= N; ++i) {
                const long double f = R(W[i][s]) / R(W[s][s]);
                for (int j = s + 1; j <= N; ++j) W[i][j] = R(W[i][j]) - R(W[s][j]) * f;
            }
        if (std::fabs(R(W[s][s])) < 1e-4L || s == N) break;
    }
    int r = s;
    while (r > 0 && std::fabs(R(W[r][r])) < 1e-4L) --r;
    e.r = r;
    // Solves upwards from the last pivot row, since row i needs the values of rows i+1..r. For the
    // rows (2, 4) and (1, 2) the columns are exchanged, r becomes 1 and K[1][2] = -2/4 = -0.5.
    // Undoing the permutation gives the vector (1, -0.5), and 2*1 + 4*(-0.5) = 0.
    for (int i = r; i >= 1; --i)
        for (int j = r + 1; j <= N; ++j) {
            Real48 sum = R(W[i][j]);
            for (int l = i + 1; l <= r; ++l) sum = R(sum) + R(W[i][l]) * R(e.K[l][j]);
            e.K[i][j] = -R(sum) / R(W[i][i]);
        }
}

// Applies rewriting rules until none fires. Most changes restart the loop, because moving a sign
// can create a pattern that an earlier rule handles. An empty text stays empty: the plus inserted
// for it is removed at the end.
void TidySolutionText(std::string& t) {
    auto find = [&](const std::string& s, size_t from = 0) { return t.find(s, from); };
    constexpr size_t npos = std::string::npos;
    for (;;) {
        // 1: a minus after '*' goes in front of the constant before it.
        bool again = false;
        // "+C1*-2*x" becomes "+-C1*2*x", and the next rule reduces that to "-C1*2*x". Without a
        // constant in front the text is left alone here.
        for (size_t at = find("*-"); at != npos; at = find("*-", at + 1)) {
            const size_t c = t.rfind('C', at);
            if (c == npos) continue;
            t.erase(at + 1, 1);
            t.insert(c, "-");
            again = true;
            break;
        }
        if (again) continue;
        size_t at = find("+-");
        if (at == npos) at = find("++");
        if (at != npos) {
            t.erase(at, 1);
            continue;
        }
        if ((at = find("-+")) != npos) {
            t.erase(at + 1, 1);
            continue;
        }
        while ((at = find("--")) != npos) t.replace(at, 2, "+");
        while ((at = find("*+")) != npos) t.erase(at + 1, 1);
        // 6: unit factors, but not the end of a number or of a constant's name.
        for (size_t p = 0; p + 1 < t.size(); ++p)
            if (t[p] == '1' && t[p + 1] == '*' &&
                (p == 0 || !(IsDigitChar(t[p - 1]) || t[p - 1] == '.' || t[p - 1] == 'C')))
                t.erase(p, 2);
        while ((at = find("(+")) != npos) t.erase(at + 1, 1);
        // In "+C1*(-x)" the minus goes to the front, giving "-+C1*(x)"; the following passes turn
        // this into "-C1*x".
        if ((at = find("*(-x)")) != npos) {
            t.erase(at + 2, 1);
            const size_t where = at >= 3 ? at - 3 : 0;
            t.insert(where, "-");
            continue;
        }
        while ((at = find("*(x)")) != npos) t.replace(at, 4, "*x");
        // The bracket scan below recognises a bracket only behind '*' or '+'. A leading plus lets
        // it see one at the very start; the plus is taken off again after the loop.
        if (t.empty() || t[0] != '+') t.insert(0, "+");
        // 11: brackets around a plain factor go; a bracketed negative factor gives its sign away.
        for (size_t p = 0; p + 1 < t.size(); ++p) {
            if (!((t[p] == '*' || t[p] == '+') && t[p + 1] == '(')) continue;
            const size_t close = t.find(')', p + 3);
            if (close == npos) continue;
            const std::string content = t.substr(p + 2, close - p - 2);
            // No inner sign or bracket means the pair is redundant: "+(2*x)" becomes "+2*x". The
            // closing bracket is erased first so the index of the opening one stays valid.
            if (content.find_first_of("(-+") == npos) {
                t.erase(close, 1);
                t.erase(p + 1, 1);
                again = true;
                break;
            }
            // "+C1*(-2*x)" becomes "+-C1*2*x": the sign is inserted two characters before the '*',
            // in front of a constant name with one digit.
            if (content[0] == '-' && content.find_first_of("(-+", 1) == npos) {
                t.erase(close, 1);
                t.erase(p + 1, 2);
                t.insert(p >= 2 ? p - 2 : 0, "-");
                again = true;
                break;
            }
        }
        if (again) continue;
        break;
    }
    // The component builder ends each contribution with a plus, so the last one is surplus.
    if (!t.empty() && t.back() == '+') t.pop_back();
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
}

// The entry form and the recalculation pass GeneralSolutionValid itself as valid, so in those
// calls both names are one variable and the right-side analysis can change it too. The codes come
// in as a copy.
void SolveLinearDeqSystem(std::array<std::array<std::string, 6>, 4> codes, bool& valid) {
    const int n = EquationCount;
    valid = true;
    EigenMatrix A{};
    // The later stages read the coefficients from here, not from A, which is handed to the
    // eigenvalue routine. A is filled from the Real48 values so that both hold the same rounded
    // numbers.
    std::array<std::array<Real48, 4>, 4> copy{};
    for (int j = 1; j <= n; ++j)
        for (int k = 1; k <= n; ++k) {
            const long double v = EvaluateCode(codes[j][k]);
            if (EvalError) valid = false;
            copy[j][k] = v;
            A[j][k] = static_cast<double>(R(copy[j][k]));
        }
    std::string closing;
    int wrong = 0;
    if (!valid) {
        closing = EvalError ? " f(x) in the " + std::to_string(n) + ". equation is wrong." : " The system cannot be solved!";
    } else {
        uint8_t count = static_cast<uint8_t>(n);
        ComputeEigenSystem(static_cast<uint8_t>(n), A, count);
        if (CalcError) {
            valid = false;
            return;
        }
        ClrEol();
        WriteLine();
        for (int i = 1; i <= n; ++i) ComponentTexts[i].clear();
        // Number of constants handed out so far. It runs on through both eigenvalue loops and
        // never exceeds n, the dimension of the solution space.
        int c = 0;
        // Eigenvalues with a full set of eigenvectors.
        for (int k = 1; k <= count; ++k) {
            const ComplexRoot ev = Eigen.Eigenvalues[k];
            const int m = Eigen.Multiplicity[k];
            // Eigenvalues short of eigenvectors are left to the next loop. Of a conjugate pair
            // only the member with positive imaginary part is used, as it already supplies both
            // real solutions.
            if (m != Eigen.VectorCount[k] || ev.Im < 0) continue;
            const std::string alpha = Text(ev.Re), beta = Text(ev.Im);
            const std::string E = alpha == "0" ? "" : "*exp(" + alpha + "*x)";
            const bool complex = Eigen.IsComplex[k] && ev.Im != 0;
            for (int v = 1; v <= m && c < n; ++v) {
                // A complex eigenvector yields two real solutions and needs two free constants.
                if (complex && c + 2 > n) break;
                ++c;
                for (int i = 1; i <= n; ++i) {
                    const ComplexRoot w = Eigen.Eigenvectors[k][v][i];
                    const std::string Re = Text(w.Re), Im = Text(w.Im);
                    std::string& t = ComponentTexts[i];
                    if (!complex) {
                        if (Re != "0") t += Re + "*C" + Digit(c) + E;
                    } else if (Re != "0" || Im != "0") {
                        const bool br = Re != "0" && Im != "0" && beta != "0";
                        // The two constants multiply the real and the imaginary part of (Re +
                        // i*Im)*exp((alpha + i*beta)*x). For Re = 1, Im = 2, alpha = 0, beta = 3
                        // and c = 1 this writes
                        // "+C1*(1*cos(3*x)-2*sin(3*x))+C2*(2*cos(3*x)+1*sin(3*x))".
                        t += "+C" + Digit(c) + E + "*";
                        if (br) t += "(";
                        if (Re != "0") {
                            t += Re;
                            if (beta != "0") t += "*cos(" + beta + "*x)";
                        }
                        if (beta != "0" && Im != "0") t += "-" + Im + "*sin(" + beta + "*x)";
                        if (br) t += ")";
                        t += "+C" + Digit(c + 1) + E + "*";
                        if (br) t += "(";
                        if (Im != "0") {
                            t += Im;
                            if (beta != "0") t += "*cos(" + beta + "*x)";
                        }
                        if (beta != "0" && Re != "0") t += "+" + Re + "*sin(" + beta + "*x)";
                        if (br) t += ")";
                    }
                    t += "+";
                }
                if (complex) ++c;
            }
        }
        // A defective real eigenvalue: generalised eigenvectors from the kernel of W.
        for (int k = 1; k <= count; ++k) {
            const int m = Eigen.Multiplicity[k];
            if (Eigen.VectorCount[k] >= m || m < 2 || m > 3 || Eigen.IsComplex[k]) continue;
            const long double lambda = Eigen.Eigenvalues[k].Re;
            const std::string alpha = Text(lambda);
            // Looks for solutions (q0 + q1*x + q2*x^2)*exp(lambda*x). Inserting this in y' = A*y
            // and comparing powers gives (A - lambda)*q0 = q1, (A - lambda)*q1 = 2*q2 and (A -
            // lambda)*q2 = 0. W holds these m blocks of n rows, with the unknown vectors side by
            // side.
            Elimination e;
            e.N = m * n;
            for (int t = 0; t < m; ++t)
                for (int i = 1; i <= n; ++i)
                    for (int j = 1; j <= n; ++j)
                        e.W[t * n + i][t * n + j] = R(copy[i][j]) - (i == j ? lambda : 0);
            // The coupling between the blocks: -1 links q0 to q1, and -2 links q1 to q2 when the
            // multiplicity is 3.
            for (int i = 1; i <= n; ++i) {
                e.W[i][n + i] = -1;
                if (m == 3) e.W[n + i][2 * n + i] = -2;
            }
            EliminateWithPivoting(e);
            std::array<bool, MaxOrder + 1> pivot{};
            for (int i = 1; i <= e.r; ++i) pivot[e.P[i]] = true;
            int used = 0;
            // Every column without a pivot is a free unknown and gives one kernel vector, hence
            // one constant. Going through the original column order takes free entries of q0
            // before those of q1 and q2.
            for (int col = 1; col <= e.N && used < m && c < n; ++col) {
                if (pivot[col]) continue;
                int j = e.r + 1;
                while (j <= e.N && e.P[j] != col) ++j;
                if (j > e.N) continue;
                std::array<long double, MaxOrder + 1> vec{};
                // Sets this free unknown to 1 and the other free ones to 0; the pivot unknowns
                // follow from K. P leads back to the original numbering.
                vec[e.P[j]] = 1;
                for (int i = 1; i <= e.r; ++i) vec[e.P[i]] = R(e.K[i][j]);
                ++used;
                ++c;
                // For y' = y + z, z' = z the double eigenvalue 1 gives the vectors (1, 0, 0, 0)
                // and (0, 1, 1, 0). So y receives C1*(1) and C2*(+1*x), z receives C2*(1), each
                // times exp(1*x).
                for (int i = 1; i <= n; ++i) {
                    std::string T;
                    const std::string q0 = Text(vec[i]), q1 = Text(vec[n + i]);
                    const std::string q2 = m == 3 ? Text(vec[2 * n + i]) : "0";
                    if (q0 != "0") T += q0;
                    if (q1 != "0") T += "+" + q1 + "*x";
                    if (q2 != "0") T += "+" + q2 + "*x^2";
                    if (T.empty()) continue;
                    ComponentTexts[i] += "+C" + Digit(c) + "*(" + T + ")";
                    if (alpha != "0") ComponentTexts[i] += "*exp(" + alpha + "*x)";
                }
            }
        }
        // The particular part, one group of equal exponents after the other.
        for (int i = 1; i <= n; ++i) ParticularTexts[i].clear();
        std::array<int, 4> degree{};
        std::array<long double, 4> exponent{};
        std::array<std::array<long double, 3>, 4> f{};
        for (int i = n; i >= 1 && valid; --i) {
            // The analysis returns its result in shared globals that the next call overwrites, so
            // degree, exponent and coefficients are copied out per equation straight away.
            AnalyseRightSide(ExactRightSideCodes[i]);
            bool bad = !GeneralSolutionValid || SummandCount > 1;
            if (!bad && SummandCount == 1)
                bad = R(FrequencyValues[1]) != 0 || SummandDegree[1] > 2;
            if (bad) {
                EvalError = true;
                valid = false;
                GeneralSolutionValid = false;
                wrong = i;
                break;
            }
            if (SummandCount == 1) {
                degree[i] = SummandDegree[1];
                exponent[i] = R(ExponentValues[1]);
                for (int k = 0; k <= 2; ++k) f[i][k] = R(CosCoefficients[k]);
            }
        }
        valid = valid && GeneralSolutionValid;
        if (valid) {
            bool allZero = true;
            for (int i = 1; i <= n; ++i) allZero = allZero && ExactRightSideTexts[i] == "0";
            if (!allZero) {
                // A zero right side has no exponent of its own. With 3*exp(2*x) and 0 for n = 2 it
                // takes over the 2 and joins that group, instead of opening another with exponent
                // 0.
                if (n == 3 && ExactRightSideTexts[3] == "0") exponent[3] = exponent[2];
                if (n == 2 && ExactRightSideTexts[2] == "0") exponent[2] = exponent[1];
                std::array<int, 4> group{};
                int groups = 0;
                for (int i = 1; i <= n; ++i) {
                    // Equal exponents share a group number: 2, 0, 2 gives the groups 1, 2, 1. By
                    // linearity each group can be solved alone and the results added.
                    for (int j = 1; j < i && !group[i]; ++j)
                        if (exponent[j] == exponent[i]) group[i] = group[j];
                    if (!group[i]) group[i] = ++groups;
                }
                for (int g = 1; g <= groups; ++g) {
                    long double a = 0;
                    int d = 0;
                    for (int i = 1; i <= n; ++i)
                        if (group[i] == g) {
                            a = exponent[i];
                            d = std::max(d, degree[i]);
                        }
                    // Multiplicity of the real eigenvalue that coincides with the exponent, 0 if
                    // there is none. In that resonance case the polynomial needs a higher degree.
                    int s = 0;
                    for (int k = 1; k <= count; ++k)
                        if (Eigen.Eigenvalues[k].Im == 0 && MatchesRoundedRoot(Eigen.Eigenvalues[k].Re, a, n))
                            s = Eigen.Multiplicity[k];
                    // With d at most 2 and s at most 3 the sum reaches 5 at most, so the linear
                    // system has no more than 3*6 = 18 unknowns.
                    const int D = std::min(d + s, 5);
                    ConstantsMatrixType M{};
                    ConstantsVector rhs{}, X{};
                    // Position of the coefficient of x^k in component j. For D = 2, component 2
                    // and k = 1 it is 1*3 + 1 + 1 = 5.
                    auto index = [&](int j, int k) { return (j - 1) * (D + 1) + k + 1; };
                    for (int j = 1; j <= n; ++j)
                        for (int k = 0; k <= D; ++k) {
                            // One equation for each power of x in each component: (A - a)*X_k -
                            // (k+1)*X_(k+1) = -f_k, where the second term comes from
                            // differentiating x^(k+1) and is absent at the top degree.
                            const int row = index(j, k);
                            for (int l = 1; l <= n; ++l)
                                M[row][index(l, k)] = R(copy[j][l]) - (j == l ? a : 0);
                            if (k < D) M[row][index(j, k + 1)] = -(k + 1);
                            // Equations of other groups count as zero here; their right sides are
                            // dealt with in their own pass.
                            const long double fj = (group[j] == g && k <= 2) ? f[j][k] : 0;
                            rhs[row] = -fj;
                        }
                    // With the degree raised by the resonance the system is consistent; an
                    // eigenvalue that is a rounded root leaves only rounding in its free rows.
                    SolveLinearEquations(M, rhs, static_cast<int8_t>(n * (D + 1)), X, true);
                    for (int j = 1; j <= n; ++j) {
                        std::string T;
                        for (int k = 0; k <= D; ++k) {
                            const std::string ck = Text(R(X[index(j, k)]));
                            if (ck == "0") continue;
                            T += "+" + ck;
                            if (k >= 1) T += "*x";
                            if (k >= 2) T += "^" + Digit(k);
                        }
                        // The exponential multiplies the whole polynomial, hence the brackets. If
                        // every coefficient rounds to "0" the text stays empty and the component
                        // gets nothing from this group.
                        if (a != 0 && !T.empty()) T = "(" + T + ")*exp(" + Text(a) + "*x)";
                        if (T.empty()) continue;
                        TidySolutionText(T);
                        if (!ParticularTexts[j].empty()) ParticularTexts[j] += "+";
                        ParticularTexts[j] += T;
                    }
                }
            }
            WriteText(" General solution:      ");
            WriteLine();
            for (int i = 1; i <= n; ++i) {
                TidySolutionText(ComponentTexts[i]);
                std::string& p = ParticularTexts[i];
                if (!p.empty()) {
                    TidySolutionText(p);
                    // ShowExactReport joins the two texts without a separator, so a particular
                    // part that is not negative gets its plus here. An empty one stays empty.
                    if (!p.empty() && p[0] != '-') p = "+" + p;
                }
                WriteText(std::string(" ") + Letters[i - 1] + "= " + ComponentTexts[i] + p);
                WriteLine();
            }
        } else if (wrong) {
            closing = " f(x) in the " + std::to_string(wrong) + ". equation is wrong.";
        }
    }
    if (!closing.empty()) {
        WriteText(closing);
        WriteLine();
    }
    // Constants worked out for the previous solution do not fit the new one, so they are marked as
    // absent whether or not solving succeeded.
    ResultsValid = false;
    GeneralSolutionValid = valid;
    PressAnyKey();
}
