// The chapter "Linear algebra": chapter menu, type menu, input dialogs, parameter dialog and
// evaluation, listing and correction of a problem.
#include "chapters/linalg/linalg_chapter.h"

#include <string>

#include "chapters/linalg/linalg_problem.h"
#include "chapters/linalg/linalg_report.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/menus.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Leads the user from typed texts to the report, working throughout on the one shared problem
// LinAlg. The input dialogs fill its InputLines; EvaluateAndSolveLinAlg then looks for p and q,
// asks for their values, evaluates, solves and shows the report. MenuChoice steers more than the
// menu: the input, evaluation and listing functions read it to tell new input, modification and a
// change of parameters apart, so it must be set before they are called. InputAborted tells the
// caller that an input was abandoned.
LinAlgModel& M = LinAlg;

// The value of parameter p or q (either case).
Real48& Param(char letter) { return VarValues[VarIndex(static_cast<char>(letter & ~0x20))]; }

// A parameter value: the prompt again after Esc, since a value must be given. The old value stays
// in place until the new one is complete, so that "Change parameter" may use it.
void AskParameter(char letter, bool changing) {
    do {
        WriteText(std::string(1, letter) + "= ");
        Real48 value = Param(letter);
        if (changing) ReadParameterExpression(value);
        else ReadConstantExpression(value);
        if (!InputAborted) Param(letter) = value;
    } while (InputAborted);
}

// Edits row i at the cursor until it is empty or passes NormalizeMatrixLine.
void EditMatrixRow(int i) {
    for (;;) {
        WriteText(" ");
        EditFormulaLine(M.InputLines[i]);
        // An empty row is a valid answer and returns without a syntax check; the callers take it
        // as the end of the list or as a deletion.
        if (M.InputLines[i].empty()) return;
        NormalizeMatrixLine(M.InputLines[i], M.LinAlgProblemType);
        // NormalizeMatrixLine sets CalcError anew on each call. After an error the loop edits the
        // same stored row again. An accepted row has no trailing blank, so the callers append it.
        if (!CalcError) return;
    }
}

// The ten coefficients of a quadric; false when Esc abandoned the input.
bool EnterQuadricCoefficients() {
    TextColor(15);
    TextBackground(1);
    ClrScr();
    WriteLine();
    WriteLine(" General form:");
    WriteLine();
    WriteLine(" a x^2 + a y^2 + a z^2 + a xy + a xz + a yz + a x + a y + a z + b = 0");
    WriteLine("  1       2       3       4      5      6      7     8     9");
    WriteLine();
    WriteLine(" The coefficients may be numbers or functions of parameters p,q.");
    TextColor(1);
    TextBackground(15);
    // Confines ClrScr to rows 8 to 25, so that the heading above keeps its own colours; the full
    // window is restored right after.
    Window(1, 8, 80, 25);
    ClrScr();
    Window(1, 1, 80, 25);
    GotoXY(1, 8);
    for (int i = 1; i <= 10; ++i) {
        // Each coefficient takes two rows, the label's and its index's below it; at the bottom
        // the screen scrolls so that the input stays on row 24.
        while (WhereY() > 24) {
            // A line feed on the bottom row scrolls the screen up by one, and going back to row 24
            // leaves row 25 free for the index.
            GotoXY(1, 25);
            WriteText("\n");
            GotoXY(1, 24);
        }
        if (i <= 9) {
            WriteText(" a");
            const int x = WhereX(), y = WhereY();
            // The index is written one row lower as a subscript, then the cursor returns to the
            // label's row just right of it for the equals sign.
            GotoXY(x, y + 1);
            WriteText(std::to_string(i));
            GotoXY(x + 1, y);
            WriteText("= ");
        } else {
            WriteText(" b= ");
        }
        ReadExpressionText(M.InputLines[i]);
        if (InputAborted) return false;
        if (i < 10) WriteLine();
    }
    return true;
}

