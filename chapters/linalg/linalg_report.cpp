// The report of the linear-algebra chapter: rank, determinant and solution of an equation system,
// the eigen structure and inverse of a square matrix, and the normal form of a quadric.
#include "chapters/linalg/linalg_report.h"

#include <cmath>
#include <string>

#include "chapters/linalg/linalg_problem.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/menus.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

namespace {

bool OnScreen() { return PrintOut.kind == TextFile::Kind::Screen; }

// Colour 4 marks a label and colour 1 is set again at once, so whatever follows it is in the
// normal colour. No line end is written; a label that stands alone needs a Line() after it.
void Label(const std::string& text) {
    TextColor(4);
    Write(PrintOut, text);
    TextColor(1);
}

void Line(const std::string& text = "") { Writeln(PrintOut, text); }

// The imaginary part U of a number after its real part's text T ("" when T is left out):
// "+" for a positive part after a real part, "-" for -1, U and "*" unless U is 1 or -1, then "i".
std::string ImaginaryText(const std::string& realText, double im) {
    // The tests for 1 and -1 use the number's text, so a value that is shown as 1 also loses its
    // factor. With "2" as real part, 3 gives "+3*i" and -1 gives "-i"; a negative number brings
    // its own sign in u.
    const std::string u = NumberToText(im);
    std::string text;
    if (im > 0 && !realText.empty()) text += "+";
    if (u == "-1") text += "-";
    if (u != "1" && u != "-1") text += u + "*";
    return text + "i";
}

// " (" with the elements separated by " " and ")".
std::string RowText(const std::array<double, 11>& row, int n) {
    // Elements count from 1; row[0] is not shown.
    std::string text = " (";
    for (int j = 1; j <= n; ++j) text += (j > 1 ? " " : "") + NumberToText(row[j]);
    return text + ")";
}

std::string RowText(const EigenMatrix& m, int i, int n) {
    std::array<double, 11> row{};
    for (int j = 1; j <= n; ++j) row[j] = m[i][j];
    return RowText(row, n);
}

// The general solution: one line for each pivot unknown, in ascending order of the unknowns.
void WriteSolutionLines(const LinAlgModel& m) {
    // Places 1..r of ColumnPerm hold the pivot unknowns and places r+1..n the free ones. Row i of
    // SolutionMatrix belongs to the unknown at place i: column 0 is the constant part, column j
    // the factor of the free unknown at place j. With n=3, r=2 and ColumnPerm 1,3,2, x3 is found
    // at i=2; a constant 4 and a factor -1 in column 3 give "x3= 4 -x2", and x2 gets no line.
    const int n = m.ColumnCount, r = m.MatrixRank;
    for (int k = 1; k <= n; ++k) {
        int i = 0;
        for (int p = 1; p <= r; ++p)
            if (m.ColumnPerm[p] == k) i = p;
        if (i == 0) continue;  // a free unknown
        std::string s;
        const std::string particular = NumberToText(m.SolutionMatrix[i][0]);
        if (particular != "0") s = particular;
        for (int j = r + 1; j <= n; ++j) {
            const double coefficient = m.SolutionMatrix[i][j];
            const std::string t = NumberToText(coefficient);
            if (t == "0") continue;
            std::string term;
            if (!s.empty()) term += " ";
            if (coefficient > 0 && !s.empty()) term += "+";
            if (t == "-1") term += "-";
            if (t != "1" && t != "-1") term += t + "*";
            term += "x" + std::to_string(m.ColumnPerm[j]);
            s += term;
        }
        Label(" x" + std::to_string(k) + "= ");
        // Zero parts were left out above, so an empty text means that the unknown is 0.
        Line(s.empty() ? "0" : s);
    }
}

// One eigenvector component: the real part, then the imaginary part for a complex eigenvalue.
std::string ComponentText(const ComplexRoot& z, bool complex) {
    const std::string t = NumberToText(z.Re);
    if (!complex) return t;
    // A zero real part is dropped so that a purely imaginary component reads "2*i"; if both parts
    // vanish, "0" is put back at the end.
    std::string text = t == "0" ? "" : t;
    if (z.Im != 0 && NumberToText(z.Im) != "0") text += ImaginaryText(text, z.Im);
    return text.empty() ? "0" : text;
}

// Besides m this reads the global Eigen, so both must come from the same evaluation.
void WriteEigenSection(const LinAlgModel& m) {
    const int n = m.ColumnCount;
    Label(" Characteristic polynomial:");
    Line();
    Line(" " + m.CharPolyText);
    Line();
    if (!m.EigenFailed) {
        bool symmetric = true;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (m.CoefficientMatrix[i][j] != m.CoefficientMatrix[j][i]) symmetric = false;
        // The signs decide the definiteness named below for a symmetric matrix. Eigenvalues 2 and
        // 5 give positive definite, 2 and -1 indefinite; 2 and 0 clear both flags and set anyZero,
        // so no kind is added.
        bool allPositive = true, allNegative = true, anyZero = false;
        for (int k = 1; k <= m.EigenCount; ++k) {
            const double re = Eigen.Eigenvalues[k].Re;
            if (!(re > 0)) allPositive = false;
            if (!(re < 0)) allNegative = false;
            if (re == 0) anyZero = true;
        }
        // Runs on over all eigenvalues, so that each eigenvector gets a constant of its own: c1,
        // c2 and so on.
        int vectorNumber = 0;
        for (int k = 1; k <= m.EigenCount; ++k) {
            const bool complex = Eigen.IsComplex[k];
            const ComplexRoot& lambda = Eigen.Eigenvalues[k];
            const std::string t = NumberToText(lambda.Re);
            std::string value = complex && t == "0" ? "" : t;
            if (complex) value += ImaginaryText(value, lambda.Im) + "  ";
            Label(" Eigenvalue: ");
            Write(PrintOut, value);
            Label("  Multiplicity: ");
            Line(std::to_string(Eigen.Multiplicity[k]));
            Label(std::string(" Eigenvector") + (Eigen.VectorCount[k] > 1 ? "s" : "") + ":");
            Line();
            if (Eigen.WholeSpace) {
                Line(" Characteristic manifold: R" + std::to_string(n));
            } else {
                for (int v = 1; v <= Eigen.VectorCount[k]; ++v) {
                    std::string text = " (";
                    for (int c = 1; c <= n; ++c)
                        text += (c > 1 ? " " : "") + ComponentText(Eigen.Eigenvectors[k][v][c], complex);
                    Line(text + ")*c" + std::to_string(++vectorNumber));
                }
            }
            // Pauses before the next block can push unread lines off the screen; a printed report
            // runs through.
            if (OnScreen() && WhereY() > 18) {
                PressAnyKey();
                WriteLine();
            }
            Line();
        }
        if (symmetric) {
            std::string kind;
            if (allPositive) kind = " and positive definite";
            else if (allNegative) kind = " and negative definite";
            else if (!anyZero) kind = " and indefinite";
            Line(" Symmetrical" + kind + " matrix");
            Line();
            Line();
        }
    } else {
        Line(" The calculation of the eigenvalues and the eigenvectors was impossible!");
    }
    if (OnScreen() && n > 7) PressAnyKey();
    Label(" Inverse matrix:");
    // A rank below n means a singular matrix, so InverseMatrix is not read.
    if (m.MatrixRank < n) {
        Line(" does not exist!");
        return;
    }
    Line();
    for (int i = 1; i <= n; ++i) {
        if (OnScreen() && i == 8 && WhereY() > 19) PressAnyKey();
        Line(RowText(Eigen.InverseMatrix[i], n));
    }
}

void WriteQuadricSection(const LinAlgModel& m) {
    const int n = m.ColumnCount;
    // For a quadric, ClassifyQuadric has put the typed equation into CharPolyText, so this line is
    // no characteristic polynomial. It already ends in " =0", unlike NormalFormText below.
    Line(" " + m.CharPolyText);
    Line();
    Label(" Proper orthogonal matrix:");
    Line();
    for (int i = 1; i <= n; ++i) Line(RowText(m.RotationMatrix, i, n));
    Line();
    Label(" Normal form of the quadric:");
    Line();
    Line();
    Line(" " + m.NormalFormText + " =0");
    Line();
    Label(" Classification: ");
    Line(m.QuadricClass);
}

}  // namespace

