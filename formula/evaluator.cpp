// Formula evaluator: the value of a compiled formula for the current variable values, with guards.
//
// A code is read once into a short list of stack operations (numbers converted, variables,
// powers and functions resolved, operations on numbers alone done) and kept in a small cache, so
// the many evaluations of the same code in a plot or an iteration only run the list. The
// operations, their order and their guards are those of the left-to-right walk over the text:
// '*' and '/' before '+' and '-', all four to the left, a sign opening a level as 0 + x or 0 - x,
// '^' applied at once to the operand before it. Every failure has the same outcome (0 and
// EvalError), so a code that cannot be read gives that outcome at once.
#include "formula/evaluator.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

std::array<Real48, VarCount> VarValues{};
bool EvalError = false;

namespace {

static_assert(LDBL_MANT_DIG == 64, "the evaluator works in 80-bit extended precision");

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kHalfPi = kPi / 2;
constexpr long double kResultLimit = 0x1p127L;  // about 1.70E38
constexpr long double kFlushLimit = 0x1p-123L;  // about 9.40E-38
constexpr long double kQuotientSmall = 0x1p-21L;  // about 4.77E-7
constexpr int kMaxExponent = 32767;  // the compiler admits at most 32750
constexpr int kMaxNesting = 200;

// The operations of a program. AddC .. DivP take their right operand, a number, a variable or
// a variable's power, from the operation itself instead of the stack. Abs and Sqrt are the
// functions abs and sqrt done in place, without a call.
enum class Op : uint8_t {
    Const, Var, VarPow, Pow, Add, Sub, Mul, Div,
    AddC, SubC, MulC, DivC, AddV, SubV, MulV, DivV, AddP, SubP, MulP, DivP,
    Func, Abs, Sqrt, Compare, End, Fail
};

struct Instr {
    Op op;
    uint8_t arg;       // variable index, function letter or relation digit
    uint8_t negative;  // power: the literal has a '-' (so "^-0" too)
    int32_t n;         // power: the digits of the literal
    long double value;
};

using Program = std::vector<Instr>;

// Powers of two for the exponent byte of a 6-byte real: 2^(e - 129 - 39).
const std::array<long double, 256> kScale = [] {
    std::array<long double, 256> t{};
    for (int e = 1; e < 256; ++e) t[e] = std::ldexp(1.0L, e - 129 - 39);
    return t;
}();

// The exact value of a 6-byte real: its 40-bit mantissa as an integer times a power of two.
// Decoded at each use: that is cheaper than keeping decoded extended values in memory, whose
// 80-bit stores and loads cost more than these integer steps.
inline long double DecodeReal48(const Real48& r) {
    const uint8_t* b = r.bytes.data();
    if (b[0] == 0) return 0.0L;
    int64_t mantissa = int64_t(b[1]) | int64_t(b[2]) << 8 | int64_t(b[3]) << 16 | int64_t(b[4]) << 24 |
                       int64_t(b[5] & 0x7F) << 32 | int64_t{1} << 39;
    if (b[5] & 0x80) mantissa = -mantissa;
    return static_cast<long double>(mantissa) * kScale[b[0]];
}

// The guarded operations; Bad is set when a guard fails.
inline long double Multiply(long double a, long double b, bool& bad) {
    long double r = a * b;
    // A product in the normal range has two factors that are not 0: no guard can fail.
    long double fr = std::fabs(r);
    if (fr >= kFlushLimit && fr < kResultLimit) return r;
    if ((a == 0 && std::fabs(b) > 1E9L) || (b == 0 && std::fabs(a) > 1E9L)) bad = true;
    if (std::fabs(r) >= kResultLimit) bad = true;
    return std::fabs(r) < kFlushLimit ? 0.0L : r;
}

inline long double Divide(long double a, long double b, bool& bad) {
    long double fa = std::fabs(a), fb = std::fabs(b);
    if (b == 0 || (fa > 1E9L && fb > 1E9L) || (fa < kQuotientSmall && fb < kQuotientSmall)) {
        bad = true;
        return 0;
    }
    long double r = a / b;
    if (std::fabs(r) >= kResultLimit) bad = true;
    return std::fabs(r) < kFlushLimit ? 0.0L : r;
}

inline long double Add(long double a, long double b, bool& bad) {
    if (std::fabs(a) > 1E8L && std::fabs(b) > 1E8L && ((a < 0) != (b < 0))) bad = true;
    long double r = a + b;
    if (std::fabs(r) >= kResultLimit) bad = true;
    return r;
}

inline long double Subtract(long double a, long double b, bool& bad) {
    if (std::fabs(a) > 1E8L && std::fabs(b) > 1E8L && ((a < 0) == (b < 0))) bad = true;
    long double r = a - b;
    if (std::fabs(r) >= kResultLimit) bad = true;
    return r;
}

// Base to the integer power n by repeated multiplication, the running product checked against
// 1E18 before each step. Bases 1 and -1 and a product that has become 0 give the same result
// without the loop.
inline long double PowerOf(long double base, long n, bool negative, bool& bad) {
    if (negative) {
        if (base == 0) {
            bad = true;
            return 0;
        }
        base = 1 / base;
    }
    // A short power of a moderate base stays far below 1E18 before its last factor.
    if (n <= 5 && std::fabs(base) < 1E4L) {
        if (n == 0) return 1;
        long double r = base;
        for (long i = 1; i < n && r != 0; ++i) r *= base;
        return r;
    }
    if (base == 1) return 1;
    if (base == -1) return (n % 2 == 0) ? 1 : -1;
    long double r = 1;
    for (long i = 0; i < n; ++i) {
        if (std::fabs(r) >= 1E18L) {
            bad = true;
            return 0;
        }
        r *= base;
        if (r == 0) break;
    }
    return r;
}

// sin and cos: the values of libm's sinl and cosl, found faster. libm reduces every argument
// beyond pi/4 with its general multi-precision routine; here an argument below 2^20 is reduced
// by x - k*pi/2 in pairs of doubles (pi/2 in three parts, the first product exact with a fused
// multiply-add), and sin or cos of the reduced argument is found as a pair to well below 2^-75 of
// itself, from a table of sin and cos at multiples of 1/256 (Taylor sums below 1/512). Rounded to
// extended precision, that gives libm's value whenever the pair lies clear of a tie between two
// extended numbers: libm's own results stray from the correctly rounded ones only within about
// 0.04 of an extended ulp of a tie, so a pair within 0.05 of a tie (about one value in ten), a tiny
// argument and a processor without the fused multiply-add are left to libm. Like libm's kernels,
// sin and cos of a reduced argument below 0.1484375 leave out the tail beyond extended precision.
// exp and ln stay with libm: their extended results are not the correctly rounded ones, so no
// more exact sum could find them.
namespace trig {

struct Pair {
    double hi, lo;
};

#define TRIG_FMA __attribute__((target("fma")))

TRIG_FMA inline Pair TwoSum(double a, double b) {
    double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

TRIG_FMA inline Pair FastTwoSum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}

constexpr double kSmallest = 0x1p-20;  // below, and near a multiple of pi/2, libm is asked
constexpr long double kFastLimit = 0x1p20L;
constexpr double kNoReduction = 0.78;  // below pi/4, so that the argument is already reduced
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi1 = 0x1.921fb54442d18p+0, kHalfPi2 = 0x1.1a62633145c07p-54, kHalfPi3 = -0x1.f1976b7ed8fbcp-110;
constexpr double kTailBound = 0.1484375;
constexpr double kTieMargin = 0.45;  // a rest beyond 0.45 ulp may be a tie that libm rounds otherwise
constexpr double kReducedTieMargin = 0.499;  // the same for the reduced argument

// x - k*pi/2 and k for the pair x = xh + xl, |x| below 2^20. x - k*P1 is exact: both are
// multiples of 2^-53 below 2. An argument below pi/4 is its own reduced value (k = 0).
TRIG_FMA inline Pair Reduce(double xh, double xl, long& k) {
    if (std::fabs(xh) < kNoReduction) {
        k = 0;
        return {xh, xl};
    }
    double kd = (xh * kTwoOverPi + 0x1.8p52) - 0x1.8p52;  // the nearest integer
    k = static_cast<long>(kd);
    Pair u = TwoSum(__builtin_fma(-kd, kHalfPi1, xh), xl);
    double p = kd * kHalfPi2;
    double pl = __builtin_fma(kd, kHalfPi2, -p);
    Pair s = TwoSum(u.hi, -p);
    return FastTwoSum(s.hi, s.lo + (u.lo - pl - kd * kHalfPi3));
}

// sin and cos of j/256 for j = 0 .. 201, as pairs.
struct TableRow {
    double sinHi, sinLo, cosHi, cosLo;
};
constexpr TableRow kSinCosTable[] = {
#include "formula/sincos_table.inc"
};
constexpr double kTableStep = 256;

// What sin and cos of |r| = a + d are made of: a = j/256 the nearest table point, |d| <= 1/512,
// the row of a, d as a pair, sin d - d, and cos d - 1 as a pair. |r| * 256 is rounded exactly
// (adding 0.5 and truncating would round 0.49999... up), so for j >= 1 |r| lies between a/2 and
// 2a, and |r| - a is exact (Sterbenz) and a multiple of the ulp of |r|, so that d is an exact pair
// too. sin d - d and cos d - 1 are below 1.3E-9 and 2E-6; their Taylor sums in doubles (to d^9
// and d^8) are off by less than 2^-82, cos d - 1 being -d^2/2 split exactly plus a rest. For
// |r| < 1/512, j = 0 (S = 0, C = 1) and d = |r|.
struct TableTerms {
    const TableRow* row;
    Pair d;
    double sinRest;
    Pair cosD1;
};

TRIG_FMA inline TableTerms TablePoint(Pair r) {
    double ar = std::fabs(r.hi);
    double jd = (ar * kTableStep + 0x1.8p52) - 0x1.8p52;  // the nearest integer
    Pair d = FastTwoSum(ar - jd / kTableStep, r.hi < 0 ? -r.lo : r.lo);
    double z = d.hi * d.hi;
    double zl = __builtin_fma(d.hi, d.hi, -z) + 2 * d.hi * d.lo;
    double sinRest = d.hi * z * (((z * (1.0 / 362880) - 1.0 / 5040) * z + 1.0 / 120) * z - 1.0 / 6);
    double cosRest = -0.5 * zl + z * z * ((z * (1.0 / 40320) - 1.0 / 720) * z + 1.0 / 24);
    return {&kSinCosTable[static_cast<int>(jd)], d, sinRest, {-0.5 * z, cosRest}};
}

// sin |r| = S + C d + S (cos d - 1) + C (sin d - d): the two larger products split exactly and
// the three leading terms summed exactly, only the terms below 2^-29 of the value (and 2^-52 of
// it) summed in doubles, so the pair is off by well below 2^-75 of the value.
TRIG_FMA inline Pair SinKernel(const TableTerms& t, bool negative) {
    const TableRow& row = *t.row;
    double p = row.cosHi * t.d.hi;
    double m = row.sinHi * t.cosD1.hi;
    double rest = __builtin_fma(row.cosHi, t.d.hi, -p) + __builtin_fma(row.sinHi, t.cosD1.hi, -m) +
                  row.cosHi * t.d.lo + row.cosLo * t.d.hi + row.sinLo + row.cosHi * t.sinRest + row.sinHi * t.cosD1.lo;
    Pair s1 = TwoSum(row.sinHi, p);
    Pair s2 = TwoSum(s1.hi, m);
    Pair v = FastTwoSum(s2.hi, s1.lo + s2.lo + rest);
    return negative ? Pair{-v.hi, -v.lo} : v;
}

// cos |r| = C - S d + C (cos d - 1) - S (sin d - d), at least 0.7, likewise.
TRIG_FMA inline Pair CosKernel(const TableTerms& t) {
    const TableRow& row = *t.row;
    double q = row.sinHi * t.d.hi;
    double m = row.cosHi * t.cosD1.hi;
    double rest = __builtin_fma(-row.sinHi, t.d.hi, q) + __builtin_fma(row.cosHi, t.cosD1.hi, -m) -
                  row.sinHi * t.d.lo - row.sinLo * t.d.hi + row.cosLo - row.sinHi * t.sinRest + row.cosHi * t.cosD1.lo;
    Pair c1 = TwoSum(row.cosHi, -q);
    Pair c2 = TwoSum(c1.hi, m);
    return FastTwoSum(c2.hi, c1.lo + c2.lo + rest);
}

// The extended-precision grid at a pair: with u = 2^-63 of the binade of hi (the ulp of an
// extended number there), lo = n u + f u with n an integer and |f| <= 1/2, so hi + n u is the pair
// rounded to extended precision (ties to even: hi is a multiple of 2^11 u). All exact: lo is
// below half a double ulp of hi, so lo / u is below 2^10, and u and 1 / u are powers of two.
// False where the grid changes, at a power of two (a finer grid below it), and for tiny values.
TRIG_FMA inline bool ExtendedSplit(Pair p, double& step, double& f) {
    uint64_t bits = 0;
    std::memcpy(&bits, &p.hi, 8);
    const uint64_t biased = (bits >> 52) & 0x7FF;
    if ((bits & ((uint64_t{1} << 52) - 1)) == 0 || biased < 200) return false;
    const uint64_t scaleBits = (2109 - biased) << 52;  // 2^(63 - (biased - 1023)), 1 / u
    const uint64_t unitBits = (biased - 63) << 52;     // u
    double scale = 0, unit = 0;
    std::memcpy(&scale, &scaleBits, 8);
    std::memcpy(&unit, &unitBits, 8);
    double t = p.lo * scale;
    double n = (t + 0x1.8p52) - 0x1.8p52;  // the nearest integer, ties to even
    step = n * unit;
    f = t - n;
    return true;
}

// The pair rounded to extended precision, as a pair whose sum is that extended number; {0, 0}
// when it may not be libm's value: within 0.05 ulp of a tie, or where the grid changes.
TRIG_FMA inline Pair RoundClear(Pair p) {
    double step = 0, f = 0;
    if (!ExtendedSplit(p, step, f) || std::fabs(f) > kTieMargin) return {0, 0};
    return {p.hi, step};
}

// The reduced argument as libm's kernels take it. libm reduces into an extended value and a tail;
// below the tail bound both its sine and cosine kernels leave the tail out and take the extended
// value alone, the reduced argument rounded to extended precision. hi + step is that value
// exactly, so its comparison with the bound is exact too. False where libm's choice can't be
// told: libm rounds its reduced value in two steps, which may round a near tie (within 0.001 ulp;
// the pair is good to about 2^-16 ulp of it) the other way, and at a power of two below the bound.
// An argument below pi/4 is an extended number already, with no tail.
TRIG_FMA inline bool KernelArgument(Pair& r, long k) {
    if (k == 0) return true;
    double step = 0, f = 0;
    if (!ExtendedSplit(r, step, f)) return std::fabs(r.hi) > kTailBound;
    if ((std::fabs(r.hi) - kTailBound) + (r.hi < 0 ? -step : step) >= 0) return true;
    if (std::fabs(f) > kReducedTieMargin) return false;
    r = {r.hi, step};
    return true;
}

// sin x and cos x for the pair x = xh + xl as libm gives them, each as a pair whose sum is the
// extended value, or {0, 0} where libm is to be asked (neither is ever 0 where the pair is used).
// sin x is +-sin r for an even k and +-cos r for an odd one, cos x the other way round.
struct SinCos {
    Pair s, c;
};

TRIG_FMA inline Pair Negated(Pair p, bool negate) { return negate ? Pair{-p.hi, -p.lo} : p; }

TRIG_FMA inline Pair SinOfReduced(Pair r) { return RoundClear(SinKernel(TablePoint(r), r.hi < 0)); }

TRIG_FMA inline Pair CosOfReduced(Pair r) { return RoundClear(CosKernel(TablePoint(r))); }

// The reduced argument of x and its k, or false where libm is to be asked: a tiny reduced
// argument (a tiny x, or one too near a multiple of pi/2), or one whose rounding can't be told.
TRIG_FMA inline bool ReducedArgument(double xh, double xl, Pair& r, long& k) {
    r = Reduce(xh, xl, k);
    return std::fabs(r.hi) >= kSmallest && KernelArgument(r, k);
}

TRIG_FMA Pair FastSine(double xh, double xl) {
    Pair r;
    long k = 0;
    if (!ReducedArgument(xh, xl, r, k)) return {0, 0};
    return Negated((k & 1) ? CosOfReduced(r) : SinOfReduced(r), (k & 2) != 0);
}

TRIG_FMA Pair FastCosine(double xh, double xl) {
    Pair r;
    long k = 0;
    if (!ReducedArgument(xh, xl, r, k)) return {0, 0};
    return Negated((k & 1) ? SinOfReduced(r) : CosOfReduced(r), ((k + 1) & 2) != 0);
}

TRIG_FMA SinCos FastSineCosine(double xh, double xl) {
    Pair r;
    long k = 0;
    if (!ReducedArgument(xh, xl, r, k)) return {{0, 0}, {0, 0}};
    Pair sr = SinOfReduced(r), cr = CosOfReduced(r);
    if (k & 1) std::swap(sr, cr);
    return {Negated(sr, (k & 2) != 0), Negated(cr, ((k + 1) & 2) != 0)};
}

const bool HasFma = [] {
    __builtin_cpu_init();  // the feature bits may not be read yet during static initialisation
    return __builtin_cpu_supports("fma") != 0;
}();

// x as an exact pair of doubles, for the faster way; false where libm alone is used.
inline bool Split(long double x, double& xh, double& xl) {
    if (!HasFma || !(std::fabs(x) < kFastLimit)) return false;
    xh = static_cast<double>(x);
    xl = static_cast<double>(x - xh);
    return true;
}

inline long double Extended(Pair p) { return static_cast<long double>(p.hi) + static_cast<long double>(p.lo); }

}  // namespace trig

inline long double Sine(long double x) {
    double xh = 0, xl = 0;
    if (trig::Split(x, xh, xl)) {
        trig::Pair p = trig::FastSine(xh, xl);
        if (p.hi != 0) return trig::Extended(p);
    }
    return sinl(x);
}

inline long double Cosine(long double x) {
    double xh = 0, xl = 0;
    if (trig::Split(x, xh, xl)) {
        trig::Pair p = trig::FastCosine(xh, xl);
        if (p.hi != 0) return trig::Extended(p);
    }
    return cosl(x);
}

// Both values of one argument; sincosl gives the same two as sinl and cosl, so each value the
// faster way leaves open is asked of libm alone.
inline void SineCosine(long double x, long double& s, long double& c) {
    double xh = 0, xl = 0;
    if (!trig::Split(x, xh, xl)) {
        sincosl(x, &s, &c);
        return;
    }
    trig::SinCos v = trig::FastSineCosine(xh, xl);
    if (v.s.hi == 0 && v.c.hi == 0) {
        sincosl(x, &s, &c);
        return;
    }
    s = v.s.hi != 0 ? trig::Extended(v.s) : sinl(x);
    c = v.c.hi != 0 ? trig::Extended(v.c) : cosl(x);
}

__attribute__((always_inline)) inline long double ApplyFunction(unsigned char letter, long double x) {
    long double ax = std::fabs(x);
    auto fail = []() {
        EvalError = true;
        return 0.0L;
    };
    switch (letter) {
        case 'a':
            if (ax >= 1E18L) return fail();
            return Sine(x);
        case 'b':
            if (ax >= 1E18L) return fail();
            return Cosine(x);
        case 'c': {
            if (ax > 1E18L) return fail();
            long double s = 0, c = 0;
            SineCosine(x, s, c);
            if (std::fabs(c) <= 1E-11L) return fail();
            return s / c;
        }
        case 'd': {
            if (ax >= 1E18L) return fail();
            long double s = 0, c = 0;
            SineCosine(x, s, c);
            if (std::fabs(s) <= 1E-11L) return fail();
            long double r = c / s;
            return std::fabs(r) < 1E-11L ? 0.0L : r;
        }
        case 'e':
            if (ax >= 1) return fail();
            return std::atan(x / std::sqrt(1 - x * x));
        case 'f':
            if (ax >= 1) return fail();
            return kHalfPi - std::atan(x / std::sqrt(1 - x * x));
        case 'g':
            return std::atan(x);
        case 'h':
            return kHalfPi - std::atan(x);
        case 'i':
            return HypSin(x);
        case 'j':
            return HypCos(x);
        case 'k':
            return HypTan(x);
        case 'l':
            return HypCot(x);
        case 'm':
            if (x < -80) return 0.0L;
            if (x >= 80) return fail();
            return std::exp(x);
        case 'n':
            if (x <= 0) return fail();
            return std::log(x);
        case 'o':
            if (x < 0) return fail();
            return std::sqrt(x);
        case 'p':
            return ax;
        case 'q':
            return Sign(x);
        default:
            return fail();
    }
}

bool Compare(long double a, long double b, int k) {
    switch (k) {
        case 1: return a < b;
        case 2: return a <= b;
        case 3: return a == b;
        case 4: return a > b;
        case 5: return a >= b;
        default: return a != b;
    }
}

// Reads a code into a program; any fault gives the program {Fail}.
struct Reader {
    const std::string& code;
    size_t pos = 0;
    int depth = 0;
    bool bad = false;
    Program prog;

