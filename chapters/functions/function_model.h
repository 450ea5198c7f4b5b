// The Functions chapter's one state record, the function dialog and the helpers every item shares.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formula/evaluator.h"
#include "platform/numbers.h"

// Capacity of each result list.
constexpr int MaxResults = 15;

// A result list: entries 0 .. count-1 are used, sorted by ascending x-value.
using ResultList = std::array<Real48, MaxResults>;

// The chapter's state. It lives for the whole run of the program; the chapter's entry resets only
// the texts, the parameter flags and the propositions. Fields keep the order of the record.
// Codes are compiled formulas (texts ending in ','); texts are at most 255 characters.
struct FunctionModel {
    bool PointAccepted = false;      // the point a search just found is new and goes into its list
    bool XUndefinedAtPoint = false;  // curve only: x(t) is undefined at the point just found
    bool Parametric = false;         // the function is the curve x(t), y(t)
    bool HasSecondDerivs = false;    // y'' (and x'' for a curve) were formed symbolically
    bool NoFunction = true;          // no valid function; also the error flag of every recompilation
    bool NeedsSpecialise = false;    // selector terms bo(p=c), bo(q=c) exist
    bool LimitAtInfinity = false;    // the value-table entry being worked on is +inf or -inf
    Real48 IntervalA;                // a of the last interval; regula falsi cell; old p while p changes
    Real48 IntervalB;                // b of the last interval; old q while q changes
    Real48 LimitStep;                // current step of a numeric limit
    int16_t RootCount = 0;           // entries of RootX
    int16_t ExtremumCount = 0;       // entries of ExtremumX, ExtremumY, ExtremaKind
    int16_t InflectionCount = 0;     // entries of InflectionX, InflectionY
    int16_t IntegralCount = 0;       // entries of the integral lists
    int16_t FunctionsMenuChoice = 0;   // item chosen last, 1..20
    int16_t FunctionsMenuDefault = 11; // item highlighted when the menu opens
    ResultList RootX{};
    ResultList ExtremumX{};
    ResultList IntegralValue{};
    ResultList InflectionX{};
    ResultList ExtremumY{};
    ResultList InflectionY{};
    std::array<std::string, MaxResults> IntegralLowerText{};  // lower bound as typed ("-\xEC" for -inf)
    std::array<std::string, MaxResults> IntegralUpperText{};  // upper bound as typed ("\xEC" for inf)
    std::array<bool, MaxResults> IntegralIsArc{};            // the entry is an arc length
    std::array<std::string, MaxResults> ExtremaKind{};        // "min" or "max"
    std::string ExpandedY;  // y with every y1 replaced by the text of y1
    std::string YCode;      // compiled ExpandedY
    std::string ExpandedX;  // x(t) with y1 replaced
    std::string XCode;      // compiled ExpandedX
    std::string TypedY;     // y as typed (may contain y1)
    std::string TypedX;     // x(t) as typed
    std::string AuxText;    // y1 as typed
    std::string AuxCode;    // compiled y1 (nothing evaluates it)
    std::string XPrimeText, XPrimeCode;    // dx/dt
    std::string X2PrimeText, X2PrimeCode;  // d2x/dt2
    std::string YPrimeText, YPrimeCode;    // dy/dx, or dy/dt for a curve
    std::string Y2PrimeText, Y2PrimeCode;  // d2y/dx2, or d2y/dt2 for a curve
    std::string DxDpText, DxDpCode;
    std::string DyDpText, DyDpCode;
    std::string DxDqText, DxDqCode;
    std::string DyDqText, DyDqCode;
    char VarLetter = 'x';  // 'x', or 't' for a curve
    std::array<std::string, 5> Propositions{};
};

// The chapter's record.
extern FunctionModel TheFunction;

// The function dialog of "New function", "Modify function" and "Load function"; afterwards
// TheFunction.NoFunction tells whether a valid function is defined.
void EnterFunction();
// dest := source with every y1 (or Y1) replaced by the text of y1; sets NoFunction (and ErrorText)
// when the result would be longer than 255 characters.
void SubstituteAuxiliary(std::string& dest, const std::string& source);
// PUsed, QUsed, ParamsUsed from YCode (and XCode for a curve).
void DetectParameters();
// Asks p and q when the function uses them; Esc cannot skip a parameter.
void AskParameterValues();
// Forms every derivative text and code of the record.
void DeriveSymbolically();
// Recompiles YCode, YPrimeCode, Y2PrimeCode with the selector terms resolved for the current p, q.
void SpecialiseParameterTerms();
// Writes the function to PrintOut.
void WriteFunctionHeader();
// The running value of a search or of a Simpson sum at (col, row), 9 characters with 5 decimals.
// The field is cleared to the line end first: a wider earlier value leaves no digits behind.
void ShowProgressValue(int col, int row, long double v);
// v, or Round(v * 10000) * 0.0001 when |v| < 200000.
long double RoundTo4Decimals(long double v);
// v rounded to 3 decimals (2 for functions with sqrt or ln, and for some limits).
long double RoundValue(long double v);
// Empties the four result lists.
void ClearResults();

// The evaluator's cell of a variable letter ('P', 'Q', 'T', 'X' ...).
inline Real48& Var(char letter) { return VarValues[VarIndex(letter)]; }

// Evaluation helpers of the chapter's convention: the variable goes into VarValues X (and T for a
// curve). Each returns the value, with EvalError telling whether it was defined.
void SetVariable(long double v);
long double EvaluateY(long double v);  // YCode at v
long double EvaluateX(long double t);  // XCode at t (curve only; T set)

// Which list a found point goes into.
enum class ResultKind { Root, Extremum, Inflection };
// Stores a found point with variable value v (x, or t for a curve) by the chapter's rule:
// rounding, x(t) of a curve, duplicate test, the limit of 15, sorting. yValue (already rounded)
// and kind ("min"/"max") are for extrema and inflection points. Sets PointAccepted,
// XUndefinedAtPoint and VarValues T (the rounded variable for the display); returns the
// stored x-value.
Real48 StoreFoundPoint(ResultKind list, long double v, Real48 yValue = Real48(), const std::string& kind = "");
// Sorts entries 0..count-1 of list ascending; while the active item is "Extrema" (5) it moves
// ExtremumY and ExtremaKind along, while it is "Inflection points" (6) InflectionY.
void SortResultList(ResultList& list, int count);
