// Regression statistics, the linear statement fitted by least squares, and the data-and-fit graph.
#include "chapters/manyvars/regression_fit.h"

#include <cmath>
#include <string>

#include "chapters/manyvars/minimiser.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "shell/graph_window.h"
#include "shell/menus.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Fits a model that is linear in its coefficients by solving the normal equations directly,
// without the iterative search, and draws data and model for either kind of regression.
// EnterLinearStatement reads and compiles the functions, takes the data statistics and calls
// FitLinearStatement, which builds and solves the equations and leaves the coefficients in
// ParamVector. NormalA and Singular are shared between these steps, and solving destroys the
// matrix. LinearFit above 0 means that measured y values pass through f(y) first. The evaluations
// use VarValues X and Z as working storage, so their contents do not survive.
NormalMatrix NormalA{};
bool Singular = false;

namespace {

// The limit is absolute and not scaled to the matrix, so very small function values can make a
// solvable statement count as singular.
constexpr long double PivotLimit = 1e-10L;

size_t Z(int i) { return static_cast<size_t>(i); }

// f(y) at a measured y: the statement's first function, compiled in the letter X.
long double TransformedY(const ManyVariablesState& mv, long double y) {
    // The measured y is stored in X, so a caller that next evaluates a function of x must set X
    // again.
    VarValues[VarIndex('X')] = y;
    return EvaluateCode(mv.LinearStatementCode[0]);
}

long double PlotValue(const ManyVariablesState& mv, int i) {
    // Statistics and graph both use this value, so they work on the same scale as the fit: f(y)
    // with a linear statement, the plain y otherwise.
    return mv.LinearFit > 0 ? TransformedY(mv, mv.PointY[Z(i)]) : static_cast<long double>(mv.PointY[Z(i)]);
}

// Every 'y' or 'Y' of f(y) becomes "X".
std::string InLetterX(const std::string& text) {
    std::string out;
    // "ln(y)" becomes "ln(X)"; other characters are kept.
    for (char c : text) out += (c == 'y' || c == 'Y') ? 'X' : c;
    return out;
}

bool IsMoveOrZoomKey(unsigned char key) {
    switch (key) {
        case 4: case 5: case 10: case 19: case 24: case 26:
        case '*': case '+': case '-': case '_':
            return true;
        default: return false;
    }
}

}  // namespace

void ComputeDataStatistics(ManyVariablesState& mv) {
    const int n = mv.PointCount;
    // Without data both results are set to zero, which also avoids the division by n.
    if (n <= 0) {
        mv.MeanValue = 0.0L;
        mv.TotalSquares = 0.0L;
        return;
    }
    long double sum = 0;
    for (int i = 1; i <= n; ++i) sum += PlotValue(mv, i);
    mv.MeanValue = sum / n;
    long double squares = 0;
    const long double mean = mv.MeanValue;
    // The squares need the finished mean, hence a second pass. The values 1, 2, 3 give the mean 2
    // and TotalSquares 1 + 0 + 1 = 2.
    for (int i = 1; i <= n; ++i) {
        const long double d = PlotValue(mv, i) - mean;
        squares += d * d;
    }
    mv.TotalSquares = squares;
}

