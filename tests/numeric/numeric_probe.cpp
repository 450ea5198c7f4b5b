// numeric-probe: runs the numerical kernels on requests read from standard input, one JSON
// answer line per request (docs/numeric-probe.md describes the protocol).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/linalg/elimination.h"
#include "numeric/eigen.h"
#include "numeric/poly_roots.h"
#include "shell/value_input.h"

namespace {

// Splits a request line at its tabs and lets the first field choose a handler, which checks the
// other fields, fills the kernel's arrays, runs it and joins the JSON by hand. Fields are indexed
// only after their count has been tested, and bad input comes back as an Error object without
// ending the loop. The eigenvalue kernel leaves its results in globals (CalcError, MatrixRank,
// Eigen) that outlive a request, so its handler prints only the parts that hold for the current
// call.
std::string Number(double v) {
    // JSON has no infinity or NaN, so both become null. Finite values get 17 significant digits,
    // enough to read the same double back.
    if (!std::isfinite(v)) return "null";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string Complex(const ComplexRoot& z) { return "[" + Number(z.Re) + "," + Number(z.Im) + "]"; }

std::string Error(const std::string& message) {
    std::string quoted;
    for (char c : message) {
        if (c == '"' || c == '\\') quoted += '\\';
        // Control characters become blanks, since JSON forbids them raw in a string. The cast
        // keeps bytes from 128 up, negative where char is signed, from being taken for them.
        quoted += (static_cast<unsigned char>(c) < 32) ? ' ' : c;
    }
    return "{\"Error\":\"" + quoted + "\"}";
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline yields nothing after a final separator, so the empty last part is added here: "1 2;"
    // gives two rows, the second empty and refused later. Empty text still gives no parts.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Whole numbers separated by blanks; false on anything that is not a number.
bool ParseNumbers(const std::string& text, std::vector<double>& values) {
    values.clear();
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        // The word must be used up to its end: "2.5e3" passes, "1,5" stops at the comma and is
        // refused. Text without words succeeds with no values, so callers compare the size.
        if (end == word.c_str() || *end != '\0') return false;
        values.push_back(v);
    }
    return true;
}

bool ParseCount(const std::string& text, int lo, int hi, int& n) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test because strtol then stops at the terminator as if all were
    // read. Numbers too long for a long saturate and fall outside lo..hi; n is written only on
    // success.
    if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
    n = static_cast<int>(v);
    return true;
}

// rows x cols numbers: rows separated by ';', entries by blanks, into M[1..rows][1..cols].
bool ParseMatrix(const std::string& text, int rows, int cols, EigenMatrix& M, std::string& fault) {
    const std::vector<std::string> lines = Split(text, ';');
    if (static_cast<int>(lines.size()) != rows) {
        fault = "expected " + std::to_string(rows) + " rows separated by ';'";
        return false;
    }
    for (int i = 1; i <= rows; ++i) {
        std::vector<double> values;
        if (!ParseNumbers(lines[i - 1], values) || static_cast<int>(values.size()) != cols) {
            fault = "row " + std::to_string(i) + ": expected " + std::to_string(cols) + " numbers";
            return false;
        }
        // Rows before a faulty one are already stored when a later row fails, so M is of use only
        // after true.
        for (int j = 1; j <= cols; ++j) M[i][j] = values[j - 1];
    }
    return true;
}

std::string Roots(const std::vector<std::string>& f) {
    int n = 0;
    std::vector<double> a;
    if (f.size() != 3 || !ParseCount(f[1], 1, 15, n)) return Error("roots: expected roots<TAB>N (1..15)<TAB>A0 .. AN");
    if (!ParseNumbers(f[2], a) || static_cast<int>(a.size()) != n + 1)
        return Error("roots: expected " + std::to_string(n + 1) + " coefficients A0 .. AN");
    PolyCoefficients A{};
    // Ascending powers: "1 -2 1" with N = 2 is 1 - 2x + x^2, hence N + 1 numbers.
    for (int i = 0; i <= n; ++i) A[i] = a[i];
    RootList roots{};
    FindPolynomialRoots(static_cast<int16_t>(n), A, roots);
    std::string out = "{\"CalcError\":" + Bool(CalcError) + ",\"Roots\":[";
    // The list has N entries even when CalcError is true, so a reader must look at that flag
    // first.
    for (int i = 1; i <= n; ++i) out += (i > 1 ? "," : "") + Complex(roots[i]);
    return out + "]}";
}

std::string Eigenvalues(const std::vector<std::string>& f) {
    int n = 0;
    if (f.size() != 3 || !ParseCount(f[1], 1, 10, n)) return Error("eigen: expected eigen<TAB>N (1..10)<TAB>ROWS");
    LinAlgModel model;
    std::string fault;
    if (!ParseMatrix(f[2], n, n, model.CoefficientMatrix, fault)) return Error("eigen: " + fault);
    // As the chapter does: the elimination sets MatrixRank, then the unit runs on a copy.
    model.RowCount = model.ColumnCount = static_cast<uint8_t>(n);
    model.LinAlgProblemType = 2;
    model.EvaluationOk = true;
    model.EigenEnabled = true;
    ReduceMatrixFullPivot(model);
    // Goes in as the order and comes back as the number of distinct eigenvalues, which bounds the
    // lists below; the components of a vector still run to n.
    uint8_t count = static_cast<uint8_t>(n);
    ComputeEigenSystem(static_cast<uint8_t>(n), model.CoefficientMatrix, count);

    const EigenResults& e = Eigen;
    std::string out = "{\"CalcError\":" + Bool(CalcError) + ",\"MatrixRank\":" + std::to_string(MatrixRank);
    out += ",\"CharCoefficients\":[";
    // Highest power first, the reverse of the roots request: the matrix (4) gives [1,-4] for x -
    // 4.
    for (int k = 0; k <= n; ++k) out += (k ? "," : "") + Number(e.CharCoefficients[k]);
    out += "]";
    // Below full rank the kernel leaves InverseMatrix alone, and it could still show the inverse
    // of an earlier request.
    if (MatrixRank == n) {
        out += ",\"InverseMatrix\":[";
        for (int i = 1; i <= n; ++i) {
            out += i > 1 ? ",[" : "[";
            for (int j = 1; j <= n; ++j) out += (j > 1 ? "," : "") + Number(e.InverseMatrix[i][j]);
            out += "]";
        }
        out += "]";
    }
    // After an error the eigenvalues may be those of an earlier call, so the answer ends with the
    // coefficients and, at full rank, the inverse.
    if (CalcError) return out + "}";
    out += ",\"Count\":" + std::to_string(count) + ",\"Eigenvalues\":[";
    for (int k = 1; k <= count; ++k) out += (k > 1 ? "," : "") + Complex(e.Eigenvalues[k]);
    out += "],\"IsComplex\":[";
    for (int k = 1; k <= count; ++k) out += (k > 1 ? "," : "") + Bool(e.IsComplex[k]);
    out += "],\"Multiplicity\":[";
    for (int k = 1; k <= count; ++k) out += (k > 1 ? "," : "") + std::to_string(e.Multiplicity[k]);
    out += "],\"VectorCount\":[";
    for (int k = 1; k <= count; ++k) out += (k > 1 ? "," : "") + std::to_string(e.VectorCount[k]);
    out += "],\"Eigenvectors\":[";
    for (int k = 1; k <= count; ++k) {
        out += k > 1 ? ",[" : "[";
        // Nested by eigenvalue, vector and component, the last a [Re,Im] pair: the matrix (4)
        // gives [[[[1,0]]]].
        for (int v = 1; v <= e.VectorCount[k]; ++v) {
            out += v > 1 ? ",[" : "[";
            for (int c = 1; c <= n; ++c) out += (c > 1 ? "," : "") + Complex(e.Eigenvectors[k][v][c]);
            out += "]";
        }
        out += "]";
    }
    return out + "],\"WholeSpace\":" + Bool(e.WholeSpace) + "}";
}

std::string Eliminate(const std::vector<std::string>& f) {
    int n = 0, m = 0;
    // Columns come before rows here, while the matrix text is still read row by row.
    if ((f.size() != 4 && f.size() != 5) || !ParseCount(f[1], 1, 10, n) || !ParseCount(f[2], 1, 10, m))
        return Error("eliminate: expected eliminate<TAB>N columns<TAB>M rows<TAB>ROWS[<TAB>RIGHTSIDE]");
    LinAlgModel model;
    std::string fault;
    if (!ParseMatrix(f[3], m, n, model.CoefficientMatrix, fault)) return Error("eliminate: " + fault);
    model.ColumnCount = static_cast<uint8_t>(n);
    model.RowCount = static_cast<uint8_t>(m);
    if (f.size() == 5) {
        std::vector<double> r;
        if (!ParseNumbers(f[4], r) || static_cast<int>(r.size()) != m)
            return Error("eliminate: expected " + std::to_string(m) + " right sides");
        for (int i = 1; i <= m; ++i) model.RightSide[i] = r[i - 1];
        model.LinAlgProblemType = 1;
    } else {
        // Without right sides the shape decides: "0 1;1 0" runs as type 2, the single row "1 2 3"
        // as type 5.
        model.LinAlgProblemType = n == m ? 2 : 5;
    }
    model.EvaluationOk = true;
    ReduceMatrixFullPivot(model);

    std::string out = "{\"LinAlgProblemType\":" + std::to_string(model.LinAlgProblemType);
    out += ",\"EvaluationOk\":" + Bool(model.EvaluationOk) + ",\"AllZero\":" + Bool(model.AllZero);
    out += ",\"MatrixRank\":" + std::to_string(model.MatrixRank);
    out += ",\"Determinant\":" + Number(model.Determinant) + ",\"PivotScale\":" + Number(model.PivotScale);
    out += ",\"ColumnPerm\":[";
    for (int c = 1; c <= n; ++c) out += (c > 1 ? "," : "") + std::to_string(model.ColumnPerm[c]);
    out += "]";
    if (model.LinAlgProblemType == 1) {
        out += ",\"SolutionMatrix\":[";
        for (int i = 1; i <= n; ++i) {
            out += i > 1 ? ",[" : "[";
            // Column 0 is the constant part and column j the factor of unknown j: x1 + x2 = 2 with
            // its double gives the row [2,0,-1], that is x1 = 2 - x2.
            for (int j = 0; j <= n; ++j) out += (j ? "," : "") + Number(model.SolutionMatrix[i][j]);
            out += "]";
        }
        out += "]";
    }
    return out + "}";
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        // Input with CR LF line ends keeps the CR after getline; without this a blank line would
        // not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = Split(line, '\t');
        std::string answer;
        // Must come first, as an empty line splits into no fields and f[0] would not exist.
        if (f.empty() || line.empty())
            answer = Error("empty request");
        else if (f[0] == "roots")
            answer = Roots(f);
        else if (f[0] == "eigen")
            answer = Eigenvalues(f);
        else if (f[0] == "eliminate")
            answer = Eliminate(f);
        else
            answer = Error("unknown request '" + f[0] + "' (roots, eigen or eliminate)");
        // Flushed per answer so that a program on the other end of a pipe can wait for it before
        // sending its next request.
        std::cout << answer << '\n' << std::flush;
    }
    return 0;
}
