// Nimbolux's saver window: the framework's screen-saver window with a black background and the
// drawing thread that fills it with fractals.
#ifndef NIMBOLUX_APP_NIMBOLUXSAVER_H
#define NIMBOLUX_APP_NIMBOLUXSAVER_H

#include "app/NimboluxViewer.h"
#include "framework/qbScreenSaverWindow.h"

#include <atomic>

class NimboluxSaver : public qbScreenSaverWindow {
public:
    // How long the main thread waits for the drawing thread to end before it terminates it.
    static constexpr DWORD kStopTimeoutMs = 5000;

    NimboluxSaver();
    ~NimboluxSaver() override;

    // Stops the drawing thread, then asks the message loop to end.
    void OnDestroyed() override;
    // Tells the drawing thread, which rests while nobody can see the saver.
    void OnViewerChanged(bool canSee) override;

    // The drawing thread; null when it could not be created or has been stopped.
    HANDLE drawingThread = nullptr;
    // Set once by the main thread to ask the drawing thread to finish.
    std::atomic<int> stopRequested{0};
    // Set together with stopRequested: the drawing thread sleeps on it, so a stop wakes it.
    HANDLE stopEvent = nullptr;
    // The window as the drawing thread knows it: hwnd itself is cleared on the main thread when
    // the window is destroyed, possibly before an idle-priority thread has even started.
    HWND drawingWindow = nullptr;
    // Set when the drawing thread did not end within kStopTimeoutMs and had to be terminated.
    bool drawingThreadTerminated = false;
    // Whether anyone can see the saver, for the drawing thread.
    NimboluxViewer viewer;

private:
    void StopDrawingThread();
    // Waits for the drawing thread to end, serving what it sends to this thread meanwhile;
    // returns whether it ended in time.
    bool WaitForDrawingThread(DWORD timeoutMs);
};

#endif
