// Random texts through the compiler and every code it produces through the evaluator: each text
// gives a code or an error, each code a value or EvalError, and nothing reads out of bounds
// (the sanitizer build checks that, with a million texts; 200000 otherwise). Random codes the
// compiler never writes are evaluated like the plain walk of evaluator_walk.h.
// TESSMAR_FUZZ_TEXTS sets another number of texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "tests/formula/evaluator_walk.h"
#include "tests/formula/random_formula.h"

namespace {

long TextCount() {
    const char* env = std::getenv("TESSMAR_FUZZ_TEXTS");
    long n = env ? std::atol(env) : 0;
    if (n > 0) return n;
#ifdef __SANITIZE_ADDRESS__
    return 1000000;
#else
    return 200000;
#endif
}

// Pieces that make texts close to formulas, so that many of them compile.
const std::vector<std::string> kPieces = {
    "x", "y", "p", "q", "t", "1", "2", "0", "9", ".", ",", "5", "E", "E-", "E+", "37", "+", "-", "*", "/", "^",
    "^-", "^(", "(", ")", "((", "))", "sin(", "cos(", "tan(", "cot(", "arcsin(", "arccos(", "arctan(", "arccot(",
    "sinh(", "cosh(", "tanh(", "coth(", "exp(", "ln(", "sqrt(", "abs(", "sgn(", "bo(", "<", "<=", "=", "==",
    ">", ">=", "<>", "=>", "\xE3", "\xFB", " ", "1/3", "2/3", "(1/3)", "(-1/3)", "(1/2)", "40000", "32750", "a",
    "z", "$", "~", "\x80", "\x7E", "12345678901", "1E36", "1E-36", "0E99", "pi", "sin", "x^x", "X"};


std::string RandomText(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 24), mode(0, 9), piece(0, static_cast<int>(kPieces.size()) - 1),
        byte(0, 255);
    std::string text;
    int m = mode(rng);
    if (m < 6) {
        // A formula, now and then with a piece put in or a character taken out.
        text = RandomFormula(rng, 0, true);
        if (m >= 3 && !text.empty()) {
            size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng);
            if (m == 3) text.insert(at, kPieces[piece(rng)]);
            else if (m == 4) text.erase(at, 1);
            else text[at] = static_cast<char>(byte(rng));
        }
    } else {
        int n = length(rng);
        for (int i = 0; i < n; ++i) text += m == 9 ? std::string(1, static_cast<char>(byte(rng))) : kPieces[piece(rng)];
        if (m == 8) text += std::string(static_cast<size_t>(length(rng)) * 10, '(');
    }
    return text.substr(0, 255);
}

void SetRandomVariables(std::mt19937& rng) {
    static const long double kValues[] = {0, 1, -1, 2, 0.5L, -0.5L, 1E-7L, 1E9L, 1E10L, -3.25L, 80, 1E30L, 1E-30L};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kValues)) - 1);
    for (char c = 'P'; c <= 'Z'; ++c) VarValues[VarIndex(c)] = Real48(kValues[pick(rng)]);
}

TEST(FormulaFuzz, RandomTextsCompileOrFailAndCodesEvaluate) {
    std::mt19937 rng(20261226);
    const long count = TextCount();
    long compiled = 0, evaluated = 0;
    for (long i = 0; i < count; ++i) {
        std::string text = RandomText(rng);
        FormulaCode code;
        bool error = CompileFormula("XYPQT", text, code);
        ASSERT_EQ(error, EvalError) << text;
        ASSERT_LE(ErrorText.size(), 80u);
        if (error) {
            ASSERT_EQ(ErrorText.rfind(" Syntax error", 0), 0u) << text;
            continue;
        }
        ++compiled;
        ASSERT_FALSE(code.empty());
        ASSERT_EQ(code.back(), ',') << text;
        ASSERT_LE(code.size(), 255u) << text;
        ASSERT_EQ(code.find(','), code.size() - 1) << text;
        for (int round = 0; round < 2; ++round) {
            SetRandomVariables(rng);
            long double v = EvaluateCode(code);
            if (EvalError) {
                ASSERT_EQ(v, 0) << code;
            } else {
                ++evaluated;
                ASSERT_FALSE(std::isnan(v)) << code;
            }
        }
    }
    // The generator must reach the evaluator often enough to mean something.
    EXPECT_GT(compiled, count / 10);
    EXPECT_GT(evaluated, compiled / 4);
    EXPECT_GT(evaluated, 0);
}

// Codes the compiler never writes: random strings of the code alphabet, and compiled codes with
// one character put in, taken out or replaced. The evaluator must give what the plain walk of
// evaluator_walk.h gives: the same value to the last bit, or an error (with 0) for both.
TEST(FormulaFuzz, RandomCodesEvaluateLikeTheWalk) {
    std::mt19937 rng(7);
    const std::string alphabet = "0123456789.E+-*/^()$,abcdefghijklmnopqrOPQRSTUVWXYZ";
    std::uniform_int_distribution<int> length(0, 40), pick(0, static_cast<int>(alphabet.size()) - 1);
    // Half as many codes as texts; in the sanitizer build no more than otherwise, as the walk and
    // the compiler make each of them slow there.
    const long count = std::getenv("TESSMAR_FUZZ_TEXTS") ? TextCount() / 2 : 100000;
    long values = 0, errors = 0;
    for (long i = 0; i < count; ++i) {
        std::string code;
        if (i % 2 == 0) {
            int n = length(rng);
            for (int k = 0; k < n; ++k) code += alphabet[static_cast<size_t>(pick(rng))];
            if (i % 4 == 0) code += ',';
        } else {
            if (CompileFormula("XYPQT", RandomFormula(rng, 0, false), code)) continue;
            const size_t at = std::uniform_int_distribution<size_t>(0, code.size() - 1)(rng);
            const char c = alphabet[static_cast<size_t>(pick(rng))];
            switch (i % 3) {
                case 0: code.insert(at, 1, c); break;
                case 1: code.erase(at, 1); break;
                default: code[at] = c; break;
            }
        }
        SetRandomVariables(rng);
        const long double v = EvaluateCode(code);
        const bool error = EvalError;
        walk_reference::Walk walk(code);
        const long double expected = walk.Run();
        ASSERT_EQ(error, walk.err) << code;
        if (error) {
            ++errors;
            ASSERT_EQ(v, 0) << code;
        } else {
            ++values;
            ASSERT_EQ(std::memcmp(&v, &expected, 10), 0) << code << ": " << static_cast<double>(v) << " "
                                                          << static_cast<double>(expected);
        }
    }
    // Both outcomes must be frequent enough to mean something.
    EXPECT_GT(values, count / 25);
    EXPECT_GT(errors, count / 10);
    // Deep nesting is no problem either.
    EvaluateCode(std::string(5000, '(') + "1" + std::string(5000, ')') + ",");
    EXPECT_TRUE(EvalError);
}

}  // namespace
