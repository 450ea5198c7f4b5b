// The classical Runge-Kutta method of 4th order over the result table, with constant steps or
// with step doubling and an error test, and the dialog of the step method.
#include "deq/runge_kutta.h"
#include <cmath>
#include "deq/deq_program.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Integrates the current problem as a first-order system, row by row in the result table.
// IntegrateProblem starts from row 0, which must be filled along with XStart, XEnd, StepCount and
// Tolerance, and lets RungeKuttaStep write the rows after it; a step takes four sets of
// derivatives from EvaluateRightSides, which picks the formulas by ProblemKind. EvalError links
// the layers: a failed formula or Esc raises it, the step returns false and the run is cut back to
// its last good row.
RightSidesFunction RightSidesOverride = nullptr;

namespace {

// Size of the local arrays of a step, so EquationCount must not exceed it; the variable letters
// YZUVW cover the same five components.
constexpr int MaxComponents = 5;

long double Value(const std::string& code) { return EvaluateCode(code); }

// Exact single equation in a comparison: y^(n) = f(x) - sum a_k y^(k).
bool ExactEquationRightSide(const long double* c, long double* d, int n) {
    // The components are y, y', ... up to y^(n-1), and the sum becomes the last derivative: for n
    // = 2 it is f - a_0*y - a_1*y'.
    long double sum = Value(ExactRightSideCodes[1]);
    for (int k = 0; k < n && !EvalError; ++k) {
        long double a = Value(ExactCoefficientCodes[1][k]);
        if (EvalError) break;
        if (std::fabs(c[n - 1]) >= 1e18L || std::fabs(a) >= 1e18L) {
            EvalError = true;
            break;
        }
        sum -= a * c[k];
    }
    d[n - 1] = sum;
    for (int k = 0; k + 1 < n; ++k) d[k] = c[k + 1];
    return !EvalError;
}

// Exact system in a comparison: y_i' = sum a_ij y_j + f_i(x).
bool ExactSystemRightSides(const long double* c, long double* d, int n) {
    for (int i = 1; i <= n; ++i) {
        long double sum = 0;
        for (int j = 1; j <= n; ++j) {
            long double a = Value(ExactCoefficientCodes[i][j]);
            if (EvalError) return false;
            sum += a * c[j - 1];
        }
        sum += Value(ExactRightSideCodes[i]);
        if (EvalError) return false;
        d[i - 1] = sum;
    }
    return true;
}

// Esc between the stages of a step breaks the run off.
void LookAtKeyboard() {
    if (KeyPressed()) {
        KeyChar = ReadKeyCode();
        if (KeyChar == KeyEsc) EvalError = true;
    }
}

void StopRun(int lastRow) {
    RunStopped = true;
    // A stop in the first step leaves just the start row, so the results are void; after later
    // stops the shortened table stays usable.
    StepCount = lastRow;
    if (StepCount == 0) ResultsValid = false;
}

}  // namespace

// The formulas read the state from the variables, which keep the values of the last stage
// afterwards. EvalError is cleared on the way in, so a caller must test it before the next call.
bool EvaluateRightSides(long double x, const long double* c, long double* d, int n) {
    if (RightSidesOverride) {
        EvalError = !RightSidesOverride(x, c, d, n);
        return !EvalError;
    }
    static const char letters[] = "YZUVW";
    for (int k = 0; k < n; ++k) SetVarValue(letters[k], c[k]);
    SetVarValue('X', x);
    EvalError = false;
    switch (ProblemKind) {
    case KindExactSystem:
        return ExactSystemRightSides(c, d, n);
    case KindInitialValue:
        if (PlotExactMode) return ExactEquationRightSide(c, d, n);
        d[n - 1] = Value(EquationCodes[5]);
        for (int k = 0; k + 1 < n; ++k) d[k] = c[k + 1];
        return !EvalError;
    case KindBoundaryValue:
        d[0] = GetVarValue('Z');
        d[1] = Value(EquationCodes[2]);
        return !EvalError;
    default:
        for (int k = 0; k < n; ++k) {
            d[k] = Value(EquationCodes[k + 1]);
            if (EvalError) return false;
        }
        return true;
    }
}

