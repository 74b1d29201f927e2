// A drawing thread that clears the window through UpdateWindow while its owner, in WM_DESTROY,
// waits for that thread to end: the owner keeps serving the sent WM_PAINT, so the thread always
// ends by itself, whatever moment the stop comes at.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

#include "user/Support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

namespace {

struct Drawing {
    HWND hwnd = nullptr;
    std::atomic<int> stop{0};
    std::atomic<int> clears{0};
};

DWORD WINAPI DrawingThread(LPVOID parameter) {
    auto* drawing = static_cast<Drawing*>(parameter);
    for (int step = 0; !drawing->stop.load(); ++step) {
        if (step % 3 == 0) {
            InvalidateRect(drawing->hwnd, nullptr, TRUE);
            if (!drawing->stop.load()) UpdateWindow(drawing->hwnd);
            ++drawing->clears;
        }
        if (HDC dc = GetDC(drawing->hwnd)) {
            for (int i = 0; i < 100; ++i) SetPixel(dc, (step + i) % 64, i % 48, RGB(255, 0, 0));
            ReleaseDC(drawing->hwnd, dc);
        }
    }
    return 0;
}

// What the saver's window does when it is destroyed: stop the thread and wait, serving sends.
DWORD StopAndWait(Drawing& drawing, HANDLE thread) {
    drawing.stop.store(1);
    DWORD start = GetTickCount();
    for (;;) {
        DWORD waited = GetTickCount() - start;
        if (waited >= 5000) return WAIT_TIMEOUT;
        DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, 5000 - waited, QS_SENDMESSAGE);
        if (r != WAIT_OBJECT_0 + 1) return r;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
}

}  // namespace

TEST(UserFreeze, DrawingThreadInUpdateWindowEndsWhileItsOwnerWaitsForIt) {
    RecordingClass cls(0, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    int paintedWhileWaiting = 0;
    for (int round = 0; round < 40; ++round) {
        Drawing drawing;
        HANDLE thread = nullptr;
        DWORD waitResult = WAIT_FAILED;
        bool waiting = false;
        TheRecorder().reply = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message == WM_PAINT && waiting) ++paintedWhileWaiting;
            if (message == WM_DESTROY && thread) {
                waiting = true;
                waitResult = StopAndWait(drawing, thread);
                waiting = false;
            }
            return false;
        };
        drawing.hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 64, 48);
        ASSERT_NE(drawing.hwnd, nullptr);
        thread = CreateThread(nullptr, 0, DrawingThread, &drawing, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        // Stop at a different moment each round: before the first clear, between clears, and
        // (odd rounds) exactly while a clear waits in UpdateWindow for this thread to paint.
        DWORD until = GetTickCount() + static_cast<DWORD>(round % 8);
        usertest::PumpUntil(
            [&] { return drawing.clears.load() >= round % 5 && GetTickCount() >= until; });
        if (round % 2) {
            while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) Sleep(0);
            SendMessageA(drawing.hwnd, WM_CLOSE, 0, 0);
        } else {
            PostMessageA(drawing.hwnd, WM_CLOSE, 0, 0);
        }
        usertest::PumpUntil([&] { return !IsWindow(drawing.hwnd); }, 10000);
        EXPECT_EQ(waitResult, WAIT_OBJECT_0) << "round " << round;
        CloseHandle(thread);
        TheRecorder().reply = nullptr;
    }
    EXPECT_GT(paintedWhileWaiting, 0) << "no round stopped the thread inside UpdateWindow";
    EXPECT_GE(paintedWhileWaiting, 20);
}
