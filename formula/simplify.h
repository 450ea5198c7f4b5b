// Simplifier: tidies a formula text by rewrite rules, pass after pass, until nothing changes.
#pragma once
#include <string>

// Rewrites S (a formula code ending in ',', at most 255 characters) in place: neutral elements
// and zero terms, signs, needless brackets, powers, like terms and factors, a few identities of
// exp, sqrt and the trigonometric functions, and runs of numbers folded into one number. S may
// also hold the working letters of the differentiation ('K' and a digit, 'M'); it never holds
// slot references. At most 100 passes.
void SimplifyFormula(std::string& S);
