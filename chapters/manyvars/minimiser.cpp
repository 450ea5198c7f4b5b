// Minimiser of the chapter "Many variables": objective, pattern search, driver, display and start
// values.
#include "chapters/manyvars/minimiser.h"

#include <cmath>
#include <string>

#include "chapters/manyvars/conjugate_gradient.h"
#include "chapters/manyvars/problem_input.h"
#include "formula/derive.h"
#include "formula/evaluator.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

// The variable values are shared by all formulas, so whatever is set here remains until the next
// write, also for other formula codes.
void SetVar(char letter, long double v) { VarValues[VarIndex(letter)] = v; }

// Accepts a letter in both cases, for example 'M' (77) and 'm' (77 + 32 = 109); upper must be a
// capital letter.
bool IsKey(unsigned char key, char upper) { return key == upper || key == upper + 32; }

constexpr unsigned char EscKey = 27;

// The unknowns whose letter follows "EXP(" in the typed text (case as typed).
bool FollowsExp(const ManyVariablesState& mv, char letter) {
    const std::string& t = mv.FunctionText;
    // Only the character directly after the bracket is compared: for the letter w, "EXP(w*x)"
    // matches but "EXP(-w*x)" does not. The search moves on by one so that later occurrences are
    // found too.
    for (size_t at = t.find("EXP("); at != std::string::npos; at = t.find("EXP(", at + 1))
        if (at + 4 < t.size() && t[at + 4] == letter) return true;
    return false;
}

// The gradient search needs the deviance: in SAD mode (also after " DEV ==> SAD ") it is not offered.
bool GradientAllowed(const ManyVariablesState& mv) { return mv.GradientPossible && !mv.SadMode; }

// The value is halved at least once and keeps its sign: 250 needs 15 halvings to reach about
// 0.0076, and 0.005 becomes 0.0025. RandomStartSearch uses it to keep factors in an exponent
// small.
void HalveBelowHundredth(Real48& v) {
    do v = static_cast<long double>(v) / 2;
    while (std::fabs(static_cast<long double>(v)) >= 0.01L);
}

}  // namespace

void BindUnknowns(const ManyVariablesState& mv) {
    // Value i goes to letter i of the fixed candidate list, not of UnknownLetters. The letters in
    // use must therefore be the first ones of that list, in order, or display and evaluation would
    // disagree.
    const std::string& letters = mv.Regression ? CoefficientLetters : FunctionLetters;
    // All eight letters are set, whatever UnknownCount is; subtracting 32 turns the small letter
    // into the capital one used for the lookup.
    for (int i = 1; i <= MaxUnknowns; ++i)
        SetVar(static_cast<char>(letters[static_cast<size_t>(i - 1)] - 32), mv.ParamVector[static_cast<size_t>(i)]);
}

long double RegressionModelValue(ManyVariablesState& mv, long double x) {
    SetVar('X', x);
    EvalError = false;
    long double y = 0;
    Real48 e;
    // The built-in models share the term e = v*exp(w*x). With u = 10, v = 2, w = -0.5 and x = 2 it
    // is 0.7358, which gives 10.736 for Mitscherlich, 20.87 for Gompertz and 5.761 for the
    // logistic function.
    if (mv.ModelKind >= ModelMitscherlich && mv.ModelKind <= ModelLogistic) {
        const long double u = mv.ParamVector[1], v = mv.ParamVector[2], w = mv.ParamVector[3];
        y = u;
        e = w * x;
        // An exponent above 80 counts as a failure instead of being computed; below -80 the
        // exponential is so small that 0 replaces it.
        if (static_cast<long double>(e) > 80) EvalError = true;
        else if (static_cast<long double>(e) < -80) e = 0.0L;
        else e = v * std::exp(static_cast<long double>(e));
        // Gompertz uses e as an exponent once more, so the same limit is checked again after the
        // multiplication by v.
        if (mv.ModelKind == ModelGompertz && static_cast<long double>(e) > 80) EvalError = true;
    }
    if (!EvalError) {
        const long double ev = e;
        switch (mv.ModelKind) {
        case ModelMitscherlich: y += ev; break;
        case ModelGompertz: y = ev < -80 ? 0.0L : y * std::exp(ev); break;
        case ModelLogistic:
            // A zero denominator counts as a failed evaluation, like an exponent above 80.
            if (ev + 1 == 0) EvalError = true;
            else y = y / (ev + 1);
            break;
        default:
            BindUnknowns(mv);
            SetVar('X', x);
            y = EvaluateCode(mv.FunctionCode);
            break;
        }
    }
    if (EvalError) {
        // The flag is only ever set here, not cleared, so one bad point marks the whole sum. The 0
        // returned is no model value; callers have to look at EvalError.
        mv.EvalFailed = true;
        return 0;
    }
    return y;
}

