// Conjugate-gradient search of the chapter "Many variables": Polak-Ribiere directions, a restart
// along the negative gradient after n line searches, a line search that doubles and halves.
#pragma once
#include <array>

#include "chapters/manyvars/manyvars_state.h"

using GradientVector = std::array<long double, MaxUnknowns + 1>;

// The gradient of the objective at ParamVector into G 1..n (half the deviance's in regression);
// sets EvalFailed on a failure.
void EvaluateGradient(ManyVariablesState& mv, GradientVector& g);
// Runs the search from ParamVector until it converges (Improved false), fails (EvalFailed) or is
// stopped by M or U (Improved still set).
void ConjugateGradientSearch(ManyVariablesState& mv);
