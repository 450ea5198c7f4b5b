// numeric-probe: the request protocol and the form of its JSON answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the built probe as a separate process, with the requests in a temporary file as its
// standard input, and compares its output with the expected text line by line. Probe gathers the
// finished lines, and the test pairs them with its requests by position, so both lists must keep
// the same order.
std::vector<std::string> Probe(const std::string& requests) {
    const std::string input = ::testing::TempDir() + "numeric_probe_requests.txt";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the shell opens it.
    std::ofstream(input) << requests;
    std::vector<std::string> lines;
    // The single quotes keep paths with blanks in one piece for the shell.
    FILE* out = popen((std::string("'") + NUMERIC_PROBE_BIN + "' < '" + input + "'").c_str(), "r");
    // No lines at all then fail the size check in the test.
    if (!out) return lines;
    std::string line;
    // ch is an int so that EOF stays distinct from every byte value. Text after the last newline
    // is not returned, so an answer without its line end counts as lacking.
    for (int ch; (ch = std::fgetc(out)) != EOF;) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(ch);
        }
    }
    pclose(out);
    return lines;
}

}  // namespace

TEST(NumericProbe, AnswersOneJsonLinePerRequest) {
    const std::vector<std::string> got = Probe(
        "roots\t2\t1 -2 1\n"
        "roots\t3\t-1 0 0 1\n"
        "eigen\t2\t0 -1;1 0\n"
        "eigen\t1\t4\n"
        "eliminate\t2\t2\t1 1;2 2\t2 4\n"
        "eliminate\t2\t2\t1 1;1 1\t1 2\n"
        "eliminate\t2\t2\t0 1;1 0\n"
        "eliminate\t3\t1\t1 2 3\n"
        "roots\t2\t1 2\n"
        "eigen\t2\t1 2;3\n"
        "solve\t1\n"
        "\n");
    // Compared as text, so key order, the sign of -0 and all 17 digits matter: a root part rounded
    // to 0.86603 prints as 0.86602999999999997. The answer for "solve" needs the delimiter x
    // because its text contains the )" that would end a plain raw string.
    const std::vector<std::string> want = {
        R"({"CalcError":false,"Roots":[[1,0],[1,0]]})",
        R"({"CalcError":false,"Roots":[[-0.5,-0.86602999999999997],[-0.5,0.86602999999999997],[1,0]]})",
        R"({"CalcError":false,"MatrixRank":2,"CharCoefficients":[1,-0,1],"InverseMatrix":[[-0,1],[-1,-0]],)"
        R"("Count":2,"Eigenvalues":[[0,1],[0,-1]],"IsComplex":[true,true],"Multiplicity":[1,1],)"
        R"("VectorCount":[1,1],"Eigenvectors":[[[[0,1],[1,0]]],[[[0,-1],[1,0]]]],"WholeSpace":false})",
        R"({"CalcError":false,"MatrixRank":1,"CharCoefficients":[1,-4],"InverseMatrix":[[0.25]],"Count":1,)"
        R"("Eigenvalues":[[4,0]],"IsComplex":[false],"Multiplicity":[1],"VectorCount":[1],)"
        R"("Eigenvectors":[[[[1,0]]]],"WholeSpace":true})",
        R"({"LinAlgProblemType":1,"EvaluationOk":true,"AllZero":false,"MatrixRank":1,"Determinant":0,)"
        R"("PivotScale":2,"ColumnPerm":[1,2],"SolutionMatrix":[[2,0,-1],[0,0,0]]})",
        R"({"LinAlgProblemType":1,"EvaluationOk":false,"AllZero":false,"MatrixRank":1,"Determinant":0,)"
        R"("PivotScale":1,"ColumnPerm":[1,2],"SolutionMatrix":[[0,0,0],[0,0,0]]})",
        R"({"LinAlgProblemType":2,"EvaluationOk":true,"AllZero":false,"MatrixRank":2,"Determinant":-1,)"
        R"("PivotScale":1,"ColumnPerm":[2,1]})",
        R"({"LinAlgProblemType":5,"EvaluationOk":true,"AllZero":false,"MatrixRank":1,"Determinant":-1,)"
        R"("PivotScale":3,"ColumnPerm":[3,2,1]})",
        R"({"Error":"roots: expected 3 coefficients A0 .. AN"})",
        R"({"Error":"eigen: row 2: expected 2 numbers"})",
        R"x({"Error":"unknown request 'solve' (roots, eigen or eliminate)"})x",
        R"({"Error":"empty request"})",
    };
    // Stops the test on a mismatch, since the loop indexes got up to the size of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "request " << i + 1;
}
