// Shared set-up of the exact-solution tests: a problem typed into the text tables, and enough
// keys in the buffer for every "press any key" the calculations ask for.
#pragma once
#include <string>
#include <vector>
#include "deq/constants.h"
#include "deq/deq_program.h"
#include "deq/general_solution.h"
#include "deq/linear_systems.h"
#include "deq/particular_solution.h"
#include "deq/right_side.h"
#include "formula/compiler.h"
#include "platform/events.h"
#include "shell/value_input.h"

inline void PushEnters(int count = 40) {
    for (int i = 0; i < count; ++i) PushKey('\r', 0);
}

// A clean start: no keys but the Enters, no parameters, not the plot's comparison.
inline void StartExactTest() {
    ClearKeyboard();
    PushEnters();
    PUsed = QUsed = ParamsUsed = false;
    SetVarValue('P', 0);
    SetVarValue('Q', 0);
    PlotExactMode = false;
}

inline std::string Compiled(const std::string& allowed, const std::string& text) {
    std::string code;
    CompileFormula(allowed, text, code);
    return code;
}

// y^(n) + a_(n-1) y^(n-1) + ... + a_0 y = f; coefficients listed a_0 first. Runs the analysis
// silently (the plot's recalculation) and leaves the general solution.
inline void SetUpEquation(const std::vector<std::string>& a, const std::string& f) {
    ProblemKind = KindExactEquation;
    EquationCount = static_cast<int>(a.size());
    for (int k = 0; k < EquationCount; ++k) {
        ExactCoefficientTexts[1][k] = a[k];
        ExactCoefficientCodes[1][k] = Compiled("PQ", a[k]);
    }
    ExactRightSideTexts[1] = f;
    ExactRightSideCodes[1] = Compiled("PQX", f);
    InputAborted = false;
    ExactChoice = 3;
    AnalyseRightSide(ExactRightSideCodes[1]);
}

// Rows of coefficients (of y, z, u) and the right sides of a system.
inline void SetUpSystem(const std::vector<std::vector<std::string>>& a, const std::vector<std::string>& f) {
    ProblemKind = KindExactSystem;
    EquationCount = static_cast<int>(a.size());
    for (int j = 1; j <= EquationCount; ++j) {
        for (int k = 1; k <= EquationCount; ++k) {
            ExactCoefficientTexts[j][k] = a[j - 1][k - 1];
            ExactCoefficientCodes[j][k] = Compiled("PQ", a[j - 1][k - 1]);
        }
        ExactRightSideTexts[j] = f[j - 1];
        ExactRightSideCodes[j] = Compiled("PQX", f[j - 1]);
    }
    ExactChoice = 3;
    SolveLinearDeqSystem(ExactCoefficientCodes, GeneralSolutionValid);
}

// Conditions typed as texts: Xanf and the start values (initial values).
inline void SetInitialValues(const std::string& x0, const std::vector<std::string>& values) {
    ValueTexts[-1] = x0;
    ValueCodes[-1] = Compiled("PQ", x0);
    for (size_t k = 0; k < values.size(); ++k) {
        ValueTexts[static_cast<int>(k) + 1] = values[k];
        ValueCodes[static_cast<int>(k) + 1] = Compiled("PQ", values[k]);
    }
}

inline void SetBoundaryPoints(const std::vector<std::pair<std::string, std::string>>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        BoundaryXTexts[i + 1] = points[i].first;
        BoundaryXCodes[i + 1] = Compiled("PQ", points[i].first);
        ValueTexts[static_cast<int>(i) + 1] = points[i].second;
        ValueCodes[static_cast<int>(i) + 1] = Compiled("PQ", points[i].second);
    }
}
