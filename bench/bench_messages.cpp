// The costs of the window manager's common paths: posting and taking a message, a send within
// the thread and across threads, and the device context the drawing thread takes per step.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <atomic>
#include <thread>

namespace {

LRESULT CALLBACK AnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return static_cast<LRESULT>(wParam) + 1;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* BenchClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = AnswerProc;
        wc.lpszClassName = "Bench messages";
        RegisterClassA(&wc);
        return "Bench messages";
    }();
    return name;
}

HWND MakeWindow(DWORD style = WS_POPUP) {
    return CreateWindowExA(0, BenchClass(), "", style, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                           nullptr);
}

void BM_PostThenPeek(benchmark::State& state) {
    HWND hwnd = MakeWindow();
    MSG msg;
    for (auto _ : state) {
        PostMessageA(hwnd, WM_USER, 1, 0);
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(msg.wParam);
    }
    DestroyWindow(hwnd);
}
BENCHMARK(BM_PostThenPeek);

void BM_SendWithinThread(benchmark::State& state) {
    HWND hwnd = MakeWindow();
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(hwnd, WM_USER, 1, 0));
    DestroyWindow(hwnd);
}
BENCHMARK(BM_SendWithinThread);

// The round trip of UpdateWindow from the drawing thread: the owner waits in GetMessage.
void BM_SendAcrossThreads(benchmark::State& state) {
    std::atomic<HWND> hwnd{nullptr};
    std::atomic<DWORD> ownerId{0};
    std::thread owner([&] {
        ownerId = GetCurrentThreadId();
        hwnd = MakeWindow();
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(hwnd);
    });
    while (!hwnd.load()) std::this_thread::yield();
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(hwnd, WM_USER, 1, 0));
    PostThreadMessageA(ownerId, WM_QUIT, 0, 0);
    owner.join();
}
BENCHMARK(BM_SendAcrossThreads)->UseRealTime();

void BM_GetDCReleaseDC(benchmark::State& state) {
    HWND hwnd = MakeWindow(WS_POPUP | WS_VISIBLE);
    for (auto _ : state) {
        HDC dc = GetDC(hwnd);
        benchmark::DoNotOptimize(dc);
        ReleaseDC(hwnd, dc);
    }
    DestroyWindow(hwnd);
}
BENCHMARK(BM_GetDCReleaseDC);

}  // namespace

BENCHMARK_MAIN();
