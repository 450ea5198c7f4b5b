// Inequalities on the number line and implicit functions and regions in the plane.
#pragma once
#include <array>
#include <string>

#include "formula/evaluator.h"
#include "platform/numbers.h"

constexpr int MaxPropositions = 5;

// The analysed propositions of one run of the item (entries 0 .. Count-1).
struct PropositionSet {
    int Count = 0;
    std::array<std::string, MaxPropositions> Relation;    // "<", "<=", ">", ">=", "=", "=="
    std::array<std::string, MaxPropositions> Difference;  // left - (right)
    std::array<FormulaCode, MaxPropositions> DifferenceCode;
    bool HasEquation = false;
    bool UsesY = false;
    bool AllHold = false;
    bool PreviousHold = false;
    Real48 LastBoundary;
};
extern PropositionSet Inequalities;

// The menu item "Inequalities/implicit funct.".
void EnterPropositions();
// AllHold for the current VarValues X (and Y).
void TestPropositions();
void PlotInequality1D();
void PlotInequality2D();

// Analyses one typed proposition into entry k; false with the message in message when it has no
// relation or does not compile. Sets HasEquation for an equation.
bool AnalyseProposition(const std::string& text, int k, std::string& message);
// Whether one relation holds for the difference value v.
bool RelationHolds(const std::string& relation, long double v);
// The backward search of a boundary from x: steps of 0.001 back until AllHold equals
// PreviousHold again, X passes below LastBoundary, or X stops changing. Returns the X reached.
long double SearchBoundaryBackward(long double x);
