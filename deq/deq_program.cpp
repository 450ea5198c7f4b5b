// The differential-equations program (kavrin): its global state, the result table, the four
// menus, the steps of the exact and numerical menus, and the two outer loops.
#include "deq/deq_program.h"
#include <algorithm>
#include "deq/exact_solution.h"
#include "deq/numeric_entry.h"
#include "deq/numeric_results.h"
#include "deq/runge_kutta.h"
#include "deq/shooting.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/process.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Holds the state shared by the differential-equations program and steers it from the choice of a
// problem to the menus. RunDeqProgram first repeats EnterProblem while exact problems are handled,
// then runs numerical menu steps until the user quits or the problem kind no longer fits.
// ProblemKind, ExactMode, CompareMode and ResultsValid decide which menu items act and when the
// loops end, so a step that changes them also changes the flow. The result table is one block
// whose row width follows EquationCount. Menu methods draw and return a choice; the step methods
// carry it out.
uint8_t ProblemKind = 0;
int EquationCount = 1;
bool ExactMode = false;
bool PlotExactMode = false;
bool CompareMode = false;
bool ResultsValid = false;
bool GeneralSolutionValid = false;
bool RunStopped = false;
uint8_t StepMethod = 3;
int StepCount = 50;
// ChangeParametersNumerical copies this back into StepCount before it prepares a new run.
int SavedStepCount = 50;
int RowLimit = 0;
long TableSize = 0;
Real48 XStart, XEnd, YEnd, Tolerance, StepSize;
uint8_t NumericalChoice = 2;
uint8_t ExactChoice = 2;
std::string AllowedLetters;
std::array<std::string, 6> EquationTexts;
std::array<std::string, 6> EquationCodes;
std::string EditBuffer;
ValueTextTable ValueTexts;
ValueTextTable ValueCodes;

std::array<std::string, 4> ExactRightSideTexts;
std::array<std::string, 4> ExactRightSideCodes;
std::array<std::array<std::string, 6>, 4> ExactCoefficientTexts;
std::array<std::array<std::string, 6>, 4> ExactCoefficientCodes;
std::array<std::string, 6> BoundaryXTexts;

Real48* SolutionTable = nullptr;

namespace {
long SolutionValues = 0;  // six-byte values in the block
Real48 OutsideTable;      // target of an access outside the block, which never reaches it
}  // namespace

void AllocateSolutionTable() { AllocateSolutionTable(MaxAvail()); }

// Replaces any earlier block, whose contents are lost. The size is limited to the range from 0 to
// MaxTableSize.
void AllocateSolutionTable(long available) {
    FreeSolutionTable();
    TableSize = std::min<long>(available, MaxTableSize);
    if (TableSize < 0) TableSize = 0;
    // The division drops an incomplete last value: 1000 bytes hold 166 six-byte values. At least
    // one element is allocated below, but SolutionValues stays 0 in that case, so the element is
    // not used as a table entry.
    SolutionValues = TableSize / static_cast<long>(sizeof(Real48));
    SolutionTable = new Real48[SolutionValues > 0 ? SolutionValues : 1];
}

// Clearing the pointer makes a second call harmless, and a count of 0 sends later accesses through
// TableValue to OutsideTable.
void FreeSolutionTable() {
    delete[] SolutionTable;
    SolutionTable = nullptr;
    SolutionValues = 0;
}

// A row takes n+1 values, so 166 values give 55 rows for n = 2. The result fits TableValue only
// when n equals EquationCount.
int RowCapacity(int n) { return static_cast<int>(SolutionValues / (n + 1)); }

// With two equations a row has three places, and row 10, k = 2 is value 32. Changing EquationCount
// moves the rows of a filled table, so old results cannot be read afterwards. An access outside
// the block yields a shared scratch value, which may hold whatever was last written there.
Real48& TableValue(int row, int k) {
    const long index = static_cast<long>(row) * (EquationCount + 1) + k;
    if (row < 0 || k < 0 || k > EquationCount || index >= SolutionValues) return OutsideTable;
    return SolutionTable[index];
}

