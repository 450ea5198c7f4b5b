// The chapter "Many variables": entry, chapter menu and its mode switches, the functions menu, the
// choice of the regression model, and the results menu with its print-out.
#include "chapters/manyvars/manyvars_chapter.h"

#include <cmath>
#include <string>

#include "chapters/manyvars/data_points.h"
#include "chapters/manyvars/minimiser.h"
#include "chapters/manyvars/problem_input.h"
#include "chapters/manyvars/regression_fit.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// The items of the chapter's second half live in units of their own; an item whose unit is not
// built yet (its header or its source missing) returns at once.
#if __has_include("chapters/manyvars/double_integral.h") && __has_include("chapters/manyvars/double_integral.cpp")
#include "chapters/manyvars/double_integral.h"
#define MANYVARS_HAVE_DOUBLE_INTEGRAL 1
#endif
#if __has_include("chapters/manyvars/surface_graph.h") && __has_include("chapters/manyvars/surface_graph.cpp")
#include "chapters/manyvars/surface_graph.h"
#define MANYVARS_HAVE_SURFACE_GRAPH 1
#endif
#if __has_include("chapters/manyvars/space_curve_menu.h") && __has_include("chapters/manyvars/space_curve_menu.cpp")
#include "chapters/manyvars/space_curve_menu.h"
#define MANYVARS_HAVE_SPACE_CURVES 1
#endif

namespace {

// Menu and parameter numbers count from 1 as int, while the arrays are indexed with size_t. The
// argument must not be negative: -1 would turn into a huge index.
size_t Z(int i) { return static_cast<size_t>(i); }

// Text of the "back" entry, shared by the functions, model and linearity menus; \x18 is the up
// arrow of the PC console character set.
const std::string UpArrow = "Menu \x18";

// Empty tables for the two pull-down menus of this unit, chapter and results, because none of
// their entries opens a submenu.
const SubmenuFlags NoSubmenus{};
const SubmenuSpecs NoSpecs{};

void PlotSurfaceItem(ManyVariablesState& mv) {
#ifdef MANYVARS_HAVE_SURFACE_GRAPH
    PlotSurface3D(mv);
#else
    (void)mv;
#endif
}

void DoubleIntegralItem(ManyVariablesState& mv) {
#ifdef MANYVARS_HAVE_DOUBLE_INTEGRAL
    ComputeDoubleIntegral(mv);
#else
    (void)mv;
#endif
}

void SpaceCurvesItem(ManyVariablesState& mv) {
#ifdef MANYVARS_HAVE_SPACE_CURVES
    // Each entry into the item starts without a curve: the order 0 texts of x, y and z are emptied
    // before the menu is first shown.
    for (int i = 1; i <= 3; ++i) mv.CurveText[Z(i)][0].clear();
    // The menu runs at least once, so a 10 left in CurvesChoice by the previous visit does not end
    // the item at once.
    do SpaceCurvesMenu(mv);
    while (mv.CurvesChoice != 10);
#else
    (void)mv;
#endif
}

void DerivativesItem(ManyVariablesState& mv) {
    // DerivePartials runs first because the lines below print what it leaves in PartialsExist and
    // PartialText.
    DerivePartials(mv);
    GotoXY(2, 13);
    WriteText("F  = " + mv.FunctionText);
    GotoXY(1, 15);
    if (mv.PartialsExist) {
        // For F(x, y) this writes two lines, F'x and F'y; PartialText[i] belongs to the letter
        // that UnknownLetter returns for i.
        for (int i = 1; i <= mv.UnknownCount; ++i)
            WriteLine(std::string(" F'") + UnknownLetter(mv, i) + "= " + mv.PartialText[Z(i)]);
    } else {
        WriteLine(" The derivatives were not found!");
    }
}

// Entry 1, " Menu ", is the only way out. The test follows the pass, so the menu appears even if
// ResultsChoice was already 1 from an earlier task.
void ResultsLoop(ManyVariablesState& mv) {
    do ResultsMenuStep(mv);
    while (mv.ResultsChoice != 1);
}

}  // namespace

