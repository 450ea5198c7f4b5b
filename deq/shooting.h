// Shooting for the boundary-value problem of second order: the start slope in row 0 is varied
// until the end value of the integration meets Yend within the tolerance.
#pragma once

// Expects a completed run for the current slope. Leaves the last run's table with the slope that
// solved the problem, or clears ResultsValid and reports " No solution!".
void ShootBoundaryValue();

// The end value must respond to the start slope by more than the integration's own error
// explains; otherwise the slope that would solve the problem runs away (y'' = -y on [0, pi]: only
// the integration error makes sin(pi) differ from 0) and there is no solution. The response
// (E1 - E0) / (s1 - s0) of two completed runs counts when it exceeds the rounding of the table
// and changes by less than 1 / ResponseAccuracy of itself when both runs are made again with the
// step halved. Those runs overwrite the table; StepCount and Tolerance are restored.
constexpr long double ResponseAccuracy = 4;
bool ResponseDetermined(long double s0, long double e0, long double s1, long double e1);