    explicit Reader(const std::string& text) : code(text) {}
    unsigned char Peek() const { return pos < code.size() ? static_cast<unsigned char>(code[pos]) : 0; }
    void Emit(Op op, uint8_t arg = 0, int32_t n = 0, long double value = 0) { prog.push_back({op, arg, 0, n, value}); }
    void Expect(unsigned char c) {
        if (Peek() != c) bad = true;
        else ++pos;
    }

    // '^' with an optional sign and the digits up to the next character below '0'.
    void OptionalPower() {
        if (bad || Peek() != '^') return;
        ++pos;
        bool negative = false;
        if (Peek() == '+' || Peek() == '-') negative = (code[pos++] == '-');
        long n = 0;
        size_t digits = 0;
        while (pos < code.size() && static_cast<unsigned char>(code[pos]) >= '0') {
            unsigned char c = static_cast<unsigned char>(code[pos++]);
            if (c > '9') {
                bad = true;
                return;
            }
            if (n <= kMaxExponent) n = n * 10 + (c - '0');
            ++digits;
        }
        if (digits == 0 || n > kMaxExponent) {
            bad = true;
            return;
        }
        // A variable followed by its power is one operation, a number's power is folded.
        if (!prog.empty() && prog.back().op == Op::Const) {
            bool failed = false;
            long double r = PowerOf(prog.back().value, n, negative, failed);
            if (!failed) {
                prog.back().value = r;
                return;
            }
        }
        if (prog.empty() || prog.back().op != Op::Var) Emit(Op::Pow);
        else prog.back().op = Op::VarPow;
        prog.back().n = static_cast<int32_t>(n);
        prog.back().negative = negative ? 1 : 0;
    }

