// The chapter "Functions": its menu, the dispatch to the items, function files, p, q and y1 changes.
#include "chapters/functions/functions_chapter.h"

#include "chapters/functions/function_model.h"
#include "chapters/functions/function_plot.h"
#include "chapters/functions/roots.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"


// The items of the chapter's second half live in units of their own; an item whose unit is not
// built yet (its header or its source missing) returns at once.
#if __has_include("chapters/functions/value_table.h") && __has_include("chapters/functions/value_table.cpp")
#include "chapters/functions/value_table.h"
// The matching case in RunItem is compiled under this macro; without it the item falls to default
// and does nothing.
#define FUNCTIONS_HAVE_VALUE_TABLE 1
#endif
#if __has_include("chapters/functions/extrema.h") && __has_include("chapters/functions/extrema.cpp")
#include "chapters/functions/extrema.h"
#define FUNCTIONS_HAVE_EXTREMA 1
#endif
#if __has_include("chapters/functions/integrals.h") && __has_include("chapters/functions/integrals.cpp")
#include "chapters/functions/integrals.h"
#define FUNCTIONS_HAVE_INTEGRALS 1
#endif
#if __has_include("chapters/functions/derivatives_report.h") && \
    __has_include("chapters/functions/derivatives_report.cpp")
#include "chapters/functions/derivatives_report.h"
#define FUNCTIONS_HAVE_REPORT 1
#endif
#if __has_include("chapters/functions/inequalities.h") && __has_include("chapters/functions/inequalities.cpp")
#include "chapters/functions/inequalities.h"
#define FUNCTIONS_HAVE_INEQUALITIES 1
#endif

namespace {

// Runs the chapter's menu until item 20 is chosen. Each step redraws the screen from TheFunction,
// waits for an item that is allowed in the present state and hands it to RunItem. New, modified
// and successfully read functions go through the function dialog, while changes of p, q or y1 edit
// the record in place, drop the results and rebuild the codes that depend on them. Function files
// hold the typed texts, not the compiled codes.
FunctionModel& F = TheFunction;

std::string ShowNumber(long double v) { return NumberToText(static_cast<double>(v)); }

// Items that act while no function is defined.
bool ActsWithoutFunction(int item) {
    // New, load, modify, directory, inequalities and Quit; FunctionsMenuStep ignores the other
    // choices until a valid function exists.
    return item == 10 || item == 11 || item == 12 || item == 14 || item == 15 || item == 20;
}

int ResultTotal() { return F.RootCount + F.ExtremumCount + F.InflectionCount + F.IntegralCount; }

void WriteRed(const std::string& text) {
    TextColor(4);
    WriteLine(text);
    TextColor(1);
}

void RunItem(int item) {
    switch (item) {
    case 1: PlotFunctionGraph(); break;
#ifdef FUNCTIONS_HAVE_VALUE_TABLE
    case 2: TabulateValuesAndLimits(); break;
#endif
    case 3: FindRootNewton(); break;
    case 4: FindRootRegulaFalsi(); break;
#ifdef FUNCTIONS_HAVE_EXTREMA
    case 5: FindExtremum(); break;
    case 6: FindInflectionPoint(); break;
#endif
#ifdef FUNCTIONS_HAVE_REPORT
    case 7: ShowDerivatives(); break;
#endif
#ifdef FUNCTIONS_HAVE_INTEGRALS
    case 8: ComputeIntegral(false); break;
    case 9: ComputeIntegral(true); break;
#endif
#ifdef FUNCTIONS_HAVE_INEQUALITIES
    case 10: EnterPropositions(); break;
#endif
    case 11:
        // Items 11 and 15 share one dialog; emptying the typed texts first is what sets a new
        // function apart from a modified one.
        F.TypedY.clear();
        F.TypedX.clear();
        F.AuxText.clear();
        EnterFunction();
        break;
    case 12: LoadFunction(); break;
    case 13: SaveFunction(); break;
    case 14: ReadDirectory(); break;
    case 15: EnterFunction(); break;
    case 16: ChangeParameter(); break;
    case 17: ChangeAuxiliary(); break;
#ifdef FUNCTIONS_HAVE_REPORT
    case 18:
        if (ResultTotal() > 0) ReportFunctionResults();
        break;
    case 19:
        // The printer assignment lasts until the next menu step with a function assigns PrintOut
        // anew.
        Assign(PrintOut, "PRN");
        ReportFunctionResults();
        break;
#endif
    default: break;
    }
}

}  // namespace

