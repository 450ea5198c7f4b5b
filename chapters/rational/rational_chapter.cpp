// The chapter shell of "Rational functions": menu, input dialog, parameter change, problem files.
#include "chapters/rational/rational_chapter.h"

#include "chapters/rational/partial_fractions.h"
#include "chapters/rational/rational_graph.h"
#include "chapters/rational/rational_model.h"
#include "chapters/rational/rational_results.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

constexpr size_t MaxProblemFileBytes = 255;

bool DenominatorIsZero() {
    const RationalModel& r = Rational;
    // A constant 0 is the one denominator refused. In product form the coefficients are not
    // consulted.
    return !r.ProductForm && r.DenominatorDegree == 0 && static_cast<long double>(r.DenominatorCoeffs[0]) == 0;
}

void WriteOwnLine(const std::string& text) {
    if (WhereX() > 1) WriteLine();
    WriteText(text);
    WriteLine();
}

// Brackets that enclose the whole text (the first '(' closes at the last character).
bool EnclosedInBrackets(const std::string& t) {
    // Matching outer characters are not enough: in "(x+1)*(x-1)" the first bracket closes at index
    // 4, long before the end, and stripping would ruin the text.
    if (t.size() < 2 || t.front() != '(' || t.back() != ')') return false;
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(') ++depth;
        if (t[i] == ')' && --depth == 0) return i + 1 == t.size();
    }
    return false;
}

// Numerator, then denominator, parsed again with the current p and q.
void ParseBoth() {
    RationalModel& r = Rational;
    // The coefficients depend on p and q, so this must run after new values are stored. An error
    // in the numerator ends it before the denominator is touched.
    ParsePolynomial(r.NumeratorInput, r.NumeratorCoeffs, r.NumeratorDegree);
    if (CalcError) return;
    ParsePolynomial(r.DenominatorInput, r.DenominatorCoeffs, r.DenominatorDegree, true);
    if (!CalcError && DenominatorIsZero()) {
        // A zero denominator is turned into an ordinary input error, so the caller's loop asks
        // again.
        CalcError = true;
        WriteOwnLine(" Error!");
    }
}

}  // namespace

void BuildRationalMenu(MenuTable& table) {
    struct Item {
        const char* text;
        uint8_t col, row;
    };
    static const Item items[12] = {
        {"Graph. representation", 2, 1}, {"show", 34, 1},  {"print", 39, 1},         {"Function values", 46, 1},
        {"Definite integral", 63, 1},    {"Change parameter", 2, 2}, {"modify", 32, 2}, {"new", 39, 2},
        {"load", 43, 2},                 {"save", 48, 2},   {"Read directory", 57, 2}, {"Quit", 76, 2}};
    // The table counts from 1, and an item's place here is its number in RationalMenuStep;
    // changing the order means changing the cases there too.
    for (int i = 0; i < 12; ++i) table[i + 1] = MenuEntry{items[i].text, items[i].col, items[i].row};
}

void RunRationalFunctionsChapter() {
    // No function exists yet, and a set CalcError says so: the items that need one stay blocked.
    // The bar starts on item 8, "new".
    CalcError = true;
    Rational.RationalMenuStart = 8;
    do {
        RationalMenuStep();
    } while (Rational.RationalMenuChoice != 12);
}

void RationalMenuStep() {
    RationalModel& r = Rational;
    Window(1, 24, 80, 25);
    MenuTable table;
    BuildRationalMenu(table);
    SetScreenColors(4, 0, 14, true);
    SaveCursorShape();
    HideCursor();
    WriteAt(25, 1, "Results:");
    WriteAt(38, 1, "/");
    WriteAt(22, 2, "Function: ");
    WriteAt(38, 2, "/");
    WriteAt(42, 2, "/");
    WriteAt(47, 2, "/");
    r.RationalMenuChoice = static_cast<uint8_t>(SelectMenuItem(table, 12, r.RationalMenuStart, true));
    // Stored before the item runs, so that EnterRationalFunction can still move the bar to item 1.
    r.RationalMenuStart = r.RationalMenuChoice;
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    TextColor(1);
    TextBackground(15);
    ClrScr();
    const int item = r.RationalMenuChoice;
    // Only "new", "load", "Read directory" and "Quit" work without a valid function. "modify" is
    // item 7, so it is blocked too.
    const bool needsFunction = item <= 7 || item == 10;
    if (needsFunction && CalcError) return;
    switch (item) {
        case 1: PlotRationalFunction(); break;
        case 2:
        case 3: ShowRationalResults(); break;
        case 4: TabulateRationalValues(); break;
        case 5: ShowDefiniteIntegral(); break;
        case 6: ChangeRationalParameters(); break;
        case 7: EnterRationalFunction(false); break;
        case 8: EnterRationalFunction(true); break;
        case 9: LoadRationalProblem(); break;
        case 10: SaveRationalProblem(); break;
        case 11: ShowDataDirectory(); break;
        default: break;
    }
}

