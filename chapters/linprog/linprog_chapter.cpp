// The chapter "Linear programming": the entry and its result menu, the input of the objective and
// the constraints, the choice pop-up, the free variables, the listing with its correction dialog
// and the report of the result.
#include "chapters/linprog/linprog_chapter.h"

#include <algorithm>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

const char* const LPTooManyStepsText = " No solution was found: too many steps!";
const char* const LPBrokenOffText = " The calculation was broken off!";

namespace {

Real48& ParameterP() { return VarValues[VarIndex('P')]; }

std::string ShowNumber(long double v) { return NumberToText(static_cast<double>(v + 0.0L)); }

void WriteRedLine(const std::string& text) {
    TextColor(4);
    WriteLine(text);
    TextColor(1);
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// " " and the formula editor on a row, checked by NormalizeLPLine until it is accepted.
void EditLPRow(std::string& row) {
    do {
        WriteText(" ");
        EditFormulaLine(row);
        NormalizeLPLine(row);
    } while (CalcError);
}

// After the editor has left the cursor below a row typed from column 2: back to the row just
// left, one blank after its end, where a pop-up of that width still fits.
void PlaceAfterRow(const std::string& row, int popupWidth) {
    const int length = static_cast<int>(row.size());
    int y = WhereY() - 1;
    int x = length % 80 + 3;
    if (x > 81 - popupWidth) x = 81 - popupWidth;
    GotoXY(x, std::max(y, 1));
}

// The standard line input of a short text: printable keys up to the length, Backspace, Enter.
// No line end is written; the caller places the next input itself.
std::string ReadShortLine(int maxLength) {
    std::string text;
    const int x0 = WhereX(), y0 = WhereY();
    for (;;) {
        unsigned char c = ReadKey();
        if (c == 0) {
            (void)ReadKey();  // extended keys take no part
            continue;
        }
        if (c == 13) return text;
        if (c == 8) {
            if (!text.empty()) {
                text.pop_back();
                GotoXY(x0 + static_cast<int>(text.size()), y0);
                WriteText(" ");
                GotoXY(x0 + static_cast<int>(text.size()), y0);
            }
            continue;
        }
        if (c < 32) continue;
        if (static_cast<int>(text.size()) < maxLength) {
            text += static_cast<char>(c);
            WriteChar(c);
        }
    }
}

// The coefficients and the right side of a stored constraint row "c1 c2 ... rhs ".
void SplitConstraintRow(const std::string& row, std::string& coefficients, std::string& rhs) {
    std::string text = row;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t blank = text.rfind(' ');
    if (blank == std::string::npos) {
        coefficients.clear();
        rhs = text;
    } else {
        coefficients = text.substr(0, blank);
        rhs = text.substr(blank + 1);
    }
}

const char* RelationText(char relation) {
    switch (relation) {
    case '2': return ">=";
    case '3': return "=";
    default: return "<=";
    }
}

// "LC" of the correction dialog; true when the problem was changed.
bool CorrectConstraint(LinearProgram& lp) {
    const int m = CountLPConstraints(lp);
    const int k = m == LPMaxConstraints ? LPMaxConstraints : m + 1;
    WriteText(" Which line (1.." + std::to_string(k) + ")? ");
    int line = 0;
    ReadIntegerInRange(line, 1, k);
    if (InputAborted) return false;
    const bool isNew = line > m;
    std::string coefficients, rhs;
    if (!isNew) SplitConstraintRow(lp.ProgramLines[line], coefficients, rhs);
    WriteLine(" Line " + std::to_string(line) + ":");
    EditLPRow(coefficients);
    if (coefficients.empty()) {
        // The new row left empty changes nothing; the only constraint is kept, since a problem
        // needs at least one.
        if (isNew || m == 1) return false;
        for (int r = line; r < m; ++r) {
            lp.ProgramLines[r] = lp.ProgramLines[r + 1];
            lp.Relation[r] = lp.Relation[r + 1];
        }
        lp.ProgramLines[m].clear();
        lp.ConstraintCount = static_cast<int16_t>(m - 1);
        return true;
    }
    PlaceAfterRow(coefficients, 12);
    int relation = lp.Relation[line] - '0';
    if (relation < 1 || relation > 3) relation = 1;
    lp.Relation[line] = static_cast<char>('0' + LPChoicePopup("<=", ">=", "=", "", 3, relation));
    for (;;) {
        WriteText(" ");
        EditFormulaLine(rhs);
        rhs = WithoutBlanks(rhs);
        if (coefficients.size() + rhs.size() > 253) {
            WriteRedLine(" Expression too long!");
            continue;
        }
        FormulaCode code;
        if (CompileFormula("P", rhs, code)) {
            WriteRedLine(ErrorText);
            continue;
        }
        break;
    }
    lp.ProgramLines[line] = coefficients + " " + rhs + " ";
    lp.ConstraintCount = static_cast<int16_t>(CountLPConstraints(lp));
    return true;
}

// The correction dialog of "Modify problem", below the listing.
void CorrectLinearProgram(LinearProgram& lp) {
    lp.ParameterKnown = false;
    WriteLine();
    bool changed = false;
    for (;;) {
        WriteLine();
        TextColor(4);
        WriteText(" Correction:  ");
        TextColor(1);
        const int choice = LPChoicePopup("OF", "LC", "NNC", "QUIT", 4, 1);
        WriteLine();
        if (choice == 4) break;
        lp.ParameterKnown = true;
        if (choice == 1) {
            const std::string kept = lp.ProgramLines[0];
            std::string row = kept;
            if (!row.empty() && row.back() == ' ') row.pop_back();
            EditLPRow(row);
            if (row.empty()) {
                // The previous objective stays; corrections made before in this dialog are
                // still solved, so that the result matches the problem.
                lp.ProgramLines[0] = kept;
                if (changed) SolveLinearProgram(lp);
                return;
            }
            WriteText(" ZF ==> ");
            lp.IsMaximum = LPChoicePopup("Max", "Min", "", "", 2, lp.IsMaximum ? 1 : 2) == 1;
            lp.ProgramLines[0] = row + " ";
            changed = true;
        } else if (choice == 2) {
            if (CorrectConstraint(lp)) changed = true;
        } else {
            AskFreeVariables(lp);
            changed = true;
        }
    }
    if (lp.ParameterKnown) SolveLinearProgram(lp);
}

}  // namespace

void RunLinearProgrammingChapter() {
    LinearProgram lp;
    Window(1, 1, 80, 25);
    TextBackground(15);
    TextColor(1);
    ClrScr();
    MenuChoice = '1';
    ParamsUsed = false;
    if (!EnterLinearProgram(lp)) return;
    do {
        LinProgMenuStep(lp);
    } while (MenuChoice != '7');
}

void LinProgMenuStep(LinearProgram& lp) {
    ResultMenu();
    MenuChoice = static_cast<char>('0' + MenuResult);
    switch (MenuChoice) {
    case '1':
    case '2': ReportLinearProgram(lp); break;
    case '3':
    case '4':
    case '5': ListOrCorrectLinearProgram(lp); break;
    case '6': EnterLinearProgram(lp); break;
    case '8': {
        if (!ParamsUsed) break;
        WriteLine();
        WriteText(" Actual value: p= " + ShowNumber(ParameterP()));
        WriteLine();
        WriteText(" New value:    p= ");
        // The new value may use p itself; the flags of the other chapters are given back.
        const bool keptP = PUsed, keptQ = QUsed;
        PUsed = true;
        QUsed = false;
        Real48 value;
        ReadParameterExpression(value);
        PUsed = keptP;
        QUsed = keptQ;
        if (!InputAborted) {
            ParameterP() = value;
            SolveLinearProgram(lp);
        }
        break;
    }
    default: break;
    }
}

bool EnterLinearProgram(LinearProgram& lp) {
    lp.ParameterKnown = false;
    MenuChoice = '1';
    // What an abandoned input gives back: the first two rows (the only ones changed by then),
    // the relations and the kind of the objective.
    const std::string kept0 = lp.ProgramLines[0], kept1 = lp.ProgramLines[1];
    const auto keptRelations = lp.Relation;
    const bool keptMaximum = lp.IsMaximum;
    for (int r = 1; r <= LPMaxConstraints; ++r) lp.Relation[r] = '1';
    WriteLine();
    WriteRedLine(" ENTER only = Terminate input");
    WriteLine();
    WriteLine(" Maximum: 10 constraints, 15 variables!");
    WriteLine(" Give the coefficients line for line!");
    WriteLine(" (separated by space)");
    WriteLine(" For input: Numbers or functions of a parameter p.");
    WriteLine();
    int last = 0;
    bool abandoned = false;
    bool endedEarly = false;  // by an empty row, Esc or a row too long, not after the tenth
    for (int i = 0; i <= LPMaxConstraints; ++i) {
        std::string& row = lp.ProgramLines[i];
        row.clear();
        TextColor(4);
        if (i == 0) WriteLine(" Objective function:");
        if (i == 1) WriteLine(" Linear constraints:");
        if (i >= 1) WriteLine(" " + std::to_string(i) + ".LC:");
        TextColor(1);
        EditLPRow(row);
        if (row.empty()) {
            abandoned = i <= 1;
            endedEarly = true;
            break;
        }
        if (i == 0) {
            lp.IsMaximum = true;
            WriteText(" OF ==> ");
            if (LPChoicePopup("Max", "Min", "", "", 2, 1) == 2) lp.IsMaximum = false;
            WriteLine();
            row += " ";
            continue;
        }
        PlaceAfterRow(row, 12);
        lp.Relation[i] = static_cast<char>('0' + LPChoicePopup("<=", ">=", "=", "", 3, 1));
        WriteText(" ");
        std::string rhs;
        ReadExpressionText(rhs);
        if (InputAborted) {
            row.clear();
            abandoned = i == 1;
            endedEarly = true;
            break;
        }
        // A blank in the right side would split it into two elements of the row.
        rhs = WithoutBlanks(rhs);
        if (row.size() + rhs.size() > 253) {
            TextColor(4);
            WriteText(" Expressions too long!");
            TextColor(1);
            PressAnyKey();
            row.clear();
            abandoned = i == 1;
            endedEarly = true;
            break;
        }
        row += " " + rhs + " ";
        last = i;
    }
    if (abandoned) {
        lp.ProgramLines[0] = kept0;
        lp.ProgramLines[1] = kept1;
        lp.Relation = keptRelations;
        lp.IsMaximum = keptMaximum;
        return false;
    }
    for (int i = last + 1; i <= 11; ++i) lp.ProgramLines[i].clear();
    lp.ConstraintCount = static_cast<int16_t>(last);
    // The label of the row that ended the input is cleared; after the tenth constraint the
    // questions follow below it.
    if (endedEarly) {
        GotoXY(1, std::max(WhereY() - 2, 1));
        ClrEol();
    }
    AskFreeVariables(lp);
    SolveLinearProgram(lp);
    return true;
}

void TidyLPLine(std::string& row) {
    size_t pos;
    while ((pos = row.find("  ")) != std::string::npos) row.erase(pos, 1);
    if (!row.empty() && row.back() == ' ') row.pop_back();
    // A leading blank would make an empty first element.
    if (!row.empty() && row.front() == ' ') row.erase(0, 1);
}

std::string LPLineFormula(const std::string& row) {
    std::string copy;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] != ' ') {
            copy += row[i];
        } else if (i + 1 < row.size() && (row[i + 1] == '+' || row[i + 1] == '-')) {
            continue;
        } else {
            copy += '+';
        }
    }
    return copy;
}