void ClearProblemTexts() {
    for (auto& t : ExactRightSideTexts) t.clear();
    for (auto& t : ExactRightSideCodes) t.clear();
    for (auto& row : ExactCoefficientTexts)
        for (auto& t : row) t.clear();
    for (auto& row : ExactCoefficientCodes)
        for (auto& t : row) t.clear();
    for (auto& t : BoundaryXTexts) t.clear();
    for (auto& t : EquationTexts) t.clear();
    for (auto& t : EquationCodes) t.clear();
    for (auto& t : ValueTexts.items) t.clear();
    for (auto& t : ValueCodes.items) t.clear();
    EditBuffer.clear();
}

// ---- Menus ----

namespace {

// Saves and hides the cursor but does not restore it; each caller has to finish with CloseMenu.
int RunPulldown(const PopupTable& table, int count, int preselected, int background) {
    SaveCursorShape();
    HideCursor();
    SubmenuFlags flags{};
    SubmenuSpecs specs{};
    return SelectPullDownMenu(table, count, preselected, false, flags, specs, false, background);
}

// Counterpart of RunPulldown. The colors are reset for menus that changed ScreenColors, namely the
// problem types and the step methods.
void CloseMenu(bool resetColors) {
    // ClrScr clears the active window only, so the full screen must be selected first.
    Window(1, 1, 80, 25);
    if (resetColors) {
        ScreenColors.Foreground = 1;
        ScreenColors.Background = 15;
        TextBackground(15);
        TextColor(1);
    }
    ClrScr();
    RestoreCursorShape();
}

void SetItem(PopupTable& table, int i, const std::string& text, int row) {
    table[i].Text = text;
    table[i].Col = 2;
    table[i].Row = static_cast<uint8_t>(row);
}

}  // namespace

void BuildProblemTypeItems(PopupTable& table) {
    static const char* texts[] = {
        "Linear DEQ of max. 5th order with constant coefficients",
        "Syst. of max.3 lin.DEQs of 1th order with const. coeff.",
        "DEQ of max. 5th order, Initial-value problem           ",
        "DEQ of second order,   Boundary-value problem          ",
        "System of max. 5 DEQs of first order                   ",
        "Main menu                                              "};
    // Rows 2 and 6 stay free for the headings that ProblemTypeMenu writes.
    static const int rows[] = {3, 4, 7, 8, 9, 11};
    for (int i = 1; i <= 6; ++i) SetItem(table, i, texts[i - 1], rows[i - 1]);
}

void BuildExactMenuItems(PopupTable& table) {
    static const char* texts[] = {
        " Menu \x18                       ", " Modify problem               ",
        " Graphical representation     ", " Show results                 ",
        " Print results                ", " Initial-value problem        ",
        " Boundary-value problem       ", " Change parameter             "};
    for (int i = 1; i <= 8; ++i) SetItem(table, i, texts[i - 1], 2 * i);
}

// Items 1 to 9 are filled in regardless of count; the two optional ones depend on the problem. A
// boundary-value problem has 10 items, an initial-value problem of order 2 has 11 and one of
// higher order 10, where the conversion to a system moves up to place 10.
void BuildNumericalMenuItems(PopupTable& table, int count) {
    static const char* texts[] = {
        " Quit                         ", " Modify problem               ",
        " Graphical representation     ", " Show results                 ",
        " Print results                ", " Save results                 ",
        " Change precision             ", " Change initial values        ",
        " Change parameter             "};
    for (int i = 1; i <= 9; ++i) SetItem(table, i, texts[i - 1], 2 * i);
    if (ProblemKind == KindBoundaryValue) table[8].Text = " Change boundary values       ";
    if (count >= 10) {
        std::string tenth;
        if (ProblemKind == KindBoundaryValue)
            tenth = " Initial-value problem        ";
        else if (EquationCount == 2)
            tenth = " Boundary-value problem       ";
        else
            tenth = " DEQ==>System of DEQs of ord.1";
        SetItem(table, 10, tenth, 20);
    }
    if (count >= 11) SetItem(table, 11, " DEQ==>System of DEQs of ord.1", 22);
}

void BuildStepMethodItems(PopupTable& table) {
    SetItem(table, 1, "Constant steplength                 ", 2);
    SetItem(table, 2, "Optimization of steps/individually  ", 5);
    SetItem(table, 3, "Optimization of steps/standard      ", 7);
}

