// Shooting for the boundary-value problem of second order: the start slope in row 0 is varied
// until the end value of the integration meets Yend within the tolerance.
#include "deq/shooting.h"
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

bool SlopeRunsAway(long double s0, long double e0, long double s1, long double e1) {
    const long double length = std::fabs(static_cast<long double>(XEnd) - XStart);
    return std::fabs(e1 - e0) < MinSlopeResponse * length * std::fabs(s1 - s0);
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
            if (SlopeRunsAway(s0, E0, s, E)) return ReportNoSolution();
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
