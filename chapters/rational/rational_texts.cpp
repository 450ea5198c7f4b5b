// Texts of the results in the typed notation: polynomials, partial fractions and the
// antiderivative (ln(abs()), ln of quadratic factors, arctan and the reduction for powers).
#include "chapters/rational/rational_texts.h"

#include <cmath>

#include "chapters/rational/partial_fractions.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

// Builds the result formulas as strings: polynomials, partial fractions and the antiderivative.
// The builders append one summand after another to a shared text under construction, written
// loosely with pairs such as "+-", and TidyFormulaText turns that into clean notation. The flush
// functions move a text that has grown long into the next free part in Rational and note this in
// TextFull1 and TextFull2; the builders reset the flags they use. Both builders walk
// FractionCoefficients in the same order, so a change of that layout concerns both.
std::string Num(long double v) { return NumberToText(static_cast<double>(v)); }

bool IsOp(char c) { return c == ')' || c == '*' || c == '+' || c == '-' || c == '/'; }

int Mult(const Real48& m) { return static_cast<int>(Round(static_cast<long double>(m))); }

void AppendPart(std::string& text, const std::string& more) { AppendLimited(text, more); }

}  // namespace

void AppendLimited(std::string& text, const std::string& more) {
    text += more;
    if (text.size() > 255) text.resize(255);
}

void TidyFormulaText(std::string& text) {
    if (text.empty()) return;
    std::string t;
    for (char c : text)
        if (c != ' ') t += c;
    size_t p;
    while ((p = t.find("++")) != std::string::npos) t.erase(p, 1);
    while ((p = t.find("+-")) != std::string::npos) t.erase(p, 1);
    // Trailing zeros of a number with a point among the last four characters.
    for (int i = static_cast<int>(t.size()) - 1; i >= 1; --i) {
        // Going from right to left takes the zeros one by one: "2.50" loses its zero, "3.00"
        // becomes "3." and loses the point in the next loop, "100" has no point nearby and stays.
        if (i >= static_cast<int>(t.size()) || t[i] != '0') continue;
        bool end = i + 1 == static_cast<int>(t.size()) || IsOp(t[i + 1]);
        if (!end) continue;
        bool point = false;
        for (int k = std::max(0, i - 3); k <= i; ++k)
            if (t[k] == '.') point = true;
        if (point) t.erase(i, 1);
    }
    for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(t.size()) || t[i] != '.') continue;
        if (i + 1 == static_cast<int>(t.size()) || IsOp(t[i + 1])) t.erase(i, 1);
    }
    // Factors 1.
    if (t.compare(0, 2, "1*") == 0) t.erase(0, 2);
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] != '1' || t[i + 1] != '*') continue;
        char before = t[i - 1];
        // Only a 1 that is a whole factor may go: the 1 in "21*x" follows a digit and stays.
        if (before != '(' && before != '+' && before != '-') continue;
        // In "2E+1*x" the 1 belongs to the exponent, though a plus stands before it.
        if ((before == '+' || before == '-') && i >= 2 && (t[i - 2] == 'E' || t[i - 2] == '^')) continue;
        t.erase(i, 2);
        --i;
    }
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '*' || t[i + 1] != '1') continue;
        // The number must end after the 1: "x*1+2" becomes "x+2", while "x*12" is kept.
        if (i + 2 == t.size() || IsOp(t[i + 2]) || t[i + 2] == ',') {
            t.erase(i, 2);
            if (i > 0) --i;
        }
    }
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')' && t.find_first_of("/*-+") == std::string::npos)
        t = t.substr(1, t.size() - 2);
    text = t;
}

void PolynomialText(const RationalCoeffs& coeffs, int degree, std::string& text) {
    text.clear();
    for (int k = degree; k >= 0; --k) {
        long double c = coeffs[k];
        // Powers descend, and a negative coefficient brings its own minus. For 2, 0, 1, -1 from
        // x^3 down the result is "2*x^3+x-1"; a zero polynomial gives an empty text.
        if (c > 0 && k < degree) AppendPart(text, "+");
        if (c == 0) continue;
        if (text.size() > 180) {
            CalcError = true;
            break;
        }
        if (c == -1) AppendPart(text, "-");
        if (std::fabs(c) == 1 && k == 0) AppendPart(text, "1");
        if (std::fabs(c) != 1) {
            AppendPart(text, Num(c));
            if (k > 0) AppendPart(text, "*");
        }
        if (k > 0) AppendPart(text, "x");
        if (k > 1) AppendPart(text, "^" + std::to_string(k));
    }
    TidyFormulaText(text);
}

namespace {
std::string building;  // the text under construction
}

void FlushFractionText(std::string& text) {
    TidyFormulaText(text);
    if (!Rational.TextFull1 && text.size() > 150) {
        Rational.FractionText1 = text;
        Rational.TextFull1 = true;
        text.clear();
    }
}

