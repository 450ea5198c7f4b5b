// Data points of the chapter "Many variables": entry, acceptance, table and editing, print-out,
// saving and the data menu.
#include "chapters/manyvars/data_points.h"

#include <string>

#include "chapters/manyvars/regression_fit.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/menus.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

size_t Z(int i) { return static_cast<size_t>(i); }

std::string RightAligned(int v, int width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < width) s.insert(0, Z(width) - s.size(), ' ');
    return s;
}

void WriteRedLine(const std::string& text) {
    TextColor(4);
    WriteLine(text);
    TextColor(1);
}

// The row where the edit-data menu opens.
int MenuRow = 1;

// Reads a data-point file into the points; true when accepted for the acceptance test. The
// records go to a buffer first: a refused file leaves the points held as they were.
bool LoadPointsFromFile(ManyVariablesState& mv) {
    OpenDataFile();
    if (FileResult != 0) return false;
    std::vector<DataRecord> read;
    long records = 0;
    // An empty file has no record to read: it is refused like a short one.
    if (!ReadDataFileRecords(read, MaxDataPoints, records) || records == 0) {
        WriteLine();
        WriteRedLine(" Wrong format of data!");
        WriteLine();
        return false;
    }
    if (records == 1) {
        WriteLine(" Only 1 point!");
        return false;
    }
    for (size_t i = 0; i < read.size(); ++i) {
        mv.PointX[i + 1] = read[i].X;
        mv.PointY[i + 1] = read[i].Y;
    }
    WriteLine(" The file " + FileName + " contains " + std::to_string(records) + " points.");
    if (records > MaxDataPoints) {
        WriteLine(" Warning! Only the first " + std::to_string(MaxDataPoints) + " points will be considered!");
        records = MaxDataPoints;
    }
    mv.PointCount = static_cast<int16_t>(records);
    PressAnyKey();
    return true;
}

// Typed points; false when the old valid points were kept.
bool TypePoints(ManyVariablesState& mv) {
    WriteText(" Input of the points (min.: 2, max.: " + std::to_string(MaxDataPoints) + "):     ");
    TextColor(4);
    WriteLine("ESC = Terminate input");
    TextColor(1);
    WriteLine(" POINT:");
    const Real48 keptX1 = mv.PointX[1], keptY1 = mv.PointY[1], keptX2 = mv.PointX[2], keptY2 = mv.PointY[2];
    int completed = 0;
    for (int k = 1; k <= MaxDataPoints; ++k) {
        TextColor(4);
        WriteText(RightAligned(k, 3) + ": ");
        TextColor(1);
        WriteText("X=");
        mv.InputColumn = static_cast<uint8_t>(WhereX());
        Real48 x = 0.0L, y = 0.0L;
        ReadConstantExpression(x);
        if (InputAborted) break;
        GotoXY(mv.InputColumn + 10, WhereY() - 1);
        WriteText("Y=");
        ReadConstantExpression(y);
        if (InputAborted) break;
        mv.PointX[Z(k)] = x;
        mv.PointY[Z(k)] = y;
        completed = k;
    }
    InputAborted = false;
    if (mv.DataValid && completed < 2) {
        mv.PointX[1] = keptX1;
        mv.PointY[1] = keptY1;
        mv.PointX[2] = keptX2;
        mv.PointY[2] = keptY2;
        ClrScr();
        return false;
    }
    mv.PointCount = static_cast<int16_t>(completed);
    return true;
}

}  // namespace

bool NeighboursDiffer(const ManyVariablesState& mv) {
    for (int i = 2; i <= mv.PointCount; ++i)
        if (mv.PointX[Z(i)] != static_cast<long double>(mv.PointX[Z(i - 1)])) return true;
    return false;
}

bool DataAcceptable(const ManyVariablesState& mv) {
    return mv.PointCount >= 2 && static_cast<long double>(mv.TotalSquares) != 0 && NeighboursDiffer(mv);
}

void EnterDataPoints(ManyVariablesState& mv) {
    const int row = WhereY() + 2;
    for (;;) {
        InputAborted = false;
        LoadDataMenu(row);
        Window(1, 1, 80, 25);
        GotoXY(1, row);
        if (LoadMenuResult == 4) {
            if (!mv.DataValid) InputAborted = true;
            return;
        }
        if (LoadMenuResult == 1) {
            ShowDataDirectory();
            continue;
        }
        if (LoadMenuResult == 2) {
            if (!LoadPointsFromFile(mv)) continue;
        } else if (LoadMenuResult == 3) {
            if (!TypePoints(mv)) continue;
        } else {
            continue;
        }
        if (mv.PointCount > 1) ComputeDataStatistics(mv);
        if (!DataAcceptable(mv)) {
            WriteLine(" Data error!");
            mv.DataValid = false;
            mv.ResultsExist = false;
            continue;
        }
        break;
    }
    if (mv.LinearFit == 0) {
        do DataMenuStep(mv);
        while (MenuResult != 6);
    }
    mv.DataValid = true;
    ClrScr();
}

