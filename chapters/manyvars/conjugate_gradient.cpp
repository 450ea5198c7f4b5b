// Conjugate-gradient search of the chapter "Many variables".
#include "chapters/manyvars/conjugate_gradient.h"

#include <cmath>

#include "chapters/manyvars/minimiser.h"
#include "formula/evaluator.h"
#include "platform/keyboard.h"
#include "shell/value_input.h"

namespace {

// An expansion along a direction on which the objective stays equal would never end; it stops
// after this many equal steps.
constexpr int MaxEqualSteps = 100;
// The step length never starts below this magnitude (the signed sum of the unknowns may be 0).
constexpr long double MinStartStep = 1e-5L;

// gg := sum of G k squared; false (EvalFailed) for an entry of 1e18 or more.
bool SquaredLength(ManyVariablesState& mv, const GradientVector& g, long double& gg) {
    gg = 0;
    for (int k = 1; k <= mv.UnknownCount; ++k) {
        if (std::fabs(g[static_cast<size_t>(k)]) >= 1e18L) {
            mv.EvalFailed = true;
            return false;
        }
        gg += g[static_cast<size_t>(k)] * g[static_cast<size_t>(k)];
    }
    return true;
}

}  // namespace

void EvaluateGradient(ManyVariablesState& mv, GradientVector& g) {
    const int n = mv.UnknownCount;
    BindUnknowns(mv);
    if (!mv.Regression) {
        for (int k = 1; k <= n; ++k) {
            g[static_cast<size_t>(k)] = EvaluateCode(mv.PartialCode[static_cast<size_t>(k)]);
            mv.EvalFailed = EvalError;
            if (EvalError) return;
        }
        return;
    }
    for (int k = 1; k <= n; ++k) g[static_cast<size_t>(k)] = 0;
    for (int i = 1; i <= mv.PointCount; ++i) {
        VarValues[VarIndex('X')] = mv.PointX[static_cast<size_t>(i)];
        const long double r = EvaluateCode(mv.FunctionCode) - static_cast<long double>(mv.PointY[static_cast<size_t>(i)]);
        if (!EvalError) {
            for (int k = 1; k <= n; ++k) {
                const long double d = EvaluateCode(mv.PartialCode[static_cast<size_t>(k)]);
                if (!EvalError && std::fabs(r) + std::fabs(d) < 1e18L) g[static_cast<size_t>(k)] += r * d;
                else mv.EvalFailed = true;
            }
        }
        if (EvalError) mv.EvalFailed = true;
        if (mv.EvalFailed) return;
    }
}

void ConjugateGradientSearch(ManyVariablesState& mv) {
    const int n = mv.UnknownCount;
    GradientVector g{}, gOld{}, h{}, pOld{};
    mv.Improved = true;
    mv.EvalFailed = false;
    int conjugateSteps = 0;
    long double gg = 0;
    EvaluateGradient(mv, g);
    if (mv.EvalFailed || !SquaredLength(mv, g, gg)) return;
    if (gg < 1e-6L) {
        mv.Improved = false;
        return;
    }
    for (int k = 1; k <= n; ++k) h[static_cast<size_t>(k)] = -g[static_cast<size_t>(k)];
    for (;;) {
        mv.BestValue = ObjectiveValue(mv);
        if (mv.EvalFailed) return;
        long double sum = 0, magnitudes = 0;
        for (int k = 1; k <= n; ++k) {
            sum += mv.ParamVector[static_cast<size_t>(k)];
            magnitudes += std::fabs(static_cast<long double>(mv.ParamVector[static_cast<size_t>(k)]));
        }
        // The first trial goes along the search direction: a negative or zero sum of the
        // unknowns would step against it or not at all.
        long double lambda = (0.1L / n) * sum;
        if (lambda <= 0) lambda = (0.1L / n) * magnitudes;
        if (lambda < MinStartStep) lambda = MinStartStep;
        // Expansion: doubles the step while the objective falls.
        int equalSteps = 0;
        for (;;) {
            for (int k = 1; k <= n; ++k) {
                pOld[static_cast<size_t>(k)] = mv.ParamVector[static_cast<size_t>(k)];
                mv.ParamVector[static_cast<size_t>(k)] =
                    mv.ParamVector[static_cast<size_t>(k)] + lambda * h[static_cast<size_t>(k)];
            }
            mv.TrialValue = ObjectiveValue(mv);
            if (mv.EvalFailed) return;
            if (mv.BestValue > mv.TrialValue) {
                mv.BestValue = mv.TrialValue;
                lambda *= 2;
                equalSteps = 0;
            } else if (mv.TrialValue > mv.BestValue || ++equalSteps >= MaxEqualSteps) {
                break;
            }
        }
        // Reduction: halves the step from the last base point.
        long double t = 0;
        do {
            lambda /= 2;
            for (int k = 1; k <= n; ++k)
                mv.ParamVector[static_cast<size_t>(k)] = pOld[static_cast<size_t>(k)] + lambda * h[static_cast<size_t>(k)];
            mv.TrialValue = ObjectiveValue(mv);
            t = mv.TrialValue;
            if (mv.EvalFailed) return;
            if (static_cast<long double>(mv.BestValue) > t) {
                for (int k = 1; k <= n; ++k) pOld[static_cast<size_t>(k)] = mv.ParamVector[static_cast<size_t>(k)];
            } else {
                for (int k = 1; k <= n; ++k) mv.ParamVector[static_cast<size_t>(k)] = pOld[static_cast<size_t>(k)];
            }
        } while (!(lambda < 1e-5L && !(t > static_cast<long double>(mv.BestValue))));
        gOld = g;
        EvaluateGradient(mv, g);
        if (mv.EvalFailed || !SquaredLength(mv, g, gg)) return;
        if (gg < 1e-6L) {
            mv.Improved = false;
            return;
        }
        if ((mv.Improved || mv.AutomaticStart) && KeyPressed()) {
            KeyChar = ReadKey();
            const unsigned char up = KeyChar >= 'a' && KeyChar <= 'z' ? KeyChar - 32 : KeyChar;
            if (IsStopKey(KeyChar) || up == 'U') return;
        }
        if (mv.IterationCount % 50 == 0) ShowCurrentValues(mv);
        ++mv.IterationCount;
        if (conjugateSteps == n - 1) {
            for (int k = 1; k <= n; ++k) h[static_cast<size_t>(k)] = -g[static_cast<size_t>(k)];
            conjugateSteps = 0;
        } else {
            long double num = 0, den = 0;
            for (int k = 1; k <= n; ++k) {
                num += g[static_cast<size_t>(k)] * (g[static_cast<size_t>(k)] - gOld[static_cast<size_t>(k)]);
                den += gOld[static_cast<size_t>(k)] * gOld[static_cast<size_t>(k)];
            }
            const long double beta = num / den;
            ++conjugateSteps;
            for (int k = 1; k <= n; ++k) h[static_cast<size_t>(k)] = -g[static_cast<size_t>(k)] + beta * h[static_cast<size_t>(k)];
        }
    }
}
