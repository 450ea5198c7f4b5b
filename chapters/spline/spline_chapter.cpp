// The chapter "Spline functions": chapter menu, data menu, mode and weights menus, calculation
// and the report with its value tables.
#include "chapters/spline/spline_chapter.h"

#include <cmath>
#include <string>

#include "chapters/spline/spline_numerics.h"
#include "chapters/spline/spline_plot.h"
#include "chapters/spline/spline_points.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Leads through the spline chapter: points are entered, then a menu offers data, calculation,
// plot, report and value tables until Quit. The steps share the one block SplineData and pass
// control through the globals MenuChoice, MenuResult and InputAborted. RunSplineChapter repeats
// SplineMenuStep, which shows its menu only while SplineCalculated is set; otherwise the chapter
// ends. Formulas go to PrintOut, the value tables straight to the screen.
std::string D(Real48 v) { return NumberToText(static_cast<double>(static_cast<long double>(v))); }

bool Interpolation() { return SplineData.SplineMode == '0'; }

// The graph from the chapter menu and the data menu never runs the weight editor: only the
// weights menu asks for it, even while its last choice is still "Change weighting factors".
void PlotWithoutEditor() {
    const uint8_t weights = SplineData.WeightsChoice;
    // 3 is the entry for changing the weights in BuildWeightsMenu, 0 is no entry at all; the old
    // choice returns after the plot.
    if (weights == 3) SplineData.WeightsChoice = 0;
    PlotSpline();
    SplineData.WeightsChoice = weights;
}

// "(X-2)" for X = 2, "(X+2)" for X = -2.
std::string Bracket(Real48 x) {
    const long double v = x;
    return std::string("(X") + (v >= 0 ? "-" : "+") + D(std::fabs(v)) + ")";
}

std::string Signed(Real48 v) { return (static_cast<long double>(v) >= 0 ? "+" : "") + D(v); }

void WriteSplineSection(bool printing) {
    const SplineDataBlock& s = SplineData;
    const int n = s.NodeCount;
    Writeln(PrintOut);
    Writeln(PrintOut, " SPLINE:");
    Writeln(PrintOut);
    Writeln(PrintOut, " X < " + D(s.NodeX[1]) + " :");
    // Left of the first node and right of the last the spline goes on as a straight line, so value
    // and slope are enough. The last line reads entry NodeCount of SplineA and SplineB, although
    // there is one piece less than nodes.
    Writeln(PrintOut, " " + D(s.SplineB[1]) + "*" + Bracket(s.NodeX[1]) + " " + Signed(s.SplineA[1]));
    if (printing) Writeln(PrintOut);
    for (int i = 1; i <= n - 1; ++i) {
        const std::string b = Bracket(s.NodeX[i]);
        Writeln(PrintOut, " " + D(s.NodeX[i]) + " <= X <= " + D(s.NodeX[i + 1]) + " :");
        std::string line = " " + D(s.SplineD[i]) + "*" + b + "^3 ";
        // The first piece has no square term: at the first node it joins a straight line, whose
        // curvature is 0.
        if (i > 1) line += Signed(s.SplineC[i]) + "*" + b + "^2 ";
        line += Signed(s.SplineB[i]) + "*" + b + " " + Signed(s.SplineA[i]);
        Writeln(PrintOut, line);
        if (printing) Writeln(PrintOut);
        else if (WhereY() >= 19) PressAnyKey();
    }
    Writeln(PrintOut, " X > " + D(s.NodeX[n]) + " :");
    // The line stays open here; the next Writeln in ReportSplineResults ends it.
    Write(PrintOut, " " + D(s.SplineB[n]) + "*" + Bracket(s.NodeX[n]) + " " + Signed(s.SplineA[n]));
}

