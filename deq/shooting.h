// Shooting for the boundary-value problem of second order: the start slope in row 0 is varied
// until the end value of the integration meets Yend within the tolerance.
#pragma once

// Expects a completed run for the current slope. Leaves the last run's table with the slope that
// solved the problem, or clears ResultsValid and reports " No solution!".
void ShootBoundaryValue();

// The end value must respond to the start slope: when a change of the slope by 1 moves y(Xend)
// by less than this fraction of |Xend - Xanf| (for y'' = 0 it moves by exactly |Xend - Xanf|),
// the slope that solves the problem runs away (y'' = -y on [0, pi]: only the integration error
// makes sin(pi) differ from 0), and the shooting reports that there is no solution.
constexpr long double MinSlopeResponse = 1e-4L;
// True when the end values E0 and E1 of the slopes s0 and s1 differ too little.
bool SlopeRunsAway(long double s0, long double e0, long double s1, long double e1);
