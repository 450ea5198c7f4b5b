// "Function values / limits": values or one-sided limits at typed points, pairs collected and
// exported with the roots, extrema and inflection points as a data-point file.
#include "chapters/functions/value_table.h"

#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/compiler.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Runs a dialogue that turns each typed point into a TableEntry, prints it in one or two lines and
// collects accepted pairs for a data file. EvaluateTableEntry gets values or limits from
// ComputeLimit, and the Entry functions derive the text and the offer to save from that result
// alone, apart from the kind and letter of the function in F. Pairs gather in V through Append.
// After Esc the user decides whether to keep them and whether to add the stored roots, extrema and
// inflection points before SaveValueTable writes them.
ValueTableState ValueTable;

namespace {

FunctionModel& F = TheFunction;
ValueTableState& V = ValueTable;

long double L(const Real48& r) { return static_cast<long double>(r); }

const std::string Infinity = "\xEC";

// A limit after "==> ": the number, or the infinity sign for the markers of +-infinity.
std::string LimitText(Real48 v) {
    // The markers are +-1e37, so a bound of 1.9e36 separates them from ordinary results with room
    // for rounding.
    if (std::fabs(L(v)) < 1.9e36L) return NumberToText(L(v));
    return L(v) < 0 ? "-" + Infinity : Infinity;
}

// "x= 3", "x ==> 1" or "x: ??" for one coordinate; right chooses the limit from the right.
std::string CoordinatePart(char name, const LimitOutcome& o, bool right) {
    const std::string n(1, name);
    // A coordinate defined at the point has a single value, so both the left and the right line
    // show it.
    if (!o.Undefined) return n + "= " + NumberToText(L(o.Value));
    const bool found = right ? o.RightFound : o.LeftFound;
    if (!found) return n + ": ??";
    return n + " ==> " + LimitText(right ? o.RightValue : o.Value);
}

void Append(Real48 x, Real48 y) {
    // When the table is full, further pairs are dropped without a message; this also limits
    // AppendResultPoints.
    if (V.SavedCount >= MaxSavedPairs) return;
    V.SavedPairs[V.SavedCount].X = x;
    V.SavedPairs[V.SavedCount].Y = y;
    ++V.SavedCount;
}

bool IsYes(unsigned char c) { return c == 'Y' || c == 'y'; }

// A key for a y/n question; the second byte of an extended key is dropped.
unsigned char ReadAnswer() {
    unsigned char c = ReadKey();
    if (c == 0) {
        ReadKey();
        c = 0;
    }
    KeyChar = c;
    return c;
}

}  // namespace

TableEntry EvaluateTableEntry(const std::string& text, long double v, bool atInfinity) {
    TableEntry e;
    e.Text = text;
    e.AtInfinity = atInfinity;
    // Has to be set before the ComputeLimit calls, which read it to choose between a point and
    // infinity.
    F.LimitAtInfinity = atInfinity;
    const bool minus = !text.empty() && text[0] == '-';
    // An empty derivative text means that no derivative is available. The empty code passed on
    // instead tells ComputeLimit to do without one.
    const FormulaCode yDerivative = F.YPrimeText.empty() ? FormulaCode() : F.YPrimeCode;
    if (!F.Parametric) {
        Var('X') = v;
        e.Y = ComputeLimit('X', F.YCode, yDerivative, minus);
        e.XValue = v;
    } else {
        const FormulaCode xDerivative = F.XPrimeText.empty() ? FormulaCode() : F.XPrimeCode;
        Var('T') = v;
        e.X = ComputeLimit('T', F.XCode, xDerivative, minus);
        F.XUndefinedAtPoint = e.X.Undefined;
        // The search for x may have left T at its last sample, as it does at infinity, so the
        // point is set again for y.
        Var('T') = v;
        e.Y = ComputeLimit('T', F.YCode, yDerivative, minus);
    }
    // A coordinate defined at the point cannot disagree. An undefined one needs both sides found
    // and less than 0.01 apart: two +inf markers agree, while +inf and -inf do not. At infinity
    // RightFound stays false, so this ends up false there and the line functions test AtInfinity
    // as well.
    e.SidesAgree = true;
    if (F.Parametric && e.X.Undefined)
        e.SidesAgree = e.X.LeftFound && e.X.RightFound && std::fabs(L(e.X.Value) - L(e.X.RightValue)) < 0.01L;
    if (e.Y.Undefined && e.SidesAgree)
        e.SidesAgree = e.Y.LeftFound && e.Y.RightFound && std::fabs(L(e.Y.Value) - L(e.Y.RightValue)) < 0.01L;
    // Rounding comes after the comparison of the sides, so it cannot influence SidesAgree.
    if (F.Parametric && e.X.Undefined) {
        e.X.Value = RoundValue(e.X.Value);
        e.X.RightValue = RoundValue(e.X.RightValue);
    }
    if (e.Y.Undefined) {
        e.Y.Value = RoundValue(e.Y.Value);
        e.Y.RightValue = RoundValue(e.Y.RightValue);
    }
    // For a curve the pair to save holds the computed x, not the typed parameter value.
    if (F.Parametric) e.XValue = e.X.Value;
    e.YValue = e.Y.Value;
    return e;
}

