// The evaluator against the plain left-to-right walk over the code text (evaluator_walk.h): on
// random compiled formulas both must give the same value to the last bit, or both an error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "tests/formula/evaluator_walk.h"
#include "tests/formula/random_formula.h"

namespace {

using walk_reference::Walk;

// Walk and EvaluateCode read the same global VarValues, so both see the same rounded settings. One
// generator draws texts and values in turn: an additional draw shifts all that follow.
TEST(EvaluatorWalk, SameValuesAndErrorsAsTheTextWalk) {
    std::mt19937 rng(42);
    // Values around the guards: 1E9 is still allowed where 2E9 is not, 1.5E8 is past the 1E8 limit
    // of sums, 1E-7 and 3E-7 lie below 2^-21, and 79.5 is just under 80.
    static const long double kValues[] = {0, 1, -1, 2, 0.5L, -0.5L, 1E-7L, 3E-7L, 1E9L, 2E9L, 1.5E8L, -3.25L, 79.5L, 1E30L};
    std::uniform_int_distribution<int> value(0, static_cast<int>(std::size(kValues)) - 1);
    long compared = 0, errors = 0;
    for (int n = 0; n < 30000; ++n) {
        std::string text = RandomFormula(rng, 0, false);
        FormulaCode code;
        if (CompileFormula("XYPQ", text, code)) continue;
        for (int round = 0; round < 4; ++round) {
            for (char v : std::string("PQXY")) VarValues[VarIndex(v)] = Real48(kValues[value(rng)]);
            Walk walk(code);
            long double expected = walk.Run();
            long double got = EvaluateCode(code);
            ASSERT_EQ(EvalError, walk.err) << text << "  " << code;
            if (!walk.err) {
                // The x87 extended value takes ten bytes; the rest of the long double is padding.
                // By bytes, +0 and -0 differ as well.
                ASSERT_EQ(std::memcmp(&got, &expected, 10), 0) << code << ": " << double(got) << " " << double(expected);
            } else {
                ++errors;
                ASSERT_EQ(got, 0);
            }
            ++compared;
        }
    }
    // Keeps the test from passing on too few cases: at four settings each, more than 10000
    // formulas must have compiled.
    EXPECT_GT(compared, 40000);
    EXPECT_GT(errors, 1000);
    EXPECT_GT(compared - errors, 10000);
}

// These codes go to both sides without the compiler. X^-0 and X^+0 part at X=0, where the first is
// an error and the second 1. On an error just the flags are compared.
TEST(EvaluatorWalk, HandWrittenCodes) {
    // Codes as symbolic differentiation writes them, and faulty ones.
    const char* codes[] = {"-(X)*a(X)+2,", "((X^2))^3,", "r(-X$-1$5)*2,", "1/(1/X),", "X^-1^2,", "r(X$1$3)^2,",
                           "2*-3,", "X^-0,", "X^+0,", "(X)^-0,", "(((1))),", "X,,", "1E,", "1E+,", "+-1,", "a(X)b(X),", "r(X$1),", "r(X$1$1$1),"};
    for (double x : {0.0, 1.0, -2.0, 1e-7}) {
        VarValues[VarIndex('X')] = Real48(x);
        for (const char* c : codes) {
            std::string code = c;
            Walk walk(code);
            long double expected = walk.Run();
            long double got = EvaluateCode(code);
            EXPECT_EQ(EvalError, walk.err) << c;
            if (!walk.err && !EvalError) {
                EXPECT_EQ(std::memcmp(&got, &expected, 10), 0) << c;
            }
        }
    }
}

}  // namespace
