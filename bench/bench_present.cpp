// What presenting to X costs the GUI thread: a whole 1920x1080 surface and eight dirty 64x64
// tiles (one frame: one call, one flush), through MIT-SHM and through XPutImage. "Synced" waits
// for the server to finish each present (one round trip), so it shows the server's share too.
// Needs an X server:
//   tests/e2e/with-xvfb.sh build/bench/bench_present
#include "backend/x11/X11Backend.h"
#include "pixels/Surface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using platform::Backend;
using platform::InputEvent;
using platform::NativeWindow;
using platform::Surface;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTile = 64;

struct Screen {
    std::unique_ptr<Backend> backend;
    NativeWindow window = 0;
    std::unique_ptr<Surface> surface;
};

// Null when there is no display.
std::unique_ptr<Screen> OpenScreen(bool sharedMemory) {
    auto screen = std::make_unique<Screen>();
    screen->backend = platform::CreateX11Backend(platform::X11BackendOptions{sharedMemory});
    if (screen->backend == nullptr) return nullptr;
    platform::TopLevelStyle style;
    style.width = kWidth;
    style.height = kHeight;
    style.popup = true;
    style.topmost = true;
    screen->window = screen->backend->CreateTopLevel(style);
    screen->backend->ShowTopLevel(screen->window, true);
    screen->surface = std::make_unique<Surface>(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            screen->surface->Row(y)[x] = static_cast<std::uint32_t>(x * 7 ^ y * 13) & 0xFFFFFF;
        }
    }
    std::vector<InputEvent> events;
    screen->backend->WaitForInput(100, events);
    return screen;
}

std::vector<RECT> WholeSurface() {
    return {RECT{0, 0, kWidth, kHeight}};
}

// Eight tiles spread over the screen, as a fractal's scattered points leave them.
std::vector<RECT> ScatteredTiles() {
    std::vector<RECT> tiles;
    for (int i = 0; i < 8; ++i) {
        const int x = (i * 5 % 30) * kTile;
        const int y = (i * 3 % 16) * kTile;
        tiles.push_back(RECT{x, y, x + kTile, y + kTile});
    }
    return tiles;
}

void Present(benchmark::State& state, bool sharedMemory, const std::vector<RECT>& areas,
             bool synced) {
    auto screen = OpenScreen(sharedMemory);
    if (screen == nullptr) {
        state.SkipWithError("no X display (run under tests/e2e/with-xvfb.sh)");
        return;
    }
    std::vector<InputEvent> events;
    long long count = 0;
    for (const RECT& area : areas) {
        count += static_cast<long long>(area.right - area.left) * (area.bottom - area.top);
    }
    const Surface& surface = *screen->surface;
    const platform::PixelView pixels{surface.Row(0), surface.Stride(), surface.Width(),
                                     surface.Height()};
    for (auto _ : state) {
        // One frame of the GUI loop: take input, then present the dirty area.
        events.clear();
        screen->backend->WaitForInput(0, events);
        screen->backend->Present(screen->window, pixels, areas);
        if (synced) benchmark::DoNotOptimize(screen->backend->CursorPos());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PresentWhole(benchmark::State& state) {
    Present(state, state.range(0) != 0, WholeSurface(), state.range(1) != 0);
}
void BM_PresentTiles(benchmark::State& state) {
    Present(state, state.range(0) != 0, ScatteredTiles(), state.range(1) != 0);
}

BENCHMARK(BM_PresentWhole)
    ->ArgNames({"shm", "synced"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PresentTiles)
    ->ArgNames({"shm", "synced"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