void BuildPartialFractionText() {
    RationalModel& r = Rational;
    r.TextFull1 = false;
    r.FractionText1.clear();
    r.FractionText2.clear();
    std::string& t = building;
    t = r.QuotientText;
    int k = 0;
    for (int i = 1; i <= r.RealRootCount; ++i) {
        long double a = r.RealPoleTable[i].Value;
        for (int v = 1; v <= Mult(r.RealPoleTable[i].Multiplicity); ++v) {
            // k moves on before the test for 0, so a skipped summand does not shift the later
            // ones. (x-1)^2*(x^2+1) uses entries 1 and 2 for the powers of x-1, then 3 and 4 for B
            // and C.
            long double A = r.FractionCoefficients[++k];
            if (A == 0) continue;
            if (A > 0 && !t.empty()) AppendPart(t, "+");
            AppendPart(t, Num(A) + "/");
            if (a != 0) AppendPart(t, "(");
            AppendPart(t, "x");
            if (a < 0) AppendPart(t, "+");
            if (a != 0) AppendPart(t, Num(-a) + ")");
            if (v > 1) AppendPart(t, "^" + std::to_string(v));
            FlushFractionText(t);
        }
    }
    for (int i = 1; i <= r.ComplexPairCount; ++i) {
        long double P = r.QuadFactorTable[i].P, Q = r.QuadFactorTable[i].Q;
        for (int v = 1; v <= Mult(r.QuadFactorTable[i].Multiplicity); ++v) {
            long double B = r.FractionCoefficients[++k];
            long double C = r.FractionCoefficients[++k];
            if (B * B + C * C <= 0) continue;
            // The plus is written whatever the sign; TidyFormulaText turns "+-" or "++" into one
            // sign. With B=2, C=-3, P=0, Q=1 the summand is "(2*x-3)/(x^2+1)"; the brackets stand
            // only when B and C are both there.
            if (!t.empty()) AppendPart(t, "+");
            if (B * C != 0) AppendPart(t, "(");
            if (B != 0) AppendPart(t, Num(B) + "*x");
            if (C > 0) AppendPart(t, "+");
            if (C != 0) AppendPart(t, Num(C));
            if (B * C != 0) AppendPart(t, ")");
            AppendPart(t, "/(x^2");
            if (P > 0) AppendPart(t, "+");
            if (P != 0) AppendPart(t, Num(P) + "*x");
            if (Q > 0) AppendPart(t, "+");
            if (Q != 0) AppendPart(t, Num(Q));
            AppendPart(t, ")");
            if (v > 1) AppendPart(t, "^" + std::to_string(v));
            FlushFractionText(t);
        }
    }
    TidyFormulaText(t);
    if (r.TextFull1)
        r.FractionText2 = t;
    else
        r.FractionText1 = t;
}

void FlushIntegralText(std::string& text) {
    RationalModel& r = Rational;
    TidyFormulaText(text);
    if (text.size() <= 200) return;
    if (!r.TextFull1) {
        r.IntegralText1 = text;
        r.TextFull1 = true;
    } else if (!r.TextFull2) {
        r.IntegralText2 = text;
        r.TextFull2 = true;
    } else {
        return;  // both parts taken: the rest stays together for the third part
    }
    text.clear();
}