void NormalizeLPLine(std::string& row) {
    TidyLPLine(row);
    CalcError = false;
    if (row.empty()) return;  // an empty row ends the input; the caller decides
    FormulaCode code;
    CalcError = CompileFormula("P", LPLineFormula(row), code);
    if (CalcError) WriteRedLine(ErrorText.empty() ? " Syntax error!" : ErrorText);
    if (std::count(row.begin(), row.end(), ' ') > LPMaxVariables - 1) {
        CalcError = true;
        WriteRedLine(" Too much elements in the line!");
    }
}

void BuildLPChoiceItems(MenuTable& items, const std::string& t1, const std::string& t2,
                        const std::string& t3, const std::string& t4) {
    const std::string* texts[4] = {&t1, &t2, &t3, &t4};
    for (int i = 1; i <= 4; ++i) {
        items[i].Text = *texts[i - 1];
        items[i].Col = static_cast<uint8_t>(4 * i - 2);
        items[i].Row = 1;
    }
}

int LPChoicePopup(const std::string& t1, const std::string& t2, const std::string& t3,
                  const std::string& t4, int count, int defaultItem) {
    const std::string* texts[4] = {&t1, &t2, &t3, &t4};
    count = std::clamp(count, 2, 4);
    const int width = count == 4 ? 18 : 3 * count + 3;
    int x = CursorScreenX(), y = CursorScreenY();
    if (x > 81 - width) x = 81 - width;  // the pop-up stays on the screen
    Window(x, y, x + width - 1, y);
    MenuTable items;
    BuildLPChoiceItems(items, t1, t2, t3, t4);
    SetScreenColors(4, 0, 14, true);
    SaveCursorShape();
    HideCursor();
    const int choice = SelectMenuItem(items, count, defaultItem, true);
    TextBackground(15);
    ClrScr();
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    TextColor(1);
    GotoXY(x, y);
    WriteText(*texts[choice - 1]);
    return choice;
}