// Slopes are taken at the start, twice in the middle and at the end, and weighted 1:2:2:1. For y'
// = y, y = 1, h = 0.1 the k are 0.1, 0.105, 0.10525 and 0.110525, which gives 1.1051708.
bool RungeKuttaStep(int from, int to) {
    const int n = EquationCount;
    const long double x = TableValue(from, 0);
    const long double h = StepSize;
    long double c[MaxComponents], t[MaxComponents], d[MaxComponents];
    long double k1[MaxComponents], k2[MaxComponents], k3[MaxComponents], k4[MaxComponents];
    for (int k = 0; k < n; ++k) c[k] = TableValue(from, k + 1);

    bool ok = EvaluateRightSides(x, c, d, n);
    // The keyboard is looked at after the evaluation and tested at once, since the next evaluation
    // would clear the EvalError that Esc sets.
    LookAtKeyboard();
    if (!ok || EvalError) return false;
    for (int k = 0; k < n; ++k) {
        k1[k] = h * d[k];
        t[k] = c[k] + k1[k] / 2;
    }
    if (!EvaluateRightSides(x + h / 2, t, d, n)) return false;
    for (int k = 0; k < n; ++k) {
        k2[k] = h * d[k];
        t[k] = c[k] + k2[k] / 2;
    }
    if (!EvaluateRightSides(x + h / 2, t, d, n)) return false;
    for (int k = 0; k < n; ++k) {
        k3[k] = h * d[k];
        t[k] = c[k] + k3[k];
    }
    if (!EvaluateRightSides(x + h, t, d, n)) return false;
    for (int k = 0; k < n; ++k) k4[k] = h * d[k];

    TableValue(to, 0) = x + h;
    for (int k = 0; k < n; ++k)
        TableValue(to, k + 1) = c[k] + (k1[k] + 2 * k2[k] + 2 * k3[k] + k4[k]) / 6;
    return true;
}

void IntegrateProblem() {
    if (StepCount == 0 || InputAborted) return;
    const int n = EquationCount;
    RunStopped = false;
    ResultsValid = true;
    // Signed: an XEnd left of XStart gives a negative step, which is why the tests on step length
    // below use absolute values.
    StepSize = (static_cast<long double>(XEnd) - XStart) / StepCount;
    // Rows that really fit into the block; no run writes beyond them, whatever the dialog left.
    const int capacity = RowCapacity(n);
    RowLimit = capacity;
    int r = 0;

    if (StepMethod == 1) {
        while (r < StepCount) {
            ++r;
            if (r >= capacity || !RungeKuttaStep(r - 1, r)) {
                StopRun(r - 1);
                return;
            }
        }
        return;
    }

    const long double T = Tolerance;
    const long double length = std::fabs(static_cast<long double>(XEnd) - XStart);
    // The last step is shortened to end on Xend, so the run goes on until a row lies there (to
    // the rounding of the table's x); ending within T of Xend would cut a loose run short.
    const long double landing = 1e-9L * (length + std::fabs(static_cast<long double>(XEnd)));
    long double full[MaxComponents];
    for (;;) {
        ++r;
        // Row r + 1 is the workspace of the second half step and must fit into the block too.
        if (r > RowLimit - 5 || r + 1 >= capacity || !RungeKuttaStep(r - 1, r)) {
            StopRun(r - 1);
            return;
        }
        for (int k = 0; k < n; ++k) full[k] = TableValue(r, k + 1);
        long double err;
        for (;;) {
            StepSize = static_cast<long double>(StepSize) / 2;
            if (!RungeKuttaStep(r - 1, r) || std::fabs(static_cast<long double>(StepSize)) < 1e-12L) {
                StopRun(r - 1);
                return;
            }
            if (!RungeKuttaStep(r, r + 1)) {
                StopRun(r);
                return;
            }
            err = 0;
            for (int k = 0; k < n; ++k)
                err += std::fabs(full[k] - static_cast<long double>(TableValue(r + 1, k + 1)));
            // For a fourth-order method the full step and the two half steps differ by about 15
            // times (2^4 - 1) the error left in the half steps.
            if (err < 15 * T) break;
            // Row r holds one step of the present size, which is the full step of the next
            // halving: after 0.2 against 0.1 + 0.1 comes 0.1 against 0.05 + 0.05.
            for (int k = 0; k < n; ++k) full[k] = TableValue(r, k + 1);
        }
        // Accept the two half steps as one step.
        for (int k = 0; k <= n; ++k) TableValue(r, k) = TableValue(r + 1, k);
        long double h = 2 * static_cast<long double>(StepSize);
        // Doubling a step raises its error about 2^5 = 32 times, hence the stricter bound. The
        // length test keeps steps within length / StepCount: for length 1 and 50 steps, 0.005 may
        // become 0.01, but 0.01 stays.
        if (err < 15 * T / 32 && std::fabs(h) < length / (2.0L * StepCount)) h = 2 * h;
        const long double x = TableValue(r, 0);
        if (std::fabs((x - XEnd) / h) < 1) h = static_cast<long double>(XEnd) - x;
        StepSize = h;
        if (std::fabs(x - static_cast<long double>(XEnd)) <= landing) break;
    }
    // StepCount went in as the minimal number of steps and comes out as the number of rows, so a
    // repeated run has to set it again.
    StepCount = r;
}