void BuildFunctionsMenu(MenuTable& table) {
    static const char* const texts[20] = {
        "Graphical representation", "Function values / limits", "Roots (Newton method)",
        "Roots (regula falsi)", "Extrema", "Inflection points", "Derivatives", "Integrals",
        "Arc length", "Inequalities/implicit funct.", "New function", "Load function",
        "Save function", "Read directory", "Modify function", "Change parameter",
        "Auxiliary function y1", "Show results", "Print results", "Quit"};
    for (int i = 1; i <= 20; ++i) {
        table[i].Text = texts[i - 1];
        // Both columns use rows 4 to 13: item 14 gets column 37 and row 3 + 4 = 7. Entry 0 of the
        // table is not filled.
        table[i].Col = i <= 10 ? 2 : 37;
        table[i].Row = static_cast<uint8_t>(3 + (i <= 10 ? i : i - 10));
    }
}

void RunFunctionsChapter() {
    F.TypedY.clear();
    F.TypedX.clear();
    F.AuxText.clear();
    ParamsUsed = false;
    F.NoFunction = true;
    for (auto& p : F.Propositions) p.clear();
    // The body runs before the test, so a choice of 20 left from an earlier visit does not end the
    // chapter at once.
    do {
        FunctionsMenuStep();
    } while (F.FunctionsMenuChoice != 20);
}

void FunctionsMenuStep() {
    TextBackground(F.NoFunction ? 2 : 15);
    ClrScr();
    if (!F.NoFunction) {
        Assign(PrintOut, "");
        Rewrite(PrintOut);
        TextColor(4);
        GotoXY(2, 19);
        WriteFunctionHeader();
        GotoXY(1, WhereY() - 1);
        if (ParamsUsed) {
            std::string line = " Parameter:";
            if (PUsed) line += " p=" + ShowNumber(Var('P'));
            if (QUsed) line += " q=" + ShowNumber(Var('Q'));
            WriteLine(line);
        }
        if (ResultTotal() > 0) WriteLine(" WARNING! Changing parameters you cancel all results!");
        WriteLine();
    }
    Window(10, 3, 69, 16);
    MenuTable table;
    BuildFunctionsMenu(table);
    SetScreenColors(4, 0, 14, true);
    SaveCursorShape();
    HideCursor();
    // Without a typed y the graph, which may be the stored default, would be refused, so "New
    // function" is highlighted instead.
    if (F.TypedY.empty()) F.FunctionsMenuDefault = 11;
    TextColor(14);
    WriteAt(2, 2, "Methods:");
    WriteAt(37, 2, "Input/Output:");
    TextColor(0);
    int choice;
    do {
        choice = SelectMenuItem(table, 20, F.FunctionsMenuDefault, false);
    } while (F.NoFunction && !ActsWithoutFunction(choice));
    // Stored before the item runs, because SortResultList goes by the active item to decide which
    // lists move along with the x-values.
    F.FunctionsMenuChoice = static_cast<int16_t>(choice);
    // After an item that can change the function the graph is offered next; otherwise the chosen
    // item stays highlighted.
    bool backToGraph = choice == 11 || choice == 12 || choice == 15 || choice == 16 || choice == 17;
    F.FunctionsMenuDefault = static_cast<int16_t>(backToGraph ? 1 : choice);
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    TextBackground(15);
    TextColor(1);
    // These three items ask for input on row 23 with the menu still visible; the others start on
    // an empty screen.
    if (choice == 1 || choice == 16 || choice == 17)
        GotoXY(1, 23);
    else
        ClrScr();
    RunItem(choice);
}

// Each text ends with ';', in the order y1, y, x(t). The third field is written for a curve alone,
// and its presence marks a curve on loading: y = t^2, x = t and no y1 give ";t^2;t;".
std::string FunctionFileText() {
    std::string text = F.AuxText + ";" + F.TypedY + ";";
    if (F.Parametric) text += F.TypedX + ";";
    return text;
}

// Splits at ';': "2*x;y1^2;" sets aux to "2*x" and y to "y1^2" and leaves hasX false. Text after
// the last ';' and fields past the third are not stored. On false the fields may be partly filled,
// so the caller must not use them.
bool ParseFunctionFile(const std::string& bytes, FunctionFileFields& fields) {
    fields = FunctionFileFields();
    if (bytes.size() > static_cast<size_t>(MaxFunctionFileLength)) return false;
    std::string field;
    int number = 0;
    for (char c : bytes) {
        if (c != ';') {
            field += c;
            continue;
        }
        ++number;
        // A text the editor would not admit (control characters, random bytes) is no function.
        if (number <= 3 && !AdmittedFormulaText(field)) return false;
        if (number == 1) {
            fields.hasAux = true;
            fields.aux = field;
        } else if (number == 2) {
            fields.hasY = true;
            fields.y = field;
        } else if (number == 3) {
            fields.hasX = true;
            fields.x = field;
        }
        field.clear();
    }
    return true;
}

