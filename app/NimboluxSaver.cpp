#include "app/NimboluxSaver.h"

#include "app/DrawingLoop.h"

NimboluxSaver::NimboluxSaver() {
    drawingThread = nullptr;
    stopRequested.store(0);
    drawingWindow = hwnd;
    if (!hwnd) return;  // without a window there is nothing to draw into
    SetClassLongA(hwnd, GCL_HBRBACKGROUND, reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
    stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    drawingThread = CreateThread(nullptr, 0, DrawingLoop, this, 0, nullptr);
    if (drawingThread) SetThreadPriority(drawingThread, THREAD_PRIORITY_IDLE);
}

NimboluxSaver::~NimboluxSaver() {
    // Normally the thread was stopped when the window went; a saver deleted with its window
    // still open must not leave a thread reading a freed object.
    StopDrawingThread();
    if (stopEvent) CloseHandle(stopEvent);
}

void NimboluxSaver::OnDestroyed() {
    StopDrawingThread();
    qbScreenSaverWindow::OnDestroyed();
}

void NimboluxSaver::OnViewerChanged(bool canSee) {
    viewer.Set(canSee);
}

void NimboluxSaver::StopDrawingThread() {
    if (!drawingThread) return;
    stopRequested.store(1);
    if (stopEvent) SetEvent(stopEvent);
    // At idle priority the thread gets no processor time while anything else wants it, and it
    // must run to see the request.
    SetThreadPriority(drawingThread, THREAD_PRIORITY_NORMAL);
    if (!WaitForDrawingThread(kStopTimeoutMs)) {
        TerminateThread(drawingThread, 0);
        drawingThreadTerminated = true;
        // Termination takes hold only when the thread next waits; until it has ended it still
        // reads this object, which must not go before it.
        WaitForDrawingThread(INFINITE);
    }
    CloseHandle(drawingThread);
    drawingThread = nullptr;
}

bool NimboluxSaver::WaitForDrawingThread(DWORD timeoutMs) {
    // The drawing thread may be inside UpdateWindow, waiting for this thread to paint: keep
    // serving sent messages so it can finish its step and see the stop request.
    DWORD start = GetTickCount();
    for (;;) {
        // Looking at the queue delivers the messages already sent; posted ones stay for Run.
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        DWORD left = INFINITE;
        if (timeoutMs != INFINITE) {
            DWORD waited = GetTickCount() - start;
            if (waited >= timeoutMs) return false;
            left = timeoutMs - waited;
        }
        DWORD wait = MsgWaitForMultipleObjects(1, &drawingThread, FALSE, left, QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0) return true;
        if (wait != WAIT_OBJECT_0 + 1) return false;
    }
}
