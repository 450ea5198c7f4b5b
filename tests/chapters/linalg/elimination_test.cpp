// Gaussian elimination with complete pivoting: rank, determinant, consistency and the solution
// space, and rank and determinant against numpy.
#include "chapters/linalg/elimination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Turns zero-based test rows into the one-based model, so a[0][0] lands in
// CoefficientMatrix[1][1]. The column count comes from the first row, which therefore has to
// exist. EvaluationOk is set here because the elimination leaves a model without it untouched.
LinAlgModel Problem(const Rows& a, const std::vector<double>& right, int type) {
    LinAlgModel m;
    m.RowCount = static_cast<uint8_t>(a.size());
    m.ColumnCount = static_cast<uint8_t>(a[0].size());
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < a[i].size(); ++j) m.CoefficientMatrix[i + 1][j + 1] = a[i][j];
        // A right side shorter than the matrix is allowed. The determinant and rank tests pass {}
        // and the model keeps its initial values there.
        if (i < right.size()) m.RightSide[i + 1] = right[i];
    }
    m.LinAlgProblemType = static_cast<uint8_t>(type);
    m.EvaluationOk = true;
    return m;
}

// x = particular + sum of free[j] times the free columns, in the order of the unknowns.
std::vector<double> Unknowns(const LinAlgModel& m, const std::vector<double>& free) {
    // ColumnPerm[j] gives the number of the unknown that complete pivoting moved to position j.
    // Positions 1..r are determined and r+1..n are free. For x1 + 2*x2 + 3*x3 = 6 the pivot is the
    // 3, so position 1 holds x3, and with the free unknowns at 0 the result is x3 = 2.
    const int n = m.ColumnCount, r = m.MatrixRank;
    // Index 0 stays unused so that x[k] is unknown k. The caller has to pass exactly n - r free
    // values.
    std::vector<double> x(n + 1, 0);
    for (int j = r + 1; j <= n; ++j) x[m.ColumnPerm[j]] = free[j - r - 1];
    for (int i = 1; i <= r; ++i) {
        // Column 0 of a solution row is the constant part. Columns r+1..n hold factors whose sign
        // is already turned for the right-hand side, -1 for x1 = 2 - x2, so they are added and not
        // subtracted.
        double v = m.SolutionMatrix[i][0];
        for (int j = r + 1; j <= n; ++j) v += m.SolutionMatrix[i][j] * free[j - r - 1];
        x[m.ColumnPerm[i]] = v;
    }
    return x;
}

}  // namespace