// Gaussian elimination with complete pivoting. The right side b is a copy and the caller's vector
// stays intact, but NormalA is overwritten and must be built anew before another solve. In the
// singular case x is left untouched.
void SolveNormalEquations(ManyVariablesState& mv, NormalVector b, int m, std::array<Real48, MaxUnknowns + 1>& x) {
    NormalMatrix& a = NormalA;
    std::array<int, MaxUnknowns + 1> p{};
    // p[k] names the unknown that column k currently stands for; it follows each column exchange
    // so that the solution can be put back in order.
    for (int i = 1; i <= m; ++i) p[Z(i)] = i;
    Singular = false;
    for (int k = 1; k <= m - 1; ++k) {
        int pr = k, pc = k;
        long double largest = std::fabs(static_cast<long double>(a[Z(k)][Z(k)]));
        for (int i = k; i <= m; ++i)
            for (int j = k; j <= m; ++j)
                if (std::fabs(static_cast<long double>(a[Z(i)][Z(j)])) > largest) {
                    largest = std::fabs(static_cast<long double>(a[Z(i)][Z(j)]));
                    pr = i;
                    pc = j;
                }
        std::swap(p[Z(k)], p[Z(pc)]);
        // Columns are exchanged over all rows, because back substitution still reads the finished
        // rows above k. For rows it is enough to start at column k, as entries left of it are not
        // read again; b must move along with its row.
        if (pc != k)
            for (int i = 1; i <= m; ++i) std::swap(a[Z(i)][Z(k)], a[Z(i)][Z(pc)]);
        if (pr != k) {
            for (int j = k; j <= m; ++j) std::swap(a[Z(k)][Z(j)], a[Z(pr)][Z(j)]);
            std::swap(b[Z(k)], b[Z(pr)]);
        }
        // A remaining block that is all but zero is singular: no division by its pivot.
        if (largest < PivotLimit) {
            mv.EvalFailed = true;
            Singular = true;
            return;
        }
        for (int i = k + 1; i <= m; ++i) {
            const long double factor = static_cast<long double>(a[Z(i)][Z(k)]) / static_cast<long double>(a[Z(k)][Z(k)]);
            b[Z(i)] = b[Z(i)] - factor * b[Z(k)];
            // The entries below the pivot are not set to zero, since back substitution reads just
            // the part above the diagonal.
            for (int j = k + 1; j <= m; ++j) a[Z(i)][Z(j)] = a[Z(i)][Z(j)] - factor * a[Z(k)][Z(j)];
        }
    }
    // The elimination loop ends at m - 1, so the last pivot needs its own test before the
    // division. With m = 1 this is the only test.
    if (std::fabs(static_cast<long double>(a[Z(m)][Z(m)])) < PivotLimit) {
        mv.EvalFailed = true;
        Singular = true;
        return;
    }
    std::array<Real48, MaxUnknowns + 1> solved{};
    solved[Z(m)] = b[Z(m)] / a[Z(m)][Z(m)];
    // Solves from the last row upwards, each row using the values already found to its right.
    for (int i = m - 1; i >= 1; --i) {
        long double s = b[Z(i)];
        for (int j = i + 1; j <= m; ++j) s -= a[Z(i)][Z(j)] * solved[Z(j)];
        solved[Z(i)] = s / a[Z(i)][Z(i)];
    }
    // Undoes the column exchanges. The functions 1 and x with the points (1,3), (2,5), (3,7) give
    // the matrix 3 6 / 6 14 and the right side 15, 34. The pivot 14 exchanges the columns, so p is
    // 2, 1 and solved is 2, 1; that puts 1 in x[1] and 2 in x[2], which is y = 1 + 2*x.
    for (int i = 1; i <= m; ++i) x[Z(p[Z(i)])] = solved[Z(i)];
}

bool BuildAndSolveNormalEquations(ManyVariablesState& mv) {
    const int m = mv.LinearFit;
    const int n = mv.PointCount;
    NormalVector b{};
    for (int i = 1; i <= m; ++i) {
        long double s = 0;
        for (int k = 1; k <= n; ++k) {
            // f(y) has to be evaluated first, because it uses X for the measured y. Z keeps the
            // result while X takes the measured x for the function on the next lines.
            VarValues[VarIndex('Z')] = TransformedY(mv, mv.PointY[Z(k)]);
            VarValues[VarIndex('X')] = mv.PointX[Z(k)];
            s += EvaluateCode(mv.LinearStatementCode[Z(i)]) * static_cast<long double>(VarValues[VarIndex('Z')]);
        }
        b[Z(i)] = s;
        mv.ExploreStep[Z(i)] = s;
        // The sum of fi*fj is the same in either order, so just j >= i is computed and mirrored:
        // 36 sums instead of 64 for m = 8.
        for (int j = i; j <= m; ++j) {
            long double t = 0;
            for (int k = 1; k <= n; ++k) {
                VarValues[VarIndex('X')] = mv.PointX[Z(k)];
                const long double fi = EvaluateCode(mv.LinearStatementCode[Z(i)]);
                t += fi * EvaluateCode(mv.LinearStatementCode[Z(j)]);
            }
            NormalA[Z(i)][Z(j)] = t;
            NormalA[Z(j)][Z(i)] = t;
        }
    }
    SolveNormalEquations(mv, b, m, mv.ParamVector);
    return !Singular;
}