void ProblemTypeMenu() {
    TextBackground(1);
    ClrScr();
    TextColor(15);
    WriteLine();
    WriteText(" REFERENCES: ");
    WriteText("1) The DEQ must be solvable to the highest derivative!");
    WriteLine();
    WriteText("             2) DEQ-systems of higher (than first) order must be substituted");
    WriteLine();
    WriteText("                by a corresponding system of DEQs of first order!");
    WriteLine();
    ScreenColors.Foreground = 15;
    ScreenColors.Background = 1;
    OpenWindow(11, 8, 70, 21, true, 1);
    TextColor(2);
    WriteAt(2, 2, "Exact:");
    WriteAt(2, 6, "Numerical:");
    TextColor(ScreenColors.Foreground);
    PopupTable table{};
    BuildProblemTypeItems(table);
    int item = RunPulldown(table, 6, 2, 1);
    CloseMenu(true);
    int kind = item - 1;
    // The first two items stand in the opposite order of their kinds: item 1 gives kind 1 and item
    // 2 gives kind 0. From item 3 on the kind is the item number less one, up to 5 for leaving.
    if (kind < 2) kind = 1 - kind;
    ProblemKind = static_cast<uint8_t>(kind);
}

void ExactMenu(uint8_t& choice) {
    ClrScr();
    OpenWindow(23, 1, 57, 19, true, 5);
    PopupTable table{};
    BuildExactMenuItems(table);
    choice = static_cast<uint8_t>(RunPulldown(table, 8, 6, 5));
    CloseMenu(false);
}

void NumericalMenu(int count, uint8_t& choice) {
    int column = 23;
    if (CompareMode && ResultsValid) {
        // The menu moves to the left to make room for the hints, which start at column 41; its
        // frame then ends at column 38.
        column = 4;
        TextColor(4);
        WriteAt(41, 3, "Numerical menu");
        TextColor(1);
        WriteAt(41, 5, "Now You can change the precision of the");
        WriteAt(41, 6, "numerical solution and compare the new");
        WriteAt(41, 7, "results with the exact solution.");
        WriteAt(41, 8, "Furthermore You can use the options");
        WriteAt(41, 9, "for the numerical data.");
    }
    // Two rows per item plus the frame: 11 items end at row 25, the last one of the screen.
    OpenWindow(column, 1, column + 34, 2 * count + 3, true, 14);
    PopupTable table{};
    BuildNumericalMenuItems(table, count);
    choice = static_cast<uint8_t>(RunPulldown(table, count, 3, 14));
    CloseMenu(false);
}

void StepMethodMenu(uint8_t& method) {
    ScreenColors.Foreground = 15;
    ScreenColors.Background = 1;
    TextBackground(14);
    ClrScr();
    OpenWindow(19, 8, 61, 18, true, 1);
    TextColor(11);
    WriteAt(2, 3, "(You decide the number of steps)");
    WriteAt(2, 8, "(minimally 50 steps, max. precision)");
    TextColor(ScreenColors.Foreground);
    PopupTable table{};
    BuildStepMethodItems(table);
    method = static_cast<uint8_t>(RunPulldown(table, 3, 3, 1));
    CloseMenu(true);
}

// ---- Parameter changes ----