void AskFreeVariables(LinearProgram& lp) {
    for (int i = 1; i <= LPMaxVariables; ++i) lp.NonNegative[i] = true;
    WriteLine(" Which variables may be negative?");
    WriteLine(" Give the indices of these variables or only ENTER for end!");
    int x = WhereX() + 1;
    const int y = WhereY();
    const int n = CountLPVariables(lp);
    for (;;) {
        GotoXY(std::min(x, 78), y);
        ClrEol();
        const std::string text = ReadShortLine(3);
        if (text.empty()) break;
        uint8_t error = 0;
        const int k = TextToInteger(text, error);
        if (error == 0 && k >= 1 && k <= n) {
            lp.NonNegative[k] = false;
            x += k > 9 ? 3 : 2;
        }
    }
    WriteLine();
}

std::string LPTermsText(const std::vector<std::string>& coefficients, int n) {
    std::string text;
    bool first = true;
    const int count = std::min(n, static_cast<int>(coefficients.size()));
    for (int j = 1; j <= count; ++j) {
        std::string e = coefficients[j - 1];
        if (e == "0") continue;
        if (e.find_first_of("+-", 1) != std::string::npos) e = "(" + e + ")";
        if (!first && e[0] != '-') text += "+";
        if (e == "-1") {
            text += "-";
            e = "1";
        }
        if (e != "1") text += e + "*";  // a coefficient 1 is not written
        text += "x" + std::to_string(j);
        first = false;
    }
    return text;
}

