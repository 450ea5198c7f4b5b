// The main program of tessmars: start-up, title screen, main menu with its description panel and
// the dispatch to the chapters, kavrin and the documentation viewer.
#include "shell/main_program.h"

#include <vector>

#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "shell/graph_window.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Shows the title once and then alternates between the main menu and the chosen chapter until
// Quit. MainProgram rebuilds the menu screen in each round, SelectMainMenu returns the chosen
// number, and Dispatch turns it into a chapter call or a separate program. That number ties
// everything together: the menu texts, the description panels and the cases of Dispatch must keep
// the same order. Text windows, colours and cursor shape are shared screen state, so they are set
// again around each step.
MenuTable MainMenuTable;
uint8_t MainChoice = 0;
// Item highlighted when the menu opens next; MainProgram moves it on after each choice.
uint8_t MainDefault = 5;

namespace {

// Item n of the menu has its text at index n - 1. A change of order or number also affects
// ChapterInfo, Dispatch and the 11 used as item count and as Quit in MainProgram.
const char* const MainMenuTexts[11] = {
    "Linear algebra", "Linear programming", "Transport-Optimization", "Rational functions",
    "Functions", "Differential equations", "Spline functions", "Many variables",
    "Number puzzles", "Info", "Quit",
};

// One line of a description panel: its colour, its text, and whether a line end follows.
struct InfoLine {
    int color;
    const char* text;
    // False on the last line of a full panel. The panel has 16 rows and starts with a blank one,
    // so the 16 lines of "Linear algebra" already scroll the blank row away; one more line end
    // would push out the heading. The Info panel uses false to put two colours on one line.
    bool lineEnd = true;
};



// Ten panels for items 1 to 10, found at index item - 1. Quit has none here; ShowChapterInfo
// writes its text directly.
const std::vector<InfoLine> ChapterInfo[10] = {
    // 1 Linear algebra
    {{Red, " LINEAR ALGEBRA"}, {Red, ""}, {Brown, " CONTENTS:"},
     {Magenta, " * Systems of linear equations"}, {Magenta, ""}, {Magenta, " * Matrix calculation:"},
     {Magenta, "   Rank,"}, {Magenta, "   Characteristic polynomial,"}, {Magenta, "   Eigenvalues,"},
     {Magenta, "   Eigenvectors,"}, {Magenta, "   Inverse matrix,"}, {Magenta, "   Determinant."},
     {Magenta, " * Principal-axis transformation"}, {Magenta, "   (quadrics)"}, {Magenta, ""},
     {Magenta, " * Max. capacity: 10x10-matrix", false}},
    // 2 Linear programming
    {{Red, " LINEAR PROGRAMMING"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " * Objective function"}, {Magenta, "   OF ==> Max or OF ==> Min"},
     {Magenta, " * Arbitrary linear constraints (LC) and"}, {Magenta, "   nonnegativity conditions (NNC)."},
     {Magenta, " * If the algorithm needs further"}, {Magenta, "   variables, which are not predicted"},
     {Magenta, "   by the problem, then they are"}, {Magenta, "   included automatically."}, {Magenta, ""},
     {Magenta, " * Max. capacity:"}, {Magenta, "   10 variables, 15 constraints LC", false}},
    // 3 Transport-Optimization
    {{Red, " OPTIMIZATION OF TRANSPORTS"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " Arbitrary classic transport problems"}, {Magenta, " with the addition that the"},
     {Magenta, " equilibrium condition"}, {Magenta, " sum of resources = sum of requirements"},
     {Magenta, " need not be satisfied!"}, {Magenta, ""}, {Magenta, " * Max. capacity:"},
     {Magenta, "   15 origins, 15 destinations"}},
    // 4 Rational functions
    {{Red, " RATIONAL FUNCTIONS"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " * Decomposition of rational functions"}, {Magenta, "    ( = Polynomial / Polynomial )"},
     {Magenta, "   into partial fractions,"}, {Magenta, " * Indefinite and definite integrals,"},
     {Magenta, " * Calculation of all real and"}, {Magenta, "   complex roots of polynomials,"},
     {Magenta, " * Decomposition of polynomials into"}, {Magenta, "   real linear und quadratic factors,"},
     {Magenta, " * Graphical representation."}, {Magenta, ""},
     {Magenta, " * Highest degree of the polynomials: 14", false}},
    // 5 Functions
    {{Red, " FUNCTIONS"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " * Function of x or parametric form,"}, {Magenta, " * Two further parameters are possible,"},
     {Magenta, " * Graphical representation,"}, {Magenta, " * Roots,"}, {Magenta, " * Limits,"},
     {Magenta, " * Extrema and inflection points,"}, {Magenta, " * Exact derivatives,"},
     {Magenta, " * Integrals (incl. improper integrals),"}, {Magenta, " * Arc length,"},
     {Magenta, " * Inequalities / implicit functions"}, {Magenta, ""},
     {Magenta, " * Max.length of the function: 254 char.", false}},
    // 6 Differential equations
    {{Red, " DIFFERENTIAL EQUATIONS (DEQ)"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " * Initial- and boundary- value problems"}, {Magenta, " * Systems or single equations (with"},
     {Magenta, "   optional parameters) up to 5th order"}, {Magenta, " * RUNGE - KUTTA  method of 4th order"},
     {Magenta, "   with optimization of steps"}, {Magenta, " * Singularity test"},
     {Magenta, " * Taylor polynomial"}, {Magenta, " * Exact solutions for linear DEQs and"},
     {Magenta, "   systems with constant coefficients"}, {Magenta, " * Graphical representation"}},
    // 7 Spline functions
    {{Red, " SPLINE FUNCTIONS"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " * Natural cubic splines"}, {Magenta, ""}, {Magenta, " * Interpolation (Spline / Lagrange)"},
     {Magenta, ""}, {Magenta, " * Fitting (with weighting coefficients)"}, {Magenta, ""},
     {Magenta, " * Graphical representation"}, {Magenta, ""}, {Magenta, " * Max. capacity: 100 points"}},
    // 8 Many variables (no heading line)
    {{Magenta, ""}, {Brown, " CONTENTS:"}, {Red, " 1. Nonlinear regression"},
     {Magenta, "    * Free choice of the function"}, {Magenta, "    * Max. 8 regression coefficients"},
     {Magenta, "    * Max. number of points: 150"}, {Magenta, "    * Graphical representation"},
     {Red, " 2. Functions"}, {Magenta, "    * Free choice of the function"},
     {Magenta, "    * Max. 8 independent variables"}, {Magenta, "    * Minimization"},
     {Magenta, "    * Partial derivatives"}, {Magenta, "    * Double integrals"},
     {Magenta, "    * 3D - Graphics"}, {Magenta, "    * Space curves"},
     {Red, " 3. Nonlinear equation(s)", false}},
    // 9 Number puzzles
    {{Red, " NUMBER PUZZLES"}, {Red, ""}, {Brown, " CONTENTS:"}, {Magenta, ""},
     {Magenta, " A little surprise:"}, {Magenta, ""}, {Magenta, " You can get and solve number puzzles"},
     {Magenta, " as you can find in newspapers."}},
    // 10 Info
    {{Red, " ENTER", false}, {Blue, " ==> Documentation", false}},
};

// Reads one key after the viewer returns, then drops the keys that follow it.
void WaitAfterViewer() {
    KeyChar = ReadKey();
    DelayHundredths(10);
    // An extended key arrives as two bytes and a held key repeats, so reading goes on until no key
    // has followed for a tenth of a second.
    while (KeyPressed()) {
        KeyChar = ReadKey();
        DelayHundredths(10);
    }
}

void RunChapter(void (*entry)()) {
    // A chapter without an entry function is skipped, and the menu simply comes back.
    if (entry != nullptr) entry();
}

void Dispatch(const ChapterEntries& chapters, int choice) {
    switch (choice) {
        case 1: RunChapter(chapters.linearAlgebra); break;
        case 2: RunChapter(chapters.linearProgramming); break;
        case 3: RunChapter(chapters.transport); break;
        case 4: RunChapter(chapters.rationalFunctions); break;
        case 5: RunChapter(chapters.functions); break;
        case 6:
            // This chapter runs as a program of its own. The result of Exec is ignored, so the
            // menu returns whether or not the program could be started.
            WriteLine();
            WriteText(" Loading .. ");
            (void)Exec("C:\\COMMAND.COM", "/C KAVRIN.exe");
            break;
        case 7: RunChapter(chapters.splineFunctions); break;
        case 8: RunChapter(chapters.manyVariables); break;
        case 9: RunChapter(chapters.numberPuzzles); break;
        case 10:
            // The cursor stays hidden during the viewer and the wait for a key; the saved shape
            // must be put back before the case ends.
            SaveCursorShape();
            HideCursor();
            (void)Exec("contents.com", "");
            WaitAfterViewer();
            RestoreCursorShape();
            break;
        // Quit (11) ends up here and does nothing; the loop in MainProgram then stops.
        default: break;
    }
}

}  // namespace

