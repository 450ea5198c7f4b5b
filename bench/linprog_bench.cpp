// Speed of the simplex on a problem of 15 variables and 10 constraints (<=, >= and =, so phase
// one is needed), then of glpsol on the same problem: per call, and less the start-up of glpsol
// on a problem of one variable, which leaves its reading and solving.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "chapters/linprog/simplex.h"
#include "formula/evaluator.h"

namespace {

// Maximise; the optimum is 256.264153248467 (found by scipy's HiGHS).
const char* const kObjective = "7 3 8 3 6 3 5 7 2 2 9 8 2 6 5";
// One constraint per entry: 15 coefficients for x1 to x15 separated by single blanks, the relation
// ('1' is <=, '2' is >=, '3' is =) and the right-hand side. Both the simplex and glpsol get their
// problem from this table.
const struct {
    const char* coefficients;
    char relation;
    const char* rhs;
} kRows[10] = {
    {"4 0 9 9 0 0 0 0 4 1 3 0 9 5 5", '1', "92"},  {"0 0 8 1 8 7 0 3 4 3 0 6 0 1 2", '1', "65"},
    {"0 2 7 3 6 9 0 0 4 0 5 5 5 9 2", '1', "92"},  {"8 9 8 0 0 8 9 1 5 0 8 8 2 7 0", '1', "133"},
    {"9 7 7 5 0 7 6 0 8 0 2 6 7 0 0", '1', "106"}, {"9 4 0 1 4 0 2 0 1 5 0 8 7 5 8", '1', "106"},
    {"0 6 8 4 4 6 6 3 3 4 6 8 7 0 8", '2', "86"},  {"0 5 9 9 9 7 3 0 7 7 6 4 9 1 0", '2', "103"},
    {"9 8 5 3 9 2 9 5 9 5 1 2 5 0 0", '3', "131"}, {"8 7 7 3 0 8 2 0 6 1 8 4 9 0 0", '3', "87"},
};
// Belongs to exactly the numbers above: a change to the objective or to a row needs a new optimum
// here, or Check rejects the solution.
constexpr double kOptimum = 256.264153248467;

LinearProgram Problem() {
    LinearProgram lp;
    lp.ProgramLines[0] = std::string(kObjective) + " ";
    for (int r = 0; r < 10; ++r) {
        lp.ProgramLines[r + 1] = std::string(kRows[r].coefficients) + " " + kRows[r].rhs + " ";
        lp.Relation[r + 1] = kRows[r].relation;
    }
    lp.IsMaximum = true;
    for (int i = 1; i <= LPMaxVariables; ++i) lp.NonNegative[i] = true;
    return lp;
}

// Writes the same problem as text for glpsol. The helper numbers the coefficients as it cuts them
// at the blanks, so "7 3" gives " + 7 x1 + 3 x2"; zero coefficients are written too.
std::string ProblemInLpFormat() {
    auto terms = [](const std::string& coefficients) {
        std::string text;
        int j = 0;
        size_t at = 0;
        while (at < coefficients.size()) {
            size_t end = coefficients.find(' ', at);
            // No blank follows the last number, so it runs to the end of the text; at then passes
            // the size and the loop ends.
            if (end == std::string::npos) end = coefficients.size();
            text += " + " + coefficients.substr(at, end - at) + " x" + std::to_string(++j);
            at = end + 1;
        }
        return text;
    };
    std::string text = "Maximize\n obj:" + terms(kObjective) + "\nSubject To\n";
    for (int r = 0; r < 10; ++r)
        text += " c" + std::to_string(r + 1) + ":" + terms(kRows[r].coefficients) +
                (kRows[r].relation == '1' ? " <= " : kRows[r].relation == '2' ? " >= " : " = ") + kRows[r].rhs + "\n";
    return text + "End\n";
}

// Called after the timed loop, so it judges the last solve only. An optimum off by more than 1e-9
// marks the benchmark as failed.
void Check(const LinearProgram& lp, benchmark::State& state) {
    const long double objective = lp.Objective;
    if (!lp.Feasible || lp.Unbounded || std::fabs(static_cast<double>(objective) - kOptimum) > 1e-9)
        state.SkipWithError("wrong optimum");
    state.counters["cycles"] = lp.CycleCount;
}

// As the chapter solves: the texts evaluated into the tableau, then both phases.
void BM_SolveFromTexts(benchmark::State& state) {
    VarValues[VarIndex('P')] = 0;
    const LinearProgram problem = Problem();
    LinearProgram lp;
    for (auto _ : state) {
        // Each pass starts from an untouched problem, since filling and solving work on lp itself.
        // The copy lies inside the loop and counts in the time.
        lp = problem;
        FillSimplexTableau(lp);
        RunSimplex(lp);
        benchmark::DoNotOptimize(lp);
    }
    Check(lp, state);
}
BENCHMARK(BM_SolveFromTexts)->Unit(benchmark::kMicrosecond);

// The iterations alone, from the evaluated tableau.
void BM_Iterations(benchmark::State& state) {
    VarValues[VarIndex('P')] = 0;
    LinearProgram filled = Problem();
    // Filled once before the loop, so the evaluation of the texts stays out of the time; the loop
    // then copies the finished tableau for each solve.
    FillSimplexTableau(filled);
    LinearProgram lp;
    for (auto _ : state) {
        lp = filled;
        RunSimplex(lp);
        benchmark::DoNotOptimize(lp);
    }
    Check(lp, state);
}
BENCHMARK(BM_Iterations)->Unit(benchmark::kMicrosecond);

// Milliseconds per run of the command, over count runs.
double MillisecondsPerRun(const std::string& command, int count) {
    const auto start = std::chrono::steady_clock::now();
    // The first run with a nonzero status ends the loop and gives -1 instead of a mean. Each run
    // goes through std::system, so the start of a shell is part of the time.
    for (int i = 0; i < count; ++i)
        if (std::system(command.c_str()) != 0) return -1;
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

void TimeGlpsol() {
    if (access("/usr/bin/glpsol", X_OK) != 0) {
        std::printf("glpsol timings not available (glpk-utils missing)\n");
        return;
    }
    // Must be a writable array: mkdtemp replaces the X's in place with the name of the folder it
    // creates.
    char folder[] = "/tmp/linprog_bench_XXXXXX";
    if (!mkdtemp(folder)) return;
    const std::string base = folder;
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // glpsol reads it.
    std::ofstream(base + "/problem.lp") << ProblemInLpFormat();
    std::ofstream(base + "/tiny.lp") << "Maximize\n obj: x1\nSubject To\n c1: x1 <= 1\nEnd\n";
    const int count = 200;
    std::printf("\nglpsol, %d runs each (ms per run; the start-up is the run on one variable):\n", count);
    // The option carries its own leading blank, so it can be joined straight to the program's
    // path; the empty string runs the default method.
    for (const char* method : {"", " --exact"}) {
        const std::string run = std::string("/usr/bin/glpsol") + method + " --lp ";
        // Every run writes the same out.txt, so after the loop it holds the result of the --exact
        // pass. The run on the tiny problem has no -o and leaves that file alone.
        const double problem = MillisecondsPerRun(run + base + "/problem.lp -o " + base + "/out.txt >/dev/null", count);
        const double tiny = MillisecondsPerRun(run + base + "/tiny.lp >/dev/null", count);
        std::printf("  glpsol%-8s 15 x 10: %.3f ms, start-up: %.3f ms, difference: %.3f ms\n", method, problem, tiny,
                    problem - tiny);
    }
    std::string out;
    std::ifstream in(base + "/out.txt");
    // Prints only lines that begin with "Objective:", so that glpsol's optimum can be compared
    // with kOptimum.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Objective:", 0) == 0) std::printf("  glpsol's %s\n", line.c_str());
    std::system(("rm -rf " + base).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // Runs outside the benchmark library, so options such as a benchmark filter do not affect it.
    TimeGlpsol();
    return 0;
}
