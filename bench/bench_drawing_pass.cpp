// The drawing loop's pass on the headless 1920x1080 screen with the default Solid profile: as
// the saver runs it (with a wake event, so a Solid picture is watched for stillness once it has
// its points) against the loop that draws without pause and watches nothing. MinPoints is 0 so
// the watch runs from the first step, and MinTime is long enough that no picture rests: the
// difference is what watching costs each step.
//   build/bench/bench_drawing_pass --benchmark_repetitions=5
//   valgrind --tool=callgrind build/bench/bench_drawing_pass --passes N SEED WATCHED
// (a plain driver for instruction counts: N passes of one case).
#include <windows.h>

#include "app/NimboluxDrawing.h"
#include "framework/qbScreenSaverWindow.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

void UseSettings() {
    static const std::filesystem::path directory = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "nimbolux-bench-pass";
        std::filesystem::create_directories(path);
        std::ofstream(path / "control.ini")
            << "[Screen Saver.Nimbolux]\nShade.Enabled=0\nSolid.MinPoints=0\nSolid.MinTime=3600\n";
        return path;
    }();
    setenv("NIMBOLUX_WINDIR", directory.c_str(), 1);
}

// The saver's window and a drawing in it that has begun its first fractal.
struct DrawingCase {
    DrawingCase(int seed, bool watched) {
        UseSettings();
        setenv("NIMBOLUX_SEED", std::to_string(seed).c_str(), 1);
        SetClassLongA(window->hwnd, GCL_HBRBACKGROUND,
                      reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
        drawing = std::make_unique<NimboluxDrawing>(window->hwnd, stop, watched ? wake : nullptr);
        drawing->Pass();  // begins the first fractal (and clears the screen)
    }
    ~DrawingCase() { CloseHandle(wake); }

    std::unique_ptr<qbScreenSaverWindow> window = std::make_unique<qbScreenSaverWindow>();
    HANDLE wake = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> stop{0};
    std::unique_ptr<NimboluxDrawing> drawing;
};

void Pass(benchmark::State& state) {
    DrawingCase run(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) run.drawing->Pass();
    if (run.drawing->Rests() != 0) state.SkipWithError("the picture rested");
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * GuiIFSFractal::batchSize,
                           benchmark::Counter::kIsRate);
}

BENCHMARK(Pass)->ArgNames({"seed", "watched"})->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {0, 1}});

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--passes") {
        DrawingCase run(std::atoi(argv[3]), std::atoi(argv[4]) != 0);
        for (long passes = std::atol(argv[2]); passes > 0; --passes) run.drawing->Pass();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
