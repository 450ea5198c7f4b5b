// The row texts of the chapter "Linear programming": tidying and checking a typed row, and the
// terms of the listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/linprog/linprog_chapter.h"
#include "platform/console.h"
#include "shell/value_input.h"

namespace {

// Table-driven checks of the functions that turn a typed row into text, comparing exact strings or
// an error flag. TidyLPLine rewrites the row it is given, so its loop passes a copy.
// NormalizeLPLine is judged by CalcError after the call, while the other two return their text.
TEST(LPLines, TidyingReducesBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"3 2", "3 2"},     {"3  2", "3 2"},   {"3    2 ", "3 2"}, {" 3 2", "3 2"},
        {"   ", ""},        {"2*p 1 ", "2*p 1"}, {"", ""},
    };
    for (const auto& [typed, tidy] : cases) {
        std::string row = typed;
        TidyLPLine(row);
        EXPECT_EQ(row, tidy) << '"' << typed << '"';
    }
}

TEST(LPLines, TheCheckFormulaJoinsTheElements) {
    // A blank becomes a plus unless the next element brings its own sign.
    EXPECT_EQ(LPLineFormula("3 2"), "3+2");
    EXPECT_EQ(LPLineFormula("3 -2 +4"), "3-2+4");
    EXPECT_EQ(LPLineFormula("2*p sqrt(2)"), "2*p+sqrt(2)");
    EXPECT_EQ(LPLineFormula("3 *2"), "3+*2");  // refused by the compiler
}

TEST(LPLines, NormalizeRefusesSyntaxErrorsAndMoreThanFifteenElements) {
    ResetConsole();
    struct Case {
        std::string row;
        bool error;
    };
    std::string fifteen, sixteen;
    // Every number ends in a blank, so this row also shows that a trailing blank does not count as
    // a sixteenth element.
    for (int i = 1; i <= 15; ++i) fifteen += std::to_string(i) + " ";
    sixteen = fifteen + "16";
    const Case cases[] = {
        {"3 2", false}, {"2*p -1", false}, {"3 *2", true}, {"sqrt(2) 1", false},
        {fifteen, false}, {sixteen, true}, {"q 1", true}, {"", false},
    };
    for (const Case& c : cases) {
        std::string row = c.row;
        NormalizeLPLine(row);
        // Nothing here resets CalcError between rows, so the call for "sqrt(2) 1" must clear what
        // "3 *2" set.
        EXPECT_EQ(CalcError, c.error) << '"' << c.row << '"';
    }
}

TEST(LPLines, TermsOfTheListing) {
    struct Case {
        std::vector<std::string> coefficients;
        int n;
        const char* text;
    };
    // Zero drops its term and 1 or -1 leaves only the sign. A minus inside the coefficient needs
    // parentheses, as in 2-p and 1E-5; a leading one, as in -p, does not.
    const Case cases[] = {
        {{"3", "2"}, 2, "3*x1+2*x2"},
        {{"1", "1"}, 2, "x1+x2"},
        {{"1", "-1", "0", "2-p"}, 4, "x1-x2+(2-p)*x4"},
        {{"-2", "1E-5"}, 2, "-2*x1+(1E-5)*x2"},
        {{"0", "-1"}, 2, "-x2"},
        {{"0", "5"}, 2, "5*x2"},  // the first term written has no sign
        {{"0", "0"}, 2, ""},
        {{"-p", "p"}, 2, "-p*x1+p*x2"},
        {{"3", "2", "7"}, 2, "3*x1+2*x2"},  // coefficients beyond n are not listed
    };
    for (const Case& c : cases) EXPECT_EQ(LPTermsText(c.coefficients, c.n), c.text);
}

}  // namespace