    // Operations on numbers alone are done here, once, by the same guarded routines; one whose
    // guard fails is left to fail at every evaluation.
    bool LastTwoConst() const {
        size_t n = prog.size();
        return n >= 2 && prog[n - 1].op == Op::Const && prog[n - 2].op == Op::Const;
    }
    void FoldFunction(unsigned char letter) {
        bool saved = EvalError;
        EvalError = false;
        long double r = ApplyFunction(letter, prog.back().value);
        if (!EvalError) prog.back().value = r;
        else Emit(Op::Func, letter);
        EvalError = saved;
    }

    void Number() {
        size_t start = pos;
        while (pos < code.size() && ((code[pos] >= '0' && code[pos] <= '9') || code[pos] == '.')) ++pos;
        if (Peek() == 'E') {
            ++pos;
            if (pos < code.size()) ++pos;  // the sign or first digit
            while (pos < code.size() && code[pos] >= '0' && code[pos] <= '9') ++pos;
        }
        long double value = 0;
        if (pos - start == 1) {
            unsigned char c = static_cast<unsigned char>(code[start]);
            if (c < '0' || c > '9') {
                bad = true;
                return;
            }
            value = c - '0';
        } else {
            int err = 0;
            Val(code.substr(start, pos - start), value, err);
            if (err != 0) {
                bad = true;
                return;
            }
        }
        Emit(Op::Const, 0, 0, value);
    }

