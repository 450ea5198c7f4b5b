// Spline chapter points: entry screen, typed and loaded points, sorting, list, edit dialog,
// printing and saving.
#include "chapters/spline/spline_points.h"

#include <array>
#include <string>

#include "chapters/spline/spline_chapter.h"
#include "chapters/spline/spline_numerics.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/menus.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// The dialogs insist on this minimum, although ComputeSplineCoefficients also accepts fewer
// points. The prompts for typed input and for a new sample size spell out the 4 in their text and
// must change together with it.
constexpr int MinPoints = 4;

std::string Int(int v) { return std::to_string(v); }

// v right-aligned in width columns.
std::string IntIn(int v, int width) {
    std::string s = Int(v);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string Fixed(Real48 v, int width, int decimals) {
    return FixedText(static_cast<long double>(v), width, decimals);
}

bool Fitting() { return SplineData.SplineMode == '1'; }

// The entry screen's explanation.
void ShowReferences() {
    ClrScr();
    WriteLine();
    TextBackground(14);
    WriteText(" REFERENCES:");
    TextBackground(15);
    WriteLine();
    WriteLine();
    WriteLine(" The natural SPLINE funktion of third degree and (for comparison)");
    WriteLine(" the Lagrangian interpolation polynomial (for the first 10 points)");
    WriteLine(" will be calculated, including graphical representation");
    WriteLine(" (1 independent variable).");
    WriteLine(" In the mode FITTING you can set weighting factors");
    WriteLine(" (otherwise all weighting factors are equal to 1).");
    WriteLine();
    WriteLine(" After input the points will be sorted automatically by increasing values of x.");
    WriteLine(" If several points have the same value of x, then only the first of them");
    WriteLine(" is token into consideration.");
}

// Reads every record of the opened DataFile; the first 100 become the points. False after a
// broken record (the message is shown): the points held before stay as they were, since the
// records go to a buffer first.
bool LoadPoints() {
    SplineDataBlock& s = SplineData;
    std::vector<DataRecord> read;
    long n = 0;
    if (!ReadDataFileRecords(read, MaxSplinePoints, n)) {
        WriteLine();
        TextColor(4);
        WriteText(" Wrong format of data!");
        WriteLine();
        TextColor(1);
        WriteLine();
        PressAnyKey();
        return false;
    }
    // Records count from 0, points from 1, so record 0 becomes point 1.
    for (size_t i = 0; i < read.size(); ++i) {
        s.NodeX[i + 1] = read[i].X;
        s.NodeY[i + 1] = read[i].Y;
    }
    WriteLine(" The file " + FileName + " contains " + std::to_string(n) + " points.");
    // n counts the records of the file, not those kept: a file of 130 gives 100 points and the
    // warning. An empty file gives 0 points and still succeeds; EnterSplinePoints then opens the
    // edit dialog.
    s.NodeCount = static_cast<int16_t>(n > MaxSplinePoints ? MaxSplinePoints : n);
    if (n > MaxSplinePoints)
        WriteLine(" Warning! Only the first " + Int(MaxSplinePoints) + " points will be considered!");
    PressAnyKey();
    return true;
}

// Points typed one by one until Esc or the 100th; false when none was stored and there are none.
bool TypePoints() {
    SplineDataBlock& s = SplineData;
    WriteText(" Input of the points (min.: 4, max.: " + Int(MaxSplinePoints) + "):     ");
    TextColor(4);
    WriteText("ESC = Terminate input");
    WriteLine();
    TextColor(1);
    WriteLine(" POINT:");
    int stored = 0;
    for (int k = 1; k <= MaxSplinePoints; ++k) {
        TextColor(4);
        WriteText(IntIn(k, 3) + ": ");
        TextColor(1);
        WriteText("X=");
        const int column = WhereX();
        Real48 x, y;
        ReadConstantExpression(x);
        if (InputAborted) break;
        // The input of X has moved the cursor to the next line, so Y goes one line back up, ten
        // columns to the right of where X began.
        GotoXY(column + 10, WhereY() - 1);
        WriteText("Y=");
        ReadConstantExpression(y);
        if (InputAborted) break;
        // Stored only when both coordinates are there, so Esc at Y also drops the X just typed.
        s.NodeX[k] = x;
        s.NodeY[k] = y;
        stored = k;
    }
    // New points overwrite the old ones from position 1 on, and the count shrinks to them: 5 typed
    // over 20 leave 5. With nothing typed, the earlier points stay and count as the input.
    if (stored > 0) s.NodeCount = static_cast<int16_t>(stored);
    if (s.NodeCount == 0) return false;
    // Esc is the normal end of this input and must not look like an abort to the callers.
    InputAborted = false;
    return true;
}

}  // namespace

