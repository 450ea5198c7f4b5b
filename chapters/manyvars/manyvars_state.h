// State of the chapter "Many variables" for one visit, and the chapter's shared constants.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formula/evaluator.h"
#include "platform/numbers.h"

// Capacities.
constexpr int MaxDataPoints = 150;
constexpr int MaxUnknowns = 8;

// Candidate letters of the unknowns: of a function or a system, and the coefficients of a typed
// regression model (x is then the independent variable).
inline const std::string FunctionLetters = "xyuvwzpq";
inline const std::string CoefficientLetters = "uvwzpqst";
// The letters of a built-in regression model.
inline const std::string BuiltInModelLetters = "xuvw";

// The three built-in regression models, exactly as shown and printed.
inline const std::string MitscherlichModelText = "y= U+V*EXP(W*x)     Mitscherlich function";
inline const std::string GompertzModelText = "y= U*EXP(V*EXP(W*x))  Gompertz function";
inline const std::string LogisticModelText = "y= U/(1+V*EXP(W*x))   Logistic function";

// Fixed limits of the minimiser: a value below UnboundedBelow counts as "- infinity", a system
// counts as solved when its sum of squares is at most SolvedLimit.
constexpr long double UnboundedBelow = -10000000.0L;
constexpr long double SolvedLimit = 1e-8L;

// ModelKind values.
constexpr uint8_t ModelMitscherlich = 1;
constexpr uint8_t ModelGompertz = 2;
constexpr uint8_t ModelLogistic = 3;
constexpr uint8_t ModelTyped = 4;
constexpr uint8_t ModelLoadFunction = 5;   // menu answer only
constexpr uint8_t ModelReadDirectory = 6;  // menu answer only
constexpr uint8_t ModelMenuBack = 7;       // menu answer only

// The whole state of one visit. Arrays are indexed from 1 as the chapter counts (entry 0 unused),
// except LinearStatement/LinearStatementCode (0 = f(y)) and the derivative order of the curve.
// Every routine of the chapter works on the one state that RunManyVariablesChapter owns and
// passes down by reference.
struct ManyVariablesState {
    int16_t PointCount = 0;       // 0..150
    int16_t UnknownCount = 0;     // n, 1..8
    int16_t ResultsChoice = 2;    // last choice of the results menu
    int16_t ChapterChoice = 0;    // last choice of the chapter menu, 1..6
    int16_t FunctionsChoice = 0;  // last choice of the functions menu, 1..9
    int16_t CurvesChoice = 0;     // last choice of the space-curve menu, 1..10
    int16_t LinearFit = 0;        // 0, or the number m of coefficients of the linear statement
    int16_t IterationCount = 0;   // iterations of the running minimisation
    uint8_t InputColumn = 0;      // screen column after "X=" while a point is typed
    uint8_t ModelKind = 0;        // 1..3 built-in, 4 typed; 5..7 menu answers only
    bool Improved = false;        // last exploratory search or line search improved
    bool PatternImproved = false; // last pattern move improved; in dialogs: last formula faulty
    bool DataValid = false;
    bool ResultsExist = false;
    bool Regression = false;
    bool SadMode = false;
    bool EquationsMode = false;
    bool EvalFailed = false;
    bool PartialsExist = false;
    bool GradientActive = false;
    bool GradientPossible = false;
    bool AutomaticStart = false;
    bool CurveMode = false;
    std::array<Real48, MaxDataPoints + 1> PointX{};
    std::array<Real48, MaxDataPoints + 1> PointY{};
    std::array<Real48, MaxUnknowns + 1> ParamVector{};
    std::array<Real48, MaxUnknowns + 1> ExploreStep{};
    std::array<Real48, MaxUnknowns + 1> PatternStep{};
    std::array<std::string, 5> ModelText{};  // 1..3 built-in models, 4 the typed function
    Real48 BestValue;
    Real48 TrialValue;
    Real48 Determination;
    Real48 TotalSquares;
    Real48 StepFactor;
    Real48 MeanValue;
    std::string FunctionText;
    FormulaCode FunctionCode;
    // CurveText[i][k]: component i = 1..3 (x, y, z), derivative order k = 0..3.
    std::array<std::array<std::string, 4>, 4> CurveText{};
    std::array<std::array<FormulaCode, 4>, 4> CurveCode{};
    std::array<std::string, 9> LinearStatement{};      // 0 f(y), 1..8 f1(x)..f8(x)
    std::array<FormulaCode, 9> LinearStatementCode{};
    std::array<std::string, MaxUnknowns + 1> EquationText{};
    std::array<std::string, MaxUnknowns + 1> PartialText{};
    std::array<FormulaCode, MaxUnknowns + 1> PartialCode{};
    std::string UnknownLetters;  // at most 9 characters
};

// The letter of unknown i (1-based) as shown: in regression the leading x is skipped.
char UnknownLetter(const ManyVariablesState& mv, int i);
