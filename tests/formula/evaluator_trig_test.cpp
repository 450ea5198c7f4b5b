// The evaluator's sin, cos, tan and cot against libm's sinl, cosl and sincosl, bit for bit, on
// random arguments of every size: the evaluator takes its own faster way and must land on the
// same extended values (or the same error).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "formula/evaluator.h"

namespace {

// What the function letters a .. d give in libm terms, with the evaluator's guards.
bool Reference(char letter, long double x, long double& value) {
    long double ax = std::fabs(x), s = 0, c = 0;
    switch (letter) {
        case 'a':
            value = sinl(x);
            return ax < 1E18L;
        case 'b':
            value = cosl(x);
            return ax < 1E18L;
        case 'c':
            sincosl(x, &s, &c);
            value = s / c;
            return ax <= 1E18L && std::fabs(c) > 1E-11L;
        default: {
            sincosl(x, &s, &c);
            if (ax >= 1E18L || std::fabs(s) <= 1E-11L) return false;
            long double r = c / s;
            value = std::fabs(r) < 1E-11L ? 0 : r;
            return true;
        }
    }
}

TEST(EvaluatorTrig, SameExtendedValuesAsLibm) {
    std::mt19937_64 rng(1516);
    // Arguments as a product of two 6-byte reals, so that all 64 bits of the extended argument
    // vary: small ones, those of a plot, large ones and beyond 2^20, where libm does it all.
    static const long double kScales[] = {0.8L, 3, 10, 100, 1E4L, 1E6L, 1E9L};
    long compared = 0, differing = 0;
    for (char letter : std::string("abcd")) {
        const FormulaCode code = std::string(1, letter) + "(X*Y),";
        for (int i = 0; i < 150000; ++i) {
            long double scale = kScales[i % std::size(kScales)];
            long double u = static_cast<long double>(rng() >> 11) / 0x1p53L * 2 - 1;
            long double w = 1 + static_cast<long double>(rng() >> 11) / 0x1p53L;
            VarValues[VarIndex('X')] = Real48(u * scale);
            VarValues[VarIndex('Y')] = Real48(w);
            long double x = static_cast<long double>(VarValues[VarIndex('X')]) * VarValues[VarIndex('Y')];
            long double expected = 0;
            bool defined = Reference(letter, x, expected);
            long double got = EvaluateCode(code);
            ++compared;
            bool same = EvalError == !defined && (!defined || std::memcmp(&got, &expected, 10) == 0);
            if (!same && ++differing <= 10)
                ADD_FAILURE() << code << " at " << static_cast<double>(x) << ": " << static_cast<double>(got) << " against "
                              << static_cast<double>(expected);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
}

// Sets X, Y and Z so that X*Y+Z comes as near Target as it can (X*Y within 2^-40 of it, the small
// Z makes up the rest) and returns that sum, the argument the evaluator will see.
long double SetArgument(long double target, std::mt19937_64& rng) {
    long double y = 1 + static_cast<long double>(rng() >> 24) * 0x1p-40L;
    VarValues[VarIndex('Y')] = Real48(y);
    VarValues[VarIndex('X')] = Real48(target / static_cast<long double>(VarValues[VarIndex('Y')]));
    long double product = static_cast<long double>(VarValues[VarIndex('X')]) * VarValues[VarIndex('Y')];
    VarValues[VarIndex('Z')] = Real48(target - product);
    return product + static_cast<long double>(VarValues[VarIndex('Z')]);
}

// Evaluates Code at the argument set and compares it with libm; counts a difference.
void CompareAt(const FormulaCode& code, long double x, long& compared, long& differing) {
    long double expected = 0;
    bool defined = Reference(code[0], x, expected);
    long double got = EvaluateCode(code);
    ++compared;
    bool same = EvalError == !defined && (!defined || std::memcmp(&got, &expected, 10) == 0);
    if (!same && ++differing <= 10) {
        char hex[64];
        std::snprintf(hex, sizeof hex, "%La", x);
        ADD_FAILURE() << code << " at " << hex;
    }
}

// Arguments whose reduced value lies at the edges the faster way decides on: the bound below which
// the sine takes the reduced argument rounded to extended precision (0.1484375), and the midpoints
// between the table points j/256, each approached from both sides to within a few extended ulps.
TEST(EvaluatorTrig, SameValuesAtTheEdgesOfTheReduction) {
    const long double kHalfPi = 1.57079632679489661923132169163975144L;
    std::vector<long double> edges = {0.1484375L};
    for (int j = 0; j < 202; j += 7) edges.push_back((j + 0.5L) / 256);
    std::mt19937_64 rng(1517);
    long compared = 0, differing = 0;
    for (char letter : std::string("abcd")) {
        const FormulaCode code = std::string(1, letter) + "(X*Y+Z),";
        for (long double edge : edges)
            for (int k : {-3, 1, 2, 7, 640})
                for (int i = 0; i < 40; ++i) {
                    // An offset of 2^-70 to 2^-40 to either side of the edge.
                    long double offset = std::ldexp(1 + static_cast<long double>(rng() >> 11) / 0x1p53L,
                                                    -40 - static_cast<int>(rng() % 31));
                    long double side = (i % 2 == 0) ? 1 : -1;
                    long double target = k * kHalfPi + (k < 0 ? -1 : 1) * (edge + side * offset);
                    CompareAt(code, SetArgument(target, rng), compared, differing);
                }
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
}

// Arguments whose value reduced by k*pi/2 lies within 2E-5 of an extended ulp of a tie between two
// extended numbers (found by a search in 226-bit arithmetic, reduced_ties_search.cpp). Below the
// tail bound libm's kernels take that value rounded to extended precision, and libm rounds it in
// two steps: where the rounding can't be told for sure, the evaluator must ask libm. Which way the
// reduced value rounds depends only on k and the binade of the reduced value, so an argument near
// k*pi/2 + 1.37*2^e stands for all of them.
TEST(EvaluatorTrig, SameValuesWhereTheReducedArgumentIsNearATie) {
    const long double kHalfPi = 1.57079632679489661923132169163975144L;
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/data/reduced_ties.txt");
    ASSERT_TRUE(in) << "reduced_ties.txt";
    std::string line;
    std::mt19937_64 rng(1518);
    long compared = 0, differing = 0, cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        long k = 0;
        int e = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%ld %d", &k, &e), 2) << line;
        ++cases;
        for (long double side : {-1.0L, 1.0L})
            for (long double sign : {-1.0L, 1.0L}) {
                long double target = sign * (k * kHalfPi + side * std::ldexp(1.37L, e));
                long double x = SetArgument(target, rng);
                for (char letter : std::string("abcd")) CompareAt(std::string(1, letter) + "(X*Y+Z),", x, compared, differing);
            }
    }
    EXPECT_GT(cases, 400);
    EXPECT_EQ(differing, 0) << "of " << compared;
}

}  // namespace
