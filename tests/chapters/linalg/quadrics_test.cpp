// Principal axes and classification of conics and quadrics: the class and normal form of each
// kind, a proper orthogonal rotation that diagonalises the matrix, and the equation text.
#include "chapters/linalg/quadrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chapters/linalg/linalg_problem.h"
#include "formula/evaluator.h"

namespace {

// The quadric with the coefficient texts a1..a9, b (missing ones are "0"), evaluated and solved.
LinAlgModel Quadric(const std::vector<std::string>& texts) {
    // The coefficients go into slots 1 to 10, one higher than their place in the vector. The
    // evaluation must come before SolveLinAlgProblem, since it turns the texts into the numbers
    // that are solved.
    LinAlgModel m;
    m.LinAlgProblemType = 3;
    for (int i = 1; i <= 10; ++i) m.InputLines[i] = i <= static_cast<int>(texts.size()) ? texts[i - 1] : "0";
    // ASSERT cannot be used in a function that returns a value, so a failure is only recorded here
    // and the model is returned all the same. The two loops over many quadrics therefore check
    // EvaluationOk themselves.
    EXPECT_EQ(EvaluateLinAlgTexts(m), LinAlgEvaluation::Ok);
    SolveLinAlgProblem(m);
    return m;
}

}  // namespace

