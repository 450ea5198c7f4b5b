// Test helpers for the simplifier and the differentiation: a seeded generator of typed
// formulas, evaluation at a point, and a difference quotient that notices poles and kinks.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "formula/compiler.h"
#include "formula/evaluator.h"

namespace corpus {

// A typed formula in x (and p, q, pi), built at random: every function, powers, quotients,
// products, nested chains and bo terms.
class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    std::string Formula() { return Expr(2 + Pick(3)); }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::string Atom() {
        switch (Pick(9)) {
            case 0: case 1: case 2: return "x";
            case 3: return std::to_string(1 + Pick(9));
            case 4: { static const char* d[] = {"0.5", "2.5", "1.5", "0.25", "3", "2.5E-1", "1E2", ".5"}; return d[Pick(8)]; }
            case 5: return "p";
            case 6: return "q";
            case 7: return "\xE3";  // pi
            default: return "x";
        }
    }

    std::string Function(const std::string& arg) {
        static const char* names[] = {"sin", "cos", "tan", "cot", "arcsin", "arccos", "arctan", "arccot", "sinh",
                                      "cosh", "tanh", "coth", "exp", "ln", "sqrt", "abs", "sgn"};
        int k = Pick(17);
        std::string a = arg;
        // Keep arguments where the functions are defined often enough.
        if (k == 4 || k == 5) a = "(" + arg + ")/(" + arg + "*" + arg + "+2)";
        if (k >= 8 && k <= 12) a = "(" + arg + ")/3";
        return std::string(names[k]) + "(" + a + ")";
    }

    std::string Expr(int depth) {
        if (depth <= 0) return Atom();
        switch (Pick(14)) {
            case 0: return Expr(depth - 1) + "+" + Expr(depth - 1);
            case 1: return Expr(depth - 1) + "-" + Expr(depth - 1);
            case 2: return Expr(depth - 1) + "*" + Expr(depth - 1);
            case 3: return "(" + Expr(depth - 1) + ")/(" + Expr(depth - 1) + ")";
            case 4: return Function(Expr(depth - 1));
            case 5: return Function(Function(Expr(depth - 2)));
            case 6: {
                static const char* e[] = {"2", "3", "-1", "-2", "0", "1", "4"};
                return "(" + Expr(depth - 1) + ")^" + e[Pick(7)];
            }
            case 7: return "x^" + std::to_string(Pick(5) + 1);
            case 8: return Function("x") + "^2";
            case 9: {
                static const char* e[] = {"(1/3)", "(2/3)", "(1/2)", "p", "(-1/3)"};
                return "x^" + std::string(e[Pick(5)]);
            }
            case 10: {
                static const char* r[] = {"<", "<=", ">", ">=", "=", "<>"};
                return "bo(x" + std::string(r[Pick(6)]) + std::to_string(Pick(3)) + ")*" + Expr(depth - 1);
            }
            case 11: return "p*" + Expr(depth - 1) + "+q";
            case 12: return "(" + Expr(depth - 1) + ")*(" + Expr(depth - 1) + ")";
            default: return Atom() + "*" + Expr(depth - 1);
        }
    }

    std::mt19937 rng_;
};

// The stored value of a letter (rounded as the evaluator keeps it).
inline long double Stored(long double v) { return (long double)Real48(v); }

inline void SetPoint(char letter, long double x) {
    VarValues[VarIndex('O')].bytes = {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};
    VarValues[VarIndex('P')] = Real48(0.7L);
    VarValues[VarIndex('Q')] = Real48(-1.15L);  // no test point coincides with q
    VarValues[VarIndex('T')] = Real48(0.4L);
    VarValues[VarIndex(letter)] = Real48(x);
}

// The value of code at letter = x; false when the evaluator reports an error.
inline bool ValueAt(const FormulaCode& code, char letter, long double x, long double& v) {
    SetPoint(letter, x);
    v = EvaluateCode(code);
    return !EvalError && std::isfinite((double)v);
}

// The derivative of code at x by central differences with Richardson extrapolation; false when
// the formula is not defined around x or does not look smooth there (a pole, a kink, a jump).
inline bool DifferenceQuotient(const FormulaCode& code, char letter, long double x, long double& d) {
    long double h = 1E-3L;
    long double est[3];
    for (int k = 0; k < 3; ++k, h /= 2) {
        long double xp = Stored(x + h), xm = Stored(x - h), fp, fm;
        if (!ValueAt(code, letter, xp, fp) || !ValueAt(code, letter, xm, fm)) return false;
        if (std::fabs(fp) > 1E7L || std::fabs(fm) > 1E7L) return false;
        est[k] = (fp - fm) / (xp - xm);
    }
    long double r1 = (4 * est[1] - est[0]) / 3, r2 = (4 * est[2] - est[1]) / 3;
    d = r2;
    // Near a pole or a kink the extrapolations do not settle; such points are not checked.
    if (std::fabs(r1 - r2) > 1E-8L * (1 + std::fabs(r2))) return false;
    long double f0;
    if (!ValueAt(code, letter, Stored(x), f0)) return false;
    return std::fabs(d) < 1E6L;
}

