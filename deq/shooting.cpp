// Shooting for the boundary-value problem of second order: the start slope in row 0 is varied
// until the end value of the integration meets Yend within the tolerance.
#include "deq/shooting.h"
#include <algorithm>
#include <cmath>
#include "deq/deq_program.h"
#include "deq/runge_kutta.h"
#include "platform/console.h"
#include "shell/value_input.h"

namespace {

long double EndValue() { return TableValue(StepCount, 1); }

// Runs the initial-value problem with slope s; false when the run stopped early.
bool RunWithSlope(long double s, long double& end) {
    TableValue(0, 2) = s;
    IntegrateProblem();
    if (RunStopped) return false;
    end = EndValue();
    return true;
}

void ReportNoSolution() {
    ResultsValid = false;
    if (NumericalChoice == 3) return;  // from the plot: silently
    WriteLine();
    TextColor(4);
    WriteText(" No solution!");
    WriteLine();
    WriteLine();
    TextColor(1);
    PressAnyKey();
}

}  // namespace

bool ResponseDetermined(long double s0, long double e0, long double s1, long double e1) {
    // The rounding of the table: every row is stored as a six-byte real, so each step may move
    // the end value by about one unit of the largest value of the run.
    long double largest = std::fabs(e0);
    for (int r = 0; r <= StepCount; ++r) largest = std::max(largest, std::fabs(TableValue(r, 1)));
    const long double rounding = (StepCount + 1) * std::ldexp(largest, -39);
    if (std::fabs(e1 - e0) <= rounding) return false;

    // The same two runs with the step halved: the constant step, or with step control both the
    // largest step and the error bound (a fourth-order step errs like h^5).
    const int steps = StepCount;
    const Real48 tolerance = Tolerance;
    if (2 * steps + 6 > RowCapacity(EquationCount)) return true;  // no room: the step is small
    StepCount = 2 * steps;
    if (StepMethod != 1) Tolerance = static_cast<long double>(tolerance) / 32;
    long double f0 = 0, f1 = 0;
    bool finer = RunWithSlope(s0, f0);
    StepCount = 2 * steps;  // step control leaves the number of its rows
    finer = finer && RunWithSlope(s1, f1);
    StepCount = steps;
    Tolerance = tolerance;
    if (!finer) return true;
    const long double response = (e1 - e0) / (s1 - s0);
    const long double finerResponse = (f1 - f0) / (s1 - s0);
    return std::fabs(response) > ResponseAccuracy * std::fabs(response - finerResponse);
}

void ShootBoundaryValue() {
    if (RunStopped) {
        ReportNoSolution();
        return;
    }
    const long double T = Tolerance;
    const long double yEnd = YEnd;
    long double s = TableValue(0, 2);
    long double E = EndValue();
    long double F0 = E - yEnd;
    if (std::fabs(F0) < T) return;
    long double s0 = s, E0 = E, F1 = 0;
    int passes = 0;
    bool shift = true;
    for (;;) {
        if (shift) s = F0 > 0 ? s - 1 : s + 1;  // step 3
        // Step 4: a run, and once a secant step.
        if (!RunWithSlope(s, E)) return ReportNoSolution();
        F1 = E - yEnd;
        if (std::fabs(F1) < T) return;
        if (passes == 0 && F0 != F1) {
            if (!ResponseDetermined(s0, E0, s, E)) return ReportNoSolution();
            s = (s * F0 - s0 * F1) / (F0 - F1);
            if (!RunWithSlope(s, E)) return ReportNoSolution();
            F1 = E - yEnd;
            if (std::fabs(F1) < T) return;
        }
        if (F0 * F1 < 0) break;  // bracketed
        if (++passes >= 10) return ReportNoSolution();
        if (F0 == F1) {
            shift = true;
            continue;
        }
        const long double delta = s0 - s;
        const long double m = (E0 - E) / delta;
        if (std::fabs(F1) > std::fabs(F0)) s = s0;
        s = F0 > 0 ? s - m * std::fabs(delta) : s + m * std::fabs(delta);
        shift = false;
    }
    // Regula falsi between A (the current slope) and B (the first one).
    long double sA = s, EA = E, sB = s0, EB = E0;
    for (;;) {
        s = sB + (sA - sB) * (yEnd - EB) / (EA - EB);
        // A new slope that rounds to one of the ends makes no progress: the run would repeat.
        if (Real48(s).bytes == Real48(sA).bytes || Real48(s).bytes == Real48(sB).bytes)
            return ReportNoSolution();
        if (!RunWithSlope(s, E)) return ReportNoSolution();
        const long double F = E - yEnd;
        if (std::fabs(F) < T) return;
        if (F0 * F < 0) {
            sA = s;
            EA = E;
            F1 = F;
        } else if (F1 * F < 0) {
            sB = s;
            EB = E;
            F0 = F;
        } else {
            return ReportNoSolution();
        }
    }
}