std::string EntryFirstLine(const TableEntry& e) {
    const char var = F.VarLetter;
    const bool xUndefined = F.Parametric && e.X.Undefined;
    std::string line(1, var);
    if (!e.AtInfinity && e.Y.Undefined && !e.Y.LeftFound && !e.Y.RightFound &&
        (!xUndefined || (!e.X.LeftFound && !e.X.RightFound))) {
        line += "= " + e.Text + ":";
        if (xUndefined) line += "  x: ??";
        return line + "  y: ??";
    }
    const bool oneSided = !e.AtInfinity && !e.SidesAgree;
    line += (xUndefined || e.Y.Undefined) ? " ==>" : "=";
    // A typed 0 is left out before the side mark. For 1/x at 0 the lines read "x ==> -0:" and "x
    // ==> +0:", whereas a pole at 2 gives "x ==> 2 -0:" and "x ==> 2 +0:".
    if (!(oneSided && e.Text == "0")) line += " " + e.Text;
    if (oneSided) line += " -0";
    line += ":";
    if (F.Parametric) line += "  " + CoordinatePart('x', e.X, false);
    line += "  " + CoordinatePart('y', e.Y, false);
    return line;
}

std::string EntrySecondLine(const TableEntry& e) {
    const bool firstCase = !e.AtInfinity && e.Y.Undefined && !e.Y.LeftFound && !e.Y.RightFound &&
                           (!(F.Parametric && e.X.Undefined) || (!e.X.LeftFound && !e.X.RightFound));
    if (firstCase || e.AtInfinity || e.SidesAgree) return "";
    std::string line = std::string(" ") + F.VarLetter + " ==>";
    if (e.Text != "0") line += " " + e.Text;
    line += " +0:";
    if (F.Parametric) line += "  " + CoordinatePart('x', e.X, true);
    line += "  " + CoordinatePart('y', e.Y, true);
    return line;
}

bool EntryOffersSave(const TableEntry& e) {
    // Infinite limits can agree on both sides, as for 1/x^2 at 0, so the size tests are needed to
    // keep the 1e37 markers out of the data file.
    return e.SidesAgree && !e.AtInfinity && std::fabs(L(e.XValue)) < 1e36L && std::fabs(L(e.YValue)) < 1.9e36L;
}

void AppendResultPoints() {
    // By definition a root has y = 0, so only its x is stored in the model.
    for (int i = 0; i < F.RootCount; ++i) Append(F.RootX[i], Real48(0));
    for (int i = 0; i < F.ExtremumCount; ++i) Append(F.ExtremumX[i], F.ExtremumY[i]);
    for (int i = 0; i < F.InflectionCount; ++i) Append(F.InflectionX[i], F.InflectionY[i]);
}

bool SaveValueTable() {
    CreateDataFile();
    // Esc in the file dialogue and a failed creation both end here, before anything is written.
    if (KeyChar == KeyEsc || FileResult != 0) return false;
    // Only the first SavedCount elements are filled; the rest of the array must not reach the
    // file.
    const std::vector<DataRecord> records(V.SavedPairs.begin(), V.SavedPairs.begin() + V.SavedCount);
    if (WriteDataFileRecords(records)) return true;
    // A write that fails (a full disk) is reported; the save is never shown as done.
    ReportUnwrittenFile();
    return false;
}