// A plain evaluation of a code without the evaluator's range guards (NaN when undefined), to
// tell a wrong derivative from one that only leaves the evaluator's range (sinh(50)^2 ...).
class Reference {
public:
    Reference(const std::string& code, char letter, long double x) : s_(code), letter_(letter), x_(x) {}
    long double Value() {
        long double v = Expr();
        return At() == ',' ? v : NAN;
    }

private:
    char At() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    long double Expr() {
        long double v = 0;
        char sign = '+';
        if (At() == '+' || At() == '-') sign = s_[pos_++];
        v = Term();
        if (sign == '-') v = -v;
        while (At() == '+' || At() == '-') {
            char op = s_[pos_++];
            long double t = Term();
            v = op == '+' ? v + t : v - t;
        }
        return v;
    }
    long double Term() {
        long double v = Factor();
        while (At() == '*' || At() == '/') {
            char op = s_[pos_++];
            long double f = Factor();
            v = op == '*' ? v * f : (f == 0 ? NAN : v / f);
        }
        return v;
    }
    long double Factor() {
        long double v = Primary();
        if (At() == '^') {
            ++pos_;
            size_t start = pos_;
            if (At() == '-' || At() == '+') ++pos_;
            while (At() >= '0' && At() <= '9') ++pos_;
            long n = std::stol(s_.substr(start, pos_ - start));
            if (v == 0 && n < 0) return NAN;
            v = std::pow(v, (long double)n);
        }
        return v;
    }
    long double Primary() {
        char c = At();
        if ((c >= '0' && c <= '9') || c == '.') {
            size_t start = pos_;
            while ((At() >= '0' && At() <= '9') || At() == '.') ++pos_;
            if (At() == 'E') {
                ++pos_;
                if (At() == '+' || At() == '-') ++pos_;
                while (At() >= '0' && At() <= '9') ++pos_;
            }
            return std::strtold(s_.substr(start, pos_ - start).c_str(), nullptr);
        }
        if (c == 'O') { ++pos_; return (long double)Real48(3.14159265358979323846L); }
        if (c >= 'P' && c <= 'Z') {
            ++pos_;
            if (c == letter_) return x_;
            return (long double)VarValues[VarIndex(c)];
        }
        if (c == '(') {
            ++pos_;
            long double v = Expr();
            if (At() != ')') return NAN;
            ++pos_;
            return v;
        }
        if (c >= 'a' && c <= 'r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '(') {
            pos_ += 2;
            long double u = Expr();
            if (c == 'r') {
                if (At() != '$') return NAN;
                ++pos_;
                long double b = Expr();
                if (At() != '$') return NAN;
                ++pos_;
                char k = At();
                ++pos_;
                if (At() != ')') return NAN;
                ++pos_;
                bool r = k == '1' ? u < b : k == '2' ? u <= b : k == '3' ? u == b : k == '4' ? u > b : k == '5' ? u >= b : u != b;
                return r ? 1 : 0;
            }
            if (At() != ')') return NAN;
            ++pos_;
            switch (c) {
                case 'a': return std::sin(u);
                case 'b': return std::cos(u);
                case 'c': return std::tan(u);
                case 'd': return 1 / std::tan(u);
                case 'e': return std::fabs(u) >= 1 ? NAN : std::asin(u);
                case 'f': return std::fabs(u) >= 1 ? NAN : std::acos(u);
                case 'g': return std::atan(u);
                case 'h': return (long double)M_PI / 2 - std::atan(u);
                case 'i': return std::sinh(u);
                case 'j': return std::cosh(u);
                case 'k': return std::tanh(u);
                case 'l': return u == 0 ? NAN : 1 / std::tanh(u);
                case 'm': return std::exp(u);
                case 'n': return u <= 0 ? NAN : std::log(u);
                case 'o': return u < 0 ? NAN : std::sqrt(u);
                case 'p': return std::fabs(u);
                case 'q': return u > 0 ? 1 : u < 0 ? -1 : 0;
            }
        }
        return NAN;
    }
    std::string s_;
    char letter_;
    long double x_;
    size_t pos_ = 0;
};

}  // namespace corpus