namespace {

void WriteActualParameters() {
    WriteText(" Actual:    ");
    if (PUsed) WriteText("p= " + NumberToText(static_cast<double>(GetVarValue('P'))) + "   ");
    if (QUsed) WriteText("q= " + NumberToText(static_cast<double>(GetVarValue('Q'))));
    WriteLine();
}

// Reads a new value of p or q like ReadParameterExpression, but Esc or Enter as the first key
// keep the old value (false is returned then).
bool ReadNewParameter(Real48& x) {
    // Only parameters in use may appear in the expression, and they stand for their current
    // values: with p = 3 the entry P+1 gives 4.
    std::string allowed;
    if (PUsed) allowed += 'P';
    if (QUsed) allowed += 'Q';
    for (;;) {
        const int col = WhereX(), row = WhereY();
        WriteText("0");
        GotoXY(col, row);
        KeyCode key = ReadKeyCode();
        if (key == KeyEsc || key == KeyEnter) {
            // Both keys keep the old value, but InputAborted tells them apart.
            InputAborted = key == KeyEsc;
            WriteLine();
            return false;
        }
        std::string text;
        // The first key has already been taken from the keyboard, so it is handed to the editor as
        // the start of the text. The codes 40 to 57 run from the opening parenthesis through the
        // operators and the decimal point to the digit 9.
        if ((key >= 40 && key <= 57) || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'))
            text = std::string(1, static_cast<char>(key));
        WriteText(" ");
        GotoXY(col, row);
        EditFormulaLine(text);
        bool error = text.empty();
        std::string code;
        long double value = 0;
        if (!error) error = CompileFormula(allowed, text, code);
        if (!error) {
            value = EvaluateCode(code);
            error = EvalError;
        }
        if (!error) {
            x = value;
            InputAborted = false;
            return true;
        }
        WriteText(" Correction: ");
    }
}

}  // namespace

// Each new value is stored at once, so an expression for q already sees the new p, and Esc at one
// parameter does not skip the other. The solution is recalculated in either case.
void ChangeParametersExact() {
    WriteLine();
    CompareMode = false;
    WriteActualParameters();
    WriteText(" New:      ");
    if (PUsed) {
        WriteText(" p= ");
        Real48 p = GetVarValue('P');
        if (ReadNewParameter(p)) SetVarValue('P', p);
    }
    WriteText("           ");
    if (QUsed) {
        WriteText(" q= ");
        Real48 q = GetVarValue('Q');
        if (ReadNewParameter(q)) SetVarValue('Q', q);
    }
    RecalculateExactSolution();
}

void ChangeParametersNumerical() {
    WriteLine();
    WriteActualParameters();
    WriteText(" New:      ");
    Real48 p = GetVarValue('P'), q = GetVarValue('Q');
    // ReadParameterExpression runs only for parameters in use, so a flag left from an earlier
    // input has to be cleared before it is tested.
    InputAborted = false;
    if (PUsed) {
        WriteText(" p= ");
        ReadParameterExpression(p);
    }
    WriteText("           ");
    if (!InputAborted && QUsed) {
        WriteText(" q= ");
        ReadParameterExpression(q);
    }
    // Nothing has been stored up to this point, so Esc at q also discards a p that was just typed.
    if (InputAborted) return;
    if (PUsed) SetVarValue('P', p);
    if (QUsed) SetVarValue('Q', q);
    StepCount = SavedStepCount;
    PrepareIntegration();
    WriteLine();
    if (StepCount > 0) {
        TextColor(4);
        WriteLine();
        WriteText(" Please wait!  ");
        TextColor(1);
        WriteText("(ESC = break off)");
        IntegrateProblem();
        // For boundary values the integration is only the first stage; shooting follows unless the
        // run was stopped.
        if (ProblemKind == KindBoundaryValue && !RunStopped) ShootBoundaryValue();
    }
}

// ---- Steps of the menus and the loops ----

void ExactMenuStep() {
    ExactMenu(ExactChoice);
    StepCount = 50;
    bool constantsAsked = false;  // items 6 and 7 ran and may have left EvalError
    switch (ExactChoice) {
    case 2: EnterLinearProblem(); break;
    case 3:
        if (GeneralSolutionValid && ResultsValid) PlotSolutions();
        break;
    case 4:
    case 5: ShowExactReport(); break;
    case 6:
        if (GeneralSolutionValid) {
            AskInitialValues();
            constantsAsked = true;
        }
        break;
    case 7:
        // Boundary points are asked for single equations only; kind 0 is the exact system.
        if (GeneralSolutionValid && ProblemKind > 0) {
            AskBoundaryPoints();
            constantsAsked = true;
        }
        break;
    case 8:
        if (ParamsUsed) ChangeParametersExact();
        break;
    default: break;
    }
    // EvalError is shared by all evaluations, so it is reported only after the items that evaluate
    // conditions.
    if (constantsAsked && EvalError) {
        WriteText(" Error!");
        WriteLine();
        PressAnyKey();
    }
    ClrScr();
}

// When the first entry is aborted, InputAborted stays set, and EnterProblem offers the problem
// types again.
void RunExactFlow() {
    ExactChoice = 2;
    GeneralSolutionValid = false;
    EnterLinearProblem();
    if (InputAborted) return;
    do ExactMenuStep();
    while (ExactChoice != 1);
}

void NumericalMenuStep() {
    int count = 9;
    // An initial-value problem of order 2 passes both tests and gets 11 items, one of order 3
    // passes the second alone and gets 10.
    if ((ProblemKind == KindInitialValue && EquationCount == 2) || ProblemKind == KindBoundaryValue)
        ++count;
    if (ProblemKind == KindInitialValue && EquationCount > 1) ++count;
    NumericalMenu(count, NumericalChoice);
    // For orders above 2 the tenth item is the conversion to a system, which the switch below
    // handles as 11.
    if (NumericalChoice > 9 && ProblemKind == KindInitialValue && EquationCount > 2)
        ++NumericalChoice;
    // Plotting and saving need results with at least one step. Reports and a change of precision
    // are also open without them, except while an exact solution is being compared.
    const bool present = ResultsValid && StepCount > 0;
    const bool reportable = !ExactMode || present;
    switch (NumericalChoice) {
    case 2: EnterProblem(); break;
    case 3:
        if (present) PlotSolutions();
        break;
    case 4:
    case 5:
        if (reportable) ShowNumericalResults();
        break;
    case 6:
        if (present) SaveResults();
        break;
    case 7:
        if (reportable) {
            WriteLine();
            AskStepMethod();
            IntegrateProblem();
            if (ProblemKind == KindBoundaryValue && !RunStopped) ShootBoundaryValue();
        }
        break;
    case 8:
        if (!ExactMode) AskStartValues();
        break;
    case 9:
        if (ParamsUsed && !ExactMode) ChangeParametersNumerical();
        break;
    case 10:
        if (!ExactMode) {
            // Exchanges the kinds 2 and 3, so the same item leads from the initial-value to the
            // boundary-value problem and back. The start values have a different meaning then and
            // are asked again.
            ProblemKind = static_cast<uint8_t>(5 - ProblemKind);
            AskStartValues();
        }
        break;
    case 11:
        if (!ExactMode) {
            ProblemKind = KindSystem;
            SetValueNames();
        }
        break;
    default: break;
    }
    ClrScr();
}

// Repeats the choice of a problem until an entry is complete or the user leaves. Leaving returns
// before ExactMode is reset, so callers must test ProblemKind for it separately.
void EnterProblem() {
    for (;;) {
        ParamsUsed = PUsed = QUsed = CompareMode = false;
        ProblemTypeMenu();
        if (ProblemKind == KindLeave) return;
        ExactMode = false;
        PlotExactMode = false;
        if (ProblemKind >= KindInitialValue) {
            ShowFormulaHelp();
            WriteLine(" The independent variable must be designated by x.");
            WriteLine(" The DEQs, the initial and the boundary conditions");
            WriteLine(" may cotain parameters p,q.");
            WriteLine();
            // Besides the parameters P, Q and the variable X, five letters remain, matching the
            // limit of five first-order equations.
            AllowedLetters = "PQXYZUVW";
            StepCount = 50;
        }
        if (ProblemKind <= KindExactEquation) {
            ExactMode = true;
            RunExactFlow();
            if (InputAborted) continue;
        } else {
            bool complete = ProblemKind == KindInitialValue    ? EnterSingleEquation()
                            : ProblemKind == KindBoundaryValue ? EnterBoundaryProblem()
                                                               : EnterSystem();
            if (!complete) continue;
        }
        // The exact dialogs may have changed ProblemKind to an initial-value or boundary-value
        // problem, so the kind alone does not show that numerical start values are needed.
        if (ProblemKind > 1 && !ExactMode) AskStartValues();
        return;
    }
}

void RunDeqProgram() {
    MousePresent = MouseReset();
    if (MousePresent) RequireMouseDriver();
    CoordinateReadout = true;
    TextBackground(15);
    TextColor(1);
    ClrScr();
    QUsed = false;
    SetVarValue('P', 0);
    SetVarValue('Q', 0);
    ClearProblemTexts();
    AllocateSolutionTable();
    // The value 1 means quit and would keep the second loop from starting, so a choice left from
    // an earlier run is replaced.
    NumericalChoice = 2;
    // After an exact problem the problem types are offered again, unless the user leaves or a
    // comparison with a numerical solution was started.
    do EnterProblem();
    while (ExactMode && ProblemKind != KindLeave && !CompareMode);
    ClrScr();
    // An exact problem gets into this menu only through CompareMode, and not as a boundary-value
    // problem. Choosing to leave within a step ends the loop, because EnterProblem has cleared
    // CompareMode and the kind is then outside 2 to 4.
    while (((ProblemKind >= 2 && ProblemKind <= 4) || CompareMode) && NumericalChoice != 1 &&
           (!ExactMode || (ProblemKind != KindBoundaryValue &&
                           (ProblemKind != KindInitialValue || CompareMode))))
        NumericalMenuStep();
    FreeSolutionTable();
}