void ListOrCorrectLinearProgram(LinearProgram& lp) {
    const char mode = MenuChoice;
    const bool printer = mode == '4';
    // A report meant for a printer that is not ready is shown on the screen, and waits there.
    const bool onScreen = !BindPrintOut(printer);
    ClrScr();
    Writeln(PrintOut);
    if (printer) Writeln(PrintOut);
    Writeln(PrintOut, " Problem:");
    Writeln(PrintOut);
    const int n = CountLPVariables(lp);
    const int m = CountLPConstraints(lp);
    Writeln(PrintOut, " OF= " + LPTermsText(SplitLPElements(lp.ProgramLines[0]), n) + " ==> " +
                          (lp.IsMaximum ? "Max" : "Min"));
    Writeln(PrintOut);
    for (int r = 1; r <= m; ++r) {
        std::vector<std::string> elements = SplitLPElements(lp.ProgramLines[r]);
        std::string rhs = elements.empty() ? std::string() : elements.back();
        if (!elements.empty()) elements.pop_back();
        Writeln(PrintOut, " " + LPTermsText(elements, n) + " " + RelationText(lp.Relation[r]) + " " + rhs);
    }
    if (ParamsUsed) {
        Writeln(PrintOut);
        Writeln(PrintOut, " Parameter p=" + ShowNumber(ParameterP()));
    }
    std::string nonNegative;
    for (int i = 1; i <= n; ++i) {
        if (!lp.NonNegative[i]) continue;
        if (!nonNegative.empty()) nonNegative += ",";
        nonNegative += " x" + std::to_string(i);
    }
    if (!nonNegative.empty()) Writeln(PrintOut, nonNegative + " >=0");
    if (mode == '3' || (printer && onScreen)) PressAnyKey();
    if (printer && !onScreen) Writeln(PrintOut);
    Close(PrintOut);
    if (mode == '5') CorrectLinearProgram(lp);
}

void ReportLinearProgram(const LinearProgram& lp) {
    const bool onScreen = !BindPrintOut(MenuChoice == '2');
    ClrScr();
    Writeln(PrintOut);
    if (lp.Stop != LPStop::None) {
        TextColor(4);
        Write(PrintOut, lp.Stop == LPStop::TooManySteps ? LPTooManyStepsText : LPBrokenOffText);
        TextColor(1);
    } else if (!lp.Feasible) {
        Write(PrintOut, " The problem has no feasible solution!");
    } else if (lp.Unbounded) {
        Write(PrintOut, lp.IsMaximum ? " The maximum of OF is infinity!" : " The minimum of OF is  - infinity!");
    } else {
        const long double objective = lp.Objective;
        if (lp.IsMaximum)
            Writeln(PrintOut, " Maximum of OF: " + ShowNumber(objective));
        else
            Writeln(PrintOut, " Minimum of OF: " + ShowNumber(-objective));
        Writeln(PrintOut);
        Writeln(PrintOut, " Optimal values of the variables:");
        Writeln(PrintOut);
        for (int r = 1; r <= lp.ConstraintCount; ++r) {
            const int b = lp.Basis[r];
            if (b >= 1 && b <= lp.VariableCount)
                Writeln(PrintOut, " x" + std::to_string(b) + " = " + ShowNumber(lp.Rhs[r]));
            else if (b > lp.VariableCount && b <= lp.TableauColumns && lp.ColumnOrigin[b] != 0)
                Writeln(PrintOut, " x" + std::to_string(lp.ColumnOrigin[b]) + " = " +
                                      ShowNumber(-lp.Rhs[r]));
        }
        Writeln(PrintOut);
        Writeln(PrintOut, " All other variables are equal to 0.");
        Writeln(PrintOut);
        Write(PrintOut, " Number of cycles: " + std::to_string(lp.CycleCount));
    }
    Writeln(PrintOut);
    if (MenuChoice == '1' || (MenuChoice == '2' && onScreen)) PressAnyKey();
    Close(PrintOut);
}