long double ObjectiveValue(ManyVariablesState& mv) {
    if (!mv.Regression) {
        BindUnknowns(mv);
        const long double f = EvaluateCode(mv.FunctionCode);
        // For a function or system the flag is overwritten by each evaluation. The regression path
        // below only sets it, so a caller who wants a fresh verdict must clear it first.
        mv.EvalFailed = EvalError;
        return f;
    }
    long double sum = 0;
    for (int i = 1; i <= mv.PointCount; ++i) {
        long double r = RegressionModelValue(mv, mv.PointX[static_cast<size_t>(i)]);
        bool failed = EvalError;
        if (mv.LinearFit == 0) {
            r -= mv.PointY[static_cast<size_t>(i)];
        } else {
            // With a linear statement the model is compared with f(y), not with y. The code of f
            // reads its argument from X, so the y value is placed there; the next point sets X
            // again.
            SetVar('X', mv.PointY[static_cast<size_t>(i)]);
            r -= EvaluateCode(mv.LinearStatementCode[0]);
            failed = failed || EvalError;
        }
        // A failed or huge difference adds nothing to the sum, so the sum means little once
        // EvalFailed is set. For differences 3 and -4 the deviance is 25 and the SAD 7.
        if (failed || std::fabs(r) >= 1e18L) mv.EvalFailed = true;
        else sum += mv.SadMode ? std::fabs(r) : r * r;
    }
    return sum;
}

void ExploratoryMoves(ManyVariablesState& mv) {
    const int n = mv.UnknownCount;
    // One round tries each unknown once in both directions. Without any gain the round is repeated
    // with half the steps, until the factor falls below 1e-30, after about 101 halvings from 2.
    // Improved then stays false and ends the search.
    do {
        mv.StepFactor = static_cast<long double>(mv.StepFactor) * 0.5L;
        Randomize();
        for (int i = 1; i <= n; ++i) {
            const long double p = mv.ParamVector[static_cast<size_t>(i)];
            // Steps are a fifth of the value, so large and small parameters move in proportion; a
            // parameter at 0 would never move that way and gets 0.1.
            mv.ExploreStep[static_cast<size_t>(i)] = p == 0 ? 0.1L : 0.2L * p;
        }
        mv.Improved = false;
        // The round starts at a random unknown and wraps around: for n = 3 and j = 2 the order is
        // 3, 1, 2. UnknownCount must be at least 1.
        int j = Random(n);
        for (int k = 1; k <= n; ++k) {
            if (++j > n) j -= n;
            const size_t s = static_cast<size_t>(j);
            mv.ExploreStep[s] = static_cast<long double>(mv.StepFactor) * mv.ExploreStep[s];
            const long double step = mv.ExploreStep[s];
            mv.ParamVector[s] = mv.ParamVector[s] + step;
            mv.TrialValue = ObjectiveValue(mv);
            // Zero is the default for an unknown that brings no gain, so PatternMove leaves it
            // where it is.
            mv.PatternStep[s] = 0.0L;
            if (mv.BestValue > mv.TrialValue) {
                mv.BestValue = mv.TrialValue;
                mv.Improved = true;
                mv.PatternStep[s] = step;
            } else {
                // The parameter stands at p + step, so taking off twice the step tests p - step.
                // If that fails as well, one step is added to return to p.
                mv.ParamVector[s] = mv.ParamVector[s] - 2 * step;
                mv.TrialValue = ObjectiveValue(mv);
                if (mv.BestValue > mv.TrialValue) {
                    mv.BestValue = mv.TrialValue;
                    mv.Improved = true;
                    // The sign records the direction that helped, which PatternMove then follows.
                    mv.PatternStep[s] = -step;
                } else {
                    mv.ParamVector[s] = mv.ParamVector[s] + step;
                }
            }
        }
    } while (!mv.Improved && static_cast<long double>(mv.StepFactor) >= 1e-30L);
}