    void Factor() {
        if (bad) return;
        unsigned char c = Peek();
        if ((c >= '0' && c <= '9') || c == '.') {
            Number();
        } else if (c >= 'O' && c <= 'Z') {
            ++pos;
            Emit(Op::Var, static_cast<uint8_t>(c - 'O'));
        } else if (c == '(') {
            ++pos;
            Level();
            Expect(')');
        } else if (c >= 'a' && c <= 'r') {
            ++pos;
            Expect('(');
            if (c == 'r') {
                Level();
                Expect('$');
                Level();
                Expect('$');
                unsigned char k = Peek();
                if (k < '1' || k > '6') bad = true;
                else ++pos;
                Expect(')');
                if (bad) return;
                if (LastTwoConst()) {
                    prog[prog.size() - 2].value = Compare(prog[prog.size() - 2].value, prog.back().value, k - '0') ? 1 : 0;
                    prog.pop_back();
                } else {
                    Emit(Op::Compare, static_cast<uint8_t>(k - '0'));
                }
            } else {
                Level();
                Expect(')');
                if (bad) return;
                if (prog.back().op == Op::Const) FoldFunction(c);
                else if (c == 'p') Emit(Op::Abs);
                else if (c == 'o') Emit(Op::Sqrt);
                else Emit(Op::Func, c);
            }
        } else {
            bad = true;
        }
        OptionalPower();
    }

