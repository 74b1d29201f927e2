// Whether anyone can see the saver: set on the main thread when the display's state changes,
// read by the drawing thread, which sleeps on `Changed()` while nobody can.
#ifndef NIMBOLUX_APP_NIMBOLUXVIEWER_H
#define NIMBOLUX_APP_NIMBOLUXVIEWER_H

#include <windows.h>

#include <atomic>

class NimboluxViewer {
public:
    NimboluxViewer();
    ~NimboluxViewer();
    NimboluxViewer(const NimboluxViewer&) = delete;
    NimboluxViewer& operator=(const NimboluxViewer&) = delete;

    bool Sees() const { return sees.load(); }
    // Any thread: records what the viewer can see and wakes a thread waiting on Changed().
    void Set(bool canSee);
    // An auto-reset event, set at every Set(); null when it could not be made (a rest then ends
    // only at a stop).
    HANDLE Changed() const { return changed; }

private:
    std::atomic<bool> sees{true};
    HANDLE changed;
};

#endif
