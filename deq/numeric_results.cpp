// The result table of a numerical run: the report on the screen or the printer, and the save as
// a data-point file (x with one chosen component per row).
#include "deq/numeric_results.h"
#include <cctype>
#include "deq/deq_program.h"
#include "deq/exact_solution.h"
#include "deq/numeric_entry.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Reads the table and the texts left by the last run and writes them to PrintOut or to a data
// file. The report binds PrintOut first, prints the problem or the exact solution as a heading,
// and then chooses between a failure message and the rows 0 to StepCount. StepCount and
// ResultsValid decide that choice, while RunStopped only adds a note below the last row. Saving
// goes straight to the table and needs no report before it.
const std::string ComponentLetters = "YZUVW";

// Components shown: all of a system, only y of a single equation.
int ShownComponents() {
    return (ProblemKind == KindExactSystem || ProblemKind == KindSystem) ? EquationCount : 1;
}

std::string PadTo(std::string text, size_t column) {
    // Fills up to column - 1, so that the next character lands on the given column: "abc" with
    // column 6 gets two blanks. Longer text is returned uncut.
    if (text.size() + 1 < column) text.append(column - 1 - text.size(), ' ');
    return text;
}

std::string Fixed(long double v) { return RealToText(v, 9, 6); }

}  // namespace

void PrintProblemHeader() {
    BindPrintOut(NumericalChoice == 5);  // item 5 prints
    const int n = EquationCount;
    Writeln(PrintOut, " Problem:");
    Writeln(PrintOut);
    if (ProblemKind < KindBoundaryValue) {
        // EditBuffer still holds the right side as typed, with Y1 and Y2; the equation tables hold
        // it with the internal letters, as printed in the other branch.
        Writeln(PrintOut, " Y" + std::to_string(n) + "= " + EditBuffer);
    } else {
        for (int i = 1; i <= n; ++i)
            Writeln(PrintOut, std::string(" ") + ComponentLetters[i - 1] + "'" + "= " + EquationTexts[i]);
    }
    PrintParameters();
    Writeln(PrintOut, ValueNames[-1] + "= " + ValueTexts[-1] + "  " + ValueNames[0] + "= " + ValueTexts[0]);
    std::string line = ValueNames[1] + "= " + ValueTexts[1];
    if (ProblemKind == KindBoundaryValue) line += "  " + ValueNames[6] + "= " + ValueTexts[6];
    Writeln(PrintOut, line);
    // The start values of a system; a boundary-value problem has no further typed values.
    if (ProblemKind != KindInitialValue && ProblemKind != KindBoundaryValue && n > 1)
        for (int i = 2; i <= n; ++i) Writeln(PrintOut, ValueNames[i] + "= " + ValueTexts[i]);
    Writeln(PrintOut);
    if (ProblemKind == KindInitialValue && TaylorDegree > 0) {
        Writeln(PrintOut, " Taylor polynomial of " + std::to_string(TaylorDegree) + "th degree:");
        Writeln(PrintOut, " y= " + TaylorText);
        Writeln(PrintOut);
    }
}