    // A binary operation; a right operand that is one number, variable or variable's power goes
    // into it, and two numbers are folded into one.
    void EmitBinary(Op op) {
        if (bad) return;
        if (LastTwoConst()) {
            long double a = prog[prog.size() - 2].value, b = prog.back().value;
            bool failed = false;
            long double r = op == Op::Add ? Add(a, b, failed)
                            : op == Op::Sub ? Subtract(a, b, failed)
                            : op == Op::Mul ? Multiply(a, b, failed)
                                            : Divide(a, b, failed);
            if (!failed) {
                prog.pop_back();
                prog.back().value = r;
                return;
            }
        }
        Instr& last = prog.back();
        int offset = last.op == Op::Const ? 4 : last.op == Op::Var ? 8 : last.op == Op::VarPow ? 12 : 0;
        if (offset != 0) last.op = static_cast<Op>(static_cast<int>(op) + offset);
        else Emit(op);
    }

    void Term() {
        Factor();
        while (!bad && (Peek() == '*' || Peek() == '/')) {
            Op op = code[pos++] == '*' ? Op::Mul : Op::Div;
            Factor();
            EmitBinary(op);
        }
    }

    void Level() {
        if (++depth > kMaxNesting) bad = true;
        if (bad) return;
        unsigned char c = Peek();
        if (c == '+' || c == '-') {
            ++pos;
            Emit(Op::Const, 0, 0, 0.0L);
            Term();
            EmitBinary(c == '+' ? Op::Add : Op::Sub);
        } else {
            Term();
        }
        while (!bad && (Peek() == '+' || Peek() == '-')) {
            Op op = code[pos++] == '+' ? Op::Add : Op::Sub;
            Term();
            EmitBinary(op);
        }
        --depth;
    }
};

Program Prepare(const std::string& code) {
    Reader r(code);
    r.Level();
    r.Expect(',');
    if (r.bad) return Program{{Op::Fail, 0, 0, 0, 0}};
    r.prog.push_back({Op::End, 0, 0, 0, 0});
    return std::move(r.prog);
}

// The last argument and value of each of the functions a .. n: a formula often takes the same
// function of the same value twice (sin(x)*cos(x)-sin(x)^2), and the library routines in extended
// precision are the dearest part of an evaluation. Arguments are compared by value and sign, so -0
// and 0 stay apart (in registers: a comparison of the bytes would store the argument first). A
// failed call is not kept.
struct RecentCall {
    long double argument = 0;
    long double value = 0;
    bool valid = false;
};
std::array<RecentCall, 'o' - 'a'> RecentCalls;

// The function of the letter through the last call kept for a .. n. Apart from the loop of
// EvaluateCode, so that the accumulator there is never addressed and may stay in a register.
long double CallFunction(unsigned char letter, long double x) {
    if (letter >= 'o') return ApplyFunction(letter, x);
    RecentCall& recent = RecentCalls[letter - 'a'];
    if (recent.valid && x == recent.argument && std::signbit(x) == std::signbit(recent.argument)) return recent.value;
    long double r = ApplyFunction(letter, x);
    if (!EvalError) recent = {x, r, true};
    return r;
}

// Recently used codes and their programs.
struct CacheEntry {
    bool used = false;
    std::string code;
    Program prog;
    size_t stackSize = 0;
};
constexpr int kCacheSize = 16;
std::array<CacheEntry, kCacheSize> Cache;
int LastHit = 0;
int NextSlot = 0;
std::vector<long double> Stack(64);

const CacheEntry& Lookup(const std::string& code) {
    const CacheEntry& last = Cache[LastHit];
    if (last.used && last.code.size() == code.size() && last.code == code) return last;
    for (int i = 0; i < kCacheSize; ++i) {
        const CacheEntry& e = Cache[i];
        if (e.used && e.code.size() == code.size() && e.code == code) {
            LastHit = i;
            return e;
        }
    }
    CacheEntry& e = Cache[NextSlot];
    LastHit = NextSlot;
    NextSlot = (NextSlot + 1) % kCacheSize;
    e.used = true;
    e.code = code;
    e.prog = Prepare(code);
    e.stackSize = e.prog.size() + 2;  // never more values than operations
    if (Stack.size() < e.stackSize) Stack.resize(e.stackSize);
    return e;
}

}  // namespace