void DataMenuStep(ManyVariablesState& mv) {
    DataMenu();
    const int chosen = MenuResult;
    switch (chosen) {
        case 1: ShowDataTable(mv); break;
        case 2: SaveDataPoints(mv); break;
        case 3: PrintDataPoints(mv); break;
        case 4: PlotDataAndFit(mv); break;
        case 5:
            EnterDataPoints(mv);
            if (InputAborted) return;
            break;
        default: break;
    }
    if ((chosen == 1 || chosen == 5) && mv.LinearFit > 0) {
        MenuResult = chosen;
        EnterLinearStatement(mv);
    } else {
        MenuResult = chosen;
    }
}

void ShowDataTable(ManyVariablesState& mv) {
    ClrScr();
    TextColor(4);
    WriteLine("         X                 Y");
    Window(1, 2, 80, 25);
    for (int i = 1; i <= mv.PointCount; ++i) {
        TextColor(4);
        WriteText(RightAligned(i, 3) + ":");
        TextColor(1);
        WriteText("  " + FixedText(mv.PointX[Z(i)], 10, 8));
        GotoXY(25, WhereY());
        WriteText(FixedText(mv.PointY[Z(i)], 10, 8));
        WriteLine();
        if (i % 24 == 0) {
            PauseListPage();
            WriteLine();
        }
    }
    MenuRow = CursorScreenY();
    Window(1, 1, 80, 25);
    EditDataPoints(mv);
}

void EditDataPoints(ManyVariablesState& mv) {
    const bool needPoints = mv.PointCount < 2 || static_cast<long double>(mv.TotalSquares) == 0 || InputAborted;
    EditDataMenu(needPoints ? 4 : 5);
    const int chosen = MenuResult;
    Window(1, 1, 80, 25);
    GotoXY(1, MenuRow > 25 ? 25 : MenuRow);
    int k = 0;
    switch (chosen) {
        case 1:
            if (mv.PointCount > 2) {
                WriteText(" New sample size? ");
                k = mv.PointCount;
                ReadIntegerInRange(k, 2, mv.PointCount);
                if (!InputAborted) mv.PointCount = static_cast<int16_t>(k);
            }
            break;
        case 2: {
            WriteText(" Number of the point, whose coordinates you want to change? ");
            k = 1;
            ReadIntegerInRange(k, 1, mv.PointCount);
            if (InputAborted) return;
            WriteLine();
            WriteLine(" OLD: X=" + FixedText(mv.PointX[Z(k)], 10, 8) + " Y=" + FixedText(mv.PointY[Z(k)], 10, 8));
            WriteText(" NEW: X=");
            Real48 v = mv.PointX[Z(k)];
            ReadConstantExpression(v);
            if (!InputAborted) mv.PointX[Z(k)] = v;
            WriteText("      Y=");
            v = mv.PointY[Z(k)];
            ReadConstantExpression(v);
            if (!InputAborted) mv.PointY[Z(k)] = v;
            break;
        }
        case 3:
            if (mv.PointCount > 2) {
                WriteText(" Number of the point to kill? ");
                k = 1;
                ReadIntegerInRange(k, 1, mv.PointCount);
                if (InputAborted) return;
                for (int i = k; i < mv.PointCount; ++i) {
                    mv.PointX[Z(i)] = mv.PointX[Z(i + 1)];
                    mv.PointY[Z(i)] = mv.PointY[Z(i + 1)];
                }
                --mv.PointCount;
            }
            break;
        case 4:
            if (mv.PointCount < MaxDataPoints) {
                Real48 x = 0.0L, y = 0.0L;
                WriteText(" NEW: X=");
                ReadConstantExpression(x);
                if (InputAborted) return;
                WriteText("      Y=");
                ReadConstantExpression(y);
                if (InputAborted) return;
                mv.PointX[Z(mv.PointCount + 1)] = x;
                mv.PointY[Z(mv.PointCount + 1)] = y;
                ++mv.PointCount;
            }
            break;
        default: break;
    }
    ComputeDataStatistics(mv);
    InputAborted = !NeighboursDiffer(mv);
    WriteLine();
    MenuRow = CursorScreenY();
    if (mv.PointCount < 2 || static_cast<long double>(mv.TotalSquares) == 0 || InputAborted)
        WriteLine(" Please add points!");
}

void PrintDataPoints(ManyVariablesState& mv) {
    if (!OpenCheckedReport("PRN")) return;
    Writeln(PrintOut);
    Writeln(PrintOut, " DATA:");
    Writeln(PrintOut);
    Writeln(PrintOut, "         X              Y");
    Writeln(PrintOut);
    for (int i = 1; i <= mv.PointCount; ++i)
        Writeln(PrintOut, RightAligned(i, 3) + ":   " + FixedText(mv.PointX[Z(i)], 8, 3) + "   " +
                              FixedText(mv.PointY[Z(i)], 8, 3));
    Writeln(PrintOut);
    Close(PrintOut);
    (void)IOResult();
}

void SaveDataPoints(ManyVariablesState& mv) {
    CreateDataFile();
    if (KeyChar == 3) return;
    if (FileResult != 0) {
        (void)IOResult();
        return;
    }
    std::vector<DataRecord> records;
    for (int i = 1; i <= mv.PointCount; ++i) records.push_back({mv.PointX[Z(i)], mv.PointY[Z(i)]});
    if (!WriteDataFileRecords(records)) ReportUnwrittenFile();
}
