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

void KeepCentreInNewFrame(HWND hwnd) {
    const RECT frame = FrameOf(hwnd);
    POINT client{0, 0};
    if (!ClientToScreen(hwnd, &client)) return;
    // The frame's corner, half the frame's extra width and height above and left of where the
    // window was.
    SetWindowPos(hwnd, nullptr, client.x - (frame.left + frame.right) / 2,
                 client.y - (frame.top + frame.bottom) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::user