// Changes Eigen.CharCoefficients in place: for odd n a second call on the same coefficients would
// turn the signs back, so call it once for each computation.
void BuildCharPolyText(LinAlgModel& Model) {
    const int n = Model.ColumnCount;
    auto& c = Eigen.CharCoefficients;
    // det(A - xI) starts with (-1)^n*x^n. For n=3 the coefficients -6, 11, -6 become 6, -11, 6 and
    // the text "-x^3+6*x^2-11*x+6".
    const int s = n % 2 == 1 ? -1 : 1;
    for (int k = 1; k <= n; ++k) c[k] = s * c[k];
    std::string text = (s == -1 ? "-" : "") + std::string("x^") + std::to_string(n);
    for (int k = n - 1; k >= 0; --k) {
        // c[k] belongs to the power n-k, hence the reversed index.
        const double coefficient = c[n - k];
        const std::string t = NumberToText(coefficient);
        if (t == "0") continue;
        if (coefficient > 0) text += "+";
        if (coefficient == -1) text += "-";
        // A factor of 1 or -1 is left out before x, but the constant term has no x and must show
        // its 1.
        if (std::fabs(coefficient) == 1 && k == 0) text += "1";
        if (std::fabs(coefficient) != 1) {
            text += t;
            if (k > 0) text += "*";
        }
        if (k > 0) text += "x";
        if (k > 1) text += "^" + std::to_string(k);
    }
    std::erase(text, ' ');
    Model.CharPolyText = text.substr(0, 255);
}