void PatternMove(ManyVariablesState& mv) {
    const int n = mv.UnknownCount;
    for (;;) {
        mv.PatternImproved = false;
        ++mv.IterationCount;
        // The step found by the exploratory round is repeated for all unknowns at once. After each
        // gain it is doubled, so a step of 1 goes on with 1, 2, 4 until the objective no longer
        // falls.
        for (int i = 1; i <= n; ++i)
            mv.ParamVector[static_cast<size_t>(i)] =
                mv.ParamVector[static_cast<size_t>(i)] + mv.PatternStep[static_cast<size_t>(i)];
        mv.TrialValue = ObjectiveValue(mv);
        if (mv.BestValue > mv.TrialValue) {
            mv.BestValue = mv.TrialValue;
            mv.PatternImproved = true;
            for (int i = 1; i <= n; ++i)
                mv.PatternStep[static_cast<size_t>(i)] = 2 * mv.PatternStep[static_cast<size_t>(i)];
        } else {
            // The last move brought no gain and is taken back, so the parameters again belong to
            // BestValue.
            for (int i = 1; i <= n; ++i)
                mv.ParamVector[static_cast<size_t>(i)] =
                    mv.ParamVector[static_cast<size_t>(i)] - mv.PatternStep[static_cast<size_t>(i)];
            // The raise offsets the halving at the start of the next exploratory round: 0.25
            // becomes 2.25 and is then used as 1.125. Without it the steps could only shrink.
            if (static_cast<long double>(mv.StepFactor) < 0.5L) mv.StepFactor = 9 * mv.StepFactor;
        }
        if (!mv.PatternImproved) return;
        // Only a function can fall without limit; a sum of squares or absolute differences stays
        // at 0 or above. Without this exit the doubling would go on endlessly.
        if (!mv.Regression && static_cast<long double>(mv.BestValue) <= UnboundedBelow) return;
    }
}

bool IsStopKey(unsigned char key) { return IsKey(key, 'M') || key == EscKey; }

void PatternSearchCore(ManyVariablesState& mv, bool pollKeys) {
    // Improved must be true on entry or nothing happens. It turns false when the search has
    // finished; after a stop key it normally stays true, which tells RunMinimisation that the
    // search was broken off.
    while (mv.Improved) {
        ExploratoryMoves(mv);
        ++mv.IterationCount;
        if (mv.EvalFailed) return;
        // KeyPressed is asked first because ReadKey would wait for a key. During an automatic
        // start a key also counts after a round without gain, so that the repeated starts can be
        // ended.
        if (pollKeys && (mv.Improved || mv.AutomaticStart) && KeyPressed()) {
            KeyChar = ReadKey();
            if (IsStopKey(KeyChar)) return;
            // The key stays in KeyChar, where RunMinimisation finds it and changes the method.
            if (IsKey(KeyChar, 'U') && GradientAllowed(mv)) return;
        }
        if (pollKeys && mv.IterationCount % 50 == 0) ShowCurrentValues(mv);
        if (mv.Improved) PatternMove(mv);
        // A value below the limit counts as minus infinity and ends the search as finished.
        if (static_cast<long double>(mv.BestValue) < UnboundedBelow) mv.Improved = false;
    }
}

void RunMinimisation(ManyVariablesState& mv) {
    // Each pass is one search with one method. Key "U" changes the method and starts the next pass
    // from the parameters reached so far.
    for (;;) {
        ClrScr();
        mv.EvalFailed = false;
        EvalError = false;
        mv.IterationCount = 0;
        // A neutral letter replaces the previous key, so an old "M" or Esc is not taken as a stop
        // of this run.
        KeyChar = 'A';
        Window(38, 4, 77, 15);
        TextBackground(2);
        TextColor(4);
        ClrScr();
        WriteLine();
        if (mv.Regression && !mv.SadMode) {
            WriteLine(" DEV = Deviance");
            WriteLine();
            WriteLine(" B   = Coefficient of determination");
        } else if (mv.Regression) {
            WriteLine(" SAD = Sum of abs.differences");
        }
        WriteLine();
        WriteLine(" Each 50. iteration is shown!");
        WriteLine();
        WriteLine(" Key \"M\":    Actual values and menu");
        WriteLine();
        // The gradient method may still be active from before a change to SAD or to another model;
        // it is switched off, and the run falls back to the pattern search.
        if (!GradientAllowed(mv)) mv.GradientActive = false;
        if (GradientAllowed(mv))
            WriteLine(std::string(" Key \"U\":    ") +
                      (mv.GradientActive ? "Gradient ==> Pattern" : "Pattern ==> Gradient"));
        ShowActualFunction(mv);
        if (mv.Regression) mv.ResultsExist = true;
        // The first exploratory round halves this factor, so it works with 1, which means steps of
        // 20 percent.
        mv.StepFactor = 2.0L;
        mv.Improved = true;
        // The value is formed anew because the parameters or the criterion may have changed since
        // BestValue was stored.
        mv.BestValue = ObjectiveValue(mv);
        if (mv.EvalFailed) {
            // No search runs in this case, so a waiting key is fetched here; it lets the user
            // leave the repeated automatic starts of ChooseStartValues.
            if (KeyPressed()) KeyChar = ReadKey();
        } else {
            ShowCurrentValues(mv);
            if (mv.GradientActive) ConjugateGradientSearch(mv);
            else PatternSearchCore(mv, true);
        }
        ShowCurrentValues(mv);
        const bool switchKey = IsKey(KeyChar, 'U') && GradientAllowed(mv);
        if (switchKey) mv.GradientActive = !mv.GradientActive;
        // The loop goes on only after a search that was left while still improving and without a
        // stop key, as with "U".
        if (mv.EvalFailed || IsStopKey(KeyChar) || !mv.Improved) return;
    }
}