void BuildManyVariablesMenu(PopupTable& table) {
    static const char* const texts[6] = {
        " Regression (by deviance)                   ", " Regression (by sum of absolute differences)",
        " Functions                                  ", " Nonlinear equations and systems            ",
        " Space curves                               ", " Main menu                                  "};
    for (int i = 1; i <= 6; ++i) {
        table[Z(i)].Text = texts[i - 1];
        table[Z(i)].Col = 2;
        // Every second row is used: six items stand on rows 2, 4 to 12, and the window height in
        // ShowManyVariablesMenu follows the same step of 2.
        table[Z(i)].Row = static_cast<uint8_t>(2 * i);
    }
}

void ShowManyVariablesMenu(ManyVariablesState& mv, int count) {
    TextBackground(15);
    ClrScr();
    ScreenColors.Foreground = 1;
    ScreenColors.Background = 15;
    // The lower edge moves by two rows per item: six items give row 21, so the window spans rows 7
    // to 21 and holds the last item on its row 12.
    OpenWindow(17, 7, 64, 2 * count + 9, true, 14);
    PopupTable table{};
    BuildManyVariablesMenu(table);
    SaveCursorShape();
    HideCursor();
    // The third argument is the item marked at the start, here 3, " Functions ". The result is
    // stored in the state because ManyVariablesMenuStep and RunManyVariablesChapter both decide on
    // it later.
    mv.ChapterChoice = static_cast<int16_t>(SelectPullDownMenu(table, count, 3, false, NoSubmenus, NoSpecs, true, 2));
    // ClrScr clears just the active window, so the full screen is selected first to remove the
    // whole menu.
    Window(1, 1, 80, 25);
    ClrScr();
    RestoreCursorShape();
}

void SeveralVariablesMenu(ManyVariablesState& mv) {
    MenuTable table{};
    static const char* const texts[8] = {"Graphics",      "Double integral", "Derivatives",   "Minimization",
                                         "Input",         "Load function",   "Save function", "Read directory"};
    for (int i = 1; i <= 9; ++i) {
        table[Z(i)].Text = i <= 8 ? texts[i - 1] : UpArrow;
        table[Z(i)].Col = 2;
        table[Z(i)].Row = static_cast<uint8_t>(i + 1);
    }
    // The window has 11 rows; the nine entries take rows 2 to 10 and leave one row free above and
    // below.
    Window(30, 2, 49, 12);
    ClrScr();
    SetScreenColors(4, 4, 2, true);
    TextColor(4);
    SaveCursorShape();
    HideCursor();
    int choice = 0;
    // Without a function text the choices 1 to 4 and 7 are refused and the menu is asked again,
    // since they all work on that text. Input, load, directory and back stay available.
    do choice = SelectMenuItem(table, 9, 5, false);
    while (mv.FunctionText.empty() && (choice <= 4 || choice == 7));
    mv.FunctionsChoice = static_cast<int16_t>(choice);
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    SetScreenColors(4, 1, 15, true);
    switch (choice) {
        case 1:
            // Surface and integral need exactly the unknowns x and y. With another set, such as
            // "xyu", the choice does nothing and the caller's loop shows the menu again.
            if (mv.UnknownLetters == "xy") PlotSurfaceItem(mv);
            break;
        case 2:
            if (mv.UnknownLetters == "xy") DoubleIntegralItem(mv);
            break;
        case 3: DerivativesItem(mv); break;
        case 4:
            StartMinimisation(mv);
            // The results menu follows only if the start of the minimisation was not aborted;
            // otherwise control returns to the functions menu.
            if (!InputAborted) ResultsLoop(mv);
            break;
        case 5: EnterProblemFunction(mv, false); break;
        case 6:
            LoadFunctionFile(mv);
            // The flag true tells the input routine that a text has just been loaded; item 5
            // passes false. An aborted load leaves the input out.
            if (!InputAborted) EnterProblemFunction(mv, true);
            break;
        case 7: SaveFunctionFile(mv); break;
        case 8:
            ShowDataDirectory();
            Window(1, 1, 80, 25);
            ClrScr();
            break;
        default: break;
    }
}