// Classes and normal forms worked out by hand: the rotation turns the matrix into diag(lambda),
// squares are completed, and the form is divided by its first eigenvalue.
TEST(ClassifyQuadric, ClassesAndNormalFormsTable) {
    //                 a1    a2    a3    a4   a5   a6   a7   a8   a9    b
    struct Case {
        std::vector<std::string> a;
        const char* normalForm;  // "" where the sign of a linear term depends on the axes chosen
        const char* cls;
        // The expected ColumnCount is 3 where a term with z occurs (a3, a5, a6 or a9 not 0) and 2
        // otherwise. The class depends on it: the same form "x^2" is a straight line for 2 and a
        // plane for 3.
        int n;
    } cases[] = {
        {{"1", "1", "0", "0", "0", "0", "0", "0", "0", "-4"}, "x^2+y^2-4", "circle", 2},
        {{"-1", "-1", "0", "0", "0", "0", "0", "0", "0", "1"}, "x^2+y^2-1", "circle", 2},
        {{"4", "1", "0", "0", "0", "0", "0", "0", "0", "-4"}, "x^2+4*y^2-4", "ellipse", 2},
        {{"1", "-1"}, "x^2-y^2", "two intersecting lines", 2},
        {{"1", "-4", "0", "0", "0", "0", "0", "0", "0", "-4"}, "x^2-1/4*y^2+1", "hyperbola", 2},
        {{"0", "0", "0", "1", "0", "0", "0", "0", "0", "-1"}, "x^2-y^2+2", "hyperbola", 2},
        {{"1", "0", "0", "0", "0", "0", "0", "1"}, "", "parabola", 2},
        {{"1", "1", "0", "2"}, "x^2", "straight line", 2},
        {{"1", "0", "0", "0", "0", "0", "0", "0", "0", "-1"}, "x^2-1", "two parallel straight lines", 2},
        {{"1", "0", "0", "0", "0", "0", "0", "0", "0", "1"}, "x^2+1", "void set", 2},
        {{"1", "1"}, "x^2+y^2", "point", 2},
        {{"1", "1", "0", "0", "0", "0", "0", "0", "0", "1"}, "x^2+y^2+1", "void set", 2},
        {{"1", "1", "1", "0", "0", "0", "0", "0", "0", "-1"}, "x^2+y^2+z^2-1", "sphere", 3},
        {{"1", "2", "3", "0", "0", "0", "0", "0", "0", "-6"}, "x^2+2*y^2+3*z^2-6", "ellipsoid", 3},
        {{"1", "1", "1", "0", "0", "0", "0", "0", "0", "1"}, "x^2+y^2+z^2+1", "void set", 3},
        {{"1", "1", "-1", "0", "0", "0", "0", "0", "0", "-1"}, "x^2-y^2-z^2+1", "hyperboloid of one sheet", 3},
        {{"1", "1", "-1", "0", "0", "0", "0", "0", "0", "1"}, "x^2-y^2-z^2-1", "hyperboloid of two sheets", 3},
        {{"1", "1", "-1"}, "x^2-y^2-z^2", "cone", 3},
        {{"1", "1", "1"}, "x^2+y^2+z^2", "point", 3},
        {{"0", "0", "1", "0", "0", "0", "0", "0", "-1"}, "x^2-1/4", "two parallel planes", 3},
        {{"1", "0", "1", "0", "2"}, "x^2", "plane", 3},
        {{"1", "0", "1", "0", "2", "0", "0", "0", "0", "1"}, "x^2+1/2", "void set", 3},
        {{"1", "0", "0", "0", "0", "0", "0", "0", "-1"}, "", "parabolic cylinder", 3},
        {{"1", "0", "0", "0", "0", "0", "0", "1", "1"}, "", "parabolic cylinder", 3},
        {{"1", "1", "0", "0", "0", "0", "0", "0", "-1"}, "x^2+y^2-z", "elliptic paraboloid", 3},
        {{"1", "-1", "0", "0", "0", "0", "0", "0", "-1"}, "x^2-y^2+z", "hyperbolic paraboloid", 3},
        {{"1", "1", "1", "0", "2", "0", "0", "0", "0", "-1"}, "x^2+2*y^2-1", "elliptic cylinder", 3},
        {{"1", "1", "1", "0", "2"}, "x^2+2*y^2", "straight line", 3},
        {{"1", "-1", "1", "0", "2"}, "x^2-2*y^2", "two intersecting planes", 3},
        {{"1", "-1", "1", "0", "2", "0", "0", "0", "0", "-1"}, "x^2-2*y^2+1", "hyperbolic cylinder", 3},
        {{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, "x^2", "straight line", 2},
        // Scaled eigenvalues beyond a 32-bit integer are rounded all the same.
        {{"1000000", "1", "0", "0", "0", "0", "0", "0", "0", "-1"}, "x^2+1000000*y^2-1", "ellipse", 2},
    };
    // For example x*y-1 = 0 has the eigenvalues -1/2 and 1/2. Dividing -1/2*x^2+1/2*y^2-1 by the
    // first one gives x^2-y^2+2, as the table expects.
    for (const auto& c : cases) {
        std::string what;
        for (const auto& t : c.a) what += t + " ";
        SCOPED_TRACE(what);
        LinAlgModel m = Quadric(c.a);
        ASSERT_TRUE(m.EvaluationOk);
        EXPECT_EQ(m.ColumnCount, c.n);
        EXPECT_EQ(m.QuadricClass, c.cls);
        // An empty string starts with its end mark, so the text is not compared for the parabolic
        // cases marked "".
        if (*c.normalForm) {
            EXPECT_EQ(m.NormalFormText, c.normalForm);
        }
        // The slot after the ten coefficients receives the normal form. This is checked for the
        // cases marked "" too.
        EXPECT_EQ(m.InputLines[11], m.NormalFormText);
    }
}

// Whatever axes the eigenvalue unit gives, R is a proper rotation with R^T A R diagonal.
TEST(BuildPrincipalAxes, RotationIsProperAndDiagonalises) {
    // With a repeated eigenvalue, as in {"1", "1"}, the axes are not unique. The checks below
    // therefore use properties that hold for any valid choice and compare R with no fixed matrix.
    const std::vector<std::vector<std::string>> quadrics = {
        {"1", "1"}, {"4", "1"}, {"0", "0", "0", "1"}, {"2", "2", "0", "1"}, {"1", "0", "0", "0", "0", "0", "0", "1"},
        {"1", "2", "3", "1", "1", "1"}, {"5", "-2", "1", "0.5", "3", "-1", "1", "2", "3", "-4"},
        {"1", "1", "1", "2", "2", "2"}, {"0", "0", "1", "0", "0", "0", "0", "0", "-1"}, {"1", "0", "0", "0", "0", "0", "0", "1", "1"},
        {"2", "2", "2", "1", "1", "1"}, {"1", "0", "1", "0", "2"}, {"3", "3", "0", "2"},
    };
    for (const auto& a : quadrics) {
        std::string what;
        for (const auto& t : a) what += t + " ";
        SCOPED_TRACE(what);
        LinAlgModel m = Quadric(a);
        ASSERT_TRUE(m.EvaluationOk);
        const int n = m.ColumnCount;
        const EigenMatrix& R = m.RotationMatrix;
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) {
                double dot = 0;
                // The columns of R are the axes: a column times itself must give 1, and times
                // another column 0.
                for (int i = 1; i <= n; ++i) dot += R[i][j] * R[i][k];
                EXPECT_NEAR(dot, j == k ? 1 : 0, 1e-6) << j << "," << k;
            }
        // Orthonormal columns allow a determinant of 1 or -1, and -1 would be a reflection. For n
        // = 3 it is expanded along the first row.
        double det = n == 2 ? R[1][1] * R[2][2] - R[1][2] * R[2][1]
                            : R[1][1] * (R[2][2] * R[3][3] - R[2][3] * R[3][2]) -
                                  R[1][2] * (R[2][1] * R[3][3] - R[2][3] * R[3][1]) +
                                  R[1][3] * (R[2][1] * R[3][2] - R[2][2] * R[3][1]);
        EXPECT_NEAR(det, 1, 1e-6);
        // R^T A R: off-diagonal zero; the diagonal in proportion to the normal form's squares.
        const EigenMatrix& A = m.CoefficientMatrix;
        // One entry more than n, because the axes count from 1; entry 0 stays unused.
        std::vector<double> diag(n + 1);
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) {
                // v is the entry (j, k) of the product. Row j of the transposed matrix is column j
                // of R, hence R[i][j].
                double v = 0;
                for (int i = 1; i <= n; ++i)
                    for (int l = 1; l <= n; ++l) v += R[i][j] * A[i][l] * R[l][k];
                if (j == k) {
                    diag[j] = v;
                } else {
                    EXPECT_NEAR(v, 0, 1e-4) << j << "," << k;
                }
            }
        // After the full solution RightSide holds coefficients already divided by the first
        // eigenvalue, so only ratios can be compared: 4*x^2+y^2 has the eigenvalues 1 and 4, and
        // entry 2 is 4. The division needs diag[1] to differ from 0; each quadric in the list has
        // a square or mixed term, and its first eigenvalue is not 0.
        for (int j = 2; j <= n; ++j) EXPECT_NEAR(diag[j] / diag[1], m.RightSide[j], 1e-3) << j;
    }
}

