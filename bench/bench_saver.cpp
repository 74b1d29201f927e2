// Points per second of the running saver against DrawStep alone, on the headless 1920x1080
// screen with the default Solid profile (or, with --shade, the default Shade profile). For each
// seed both draw the same fractal: the saver's first one (a fixed seed makes it reproducible),
// drawn by the drawing thread at idle priority with the message loop and the screen's presenting
// running, against a plain loop of DrawStep on one device context. The summary prints the ratio per
// seed and its median.
//   build/bench/bench_saver [--shade] [benchmark options]
#include <windows.h>

#include "app/NimboluxDrawing.h"
#include "backend/headless/Headless.h"
#include "framework/qbScreenSaverWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSeeds[] = {1, 2, 3, 4, 5, 6, 7};

std::map<int, double> aloneRate;        // points per second, by seed
std::map<int, double> ownDCRate;        // DrawStep with a device context got for each batch
std::map<int, double> saverRate;        // the drawing thread at idle priority, as the saver runs it
std::map<int, double> saverNormalRate;  // at normal priority: what the layers cost without load

void UseSeed(int seed) {
    setenv("NIMBOLUX_SEED", std::to_string(seed).c_str(), 1);
}

std::unique_ptr<qbScreenSaverWindow> BlackSaverWindow() {
    auto window = std::make_unique<qbScreenSaverWindow>();
    SetClassLongA(window->hwnd, GCL_HBRBACKGROUND,
                  reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
    ShowWindow(window->hwnd, SW_SHOW);
    return window;
}

void DrawStepAlone(benchmark::State& state) {
    int seed = static_cast<int>(state.range(0));
    UseSeed(seed);
    auto window = BlackSaverWindow();
    std::atomic<int> stop{0};
    NimboluxDrawing drawing(window->hwnd, stop);
    drawing.Pass();  // begins the same first fractal the saver draws
    GuiIFSFractal fractal = drawing.Fractal();
    HDC dc = GetDC(window->hwnd);
    for (auto _ : state) fractal.DrawStep(dc);
    ReleaseDC(window->hwnd, dc);
    double points = static_cast<double>(state.iterations()) * GuiIFSFractal::batchSize;
    state.SetItemsProcessed(static_cast<std::int64_t>(points));
    state.counters["points_per_second"] = benchmark::Counter(points, benchmark::Counter::kIsRate);
}

// The drawing loop's own step: a device context got and released around every batch.
void DrawStepWithItsOwnDC(benchmark::State& state) {
    UseSeed(static_cast<int>(state.range(0)));
    auto window = BlackSaverWindow();
    std::atomic<int> stop{0};
    NimboluxDrawing drawing(window->hwnd, stop);
    drawing.Pass();
    GuiIFSFractal fractal = drawing.Fractal();
    for (auto _ : state) {
        HDC dc = GetDC(window->hwnd);
        fractal.DrawStep(dc);
        ReleaseDC(window->hwnd, dc);
    }
    double points = static_cast<double>(state.iterations()) * GuiIFSFractal::batchSize;
    state.counters["points_per_second"] = benchmark::Counter(points, benchmark::Counter::kIsRate);
}

// What the drawing thread of this benchmark's saver reports: the passes of its first fractal.
struct DrawingRun {
    HWND window;
    std::atomic<int> stop{0};
    std::atomic<long long> firstFractalPasses{0};
    std::atomic<double> firstFractalSeconds{0.0};
};

// The drawing loop as the saver's thread runs it, timing the first fractal.
DWORD WINAPI CountingDrawingLoop(LPVOID parameter) {
    auto& run = *static_cast<DrawingRun*>(parameter);
    Clock::time_point start = Clock::now();
    NimboluxDrawing drawing(run.window, run.stop);
    long long passes = 0;
    while (drawing.Pass()) {
        if (drawing.FractalsBegun() > 1) {
            run.firstFractalSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            run.firstFractalPasses = passes;
            run.stop = 1;  // the measurement is over; the loop ends at its next test
        }
        ++passes;
    }
    return 0;
}

void RunningSaver(benchmark::State& state) {
    int seed = static_cast<int>(state.range(0));
    bool idle = state.range(1) != 0;
    UseSeed(seed);
    for (auto _ : state) {
        auto window = BlackSaverWindow();
        DrawingRun run;
        run.window = window->hwnd;
        HANDLE thread = CreateThread(nullptr, 0, CountingDrawingLoop, &run, 0, nullptr);
        SetThreadPriority(thread, idle ? THREAD_PRIORITY_IDLE : THREAD_PRIORITY_NORMAL);
        // The message loop paints and presents until the drawing thread has timed its fractal.
        while (!run.stop.load()) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            MsgWaitForMultipleObjects(1, &thread, FALSE, 10, QS_ALLINPUT);
        }
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) !=
               WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        }
        CloseHandle(thread);
        double points =
            static_cast<double>(run.firstFractalPasses.load()) * GuiIFSFractal::batchSize;
        state.SetIterationTime(run.firstFractalSeconds.load());
        state.counters["points_per_second"] = points / run.firstFractalSeconds.load();
        (idle ? saverRate : saverNormalRate)[seed] = points / run.firstFractalSeconds.load();
    }
}

class RateCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.report_big_o || !run.aggregate_name.empty()) continue;
            int seed = std::atoi(run.run_name.args.c_str());
            if (run.run_name.function_name == "DrawStepAlone") {
                aloneRate[seed] = run.counters.at("points_per_second");
            } else if (run.run_name.function_name == "DrawStepWithItsOwnDC") {
                ownDCRate[seed] = run.counters.at("points_per_second");
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintSummary() {
    std::vector<double> ratios;
    std::vector<double> normalRatios;
    std::printf(
        "\nseed  DrawStep alone  with a DC each  ratio  saver (idle)  ratio  saver (normal)  ratio"
        "   [points/s]\n");
    for (int seed : kSeeds) {
        if (!aloneRate.count(seed) || !saverRate.count(seed) || !saverNormalRate.count(seed))
            continue;
        ratios.push_back(saverRate[seed] / aloneRate[seed]);
        normalRatios.push_back(saverNormalRate[seed] / aloneRate[seed]);
        std::printf("%4d  %14.0f  %14.0f  %5.3f  %12.0f  %5.3f  %14.0f  %5.3f\n", seed,
                    aloneRate[seed], ownDCRate[seed], ownDCRate[seed] / aloneRate[seed],
                    saverRate[seed], ratios.back(), saverNormalRate[seed], normalRatios.back());
    }
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    std::sort(normalRatios.begin(), normalRatios.end());
    std::printf(
        "median ratio: idle priority %.3f (lowest %.3f), normal priority %.3f (lowest %.3f);"
        " goal at least 0.800\n",
        ratios[ratios.size() / 2], ratios.front(), normalRatios[normalRatios.size() / 2],
        normalRatios.front());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("NIMBOLUX_BACKEND", "headless", 1);
    std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("nimbolux-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(settings);
    // The default Solid profile alone, or with --shade the default Shade profile alone (drawn
    // off screen by the saver, while DrawStep alone plots on the window with SetPixel).
    const bool shade = argc > 1 && std::string(argv[1]) == "--shade";
    if (shade) {
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    std::ofstream(settings / "control.ini")
        << (shade ? "[Screen Saver.Nimbolux]\nSolid.Enabled=0\nIntensity.Enabled=0\n"
                  : "[Screen Saver.Nimbolux]\nShade.Enabled=0\n");
    setenv("NIMBOLUX_WINDIR", settings.c_str(), 1);
    platform::ScreenInfo screen;
    screen.width = kWidth;
    screen.height = kHeight;
    screen.bitsPerPixel = 32;
    platform::headless::Reconfigure(screen);

    for (int seed : kSeeds) {
        benchmark::RegisterBenchmark("DrawStepAlone", DrawStepAlone)
            ->Arg(seed)
            ->MinTime(1.0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DrawStepWithItsOwnDC", DrawStepWithItsOwnDC)
            ->Arg(seed)
            ->MinTime(1.0)
            ->Unit(benchmark::kMillisecond);
        for (int idle : {1, 0}) {
            benchmark::RegisterBenchmark("RunningSaver", RunningSaver)
                ->Args({seed, idle})
                ->ArgNames({"seed", "idle"})
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    RateCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary();
    std::filesystem::remove_all(settings);
    return 0;
}
