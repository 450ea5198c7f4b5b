// A test program on the screen toolkit: argv[1] names a scenario, which runs one toolkit routine
// again and again and prints what it returned, so that a key script can drive it headless.
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/evaluator.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "shell/file_dialogs.h"
#include "shell/graph_window.h"
#include "shell/main_program.h"
#include "shell/menus.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// All values go to printf as double, so a format must use %f-style conversions even for whole
// numbers ("%.0f"); a %d here would be undefined. Arguments beyond those the format names are
// ignored.
void Report(const char* format, long double a = 0, long double b = 0, long double c = 0, long double d = 0) {
    std::printf(format, static_cast<double>(a), static_cast<double>(b), static_cast<double>(c),
                static_cast<double>(d));
    std::printf("\n");
    // Most scenarios loop without an exit of their own, so each line is flushed at once instead of
    // waiting in the buffer for a normal end.
    std::fflush(stdout);
}

// Fills entry i of the table. The callers count from 1 and leave entry 0 empty, which is why their
// name lists begin with an empty string.
void Add(MenuTable& t, int i, const char* text, int col, int row) {
    t[static_cast<size_t>(i)].Text = text;
    t[static_cast<size_t>(i)].Col = static_cast<uint8_t>(col);
    t[static_cast<size_t>(i)].Row = static_cast<uint8_t>(row);
}

// Menus of the grid edge cases: "grid" two columns of six on the same rows, "shifted" a second
// column one row lower, "long" a first column longer than the second, "row" one row.
void RunMenu(const std::string& kind) {
    MenuTable t{};
    int count = 0;
    static const char* names[] = {"", "One", "Two", "Three", "Four", "Five", "Six",
                                  "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve"};
    if (kind == "grid") {
        // Item 7 lands on column 40, row 7 - 4 = 3, the same row as item 1 (2 + 1), so both
        // columns cover rows 3 to 8.
        for (int i = 1; i <= 12; ++i) Add(t, i, names[i], i <= 6 ? 5 : 40, i <= 6 ? 2 + i : i - 4);
        count = 12;
    } else if (kind == "shifted") {
        // Item 7 lands on row 4, beside item 2. The second column has five items and ends with
        // item 11 on row 8, level with item 6.
        for (int i = 1; i <= 11; ++i) Add(t, i, names[i], i <= 6 ? 5 : 40, i <= 6 ? 2 + i : i - 3);
        count = 11;
    } else if (kind == "long") {
        // Only items 7 and 8 stand in the second column, on rows 3 and 4; rows 5 to 8 have no
        // right-hand neighbour.
        for (int i = 1; i <= 8; ++i) Add(t, i, names[i], i <= 6 ? 5 : 40, i <= 6 ? 2 + i : i - 4);
        count = 8;
    } else {
        // Columns 5, 20, 35 and 50, all on row 3.
        for (int i = 1; i <= 4; ++i) Add(t, i, names[i], 5 + 15 * (i - 1), 3);
        count = 4;
    }
    SetScreenColors(4, 1, 15, true);
    int current = 3;
    for (;;) {
        // The result is the starting item of the next call, so the steps of a key script build on
        // each other; the first call starts on item 3.
        current = SelectMenuItem(t, count, current, kind == "row");
        Report("menu %.0f", current);
    }
}

void RunPopup() {
    PopupTable t{};
    const char* items[] = {"", " Alpha ", " Beta  ", " Gamma ", " Delta "};
    for (int i = 1; i <= 4; ++i) {
        t[static_cast<size_t>(i)].Text = items[i];
        t[static_cast<size_t>(i)].Col = 3;
        t[static_cast<size_t>(i)].Row = static_cast<uint8_t>(i + 1);
    }
    SetScreenColors(4, 15, 1, true);
    int current = 2;
    for (;;) {
        current = SelectPullDownMenu(t, 4, current, false, SubmenuFlags{}, SubmenuSpecs{}, false, 1);
        Report("popup %.0f", current);
    }
}

// A pull-down menu whose second item opens a submenu of three items.
void RunSubmenu() {
    PopupTable t{};
    const char* items[] = {"", " File ", " Edit ", " Quit "};
    for (int i = 1; i <= 3; ++i) {
        t[static_cast<size_t>(i)].Text = items[i];
        // Columns 3, 11 and 19, all on row 2.
        t[static_cast<size_t>(i)].Col = static_cast<uint8_t>(3 + 8 * (i - 1));
        t[static_cast<size_t>(i)].Row = 2;
    }
    SubmenuFlags flags{};
    // Flags and specs share the index of the menu item: entry 2 belongs to " Edit ". Its submenu
    // starts at column 11, row 3, directly below that item, and its width of 5 is the length of
    // "Paste", the longest entry.
    flags[2] = true;
    SubmenuSpecs specs{};
    specs[2].Col = 11;
    specs[2].Row = 3;
    specs[2].Items[1] = "Cut";
    specs[2].Items[2] = "Copy";
    specs[2].Items[3] = "Paste";
    specs[2].Count = 3;
    specs[2].Width = 5;
    SetScreenColors(4, 15, 1, true);
    for (;;) {
        // Unlike in RunPopup, each round starts on item 1 again, whatever was chosen before.
        const int r = SelectPullDownMenu(t, 3, 1, true, flags, specs, true, 1);
        Report("pulldown %.0f", r);
    }
}

