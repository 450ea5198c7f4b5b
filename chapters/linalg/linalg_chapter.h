// The chapter "Linear algebra": its menu, the choice of the problem type, the input dialogs, the
// parameter dialog with the evaluation, and the listing and correction of a problem.
#pragma once

// The entry from the main menu.
void RunLinearAlgebraChapter();

// One pass of the chapter menu (MenuChoice is the digit of the item chosen).
void LinAlgMenuStep();
// The type menu: sets LinAlg.LinAlgProblemType (1 equation system, 2 matrix, 3 quadric,
// 4 "Previous menu").
void ChooseLinAlgProblemType();
// The input dialog, then the evaluation; InputAborted when the input was abandoned.
void EnterLinAlgProblem();
// Asks for p and q as needed, evaluates, computes and shows the report.
void EvaluateAndSolveLinAlg();
// Shows ('3') or prints ('4') the problem, or ('5') shows it and runs the correction dialog.
void ListOrCorrectLinAlgProblem();