// Repeats the screen until points are present or the user quits. Quitting returns before anything
// is reset, so the earlier points, weights and results stay valid.
bool EnterSplinePoints() {
    SplineDataBlock& s = SplineData;
    for (;;) {
        ShowReferences();
        const int row = WhereY() + 1;
        LoadDataMenu(row);
        Window(1, 1, 80, 25);
        GotoXY(1, row);
        InputAborted = false;
        if (LoadMenuResult == 4) {
            InputAborted = true;
            return false;
        }
        if (LoadMenuResult == 2) {
            OpenDataFile();
            if (FileResult != 0) continue;
            if (!LoadPoints()) continue;
            break;
        }
        if (LoadMenuResult == 3) {
            if (!TypePoints()) continue;
            break;
        }
        // " Read directory " is handled inside the load-data menu; anything else shows the screen again.
    }
    s.SplineCalculated = false;
    // Weights belong to positions, not to points, so a new set of points starts with weight 1 at
    // all 100 positions, including those the edit dialog may fill later.
    for (int i = 1; i <= MaxSplinePoints; ++i) s.NodeWeight[i] = 1.0L;
    if (s.NodeCount > 1) SortPoints();
    // Checked after sorting, because sorting removes points with equal x: 5 points of which three
    // share one x leave 3, and the edit dialog must ask for more.
    if (s.NodeCount < MinPoints) EditPoints();
    MenuChoice = '0';
    return true;
}

void EnterSplineData() {
    // Only a Quit of the load-data menu ends here; the edit dialog may leave InputAborted set as
    // well, and the data menu then decides.
    if (!EnterSplinePoints()) return;
    do {
        SplineDataMenuStep();
    } while (MenuResult != 6);
}

// Exchange sort that also removes duplicates, leaving X strictly increasing; the spline formulas
// divide by the gaps and need this. Of equal x values the first entered survives. With x = 3, 1,
// 3, 2 the first pass gives 1, 3, 3, 2; the second removes the later 3, then swaps to 1, 2, 3.
// Weights do not move with the points.
void SortPoints() {
    SplineDataBlock& s = SplineData;
    auto removeAt = [&s](int j) {
        for (int k = j; k < s.NodeCount; ++k) {
            s.NodeX[k] = s.NodeX[k + 1];
            s.NodeY[k] = s.NodeY[k + 1];
        }
        --s.NodeCount;
    };
    for (int i = 1; i <= s.NodeCount - 1; ++i) {
        for (int j = i + 1; j <= s.NodeCount; ++j) {
            // After a removal the next point slides into position j, so j is tested again. The
            // count shrinks meanwhile, hence the bound is checked here and once more before the
            // swap.
            while (j <= s.NodeCount &&
                   static_cast<long double>(s.NodeX[j]) == static_cast<long double>(s.NodeX[i]))
                removeAt(j);
            if (j <= s.NodeCount && static_cast<long double>(s.NodeX[j]) < static_cast<long double>(s.NodeX[i])) {
                std::swap(s.NodeX[i], s.NodeX[j]);
                std::swap(s.NodeY[i], s.NodeY[j]);
            }
        }
    }
}

void ListPoints() {
    const SplineDataBlock& s = SplineData;
    ClrScr();
    TextColor(4);
    WriteText("         X        Y");
    if (Fitting()) WriteText("     WEIGHTS");
    // The heading stays on row 1 outside this window. The 24 rows left are the page length at
    // which the list pauses.
    Window(1, 2, 80, 25);
    for (int i = 1; i <= s.NodeCount; ++i) {
        TextColor(4);
        WriteText(IntIn(i, 3) + ":");
        TextColor(1);
        WriteText("  " + Fixed(s.NodeX[i], 7, 4));
        GotoXY(17, WhereY());
        WriteText(Fixed(s.NodeY[i], 7, 4));
        if (Fitting()) {
            GotoXY(26, WhereY());
            WriteText(Fixed(s.NodeWeight[i], 4, 2));
        }
        if (i % 24 == 0) PauseListPage();
        WriteLine();
    }
    // The cursor row counts within the window, which starts on screen row 2, so 1 is added: after
    // 5 points it is window row 6 and screen row 7. This must be read before the full window is
    // restored.
    SplineData.ListRow = static_cast<uint8_t>(WhereY() + 1);
    Window(1, 1, 80, 25);
    GotoXY(1, SplineData.ListRow);
}