// The file is read whole into a buffer and taken only when all of it is good, so a file that
// fails half-way leaves the chapter's texts and its compiled function as they were.
void LoadFunction() {
    OpenProblemFile();
    if (FileResult != 0) return;
    std::string bytes;
    const bool bad = !ReadProblemFileBytes(bytes, static_cast<size_t>(MaxFunctionFileLength));
    FunctionFileFields fields;
    if (bad || !ParseFunctionFile(bytes, fields)) {
        WriteLine();
        WriteRed(" Wrong file format!");
        WriteLine();
        PressAnyKey();
        return;
    }
    // A third field turns this back on; with two fields an old TypedX stays in the record, but the
    // function is no longer a curve.
    F.Parametric = false;
    if (fields.hasAux) F.AuxText = fields.aux;
    if (fields.hasY) F.TypedY = fields.y;
    if (fields.hasX) {
        F.TypedX = fields.x;
        F.Parametric = true;
    }
    EnterFunction();
}

// A write that fails is reported in red and never as a saved function.
void SaveFunction() {
    CreateProblemFile();
    if (KeyChar == 3 || FileResult != 0) return;
    // Saving the typed texts rather than the expanded ones keeps y1 separate, so it can still be
    // changed after loading.
    if (!WriteProblemFileBytes(FunctionFileText())) ReportUnwrittenFile();
}

void ReadDirectory() { ShowDataDirectory(); }

void ChangeParameter() {
    if (!ParamsUsed) return;
    // IntervalA and IntervalB are borrowed to hold the old p and q, because the new values are
    // read straight into the cells. The last plot interval is lost.
    F.IntervalA = Var('P');
    F.IntervalB = Var('Q');
    WriteLine();
    WriteText(" New value: ");
    if (PUsed) {
        WriteText("p= ");
        ReadParameterExpression(Var('P'));
        WriteText(std::string(12, ' '));
        // Each parameter stands by itself: Esc at q restores q but keeps a p accepted just before.
        if (InputAborted) {
            Var('P') = F.IntervalA;
        } else {
            // Stored points and integrals belong to the old p, and selector terms such as bo(p=c)
            // must be resolved for the new one.
            ClearResults();
            SpecialiseParameterTerms();
        }
    }
    if (QUsed) {
        WriteText("q= ");
        ReadParameterExpression(Var('Q'));
        if (InputAborted) {
            Var('Q') = F.IntervalB;
        } else {
            ClearResults();
            SpecialiseParameterTerms();
        }
    }
}

void ChangeAuxiliary() {
    if (F.AuxText.empty()) return;
    // DetectParameters overwrites these flags later; the old ones tell which parameter the new y1
    // has brought in.
    const bool pBefore = PUsed, qBefore = QUsed;
    const char* allowed = F.Parametric ? "TPQ" : "XPQ";
    for (;;) {
        WriteText(std::string(" y1(") + F.VarLetter + ")= ");
        EditFormulaLine(F.AuxText);
        // CompileFormula returns true on an error. Each later step runs while the flag is still
        // false, so the first failure shows its ErrorText and y1 is edited again. The loop ends
        // when y1, y and, for a curve, x(t) all compile.
        F.NoFunction = CompileFormula(F.Parametric ? "pqt" : "pqx", F.AuxText, F.AuxCode);
        // Starts from the typed text, since ExpandedY has already had its y1 replaced by the old
        // definition.
        if (!F.NoFunction) SubstituteAuxiliary(F.ExpandedY, F.TypedY);
        if (!F.NoFunction) SubstituteAuxiliary(F.ExpandedX, F.TypedX);
        if (!F.NoFunction) F.NoFunction = CompileFormula(allowed, F.ExpandedY, F.YCode);
        if (!F.NoFunction && F.Parametric) F.NoFunction = CompileFormula("TPQ", F.ExpandedX, F.XCode);
        if (!F.NoFunction) break;
        WriteLine(ErrorText);
    }
    ClearResults();
    F.NoFunction = false;
    // Works from the new YCode and XCode, so it has to follow the compilation.
    DetectParameters();
    // A parameter already in use keeps its value. If y is y1+1 and y1 changes from x^2 to p*x, p
    // is new and is asked for until a value is entered.
    if (PUsed && !pBefore) {
        WriteLine();
        do {
            WriteText(" p= ");
            ReadConstantExpression(Var('P'));
        } while (InputAborted);
    }
    if (QUsed && !qBefore) {
        WriteLine();
        do {
            WriteText(" q= ");
            ReadConstantExpression(Var('Q'));
        } while (InputAborted);
    }
    // The derivative texts and codes still belong to the old y1 and are formed again from the new
    // function.
    DeriveSymbolically();
}