void TabulateValuesAndLimits() {
    // Every visit starts with an empty table; pairs from an earlier one are discarded.
    V = ValueTableState();
    TextColor(6);
    GotoXY(23, 2);
    WriteLine("FUNCTION VALUES AND LIMITS");
    GotoXY(32, 3);
    WriteText("Datafiles");
    TextColor(1);
    WriteFunctionHeader();
    if (ParamsUsed) {
        std::string line = " Parameter:";
        if (PUsed) line += " p=" + NumberToText(Var('P'));
        if (QUsed) line += " q=" + NumberToText(Var('Q'));
        WriteLine(line);
    }
    WriteLine(" You can save up to 80 function values.");
    WriteLine(std::string(" Please give the value or an expression for ") + F.VarLetter + " !     ");
    TextColor(4);
    WriteLine(" 00 = " + Infinity + "     ESC = End");
    TextColor(1);
    WriteLine();
    // Only parameters that the function uses may occur in a typed expression, since only these
    // have a meaningful value here.
    std::string allowed;
    if (PUsed) allowed += 'P';
    if (QUsed) allowed += 'Q';
    for (;;) {
        std::string text;
        FormulaCode code;
        int promptRow = 0;
        for (;;) {
            promptRow = WhereY();
            WriteText(std::string(" ") + F.VarLetter + "= ");
            ReadExpressionText(text);
            if (InputAborted) break;
            // A true result means that the text did not compile, so the prompt is repeated.
            // promptRow is read anew each time and marks the last attempt.
            if (!CompileFormula(allowed, text, code)) break;
        }
        if (InputAborted) break;
        // The replacement follows compilation, so "00" has passed as an ordinary number. From here
        // on the infinity sign in the text decides, and its leading minus gives the direction.
        if (text == "00") text = Infinity;
        if (text == "-00") text = "-" + Infinity;
        const bool atInfinity = text.find('\xEC') != std::string::npos;
        long double value = 0;
        if (!atInfinity) {
            value = EvaluateCode(code);
            if (EvalError) {
                WriteLine(" Not defined!");
                continue;
            }
        }
        // The result replaces the typed input, so the prompt row and all rows below it down to the
        // cursor are cleared first.
        const int resultRow = WhereY();
        GotoXY(2, promptRow);
        ClrEol();
        for (int row = promptRow + 1; row < resultRow; ++row) {
            GotoXY(1, row);
            ClrEol();
        }
        GotoXY(2, promptRow);
        TableEntry e = EvaluateTableEntry(text, value, atInfinity);
        WriteText(EntryFirstLine(e));
        const std::string second = EntrySecondLine(e);
        if (!second.empty()) {
            WriteLine();
            WriteText(second);
        }
        if (EntryOffersSave(e)) {
            WriteText("    Save x,y (y/n)?");
            unsigned char c = ReadAnswer();
            WriteLine();
            if (IsYes(c)) Append(e.XValue, e.YValue);
        } else {
            WriteLine();
        }
    }
    const int results = F.RootCount + F.ExtremumCount + F.InflectionCount;
    if (V.SavedCount + results <= 0) return;
    if (V.SavedCount > 0) {
        WriteText(" Save the saved data as a data file (y/n)?");
        // A no empties the collection but does not end the dialogue: the calculated points can
        // still be saved on their own, and the next question is worded accordingly.
        if (!IsYes(ReadAnswer())) V.SavedCount = 0;
        WriteLine();
    }
    if (results > 0) {
        WriteText(V.SavedCount > 0 ? " Include the calculated roots/extrema/inflection points"
                                   : " Save the calculated roots/extrema/inflection points as a data file");
        WriteText(" (y/n)?");
        if (IsYes(ReadAnswer())) AppendResultPoints();
        WriteLine();
    }
    // Zero here means that both questions were declined, so no file is created.
    if (V.SavedCount > 0) SaveValueTable();
}
