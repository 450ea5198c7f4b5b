// Right-side analysis of an exact linear problem: splits f(x) into at most three summands
// exp(a*x)*(P1(x)*cos(b*x)+P2(x)*sin(b*x)) and evaluates their numbers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "formula/evaluator.h"
#include "numeric/poly_roots.h"
#include "platform/numbers.h"

constexpr int MaxSummands = 3;
constexpr int MaxSummandDegree = 5;
constexpr int MaxCoefficientLength = 59;  // longest coefficient text of one power

// Results of the last analysis; summands are indexed 1..3, slot 6(i-1)+k is x^k of summand i.
extern uint8_t SplitCount;
extern uint8_t SummandCount;
extern std::array<std::string, 4> ExponentTexts;   // FormulaCode ending in ','; "0," without exp
extern std::array<std::string, 4> FrequencyTexts;  // "0," without cos and sin
extern std::array<Real48, 4> ExponentValues;
extern std::array<Real48, 4> FrequencyValues;
extern std::array<std::string, 18> CosSlots;  // the coefficient texts; empty for a missing power
extern std::array<std::string, 18> SinSlots;
extern std::array<Real48, 18> CosCoefficients;
extern std::array<Real48, 18> SinCoefficients;
extern std::array<uint8_t, 4> SummandDegree;  // 9 when every coefficient is 0
extern PolyCoefficients CharPolyCoefficients;  // a_0..a_(n-1) of the single equation, a_n = 1

// Analyses the compiled right side; sets GeneralSolutionValid and the tables, shows
// " Wrong right side!  " on a rejection, and for ProblemKind > 0 builds the general solution.
void AnalyseRightSide(const FormulaCode& code);
// The split of the code into summands; true when the form is rejected. Fills the texts only.
bool SplitRightSide(const FormulaCode& code);
// One summand's text (a part of the code) into the slots of summand SplitCount; true = accepted.
bool AnalyseTerm(const std::string& term);