void FitLinearStatement(ManyVariablesState& mv) {
    BuildAndSolveNormalEquations(mv);
    mv.ResultsExist = true;
    // EvalFailed is not cleared here; the caller does that beforehand, otherwise an old failure
    // would suppress the display of a good fit.
    if (!mv.EvalFailed) {
        // The count takes over the number of fitted terms before the objective and the display
        // work on the new coefficients.
        mv.UnknownCount = mv.LinearFit;
        mv.BestValue = ObjectiveValue(mv);
        ClrScr();
        ShowActualFunction(mv);
        ShowCurrentValues(mv);
    }
    if (Singular) {
        TextColor(4);
        WriteLine();
        WriteLine(" Your statement is unsuitable (collinearity)!");
        WriteText("\x07");
        TextColor(1);
        PressAnyKey();
    }
}

void BuildLinearModelText(ManyVariablesState& mv, int m) {
    // Must run while LinearStatement[0] still contains y, since that text is shown as the left
    // side of the model.
    mv.ModelText[4] = mv.LinearStatement[0] + "= ";
    mv.FunctionText.clear();
    for (int i = 1; i <= m; ++i) {
        std::string term;
        if (i >= 2) term = "+";
        term += CoefficientLetters[Z(i - 1)];
        const std::string& f = mv.LinearStatement[Z(i)];
        // A constant function contributes its coefficient alone, and a sum is bracketed so that
        // the coefficient multiplies all of it. The functions 1, x and x-1 give "u+v*x+w*(x-1)";
        // without brackets the last term would read w*x-1.
        if (f != "1") {
            term += "*";
            term += f.find_first_of("+-") != std::string::npos ? "(" + f + ")" : f;
        }
        mv.ModelText[4] += term;
        mv.FunctionText += term;
    }
}

