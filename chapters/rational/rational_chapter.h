// The chapter "Rational functions": its menu on the two bottom lines, the input dialog for
// numerator and denominator, the change of p and q, and the problem files.
#pragma once
#include <string>
#include "shell/menus.h"

// Entry from the main menu; returns on "Quit".
void RunRationalFunctionsChapter();
// Shows the chapter menu once and carries out the chosen item.
void RationalMenuStep();
void BuildRationalMenu(MenuTable& table);
// The dialog "RATIONAL FUNCTIONS"; New empties the texts first, else they are modified.
void EnterRationalFunction(bool New);
// The item "Change parameter".
void ChangeRationalParameters();
void LoadRationalProblem();
void SaveRationalProblem();
// The bytes of a problem file for the current function: "x;", the function text and ';'.
std::string RationalProblemFileText();
// Splits the function field of a problem file into numerator and denominator at the '/' before
// the last bracket group (or the last operand).
void SplitFunctionField(const std::string& field, std::string& numerator, std::string& denominator);
