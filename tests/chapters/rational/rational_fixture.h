// Defines a rational function in the chapter's state without the input dialog: both texts are
// parsed with the given p and q and the computation runs without the results page.
#pragma once
#include <string>

#include "chapters/rational/partial_fractions.h"
#include "chapters/rational/rational_model.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/value_input.h"

// Returns true when the function is defined (no parse or computation error).
inline bool DefineRational(const std::string& numerator, const std::string& denominator, long double p = 0,
                           long double q = 0) {
    RationalModel& r = Rational;
    r = RationalModel{};
    Window(1, 1, 80, 25);
    ClrScr();
    VarValues[VarIndex('P')] = p;
    VarValues[VarIndex('Q')] = q;
    r.NumeratorInput = numerator;
    r.DenominatorInput = denominator;
    r.NoDenominator = denominator.empty();
    if (r.NoDenominator) r.DenominatorInput = "1";
    PUsed = numerator.find_first_of("pP") != std::string::npos || denominator.find_first_of("pP") != std::string::npos;
    QUsed = numerator.find_first_of("qQ") != std::string::npos || denominator.find_first_of("qQ") != std::string::npos;
    ParamsUsed = PUsed || QUsed;
    ParsePolynomial(r.NumeratorInput, r.NumeratorCoeffs, r.NumeratorDegree);
    if (CalcError) return false;
    ParsePolynomial(r.DenominatorInput, r.DenominatorCoeffs, r.DenominatorDegree, true);
    if (CalcError) return false;
    return ComputeRationalModel();
}

inline long double L(const Real48& v) { return static_cast<long double>(v); }

// The last non-empty line written on the text screen (the parser's message).
inline std::string LastScreenLine() {
    const VideoBuffer& v = VideoMemory();
    for (int row = 24; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < 80; ++col) line += static_cast<char>(v[(row * 80 + col) * 2]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) return line;
    }
    return "";
}