void EnterLinearStatement(ManyVariablesState& mv) {
    mv.EvalFailed = false;
    // With these menu results the stored statement is fitted to the present points without asking.
    // This uses the codes compiled by an earlier entry.
    if (MenuResult == 1 || MenuResult == 5) {
        FitLinearStatement(mv);
        MenuResult = 6;
        return;
    }
    ClrScr();
    WriteLine();
    mv.UnknownLetters = CoefficientLetters;
    WriteLine(" Your statement may have the following form:");
    WriteLine();
    WriteLine(" f(y)=u*f1(x)+v*f2(x)+w*f3(x)+z*f4(x)+p*f5(x)+q*f6(x)+s*f7(x)+t*f8(x)");
    WriteLine(" (u,v,w,z,p,q,s,t are the (max.8) regression coefficients)");
    WriteLine();
    WriteLine(" Each function can have up to 10 characters.");
    WriteLine(" Pay attention to the condition  i<>j ==> fi<>fj !");
    WriteLine();
    WriteText(" How many regression coefficients? ");
    if (mv.PointCount < 8) WriteText("(max." + std::to_string(mv.PointCount) + ")");
    WriteText("? ");
    int m = mv.LinearFit;
    // There may be no more coefficients than points, because the normal matrix would then be
    // singular; five points allow at most five.
    ReadIntegerInRange(m, 1, mv.PointCount < 8 ? mv.PointCount : 8);
    if (InputAborted) {
        ClrScr();
        return;
    }
    mv.LinearFit = static_cast<int16_t>(m);
    mv.PatternImproved = false;
    mv.FunctionText.clear();
    // An earlier entry left f(y) rewritten in the letter X, so the dialog starts again from plain
    // y.
    mv.LinearStatement[0] = "y";
    mv.ModelText[4].clear();
    // From here the old fit no longer belongs to the statement, so an entry broken off below
    // leaves no results to show.
    mv.ResultsExist = false;
    for (;;) {
        for (int i = 0; i <= m; ++i) {
            do {
                WriteText(i == 0 ? " f(y)= " : " f" + std::to_string(i) + "(x)= ");
                EditFormulaLine(mv.LinearStatement[Z(i)]);
                if (mv.LinearStatement[Z(i)].empty()) {
                    ClrScr();
                    InputAborted = true;
                    return;
                }
                // While it is being entered, f(y) may use just Y and the other functions just X.
                mv.PatternImproved = CompileFormula(i == 0 ? "Y" : "X", mv.LinearStatement[Z(i)],
                                                    mv.LinearStatementCode[Z(i)]);
                if (mv.PatternImproved) WriteLine(ErrorText);
            } while (mv.PatternImproved);
        }
        bool equal = false;
        // The comparison is by text. "x" and "2*x" pass although they are dependent; such pairs
        // are left to the pivot test of the solver.
        for (int i = 1; i <= m && !equal; ++i)
            for (int j = i + 1; j <= m; ++j)
                if (mv.LinearStatement[Z(i)] == mv.LinearStatement[Z(j)]) equal = true;
        BuildLinearModelText(mv, m);
        if (equal) {
            WriteLine(" The condition  i<>j ==> fi<>fj  is not satisfied!");
            continue;
        }
        // The joined model must fit the 255 characters of a formula; a longer one is asked again.
        if (mv.FunctionText.size() > 255) {
            WriteLine(" The statement is too long!");
            continue;
        }
        break;
    }
    mv.UnknownLetters = "x" + CoefficientLetters;
    // TransformedY supplies its argument in X, so f(y) is rewritten and compiled again. This must
    // come before the statistics, which already evaluate it.
    mv.LinearStatement[0] = InLetterX(mv.LinearStatement[0]);
    EvalError = CompileFormula("X", mv.LinearStatement[0], mv.LinearStatementCode[0]);
    const bool modelFaulty = CompileFormula(mv.UnknownLetters, mv.FunctionText, mv.FunctionCode);
    EvalError = EvalError || modelFaulty;
    ComputeDataStatistics(mv);
    FitLinearStatement(mv);
}

void MarkDataPoint(int column, int row) {
    // Fills a square of 7 by 7 pixels centred on the point.
    for (int c = column - 3; c <= column + 3; ++c)
        for (int r = row - 3; r <= row + 3; ++r) PutPixel(c, r, 1);
}

