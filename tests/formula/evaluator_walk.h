// A plain left-to-right walk over a code text with a stack of levels, written from the
// description of the evaluator's walk: the reference that the evaluator's tests compare with,
// value for value and error for error.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "formula/evaluator.h"

namespace walk_reference {

constexpr long double kHalfPi = 3.14159265358979323846264338327950288L / 2;

// Run reads one operand at a time and folds it into the operators pending on the innermost level;
// an open parenthesis, function or r term has a Level of its own. Position, error flag and levels
// are not reset, so a Walk serves one Run, and err is read after it. The code is held by reference
// and must outlive the Walk. Variables come from the global VarValues and must be set before Run.
struct Walk {
    const std::string& c;
    size_t i = 0;
    bool err = false;
    explicit Walk(const std::string& code) : c(code) {}

    // Two pending slots are enough for precedence, since a product is folded before the sum it
    // belongs to. In 10-2*3+1 the level holds 10 with '-' and 2 with '*' when the 3 arrives: that
    // gives 6, then 4, which waits in left for the 1.
    struct Level {
        long double left = 0;  // pending sum or difference
        char op = 0;
        long double mleft = 0;  // pending product or quotient
        char mop = 0;
        char func = 0;
        int phase = 0;  // bo: 0 in A, 1 in B, 2 compared
        long double a = 0;
    };
    std::vector<Level> levels;

    // Gives 0 past the end, which matches no token, so a code without its closing comma ends in an
    // error and not in a read outside the string.
    unsigned char At() const { return i < c.size() ? static_cast<unsigned char>(c[i]) : 0; }

    long double Arith(long double a, char op, long double b) {
        long double r = 0, fa = std::fabs(a), fb = std::fabs(b);
        switch (op) {
            case '+':
                // Terms both above 1E8 that pull against each other are an error even where little
                // cancels: 2E9 + -1.5E8 fails, 2E9 + 1.5E8 passes.
                if (fa > 1E8L && fb > 1E8L && ((a < 0) != (b < 0))) err = true;
                r = a + b;
                break;
            case '-':
                if (fa > 1E8L && fb > 1E8L && ((a < 0) == (b < 0))) err = true;
                r = a - b;
                break;
            case '*':
                if ((a == 0 && fb > 1E9L) || (b == 0 && fa > 1E9L)) err = true;
                r = a * b;
                break;
            default:
                // 2^-21 is about 4.8E-7, so 1E-7/3E-7 is an error although its quotient is an
                // ordinary number, and so is 0/1E-7.
                if (b == 0 || (fa > 1E9L && fb > 1E9L) || (fa < std::ldexp(1.0L, -21) && fb < std::ldexp(1.0L, -21))) {
                    err = true;
                    return 0;
                }
                r = a / b;
        }
        if (std::fabs(r) >= std::ldexp(1.0L, 127)) err = true;
        // Tiny products and quotients become +0 even when negative, which matters to a comparison
        // by bytes; sums are left as they come.
        if ((op == '*' || op == '/') && std::fabs(r) < std::ldexp(1.0L, -123)) r = 0;
        return r;
    }

    long double Power(long double v) {
        ++i;  // '^'
        bool negative = false;
        if (At() == '+' || At() == '-') negative = c[i++] == '-';
        long n = 0;
        size_t start = i;
        // Characters above '9' are swallowed too, with the error set. Counting stops once n passes
        // 32767, so a long literal can't overflow it.
        while (At() >= '0') {
            if (At() > '9') err = true;
            if (n <= 32767) n = n * 10 + (At() - '0');
            ++i;
        }
        // The literal is an integer: above 32767 it cannot be read (the compiler writes at most 32750).
        if (i == start || n > 32767) err = true;
        if (err) return 0;
        // The reciprocal is taken before the multiplications, which can round differently from
        // inverting the finished power. Zero fails with any minus sign: 0^-0 is an error, 0^+0
        // gives 1.
        if (negative) {
            if (v == 0) {
                err = true;
                return 0;
            }
            v = 1 / v;
        }
        long double r = 1;
        for (long k = 0; k < n; ++k) {
            // The bound is tested before each multiplication, not on the result: 1E10^2 gives
            // 1E20, while 1E10^3 fails on its third step.
            if (std::fabs(r) >= 1E18L) {
                err = true;
                return 0;
            }
            r *= v;
        }
        return r;
    }

    // The formulas are part of the reference: arcsin through the arctangent, or sinh through two
    // exponentials, can differ in the last bit from std::asin or std::sinh. Where err is set
    // without a return of 0, Run drops the value. The letter r is not handled here, as Run
    // compares its two sides itself.
    long double Function(char f, long double x) {
        long double ax = std::fabs(x);
        auto sh = [&](long double y) { return (std::exp(y) - std::exp(-y)) / 2; };
        auto ch = [&](long double y) { return (std::exp(y) + std::exp(-y)) / 2; };
        switch (f) {
            case 'a': if (ax >= 1E18L) err = true; return std::sin(x);
            case 'b': if (ax >= 1E18L) err = true; return std::cos(x);
            case 'c': if (ax > 1E18L || std::fabs(std::cos(x)) <= 1E-11L) err = true; return std::sin(x) / std::cos(x);
            case 'd': {
                if (ax >= 1E18L || std::fabs(std::sin(x)) <= 1E-11L) { err = true; return 0; }
                long double r = std::cos(x) / std::sin(x);
                return std::fabs(r) < 1E-11L ? 0 : r;
            }
            case 'e': if (ax >= 1) { err = true; return 0; } return std::atan(x / std::sqrt(1 - x * x));
            case 'f': if (ax >= 1) { err = true; return 0; } return kHalfPi - std::atan(x / std::sqrt(1 - x * x));
            case 'g': return std::atan(x);
            case 'h': return kHalfPi - std::atan(x);
            case 'i': if (ax >= 80) err = true; return sh(x);
            case 'j': if (ax >= 80) err = true; return ch(x);
            case 'k': if (ax >= 80) return x > 0 ? 1 : -1; return sh(x) / ch(x);
            case 'l': if (ax <= 1E-10L || ax >= 80) { err = true; return 0; } return ch(x) / sh(x);
            case 'm': if (x < -80) return 0; if (x >= 80) err = true; return std::exp(x);
            case 'n': if (x <= 0) { err = true; return 0; } return std::log(x);
            case 'o': if (x < 0) { err = true; return 0; } return std::sqrt(x);
            case 'p': return ax;
            case 'q': return x > 0 ? 1 : x < 0 ? -1 : 0;
            default: err = true; return 0;
        }
    }