// Calls InitGraph itself instead of EnterGraphicsMode. It has to run before a chapter draws,
// because MainProgram has already set GraphOpen and EnterGraphicsMode will then only switch modes.
void ShowTitleScreen() {
    GraphDriver = 9;
    GraphMode = 2;
    InitGraph(GraphDriver, GraphMode, "");
    SetColor(15);
    SetBkColor(6);
    SetTextStyle(GothicFont, HorizDir, 16);
    OutTextXY(80, 25, "Tessmar");
    SetTextStyle(ScriptFont, HorizDir, 6);
    OutTextXY(40, 190, "Engineering mathematics");
    SetTextStyle(ScriptFont, HorizDir, 4);
    OutTextXY(150, 280, "(Some essential chapters)");
    WaitForKeyOrClick();
    MainDefault = 5;
    // Back to text mode, which the menu needs.
    RestoreCrtMode();
}

void BuildMainMenu() {
    for (int i = 1; i <= 11; ++i) {
        // Entry 0 of the table is not filled; items count from 1. The rows run from 2 to 22 in
        // steps of two, which fits the 23 rows of the menu window.
        MenuEntry& e = MainMenuTable[static_cast<size_t>(i)];
        e.Text = MainMenuTexts[i - 1];
        e.Col = 3;
        e.Row = static_cast<uint8_t>(2 * i);
    }
}

