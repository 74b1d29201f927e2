#include "user/ForeignWindows.h"

#include <memory>

#include "user/BackendAccess.h"
#include "user/UserState.h"

namespace platform::user {

HWND ForeignWindow(NativeWindow native, const RECT& rect) {
    std::lock_guard<std::mutex> hold(State().lock);
    UserState& state = State();
    for (Window* known : state.foreignWindows) {
        if (known->native == native) {
            known->rect = rect;
            return known->handle;
        }
    }
    auto window = std::make_shared<Window>();
    window->state = WindowState::Alive;
    window->style = WS_VISIBLE | WS_POPUP | WS_CAPTION;
    window->rect = rect;
    window->native = native;
    window->foreign = true;
    state.foreignWindows.reserve(state.foreignWindows.size() + 1);
    HWND hwnd = state.windows.Add(window);
    if (hwnd) state.foreignWindows.push_back(window.get());
    return hwnd;
}

void RefreshForeignWindow(HWND hwnd) {
    NativeWindow native = 0;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window || !window->foreign) return;
        native = window->native;
    }
    RECT rect{};
    bool found;
    {
        BackendTurn backend;
        found = backend->WindowRect(native, rect);
    }
    if (!found) return;  // gone: the last place known stays
    if (LockedWindow window(hwnd, LockedWindow::kSilent); window) window->rect = rect;
}

}  // namespace platform::user
