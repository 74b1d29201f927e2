// The fractal engine's hot paths: Iterate per rule system (equal and unequal weights) against
// the flat reference loop, FitRange(10000) and GenerateRandom at the dialog's 100 rules.
#include <benchmark/benchmark.h>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "bench/EngineReference.h"

namespace {

constexpr int batch = 100;

// ns per rule application: every batch applies warmUp + batch rules.
void CountApplications(benchmark::State& state, int warmUp) {
    state.counters["ns_per_application"] =
        benchmark::Counter(double(state.iterations()) * (warmUp + batch),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Iterate(benchmark::State& state) {
    IFSRuleSystem system = static_cast<IFSRuleSystem>(state.range(0));
    IFSFractal ifs = FourRuleIFS(system, state.range(1) != 0);
    IFSPoint points[batch];
    IFSSeedRandom(1);
    for (auto _ : state) {
        ifs.Iterate(batch, points, nullptr);
        benchmark::DoNotOptimize(points);
    }
    state.SetLabel(ruleSystemNames.ValueOf(system));
    CountApplications(state, ifs.warmUp);
}
BENCHMARK(BM_Iterate)
    ->ArgNames({"system", "equal"})
    ->ArgsProduct({{Linear, Trig, TrigSquared, LinearTrigCombo, SignedSquareRoot}, {1, 0}});

void BM_IterateShaded(benchmark::State& state) {
    IFSSeedRandom(4242);
    IFSFractal ifs;
    ifs.GenerateRandom(Linear, 4, 4, 300, Shade);
    IFSPoint points[batch];
    IFSColour colours[batch];
    for (auto _ : state) {
        ifs.Iterate(batch, points, colours);
        benchmark::DoNotOptimize(points);
        benchmark::DoNotOptimize(colours);
    }
    CountApplications(state, ifs.warmUp);
}
BENCHMARK(BM_IterateShaded);

template <bool Branchless>
void BM_ReferenceLinear(benchmark::State& state) {
    FlatLinearIFS flat(FourRuleIFS(Linear, state.range(0) != 0));
    double xs[batch], ys[batch];
    IFSSeedRandom(1);
    for (auto _ : state) {
        ReferenceBatch<Branchless>(flat, batch, xs, ys);
        benchmark::DoNotOptimize(xs);
        benchmark::DoNotOptimize(ys);
    }
    CountApplications(state, flat.warmUp);
}
BENCHMARK_TEMPLATE(BM_ReferenceLinear, true)->ArgName("equal")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_ReferenceLinear, false)->ArgName("equal")->Arg(1)->Arg(0);

void BM_FitRange(benchmark::State& state) {
    IFSSeedRandom(7);
    IFSFractal ifs;
    ifs.GenerateRandom(static_cast<IFSRuleSystem>(state.range(0)), state.range(1), state.range(1),
                       0, Solid);
    for (auto _ : state) {
        ifs.FitRange(10000);
        benchmark::DoNotOptimize(ifs.xMin);
    }
}
BENCHMARK(BM_FitRange)
    ->ArgNames({"system", "rules"})
    ->ArgsProduct({{Linear, Trig, TrigSquared, LinearTrigCombo, SignedSquareRoot}, {4, 100}})
    ->Unit(benchmark::kMicrosecond);

void BM_GenerateRandom(benchmark::State& state) {
    IFSSeedRandom(11);
    IFSFractal ifs;
    IFSColourSystem colours = static_cast<IFSColourSystem>(state.range(0));
    for (auto _ : state) {
        ifs.GenerateRandom(Linear, 100, 100, 300, colours);
        benchmark::DoNotOptimize(ifs.rules.get());
    }
}
BENCHMARK(BM_GenerateRandom)->ArgName("colours")->Arg(Solid)->Arg(Shade)->Arg(Intensity);

}  // namespace

BENCHMARK_MAIN();