void AskStepMethod() {
    if (StepCount == 0) return;
    StepMethodMenu(StepMethod);
    RowLimit = static_cast<int>(TableSize / (6 * (EquationCount + 1)));
    const int maxSteps = RowLimit - 6;
    WriteLine();
    const long double length = std::fabs(static_cast<long double>(XEnd) - XStart);
    bool aborted = false;
    if (StepMethod == 1) {
        WriteText(" Number of steps (max." + std::to_string(maxSteps) + ")? ");
        int steps = StepCount;
        ReadIntegerInRange(steps, 1, maxSteps);
        aborted = InputAborted;
        if (!aborted) {
            StepCount = steps;
            // Half a step serves as the tolerance, limited below to length / 50: for length 1, 50
            // steps give 0.01, while 10 steps give 0.05 and end at 0.02.
            Tolerance = length / 2 / StepCount;
        }
    } else if (StepMethod == 2) {
        WriteText(" Minimal number of steps (30..1000)? ");
        int steps = StepCount;
        ReadIntegerInRange(steps, 30, 1000);
        aborted = InputAborted;
        if (!aborted) {
            StepCount = steps;
            WriteText(" Give the maximum for the max.abs.total error, eg. 0.0001,");
            WriteLine();
            WriteText(" or 0 for max. precision: ");
            Real48 t = Tolerance;
            ReadConstantExpression(t);
            aborted = InputAborted;
            if (!aborted) Tolerance = t;
        }
    }
    SavedStepCount = StepCount;
    if (aborted || StepMethod == 3) {
        StepCount = 50;
        Tolerance = 0;
    }
    // An entry of 0 is raised here; with a zero tolerance the error test could not succeed and the
    // step would be halved until the run stops.
    if (static_cast<long double>(Tolerance) < length * 1e-8L) Tolerance = length * 1e-8L;
    if (static_cast<long double>(Tolerance) > length / 50) Tolerance = length / 50;
    if (StepMethod == 3) StepMethod = 2;
    // IntegrateProblem returns at once while InputAborted is set, so an Esc in the dialog must not
    // outlive it; the run goes on with the default settings.
    InputAborted = false;
    TextColor(4);
    WriteLine();
    WriteText(" Please wait!  ");
    TextColor(1);
    WriteText("(ESC = break off)");
}
