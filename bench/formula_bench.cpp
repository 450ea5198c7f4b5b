// The formula evaluator on typical codes, each next to the same expression in muparser, with ns
// per evaluation and the ratio (ours / muparser). x changes at every evaluation, as in a plot;
// the 6-byte values of x are made beforehand, so the figures are those of the evaluation alone.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "formula/compiler.h"
#include "formula/evaluator.h"

namespace {

constexpr int kPoints = 10000;

const std::array<Real48, kPoints>& Points() {
    static std::array<Real48, kPoints> points = [] {
        std::array<Real48, kPoints> p;
        for (int i = 0; i < kPoints; ++i) p[i] = Real48(0.1L + i * 1E-4L);
        return p;
    }();
    return points;
}

struct Expression {
    const char* name;
    const char* ours;      // typed as a user types it
    const char* muparser;  // the same in muparser's syntax
};

const Expression kExpressions[] = {
    {"polynomial", "3*x^4-2*x^3+x^2-7*x+5", "3*x^4-2*x^3+x^2-7*x+5"},
    {"trig_mix", "sin(x)*cos(2*x)+tan(x/3)-sin(x)^2", "sin(x)*cos(2*x)+tan(x/3)-sin(x)^2"},
    {"nested", "exp(-abs(sin(sqrt(x+1))))*ln(2+cos(x))", "exp(-abs(sin(sqrt(x+1))))*ln(2+cos(x))"},
    {"long_sum", "x+2*x+3.5*x-4*x+5.25*x+6*x-7*x+8*x+9*x-10*x+11.125*x+12*x",
     "x+2*x+3.5*x-4*x+5.25*x+6*x-7*x+8*x+9*x-10*x+11.125*x+12*x"},
};

void BM_Ours(benchmark::State& state) {
    const Expression& e = kExpressions[state.range(0)];
    FormulaCode code;
    if (CompileFormula("X", e.ours, code)) {
        state.SkipWithError("does not compile");
        return;
    }
    const auto& points = Points();
    long double sum = 0;
    int i = 0;
    for (auto _ : state) {
        VarValues[VarIndex('X')] = points[i];
        sum += EvaluateCode(code);
        if (++i == kPoints) i = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetLabel(e.name);
}

void BM_Muparser(benchmark::State& state) {
    const Expression& e = kExpressions[state.range(0)];
    mu::Parser parser;
    double x = 0.1, sum = 0;
    parser.DefineVar("x", &x);
    parser.SetExpr(e.muparser);
    int i = 0;
    for (auto _ : state) {
        x = 0.1 + i * 1E-4;
        sum += parser.Eval();
        if (++i == kPoints) i = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetLabel(e.name);
}

BENCHMARK(BM_Ours)->DenseRange(0, 3);
BENCHMARK(BM_Muparser)->DenseRange(0, 3);

// Runs the pairs once more by hand and prints the table of ns per evaluation and the ratio. The
// two sides take turns, five rounds each, and the fastest round of each counts, so that a load
// from other programs that comes and goes weighs on both alike.
template <typename F>
double Measure(F&& f) {
    const int n = 400000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f(i);
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count() * 1E9 / n;
}

void PrintTable() {
    std::printf("\n%-12s %12s %12s %8s\n", "expression", "ours ns", "muparser ns", "ratio");
    for (const Expression& e : kExpressions) {
        FormulaCode code;
        CompileFormula("X", e.ours, code);
        long double sum = 0;
        mu::Parser parser;
        double x = 0.1, msum = 0;
        parser.DefineVar("x", &x);
        parser.SetExpr(e.muparser);
        double ours = 1E30, theirs = 1E30;
        for (int round = 0; round < 5; ++round) {
            ours = std::min(ours, Measure([&](int i) {
                VarValues[VarIndex('X')] = Points()[i % kPoints];
                sum += EvaluateCode(code);
            }));
            theirs = std::min(theirs, Measure([&](int i) {
                x = 0.1 + (i % kPoints) * 1E-4;
                msum += parser.Eval();
            }));
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(msum);
        std::printf("%-12s %12.1f %12.1f %8.2f\n", e.name, ours, theirs, ours / theirs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
