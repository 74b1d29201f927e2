#include "app/NimboluxSaver.h"

#include "app/DrawingLoop.h"

NimboluxSaver::NimboluxSaver() {
    drawingThread = nullptr;
    stopRequested.store(0);
    drawingWindow = hwnd;
    if (!hwnd) return;  // without a window there is nothing to draw into
    SetClassLongA(hwnd, GCL_HBRBACKGROUND, reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
    drawingThread = CreateThread(nullptr, 0, DrawingLoop, this, 0, nullptr);
    if (drawingThread) SetThreadPriority(drawingThread, THREAD_PRIORITY_IDLE);
}

NimboluxSaver::~NimboluxSaver() {
    // Normally the thread was stopped when the window went; a saver deleted with its window
    // still open must not leave a thread reading a freed object.
    StopDrawingThread();
}

void NimboluxSaver::OnDestroyed() {
    StopDrawingThread();
    qbScreenSaverWindow::OnDestroyed();
}

void NimboluxSaver::StopDrawingThread() {
    if (!drawingThread) return;
    stopRequested.store(1);
    if (!WaitForDrawingThread()) {
        TerminateThread(drawingThread, 0);
        drawingThreadTerminated = true;
    }
    CloseHandle(drawingThread);
    drawingThread = nullptr;
}

bool NimboluxSaver::WaitForDrawingThread() {
    // The drawing thread may be inside UpdateWindow, waiting for this thread to paint: keep
    // serving sent messages so it can finish its step and see the stop request. The time-out
    // stays the last resort for a thread that is truly stuck.
    DWORD start = GetTickCount();
    for (;;) {
        // Looking at the queue delivers the messages already sent; posted ones stay for Run.
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        DWORD waited = GetTickCount() - start;
        if (waited >= kStopTimeoutMs) return false;
        DWORD wait = MsgWaitForMultipleObjects(1, &drawingThread, FALSE, kStopTimeoutMs - waited,
                                               QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0) return true;
        if (wait != WAIT_OBJECT_0 + 1) return false;
    }
}
