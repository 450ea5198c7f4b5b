// The pure parts of the problem input: equations to squared terms, function and space-curve files.
#include <gtest/gtest.h>

#include <string>

#include "chapters/manyvars/manyvars_state.h"
#include "chapters/manyvars/problem_input.h"

namespace {

// A plus or minus outside all brackets on the right is swapped, and a right side without a leading
// sign gets a minus: in x+y=2*z-1 the 2*z becomes -2*z and -1 becomes +1. In x=-(y-1) only the
// outer minus turns, since the inner one sits at depth one.
TEST(EquationTerm, SignsOfTheRightSideTurnOverAtDepthZero) {
    struct Case { const char* equation; const char* term; };
    const Case cases[] = {
        {"x=0", "(x)^2"},
        {"x+y=2*z-1", "(x+y-2*z+1)^2"},
        {"x=-(y-1)", "(x+(y-1))^2"},
        {"=5", "(-5)^2"},
        {"2*x+y=3", "(2*x+y-3)^2"},
        {"x=+y", "(x-y)^2"},
        {"x=sin(y+1)-2", "(x-sin(y+1)+2)^2"},
        // The sign of an exponent part belongs to its number.
        {"x=2E-3", "(x-2E-3)^2"},
        {"x=1.5E+2-y", "(x-1.5E+2+y)^2"},
        // So does the sign of an exponent after '^'.
        {"x=y^-1", "(x-y^-1)^2"},
        {"x=2^-1", "(x-2^-1)^2"},
        {"x=-y^+2-z^-x", "(x+y^+2+z^-x)^2"},
        {"x^-2=y", "(x^-2-y)^2"},
    };
    for (const Case& c : cases) {
        std::string term;
        EXPECT_TRUE(EquationToTerm(c.equation, term)) << c.equation;
        EXPECT_EQ(term, c.term) << c.equation;
    }
    // Nothing after '=', no '=' at all and an empty text are refused, whereas an empty left side,
    // as in "=5" above, is accepted. Presetting the term shows that a refusal clears it.
    for (const char* bad : {"x=", "x+y", ""}) {
        std::string term = "old";
        EXPECT_FALSE(EquationToTerm(bad, term)) << bad;
        EXPECT_TRUE(term.empty());
    }
}

TEST(FunctionFile, BytesOfAFunctionAndOfACurve) {
    ManyVariablesState mv;
    mv.UnknownCount = 3;
    mv.FunctionText = "x*y*u";
    EXPECT_EQ(FunctionFileBytes(mv), "3;x*y*u");
    // FunctionText and UnknownCount stay set, so this flag alone selects the format: no leading
    // count, and a ';' after every component, the last included.
    mv.CurveMode = true;
    // The first index is the component, counted from 1; the second is the order of the derivative,
    // with 0 for the curve itself.
    mv.CurveText[1][0] = "cos(t)";
    mv.CurveText[2][0] = "sin(t)";
    mv.CurveText[3][0] = "t";
    EXPECT_EQ(FunctionFileBytes(mv), "cos(t);sin(t);t;");
}

TEST(FunctionFile, LoadingKeepsTheTextAfterTheLastSemicolon) {
    struct Case { const char* bytes; bool ok; int count; const char* text; };
    // In "2;a;b" the leading digit gives the count 2, and "a" is dropped because only "b" follows
    // the last ';'.
    const Case cases[] = {
        {"2;x^2+y^2", true, 2, "x^2+y^2"},
        {"2;a;b", true, 2, "b"},
        {"3x", true, 3, "3x"},  // no ';': the digit stays in front
        {"9;x", false, 0, ""},
        {"x;y", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        ManyVariablesState mv;
        mv.FunctionText = "old";
        EXPECT_EQ(ApplyFunctionFileBytes(mv, c.bytes), c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(mv.UnknownCount, c.count);
            EXPECT_EQ(mv.FunctionText, c.text);
        } else {
            EXPECT_EQ(mv.FunctionText, "old");
        }
    }
}

// A text the formula editor would not admit refuses the whole file, and nothing held changes;
// bytes that no text takes (a field before the last ';', after the third component) do not count.
TEST(FunctionFile, ForeignCharactersInATakenTextRefuseTheFile) {
    struct Case {
        bool curve;
        const char* bytes;
        bool ok;
    };
    const Case cases[] = {
        {false, "2;x\a+y", false}, {false, "2;x\r", false},   {false, "1;\xFF", false},
        {false, "3;a;b\x01", false}, {false, "2;\a;x+y", true}, {true, "cos(t);\x01;t;", false},
        {true, "cos(t);sin(t);t\n;", false}, {true, "\a;", false}, {true, "a;b;c;\a;\a", true},
    };
    for (const Case& c : cases) {
        ManyVariablesState mv;
        mv.CurveMode = c.curve;
        // No file below starts with 5, so a count stored before the refusal would show.
        mv.UnknownCount = 5;
        mv.FunctionText = "old";
        for (size_t i = 1; i <= 3; ++i) mv.CurveText[i][0] = "old";
        EXPECT_EQ(ApplyFunctionFileBytes(mv, c.bytes), c.ok) << c.bytes;
        if (c.ok) continue;
        EXPECT_EQ(mv.UnknownCount, 5);
        EXPECT_EQ(mv.FunctionText, "old");
        for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(mv.CurveText[i][0], "old") << c.bytes;
    }
}

TEST(FunctionFile, CurveFilesFillAtMostThreeComponents) {
    ManyVariablesState mv;
    mv.CurveMode = true;
    mv.CurveText[3][0] = "old";
    // A component is taken only once a ';' closes it. The final t has none, so the third text
    // stays "old", yet the load succeeds.
    EXPECT_TRUE(ApplyFunctionFileBytes(mv, "cos(t);sin(t);t"));
    EXPECT_EQ(mv.CurveText[1][0], "cos(t)");
    EXPECT_EQ(mv.CurveText[2][0], "sin(t)");
    EXPECT_EQ(mv.CurveText[3][0], "old");
    // Five closed fields arrive; a, b and c fill the components, and d and e are passed over
    // without an error.
    EXPECT_TRUE(ApplyFunctionFileBytes(mv, "a;b;c;d;e;"));
    EXPECT_EQ(mv.CurveText[1][0], "a");
    EXPECT_EQ(mv.CurveText[3][0], "c");
}

}  // namespace