TEST(QuadricEquationText, TypedCoefficientsAsAnEquation) {
    // The cases fix the rules of the text: a coefficient 0 drops its term, 1 and -1 leave only the
    // sign, and a sum such as p+1 or 2-q gets brackets while -p does not. "11" must stay whole
    // although it begins with 1, and a typed "+2" keeps its plus.
    struct Case {
        std::vector<std::string> a;
        const char* text;
    } cases[] = {
        {{"p+1", "-1", "0", "0", "0", "0", "0", "0", "0", "3"}, "(p+1)*x^2-y^2+3 =0"},
        {{"0", "2", "0", "1", "0", "0", "-1", "0", "0", "0"}, "2*y^2+x*y-x =0"},
        {{"-p", "0", "1", "0", "0", "0", "0", "0", "2-q", "1"}, "-p*x^2+z^2+(2-q)*z+1 =0"},
        {{"1", "1", "1", "0", "0", "0", "0", "0", "0", "-1"}, "x^2+y^2+z^2-1 =0"},
        {{"+2", "11", "0", "0", "0", "0", "0", "0", "0", "-1"}, "+2*x^2+11*y^2-1 =0"},
    };
    for (const auto& c : cases) {
        LinAlgModel m;
        // The texts are used without evaluation, so p and q need no value here. Each case lists
        // all ten coefficients, which keeps the index in range.
        for (int i = 1; i <= 10; ++i) m.InputLines[i] = c.a[i - 1];
        EXPECT_EQ(QuadricEquationText(m), c.text);
    }
    // Quadric evaluates at once, so p needs its value first. With p = 1 the equation is
    // 2*x^2-y^2+3 = 0, a hyperbola, while the report's line keeps "p+1" as typed.
    VarValues[VarIndex('P')] = 1;
    LinAlgModel m = Quadric({"p+1", "-1", "0", "0", "0", "0", "0", "0", "0", "3"});
    EXPECT_EQ(m.CharPolyText, "(p+1)*x^2-y^2+3 =0");  // the report's equation line
    EXPECT_EQ(m.QuadricClass, "hyperbola");
}

