// Problem input of the chapter "Many variables": functions, regression models, systems of
// equations and space curves; their partial derivatives; function and space-curve files.
#pragma once
#include <string>

#include "chapters/manyvars/manyvars_state.h"

// The input dialog for the current mode. Loaded: the text and UnknownCount come from a file just
// loaded (the count is not asked, the text is offered for editing). Sets InputAborted when no
// function (no first equation, an empty curve component) is given.
void EnterProblemFunction(ManyVariablesState& mv, bool loaded);
// The values of p and q that a space curve uses (PUsed, QUsed), into VarValues P and Q.
void AskCurveParameters();
// PartialText/PartialCode for every unknown; PartialsExist when all succeeded.
void DerivePartials(ManyVariablesState& mv);
// A function file, or a space-curve file in CurveMode.
void SaveFunctionFile(ManyVariablesState& mv);
// Reads either kind of file, as CurveMode says; InputAborted on any failure.
void LoadFunctionFile(ManyVariablesState& mv);

// Pure helpers of the dialogs and files.
// The squared term of one equation "L=R": "(L-R)^2" with the signs of R at depth 0 turned over;
// false (term empty) when there is no '=' or it is the last character.
bool EquationToTerm(const std::string& equation, std::string& term);
// The bytes of the function file or space-curve file for the state.
std::string FunctionFileBytes(const ManyVariablesState& mv);
// Applies the bytes of a loaded file to the state as LoadFunctionFile does; false for a wrong
// format or a text the editor would not admit (nothing of the state is then changed).
bool ApplyFunctionFileBytes(ManyVariablesState& mv, const std::string& bytes);
