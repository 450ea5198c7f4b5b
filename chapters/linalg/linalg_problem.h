// The linear-algebra chapter's problem without the screen: the chapter's model, the check of a
// typed row, the parameters in use, and the evaluation of the texts followed by the computations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "chapters/linalg/elimination.h"

// The chapter's state for the whole run of tessmars.
extern LinAlgModel LinAlg;

// Tidies the row just typed (single blanks, no trailing blank) and checks it as one sum of its
// elements; too many elements (more than 10 coefficients) or a syntax error set CalcError, with
// the message written on a line of its own. ProblemType 1 is an equation system, whose last
// element is the right side.
void NormalizeMatrixLine(std::string& row, uint8_t problemType);

// PUsed, QUsed and ParamsUsed from the input lines up to the first empty one (lines 1..10):
// a p or q counts when no letter stands next to it ("pi" and "exp" do not count).
void ScanLinAlgParameters(const LinAlgModel& Model);

// The elements of a stored row: the texts between its blanks.
std::vector<std::string> RowElements(const std::string& row);

// Outcome of EvaluateLinAlgTexts.
enum class LinAlgEvaluation { Ok, EvaluatorError, NoQuadric };

// Evaluates the texts for the current p and q into the numbers of Model: the quadric's ten
// coefficients and its symmetric matrix, or the rows of an equation system or matrix (filled up
// to equal length, RowCount, ColumnCount and the type 2 or 5 of a matrix). Sets EvaluationOk,
// EvaluatorFailed and EigenEnabled.
LinAlgEvaluation EvaluateLinAlgTexts(LinAlgModel& Model);

// The computing steps after a successful evaluation: elimination, eigenvalue unit and the text of
// the characteristic polynomial, and for a quadric its principal axes and class.
void SolveLinAlgProblem(LinAlgModel& Model);
