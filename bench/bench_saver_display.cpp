// The running saver on whichever display the environment chooses (NIMBOLUX_BACKEND=x11 on an X
// server, =wayland on a compositor): points per second of the drawing thread at idle priority
// with the message loop presenting to the display, and the GUI thread's processor time as a
// share of one core while it does. Each seed draws for a fixed time from the start of the
// saver's first fractal. bench/bench_saver_wayland.sh runs it on both displays in one run and
// prints the medians and their ratio.
//   NIMBOLUX_BACKEND=wayland build/bench/bench_saver_display [benchmark options]
#include <windows.h>

#include "app/NimboluxDrawing.h"
#include "framework/qbScreenSaverWindow.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// How long each seed draws.
constexpr auto kDrawing = std::chrono::seconds(4);

double ThreadSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct DrawingRun {
    HWND window = nullptr;
    std::atomic<int> stop{0};
    std::atomic<long long> passes{0};
    std::atomic<double> seconds{0.0};
};

// The drawing loop as the saver's thread runs it, for kDrawing.
DWORD WINAPI TimedDrawingLoop(LPVOID parameter) {
    auto& run = *static_cast<DrawingRun*>(parameter);
    NimboluxDrawing drawing(run.window, run.stop);
    const Clock::time_point start = Clock::now();
    long long passes = 0;
    while (drawing.Pass()) {
        ++passes;
        const auto elapsed = Clock::now() - start;
        if (elapsed >= kDrawing) {
            run.seconds = std::chrono::duration<double>(elapsed).count();
            run.passes = passes;
            run.stop = 1;
        }
    }
    return 0;
}

void SaverOnDisplay(benchmark::State& state) {
    setenv("NIMBOLUX_SEED", std::to_string(state.range(0)).c_str(), 1);
    for (auto _ : state) {
        auto window = std::make_unique<qbScreenSaverWindow>();
        SetClassLongA(window->hwnd, GCL_HBRBACKGROUND,
                      reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
        ShowWindow(window->hwnd, SW_SHOW);
        DrawingRun run;
        run.window = window->hwnd;
        const double guiBefore = ThreadSeconds();
        const Clock::time_point start = Clock::now();
        HANDLE thread = CreateThread(nullptr, 0, TimedDrawingLoop, &run, 0, nullptr);
        SetThreadPriority(thread, THREAD_PRIORITY_IDLE);
        // The message loop paints and presents, as the saver's Run does, until the thread ends.
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) !=
               WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double gui = ThreadSeconds() - guiBefore;
        CloseHandle(thread);
        const double points = static_cast<double>(run.passes.load()) * GuiIFSFractal::batchSize;
        state.SetIterationTime(run.seconds.load());
        state.counters["points_per_second"] = points / run.seconds.load();
        state.counters["gui_core_share"] = gui / wall;
        DestroyWindow(window->hwnd);
    }
}

BENCHMARK(SaverOnDisplay)
    ->DenseRange(1, 5)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
