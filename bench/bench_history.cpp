// What recording a shown fractal costs the drawing thread: NimboluxHistory::Record (a copy of the
// fractal into the writer's queue) against copying the fractal alone. The writer thread writes
// into a temporary folder meanwhile; when it falls behind, waiting fractals are dropped, which
// costs the drawing thread nothing more.
//   build/bench/bench_history --benchmark_repetitions=5
#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "app/NimboluxHistory.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

IFSFractal TypicalFractal() {
    IFSSeedRandom(3);
    IFSFractal fractal;
    fractal.GenerateRandom(1, 7, 8, 128, Solid);  // 7 rules, as a default Solid fractal may have
    fractal.FitRange(1000);
    return fractal;
}

void Record(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "nimbolux-bench-history";
    const IFSFractal fractal = TypicalFractal();
    {
        NimboluxHistory history(folder);
        for (auto _ : state) history.Record(fractal, 1920, 1080);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(Record);

void CopyAlone(benchmark::State& state) {
    const IFSFractal fractal = TypicalFractal();
    for (auto _ : state) {
        IFSFractal copy(fractal);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyAlone);

}  // namespace

BENCHMARK_MAIN();