void RunStandardMenus(const std::string& which) {
    // "resultp" differs from "result" only in this flag; both end up in ResultMenu below.
    ParamsUsed = which == "resultp";
    for (;;) {
        // Each round begins with the full 80 x 25 window and the same colours, independent of what
        // the previous menu left set.
        Window(1, 1, 80, 25);
        SetScreenColors(4, 1, 15, true);
        if (which == "edit") EditDataMenu(2);
        else if (which == "load") LoadDataMenu(5);
        else if (which == "data") DataMenu();
        else ResultMenu();
        // LoadDataMenu is reported through LoadMenuResult, the other three menus through
        // MenuResult.
        Report(which == "load" ? "load %.0f" : "result %.0f", which == "load" ? LoadMenuResult : MenuResult);
    }
}

void RunReaders(const std::string& which) {
    SetScreenColors(4, 1, 15, true);
    // VarValues is indexed by the distance from the letter O: P is entry 1, Q entry 2.
    VarValues['P' - 'O'] = 3;
    VarValues['Q' - 'O'] = 5;
    PUsed = which == "param";
    for (;;) {
        if (which == "int" || which == "range") {
            // Lies outside the range 1 to 10, so an entry that leaves n untouched shows up in the
            // report as -7.
            int n = -7;
            WriteText(" n = ");
            if (which == "int") ReadInteger(n);
            else ReadIntegerInRange(n, 1, 10);
            WriteLine();
            Report("int %.0f aborted %.0f", n, InputAborted);
        } else if (which == "text") {
            std::string s;
            WriteText(" f = ");
            ReadExpressionText(s);
            // Printed directly because Report takes numbers only; the brackets make leading and
            // trailing blanks visible.
            std::printf("text [%s] aborted %d\n", s.c_str(), InputAborted ? 1 : 0);
            std::fflush(stdout);
        } else {
            // A start value that shows in the report when the reader leaves x unchanged.
            Real48 x = 99;
            WriteText(" x = ");
            if (which == "param") ReadParameterExpression(x);
            else ReadConstantExpression(x);
            Report("value %.6f aborted %.0f", static_cast<long double>(x), InputAborted);
        }
    }
}

void RunFiles(const std::string& which) {
    SetScreenColors(4, 1, 15, true);
    for (;;) {
        if (which == "open") {
            OpenDataFile();
            if (FileResult == 0) {
                // The size has to be taken while DataFile is still open, hence before Close.
                const long n = FileSize(DataFile);
                Close(DataFile);
                (void)IOResult();
                Report("open 0 records %.0f", n);
            } else {
                Report("open %.0f", FileResult);
            }
        } else {
            CreateDataFile();
            if (FileResult == 0) {
                DataRecord r;
                r.X = 1;
                r.Y = 2;
                WriteDataRecord(r);
                Close(DataFile);
                // IOResult is asked for only after the record is written and the file closed. The
                // name follows on its own line, since Report cannot print text values.
                Report("create 0 io %.0f", IOResult());
                std::printf("name [%s]\n", FileName.c_str());
            } else {
                Report("create %.0f key %.0f", FileResult, KeyChar);
            }
        }
    }
}

void RunPrinter() {
    SetScreenColors(4, 1, 15, true);
    Assign(PrintOut, "PRN");
    CheckPrinterReady();
    Report("printer %.0f", FileResult);
    Writeln(PrintOut, " Report line");
    Close(PrintOut);
    (void)IOResult();
    WaitForKeyOrClick();
}

// "graphfine" prints the ranges with every digit of the stored reals.
bool FineGraphReport = false;

void ReportGraph() {
    const GraphWindowRanges& g = GraphWindow;
    // 17 significant digits are enough to tell any two doubles apart; 6 keep the usual output
    // short. Both formats take the same arguments in the same order.
    const char* format = FineGraphReport ? "graph key %d x %.17g %.17g y %.17g %.17g\n" : "graph key %d x %.6g %.6g y %.6g %.6g\n";
    std::printf(format, KeyChar, static_cast<double>(g.GraphXMin), static_cast<double>(g.GraphXMax),
                static_cast<double>(g.GraphYMin), static_cast<double>(g.GraphYMax));
    std::fflush(stdout);
}

