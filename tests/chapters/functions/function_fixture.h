// Test helper: defines the chapter's function directly, as the dialog would, without the screen.
#pragma once
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/compiler.h"
#include "shell/value_input.h"

// Compiles y (and x(t) when given) into the chapter's record and forms the derivatives.
// Returns false when a formula does not compile.
inline bool DefineFunction(const std::string& y, const std::string& x = "", long double p = 0, long double q = 0) {
    FunctionModel& f = TheFunction;
    f = FunctionModel();
    f.TypedY = f.ExpandedY = y;
    f.TypedX = f.ExpandedX = x;
    f.Parametric = !x.empty();
    f.VarLetter = f.Parametric ? 't' : 'x';
    if (CompileFormula(f.Parametric ? "TPQ" : "XPQ", y, f.YCode)) return false;
    if (f.Parametric && CompileFormula("TPQ", x, f.XCode)) return false;
    Var('P') = p;
    Var('Q') = q;
    DetectParameters();
    DeriveSymbolically();
    f.NeedsSpecialise = true;
    if (ParamsUsed) SpecialiseParameterTerms();
    f.NoFunction = false;
    return true;
}