// Translates the scan codes of extended keys into the key numbers of MenuMoveGrid. Home (71) and
// PgUp (73) go to the first item, End (79) and PgDn (81) to the last, while 72 and 80 are the up
// and down arrows. Other scan codes give 0, for which MainMenuMove has no step.
int MainMenuKey(int scanCode) {
    switch (scanCode) {
        case 71: case 73: return 1;
        case 79: case 81: return 6;
        case 72: return 5;
        case 80: return 24;
        default: return 0;
    }
}

void MainMenuMove(const MenuTable& table, int count, int& current, int key) {
    // All items share one column, so the grid step reduces to up, down, first and last; any
    // other key rewrites the highlight where it is.
    if (key == 1 || key == 4 || key == 5 || key == 6 || key == 9 || key == 19 || key == 24) {
        MenuMoveGrid(table, count, current, key);
        return;
    }
    const MenuEntry& e = table[static_cast<size_t>(current)];
    WriteInverseAt(e.Col, e.Row, e.Text);
    GotoCell(e.Col, e.Row);
}

// Draws in the panel window on the right and then switches back to the menu window. The menu
// positions are relative to the active window, so without the switch the next highlight would land
// in the panel.
void ShowChapterInfo(int item) {
    Window(38, 9, 78, 24);
    TextBackground(15);
    ClrScr();
    WriteLine();
    // A number outside 1 to 11 matches neither branch and leaves the panel empty.
    if (item >= 1 && item <= 10) {
        for (const InfoLine& line : ChapterInfo[item - 1]) {
            TextColor(line.color);
            WriteText(line.text);
            if (line.lineEnd) WriteLine();
        }
    } else if (item == 11) {
        TextColor(Blue);
        GotoXY(17, 8);
        WriteText("So long!");
    }
    // Same window and colours as MainProgram sets for the menu; the two places must be changed
    // together.
    Window(2, 2, 29, 24);
    SetScreenColors(4, 0, 14, false);
}

