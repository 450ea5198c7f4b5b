// Time of one graph pass of the Functions chapter: sampling a typical curve and its derivative
// across the plot width, as a redraw after a move or zoom does.
#include <benchmark/benchmark.h>

#include "chapters/functions/function_plot.h"
#include "platform/graph.h"
#include "shell/graph_window.h"
#include "tests/chapters/functions/function_fixture.h"

namespace {

void SetUpWindow(const char* y, long double a, long double b) {
    DefineFunction(y);
    TheFunction.IntervalA = a;
    TheFunction.IntervalB = b;
    ScaleWindowFromSamples();
    GraphWindow.GraphWidthX = static_cast<long double>(GraphWindow.GraphXMax) - GraphWindow.GraphXMin;
    GraphWindow.GraphWidthY = static_cast<long double>(GraphWindow.GraphYMax) - GraphWindow.GraphYMin;
    CurveStep();
}

void BM_RedrawCurveAndDerivative(benchmark::State& state) {
    SetUpWindow("sin(x)*exp(-x/5)+x^2/10", -10, 10);
    size_t segments = 0;
    for (auto _ : state) {
        segments = SampleCurve(CurveKind::Plain).size() + SampleCurve(CurveKind::YPrime).size();
        benchmark::DoNotOptimize(segments);
    }
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_RedrawCurveAndDerivative)->Unit(benchmark::kMicrosecond);

void BM_RedrawPoles(benchmark::State& state) {
    SetUpWindow("tan(x)", 0, 10);
    for (auto _ : state) benchmark::DoNotOptimize(SampleCurve(CurveKind::Plain).size());
}
BENCHMARK(BM_RedrawPoles)->Unit(benchmark::kMicrosecond);

// A whole redraw after a move: frame, grid, labels, axes and the curve drawn into the frame buffer.
void BM_FullRedraw(benchmark::State& state) {
    SetUpWindow("sin(x)*exp(-x/5)+x^2/10", -10, 10);
    int driver = 9, mode = 2;
    InitGraph(driver, mode, "");
    Plot.familyCount = 1;
    for (auto _ : state) {
        Plot.fullRedraw = true;
        DrawFullPass();
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