// The rows of an equation system or matrix; false when the first line was left empty.
bool EnterMatrixRows() {
    const bool system = M.LinAlgProblemType == 1;
    TextColor(4);
    WriteLine();
    WriteLine(" Only ENTER = Terminate input");
    TextColor(1);
    WriteLine();
    if (system) WriteLine(" Maximum: 10 equations, 10 variables!");
    WriteLine(std::string(" Give the ") +
              (system ? "system coefficients (with the right sides)" : "matrix elements (max. 10 x 10)") +
              " line for line!");
    WriteLine(" (Separation by space key)");
    WriteLine(" Allowable are numbers or functions of parameters p and/or q.");
    // A flag left set by an earlier dialog could make RunLinearAlgebraChapter leave after a
    // complete input.
    InputAborted = false;
    int i = 1;
    bool endedByEmptyLine = false;
    for (; i <= 10; ++i) {
        TextColor(4);
        WriteLine(" " + std::to_string(i) + ". line:");
        TextColor(1);
        EditMatrixRow(i);
        if (M.InputLines[i].empty()) {
            endedByEmptyLine = true;
            break;
        }
        // Stored rows end in one blank, which the check in EditMatrixRow has just removed.
        if (M.InputLines[i].back() != ' ') M.InputLines[i] += ' ';
    }
    if (endedByEmptyLine && i == 1) return false;
    // Here i is the first unused row, or 11 after ten full rows. The lines from there on must be
    // empty because the first empty line marks the end of the list.
    for (int k = i; k <= 11; ++k) M.InputLines[k].clear();
    if (endedByEmptyLine) {
        // The label of the empty line goes.
        GotoXY(1, WhereY() - 2);
        ClrEol();
    }
    return true;
}

}  // namespace

void RunLinearAlgebraChapter() {
    // Makes EnterLinAlgProblem start afresh. A leftover '5' would keep the old texts, and a
    // leftover '8' would skip the search for parameters.
    MenuChoice = '1';
    for (int i = 1; i <= 10; ++i) {
        M.RightSide[i] = 0;
        for (int j = 1; j <= 10; ++j) M.CoefficientMatrix[i][j] = 0;
    }
    EnterLinAlgProblem();
    if (InputAborted) return;
    do LinAlgMenuStep();
    while (MenuChoice != '7');
}

void LinAlgMenuStep() {
    ResultMenu();
    MenuChoice = static_cast<char>('0' + MenuResult);
    const bool quadric = M.LinAlgProblemType == 3;
    // The same digit means different things by problem type: 3 and 4 list or print a matrix or
    // system but report on a quadric, and 5 corrects rows or edits the quadric's coefficients.
    switch (MenuChoice) {
        case '1':
        case '2': ReportLinearAlgebra(); break;
        case '3':
        case '4':
            if (quadric) ReportLinearAlgebra();
            else ListOrCorrectLinAlgProblem();
            break;
        case '5':
            if (quadric) EnterLinAlgProblem();
            else ListOrCorrectLinAlgProblem();
            break;
        case '6': EnterLinAlgProblem(); break;
        case '8':
            // Without p or q in the texts there is nothing to change, so the choice does nothing.
            if (ParamsUsed) EvaluateAndSolveLinAlg();
            break;
        default: break;
    }
}

void ChooseLinAlgProblemType() {
    MenuTable table{};
    const char* const items[] = {"Equation system", "Matrix", "Principal-axis transformation", "Previous menu"};
    for (int i = 1; i <= 4; ++i) {
        table[i].Text = items[i - 1];
        table[i].Col = 2;
        table[i].Row = static_cast<uint8_t>(2 * i);
    }
    ClrScr();
    TextColor(4);
    GotoXY(2, 16);
    Window(3, 2, 33, 10);
    SetScreenColors(4, 0, 14, true);
    SaveCursorShape();
    HideCursor();
    // The item number is stored directly as the problem type. Item 4, "Previous menu", is no type,
    // so the caller has to put the former one back.
    M.LinAlgProblemType = static_cast<uint8_t>(SelectMenuItem(table, 4, 2, false));
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    TextColor(1);
    TextBackground(15);
    ClrScr();
}

