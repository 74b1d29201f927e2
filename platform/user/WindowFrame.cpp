#include "user/WindowFrame.h"

#include "user/BackendAccess.h"
#include "user/UserState.h"

namespace platform::user {

RECT FrameOf(HWND hwnd) {
    NativeWindow native = 0;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window || window->IsChild() || window->foreign || window == State().desktop)
            return RECT{};
        native = window->native;
    }
    if (!native) return RECT{};
    BackendTurn backend;
    return backend->FrameExtents(native);
}

}  // namespace platform::user