void BuildModelMenu(const ManyVariablesState& mv, MenuTable& table) {
    for (int i = 1; i <= 7; ++i) {
        std::string text;
        // ModelText 1 to 3 must be filled before this call. The cut at 41 characters ends the text
        // in column 43, inside the frame of width 45 drawn by ChooseRegressionModel.
        if (i <= 3) text = mv.ModelText[Z(i)].substr(0, 41);
        else if (i == 4) text = "Input";
        else if (i == 5) text = "Load function";
        else if (i == 6) text = "Read directory";
        else text = UpArrow;
        table[Z(i)].Text = text;
        table[Z(i)].Col = 3;
        table[Z(i)].Row = static_cast<uint8_t>(2 * i);
    }
}

void BuildLinearityMenu(MenuTable& table) {
    // The entries start on row 4 because ChooseRegressionModel writes its question on row 2 of the
    // same window. Their numbers are the answers it returns.
    table[1] = {"linear", 2, 4};
    table[2] = {"nonlinear", 2, 5};
    table[3] = {UpArrow, 2, 7};
}

int ChooseRegressionModel(ManyVariablesState& mv) {
    // A pass is repeated only for answer 3, which comes from "back" in the linearity question or
    // is set after the directory display. All other ways return.
    for (;;) {
        int answer = 0;
        Window(1, 1, 80, 25);
        SetScreenColors(4, 1, 15, true);
        Window(5, 5, 49, 20);
        SetScreenColors(4, 0, 14, true);
        DrawFrame(1, 1, 45, 16, true, true, true);
        MenuTable table{};
        BuildModelMenu(mv, table);
        SaveCursorShape();
        HideCursor();
        // The menu answer overwrites ModelKind at once, so the value from before this pass is kept
        // for the "back" entry.
        const uint8_t remembered = mv.ModelKind;
        mv.ModelKind = static_cast<uint8_t>(SelectMenuItem(table, 7, 4, false));
        RestoreCursorShape();
        // A built-in model needs no typing: its letters are fixed, it is fitted by the minimiser
        // and not by the linear statement, and the data statistics are computed here.
        if (mv.ModelKind <= ModelLogistic) {
            mv.UnknownLetters = BuiltInModelLetters;
            mv.LinearFit = 0;
            ComputeDataStatistics(mv);
        }
        if (mv.ModelKind == ModelMenuBack) {
            // "Back" returns 0, which also means "not asked"; the caller recognises it by
            // InputAborted alone. The kind is put back, and for a typed model its display text is
            // rebuilt from FunctionText.
            mv.ModelKind = remembered;
            if (remembered == ModelTyped) mv.ModelText[4] = "y= " + mv.FunctionText;
            InputAborted = true;
            Window(1, 1, 80, 25);
            return answer;
        }
        // Linearity matters only for a typed model fitted by deviance. In SAD mode the question is
        // left out and the answer stays 0, which leads to the minimiser.
        if (mv.ModelKind == ModelTyped && !mv.SadMode) {
            Window(20, 13, 75, 20);
            ClrScr();
            SetScreenColors(4, 4, 2, true);
            GotoXY(2, 2);
            TextColor(1);
            WriteLine("With respect to the regression coeff. your function is");
            TextColor(4);
            MenuTable linearity{};
            BuildLinearityMenu(linearity);
            answer = SelectMenuItem(linearity, 3, 2, false);
        }
        Window(1, 1, 80, 25);
        SetScreenColors(4, 1, 15, true);
        // The answer stays 0, so the function returns with ModelKind still at the load value;
        // ManyVariablesMenuStep then turns it into a typed model.
        if (mv.ModelKind == ModelLoadFunction) LoadFunctionFile(mv);
        if (mv.ModelKind == ModelReadDirectory) {
            ShowDataDirectory();
            Window(1, 1, 80, 25);
            // Listing the directory chooses no model, so the "back" answer is used to show the
            // model menu again.
            answer = 3;
        }
        if (answer != 3) return answer;
    }
}

