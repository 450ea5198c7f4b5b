// Value and formula input with " Correction: ", and the two waits (WaitForKeyOrClick, PressAnyKey).
#pragma once
#include <string>
#include "platform/numbers.h"

// I/O-service state shared by the toolkit and the chapters.
extern bool InputAborted;   // the last input ended with Esc (or empty where that aborts)
extern bool PUsed;          // the problem uses the parameter p
extern bool QUsed;          // ... and q
extern bool ParamsUsed;     // p or q is used: the result menu offers " Change parameter"
extern bool CalcError;      // a calculation failed or was broken off with Esc
extern bool MousePresent;   // the mouse answered at start (set by the main program)
extern unsigned char KeyChar;  // the last key read by a wait, a dialog or the graph window
extern std::string InputCode;  // compiled code of the last formula typed here
// The text being typed, NumberText, is declared with the number formatting (shell/number_format.h).

// Formula readers: every number may be a formula. A wrong one gets " Correction: ".
void ReadConstantExpression(Real48& x);
void ReadParameterExpression(Real48& x);  // p and q allowed when PUsed / QUsed
void ReadExpressionText(std::string& s);  // a formula in p and q, kept as text
void ReadInteger(int& n);
void ReadIntegerInRange(int& n, int lo, int hi);
// The value of p or q typed on the bottom line of a graph: a constant expression of the current
// p and q (those the problem uses). The prompt names Letter ('p' or 'q'); without it, q when q is
// used, else p.
void ReadParameterInGraph(Real48& x, char letter);
void ReadParameterInGraph(Real48& x);

void WaitForKeyOrClick();
// A long calculation's look at the keyboard between two steps: a waiting key is read into
// KeyChar; true when it was Esc (or anything else ReadKeyCode maps to 3), to break off.
bool BreakOffRequested();
void PressAnyKey();
// The pause after each page of a long list: blinking "PRESS ANY KEY" at column 67, row 24 of the
// window, the wait, then the text wiped; the list goes on where the cursor was.
void PauseListPage();
