// The compiler's passes on their own: translation, the numeric check, and the state a
// compilation leaves (pi in 'O', Code, EvalError, ErrorText).
#include <gtest/gtest.h>

#include <string>

#include "formula/compiler.h"

namespace {

TEST(FormulaCompiler, TranslationPasses) {
    struct Row {
        const char* in;
        const char* out;
    };
    // A power with a general exponent becomes exp(exponent*ln(base)): x^y gives m(Y*n(X)), where m
    // is exp and n is ln. For x^(-1/3) the logarithm takes abs(x) and the sign returns as a
    // factor, so a negative x keeps a value. In arcsinh just the sinh is translated, and this pass
    // raises no error for it.
    const Row rows[] = {{"x^y", "m(Y*n(X))"},          {"Sin(X) + cos x", "a(X)+bX"},   {"\xFB" "2*\xE3", "o(2)*O"},
                        {"1,5", "1.5"},                {"arcsinh", "ARCi"},             {"bo(x<1)", "r(X<1)"},
                        {"coth(x)^(1/3)", "l(X)^(1/3)"}, {"x^(-1/3)", "m(-1/3*n(p(X)))*q(X)"}};
    for (const Row& r : rows) {
        std::string text = r.in;
        // Cleared for each row, so the error the coth row raises cannot count against the row
        // after it.
        EvalError = false;
        TranslateFormula(text);
        if (std::string(r.in).rfind("coth", 0) == 0) {
            EXPECT_TRUE(EvalError) << r.in;
            continue;
        }
        EXPECT_FALSE(EvalError) << r.in;
        EXPECT_EQ(text, r.out) << r.in;
    }
}

TEST(FormulaCompiler, TranslationStoresPi) {
    // Zeroed first, so the pi found below must come from this call, although the formula 1 does
    // not use it.
    VarValues[VarIndex('O')] = Real48(0.0L);
    std::string text = "1";
    TranslateFormula(text);
    const uint8_t pi[6] = {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(VarValues[VarIndex('O')].bytes[i], pi[i]);
}

TEST(FormulaCompiler, CheckPowers) {
    struct Row {
        const char* text;
        bool error;
        const char* message;
    };
    // The exponent must be a whole number within limits: 32751 is refused, -32750 passes. In
    // 1^-2*1.1 the exponent ends at the *, so 1.1 is a plain factor.
    const Row rows[] = {
        {"1^2+3", false, ""},
        {"1^-2*1.1", false, ""},
        {"1^1.1", true, " Syntax error in the power function!"},
        {"^2", true, " Syntax error in the power function!"},
        {"1^", true, " Syntax error in the power function!"},
        {"1+^2", true, " Syntax error in the power function!"},
        {"1^32751", true, " Syntax error in the power function!"},
        {"1^-32750", false, ""},
        {"*1", true, " Syntax error!"},
        {"1+A", true, " Syntax error!"},
        {"1E-5+2", false, ""},
        {"+1-2", false, ""},
        {"+", true, " Syntax error!"},
    };
    for (const Row& r : rows) {
        EvalError = false;
        ErrorText = " Syntax error!";
        CheckPowers(r.text);
        EXPECT_EQ(EvalError, r.error) << r.text;
        if (r.error) {
            EXPECT_EQ(ErrorText, r.message) << r.text;
        }
    }
}

TEST(FormulaCompiler, StateAfterACompilation) {
    FormulaCode code = "old";
    // CompileFormula returns true on failure. Callers must go by that result and not by the code,
    // which can look usable after a failure, as X^(2), does below.
    EXPECT_TRUE(CompileFormula("X", "x+", code));
    EXPECT_EQ(code, ",");
    EXPECT_TRUE(EvalError);
    EXPECT_EQ(ErrorText, " Syntax error!");
    // Past the relations the code is set even when the final check fails.
    EXPECT_TRUE(CompileFormula("X", "x^(2)", code));
    EXPECT_EQ(code, "X^(2),");
    EXPECT_FALSE(CompileFormula("x", "X", code));
    EXPECT_FALSE(EvalError);
    EXPECT_EQ(code, "X,");
    // The formula itself is left as it was.
    const std::string formula = "sin(x)";
    CompileFormula("X", formula, code);
    EXPECT_EQ(formula, "sin(x)");
}

}  // namespace