void EnterLinAlgProblem() {
    M.LinesCorrected = false;
    // Saved before the type menu overwrites it, for the ways out below that abandon the input.
    const uint8_t previousType = M.LinAlgProblemType;
    const bool modifyQuadric = M.LinAlgProblemType == 3 && MenuChoice == '5';
    // Choice '5' arrives here only for a quadric, whose coefficient texts then serve as the
    // starting point for editing; otherwise input begins with empty lines.
    if (MenuChoice != '5')
        for (int i = 1; i <= 11; ++i) M.InputLines[i].clear();
    if (!modifyQuadric) ChooseLinAlgProblemType();
    if (M.LinAlgProblemType == 4) {
        M.LinAlgProblemType = previousType;
        InputAborted = true;
        return;
    }
    const bool previousEigen = M.EigenEnabled;
    M.EigenEnabled = false;
    if (M.LinAlgProblemType == 3) {
        if (!EnterQuadricCoefficients()) return;
    } else if (!EnterMatrixRows()) {
        M.LinAlgProblemType = previousType;
        M.EigenEnabled = previousEigen;
        InputAborted = true;
        return;
    }
    EvaluateAndSolveLinAlg();
}

void EvaluateAndSolveLinAlg() {
    bool previousP = false, previousQ = false;
    if (M.LinesCorrected) {
        // From here on the flag means "corrected, and parameters were already in use". It and the
        // two previous values must be taken before ScanLinAlgParameters resets PUsed and QUsed.
        M.LinesCorrected = ParamsUsed;  // parameters were in use before the correction
        previousP = PUsed;
        previousQ = QUsed;
    }
    // A change of parameters leaves the texts alone, so the result of the earlier scan still
    // holds.
    if (MenuChoice != '8') ScanLinAlgParameters(M);
    // A correction that leaves the same parameters in use keeps their values without asking again.
    const bool unchanged = M.LinesCorrected && PUsed == previousP && QUsed == previousQ;
    if (ParamsUsed && !unchanged) {
        WriteLine();
        const bool changing = MenuChoice == '8';
        if (changing) {
            WriteText(" Actual:    ");
            if (PUsed) WriteText("p= " + NumberToText(static_cast<double>(static_cast<long double>(Param('P')))) + "   ");
            if (QUsed) WriteText("q= " + NumberToText(static_cast<double>(static_cast<long double>(Param('Q')))));
            WriteLine();
            WriteText(" New:       ");
        } else {
            WriteText(" Parameter: ");
        }
        // After a correction only a newly used parameter is asked for: if the rows used p and now
        // use p and q, p keeps its value and only q is prompted.
        if (PUsed && (!M.LinesCorrected || !previousP)) {
            AskParameter('p', changing);
            WriteText("            ");
        }
        if (QUsed && (!M.LinesCorrected || !previousQ)) AskParameter('q', changing);
    }
    M.LinesCorrected = false;
    const LinAlgEvaluation result = EvaluateLinAlgTexts(M);
    if (result == LinAlgEvaluation::NoQuadric) {
        WriteLine();
        WriteLine(" There is no quadric!");
        WriteLine();
        PressAnyKey();
        return;
    }
    if (result != LinAlgEvaluation::Ok) return;
    SolveLinAlgProblem(M);
    ReportLinearAlgebra();
}

