// The window manager's shared state: one lock over the window table, the classes and the queues,
// and the process-wide windows (foreground, capture); and the lock-find-check every USER call on
// a window starts with. Nothing here calls a window procedure or the backend.
#ifndef NIMBOLUX_PLATFORM_USER_USERSTATE_H
#define NIMBOLUX_PLATFORM_USER_USERSTATE_H

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "user/ThreadQueue.h"
#include "user/Window.h"
#include "user/WindowTable.h"

namespace platform::user {

struct UserState {
    std::mutex lock;
    WindowTable windows;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::map<DWORD, std::weak_ptr<ThreadQueue>> queues;
    Window* desktop = nullptr;
    HWND foreground = nullptr;
    HWND capture = nullptr;
    ThreadQueue* guiQueue = nullptr;      // the thread that talks to the backend
    std::vector<Window*> topLevels;       // every live top-level window, any thread
    std::vector<Window*> foreignWindows;  // other programs' windows we have handed out
    bool displayFocusOurs = false;        // the display's keyboard focus is on one of our windows
};

UserState& State();

// The window of a handle, with State().lock held for as long as this lives: the lock-find-check
// every USER call that reads or changes a window starts with. Empty when the handle names no
// window, and then the last error says so, unless asked to stay silent (USER's own look-ups of a
// window that may have gone meanwhile, which are no failure of the call they serve).
class LockedWindow {
public:
    struct Silent {};
    static constexpr Silent kSilent{};

    explicit LockedWindow(HWND hwnd);
    LockedWindow(HWND hwnd, Silent);
    LockedWindow(const LockedWindow&) = delete;
    LockedWindow& operator=(const LockedWindow&) = delete;

    operator Window*() const { return window; }
    Window* operator->() const { return window; }

private:
    std::lock_guard<std::mutex> hold;
    Window* window;
};

}  // namespace platform::user

#endif