long double Sign(long double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

long double IntegerPower(long double base, long n) {
    bool bad = false;
    long double r = PowerOf(base, n < 0 ? -n : n, n < 0, bad);
    if (bad) EvalError = true;
    return r;
}

long double HypSin(long double x) {
    if (std::fabs(x) >= 80) {
        EvalError = true;
        return 0;
    }
    return (std::exp(x) - std::exp(-x)) / 2;
}

long double HypCos(long double x) {
    if (std::fabs(x) >= 80) {
        EvalError = true;
        return 0;
    }
    return (std::exp(x) + std::exp(-x)) / 2;
}

long double HypTan(long double x) {
    if (std::fabs(x) >= 80) return Sign(x);
    return HypSin(x) / HypCos(x);
}

long double HypCot(long double x) {
    if (std::fabs(x) <= 1E-10L || std::fabs(x) >= 80) {
        EvalError = true;
        return 0;
    }
    return HypCos(x) / HypSin(x);
}

long double EvaluateCode(const FormulaCode& code) {
    EvalError = false;
    const CacheEntry& entry = Lookup(code);
    // The top of the stack is kept in Acc, the values below it in Stack.
    long double* sp = Stack.data();
    long double acc = 0;
    bool bad = false;
    for (const Instr* ip = entry.prog.data();; ++ip) {
        switch (ip->op) {
            case Op::Const:
                *sp++ = acc;
                acc = ip->value;
                break;
            case Op::Var:
                *sp++ = acc;
                acc = DecodeReal48(VarValues[ip->arg]);
                break;
            case Op::VarPow:
                *sp++ = acc;
                acc = PowerOf(DecodeReal48(VarValues[ip->arg]), ip->n, ip->negative, bad);
                break;
            case Op::Pow:
                acc = PowerOf(acc, ip->n, ip->negative, bad);
                break;
            case Op::Add: acc = Add(*--sp, acc, bad); break;
            case Op::Sub: acc = Subtract(*--sp, acc, bad); break;
            case Op::Mul: acc = Multiply(*--sp, acc, bad); break;
            case Op::Div: acc = Divide(*--sp, acc, bad); break;
            case Op::AddC: acc = Add(acc, ip->value, bad); break;
            case Op::SubC: acc = Subtract(acc, ip->value, bad); break;
            case Op::MulC: acc = Multiply(acc, ip->value, bad); break;
            case Op::DivC: acc = Divide(acc, ip->value, bad); break;
            case Op::AddV: acc = Add(acc, DecodeReal48(VarValues[ip->arg]), bad); break;
            case Op::SubV: acc = Subtract(acc, DecodeReal48(VarValues[ip->arg]), bad); break;
            case Op::MulV: acc = Multiply(acc, DecodeReal48(VarValues[ip->arg]), bad); break;
            case Op::DivV: acc = Divide(acc, DecodeReal48(VarValues[ip->arg]), bad); break;
            case Op::AddP: acc = Add(acc, PowerOf(DecodeReal48(VarValues[ip->arg]), ip->n, ip->negative, bad), bad); break;
            case Op::SubP: acc = Subtract(acc, PowerOf(DecodeReal48(VarValues[ip->arg]), ip->n, ip->negative, bad), bad); break;
            case Op::MulP: acc = Multiply(acc, PowerOf(DecodeReal48(VarValues[ip->arg]), ip->n, ip->negative, bad), bad); break;
            case Op::DivP: acc = Divide(acc, PowerOf(DecodeReal48(VarValues[ip->arg]), ip->n, ip->negative, bad), bad); break;
            case Op::Func:
                acc = CallFunction(ip->arg, acc);
                if (EvalError) return 0;
                break;
            case Op::Abs:
                acc = std::fabs(acc);
                break;
            case Op::Sqrt:  // as ApplyFunction's 'o'
                if (acc < 0) {
                    EvalError = true;
                    return 0;
                }
                acc = std::sqrt(acc);
                break;
            case Op::Compare:
                acc = Compare(*--sp, acc, ip->arg) ? 1.0L : 0.0L;
                break;
            case Op::End:
                return acc;
            case Op::Fail:
                EvalError = true;
                return 0;
        }
        if (bad) {
            EvalError = true;
            return 0;
        }
    }
}