// A function or system has 6 entries, or 4 after a failed evaluation, which drops printing and
// continuation. A regression has 7 + 2 = 9 entries, or 4 + 2 = 6 after a failure. BuildResultsMenu
// and ResultsMenuStep depend on these numbers.
int ResultsMenuCount(const ManyVariablesState& mv) {
    int count = 4;
    if (!mv.EvalFailed) count = mv.Regression ? 7 : 6;
    if (mv.Regression) count += 2;
    return count;
}

void BuildResultsMenu(const ManyVariablesState& mv, PopupTable& table) {
    static const char* const texts[10] = {"",
                                          " Menu \x18             ",
                                          " Save function      ",
                                          " New start values   ",
                                          " Show results       ",
                                          " Print results      ",
                                          " Continuation       ",
                                          " DEV ==> SAD        ",
                                          " Data menu          ",
                                          " Graph. represent.  "};
    // All nine entries are filled whatever the state; the count passed to the menu decides how
    // many of them appear.
    for (int i = 1; i <= 9; ++i) {
        table[Z(i)].Text = texts[i];
        table[Z(i)].Col = 3;
        table[Z(i)].Row = static_cast<uint8_t>(i + 1);
    }
    if (mv.SadMode) table[7].Text = " SAD ==> DEV        ";
    // After a failed regression just six entries are shown, so slot 6 offers the data menu instead
    // of a continuation from values that cannot be evaluated.
    if (mv.EvalFailed && mv.Regression) table[6].Text = " Data menu          ";
}

void ShowResultsMenu(ManyVariablesState& mv, int count) {
    Window(37, 1, 78, 16);
    ClrScr();
    Window(1, 1, 80, 25);
    ScreenColors.Foreground = 15;
    ScreenColors.Background = 1;
    // The frame grows with the number of entries: nine of them give a lower edge at row 14, four
    // at row 9.
    OpenWindow(45, 2, 70, count + 5, true, 1);
    PopupTable table{};
    BuildResultsMenu(mv, table);
    SaveCursorShape();
    HideCursor();
    // The last choice is marked again if it still exists. If 9 was chosen and the menu now has 6
    // entries, the mark goes to entry 1.
    int initial = mv.ResultsChoice;
    if (initial < 1 || initial > count) initial = 1;
    mv.ResultsChoice = static_cast<int16_t>(SelectPullDownMenu(table, count, initial, false, NoSubmenus, NoSpecs, false, 1));
    Window(1, 1, 80, 25);
    TextColor(1);
    TextBackground(15);
    ClrScr();
    RestoreCursorShape();
}

void ResultsMenuStep(ManyVariablesState& mv) {
    // This must be the same condition as in BuildResultsMenu, and it is taken before the action,
    // which may change EvalFailed.
    const bool shifted = mv.EvalFailed && mv.Regression;
    ShowResultsMenu(mv, ResultsMenuCount(mv));
    int entry = mv.ResultsChoice;
    // Slot 6 of the shortened menu shows the data menu, whose action is case 8: 6 + 2 = 8.
    // ResultsChoice itself keeps the position on the screen.
    if (shifted && entry > 5) entry += 2;
    // A function or system can be displayed at any time; a regression needs ResultsExist, which
    // RunMinimisation sets.
    const bool shown = !mv.Regression || mv.ResultsExist;
    switch (entry) {
        case 2:
            // A function or system is saved as well: only a regression has to have run first.
            if (mv.ResultsExist || !mv.Regression) SaveFunctionFile(mv);
            break;
        case 3:
            // Start values have a meaning only for the iterative fit. With an automatic start
            // ChooseStartValues has already run the minimiser, so a second run is made only after
            // typed values.
            if (mv.LinearFit == 0 && shown) {
                ChooseStartValues(mv);
                if (!mv.AutomaticStart) RunMinimisation(mv);
            }
            break;
        case 4:
            if (shown) {
                // ShowActualFunction comes first because it also selects and clears the left
                // window into which ShowCurrentValues writes.
                ShowActualFunction(mv);
                ShowCurrentValues(mv);
            }
            break;
        case 5:
            if (shown) PrintResults(mv);
            break;
        case 6:
            // The search goes on from the present ParamVector; RunMinimisation resets the step
            // factor and the iteration count, but not the parameters.
            if (!InputAborted && mv.LinearFit == 0) RunMinimisation(mv);
            break;
        case 7:
            // Only the criterion changes here; the parameters stay as they are. ShowCurrentValues
            // evaluates them anew under the new criterion. A linear fit keeps the deviance.
            if (mv.LinearFit == 0) mv.SadMode = !mv.SadMode;
            break;
        case 8:
            do DataMenuStep(mv);
            while (MenuResult != 6);
            break;
        case 9:
            if (mv.ResultsExist) PlotDataAndFit(mv);
            break;
        default: break;
    }
}