void ShowCurrentValues(ManyVariablesState& mv) {
    if (mv.EvalFailed) {
        TextColor(4);
        WriteLine();
        WriteLine(" WARNING !!");
        WriteLine();
        WriteLine(" Values out of range!");
        TextColor(1);
        return;
    }
    // BestValue is replaced by a fresh evaluation, so the number shown fits the current parameters
    // and criterion, for example after a change between DEV and SAD.
    mv.BestValue = ObjectiveValue(mv);
    WriteLine();
    for (int i = 1; i <= mv.UnknownCount; ++i) {
        const long double p = mv.ParamVector[static_cast<size_t>(i)];
        WriteLine(std::string(" ") + UnknownLetter(mv, i) + "= " +
                  (mv.ChapterChoice < 3 ? FixedText(p, 10, 8) : FixedText(p, 7, 5)));
    }
    const long double best = mv.BestValue;
    if (mv.Regression && mv.SadMode) {
        WriteLine(" SAD=" + FixedText(best, 10, 8));
    } else if (mv.Regression) {
        if (mv.LinearFit > 0) WriteLine(" Deviance:");
        WriteLine(" DEV=" + FixedText(best, 10, 8));
        if (mv.LinearFit > 0) WriteLine(" Coefficient of determination:");
        // All y (or f(y)) equal leave B undefined: it is not formed by a division by 0.
        if (static_cast<long double>(mv.TotalSquares) != 0) {
            mv.Determination = 1 - best / static_cast<long double>(mv.TotalSquares);
            WriteLine(" B=  " + FixedText(mv.Determination, 10, 8));
        }
    } else {
        if (best < UnboundedBelow) WriteLine(" F ==> - \xEC");
        else WriteLine(" F= " + FixedText(best, 10, 8));
    }
    // During the search a large sum of squares is only an intermediate state. The message waits
    // until the search has ended or the user has stopped an automatic start.
    if (mv.EquationsMode && std::fabs(best) > SolvedLimit &&
        (!mv.Improved || (mv.AutomaticStart && IsStopKey(KeyChar))))
        WriteLine(" No solution found!");
}

void ShowActualFunction(ManyVariablesState& mv) {
    Window(36, 18, 79, 24);
    TextBackground(6);
    TextColor(0);
    ClrScr();
    WriteLine();
    WriteLine(mv.Regression ? "  Actual function:" : "  Function to minimize:");
    WriteLine();
    WriteLine("  " + mv.ModelText[mv.ModelKind <= 4 ? mv.ModelKind : 4]);
    TextBackground(15);
    TextColor(1);
    // The function text goes into the lower right panel; afterwards the left column is made active
    // and cleared, and the callers write their values there.
    Window(2, 1, 35, 25);
    ClrScr();
}