void ChangeRationalParameters() {
    if (!ParamsUsed) return;
    // Esc after a failed attempt goes back to the function as it was before the item.
    const RationalModel before = Rational;
    const Real48 oldP = VarValues[VarIndex('P')], oldQ = VarValues[VarIndex('Q')];
    WriteLine();
    WriteText(" Actual: ");
    WriteLine();
    if (PUsed) WriteText("p= " + NumberToText(static_cast<double>(static_cast<long double>(oldP))) + " ");
    if (QUsed) WriteText("q= " + NumberToText(static_cast<double>(static_cast<long double>(oldQ))));
    WriteLine();
    do {
        WriteText(" New:     ");
        if (PUsed) {
            WriteText("p= ");
            Real48 p;
            ReadParameterExpression(p);
            // Leaving here may leave p already changed and the model parsed from an earlier
            // attempt; the block after the loop puts all of it back.
            if (InputAborted) break;
            VarValues[VarIndex('P')] = p;
            WriteText("          ");
        }
        if (QUsed) {
            WriteText("q= ");
            Real48 q;
            ReadParameterExpression(q);
            if (InputAborted) break;
            VarValues[VarIndex('Q')] = q;
        }
        if (WhereX() > 1) WriteLine();
        // Both polynomials are parsed anew, as a new p can change their coefficients and degrees.
        // An error, such as a denominator that becomes 0, asks for the values again.
        ParseBoth();
    } while (CalcError);
    if (InputAborted) {
        Rational = before;
        VarValues[VarIndex('P')] = oldP;
        VarValues[VarIndex('Q')] = oldQ;
        // The item runs only with a valid function, so the restored one is valid again whatever
        // the last attempt left in CalcError.
        CalcError = false;
        return;
    }
    ComputeRationalFunction();
}

void EnterRationalFunction(bool New) {
    RationalModel& r = Rational;
    if (New) {
        r.NumeratorInput.clear();
        r.DenominatorInput.clear();
    } else if (r.NoDenominator) {
        // The text then holds the "1" put in for a missing denominator, which the user did not
        // type and should not find in the editor.
        r.DenominatorInput.clear();
    }
    TextColor(15);
    TextBackground(1);
    ParamsUsed = PUsed = QUsed = false;
    ClrScr();
    r.RationalMenuStart = 1;
    GotoXY(28, 2);
    WriteText("RATIONAL FUNCTIONS");
    WriteLine();
    WriteLine();
    WriteLine(" The numerator and denominator polynomials (max. degree: 14) can be given as");
    WriteLine(" sums and/or products. The coefficients may be functions of a parameter p.");
    WriteLine();
    WriteLine(" If the denominator is absent then all roots and the decomposition");
    WriteLine(" of the numerator polynomial will be given.");
    WriteLine();
    TextColor(1);
    TextBackground(15);
    const int row = WhereY();
    // Only the part below the explanation is cleared to the new background; the window is then
    // widened again, so cursor positions count from the top of the screen.
    Window(1, row, 80, 25);
    ClrScr();
    Window(1, 1, 80, 25);
    GotoXY(1, row);
    r.NoDenominator = false;
    GotoXY(2, row);
    WriteText("Numerator:");
    WriteLine();
    WriteLine();
    do {
        WriteText(" ");
        EditFormulaLine(r.NumeratorInput);
        // CalcError stays set on this way out, so the menu refuses items that need a function
        // until one is entered.
        if (r.NumeratorInput.empty()) {
            CalcError = true;
            return;
        }
        AskUsedParameters(r.NumeratorInput);
        // After an error the line is edited again with the text still in it.
        ParsePolynomial(r.NumeratorInput, r.NumeratorCoeffs, r.NumeratorDegree);
    } while (CalcError);
    WriteLine();
    WriteText(" Denominator:");
    WriteLine();
    WriteLine();
    do {
        WriteText(" ");
        EditFormulaLine(r.DenominatorInput);
        r.NoDenominator = r.DenominatorInput.empty();
        // A missing denominator is computed as the constant 1, while NoDenominator remembers that
        // it was not typed.
        if (r.NoDenominator) r.DenominatorInput = "1";
        AskUsedParameters(r.DenominatorInput);
        ParsePolynomial(r.DenominatorInput, r.DenominatorCoeffs, r.DenominatorDegree, true);
        if (!CalcError && DenominatorIsZero()) {
            CalcError = true;
            WriteOwnLine(" Error!");
        }
    } while (CalcError);
    WriteLine();
    WriteText(" Please wait (or ESC)");
    WriteLine();
    ComputeRationalFunction();
}