void WriteResultsReport(ManyVariablesState& mv) {
    Writeln(PrintOut);
    Writeln(PrintOut, " RESULTS:");
    Writeln(PrintOut);
    // Kinds above 4 are menu answers without a text of their own, so they share entry 4, the typed
    // function.
    Writeln(PrintOut, " " + mv.ModelText[mv.ModelKind <= 4 ? mv.ModelKind : 4]);
    Writeln(PrintOut);
    for (int i = 1; i <= mv.UnknownCount; ++i)
        Writeln(PrintOut, std::string(" ") + UnknownLetter(mv, i) + "= " + FixedText(mv.ParamVector[Z(i)], 8, 6));
    Writeln(PrintOut);
    // The report prints the stored value, whereas ShowCurrentValues evaluates it again before
    // showing it.
    const long double best = mv.BestValue;
    if (mv.Regression && !mv.SadMode) {
        Writeln(PrintOut, " DEV=" + FixedText(best, 10, 8));
        // All y (or f(y)) equal leave B undefined: it is not formed by a division by 0.
        if (static_cast<long double>(mv.TotalSquares) != 0) {
            // B is the share of the total squares that the model explains: a deviance of 2 with
            // TotalSquares 8 gives 1 - 2/8 = 0.75.
            mv.Determination = 1 - best / static_cast<long double>(mv.TotalSquares);
            Writeln(PrintOut, " B=   " + FixedText(mv.Determination, 10, 8));
        }
    } else if (mv.Regression) {
        Writeln(PrintOut, " SAD=" + FixedText(best, 10, 8));
    } else {
        // A minimum below -10000000 is printed as minus infinity, for which \xEC is the infinity
        // sign of the PC character set.
        if (best < UnboundedBelow) Writeln(PrintOut, " F ==> - \xEC");
        else Writeln(PrintOut, " MIN. F= " + FixedText(best, 10, 8));
        // For a system the minimum is a sum of squares: 1e-9 counts as solved, 1e-6 adds this
        // line.
        if (mv.EquationsMode && std::fabs(best) > SolvedLimit) Writeln(PrintOut, " No solution found!");
    }
    Writeln(PrintOut);
}

void PrintResults(ManyVariablesState& mv) {
    // If the printer cannot be opened, nothing is written and the results menu simply returns.
    if (!OpenCheckedReport("PRN")) return;
    WriteResultsReport(mv);
    Close(PrintOut);
    (void)IOResult();
}

