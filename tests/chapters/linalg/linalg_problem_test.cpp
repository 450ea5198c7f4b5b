// The chapter's problem without the screen: the check of typed rows, the parameters in use, the
// evaluation of the texts (filling up short rows) and the computations against numpy.
#include "chapters/linalg/linalg_problem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/value_input.h"

namespace {

// Reads the characters of the whole screen as one string, skipping the attribute byte after each
// of them. Rows are not separated, so a message is searched for as a plain substring.
std::string ScreenText() {
    std::string text;
    const VideoBuffer& video = VideoMemory();
    for (size_t i = 0; i < video.size(); i += 2) text += static_cast<char>(video[i]);
    return text;
}

// A problem of the given type with the stored rows (each ending in a blank, as the input leaves them).
LinAlgModel Rows(int type, const std::vector<std::string>& rows) {
    LinAlgModel m;
    m.LinAlgProblemType = static_cast<uint8_t>(type);
    // InputLines counts from 1. The lines after the last given row stay empty, and the first empty
    // line ends the list.
    for (size_t i = 0; i < rows.size(); ++i) m.InputLines[i + 1] = rows[i];
    return m;
}

// Empty parts in the middle are kept, but one after a final separator is not: "1;;2" gives three
// parts, "1;2;" gives two, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

TEST(NormalizeMatrixLine, TidiesAndChecksTable) {
    // The limit is 10 elements for a matrix row and 11 for a row of a system, which also carries
    // the right side. Runs of blanks shrink to one and trailing blanks go, while a single leading
    // blank stays and does not count as an element. A row with an error keeps its text, as "1 2*"
    // shows.
    struct Case {
        const char* typed;
        int type;
        const char* stored;
        bool error;
        const char* message;  // on the screen after an error
    } cases[] = {
        {"1 -2 3", 2, "1 -2 3", false, ""},
        {"1  2   3 ", 2, "1 2 3", false, ""},
        {"p +q sin(p)", 1, "p +q sin(p)", false, ""},
        {"1 2*", 2, "1 2*", true, " Syntax error"},
        {"1 2 3 4 5 6 7 8 9 10", 2, "1 2 3 4 5 6 7 8 9 10", false, ""},
        {"1 2 3 4 5 6 7 8 9 10 11", 2, "1 2 3 4 5 6 7 8 9 10 11", true, " Too much elements in the line!"},
        {"1 2 3 4 5 6 7 8 9 10 11", 1, "1 2 3 4 5 6 7 8 9 10 11", false, ""},
        {"1 2 3 4 5 6 7 8 9 10 11 12", 1, "1 2 3 4 5 6 7 8 9 10 11 12", true, " Too much elements in the line!"},
        {"x 1", 2, "x 1", true, " Syntax error"},
        {" 1 2 3 4 5 6 7 8 9 10", 2, " 1 2 3 4 5 6 7 8 9 10", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The screen is cleared for each case. Otherwise the syntax error of an earlier case could
        // satisfy the search in a later one.
        Window(1, 1, 80, 25);
        ClrScr();
        std::string row = c.typed;
        // The row is changed in place, while success or failure is reported through the global
        // CalcError and a message on the screen.
        NormalizeMatrixLine(row, static_cast<uint8_t>(c.type));
        EXPECT_EQ(row, c.stored);
        EXPECT_EQ(CalcError, c.error);
        if (c.error) {
            EXPECT_NE(ScreenText().find(c.message), std::string::npos) << ScreenText();
        }
    }
}

TEST(ScanLinAlgParameters, OnlyAloneStandingPAndQCount) {
    // Letters inside names must not count: the p in exp and pi and the q in sqrt are no
    // parameters, while the p in sin(p) is. Upper case counts as well, as the row "Q 3" shows.
    struct Case {
        std::vector<std::string> rows;
        bool p, q;
    } cases[] = {
        {{"sin(p) 2 "}, true, false},
        {{"exp(1) pi "}, false, false},
        {{"1 2 ", "Q 3 "}, false, true},
        {{"2*p q "}, true, true},
        {{"1 2 ", "", "p "}, false, false},  // the list ends at the first empty line
        {{"sqrt(2) 3 "}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        // The answer comes in globals, and each scan has to set them anew. The second case expects
        // false right after the first has set PUsed.
        ScanLinAlgParameters(Rows(2, c.rows));
        EXPECT_EQ(PUsed, c.p);
        EXPECT_EQ(QUsed, c.q);
        EXPECT_EQ(ParamsUsed, c.p || c.q);
    }
}

TEST(EvaluateLinAlgTexts, ShortRowsAreFilledUp) {
    // The longest row sets the width. In a system the last element is the right side, so zeros go
    // in before it and "4 5" becomes "4 0 5"; in a matrix they go to the end and "3" becomes "3
    // 0". A system with only right sides still gets one unknown. The type follows the final shape:
    // 2 for a square matrix, 5 for any other.
    struct Case {
        const char* what;
        int type;
        std::vector<std::string> rows;
        std::vector<std::string> filled;
        int finalType, rowCount, columnCount;
    } cases[] = {
        {"system: missing coefficients of the last unknowns", 1, {"1 2 3 ", "4 5 "}, {"1 2 3 ", "4 0 5 "}, 1, 2, 2},
        {"matrix: filled at the end, square", 2, {"1 2 ", "3 "}, {"1 2 ", "3 0 "}, 2, 2, 2},
        {"matrix: 3 rows, 2 columns", 2, {"1 2 ", "3 4 ", "5 6 "}, {"1 2 ", "3 4 ", "5 6 "}, 5, 3, 2},
        {"non-square becomes square", 5, {"1 0 ", "0 1 "}, {"1 0 ", "0 1 "}, 2, 2, 2},
        {"system of right sides only", 1, {"5 ", "0 "}, {"0 5 ", "0 0 "}, 1, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinAlgModel m = Rows(c.type, c.rows);
        EXPECT_EQ(EvaluateLinAlgTexts(m), LinAlgEvaluation::Ok);
        EXPECT_TRUE(m.EvaluationOk);
        // The evaluation writes the filled-up rows back into the model, so the stored texts match
        // the numbers computed from them.
        for (size_t i = 0; i < c.filled.size(); ++i) EXPECT_EQ(m.InputLines[i + 1], c.filled[i]);
        EXPECT_EQ(m.LinAlgProblemType, c.finalType);
        EXPECT_EQ(m.RowCount, c.rowCount);
        EXPECT_EQ(m.ColumnCount, c.columnCount);
    }
    LinAlgModel m = Rows(1, {"1 2 3 ", "4 5 "});
    EvaluateLinAlgTexts(m);
    // The second row "4 5" has to arrive as 4*x1 + 0*x2 = 5. Filled at the end, the 5 would have
    // become a coefficient.
    EXPECT_EQ(m.CoefficientMatrix[2][1], 4);
    EXPECT_EQ(m.CoefficientMatrix[2][2], 0);
    EXPECT_EQ(m.RightSide[2], 5);
}

TEST(EvaluateLinAlgTexts, FailuresTable) {
    // "(1 +2) " is split at the blank into "(1" and "+2)". Neither is a formula on its own,
    // although the row read as one expression is. In the quadric with only a7 the terms of second
    // order are all zero, which is reported apart from a failed evaluation.
    struct Case {
        const char* what;
        int type;
        std::vector<std::string> texts;
        LinAlgEvaluation result;
    } cases[] = {
        {"1/0 in a system", 1, {"1 1/0 2 "}, LinAlgEvaluation::EvaluatorError},
        {"ln(0) in a matrix", 2, {"1 ln(0) ", "0 1 "}, LinAlgEvaluation::EvaluatorError},
        {"an element that only compiles as part of the sum", 2, {"(1 +2) ", "1 1 "}, LinAlgEvaluation::EvaluatorError},
        {"no rows left", 2, {}, LinAlgEvaluation::EvaluatorError},
        {"quadric with only a7", 3, {"0", "0", "0", "0", "0", "0", "1", "0", "0", "0"}, LinAlgEvaluation::NoQuadric},
        {"quadric with sqrt(-1)", 3, {"sqrt(-1)", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, LinAlgEvaluation::EvaluatorError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinAlgModel m = Rows(c.type, c.texts);
        EXPECT_EQ(EvaluateLinAlgTexts(m), c.result);
        EXPECT_FALSE(m.EvaluationOk);
        // EvaluationOk is false for both kinds of failure. EvaluatorFailed tells them apart and
        // stays false for NoQuadric.
        EXPECT_EQ(m.EvaluatorFailed, c.result == LinAlgEvaluation::EvaluatorError);
        SolveLinAlgProblem(m);  // nothing to compute, and no crash
    }
}

TEST(EvaluateLinAlgTexts, QuadricDimensionFromTheZTerms) {
    // Texts 3 and 9 are not zero, so the quadric lies in space although its x and y terms are all
    // zero. The second one has no z term and gets dimension 2.
    LinAlgModel m = Rows(3, {"0", "0", "1", "0", "0", "0", "0", "0", "-1", "0"});
    ASSERT_EQ(EvaluateLinAlgTexts(m), LinAlgEvaluation::Ok);
    EXPECT_EQ(m.ColumnCount, 3);
    m = Rows(3, {"1", "1", "0", "2", "0", "0", "1", "1", "0", "-1"});
    ASSERT_EQ(EvaluateLinAlgTexts(m), LinAlgEvaluation::Ok);
    EXPECT_EQ(m.ColumnCount, 2);
    // The mixed term 2*x*y is split evenly over the two places beside the diagonal, 1 and 1, which
    // keeps the matrix symmetrical.
    EXPECT_EQ(m.CoefficientMatrix[1][2], 1);  // half of a4
    EXPECT_EQ(m.CoefficientMatrix[2][1], 1);
}

// Typed matrices (numbers and expressions in p and q) against numpy's rank, determinant,
// eigenvalues and inverse (reference_values.py wrote the fixture).
TEST(SolveLinAlgProblem, MatricesAgreeWithNumpy) {
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/reference_values.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '\t');
        // The fields are name, rows split by a vertical bar, p and q, rank, determinant,
        // eigenvalues as "re,im" split by semicolons, and the rows of the inverse or "-".
        ASSERT_EQ(f.size(), 7u) << line;
        SCOPED_TRACE(f[0]);
        std::vector<std::string> rows = Split(f[1], '|');
        // Stored rows end in a blank, which the fixture leaves out.
        for (auto& r : rows) r += ' ';
        LinAlgModel m = Rows(2, rows);
        std::istringstream pq(f[2]);
        double p, q;
        pq >> p >> q;
        // The parameters are globals that the evaluation of the texts reads, so they have to be
        // set before it runs.
        VarValues[VarIndex('P')] = p;
        VarValues[VarIndex('Q')] = q;
        ASSERT_EQ(EvaluateLinAlgTexts(m), LinAlgEvaluation::Ok);
        SolveLinAlgProblem(m);
        const int n = m.ColumnCount;
        EXPECT_EQ(n, static_cast<int>(rows.size()));
        EXPECT_EQ(m.MatrixRank, std::stoi(f[3]));
        EXPECT_FALSE(m.EigenFailed);
        if (m.MatrixRank == n) {
            EXPECT_NEAR(m.Determinant, std::stod(f[4]), 1e-9 * (1 + std::fabs(std::stod(f[4]))));
        } else {
            EXPECT_EQ(m.Determinant, 0);
        }
        // Eigenvalues by multiplicity, sorted as the fixture.
        std::vector<std::pair<double, double>> ours;
        // Eigenvalues and inverse are in the global Eigen, not in the model, and have to be
        // compared before the next matrix is solved. Repeating a value by its multiplicity matches
        // the fixture: a double 2 gives two entries.
        for (int k = 1; k <= m.EigenCount; ++k)
            for (int t = 0; t < Eigen.Multiplicity[k]; ++t)
                ours.emplace_back(Eigen.Eigenvalues[k].Re, Eigen.Eigenvalues[k].Im);
        // Pairs sort by real part and then by imaginary part, so -i comes before i.
        std::sort(ours.begin(), ours.end());
        const std::vector<std::string> ev = Split(f[5], ';');
        ASSERT_EQ(ours.size(), ev.size());
        // The root finder rounds to 5 decimals up to order 4 and to 3 decimals above.
        const double within = n <= 4 ? 0.6e-5 : 0.6e-3;
        for (size_t k = 0; k < ev.size(); ++k) {
            const std::vector<std::string> z = Split(ev[k], ',');
            EXPECT_NEAR(ours[k].first, std::stod(z[0]), within) << k;
            EXPECT_NEAR(ours[k].second, std::stod(z[1]), within) << k;
        }
        // A "-" in the fixture means that there is no inverse to compare.
        if (f[6] != "-") {
            const std::vector<std::string> inv = Split(f[6], ';');
            for (int i = 1; i <= n; ++i) {
                std::istringstream values(inv[i - 1]);
                for (int j = 1; j <= n; ++j) {
                    double v;
                    values >> v;
                    EXPECT_NEAR(Eigen.InverseMatrix[i][j], v, 1e-8) << i << "," << j;
                }
            }
        }
        ++cases;
    }
    EXPECT_GE(cases, 9);
}