// Repeats the edit menu until it returns 5. Points stay in entry order meanwhile, so the numbers
// the user types match the list; sorting follows once at the end.
void EditPoints() {
    SplineDataBlock& s = SplineData;
    ListPoints();
    InputAborted = false;
    do {
        // An aborted input leaves half-filled lines on the screen, so the list is drawn afresh,
        // which also sets ListRow anew. The shortage message below sets the flag itself to get the
        // same redraw on the next pass.
        if (InputAborted) ListPoints();
        if (s.NodeCount < MinPoints) {
            GotoXY(1, s.ListRow);
            TextColor(4);
            WriteText(" You have only " + Int(s.NodeCount) + " points!");
            WriteLine();
            WriteText(" Add " + Int(MinPoints - s.NodeCount) + " points!");
            WriteLine();
            InputAborted = true;
            TextColor(1);
            WriteLine();
            s.ListRow = static_cast<uint8_t>(WhereY());
        }
        EditPointsStep();
        // Results 1 to 4 discard the calculation even after Esc, since a new X may already be
        // stored when Y is aborted.
        if (MenuResult < 5) s.SplineCalculated = false;
    } while (MenuResult != 5);
    SortPoints();
    ClrScr();
}

void EditPointsStep() {
    SplineDataBlock& s = SplineData;
    EditDataMenu(s.NodeCount < MinPoints ? 4 : 5);
    GotoXY(1, s.ListRow);
    // Reads X and Y of point k; false on Esc (what was read before stays stored).
    auto readPoint = [&s](int k) {
        Real48 v;
        WriteText(" NEW: X=");
        ReadConstantExpression(v);
        if (InputAborted) return false;
        s.NodeX[k] = v;
        WriteText("      Y=");
        ReadConstantExpression(v);
        if (InputAborted) return false;
        s.NodeY[k] = v;
        return true;
    };
    int k = 0;
    switch (MenuResult) {
        case 1:
            // The sample can only shrink, and the points at the end of the list go: a size of 5
            // out of 8 keeps points 1 to 5.
            if (s.NodeCount > MinPoints) {
                WriteText(" New sample size (min.: 4)? ");
                ReadIntegerInRange(k, MinPoints, s.NodeCount);
                if (!InputAborted) s.NodeCount = static_cast<int16_t>(k);
            }
            break;
        case 2:
            if (s.NodeCount > 0) {
                WriteText(" Number of the point, whose coordinates you want to change? ");
                ReadIntegerInRange(k, 1, s.NodeCount);
                if (InputAborted) return;
                WriteLine();
                WriteText(" OLD: X=" + Fixed(s.NodeX[k], 10, 6) + " Y=" + Fixed(s.NodeY[k], 10, 6));
                WriteLine();
                if (!readPoint(k)) return;
            }
            break;
        case 3:
            if (s.NodeCount > 0) {
                WriteText(" Number of the point to kill? ");
                ReadIntegerInRange(k, 1, s.NodeCount);
                if (InputAborted) return;
                // Closes the hole by moving the later points down: killing point 2 of 4 moves 3 to
                // 2 and 4 to 3. NodeWeight stays as it is.
                for (int i = k; i < s.NodeCount; ++i) {
                    s.NodeX[i] = s.NodeX[i + 1];
                    s.NodeY[i] = s.NodeY[i + 1];
                }
                --s.NodeCount;
            }
            break;
        case 4:
            if (s.NodeCount < MaxSplinePoints) {
                // The point is written just behind the last one and counted only when both
                // coordinates were read, so an aborted entry never becomes part of the list. The
                // check above keeps the index at 100 or less.
                if (!readPoint(s.NodeCount + 1)) return;
                ++s.NodeCount;
            }
            break;
        default: break;
    }
    WriteLine();
    s.ListRow = static_cast<uint8_t>(WhereY());
}

// Prints the same columns as ListPoints with more decimals and without page stops. Nothing is
// printed when the printer report cannot be opened.
void PrintPoints() {
    const SplineDataBlock& s = SplineData;
    if (!OpenCheckedReport("PRN")) return;
    Writeln(PrintOut);
    Writeln(PrintOut, "DATA:");
    Writeln(PrintOut);
    Write(PrintOut, "         X              Y");
    if (Fitting()) Write(PrintOut, "              WEIGHTS");
    Writeln(PrintOut);
    for (int i = 1; i <= s.NodeCount; ++i) {
        std::string line = IntIn(i, 3) + ":   " + Fixed(s.NodeX[i], 9, 6) + "   " + Fixed(s.NodeY[i], 9, 6);
        if (Fitting()) line += "  " + Fixed(s.NodeWeight[i], 3, 2);
        Writeln(PrintOut, line);
    }
    Writeln(PrintOut);
    Close(PrintOut);
    (void)IOResult();
}

// Writes the points in their current order for LoadPoints to read back. Weights are not saved, so
// a reloaded set starts with weight 1 everywhere. Esc or a failed creation ends without writing
// records.
void SavePoints() {
    const SplineDataBlock& s = SplineData;
    CreateDataFile();
    if (KeyChar == KeyEsc || FileResult != 0) return;
    std::vector<DataRecord> records;
    for (int i = 1; i <= s.NodeCount; ++i) records.push_back({s.NodeX[i], s.NodeY[i]});
    if (!WriteDataFileRecords(records)) ReportUnwrittenFile();
}