void ListOrCorrectLinAlgProblem() {
    const bool printing = MenuChoice == '4';
    Assign(PrintOut, printing ? "PRN" : "");
    CheckPrinterReady();
    // Taken after CheckPrinterReady, so that it describes where the listing really goes.
    const bool onScreen = PrintOut.kind == TextFile::Kind::Screen;
    ClrScr();
    Writeln(PrintOut);
    TextColor(4);
    Writeln(PrintOut, M.LinAlgProblemType == 1 ? " Equation system:" : " Matrix:");
    Writeln(PrintOut);
    TextColor(1);
    for (int i = 1; i <= M.RowCount; ++i) {
        const std::string& row = M.InputLines[i];
        if (M.LinAlgProblemType != 1) {
            std::string shown = row;
            if (!shown.empty() && shown.back() == ' ') shown.pop_back();
            Writeln(PrintOut, " (" + shown + ")");
            continue;
        }
        const std::vector<std::string> e = RowElements(row);
        std::string text = " ";
        bool anyTerm = false;
        // Stops one short of the end, since the last element is the right side. On the screen the
        // row "2 0 -1 1+p 5 " becomes " 2*x1-x3+(1+p)*x4 =5".
        for (size_t j = 0; j + 1 < e.size(); ++j) {
            std::string term = e[j];
            if (term == "0") continue;
            // The search starts at position 1, so a leading sign alone brings no brackets: "-2"
            // stays as it is, while "-1+p" becomes "(-1+p)" and is then joined with a plus.
            if (term.find_first_of("+-", 1) != std::string::npos) term = "(" + term + ")";
            std::string out;
            // The first term goes without a plus on the screen only; elsewhere it is written as
            // "+2*x1".
            if (term[0] != '-' && (anyTerm || !onScreen)) out += "+";
            if (term == "-1") out += "-";
            if (term != "1" && term != "-1") out += term + "*";
            out += "x" + std::to_string(j + 1);
            text += out;
            anyTerm = true;
        }
        // A row whose coefficients are all "0" still needs a left side, as in " 0 =5".
        if (!anyTerm) text += "0";
        text += " =" + (e.empty() ? std::string("0") : e.back());
        Writeln(PrintOut, text);
    }
    if (ParamsUsed) {
        Writeln(PrintOut);
        if (PUsed) Writeln(PrintOut, " p=" + NumberToText(static_cast<double>(static_cast<long double>(Param('P')))));
        if (QUsed) Writeln(PrintOut, " q=" + NumberToText(static_cast<double>(static_cast<long double>(Param('Q')))));
    }
    // A listing meant for the printer that went to the screen stays there until a key, too.
    if (MenuChoice == '3' || (printing && onScreen)) PressAnyKey();
    Close(PrintOut);
    (void)IOResult();
    if (MenuChoice != '5') return;

    for (;;) {
        // One line past the list is offered so that a row can be added: with 3 rows the range is 1
        // to 4, with 10 rows it stays at 10.
        const int last = M.RowCount < 10 ? M.RowCount + 1 : 10;
        TextColor(4);
        WriteLine();
        WriteText(" Correction in which line (1.." + std::to_string(last) + ")? ");
        TextColor(1);
        WriteText("(end = ENTER only) ");
        int i = 0;
        ReadIntegerInRange(i, 1, last);
        if (InputAborted) break;
        M.LinesCorrected = true;
        WriteLine(" Line " + std::to_string(i) + ":");
        EditMatrixRow(i);
        if (M.InputLines[i].empty()) {
            // Deleting a row moves the later ones up, since a gap would end the list early.
            // Leaving the additional new line empty deletes nothing.
            if (i <= M.RowCount) {
                for (int k = i; k <= 10; ++k) M.InputLines[k] = M.InputLines[k + 1];
                M.InputLines[11].clear();
                --M.RowCount;
            }
        } else {
            if (M.InputLines[i].back() != ' ') M.InputLines[i] += ' ';
            if (i == M.RowCount + 1 && M.RowCount < 10) ++M.RowCount;
        }
    }
    // Evaluation waits until the whole correction dialog has ended, and LinesCorrected tells it
    // which parameters need no new value.
    if (M.LinesCorrected) EvaluateAndSolveLinAlg();
}