void ValueTable(bool lagrange) {
    SplineDataBlock& s = SplineData;
    WriteText(" Calculation of function values:      ");
    TextColor(4);
    WriteText(" ESC = End");
    WriteLine();
    TextColor(1);
    // The range is only shown, not tested here, and it ends at node LagrangeCount, not at
    // NodeCount.
    if (lagrange) WriteLine(" (" + D(s.NodeX[1]) + " <= x <= " + D(s.NodeX[s.LagrangeCount]) + ")");
    for (;;) {
        WriteText(" x= ");
        Real48 x;
        ReadConstantExpression(x);
        if (InputAborted) {
            // ESC ends just the table. Left set, the flag would also end the loop in
            // RunSplineChapter.
            InputAborted = false;
            return;
        }
        WriteText("   y= ");
        if (lagrange) {
            const Real48 y = LagrangeValue(x);
            WriteText(s.LagrangeOverflow ? std::string("Calculation impossible!") : D(y));
        } else {
            WriteText(D(SplineValue(x)));
        }
        WriteLine();
    }
}

}  // namespace

void RunSplineChapter() {
    Window(1, 1, 80, 25);
    TextColor(1);
    TextBackground(15);
    // Each run starts without points and with the mode menu on its first entry.
    SplineData.NodeCount = 0;
    SplineData.ModeChoice = 1;
    EnterSplineData();
    if (InputAborted) return;
    do {
        SplineMenuStep();
    } while (MenuChoice != '1' && !InputAborted);
}

void SplineMenuStep() {
    if (InputAborted || !SplineData.SplineCalculated) {
        // '1' is Quit in the menu and ends the loop in RunSplineChapter, so report and plot are
        // not offered without a calculated spline.
        MenuChoice = '1';
        return;
    }
    SplineChapterMenu();
    switch (MenuChoice) {
        case '2':
            do {
                SplineDataMenuStep();
            } while (MenuResult != 6);
            break;
        case '3': CalculateSpline(); break;
        case '4':
        case '6':
        case '7': ReportSplineResults(); break;
        case '5': PlotWithoutEditor(); break;
        default: break;
    }
}

void BuildSplineMenu(PopupTable& items) {
    static const char* const texts[7] = {
        " Quit                       ", " Data menu                  ", " Interpolation / Fitting    ",
        " Print results              ", " Graphical representation   ", " Spline / values            ",
        " Lagrange / values          "};
    for (int i = 1; i <= 7; ++i) {
        items[i].Text = texts[i - 1];
        items[i].Col = 3;
        items[i].Row = static_cast<uint8_t>(i + 1);
    }
}

void SplineChapterMenu() {
    TextBackground(14);
    Window(1, 1, 80, 25);
    ClrScr();
    ScreenColors.Foreground = 15;
    ScreenColors.Background = 1;
    // The Lagrange entry comes last in the table, so a count of 6 hides it when fitting.
    const int count = Interpolation() ? 7 : 6;
    OpenWindow(23, 2, 56, count == 7 ? 12 : 11, true, 1);
    PopupTable items{};
    BuildSplineMenu(items);
    SaveCursorShape();
    HideCursor();
    const int choice = SelectPullDownMenu(items, count, 5, false, SubmenuFlags{}, SubmenuSpecs{}, false, 1);
    MenuChoice = static_cast<char>('0' + choice);
    Window(1, 1, 80, 25);
    TextColor(1);
    TextBackground(15);
    ClrScr();
    RestoreCursorShape();
}

void SplineDataMenuStep() {
    SplineDataBlock& s = SplineData;
    DataMenu();
    switch (MenuResult) {
        case 1: EditPoints(); break;
        case 2: SavePoints(); break;
        case 3: PrintPoints(); break;
        case 4: {
            const bool calculated = s.SplineCalculated;
            // For this plot the spline counts as not calculated and MenuChoice is no menu entry;
            // the flag is put back so that looking at the plot does not force a new calculation on
            // leaving the menu.
            s.SplineCalculated = false;
            MenuChoice = '0';
            PlotWithoutEditor();
            s.SplineCalculated = calculated;
            break;
        }
        case 5: (void)EnterSplinePoints(); break;
        case 6:
            // Entry 6 leaves the menu; while SplineCalculated is still set the coefficients are
            // kept and the mode menu is not shown.
            if (!s.SplineCalculated && !InputAborted) CalculateSpline();
            break;
        default: break;
    }
}

