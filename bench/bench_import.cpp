// The classic import's parse and rule building for a block of N maps: the time per map stays
// flat as N grows (linear work), where adding the rules one by one would grow with N.
//   build/bench/bench_import --benchmark_repetitions=5
#include "IFS/IFS.h"
#include "tools/ClassicIFS.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Block(std::int64_t maps) {
    std::string text = "many {\n";
    for (std::int64_t i = 0; i < maps; ++i) text += ".5 0 0 .5 0.25 0 .5\n";
    return text + "}\n";
}

void ParseAndBuildRules(benchmark::State& state) {
    const std::string text = Block(state.range(0));
    for (auto _ : state) {
        const tools::ClassicFile file = tools::ParseClassicIFS(text);
        IFSFractal fractal;
        tools::ClassicRules(file.blocks.front(), fractal);
        benchmark::DoNotOptimize(fractal.ruleCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseAndBuildRules)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