void ShowNumericalResults() {
    const bool printing = NumericalChoice == 5;
    if (ExactMode) {
        BindPrintOut(NumericalChoice == 5);  // item 5 prints
        ShowExactReport();
    } else {
        PrintProblemHeader();
    }
    // After a file error on the way to the printer the report ends here, before the table.
    if (printing && FileResult != 0) {
        Close(PrintOut);
        return;
    }
    // A printer that was not ready bound the report to the screen.
    const bool onScreen = PrintOut.kind != TextFile::Kind::Printer;
    const int shown = ShownComponents();
    Writeln(PrintOut);
    Write(PrintOut, " Numerical results:");
    Writeln(PrintOut);
    Writeln(PrintOut);
    TextColor(4);
    if (onScreen) {
        const int row = WhereY();
        GotoXY(10, row);
        Write(PrintOut, "X");
        for (int k = 1; k <= shown; ++k) {
            GotoXY(12 * k + 10, row);
            Write(PrintOut, std::string(1, ComponentLetters[k - 1]));
        }
    } else {
        // The printer has no cursor positioning, so blanks produce the same columns as on the
        // screen: X in column 10, Y in 22, Z in 34.
        std::string heads = "         X ";
        for (int k = 1; k <= shown; ++k) heads += std::string(11, ' ') + ComponentLetters[k - 1];
        Write(PrintOut, heads);
    }
    Writeln(PrintOut);
    TextColor(1);
    if (StepCount == 0) {
        Writeln(PrintOut, " The calculation was impossible!");
        if (onScreen) PressAnyKey();
    } else if (!ResultsValid) {
        // The shooting found no solution: the table of its last trial is no result.
        TextColor(4);
        Writeln(PrintOut, " No solution!");
        TextColor(1);
        if (onScreen) PressAnyKey();
    } else {
        int line = WhereY() - 1;
        for (int i = 0; i <= StepCount; ++i) {
            std::string number = std::to_string(i + 1);
            if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
            number += ":";
            std::string rest = "  " + Fixed(TableValue(i, 0));
            for (int k = 1; k <= shown; ++k) {
                long double v = TableValue(i, k);
                // Row 0 shows the start values evaluated anew from their codes, not the table
                // entries, so p and q must still have the values of the run.
                if (i == 0) v = EvaluateCode(ValueCodes[k]);
                // The padding counts the row number as well, which is then cut off again because
                // it is written separately in another colour. For k = 1 the line is filled to 17
                // characters, a blank follows, and the value starts in column 19.
                rest = PadTo(number + rest, 12 * k + 6).substr(number.size()) + " " + Fixed(v);
            }
            if (onScreen) {
                // After row 25 the output goes on at row 1 and clears each row before writing, so
                // the old page is overwritten.
                line = line >= 25 ? 1 : line + 1;
                GotoXY(1, line);
                ClrEol();
            }
            TextColor(4);
            Write(PrintOut, number);
            TextColor(1);
            Write(PrintOut, rest);
            const bool last = i == StepCount;
            if (last && RunStopped) {
                Writeln(PrintOut);
                Writeln(PrintOut, " For further values of x the calculation was impossible!");
                if (onScreen) line = WhereY();
            }
            if (!onScreen) {
                Writeln(PrintOut);
            } else if (last || WhereY() == 25) {
                PressAnyKey();
                if (KeyChar == KeyEsc) {
                    Close(PrintOut);
                    return;
                }
                // The loop adds 1 before it writes, so the next row of the table lands where the
                // cursor stands now; 25 leads to row 1.
                line = WhereY() - 1;
                if (line < 1) line = 25;
            }
        }
    }
    Writeln(PrintOut);
    ClrScr();
    Close(PrintOut);
}

void SaveResults() {
    WriteLine();
    int k = 1;
    const int n = EquationCount;
    if (ProblemKind == KindSystem && n > 1) {
        std::string prompt = " Which variable to save together with the x-values (y";
        for (int i = 2; i <= n; ++i) {
            prompt += i < n ? "," : " or ";
            prompt += static_cast<char>(std::tolower(ComponentLetters[i - 1]));
        }
        WriteText(prompt + ")? ");
        AllowedLetters = ComponentLetters;
        for (;;) {
            int ch = ReadKey();
            if (ch == 0) {  // an extended key: skip its scan code
                ReadKey();
                continue;
            }
            ch = std::toupper(ch);
            // Only the first n letters count: with two equations U is ignored and the loop waits
            // on. Z is found at position 1 and selects table column 2.
            const size_t at = ComponentLetters.substr(0, n).find(static_cast<char>(ch));
            if (at != std::string::npos) {
                k = static_cast<int>(at) + 1;
                WriteChar(static_cast<unsigned char>(std::tolower(ch)));
                break;
            }
        }
    }
    CreateDataFile();
    // Breaking off the file dialog shows only in KeyChar, so it is tested before anything is
    // written.
    if (KeyChar == KeyEsc) return;
    IOResult();
    std::vector<DataRecord> records;
    // Row 0 is included, so StepCount + 1 records are written; k stays 1, the y column, unless a
    // system asked for another.
    for (int i = 0; i <= StepCount; ++i) records.push_back({TableValue(i, 0), TableValue(i, k)});
    if (!WriteDataFileRecords(records)) {
        // Nothing was saved (a file of that name is as it was): say so.
        WriteLine();
        TextColor(4);
        WriteText(" Write error! The results were not saved.");
        WriteLine();
        TextColor(1);
        PressAnyKey();
    }
}