TEST(ReduceMatrixFullPivot, EquationSystemsTable) {
    // In the tiny remainder case 1 + 1e-12 is the largest element, so x2 becomes the determined
    // unknown. The rest of about 1e-12 in the other row counts as zero, which gives rank 1 and,
    // with x1 = 0, the solution {0, 2}. The two systems with three equations differ only in the
    // last right side: x = (2, 1) gives 2*2 + 1 = 5, so 6 contradicts it.
    struct Case {
        const char* what;
        Rows a;
        std::vector<double> right;
        int rank;
        bool consistent;
        std::vector<double> particular;  // unknowns 1..n with the free unknowns 0
    } cases[] = {
        {"dependent rows: x1 = 2 - x2", {{1, 1}, {2, 2}}, {2, 4}, 1, true, {2, 0}},
        {"parallel lines: no solution", {{1, 1}, {1, 1}}, {1, 2}, 1, false, {}},
        {"regular 2 x 2", {{2, 1}, {1, 3}}, {3, 5}, 2, true, {0.8, 1.4}},
        {"3 equations, 2 unknowns, consistent", {{1, 1}, {1, -1}, {2, 1}}, {3, 1, 5}, 2, true, {2, 1}},
        {"3 equations, 2 unknowns, inconsistent", {{1, 1}, {1, -1}, {2, 1}}, {3, 1, 6}, 2, false, {}},
        {"zero matrix, non-zero right side", {{0, 0}, {0, 0}}, {0, 1}, 0, false, {}},
        {"one equation, three unknowns", {{1, 2, 3}}, {6}, 1, true, {0, 0, 2}},
        {"tiny remainder is negligible", {{1, 1}, {1, 1 + 1e-12}}, {2, 2}, 1, true, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinAlgModel m = Problem(c.a, c.right, 1);
        ReduceMatrixFullPivot(m);
        EXPECT_EQ(m.MatrixRank, c.rank);
        EXPECT_EQ(MatrixRank, c.rank);  // the eigenvalue unit's copy
        EXPECT_EQ(m.EvaluationOk, c.consistent);
        // AllZero needs a zero right side as well. The zero matrix with right side {0, 1} has rank
        // 0 but must not set the flag.
        EXPECT_FALSE(m.AllZero);
        // An inconsistent system has nothing to insert into the equations, and its expected
        // particular solution is left empty.
        if (!c.consistent) continue;
        // With full column rank this is 0. The vectors of free values are then empty and the three
        // trials check the same single solution.
        const int free = m.ColumnCount - m.MatrixRank;
        const std::vector<double> x0 = Unknowns(m, std::vector<double>(free, 0));
        for (size_t i = 0; i < c.particular.size(); ++i) EXPECT_NEAR(x0[i + 1], c.particular[i], 1e-9) << i + 1;
        // Every choice of the free unknowns solves the system.
        for (int trial = 0; trial < 3; ++trial) {
            std::vector<double> f(free);
            // The values differ from one free unknown to the next, 1.5 and 0.5 in the first trial
            // and 4.5 and 3.5 in the last, so a mix-up of two columns of the solution space would
            // show in the left sides.
            for (int j = 0; j < free; ++j) f[j] = 1.5 * (trial + 1) - j;
            const std::vector<double> x = Unknowns(m, f);
            for (size_t i = 0; i < c.a.size(); ++i) {
                double lhs = 0;
                for (size_t j = 0; j < c.a[i].size(); ++j) lhs += c.a[i][j] * x[j + 1];
                EXPECT_NEAR(lhs, c.right[i], 1e-9) << "equation " << i + 1;
            }
        }
    }
}

TEST(ReduceMatrixFullPivot, DependentRowsPivotOnRowTwo) {
    LinAlgModel m = Problem({{1, 1}, {2, 2}}, {2, 4}, 1);
    ReduceMatrixFullPivot(m);
    // The largest coefficient is the 2 in row 2. The 4 on the right side does not count, and of
    // the two equal 2s the first one wins, so no columns are exchanged. Dividing row 2 by 2 gives
    // x1 + x2 = 2 without rounding, which is why the exact comparisons below hold.
    EXPECT_EQ(m.PivotScale, 2);
    EXPECT_EQ(m.ColumnPerm[1], 1);
    EXPECT_EQ(m.ColumnPerm[2], 2);
    EXPECT_EQ(m.SolutionMatrix[1][0], 2);   // x1 = 2 ...
    EXPECT_EQ(m.SolutionMatrix[1][2], -1);  // ... - x2
}

TEST(ReduceMatrixFullPivot, AllZeroSystem) {
    LinAlgModel m = Problem({{0, 0}, {0, 0}}, {0, 0}, 1);
    // A wrong rank is put in first, so the 0 below must have been written by the run itself.
    m.MatrixRank = 5;
    ReduceMatrixFullPivot(m);
    EXPECT_TRUE(m.AllZero);
    EXPECT_EQ(m.MatrixRank, 0);
    // An all-zero system stays consistent, since any vector solves it.
    EXPECT_TRUE(m.EvaluationOk);
}

TEST(ReduceMatrixFullPivot, NothingWithoutAnEvaluation) {
    LinAlgModel m = Problem({{1, 2}, {3, 4}}, {}, 2);
    m.EvaluationOk = false;
    // The matrix has rank 2. Finding the 7 again shows that the function returned before it wrote
    // a rank.
    m.MatrixRank = 7;
    ReduceMatrixFullPivot(m);
    EXPECT_EQ(m.MatrixRank, 7);
}

TEST(ReduceMatrixFullPivot, DeterminantsTable) {
    // In the exchange case the two 1s are equally large and the one in row 1, column 2 is taken
    // first. Bringing it to the pivot place swaps the columns and turns the sign, so the product 1
    // * 1 becomes -1. For diag(1, 1e-12) the second pivot is too small in relation to the first,
    // so the rank is 1 and the determinant 0.
    struct Case {
        const char* what;
        Rows a;
        int rank;
        double det;
    } cases[] = {
        {"exchange: first maximum in row 1, column 2", {{0, 1}, {1, 0}}, 2, -1},
        {"regular 3 x 3", {{2, 1, 1}, {1, 3, 2}, {1, 0, 0}}, 3, -1},
        {"singular 3 x 3", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 2, 0},
        {"relative size below 1E-10", {{1, 0}, {0, 1e-12}}, 1, 0},
        {"one column exchange, rank deficient: +0", {{0, 2}, {0, 1}}, 1, 0},
        {"zero matrix", {{0, 0}, {0, 0}}, 0, 0},
        {"1 x 1", {{-4}}, 1, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinAlgModel m = Problem(c.a, {}, 2);
        ReduceMatrixFullPivot(m);
        EXPECT_EQ(m.MatrixRank, c.rank);
        EXPECT_NEAR(m.Determinant, c.det, 1e-12);
        // In floating point -1 * 0 is -0, which compares equal to 0, so only the sign bit tells
        // them apart. The case with one column exchange and a missing pivot is the one where a
        // turned sign could leave -0.
        if (c.det == 0) {
            EXPECT_FALSE(std::signbit(m.Determinant));
        }
        EXPECT_TRUE(m.EvaluationOk);
    }
    LinAlgModel m = Problem({{0, 1}, {1, 0}}, {}, 2);
    ReduceMatrixFullPivot(m);
    EXPECT_EQ(m.ColumnPerm[1], 2);
    EXPECT_EQ(m.ColumnPerm[2], 1);
}

TEST(ReduceMatrixFullPivot, NonSquareMatrixGetsRankOnly) {
    // Row 2 is twice row 1, hence rank 1. Type 5 has no right side, and the place where a system
    // would get its constant part has to stay 0.
    LinAlgModel m = Problem({{1, 2, 3}, {2, 4, 6}}, {}, 5);
    ReduceMatrixFullPivot(m);
    EXPECT_EQ(m.MatrixRank, 1);
    EXPECT_TRUE(m.EvaluationOk);
    EXPECT_EQ(m.SolutionMatrix[1][0], 0);
}

// Rank and determinant of the numeric tests' matrices against numpy.
TEST(ReduceMatrixFullPivot, AgreesWithNumpy) {
    std::ifstream in(std::string(TESSMAR_SOURCE_DIR) + "/tests/numeric/matrix_fixtures.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        // Of the tab-separated fields, 0 names the case, 2 holds the matrix with rows split by
        // semicolons and values by blanks, and 5 to 7 hold rank, determinant and condition number.
        SCOPED_TRACE(f[0]);
        Rows a;
        std::istringstream rows(f[2]);
        std::string row;
        while (std::getline(rows, row, ';')) {
            std::istringstream values(row);
            a.emplace_back();
            double v;
            while (values >> v) a.back().push_back(v);
        }
        const int rank = std::stoi(f[5]);
        const double det = std::stod(f[6]);
        // A singular matrix may have the condition "inf". A huge finite number stands in for it so
        // that the tolerance below stays computable.
        const double cond = f[7] == "inf" ? 1e300 : std::stod(f[7]);
        LinAlgModel m = Problem(a, {}, 2);
        ReduceMatrixFullPivot(m);
        EXPECT_EQ(m.MatrixRank, rank);
        // The error allowed for a regular matrix grows with its determinant and condition: 100 and
        // 1000 give 1e-12 * 100 * 1000 = 1e-7. The added 1e-300 keeps the tolerance above zero. A
        // rank-deficient matrix must give exactly 0.
        if (rank == static_cast<int>(a.size()))
            EXPECT_NEAR(m.Determinant, det, 1e-12 * std::fabs(det) * std::fmax(1, cond) + 1e-300);
        else
            EXPECT_EQ(m.Determinant, 0);
        ++cases;
    }
    // Without this a fixture holding only comments would pass with nothing compared.
    EXPECT_GT(cases, 100);
}

// Random consistent systems with free unknowns: every solution the space describes solves them.
TEST(ReduceMatrixFullPivot, RandomRankDeficientSystemsAreSolved) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-3, 3);
    for (int trial = 0; trial < 200; ++trial) {
        // Sizes run through 1..10 and the rank stays within 1..min(m, n). Trial 57 gives m = 1 + 7
        // = 8, n = 1 + 5 = 6 and k = 1 + 57 % 6 = 4.
        const int m = 1 + trial % 10, n = 1 + (trial / 10) % 10, k = 1 + trial % std::min(m, n);
        // The product of an m x k and a k x n factor has at most rank k, and random factors
        // practically always reach it.
        Rows left(m, std::vector<double>(k)), rightF(k, std::vector<double>(n)), a(m, std::vector<double>(n, 0));
        for (auto& r : left) for (double& v : r) v = u(gen);
        for (auto& r : rightF) for (double& v : r) v = u(gen);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                for (int t = 0; t < k; ++t) a[i][j] += left[i][t] * rightF[t][j];
        // Computing b from a chosen x makes the system consistent by construction. Rounding still
        // leaves tiny rests in the dependent rows, and the elimination has to take them as zero.
        std::vector<double> x(n), b(m, 0);
        for (double& v : x) v = u(gen);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) b[i] += a[i][j] * x[j];
        SCOPED_TRACE(::testing::Message() << m << " x " << n << " of rank " << k);
        LinAlgModel model = Problem(a, b, 1);
        ReduceMatrixFullPivot(model);
        ASSERT_TRUE(model.EvaluationOk);
        EXPECT_EQ(model.MatrixRank, k);
        const int free = n - model.MatrixRank;
        std::vector<double> f(free);
        for (double& v : f) v = u(gen);
        // With free unknowns y is in general not the x that b was made from, so only the equations
        // are compared, not the unknowns.
        const std::vector<double> y = Unknowns(model, f);
        for (int i = 0; i < m; ++i) {
            double lhs = 0;
            for (int j = 0; j < n; ++j) lhs += a[i][j] * y[j + 1];
            EXPECT_NEAR(lhs, b[i], 1e-8 * (1 + std::fabs(b[i])));
        }
    }
}