void SplitFunctionField(const std::string& field, std::string& numerator, std::string& denominator) {
    numerator = field;
    denominator.clear();
    if (field.empty()) return;
    // The search runs from the right, first stepping over a closing bracket group. In
    // "(x+1)/(x-2)" it goes from the end back to index 6, then finds the '/' at index 5, and the
    // parts become x+1 and x-2.
    int pos = static_cast<int>(field.size()) - 1;
    if (field[pos] == ')') {
        int depth = 0;
        for (; pos >= 0; --pos) {
            if (field[pos] == ')') ++depth;
            if (field[pos] == '(' && --depth == 0) break;
        }
        if (pos < 0) pos = 0;
    }
    while (pos > 0 && field[pos] != '/') --pos;
    // No '/' was found, or the last bracket group reaches back to the start: the whole field is
    // the numerator and the denominator stays empty.
    if (pos == 0) return;
    numerator = field.substr(0, pos);
    denominator = field.substr(pos + 1);
    // Brackets go only when they enclose the whole part, so "(x+1)*(x-1)" keeps them.
    if (EnclosedInBrackets(numerator)) numerator = numerator.substr(1, numerator.size() - 2);
    if (EnclosedInBrackets(denominator)) denominator = denominator.substr(1, denominator.size() - 2);
}

void ReportWrongFile() {
    WriteLine();
    TextColor(4);
    WriteOwnLine(" Wrong format of file!");
    TextColor(1);
    WriteLine();
    PressAnyKey();
}

void LoadRationalProblem() {
    RationalModel& r = Rational;
    WriteLine();
    WriteText(" You can use here rational functions only!");
    WriteLine();
    OpenProblemFile();
    if (FileResult != 0) return;
    std::string bytes;
    if (!ReadProblemFileBytes(bytes, MaxProblemFileBytes)) return ReportWrongFile();
    int fieldNumber = 0;
    std::string field, function;
    bool haveFunction = false;
    // A field counts only once its ';' has come, and the second is the function: "x;(x+1)/(x-2);"
    // yields "(x+1)/(x-2)". Text behind the last ';' is ignored.
    for (char ch : bytes) {
        if (ch != ';') {
            field += ch;
            continue;
        }
        if (++fieldNumber == 2) {
            function = field;
            haveFunction = true;
        }
        field.clear();
    }
    // A function text the editor would not admit is refused; the function held stays.
    if (haveFunction && !AdmittedFormulaText(function)) return ReportWrongFile();
    // With fewer than two fields the function held is left alone, and the dialog opens with it.
    if (haveFunction) {
        SplitFunctionField(function, r.NumeratorInput, r.DenominatorInput);
        r.NoDenominator = false;  // the loaded denominator is kept by the dialog
    }
    // The dialog is opened for editing, not for a new function, so the texts just loaded are
    // offered and still pass through the parser.
    EnterRationalFunction(false);
}

std::string RationalProblemFileText() {
    const RationalModel& r = Rational;
    if (!r.NoDenominator) return "x;" + r.RationalText + ";";
    // A numerator alone that the load would split at a '/' (x/2+1 read as x over 2+1) is saved in
    // brackets: then the last ')' leads the load back to the first character, and the function
    // comes back whole and still without a denominator.
    std::string numerator = r.NumeratorInput, above, below;
    // The split used for loading is tried on the text itself, so saving and loading cannot
    // disagree: x/2+1 comes apart as x and 2+1 and is therefore saved as (x/2+1).
    SplitFunctionField(numerator, above, below);
    if (above != numerator || !below.empty()) numerator = "(" + numerator + ")";
    return "x;" + numerator + ";";
}

void SaveRationalProblem() {
    CreateProblemFile();
    if (FileResult != 0) return;  // Esc in the dialog (or no file): nothing is written
    // The text is built only after the file has been created, and a failed write is reported.
    if (!WriteProblemFileBytes(RationalProblemFileText())) ReportUnwrittenFile();
}
