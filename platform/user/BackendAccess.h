// Serialised use of the backend. The GUI thread waits for input and presents; any other thread
// that needs the backend (a cursor warp from the drawing thread, a window made on a worker)
// wakes the GUI thread out of its wait and takes its turn, so calls never overlap.
// When the display is lost the backend is replaced by one that does nothing (LostDisplay.h), so
// no call reaches the dead connection, and the program is closed (DisplayLoss.h).
#ifndef NIMBOLUX_PLATFORM_USER_BACKENDACCESS_H
#define NIMBOLUX_PLATFORM_USER_BACKENDACCESS_H

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/Backend.h"

namespace platform::user {

// The process's backend, started on first use.
Backend& TheBackend();
// The backend if it has been started, else null; safe in a signal handler.
Backend* StartedBackend();

// A turn taken inside a turn of the same thread (an exit path run from within a backend call)
// goes on at once instead of waiting for itself.
class BackendTurn {
public:
    BackendTurn();
    ~BackendTurn();
    BackendTurn(const BackendTurn&) = delete;
    BackendTurn& operator=(const BackendTurn&) = delete;
    Backend* operator->() { return backend; }
    Backend& Get() { return *backend; }

private:
    Backend* backend = nullptr;
    bool nested = false;
};

// The thread that waits for input; other threads wake it when they need a turn.
void SetGuiThread(std::thread::id id);

// The GUI thread's wait for input: gives way at once when another thread wants a turn. When it
// reports the display lost, later turns get the do-nothing backend.
bool WaitForBackendInput(int timeoutMs, std::vector<InputEvent>& events);

}  // namespace platform::user

#endif
