// Entry of the numerical problems, their start and boundary values, the parameters, and the
// set-up of row 0 of the result table with the Taylor polynomial of a single equation.
#pragma once
#include <string>
#include "deq/deq_program.h"

// Names under which the values -1..6 are asked and printed (" Xanf", " Xend", " Yanf" ...).
extern ValueTextTable ValueNames;
extern std::string TaylorText;  // the Taylor polynomial at Xanf as a formula text in x
extern int TaylorDegree;
extern std::string TaylorCode;  // its compiled form (letters P, Q, X)

// The entry forms; each returns false when the user broke off (Esc or an empty formula).
bool EnterSingleEquation();
bool EnterBoundaryProblem();
bool EnterSystem();

// Asks all values of the current kind, the parameters and the step method, and integrates.
void AskStartValues();
void SetValueNames();
void AskValue(int i);
void NoteParameters(const std::string& code);
void AskParameters();
void PrintParameters();
// Evaluates the values into row 0, sets XStart, XEnd, YEnd, RunStopped; forms the Taylor polynomial.
void PrepareIntegration();
void FormTaylorPolynomial();
// Tidy-up of the Taylor text: leading '+', "+-", "--", unit factors "1*", empty text.
std::string TidyTaylorText(std::string text);