void BuildAntiderivativeText() {
    RationalModel& r = Rational;
    r.TextFull1 = false;
    r.TextFull2 = false;
    r.IntegralText1.clear();
    r.IntegralText2.clear();
    r.IntegralText3.clear();
    std::string& t = building;
    t.clear();
    if (r.QuotientDegree >= 0) {
        RationalCoeffs I{};
        // Each power is integrated singly: 3*x^2+2 gives x^3+2*x, with entry 0 left at 0 since the
        // constant C is added on output.
        for (int k = 1; k <= r.QuotientDegree + 1 && k <= 15; ++k)
            I[k] = static_cast<long double>(r.QuotientCoeffs[k - 1]) / k;
        PolynomialText(I, r.QuotientDegree + 1, t);
        CalcError = false;
    }
    if (r.NoDenominator) {
        // With no denominator the quotient is the whole function, so QuotientCoeffs has to hold
        // the numerator then.
        r.IntegralText1 = t;
        return;
    }
    int k = 0;
    for (int i = 1; i <= r.RealRootCount; ++i) {
        long double a = r.RealPoleTable[i].Value;
        for (int v = 1; v <= Mult(r.RealPoleTable[i].Multiplicity); ++v) {
            long double A = r.FractionCoefficients[++k];
            if (A == 0) continue;
            // A/(x-a)^v integrates to A/(1-v)/(x-a)^(v-1) for v>1: A=6, a=2, v=3 gives
            // "-3/(x-2)^2". For v=1 it is a logarithm.
            if (v > 1) A = RoundCoefficient(A / (1 - v));
            if (A > 0 && !t.empty()) AppendPart(t, "+");
            AppendPart(t, Num(A));
            AppendPart(t, v == 1 ? "*ln(abs" : "/");
            long double ar = RoundCoefficient(a);
            if (ar != 0 || v == 1) AppendPart(t, "(");
            AppendPart(t, "x");
            if (ar < 0) AppendPart(t, "+");
            if (ar != 0) AppendPart(t, Num(-ar));
            if (ar != 0 || v == 1) AppendPart(t, ")");
            if (v == 1) AppendPart(t, ")");
            if (v > 2) AppendPart(t, "^" + std::to_string(v - 1));
        }
    }
    FlushIntegralText(t);
    for (int i = 1; i <= r.ComplexPairCount; ++i) {
        long double P = r.QuadFactorTable[i].P, Q = r.QuadFactorTable[i].Q;
        int m = Mult(r.QuadFactorTable[i].Multiplicity);
        std::string factor = "(x^2";
        if (P > 0) factor += "+";
        if (P != 0) factor += Num(P) + "*x";
        if (Q != 0) factor += "+" + Num(Q);
        factor += ")";
        TidyFormulaText(factor);
        // Completing the square gives (x+P/2)^2+d^2; for x^2+2*x+5, d is 2 and the arctan argument
        // becomes 0.5*x+0.5. The maximum keeps a value that rounding made slightly negative out of
        // the square root.
        long double d = RoundCoefficient(std::sqrt(std::max(0.0L, Q - P * P / 4)));
        if (d == 0) d = 1E-4L;  // a factor that rounds to a square has no arctan term worth a zero divide
        // Borrows the root list: entry j collects the numerator Re*x+Im over factor^j, so roots
        // stored there are overwritten. ReportRootsAndFactors is not affected, as the page calls
        // it only without a denominator, where this point is not reached. The sums start at 0 for
        // each factor.
        std::array<ComplexRoot, 17>& scratch = r.Roots;
        for (int j = 1; j <= m && j <= 16; ++j) scratch[j] = ComplexRoot{};
        long double T = 0;
        std::string arc = "arctan(" + Num(RoundCoefficient(1 / d)) + "*x";
        if (P != 0) arc += "+" + Num(RoundCoefficient((P / 2) / d));
        arc += ")";
        TidyFormulaText(arc);
        for (int v = 1; v <= m; ++v) {
            long double B = r.FractionCoefficients[++k];
            long double C = r.FractionCoefficients[++k];
            if (std::fabs(B) + std::fabs(C) <= 0) continue;
            // B*x+C is split into B/2*(2*x+P), which gives the logarithm or a lower power, and the
            // constant K for the arctan. B=4, C=6, P=2 leave K=2.
            long double K = C - B * P / 2;
            if (!t.empty() || r.TextFull1) AppendPart(t, "+");
            if (v == 1 && B != 0) {
                AppendPart(t, Num(RoundCoefficient(B / 2)) + "*ln" + factor);
                FlushIntegralText(t);
            }
            if (v > 1) {
                scratch[v - 1].Im += static_cast<double>((B / 2) / (1 - v));
                // Lowers the power step by step until only 1/factor remains. For 8/(x^2+4)^2, d=2
                // and K=8: entry 1 gets Re=1, K becomes 1 and adds 0.5 to T, so the result is
                // x/(x^2+4)+0.5*arctan(0.5*x).
                for (int j = v; j >= 2; --j) {
                    scratch[j - 1].Re += static_cast<double>(K / (2 * d * d * (j - 1)));
                    scratch[j - 1].Im += static_cast<double>(P * K / (4 * d * d * (j - 1)));
                    // K has to change last, since both lines above need its value for power j.
                    K = K * (2 * j - 3) / (2 * d * d * (j - 1));
                }
            }
            // All powers share one arctan, so its coefficient is summed and written once per
            // factor.
            T += K / d;
        }
        T = RoundCoefficient(T);
        if (T != 0) AppendPart(t, "+" + Num(T) + "*" + arc);
        FlushIntegralText(t);
        for (int j = 1; j <= m - 1; ++j) {
            long double a = RoundCoefficient(scratch[j].Re);
            long double b = RoundCoefficient(scratch[j].Im);
            if (a * a + b * b <= 0) continue;
            AppendPart(t, "+");
            if (a * b != 0) AppendPart(t, "(");
            if (a != 0) AppendPart(t, Num(a) + "*x");
            if (b != 0) AppendPart(t, "+" + Num(b));
            if (a * b != 0) AppendPart(t, ")");
            AppendPart(t, "/" + factor);
            if (j > 1) AppendPart(t, "^" + std::to_string(j));
            FlushIntegralText(t);
        }
    }
    FlushIntegralText(t);
    if (r.TextFull2)
        r.IntegralText3 = t;
    else if (r.TextFull1)
        r.IntegralText2 = t;
    else
        r.IntegralText1 = t;
}
