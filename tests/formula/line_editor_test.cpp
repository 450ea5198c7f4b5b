// The formula line editor's text side: completion rules, keys and exit rewrites, driven as the
// key loop drives them (a key, then the completion of the redraw unless it was Del or Backspace).
#include <gtest/gtest.h>

#include <string>

#include "formula/line_editor.h"
#include "tests/formula/typed_formulas.h"

namespace {

struct Typed {
    std::string text;
    int cursor;
};

// Types the keys into Start (the cursor at its end) and ends with Enter.
Typed TypeKeys(const std::string& keys, const std::string& start = "", bool enter = true) {
    EditorState state;
    std::string text = start;
    state.cursor = static_cast<int>(text.size());
    for (unsigned char key : keys)
        if (ApplyEditorKey(text, state, key)) CompleteFormulaText(text, state.cursor);
    if (enter) {
        if (ApplyEditorKey(text, state, 13)) CompleteFormulaText(text, state.cursor);
        ApplyExitRewrites(text);
    }
    return {text, state.cursor};
}

TEST(FormulaLineEditor, CompletionWhileTyping) {
    struct Row {
        const char* keys;
        const char* text;
    };
    const Row rows[] = {
        {"sin", "sin()"},       {"sinx", "sin(x)"},    {"sinh", "sinh()"},       {"coshx", "cosh(x)"},
        {"2x", "2*x"},          {"x2", "x*2"},         {"xy", "x*y"},            {"2exp", "2*exp()"},
        {"2e5", "2e5"},         {"pi", "\xE3"},        {"2pi", "2*\xE3"},        {"y1x", "y1*x"},
        {"y1", "y1"},           {"sq", "s*q"},         {"sqr", "s*qr"},          {"sqrt", "sqrt()"},
        {"ln", "ln()"},         {"bo", "bo()"},        {"abs", "abs()"},         {"sgn", "sgn()"},
        {"tan", "tan()"},       {"ta", "ta"},          {"t2", "t*2"},            {"tx", "t*x"},
        {"arctan", "arctan()"}, {"arcsinx", "arcsin(x)"}, {"(", "()"},           {"x(", "x*()"},
        {"2(", "2*()"},         {"x\xF8" "2", "x^2"},  {"x" "\x96" "2", "x^2"},  {"3sinx", "3*sin(x)"},
        {"xsin", "x*sin()"},    {"2,5x", "2,5*x"},     {"p2", "p*2"},            {"q(", "q*()"},
        {"x+*2", "x+2"},        {"y3", "y3"},          {"y5", "y*5"},            {"y1(", "y1*()"},
        {"Sin", "Sin()"},       {"e", "e"},           {"ex", "ex"},             {"exp", "exp()"},
    };
    for (const Row& r : rows) EXPECT_EQ(TypeKeys(r.keys).text, r.text) << "keys " << r.keys;
}

// Brackets typed in full, as in the help text's example: a '(' right after the editor opened a
// function name's bracket is that bracket, and a ')' over a ')' with no bracket open steps over it.
TEST(FormulaLineEditor, BracketsTypedInFull) {
    struct Row {
        const char* keys;
        const char* text;
    };
    for (const TypedFormula& f : TypedFormulas) EXPECT_EQ(TypeKeys(f.keys).text, f.text) << "keys " << f.keys;
    const Row rows[] = {
        {"bo((x>1))*x", "bo((x>1))*x"},
        {"sin(cos(x))", "sin(cos(x))"},
        {"sinh(x)+cosh(2x)", "sinh(x)+cosh(2*x)"},
        {"arctan(x)/ln(x)", "arctan(x)/ln(x)"},
        {"((x))", "((x))"},
        {"((x)", "((x))"},      // the open bracket is still closed by the editor
        {"(x))", "(x))"},       // a ')' with nothing to step over goes in
        {"sin)", "sin()"},
        {"sinx)", "sin(x)"},
        // Only the key right after the completion: after a move the '(' goes in.
        {"sin\x13(", "sin(()"},  {"sin\x04(", "sin()*()"},
        // Backspace over the opened bracket: a '(' typed again gets no second ')'.
        {"sin\x08(x)", "sin(x)"},  {"sin\x08\x08nx)", "sin(x)"},
    };
    for (const Row& r : rows) EXPECT_EQ(TypeKeys(r.keys).text, r.text) << "keys " << r.keys;
    // The cursor steps over the ')' and ends behind it.
    Typed t = TypeKeys("sin(x)", "", false);
    EXPECT_EQ(t.cursor, 6);
}

TEST(FormulaLineEditor, CursorFollowsTheInsertions) {
    Typed t = TypeKeys("sin", "", false);
    EXPECT_EQ(t.text, "sin()");
    EXPECT_EQ(t.cursor, 4);  // between the brackets
    t = TypeKeys("2x", "", false);
    EXPECT_EQ(t.cursor, 3);
    t = TypeKeys("sinh", "", false);
    EXPECT_EQ(t.text, "sinh()");
    EXPECT_EQ(t.cursor, 5);
    t = TypeKeys("(", "", false);
    EXPECT_EQ(t.cursor, 1);
}

TEST(FormulaLineEditor, KeysThatCannotBeTyped) {
    for (unsigned char key : std::string("dfjkmDFJKM\xE3\xFB!\"#$%&'?@[]_{}|~:;"))
        EXPECT_FALSE(AdmittedFormulaKey(key)) << int(key);
    for (unsigned char key : std::string(" ()*+,-./0123456789<=>^\xF8" "abceghilnopqrstuvwxyzABCEGHILNOPQRSTUVWXYZ"))
        EXPECT_TRUE(AdmittedFormulaKey(key)) << int(key);
    EXPECT_EQ(TypeKeys("dfjkm").text, "");
}

TEST(FormulaLineEditor, NoCharacterBeyond254) {
    std::string full(254, '1');
    EXPECT_EQ(TypeKeys("2", full).text, full);
    std::string almost(253, '1');
    EXPECT_EQ(TypeKeys("23", almost).text, almost + "2");
}

TEST(FormulaLineEditor, MovementDeleteAndBackspace) {
    // Home, then a digit in front.
    EXPECT_EQ(TypeKeys("\x01" "5", "+x").text, "5+x");
    // Left twice and Backspace removes the character before the cursor.
    EXPECT_EQ(TypeKeys("\x13\x13\x08", "abc").text, "bc");
    // Del removes the character at the cursor; End and typing go on at the end.
    EXPECT_EQ(TypeKeys("\x01\x07\x06" "1", "x+2").text, "+21");
    // Right does not pass the end; Left not the start.
    EXPECT_EQ(TypeKeys("\x04\x04" "1", "2").text, "21");
    EXPECT_EQ(TypeKeys("\x13\x13\x13" "1", "2").text, "12");
    // Up and Down move by a whole screen row only when the text allows.
    Typed t = TypeKeys("\x05", std::string(100, '1'), false);
    EXPECT_EQ(t.cursor, 20);
    t = TypeKeys("\x01\x18", std::string(100, '1'), false);
    EXPECT_EQ(t.cursor, 80);
    t = TypeKeys("\x01\x18", std::string(79, '1'), false);
    EXPECT_EQ(t.cursor, 0);
    t = TypeKeys("\x05", std::string(50, '1'), false);
    EXPECT_EQ(t.cursor, 50);
}

TEST(FormulaLineEditor, DelAndBackspaceDoNotComplete) {
    // Backspace over the ')' of "sin()" leaves "sin(" without reopening it.
    EditorState state;
    std::string text = "sin()";
    state.cursor = 5;
    EXPECT_FALSE(ApplyEditorKey(text, state, 8));
    EXPECT_EQ(text, "sin(");
    EXPECT_FALSE(ApplyEditorKey(text, state, 7));
    EXPECT_TRUE(ApplyEditorKey(text, state, 3));
}

TEST(FormulaLineEditor, TextPassedForCorrectionIsCompleted) {
    std::string text = "2x+sinx";
    int cursor = 0;
    CompleteFormulaText(text, cursor);
    EXPECT_EQ(text, "2*x+sin(x");
}

TEST(FormulaLineEditor, ExitRewrites) {
    struct Row {
        const char* in;
        const char* out;
    };
    for (Row r : {Row{"sqr", "s*qr"}, Row{"SQ", "S*Q"}, Row{"xsq", "xs*q"}, Row{"q", "q"}, Row{"sqrt(x)", "sqrt(x)"}}) {
        std::string text = r.in;
        ApplyExitRewrites(text);
        EXPECT_EQ(text, r.out);
    }
}

}  // namespace