void RandomStartSearch(ManyVariablesState& mv) {
    const int n = mv.UnknownCount;
    int trials = 0;
    // The incoming BestValue is the bar a random start has to beat; it is kept because BestValue
    // itself falls with each accepted trial.
    const long double threshold = mv.BestValue;
    // PatternStep serves here as the store for the best trial. These small values between -0.15
    // and 0.15 are the start if no trial is accepted.
    for (int i = 1; i <= n; ++i) mv.PatternStep[static_cast<size_t>(i)] = (Random() - 0.5L) * 0.3L;
    for (;;) {
        ++trials;
        // Trial values lie between -250 and 250.
        for (int i = 1; i <= n; ++i) mv.ParamVector[static_cast<size_t>(i)] = (Random() - 0.5L) * 500;
        if (mv.ModelKind >= ModelMitscherlich && mv.ModelKind <= ModelLogistic) {
            // The third parameter is W in the exponent W*x of all three built-in models; at full
            // size it would soon pass the exponent limit of 80.
            HalveBelowHundredth(mv.ParamVector[3]);
        } else {
            for (int i = 1; i <= n; ++i)
                if (FollowsExp(mv, UnknownLetter(mv, i))) HalveBelowHundredth(mv.ParamVector[static_cast<size_t>(i)]);
        }
        // Each trial is judged by its own evaluation: a failure of an earlier trial does not
        // keep the later ones from being accepted.
        mv.EvalFailed = false;
        mv.TrialValue = ObjectiveValue(mv);
        if (!mv.EvalFailed && mv.BestValue > mv.TrialValue) {
            mv.BestValue = mv.TrialValue;
            for (int i = 1; i <= n; ++i) mv.PatternStep[static_cast<size_t>(i)] = mv.ParamVector[static_cast<size_t>(i)];
        }
        // At least 101 trials are made even if an early one is good; after that the first value
        // below the bar is enough. Without success the search ends after 401 trials.
        if (trials > 100 && static_cast<long double>(mv.BestValue) < threshold) break;
        if (trials > 400) break;
    }
    for (int i = 1; i <= MaxUnknowns; ++i) mv.ParamVector[static_cast<size_t>(i)] = mv.PatternStep[static_cast<size_t>(i)];
}

void ChooseStartValues(ManyVariablesState& mv) {
    WriteLine();
    // New start values always begin with the pattern search; "U" can change to the gradient later
    // if it is allowed.
    mv.GradientActive = false;
    WriteLine(" START VALUES:  Automatical choice  0");
    WriteLine("                Input               1");
    unsigned char key;
    do key = ReadKey();
    while (key != '0' && key != '1');
    KeyChar = key;
    mv.AutomaticStart = key == '0';
    for (;;) {
        Randomize();
        // In a deviance regression a start below TotalSquares is one with a B above 0. A function
        // or system has no such measure and uses the fixed bar 20000.
        mv.BestValue = mv.Regression ? static_cast<long double>(mv.TotalSquares) : 20000.0L;
        WriteLine();
        if (!mv.AutomaticStart) break;
        RandomStartSearch(mv);
        // The automatic way includes the minimisation itself, so callers must start one only when
        // AutomaticStart is false.
        RunMinimisation(mv);
        // A system is repeated from new random values until its sum of squares is small enough,
        // the other tasks only until a run ends without a failed evaluation. "M" or Esc ends both.
        const bool done = mv.EquationsMode
                              ? !mv.EvalFailed && static_cast<long double>(mv.BestValue) <= SolvedLimit
                              : !mv.EvalFailed;
        if (done || IsStopKey(KeyChar)) break;
    }
    if (KeyChar == '1') {
        WriteLine(mv.Regression ? " Start values for the regression coefficients:"
                                : " Start values for the independent variables:");
        for (int i = 1; i <= mv.UnknownCount; ++i) {
            do {
                WriteText(std::string(" ") + UnknownLetter(mv, i) + "= ");
                // The input works on a copy, so an abort leaves the old parameter unchanged; the
                // same unknown is then asked again.
                Real48 v = mv.ParamVector[static_cast<size_t>(i)];
                ReadConstantExpression(v);
                if (!InputAborted) mv.ParamVector[static_cast<size_t>(i)] = v;
            } while (InputAborted);
        }
    }
}

void StartMinimisation(ManyVariablesState& mv) {
    // Cleared first, so derivatives of an earlier function cannot offer the gradient method for a
    // new one.
    mv.GradientPossible = false;
    // The gradient needs a typed formula and the deviance. Built-in models, SAD fits and functions
    // that could not be derived keep to the pattern search.
    if (!mv.SadMode && mv.ModelKind == ModelTyped) {
        DerivePartials(mv);
        if (!DeriveFailed) mv.GradientPossible = true;
    }
    ChooseStartValues(mv);
    if (!mv.AutomaticStart) RunMinimisation(mv);
}
