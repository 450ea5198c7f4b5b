// Formulas as users type them, key by key with their brackets in full, and the text the line
// editor makes of them (code page 437, π for pi); the short way ("sinx", "2x") is completed.
// Shared by the editor's own tests and the screen tests of the dialogs that use it.
#pragma once

struct TypedFormula {
    const char* keys;
    const char* text;
};

inline const TypedFormula TypedFormulas[] = {
    {"sin(x)*exp(-x/5)+x^2/10", "sin(x)*exp(-x/5)+x^2/10"},
    {"(x-1)^2", "(x-1)^2"},
    {"sin((x+1)*2)", "sin((x+1)*2)"},
    {"sqrt(x^2+1)", "sqrt(x^2+1)"},
    {"bo(x<2.1)*x", "bo(x<2.1)*x"},
    {"x^p*bo(x<2.1)+sin(pi*x)*bo(x>=1,5)", "x^p*bo(x<2.1)+sin(\xE3*x)*bo(x>=1,5)"},
    {"sinx", "sin(x)"},
    {"2x", "2*x"},
    {"2pi*x", "2*\xE3*x"},
};