void ReportLinearAlgebra() {
    const LinAlgModel& m = LinAlg;
    const bool quadric = m.LinAlgProblemType == 3;
    // Returns before PrintOut is assigned, so there is nothing to close.
    if (quadric && InputAborted) return;
    const bool printing = MenuChoice == '2' || (quadric && MenuChoice == '4');
    Assign(PrintOut, printing ? "PRN" : "");
    CheckPrinterReady();
    Line();
    // For an equation system (type 1) EvaluationOk is also false when the system has no solution,
    // which is reported further down; there only EvaluatorFailed stands for a domain error.
    if ((!m.EvaluationOk && m.LinAlgProblemType != 1) || m.EvaluatorFailed) {
        Label(" The allowed number domain was left!");
        Line();
    } else if (quadric) {
        WriteQuadricSection(m);
    } else {
        Label(" Rank of the matrix: ");
        Line(std::to_string(m.MatrixRank));
        if (m.LinAlgProblemType == 2) {
            Label(" Determinant =       ");
            Line(NumberToText(m.Determinant));
        }
        Line();
        if (m.LinAlgProblemType == 1) {
            if (m.EvaluationOk) {
                Label(" Solution: ");
                // The empty text just ends the label's line before the solution lines follow.
                Line(m.AllZero ? "arbitrary solution" : "");
                if (!m.AllZero) WriteSolutionLines(m);
            } else {
                Label(" Rank of the augmented matrix: ");
                // The right side adds a single column, so it can raise the rank by at most one; in
                // a system without solution it does exactly that, e.g. from 2 to 3.
                Line(std::to_string(m.MatrixRank + 1));
                Line();
                Label(" No solution exists!");
                Line();
            }
        } else if (m.LinAlgProblemType == 2 && m.EigenEnabled) {
            WriteEigenSection(m);
        }
    }
    Line();
    if (OnScreen()) PressAnyKey();
    Close(PrintOut);
    (void)IOResult();
}
