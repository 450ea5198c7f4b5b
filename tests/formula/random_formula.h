// A random formula text from a small grammar of the language, so that most texts compile; the
// engine's random tests draw their formulas from it.
#pragma once
#include <random>
#include <string>

// rough: also draw pieces that often fail (",5", the letter t, a minus at any depth).
inline std::string RandomFormula(std::mt19937& rng, int depth, bool rough) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    static const char* kFunctions[] = {"sin", "cos", "tan", "cot", "arcsin", "arccos", "arctan", "arccot", "sinh",
                                       "cosh", "tanh", "coth", "exp", "ln", "sqrt", "abs", "sgn"};
    static const char* kNumbers[] = {"0", "1", "2", "0.5", "3.25", "1E5", "2.5E-3", "1E30", "1E-30", "7", "1E9", "100"};
    static const char* kRelations[] = {"<", "<=", "=", ">", ">=", "<>"};
    static const char* kOperators[] = {"+", "-", "*", "/"};
    const std::string letters = rough ? "xypqt" : "xypq";
    const int numberCount = static_cast<int>(std::size(kNumbers));
    std::string term;
    switch (depth > 4 ? pick(3) : pick(9)) {
        case 0: term = rough && pick(numberCount) == 0 ? ",5" : kNumbers[pick(numberCount)]; break;
        case 1: term = std::string(1, letters[pick(static_cast<int>(letters.size()))]); break;
        case 2: term = "\xE3"; break;
        case 3: term = std::string(kFunctions[pick(17)]) + "(" + RandomFormula(rng, depth + 1, rough) + ")"; break;
        case 4: term = "(" + RandomFormula(rng, depth + 1, rough) + ")"; break;
        case 5:
            term = "bo(" + RandomFormula(rng, depth + 1, rough) + kRelations[pick(6)] +
                   RandomFormula(rng, depth + 1, rough) + ")";
            break;
        case 6: term = std::string(1, "xypq"[pick(4)]) + "^" + std::to_string(pick(70) - 5); break;
        case 7: term = "x^(" + std::to_string(pick(7) - 3) + "/" + std::to_string(pick(5) + 1) + ")"; break;
        default: term = "(" + RandomFormula(rng, depth + 1, rough) + ")^" + (pick(2) ? "y" : pick(2) ? "2" : "3"); break;
    }
    if ((rough || depth == 0) && pick(4) == 0) term = "-" + term;
    if (depth < 6 && pick(2) == 0) term += kOperators[pick(4)] + RandomFormula(rng, depth + 1, rough);
    return term;
}