    // Called with i just past the opening parenthesis, or at the start of the code. A leading sign
    // becomes an operation on 0, so -X^2 is 0-(X^2). One sign is taken: in +-1 the '-' then stands
    // where an operand must, and Run fails.
    void Open(char func) {
        Level l;
        l.func = func;
        if (At() == '+' || At() == '-') {
            l.op = static_cast<char>(c[i++]);
            l.left = 0;
        }
        levels.push_back(l);
    }

    long double Run() {
        Open(0);
        for (;;) {
            if (err) return 0;
            long double v = 0;
            unsigned char ch = At();
            if ((ch >= '0' && ch <= '9') || ch == '.') {
                size_t start = i;
                while ((At() >= '0' && At() <= '9') || At() == '.') ++i;
                // The character after E is taken whatever it is, so in "1E," the comma goes to Val
                // with the number.
                if (At() == 'E') {
                    ++i;
                    if (i < c.size()) ++i;
                    while (At() >= '0' && At() <= '9') ++i;
                }
                int code = 0;
                Val(c.substr(start, i - start), v, code);
                if (code != 0) return Fail();
                // A power binds before the pending operators, and one is read per operand: in
                // X^-1^2 the second '^' matches no case below and fails.
                if (At() == '^') v = Power(v);
            } else if (ch >= 'O' && ch <= 'Z') {
                v = VarValues[VarIndex(static_cast<char>(ch))];
                ++i;
                if (At() == '^') v = Power(v);
            } else if (ch == '(') {
                ++i;
                Open(0);
                continue;
            } else if (ch >= 'a' && ch <= 'r') {
                if (i + 1 >= c.size() || c[i + 1] != '(') return Fail();
                i += 2;
                Open(static_cast<char>(ch));
                continue;
            } else {
                return Fail();
            }
            // An operand is complete: apply the pending operators it finishes.
            for (;;) {
                if (err) return 0;
                Level& l = levels.back();
                if (l.mop) {
                    v = Arith(l.mleft, l.mop, v);
                    l.mop = 0;
                }
                unsigned char next = At();
                if (next == '*' || next == '/') {
                    l.mleft = v;
                    l.mop = static_cast<char>(next);
                    ++i;
                    break;
                }
                if (l.op) {
                    v = Arith(l.left, l.op, v);
                    l.op = 0;
                }
                if (next == '+' || next == '-') {
                    l.left = v;
                    l.op = static_cast<char>(next);
                    ++i;
                    break;
                }
                // The left side is already folded, so left and op are free for the right side,
                // which may have its own sign, as in r(-X$-1$5).
                if (next == '$' && l.func == 'r' && l.phase == 0) {
                    l.a = v;
                    l.phase = 1;
                    ++i;
                    if (At() == '+' || At() == '-') {
                        l.op = static_cast<char>(c[i++]);
                        l.left = 0;
                    }
                    break;
                }
                if (next == '$' && l.func == 'r' && l.phase == 1) {
                    ++i;
                    unsigned char k = At();
                    ++i;
                    // For r(X$1$3) at X=2, a is 2 and v is 1; the '3' asks for equality and gives
                    // 0.
                    long double a = l.a;
                    switch (k) {
                        case '1': v = a < v; break;
                        case '2': v = a <= v; break;
                        case '3': v = a == v; break;
                        case '4': v = a > v; break;
                        case '5': v = a >= v; break;
                        case '6': v = a != v; break;
                        default: return Fail();
                    }
                    l.phase = 2;
                    // next still holds the '$'; without this the closing parenthesis would not be
                    // recognised.
                    next = At();
                }
                if (next == ')') {
                    ++i;
                    // A copy, because pop_back leaves l referring to a level that is gone.
                    Level done = levels.back();
                    levels.pop_back();
                    // An empty stack means that a ')' had no '(' before it. An r term must have
                    // been compared by now, so r(X$1) fails here.
                    if (levels.empty() || (done.func == 'r' && done.phase != 2) || (done.func != 'r' && done.phase != 0))
                        return Fail();
                    if (done.func && done.func != 'r') v = Function(done.func, v);
                    if (At() == '^') v = Power(v);
                    continue;
                }
                // What follows the comma is not read: "X,," gives X. err is tested again because
                // the arithmetic above may have set it in this round.
                if (next == ',' && levels.size() == 1 && l.phase == 0 && l.func == 0) return err ? 0 : v;
                return Fail();
            }
        }
    }

    long double Fail() {
        err = true;
        return 0;
    }
};

}  // namespace walk_reference
