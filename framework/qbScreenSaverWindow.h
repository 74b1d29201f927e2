// The framework's generic screen-saver window: a full-screen, topmost popup with the cursor
// hidden, its message loop, and the input filter that closes it on a key, a button or a mouse
// movement of more than 4 pixels, once the first 750 ms have passed.
#ifndef NIMBOLUX_FRAMEWORK_QBSCREENSAVERWINDOW_H
#define NIMBOLUX_FRAMEWORK_QBSCREENSAVERWINDOW_H

#include "framework/qbWindow.h"

class qbScreenSaverWindow : public qbWindow {
public:
    // Input during this many milliseconds after construction never closes the saver.
    static constexpr DWORD kGracePeriodMs = 750;
    // A mouse movement closes the saver when |dx| + |dy| from the reference exceeds this.
    static constexpr LONG kMouseTolerance = 4;

    qbScreenSaverWindow();
    ~qbScreenSaverWindow() override;

    void OnDestroyed() override;
    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The message loop of the thread that owns the window; returns the quit request's code.
    virtual int Run();
    // Someone can see the saver again (true), or nobody can (false): the display went to sleep,
    // or the window was hidden or covered. Called on the window's thread, on changes only; the
    // saver starts out seen. The generic saver does nothing.
    virtual void OnViewerChanged(bool canSee);

    // Moves the cursor one pixel right and down and straight back. It needs no window, so any
    // thread may call it on any saver (or on none).
    static void NudgeCursor();

    DWORD startTime = 0;
    int mousePositionSaved = 0;
    POINT savedMousePosition = {0, 0};
    // The registration for notices of the display's state; null without a window.
    HPOWERNOTIFY displayNotice = nullptr;

private:
    bool GracePeriodOver() const;
    void CheckMouseMovement();
    void StopDisplayNotices();
    BOOL OnPowerBroadcast(WPARAM event, LPARAM setting, LRESULT* result);
};

#endif
