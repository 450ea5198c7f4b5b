// The exact solutions against sympy: each equation or system of exact_fixture.txt (written by
// make_exact_fixture.py) is solved by the exact flow, and its constants from the initial or
// boundary values and its values at a few points are compared with sympy's solution.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deq/exact_problem.h"
#include "deq/exact_solution.h"
#include "exact_fixture.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

struct ReferenceCase {
    bool system = false;
    std::string name;
    double tolerance = 0;
    std::vector<std::vector<std::string>> coefficients;  // a0..a(n-1), or the matrix rows
    std::vector<std::string> rightSides;
    bool boundary = false;
    std::vector<std::string> conditions;  // x0 and the start values, or "x,y" per point
    std::vector<double> constants;         // empty for a system
    std::vector<std::pair<double, std::vector<double>>> values;
};

std::vector<ReferenceCase> ReadReferenceCases() {
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/exact_fixture.txt");
    std::vector<ReferenceCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '|');
        if (f.size() != 9) continue;
        ReferenceCase c;
        c.system = f[0] == "sys";
        c.name = f[1];
        c.tolerance = std::stod(f[2]);
        for (const std::string& row : Split(f[3], ';')) c.coefficients.push_back(Split(row, ','));
        c.rightSides = c.system ? Split(f[4], ';') : std::vector<std::string>{f[4]};
        c.boundary = f[5] == "bound";
        c.conditions = Split(f[6], ';');
        if (f[7] != "-")
            for (const std::string& v : Split(f[7], ';')) c.constants.push_back(std::stod(v));
        for (const std::string& point : Split(f[8], ';')) {
            const size_t colon = point.find(':');
            std::vector<double> ys;
            for (const std::string& v : Split(point.substr(colon + 1), ',')) ys.push_back(std::stod(v));
            c.values.push_back({std::stod(point.substr(0, colon)), ys});
        }
        cases.push_back(c);
    }
    return cases;
}

class ExactReference : public ::testing::Test {
protected:
    void SetUp() override {
        StartExactTest();
    }
    void TearDown() override { ClearKeyboard(); }
};

// Sets the problem up as the entry form and the constants dialogs would.
void Solve(const ReferenceCase& c) {
    if (c.system) {
        SetUpSystem(c.coefficients, c.rightSides);
    } else {
        std::vector<std::string> a;
        for (const auto& row : c.coefficients) a.push_back(row[0]);
        SetUpEquation(a, c.rightSides[0]);
    }
    ASSERT_TRUE(GeneralSolutionValid);
    ExactChoice = 3;  // silently, as the plot's recalculation
    if (c.boundary) {
        std::vector<std::pair<std::string, std::string>> points;
        for (const std::string& p : c.conditions) {
            const std::vector<std::string> xy = Split(p, ',');
            points.push_back({xy[0], xy[1]});
        }
        ProblemKind = KindBoundaryValue;
        SetBoundaryPoints(points);
        SetUpConstantsFromPoints();
    } else {
        SetInitialValues(c.conditions[0], std::vector<std::string>(c.conditions.begin() + 1, c.conditions.end()));
        if (c.system) {
            SetUpConstantsFromPoints();
        } else {
            ProblemKind = KindInitialValue;
            SetUpConstantsFromInitialValues();
        }
    }
    ASSERT_TRUE(ResultsValid);
}

TEST_F(ExactReference, SolutionsAndConstantsAgreeWithSympy) {
    const std::vector<ReferenceCase> cases = ReadReferenceCases();
    ASSERT_GE(cases.size(), 20u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Solve(c);
        if (HasFatalFailure()) return;
        for (size_t k = 0; k < c.constants.size(); ++k)
            EXPECT_NEAR(static_cast<double>(ConstantValues[static_cast<int>(k) + 1]), c.constants[k],
                        c.tolerance * (1 + std::fabs(c.constants[k])))
                << "C" << k + 1;
        for (const auto& [x, ys] : c.values) {
            for (size_t k = 0; k < ys.size(); ++k) {
                const long double v = ExactSolutionValue(static_cast<int>(k) + 1, x);
                ASSERT_FALSE(EvalError) << "x = " << x;
                EXPECT_NEAR(static_cast<double>(v), ys[k], c.tolerance * (1 + std::fabs(ys[k])))
                    << "component " << k + 1 << " at x = " << x;
            }
        }
    }
}

// The right sides of the fixture whose exponent or frequency is a root that the root finder
// rounds: each is in resonance with it.
TEST_F(ExactReference, ResonanceWithRoundedRoots) {
    const struct {
        std::vector<std::string> a;
        const char* f;
    } cases[] = {
        {{"-2", "0"}, "exp(sqrt(2)*x)"},
        {{"2", "0"}, "sin(sqrt(2)*x)"},
        {{"1", "1"}, "exp(-1/2*x)*cos(sqrt(3)/2*x)"},
        {{"-2", "0"}, "exp(1.41421*x)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        SetUpEquation(c.a, c.f);
        ASSERT_TRUE(GeneralSolutionValid);
        EXPECT_EQ(ResonanceOrder[1], 1);
    }
    // Outside the roots' rounding there is no resonance: y'' - y = exp(1.0001*x).
    SetUpEquation({"-1", "0"}, "exp(1.0001*x)");
    ASSERT_TRUE(GeneralSolutionValid);
    EXPECT_EQ(ResonanceOrder[1], 0);
}

}  // namespace
