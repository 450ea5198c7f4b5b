// The linear-algebra chapter's problem: the check of typed rows, the parameters in use, and the
// evaluation of the texts into numbers followed by elimination, eigenvalues and quadric.
#include "chapters/linalg/linalg_problem.h"

#include <cmath>

#include "chapters/linalg/linalg_report.h"
#include "chapters/linalg/quadrics.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/value_input.h"

// Turns the typed texts of a problem into numbers and runs the computations on them.
// NormalizeMatrixLine checks a single row as it is entered, and ScanLinAlgParameters finds out
// whether p and q occur, so that their values can be set before EvaluateLinAlgTexts fills the
// matrix and right sides. SolveLinAlgProblem comes last and relies on the type, sizes and
// EvaluationOk flag left by the evaluation. LinAlg is the one problem the chapter's dialogs work
// on.
LinAlgModel LinAlg;

namespace {

using Extended = long double;

unsigned char UpCase(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }
bool IsUpperLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// The value of one text for the current p and q; false when it does not compile or evaluate.
bool EvaluateText(const std::string& allowed, const std::string& text, double& value) {
    FormulaCode code;
    // CompileFormula returns true on an error. On any failure the caller's value stays unchanged.
    if (text.empty() || CompileFormula(allowed, text, code)) return false;
    const long double v = EvaluateCode(code);
    if (EvalError || !std::isfinite(v)) return false;
    value = static_cast<double>(v);
    return true;
}

LinAlgEvaluation Failed(LinAlgModel& Model) {
    // Both flags mark a text that could not be evaluated; a missing quadric clears EvaluationOk
    // alone.
    Model.EvaluationOk = false;
    Model.EvaluatorFailed = true;
    return LinAlgEvaluation::EvaluatorError;
}

LinAlgEvaluation EvaluateQuadric(LinAlgModel& Model) {
    auto& a = Model.RightSide;
    for (int i = 1; i <= 10; ++i)
        if (!EvaluateText("PQ", Model.InputLines[i], a[i])) return Failed(Model);
    EigenMatrix& M = Model.CoefficientMatrix;
    for (int i = 1; i <= 3; ++i) M[i][i] = a[i];
    // Each mixed coefficient is split evenly over two mirrored elements to keep the matrix
    // symmetric: 6xy gives 3 in M[1][2] and 3 in M[2][1].
    M[1][2] = M[2][1] = a[4] / 2;
    M[1][3] = M[3][1] = a[5] / 2;
    M[2][3] = M[3][2] = a[6] / 2;
    Extended secondOrder = 0;
    // Absolute values keep terms from cancelling, as 1 and -1 would in x^2 - y^2.
    for (int i = 1; i <= 6; ++i) secondOrder += std::fabs(a[i]);
    if (secondOrder == 0) {
        Model.EvaluationOk = false;
        return LinAlgEvaluation::NoQuadric;
    }
    // These are the coefficients of the terms with z. If all four are 0 the problem is a plane
    // curve and a 2 x 2 matrix is enough.
    Model.ColumnCount = (a[3] != 0 || a[5] != 0 || a[6] != 0 || a[9] != 0) ? 3 : 2;
    Model.RowCount = Model.ColumnCount;
    return LinAlgEvaluation::Ok;
}

LinAlgEvaluation EvaluateRows(LinAlgModel& Model) {
    const bool system = Model.LinAlgProblemType == 1;
    int rows = 0;
    while (rows < 10 && !Model.InputLines[rows + 1].empty()) ++rows;
    Model.RowCount = static_cast<uint8_t>(rows);
    if (rows == 0) return Failed(Model);  // every row was removed: nothing to evaluate
    size_t count = 0;
    // The longest row sets the width for all.
    for (int i = 1; i <= rows; ++i) count = std::max(count, RowElements(Model.InputLines[i]).size());
    // A system needs one unknown besides its right sides; rows of right sides alone get the
    // coefficient 0.
    if (system && count < 2) count = 2;
    for (int i = 1; i <= rows; ++i) {
        std::vector<std::string> e = RowElements(Model.InputLines[i]);
        if (e.empty()) return Failed(Model);
        // Missing elements are those of the last unknowns (or columns).
        while (e.size() < count) e.insert(system ? e.end() - 1 : e.end(), "0");
        std::string row;
        for (const std::string& element : e) row += element + " ";
        // The padded row replaces the typed one, so later listings and corrections show the added
        // zeros.
        Model.InputLines[i] = row.substr(0, 255);
    }
    const int columns = static_cast<int>(system ? count - 1 : count);
    Model.ColumnCount = static_cast<uint8_t>(columns);
    for (int i = 1; i <= rows; ++i) {
        const std::vector<std::string> e = RowElements(Model.InputLines[i]);
        for (int j = 1; j <= columns; ++j)
            if (!EvaluateText("pq", e[j - 1], Model.CoefficientMatrix[i][j])) return Failed(Model);
        if (system && !EvaluateText("pq", e[columns], Model.RightSide[i])) return Failed(Model);
    }
    // Decided anew at each evaluation, so a correction can turn a non-square matrix into a square
    // one and back.
    if (!system) Model.LinAlgProblemType = rows == columns ? 2 : 5;
    return LinAlgEvaluation::Ok;
}

}  // namespace

