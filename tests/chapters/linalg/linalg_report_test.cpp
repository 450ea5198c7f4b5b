// The linear-algebra report as printed: solutions of equation systems, the eigen structure,
// definiteness and inverse of square matrices, the quadric's page and the failure messages.
#include "chapters/linalg/linalg_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/linalg/linalg_problem.h"
#include "formula/evaluator.h"
#include "shell/menus.h"
#include "shell/value_input.h"

namespace {

// The report of the typed problem as the printer gets it, line by line (the printer check's
// leading CR dropped).
std::vector<std::string> PrintedReport(int type, const std::vector<std::string>& texts) {
    // The process number in the name keeps test programs running at the same time from sharing one
    // file.
    const std::string file = (std::filesystem::temp_directory_path() / ("linalg_report_" + std::to_string(getpid()))).string();
    // A file left over from an earlier run must not be mistaken for the new report.
    std::remove(file.c_str());
    // The variable has to be set before the report is written, since it directs the printer output
    // to the file.
    setenv("TESSMAR_PRINTER", file.c_str(), 1);
    // ReportLinearAlgebra takes no arguments and works on the global model. A fresh one keeps rows
    // of the previous case from being evaluated with the new ones.
    LinAlg = LinAlgModel{};
    LinAlg.LinAlgProblemType = static_cast<uint8_t>(type);
    for (size_t i = 0; i < texts.size(); ++i) LinAlg.InputLines[i + 1] = texts[i];
    // A failed evaluation skips only the solving. The report still runs and prints the message
    // about the number domain.
    if (EvaluateLinAlgTexts(LinAlg) == LinAlgEvaluation::Ok) SolveLinAlgProblem(LinAlg);
    // Both globals steer the report: an aborted input suppresses a quadric's report, and the
    // choice '2' sends the output to the printer.
    InputAborted = false;
    MenuChoice = '2';
    ReportLinearAlgebra();
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::remove(file.c_str());
    unsetenv("TESSMAR_PRINTER");
    std::string text = all.str();
    if (!text.empty() && text[0] == '\r') text.erase(0, 1);
    std::vector<std::string> lines;
    size_t start = 0, end;
    // A CR LF ends a line, so "a", CR LF, CR LF gives "a" and an empty line, with no further one
    // after the last break. Text without a final break is still kept by the check after the loop.
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Ends each line with a line feed, so that a search text can span several lines and a failure
// shows the report as a whole.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace

// Whole reports worked out by hand.
TEST(ReportLinearAlgebra, PrintedReportsTable) {
    struct Case {
        const char* what;
        int type;
        std::vector<std::string> texts;
        std::vector<std::string> report;
    } cases[] = {
        {"dependent system", 1, {"1 1 2 ", "2 2 4 "},
         {"", " Rank of the matrix: 1", "", " Solution: ", " x1= 2 -x2", ""}},
        {"regular system", 1, {"2 1 3 ", "1 3 5 "},
         {"", " Rank of the matrix: 2", "", " Solution: ", " x1= 0.8", " x2= 1.4", ""}},
        {"inconsistent system", 1, {"1 1 1 ", "1 1 2 "},
         {"", " Rank of the matrix: 1", "", " Rank of the augmented matrix: 2", "", " No solution exists!", ""}},
        {"all zero", 1, {"0 0 0 ", "0 0 0 "},
         {"", " Rank of the matrix: 0", "", " Solution: arbitrary solution", ""}},
        {"an element 1/0", 1, {"1 1/0 2 "}, {"", " The allowed number domain was left!", ""}},
        {"no quadric", 3, {"0", "0", "0", "0", "0", "0", "1", "0", "0", "0"}, {"", " The allowed number domain was left!", ""}},
        {"non-square matrix", 2, {"1 2 ", "2 4 ", "3 6 "}, {"", " Rank of the matrix: 1", "", ""}},
        {"2 I", 2, {"2 0 ", "0 2 "},
         {"", " Rank of the matrix: 2", " Determinant =       4", "", " Characteristic polynomial:", " x^2-4*x+4", "",
          " Eigenvalue: 2  Multiplicity: 2", " Eigenvectors:", " Characteristic manifold: R2", "",
          " Symmetrical and positive definite matrix", "", "", " Inverse matrix:", " (1/2 0)", " (0 1/2)", ""}},
        {"rotation", 2, {"0 -1 ", "1 0 "},
         {"", " Rank of the matrix: 2", " Determinant =       1", "", " Characteristic polynomial:", " x^2+1", "",
          " Eigenvalue: i    Multiplicity: 1", " Eigenvector:", " (i 1)*c1", "",
          " Eigenvalue: -i    Multiplicity: 1", " Eigenvector:", " (-i 1)*c2", "",
          " Inverse matrix:", " (0 1)", " (-1 0)", ""}},
        {"singular, indefinite", 2, {"1 2 ", "2 4 "},
         {"", " Rank of the matrix: 1", " Determinant =       0", "", " Characteristic polynomial:", " x^2-5*x", "",
          " Eigenvalue: 0  Multiplicity: 1", " Eigenvector:", " (1 -1/2)*c1", "",
          " Eigenvalue: 5  Multiplicity: 1", " Eigenvector:", " (1/2 1)*c2", "",
          " Symmetrical matrix", "", "", " Inverse matrix: does not exist!", ""}},
        {"trace 5, determinant 6, not symmetrical", 2, {"2 1 ", "0 3 "},
         {"", " Rank of the matrix: 2", " Determinant =       6", "", " Characteristic polynomial:", " x^2-5*x+6", "",
          " Eigenvalue: 2  Multiplicity: 1", " Eigenvector:", " (1 0)*c1", "",
          " Eigenvalue: 3  Multiplicity: 1", " Eigenvector:", " (1 1)*c2", "",
          " Inverse matrix:", " (1/2 -1/6)", " (0 1/3)", ""}},
        {"negative definite", 2, {"-1 0 ", "0 -2 "},
         {"", " Rank of the matrix: 2", " Determinant =       2", "", " Characteristic polynomial:", " x^2+3*x+2", "",
          " Eigenvalue: -2  Multiplicity: 1", " Eigenvector:", " (0 1)*c1", "",
          " Eigenvalue: -1  Multiplicity: 1", " Eigenvector:", " (1 0)*c2", "",
          " Symmetrical and negative definite matrix", "", "", " Inverse matrix:", " (-1 0)", " (0 -1/2)", ""}},
        {"1 x 1", 2, {"5 "},
         {"", " Rank of the matrix: 1", " Determinant =       5", "", " Characteristic polynomial:", " -x^1+5", "",
          " Eigenvalue: 5  Multiplicity: 1", " Eigenvector:", " Characteristic manifold: R1", "",
          " Symmetrical and positive definite matrix", "", "", " Inverse matrix:", " (0.2)", ""}},
        {"circle", 3, {"1", "1", "0", "0", "0", "0", "0", "0", "0", "-4"},
         {"", " x^2+y^2-4 =0", "", " Proper orthogonal matrix:", " (1 0)", " (0 1)", "", " Normal form of the quadric:",
          "", " x^2+y^2-4 =0", "", " Classification: circle", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> report = PrintedReport(c.type, c.texts);
        // The lists are compared as a whole, so blank lines and leading or doubled blanks are part
        // of what is checked.
        EXPECT_EQ(report, c.report) << Joined(report);
    }
}

TEST(ReportLinearAlgebra, TenUnknownsNameTheLastOneX10) {
    // Ten coefficients of 1 and the right side 10. All coefficients are equally large, so the
    // first column is the pivot and x1 is expressed by the other nine unknowns.
    const std::vector<std::string> report = PrintedReport(1, {"1 1 1 1 1 1 1 1 1 1 10 "});
    // Stops the test before report[4] is read from a report that is too short. The solution is the
    // fifth line, after two blank lines, the rank and the heading.
    ASSERT_GE(report.size(), 5u) << Joined(report);
    EXPECT_EQ(report[4], " x1= 10 -x2 -x3 -x4 -x5 -x6 -x7 -x8 -x9 -x10");
}

// A rotation block and a 1: complex eigenvectors whose third component is 0 in both parts.
TEST(ReportLinearAlgebra, ComplexEigenvectorsWithAZeroComponent) {
    const std::vector<std::string> report = PrintedReport(2, {"0 -1 0 ", "1 0 0 ", "0 0 2 "});
    const std::string text = Joined(report);
    // The polynomial is (2-x)*(x^2+1), multiplied out.
    EXPECT_NE(text.find(" -x^3+2*x^2-x+2\n"), std::string::npos) << text;
    // The search text spans three lines, so value, heading and vector have to follow each other
    // directly. For -i the matrix turns (1, i, 0) into (-i, 1, 0), which is -i times the vector.
    EXPECT_NE(text.find(" Eigenvalue: -i    Multiplicity: 1\n Eigenvector:\n (1 i 0)*c1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Eigenvalue: i    Multiplicity: 1\n Eigenvector:\n (1 -i 0)*c2\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Eigenvalue: 2  Multiplicity: 1\n Eigenvector:\n (0 0 1)*c3\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Inverse matrix:\n (0 1 0)\n (-1 0 0)\n (0 0 1/2)\n"), std::string::npos) << text;
    // The elements -1 and 1 beside the diagonal differ, so no line on symmetry or definiteness may
    // appear.
    EXPECT_EQ(text.find("Symmetrical"), std::string::npos);
}

TEST(ReportLinearAlgebra, AbandonedQuadricGetsNoReport) {
    const std::string file = (std::filesystem::temp_directory_path() / "linalg_abandoned").string();
    // The check below is that no file exists, so one from an earlier run has to go first.
    std::remove(file.c_str());
    setenv("TESSMAR_PRINTER", file.c_str(), 1);
    LinAlg = LinAlgModel{};
    LinAlg.LinAlgProblemType = 3;
    InputAborted = true;
    MenuChoice = '2';
    ReportLinearAlgebra();
    unsetenv("TESSMAR_PRINTER");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The flag is global and would otherwise stay set for tests that run later in the same
    // process.
    InputAborted = false;
}

TEST(BuildCharPolyText, SignsAndUnitCoefficients) {
    // The text shows det(A - xI), which is (-1)^n times the polynomial given here. For n = 3 all
    // signs turn: -2, 1, -2 becomes -x^3+2*x^2-x+2, while n = 2 keeps them. A factor of 1 before a
    // power is not written, zero terms are left out, and 0.5 appears as 1/2.
    struct Case {
        int n;
        std::vector<double> c;  // c1..cn of det(xI - A)
        const char* text;
    } cases[] = {
        {2, {-5, 6}, "x^2-5*x+6"},
        {2, {0, 1}, "x^2+1"},
        {2, {0, -1}, "x^2-1"},
        {3, {-2, 1, -2}, "-x^3+2*x^2-x+2"},
        {3, {1, 0, 0}, "-x^3-x^2"},
        {2, {-1, 0.5}, "x^2-x+1/2"},
    };
    for (const auto& c : cases) {
        LinAlgModel m;
        m.ColumnCount = static_cast<uint8_t>(c.n);
        // The coefficients are read from the global Eigen, counted from 1. The model supplies the
        // order through ColumnCount and receives the text.
        for (int k = 1; k <= c.n; ++k) Eigen.CharCoefficients[k] = c.c[k - 1];
        BuildCharPolyText(m);
        EXPECT_EQ(m.CharPolyText, c.text);
    }
}
