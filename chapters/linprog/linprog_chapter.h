// The chapter "Linear programming": entry, chapter menu, input and correction dialogs, the
// listing of the problem and the report of the result.
#pragma once
#include <string>
#include "chapters/linprog/simplex.h"
#include "shell/menus.h"

// The report's texts for iterations stopped without an outcome, shown in red.
extern const char* const LPTooManyStepsText;  // " No solution was found: too many steps!"
extern const char* const LPBrokenOffText;     // " The calculation was broken off!"

// The entry, called by the main menu.
void RunLinearProgrammingChapter();

// One pass of the chapter menu (the standard result menu).
void LinProgMenuStep(LinearProgram& lp);
// The input dialog, then AskFreeVariables and SolveLinearProgram. Returns false when the input
// was abandoned (the previous problem is kept).
bool EnterLinearProgram(LinearProgram& lp);
// Tidies the row just typed and checks it; sets CalcError when it must be typed again.
void NormalizeLPLine(std::string& row);
// The tidying of a row without the screen: runs of blanks reduced to one, a leading and a
// trailing blank removed.
void TidyLPLine(std::string& row);
// The formula that checks a tidied row: a blank before '+' or '-' is dropped, any other blank
// becomes '+'.
std::string LPLineFormula(const std::string& row);
// A one-row pop-up at the cursor with the texts t1..t4 (Count 2..4); returns the chosen index.
int LPChoicePopup(const std::string& t1, const std::string& t2, const std::string& t3,
                  const std::string& t4, int count, int defaultItem);
void BuildLPChoiceItems(MenuTable& items, const std::string& t1, const std::string& t2,
                        const std::string& t3, const std::string& t4);
// Reads the numbers of the free variables into NonNegative.
void AskFreeVariables(LinearProgram& lp);
// Listing on the screen ('3') or the printer ('4'), and for '5' the correction dialog; the mode
// is MenuChoice.
void ListOrCorrectLinearProgram(LinearProgram& lp);
// The result on the screen, or on the printer when MenuChoice is '2'.
void ReportLinearProgram(const LinearProgram& lp);

// The terms of a row of the listing for its first n coefficient elements ("3*x1+2*x2").
std::string LPTermsText(const std::vector<std::string>& coefficients, int n);
