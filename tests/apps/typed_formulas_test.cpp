// Formulas typed key by key with their brackets in full, in every kind of dialog that reads them
// with the formula line editor, on the real tessmars and kavrin: the text stands on the screen
// exactly as typed (π for pi), and a dialog that compiles it takes it without an error.
#include <gtest/gtest.h>

#include <string>

#include "tests/formula/typed_formulas.h"
#include "tests/support/screen_test_common.h"

namespace {

// Constant formulas for the number inputs, which take only a value.
const TypedFormula Constants[] = {
    {"sqrt((2-1)^2+3)", "sqrt((2-1)^2+3)"},
    {"(3-1)^2", "(3-1)^2"},
    {"2*sin(pi/6)", "2*sin(\xE3/6)"},
};

struct Dialog {
    const char* name;
    bool kavrin;
    std::string way;     // keys up to the input
    std::string prompt;  // what stands before the typed text
    bool compiles;       // the dialog compiles the formula and goes on
    int below = 0;       // the text goes this many rows below the prompt, after a blank
};

const Dialog Dialogs[] = {
    {"Functions: New function", false, MainMenuItem(5) + "key Enter\n", " y= ", true},
    {"kavrin: right side", true, "key down\nkey enter\ntype 1\nkey enter\n", " Y1= ", true},
    // Eight unknowns: x, y, u, v, w, z, p, q.
    {"Many variables: function", false,
     MainMenuItem(8) + "key Home\nkey Down 2\nkey Enter\n" + Settle + "key Enter\n" + Settle + "type 8\nkey Enter\n",
     " F= ", true},
    // A polynomial parser of its own reads it later; here only the typed text counts.
    {"Rational functions: numerator", false, MainMenuItem(4) + "key Enter\n", " Numerator:", false, 2},
};

const Dialog NumberInputs[] = {
    {"Functions: interval", false, MainMenuItem(5) + "key Enter\ntype x\nkey Enter\nkey Enter\n", " a= ", true},
    {"kavrin: Xanf", true, "key down\nkey enter\ntype 1\nkey enter\ntype y\nkey enter\n", " Xanf= ", true},
};

// The text typed behind the prompt (or below it, where the numerator goes).
void CheckTyped(const Dialog& d, const TypedFormula& f) {
    const std::string script = d.way + "type " + f.keys + "\nsnap typed\nkey Enter\n" + Settle + "snap after\n";
    ScreenRun run = d.kavrin ? RunKavrin(script) : RunHeadless(Program, script);
    Snapshot typed = run.Snap("typed");
    ASSERT_TRUE(typed.valid) << d.name << "\n" << run.output;
    auto [col, row] = typed.Find(d.prompt);
    ASSERT_NE(col, 0) << d.name << "\n" << typed.Text();
    const std::string expected = (d.below > 0 ? std::string(" ") : d.prompt) + f.text;
    const int start = d.below > 0 ? 1 : col;
    EXPECT_EQ(typed.Chars(start, row + d.below, static_cast<int>(expected.size()) + 1), expected + " ")
        << d.name << ": " << f.keys;
    if (!d.compiles) return;
    Snapshot after = run.Snap("after");
    ASSERT_TRUE(after.valid) << d.name;
    EXPECT_FALSE(after.Contains(" Syntax error")) << d.name << ": " << f.keys << "\n" << after.Text();
    EXPECT_FALSE(after.Contains(" Correction: ")) << d.name << ": " << f.keys << "\n" << after.Text();
}

TEST(TypedFormulas, BracketsInFullInEveryFormulaDialog) {
    SKIP_WITHOUT_PROGRAM();
    SKIP_WITHOUT_KAVRIN();
    for (const Dialog& d : Dialogs)
        for (const TypedFormula& f : TypedFormulas) CheckTyped(d, f);
}

TEST(TypedFormulas, BracketsInFullInTheNumberInputs) {
    SKIP_WITHOUT_PROGRAM();
    SKIP_WITHOUT_KAVRIN();
    for (const Dialog& d : NumberInputs) {
        for (const TypedFormula& f : Constants) CheckTyped(d, f);
        // A formula in x is shown as typed as well, and answered with " Correction: ".
        Dialog shownOnly = d;
        shownOnly.compiles = false;
        for (const TypedFormula& f : TypedFormulas) CheckTyped(shownOnly, f);
    }
}

}  // namespace