// The graph window from argv ranges: x0 x1 y0 y1; prints the ranges after every key and the
// variables X and Y the read-out left.
void RunGraph(int argc, char** argv) {
    // Ranges not given on the command line fall back to x from 0 to 4 and y from -1 to 1. They
    // must be set before OpenGraph and the first MoveZoomGraph.
    GraphWindow.GraphXMin = argc > 2 ? std::strtold(argv[2], nullptr) : 0;
    GraphWindow.GraphXMax = argc > 3 ? std::strtold(argv[3], nullptr) : 4;
    GraphWindow.GraphYMin = argc > 4 ? std::strtold(argv[4], nullptr) : -1;
    GraphWindow.GraphYMax = argc > 5 ? std::strtold(argv[5], nullptr) : 1;
    MousePresent = MouseReset();
    OpenGraph();
    for (;;) {
        MoveZoomGraph();
        ReportGraph();
        // X is entry 9 and Y entry 10 of VarValues, counted from the letter O.
        std::printf("readout %.6g %.6g\n", static_cast<double>(VarValues['X' - 'O']),
                    static_cast<double>(VarValues['Y' - 'O']));
        std::fflush(stdout);
        // Redrawn only after the report, so the printed ranges are those MoveZoomGraph left in
        // GraphWindow.
        DrawGraphFrame();
    }
}

void RunGraphParameter() {
    // Only P counts as used here, with the value 3 set below.
    PUsed = true;
    QUsed = false;
    VarValues['P' - 'O'] = 3;
    GraphWindow.GraphXMin = 0;
    GraphWindow.GraphXMax = 1;
    GraphWindow.GraphYMin = 0;
    GraphWindow.GraphYMax = 1;
    OpenGraph();
    for (;;) {
        SetColor(1);
        // Set anew each round, so 99 in the output means that the entry left x unchanged, not that
        // an earlier result was kept.
        Real48 x = 99;
        ReadParameterInGraph(x);
        std::printf("graphparam %.6f aborted %d code [%s]\n", static_cast<double>(x), InputAborted ? 1 : 0,
                    InputCode.c_str());
        std::fflush(stdout);
    }
}

void RunWait() {
    MousePresent = MouseReset();
    SetScreenColors(4, 1, 15, true);
    for (;;) {
        PressAnyKey();
        Report("wait %.0f aborted %.0f", KeyChar, InputAborted);
    }
}

// Pull-down menu with too little memory (TESSMAR_MAXAVAIL of the platform).
void RunMemory() {
    SetScreenColors(4, 1, 15, true);
    DataMenu();
    Report("menu returned %.0f", MenuResult);
}

// Key codes as ReadKeyCode gives them.
void RunKeys() {
    for (;;) Report("key %.0f", ReadKeyCode());
}

// MouseToKey polled as a menu does; prints what it reports and whether it waited.
void RunMouseKeys() {
    for (;;) {
        // Takes at most one waiting key per round, and only when there is one, so that ReadKey
        // cannot block the polling of the mouse.
        if (KeyPressed()) ReadKey();
        uint16_t h, m, s0, c0, s1, c1;
        GetTime(h, m, s0, c0);
        const KeyCode k = MouseToKey();
        GetTime(h, m, s1, c1);
        // Hundredths of a second spent in MouseToKey. From 12.95 s to 13.10 s this is 1 * 100 +
        // (10 - 95) = 15, which counts as "slow"; the limit is 10, a tenth of a second.
        const int elapsed = (s1 - s0) * 100 + (c1 - c0);
        if (k != KeyNone) std::printf("mouse %d %s\n", k, elapsed >= 10 ? "slow" : "fast");
        std::fflush(stdout);
    }
}

// The main program with stand-in chapters that say they ran and return.
void RunMainProgram() {
    // Only three entries are filled. Each prints the number of its item in the main menu, so the
    // output shows which chapters ran and in what order.
    ChapterEntries chapters;
    chapters.linearAlgebra = [] { Report("chapter 1"); };
    chapters.functions = [] { Report("chapter 5"); };
    chapters.numberPuzzles = [] { Report("chapter 9"); };
    MainProgram(chapters);
}

}  // namespace

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    InitScreenToolkit();
    const std::string scenario = argc > 1 ? argv[1] : "";
    if (scenario == "grid" || scenario == "shifted" || scenario == "long" || scenario == "row") RunMenu(scenario);
    if (scenario == "popup") RunPopup();
    if (scenario == "submenu") RunSubmenu();
    if (scenario == "edit" || scenario == "load" || scenario == "data" || scenario == "result" ||
        scenario == "resultp")
        RunStandardMenus(scenario);
    if (scenario == "const" || scenario == "param" || scenario == "int" || scenario == "range" ||
        scenario == "text")
        RunReaders(scenario);
    if (scenario == "open" || scenario == "create") RunFiles(scenario);
    if (scenario == "printer") RunPrinter();
    if (scenario == "graph") RunGraph(argc, argv);
    if (scenario == "graphfine") {
        // Has to be set before the call, because the loop in RunGraph does not return.
        FineGraphReport = true;
        RunGraph(argc, argv);
    }
    if (scenario == "graphparam") RunGraphParameter();
    if (scenario == "wait") RunWait();
    if (scenario == "memory") RunMemory();
    if (scenario == "main") RunMainProgram();
    if (scenario == "keys") RunKeys();
    if (scenario == "mousekey") RunMouseKeys();
    if (scenario == "mousecheck") {
        RequireMouseDriver();
        // Reached only when RequireMouseDriver returns, so the line itself shows that the check
        // passed.
        Report("mouse driver answered");
        WaitForKeyOrClick();
    }
    std::printf("unknown scenario %s\n", scenario.c_str());
    Halt(0);
}