void CalculateSpline() {
    // Without a point there is nothing to calculate (the edit dialog has warned already); the
    // chapter ends as after a Quit in the mode menu.
    if (SplineData.NodeCount < 1) {
        InputAborted = true;
        return;
    }
    ChooseSplineMode();
    // Quit in the mode menu leaves InputAborted set: nothing is computed, and RunSplineChapter
    // then ends the chapter.
    if (!InputAborted) ComputeSplineCoefficients();
}

void BuildModeMenu(MenuTable& items) {
    items[1] = {"Interpolation", 4, 2};
    items[2] = {"Fitting", 4, 4};
    items[3] = {"Quit", 4, 6};
}

void BuildWeightsMenu(MenuTable& items) {
    items[1] = {"Menu", 2, 1};
    items[2] = {"Show weighting factors", 2, 2};
    items[3] = {"Change weighting factors", 2, 3};
    items[4] = {"Calculation", 2, 4};
}

void ChooseSplineMode() {
    SplineDataBlock& s = SplineData;
    for (;;) {
        // Clears an abort left by a list or plot of the round before, which would otherwise reach
        // the caller as Quit.
        InputAborted = false;
        Window(1, 1, 80, 25);
        SetScreenColors(4, 1, 15, true);
        Window(5, 5, 23, 12);
        SetScreenColors(4, 0, 14, true);
        DrawFrame(1, 1, 19, 8, true, true, true);
        MenuTable modes{};
        BuildModeMenu(modes);
        SaveCursorShape();
        HideCursor();
        s.ModeChoice = static_cast<uint8_t>(SelectMenuItem(modes, 3, s.ModeChoice, false));
        RestoreCursorShape();
        if (s.ModeChoice == 3) {
            InputAborted = true;
            Window(1, 1, 80, 25);
            return;
        }
        if (s.ModeChoice == 1) s.SplineMode = '0';
        if (s.ModeChoice == 2) {
            s.SplineMode = '1';
            Window(20, 8, 45, 11);
            ClrScr();
            SetScreenColors(4, 4, 2, true);
            MenuTable weights{};
            BuildWeightsMenu(weights);
            SaveCursorShape();
            HideCursor();
            s.WeightsChoice = static_cast<uint8_t>(SelectMenuItem(weights, 4, 4, false));
            RestoreCursorShape();
            // Entry 1 goes straight back to the mode menu, entries 2 and 3 do so after the list or
            // the plot; only 4 leaves the loop and goes on to the calculation.
            if (s.WeightsChoice != 1) {
                Window(1, 1, 80, 25);
                SetScreenColors(4, 1, 15, true);
                if (s.WeightsChoice == 2) {
                    ListPoints();
                    PressAnyKey();
                } else if (s.WeightsChoice == 3) {
                    // Called directly, with WeightsChoice still 3, so that the weight editor runs.
                    PlotSpline();
                }
            }
        }
        // Interpolation skips the weights menu, so WeightsChoice may hold an old value there and
        // must not decide alone.
        if (s.ModeChoice == 1 || s.WeightsChoice == 4) break;
    }
    Window(1, 1, 80, 25);
    SetScreenColors(4, 1, 15, false);
}

void ReportSplineResults() {
    const SplineDataBlock& s = SplineData;
    const char choice = MenuChoice;
    const bool printing = choice == '4';
    if (!OpenCheckedReport(printing ? "PRN" : "")) return;
    ClrScr();
    if (choice == '4' || choice == '6') WriteSplineSection(printing);
    Writeln(PrintOut);
    // Choice 4 prints both sections, but Lagrange only for interpolation; 6 and 7 show one section
    // each.
    if (choice == '7' || (choice == '4' && Interpolation())) {
        Writeln(PrintOut);
        Writeln(PrintOut, " LAGRANGE:");
        Writeln(PrintOut);
        Writeln(PrintOut, " y= " + s.LagrangePolyText);
    }
    Writeln(PrintOut);
    if (printing) Writeln(PrintOut);
    Close(PrintOut);
    (void)IOResult();
    if (choice == '6' || choice == '7') ValueTable(choice == '7');
}