void PlotDataAndFit(ManyVariablesState& mv) {
    GraphWindowRanges& g = GraphWindow;
    long double xMin = mv.PointX[1], xMax = xMin;
    // yMax starts above yMin so that data of equal height still leave a y range to divide by.
    long double yMin = mv.PointCount > 0 ? PlotValue(mv, 1) : 0.0L, yMax = yMin + FlatRangeWidening(yMin, 0.1L);
    for (int i = 2; i <= mv.PointCount; ++i) {
        const long double x = mv.PointX[Z(i)], v = PlotValue(mv, i);
        if (x < xMin) xMin = x;
        if (x > xMax) xMax = x;
        if (v < yMin) yMin = v;
        if (v > yMax) yMax = v;
    }
    // Points edited to one x would give an empty x range: it is opened by 1 on each side (more
    // beside a large x, so that the stored ends stay apart).
    const long double w = xMax > xMin ? (xMax - xMin) / 10 : FlatRangeWidening(xMin, 1.0L);
    g.GraphXMin = xMin - w;
    g.GraphXMax = xMax + w;
    g.GraphYMin = yMin;
    g.GraphYMax = yMax;
    OpenGraph();
    bool first = true;
    for (;;) {
        if (!first) DrawGraphFrame();
        first = false;
        // The window is read anew on each pass, so that a redraw uses the ranges in force after
        // moving or zooming.
        const long double gxMin = g.GraphXMin, gyMin = g.GraphYMin;
        const long double wx = g.GraphWidthX, wy = g.GraphWidthY;
        SetTextStyle(0, 0, 1);
        SetColor(2);
        if (mv.ResultsExist) OutTextXY(150, 15, mv.ModelText[mv.ModelKind <= 4 ? mv.ModelKind : 4]);
        else OutTextXY(280, 15, "DATA");
        for (int i = 1; i <= mv.PointCount; ++i) {
            // The plot area spans columns 50 to 550 and rows 450 up to 50. With gxMin = -1 and wx
            // = 12, x = 5 falls on 50 + 500*6/12 = 300. Rows count downwards, hence the
            // subtraction.
            const long double column = 50 + 500 * (static_cast<long double>(mv.PointX[Z(i)]) - gxMin) / wx;
            const long double row = 450 - 400 * (PlotValue(mv, i) - gyMin) / wy;
            // Tested before the conversion to int, which a far-off point could overflow after
            // zooming.
            if (column > 0 && column < 640 && row > 0 && row < 480)
                MarkDataPoint(static_cast<int>(Round(column)), static_cast<int>(Round(row)));
        }
        if (mv.ResultsExist) {
            SetLineStyle(0, 0, 3);
            bool valid1 = false, valid2 = false;  // columns c - 1 and c - 2
            int previousRow = 0;
            for (int c = 50; c <= 550; ++c) {
                const long double x = gxMin + (c - 50) * wx / 500;
                // Cleared for each column, so that a failure at one x does not blank the rest of
                // the curve.
                mv.EvalFailed = false;
                const long double y = RegressionModelValue(mv, x);
                const long double rowValue = 450 - 400 * (y - gyMin) / wy;
                const bool valid = !mv.EvalFailed && rowValue >= 21 && rowValue <= 478;
                const int row = valid ? static_cast<int>(Round(rowValue)) : 0;
                // A segment needs three valid columns in a row, so the curve starts with the line
                // from 51 to 52. A failed or off-screen column breaks the curve instead of being
                // bridged.
                if (valid && valid1 && valid2) Line(c - 1, previousRow, c, row);
                valid2 = valid1;
                valid1 = valid;
                previousRow = row;
            }
            SetLineStyle(0, 0, 1);
        }
        SetViewPort(584, 451, 639, 469, true);
        SetColor(6);
        OutTextXY(0, 0, "g grid");
        SetColor(1);
        OutTextXY(0, 10, "mouse");
        SetViewPort(0, 0, 639, 479, true);
        MoveZoomGraph();
        // The legend is painted over after the key, in the same small viewport; the full viewport
        // is then restored for the next drawing.
        SetViewPort(584, 451, 639, 469, true);
        SetFillStyle(1, 15);
        Bar(0, 0, 55, 18);
        SetViewPort(0, 0, 639, 479, true);
        // The grid key toggles the grid and redraws, move and zoom keys just redraw, and another
        // key ends the loop.
        if (KeyChar == 'G') {
            GridOn = !GridOn;
            continue;
        }
        if (IsMoveOrZoomKey(KeyChar)) continue;
        break;
    }
    WaitForKeyOrClick();
    RestoreCrtMode();
    SetScreenColors(4, 1, 15, true);
    // Failures at single columns of the curve must not be taken later for a failed fit.
    mv.EvalFailed = false;
}
