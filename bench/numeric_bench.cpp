// Speed of the root finder on degree-15 polynomials and of the eigenvalue unit on 10 x 10
// matrices, followed by numpy's times on the same inputs (the tests' fixture files).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chapters/linalg/elimination.h"
#include "numeric/eigen.h"
#include "numeric/poly_roots.h"
#include "shell/value_input.h"

namespace {

// The inputs, by fixture name; numeric_bench_numpy.py uses the same list.
const std::set<std::string> kPolynomials = {
    "x15_minus_1", "random_coeffs_deg15_0", "random_coeffs_deg15_1", "random_coeffs_deg15_3",
    "random_coeffs_deg15_4", "random_coeffs_deg15_5", "random_coeffs_deg15_6", "random_coeffs_deg15_7",
    "multiple3_deg15_0", "multiple3_deg15_1", "cluster_deg15", "double_pair_deg15"};
// Each name must equal the first field of a line in matrix_fixtures.txt; a name without such a
// line is passed over silently.
const std::set<std::string> kMatrices = {
    "random_n10_0", "random_n10_1", "random_n10_2", "symmetric_n10", "symmetric_int_n10", "singular_n10",
    "repeated_diag_n10", "defective_n10", "triangular_int_n10", "complex_blocks_n10"};

// Reads tab-separated lines and keeps those whose first field is in names, in the order of the
// file, not of the set. A file that cannot be opened gives an empty list.
std::vector<std::vector<std::string>> Rows(const std::string& file, const std::set<std::string>& names) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(NUMERIC_FIXTURES) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        // An empty line yields no fields, so the test for empty must come before f[0] is read.
        if (!f.empty() && names.count(f[0])) rows.push_back(f);
    }
    return rows;
}

// A polynomial of degree n, with its n + 1 coefficients in a[0] to a[n].
struct Poly {
    int n;
    PolyCoefficients a;
};

std::vector<Poly> Polynomials() {
    std::vector<Poly> polys;
    for (const auto& f : Rows("poly_fixtures.txt", kPolynomials)) {
        // A kept line needs at least three fields: name, degree and the coefficients separated by
        // blanks. For degree 15 the loop below reads 16 numbers.
        Poly p{std::stoi(f[1]), {}};
        std::istringstream in(f[2]);
        for (int i = 0; i <= p.n; ++i) in >> p.a[i];
        polys.push_back(p);
    }
    return polys;
}

std::vector<EigenMatrix> Matrices() {
    std::vector<EigenMatrix> mats;
    for (const auto& f : Rows("matrix_fixtures.txt", kMatrices)) {
        // Rows are separated by ';' and indices start at 1, so the first number of the second row
        // goes to A[2][1]. Row 0 and column 0 are not filled from the file.
        EigenMatrix A{};
        std::istringstream rows(f[2]);
        std::string row;
        for (int i = 1; std::getline(rows, row, ';'); ++i) {
            std::istringstream values(row);
            for (int j = 1; j <= 10; ++j) values >> A[i][j];
        }
        mats.push_back(A);
    }
    return mats;
}

// The fixtures are read before the timed loop. One iteration solves the whole list, so the
// reported time is for all polynomials together.
void BM_RootsDegree15(benchmark::State& state) {
    const std::vector<Poly> polys = Polynomials();
    RootList roots{};
    int failures = 0;
    for (auto _ : state) {
        for (const Poly& p : polys) {
            FindPolynomialRoots(static_cast<int16_t>(p.n), p.a, roots);
            // CalcError has to be read here, before the next call can change it.
            failures += CalcError;
            benchmark::DoNotOptimize(roots);
        }
    }
    // Turns iterations into single polynomials for the rate: 100 iterations over 12 of them count
    // as 1200 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polys.size()));
    state.counters["polynomials"] = static_cast<double>(polys.size());
    // This is a total over all iterations, so it grows with the iteration count if a polynomial
    // fails each time.
    state.counters["gave_up"] = failures;
}
BENCHMARK(BM_RootsDegree15)->Unit(benchmark::kMicrosecond);

// As the linear-algebra chapter does: elimination (rank), then the whole eigen system.
void BM_EigenSystem10x10(benchmark::State& state) {
    const std::vector<EigenMatrix> mats = Matrices();
    int failures = 0;
    for (auto _ : state) {
        for (const EigenMatrix& A : mats) {
            // A new model for every matrix, so no state of the previous elimination is carried
            // over. Setting it up is part of the measured time.
            LinAlgModel model;
            model.CoefficientMatrix = A;
            model.RowCount = model.ColumnCount = 10;
            model.LinAlgProblemType = 2;
            model.EvaluationOk = true;
            ReduceMatrixFullPivot(model);
            uint8_t count = 10;
            // Gets the matrix A as read, not the one reduced in model; the elimination is there
            // for its share of the time.
            ComputeEigenSystem(10, A, count);
            failures += CalcError;
            benchmark::DoNotOptimize(Eigen);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(mats.size()));
    state.counters["matrices"] = static_cast<double>(mats.size());
    state.counters["gave_up"] = failures;
}
BENCHMARK(BM_EigenSystem10x10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // numpy on the same inputs, in the same run.
    std::fflush(stdout);
    // The single quotes keep each path one argument for the shell even if it contains blanks.
    const std::string command = std::string("/usr/bin/python3 '") + NUMERIC_BENCH_NUMPY + "' '" + NUMERIC_FIXTURES + "'";
    // A failure here only prints a note; the exit status stays 0, because the benchmarks above
    // have already run.
    if (std::system(command.c_str()) != 0) std::printf("numpy timings not available (python3-numpy missing?)\n");
    return 0;
}