// Before a long eigenvalue search (order 5 and more) the chapter's screen says how to skip it.
TEST(ReduceMatrixFullPivot, PleaseWaitLineBeforeALongEigenvalueSearch) {
    auto screenText = [] {
        std::string text;
        const VideoBuffer& video = VideoMemory();
        // Characters and their attributes alternate in video memory, so every second byte is text.
        // The screen rows follow each other without a line break.
        for (size_t i = 0; i < video.size(); i += 2) text += static_cast<char>(video[i]);
        return text;
    };
    const std::string line = " Please wait! (ESC = No calculation of the eigenvalues)";
    // Clearing the screen first makes sure that text found later was written by the runs below. It
    // is not cleared between them: the first check has already shown that the line is absent.
    Window(1, 1, 80, 25);
    ClrScr();
    LinAlgModel m = Problem({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, {}, 2);
    m.EigenEnabled = true;
    ReduceMatrixFullPivot(m);
    EXPECT_EQ(screenText().find(line), std::string::npos);  // order 4: no line
    Rows five(5, std::vector<double>(5, 0));
    for (int i = 0; i < 5; ++i) five[i][i] = 1;
    m = Problem(five, {}, 2);
    // The assignment above replaced the whole model, so the switch has to be set again.
    m.EigenEnabled = true;
    ReduceMatrixFullPivot(m);
    EXPECT_NE(screenText().find(line), std::string::npos);
    EXPECT_EQ(m.MatrixRank, 5);
}
