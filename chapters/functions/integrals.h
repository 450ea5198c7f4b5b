// Definite and improper integrals and the arc length by Simpson's rule with repeated halving.
#pragma once
#include <string>

#include "formula/evaluator.h"
#include "platform/numbers.h"

// Working state of one computation.
struct IntegralWork {
    bool ArcLength = false;          // arc length instead of integral
    FormulaCode Integrand;           // YCode, or its form for x = 1/u on an infinite piece
    std::string LowerText, UpperText;  // the bounds as typed ("\xEC", "-\xEC" for infinity)
    std::string LabelA, LabelB;      // the bounds shown in front of a piece
    bool Improper = false;           // an infinite bound, or an end moved off a pole
    bool LowerInfinite = false, UpperInfinite = false;
    int PieceMode = 0;               // 0 no label; 1 a finite piece and one tail; 2 and two tails
    long double S = 0, PreviousS = 0;
    long double SumEnds = 0, SumEven = 0, SumOdd = 0;
    long double HalfStep = 0;
    long double Accuracy = 1e-4L;
    long double Total = 0;
    bool BrokenOff = false;          // Esc during the last IntegrateSimpson
    bool Show = true;                // write the progress on the screen
};
extern IntegralWork Integration;

// Menu item 8 (false) and 9 (true).
void ComputeIntegral(bool arcLength);
// Integrates Integration.Integrand from A to B into S and PreviousS; Row 0..2 is the screen line
// of the progress. EvalError or BrokenOff tell how it ended.
void IntegrateSimpson(long double a, long double b, int row);
// The integrand at the variable's current value.
long double EvalIntegrand();

// The code of f(1/u)/u^2 for a compiled f(x).
FormulaCode TransformForInfinity(const FormulaCode& code);

// How a whole computation ended.
enum class IntegralOutcome { Done, Failed, BrokenOff };
// Integrates the chapter's function (or its arc length) over [a, b], where lowerInfinite and
// upperInfinite replace a and b by -inf and +inf (a <= b). Sets up Integration (ArcLength,
// Integrand, PieceMode, Improper, Total) and runs the pieces; the total is in Integration.Total.
IntegralOutcome IntegrateRange(bool arcLength, long double a, long double b, bool lowerInfinite, bool upperInfinite);
