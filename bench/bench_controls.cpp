// A key typed into an edit, from the key press to the changed pixels on the headless screen:
// the key's messages, the edit's notifications, its painting and the present. Keys come 17 ms
// apart (outside the timing), as a person types, so the present is never held back by the
// 60-per-second pacing of the one before.
//   build/bench/bench_controls --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>

#include "backend/headless/Headless.h"
#include "pixels/Surface.h"

namespace {

namespace headless = platform::headless;

std::uint64_t AreaHash(const RECT& area) {
    std::shared_ptr<const platform::Surface> screen = headless::Screen();
    std::uint64_t hash = 1469598103934665603ull;
    if (!screen) return hash;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            hash =
                (hash ^ screen->Load(static_cast<int>(x), static_cast<int>(y))) * 1099511628211ull;
    return hash;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Settle() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 40) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void BM_KeyToScreen(benchmark::State& state) {
    setenv("NIMBOLUX_BACKEND", "headless", 0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = Plain;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "bench_controls";
    RegisterClassA(&wc);
    HWND top = CreateWindowExA(0, "bench_controls", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100,
                               nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                10, 10, 160, 20, top, nullptr, nullptr, nullptr);
    SetFocus(edit);
    Settle();
    RECT area;
    GetWindowRect(edit, &area);
    for (auto _ : state) {
        // Short of the right edge: text scrolled along by a repeated letter can look unchanged.
        if (GetWindowTextLengthA(edit) > 15) SetWindowTextA(edit, "");
        Settle();
        const std::uint64_t before = AreaHash(area);
        const int length = GetWindowTextLengthA(edit);
        const auto start = std::chrono::steady_clock::now();
        headless::KeyDown('A');
        headless::KeyUp('A');
        while (GetWindowTextLengthA(edit) == length || AreaHash(area) == before) {
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    DestroyWindow(top);
    UnregisterClassA("bench_controls", nullptr);
}
BENCHMARK(BM_KeyToScreen)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