void ManyVariablesMenuStep(ManyVariablesState& mv) {
    // The modes of the previous task are cleared before the menu; the choice below sets again just
    // what the new task needs.
    mv.LinearFit = 0;
    mv.SadMode = false;
    InputAborted = false;
    mv.EquationsMode = false;
    // Functions and space curves are handled inside the loop and lead back to the menu. The two
    // regressions, the equations and the exit leave it for the code below.
    for (;;) {
        ShowManyVariablesMenu(mv, 6);
        const int choice = mv.ChapterChoice;
        // Changing between regression and the other items drops the text, because x is the
        // independent variable in a regression but an unknown in a function. Going from item 1 to
        // 2 keeps it.
        if (choice > 2 && mv.Regression) {
            mv.FunctionText.clear();
            mv.Regression = false;
        } else if (choice <= 2 && !mv.Regression) {
            mv.FunctionText.clear();
            mv.Regression = true;
        }
        if (!mv.Regression) mv.ModelKind = ModelTyped;
        if (choice == 3) {
            do SeveralVariablesMenu(mv);
            while (mv.FunctionsChoice != 9);
            ClrScr();
            continue;
        }
        if (choice == 5) {
            SpaceCurvesItem(mv);
            ClrScr();
            continue;
        }
        break;
    }
    const int choice = mv.ChapterChoice;
    if (choice == 6) {
        InputAborted = true;
        return;
    }
    if (choice == 2) mv.SadMode = true;
    if (choice == 4) mv.EquationsMode = true;
    // Cleared a second time, since the submenus run in the loop above may have left the flag set.
    InputAborted = false;
    mv.EvalFailed = false;
    // Data are asked for only if none are valid yet, so a second regression in the same visit
    // reuses the points. Aborting returns to the chapter menu.
    if (mv.Regression && !mv.DataValid) {
        EnterDataPoints(mv);
        if (InputAborted) return;
    }
    // These texts must stand before ChooseRegressionModel, whose menu shows them.
    mv.ModelText[1] = MitscherlichModelText;
    mv.ModelText[2] = GompertzModelText;
    mv.ModelText[3] = LogisticModelText;
    if (mv.Regression) {
        const int answer = ChooseRegressionModel(mv);
        if (InputAborted) return;
        if (mv.ModelKind < ModelTyped) mv.UnknownCount = 3;
        // The value 1 selects the linear route here; any other answer leaves 0 and so the
        // minimiser.
        mv.LinearFit = answer == 1 ? 1 : 0;
    }
    Window(1, 1, 80, 25);
    SetScreenColors(4, 1, 15, true);
    // A linear regression needs neither a typed formula nor start values. A built-in model passes
    // both branches and goes straight to StartMinimisation.
    if (!(mv.Regression && mv.LinearFit == 1)) {
        if (mv.ModelKind == ModelTyped) {
            EnterProblemFunction(mv, false);
            if (InputAborted) return;
        } else if (mv.ModelKind == ModelLoadFunction) {
            // The menu answer becomes a real kind before the input and the minimiser run:
            // StartMinimisation derives the partial derivatives only for ModelTyped.
            mv.ModelKind = ModelTyped;
            EnterProblemFunction(mv, true);
            if (InputAborted) return;
        }
        StartMinimisation(mv);
    }
    if (mv.LinearFit > 0) EnterLinearStatement(mv);
    ResultsLoop(mv);
}

void RunManyVariablesChapter() {
    // The state lives as long as this call: data points and formulas survive from task to task but
    // are gone after " Main menu ".
    ManyVariablesState mv;
    TextBackground(15);
    TextColor(4);
    ClrScr();
    // Default linear statement: f(y) = y against the powers of x, from f1 = 1 and f2 = x up to f8
    // = x^7.
    mv.LinearStatement = {"y", "1", "x", "x^2", "x^3", "x^4", "x^5", "x^6", "x^7"};
    for (auto& e : mv.EquationText) e.clear();
    mv.GradientPossible = false;
    mv.CurveMode = false;
    SaveCursorShape();
    HideCursor();
    MenuResult = 2;
    mv.ResultsChoice = 2;
    mv.FunctionsChoice = 0;
    GotoXY(21, 2);
    WriteLine("NONLINEAR REGRESSION AND FUNCTIONS");
    GotoXY(13, 4);
    WriteLine("METHODS: - Pattern search (derivationfree search method)");
    GotoXY(22, 5);
    WriteLine("- Modified gradient method");
    TextColor(1);
    mv.DataValid = false;
    mv.ResultsExist = false;
    InputAborted = false;
    mv.FunctionText.clear();
    mv.ModelKind = 0;
    RestoreCursorShape();
    // An aborted task just starts the next pass; only item 6 ends the chapter.
    do ManyVariablesMenuStep(mv);
    while (mv.ChapterChoice != 6);
    Window(1, 1, 80, 25);
}
