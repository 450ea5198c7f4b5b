// Formula compiler: checks a typed formula and translates it into a FormulaCode.
#pragma once
#include <string>
#include "formula/evaluator.h"

// The message of the last failed compilation (at most 80 characters), e.g. " Syntax error!".
extern std::string ErrorText;

// Compiles Formula (not changed) against the admitted variable letters Allowed ("X", "XT",
// "PQ", "" ...; either case). Returns true on an error, the same as EvalError afterwards, with
// the message in ErrorText; Code is "," at the start and the compiled code once the checks up to
// the relations have passed (a caller must not use it after an error).
bool CompileFormula(const std::string& allowed, const std::string& formula, FormulaCode& code);

// The translation passes: upper case, root sign, blanks, ',' and pi, function names to letters,
// powers rewritten, BO to 'r'. Stores pi into VarValues['O' - 'O']. Sets EvalError when a power
// cannot be translated (or the text would grow beyond 255 characters).
void TranslateFormula(std::string& text);

// The final numeric check of a reduced text (powers, then a chain of numbers); sets EvalError,
// and ErrorText for a faulty power.
void CheckPowers(const std::string& text);