std::vector<std::string> RowElements(const std::string& row) {
    std::vector<std::string> elements;
    size_t i = 0;
    while (i < row.size()) {
        // Skipping blanks one by one means that leading, doubled or trailing blanks produce no
        // empty elements: " 1  2 " gives "1" and "2".
        if (row[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = row.find(' ', i);
        elements.push_back(row.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos) break;
        i = end;
    }
    return elements;
}

void NormalizeMatrixLine(std::string& row, uint8_t problemType) {
    // Single blanks, none at the end.
    std::string tidy;
    for (char c : row)
        if (!(c == ' ' && !tidy.empty() && tidy.back() == ' ')) tidy += c;
    if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    row = tidy;

    // The syntax check reads the row as one sum of its elements.
    std::string sum;
    int separators = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] != ' ') {
            sum += row[i];
            continue;
        }
        if (i > 0) ++separators;  // a leading blank separates nothing
        const char next = i + 1 < row.size() ? row[i + 1] : '\0';
        // An element's own sign already joins it to the sum, so "1 -2 p" is checked as "1-2+p"
        // with two separators.
        if (next != '+' && next != '-') sum += '+';
    }
    FormulaCode code;
    CalcError = CompileFormula("PQ", sum, code);
    if (CalcError) WriteLine(ErrorText);
    // Ten matrix elements have 9 separators. Ten coefficients and a right side have 10, which this
    // brings down to the same limit of 9.
    if (problemType == 1) --separators;  // the right side follows the coefficients
    if (separators > 9) {
        CalcError = true;
        WriteLine(" Too much elements in the line!");
    }
}

void ScanLinAlgParameters(const LinAlgModel& Model) {
    PUsed = false;
    QUsed = false;
    for (int i = 1; i <= 10 && !Model.InputLines[i].empty() && !(PUsed && QUsed); ++i) {
        const std::string& line = Model.InputLines[i];
        for (size_t k = 0; k < line.size(); ++k) {
            const unsigned char c = UpCase(static_cast<unsigned char>(line[k]));
            if (c != 'P' && c != 'Q') continue;
            // A neighbouring letter makes p or q part of a longer word: the p in "exp(2)" does not
            // count, the one in "2*p" does.
            const bool letterAfter = k + 1 < line.size() && IsUpperLetter(UpCase(static_cast<unsigned char>(line[k + 1])));
            const bool letterBefore = k > 0 && IsUpperLetter(UpCase(static_cast<unsigned char>(line[k - 1])));
            if (letterAfter || letterBefore) continue;
            if (c == 'P') PUsed = true;
            else QUsed = true;
        }
    }
    ParamsUsed = PUsed || QUsed;
}

LinAlgEvaluation EvaluateLinAlgTexts(LinAlgModel& Model) {
    Model.EvaluationOk = true;
    Model.EvaluatorFailed = false;
    Model.EigenFailed = false;
    const LinAlgEvaluation result = Model.LinAlgProblemType == 3 ? EvaluateQuadric(Model) : EvaluateRows(Model);
    // Must follow the evaluation, because EvaluateRows may switch the type between 2 and 5.
    Model.EigenEnabled = Model.LinAlgProblemType == 2 || Model.LinAlgProblemType == 3;
    return result;
}

void SolveLinAlgProblem(LinAlgModel& Model) {
    if (Model.EvaluationOk) ReduceMatrixFullPivot(Model);
    if (!(Model.EigenEnabled && Model.EvaluationOk)) return;
    Model.EigenCount = Model.ColumnCount;
    ComputeEigenSystem(Model.ColumnCount, Model.CoefficientMatrix, Model.EigenCount);
    // Read at once, before a later call can change CalcError.
    Model.EigenFailed = CalcError;
    BuildCharPolyText(Model);
    if (Model.LinAlgProblemType != 3) return;
    // A failure is fatal only for a quadric; a square matrix keeps EvaluationOk and with it the
    // rank and determinant already found.
    if (Model.EigenFailed) {
        // Without eigenvalues there are no principal axes: the report says so.
        Model.EvaluationOk = false;
        Model.EvaluatorFailed = true;
        return;
    }
    BuildPrincipalAxes(Model);
    ClassifyQuadric(Model);
}
