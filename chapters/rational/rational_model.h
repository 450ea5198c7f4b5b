// The state of the chapter "Rational functions" and the parser that turns a typed polynomial
// (a sum, brackets, powers of brackets, or for the denominator a product of factors) into
// coefficients of degree at most 14.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "numeric/poly_roots.h"
#include "platform/numbers.h"

using RationalCoeffs = std::array<Real48, 16>;  // entry k: the coefficient of x^k

struct RealPole {
    Real48 Value;
    Real48 Multiplicity;
};
struct QuadFactor {  // x^2 + P x + Q
    Real48 P;
    Real48 Q;
    Real48 Multiplicity;
};

// The chapter's state for the whole run of the program.
struct RationalModel {
    uint8_t RealRootCount = 0;
    uint8_t ComplexPairCount = 0;
    RationalCoeffs NumeratorCoeffs{};
    RationalCoeffs DenominatorCoeffs{};
    RationalCoeffs FractionCoefficients{};  // 1..DenominatorDegree, layout of the fractions
    RationalCoeffs NormalizedNumerator{};
    RationalCoeffs RemainderCoeffs{};
    RationalCoeffs QuotientCoeffs{};
    RootList Roots{};  // the chapter's root list, 1..15
    int8_t QuotientDegree = -1;
    int8_t RemainderDegree = -1;
    uint8_t RationalMenuChoice = 0;
    uint8_t RationalMenuStart = 8;
    uint8_t DenominatorDegree = 0;
    uint8_t NumeratorDegree = 0;
    std::array<RealPole, 16> RealPoleTable{};    // 1..15; 15 is the sort's temporary
    std::array<QuadFactor, 16> QuadFactorTable{};  // 1..15
    bool TextFull1 = false;
    bool TextFull2 = false;
    bool ProductForm = false;
    bool NoDenominator = false;
    std::string QuotientText, NumeratorInput, RationalText, RemainderText, DenominatorInput,
        DenominatorText, FractionText1, FractionText2, IntegralText1, IntegralText2,
        IntegralText3, NumeratorCode, DenominatorCode;
};
extern RationalModel Rational;

// Parses Text into Coeffs and Degree. asDenominator tries the product form first (which fills
// the pole tables, DenominatorCoeffs, DenominatorDegree, DenominatorText and ProductForm).
// Sets CalcError after writing its message when the text is no polynomial it can read.
void ParsePolynomial(const std::string& text, RationalCoeffs& coeffs, uint8_t& degree,
                     bool asDenominator = false);
// Asks " Parameter p= " / " Parameter q= " the first time a text of the dialog uses p or q.
void AskUsedParameters(const std::string& text);

// Helpers of the parser.
void ParseProductForm(const std::string& text);
// Coefficients of the compiled code (without checks of where x stands); sets CalcError.
void ExpandBrackets(const std::string& code, RationalCoeffs& coeffs);
// Replaces B by A*B; a product beyond degree 14 sets CalcError and leaves B unchanged.
void MultiplyPolynomials(const std::array<long double, 16>& a, std::array<long double, 16>& b);
// x stands only where a polynomial allows it (not in a divisor, exponent, function argument
// or under a negative power).
bool XPlacementAllowed(const std::string& code);
// The product-form split of a typed text: the factor texts and exponents; false when the text
// is no product form.
struct ProductFactor {
    std::string Text;
    int Exponent = 1;
};
bool SplitProductForm(const std::string& text, std::array<ProductFactor, 16>& factors, int& count);