TEST(ColumnDotProduct, PartialSumsAreSixByteReals) {
    LinAlgModel m;
    m.ColumnCount = 3;
    m.RotationMatrix[1][1] = 1.0 / 3;
    m.RotationMatrix[2][1] = 1.0 / 7;
    m.RotationMatrix[3][1] = 0.1;
    // Column 1 is multiplied by itself, so the sum is 1/9 + 1/49 + 1/100. The expected value is
    // rounded after each addition, in the order of the rows. Since the comparison is exact,
    // rounding only at the end or adding in another order could miss it in the last bits.
    const long double first = Real48(1.0L / 9);
    const long double second = Real48(first + 1.0L / 49);
    const long double third = Real48(second + 0.01L);
    EXPECT_EQ(static_cast<long double>(ColumnDotProduct(m, 1, 1)), third);
}

// A double eigenvalue with a single eigenvector leaves a zero axis: it is completed to an
// orthonormal basis instead of being divided by its length 0.
TEST(BuildPrincipalAxes, ZeroAxisIsCompleted) {
    LinAlgModel m;
    m.LinAlgProblemType = 3;
    m.ColumnCount = 2;
    // Eigen is shared state, so it is reset to drop results of quadrics solved before.
    // BuildPrincipalAxes takes its input from here; no eigenvalue search runs in this test.
    Eigen = EigenResults{};
    Eigen.Eigenvalues[1] = {2, 0};
    Eigen.Multiplicity[1] = 2;
    // Multiplicity 2 with one vector leaves the second axis without data. The vector given, (0.6,
    // 0.8), already has length 1.
    Eigen.VectorCount[1] = 1;
    Eigen.Eigenvectors[1][1][1] = {0.6, 0};
    Eigen.Eigenvectors[1][1][2] = {0.8, 0};
    BuildPrincipalAxes(m);
    const EigenMatrix& R = m.RotationMatrix;
    EXPECT_NEAR(R[1][1], 0.6, 1e-9);
    EXPECT_NEAR(R[2][1], 0.8, 1e-9);
    // The sign of the second axis is left open: (-0.8, 0.6) and (0.8, -0.6) both pass.
    EXPECT_NEAR(R[1][1] * R[1][2] + R[2][1] * R[2][2], 0, 1e-9);
    EXPECT_NEAR(R[1][2] * R[1][2] + R[2][2] * R[2][2], 1, 1e-9);
    // The double eigenvalue fills one entry for each axis. After this step alone the entries are
    // the eigenvalues themselves, not yet divided by the first.
    EXPECT_EQ(m.RightSide[1], 2);
    EXPECT_EQ(m.RightSide[2], 2);
}