// Draws the items, then follows keys and mouse until Enter and returns the highlighted item. Keys
// typed before the menu appeared are thrown away first, so they cannot choose anything.
int SelectMainMenu(MenuTable table, int count, int defaultItem) {
    for (int i = 1; i <= count; ++i) {
        const MenuEntry& e = table[static_cast<size_t>(i)];
        WriteAt(e.Col, e.Row, e.Text);
    }
    // A default outside the table falls back to item 1, so the lookups below stay within the
    // filled entries.
    int current = defaultItem >= 1 && defaultItem <= count ? defaultItem : 1;
    WriteInverseAt(table[static_cast<size_t>(current)].Col, table[static_cast<size_t>(current)].Row,
                   table[static_cast<size_t>(current)].Text);
    GotoCell(table[static_cast<size_t>(current)].Col, table[static_cast<size_t>(current)].Row);
    while (KeyPressed()) ReadKeyCode();
    ShowChapterInfo(defaultItem);
    int key;
    do {
        key = KeyNone;
        if (KeyPressed()) {
            unsigned char ch;
            do {
                // Only the last of several waiting keys counts, so a held key does not lag behind.
                // Reading stops at a 0 byte because the scan code follows it: with 'a', 0, 80 in
                // the buffer, the loop ends at the 0, and the next line reads 80 and gets 24, one
                // item down.
                ch = ReadKey();
            } while (KeyPressed() && ch != 0);
            key = ch == 0 ? MainMenuKey(ReadKey()) : ch;
        } else if (MousePresent) {
            // The mouse is asked only when no key is waiting.
            key = MouseToKey();
        }
        // Without a key nothing is redrawn, which keeps the panel from being cleared and rewritten
        // in every pass.
        if (key != KeyEnter && key != KeyNone) {
            MainMenuMove(table, count, current, key);
            DelayHundredths(5);
            ShowChapterInfo(current);
        }
    } while (key != KeyEnter);
    return current;
}

void MainProgram(const ChapterEntries& chapters) {
    // The shared services, in the order the program has always used.
    RegisterGraphicsDriver();
    InitScreenToolkit();
    // The result is kept for the whole run: the menu, the graphs and the coordinate read-out ask
    // the mouse only when MousePresent is true.
    MousePresent = MouseReset();
    if (MousePresent) RequireMouseDriver();
    CoordinateReadout = true;
    // Set ahead of the title screen, whose own InitGraph does the initialising; chapters then only
    // switch back into graphics.
    GraphOpen = true;
    ShowTitleScreen();
    do {
        // A chapter may leave a smaller window behind; the menu screen is rebuilt on the whole screen.
        Window(1, 1, 80, 25);
        TextBackground(1);
        ClrScr();
        // From here on positions count from the inside of the menu window, until the whole screen
        // is selected again before Dispatch.
        Window(2, 2, 29, 24);
        SetScreenColors(4, 0, 14, true);
        SaveCursorShape();
        HideCursor();
        DrawFrame(1, 1, 28, 23, true, true, false);
        BuildMainMenu();
        MainChoice = static_cast<uint8_t>(SelectMainMenu(MainMenuTable, 11, MainDefault));
        // Suggests the following chapter: after 5 the menu opens on 6. Info and Quit both give 10,
        // so Quit is not preselected.
        MainDefault = static_cast<uint8_t>(MainChoice < 10 ? MainChoice + 1 : 10);
        // Undoes the hiding above before a chapter starts, so chapters begin with the saved cursor
        // shape.
        RestoreCursorShape();
        Window(1, 1, 80, 25);
        SetScreenColors(4, 1, 15, true);
        Dispatch(chapters, MainChoice);
    } while (MainChoice != 11);
    // Leaves the whole screen selected and in fresh colours before the program ends with exit code
    // 0.
    Window(1, 1, 80, 25);
    SetScreenColors(4, 15, 0, true);
    Halt(0);
}
