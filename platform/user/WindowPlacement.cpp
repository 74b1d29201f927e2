// Showing, moving, sizing and stacking windows; showing or placing one may activate it
// (Activation.h). The notifications go through SendMessageA, so another thread may move or show a
// window and its owner still handles them.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "kernel/LastError.h"
#include "pixels/Surface.h"
#include "user/Activation.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/Present.h"
#include "user/UserState.h"
#include "user/WindowClasses.h"
#include "user/WindowFrame.h"
#include "user/WindowGeometry.h"
#include "user/WindowOps.h"

using namespace platform::user;

namespace {

bool Activates(int command) {
    return command != SW_HIDE && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
           command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
}

// A resized top-level window gets a new surface holding what the old one showed. A drawing
// thread may still be storing into the old one, so its pixels are read the way they are stored.
std::shared_ptr<platform::Surface> Resized(const platform::Surface& old, int width, int height) {
    auto surface = std::make_shared<platform::Surface>(std::max(1, width), std::max(1, height));
    const int rows = std::min(old.Height(), surface->Height());
    const int columns = std::min(old.Width(), surface->Width());
    if (rows > 0 && columns > 0)
        old.CopyOut(RECT{0, 0, columns, rows}, surface->Row(0), surface->Stride());
    surface->MarkDirty(RECT{0, 0, surface->Width(), surface->Height()});
    return surface;
}

}  // namespace

static BOOL ShowWindowUnguarded(HWND hwnd, int command) {
    const bool show = command != SW_HIDE;
    bool wasVisible;
    bool topLevel;
    {
        LockedWindow window(hwnd);
        if (!window || window == State().desktop) return FALSE;
        wasVisible = window->IsVisibleFlag();
        topLevel = !window->IsChild();
    }
    if (show != wasVisible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
        platform::NativeWindow native = 0;
        std::shared_ptr<platform::Surface> surface;
        bool topmost = false;
        {
            LockedWindow window(hwnd);
            if (!window) return wasVisible;
            if (show)
                window->style |= WS_VISIBLE;
            else
                window->style &= ~WS_VISIBLE;
            if (window->IsChild()) {
                RECT area = window->rect;
                InvalidateLocked(window->parent, &area, true);
            }
            if (show) {
                InvalidateLocked(window, nullptr, true);
            } else {
                if (window->queue && window->queue->focus == hwnd) window->queue->focus = nullptr;
                if (State().foreground == hwnd) State().foreground = nullptr;
            }
            native = window->native;
            topmost = (window->exStyle & WS_EX_TOPMOST) != 0;
            if (show && window->surface)
                window->surface->MarkDirty(
                    RECT{0, 0, window->surface->Width(), window->surface->Height()});
            if (!show) surface = window->surface;
        }
        if (native) {
            BackendTurn backend;
            // What was drawn last reaches the display before the window goes, so a screen
            // that keeps the pixels of hidden windows shows the final picture.
            std::vector<RECT> dirty;
            if (surface && IsGuiThread(CurrentQueue()) && surface->TakeDirty(dirty))
                PresentAreas(backend.Get(), native, *surface, dirty);
            backend->ShowTopLevel(native, show);
            if (show && topmost) backend->RaiseTopLevel(native, true);
        }
    }
    if (show && topLevel && Activates(command)) Activate(hwnd);
    return wasVisible;
}

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    return platform::Guarded(FALSE, [&] { return ShowWindowUnguarded(hwnd, command); });
}

// The place and size asked for are the window's with its frame (WindowFrame.h); the client area
// is what remains inside it.
static BOOL SetWindowPosUnguarded(HWND hwnd, HWND insertAfter, int x, int y, int width, int height,
                                  UINT flags) {
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        const RECT frame = FrameOf(hwnd);
        x += frame.left;
        y += frame.top;
        width -= frame.left + frame.right;
        height -= frame.top + frame.bottom;
    }
    bool moved = false;
    bool sized = false;
    bool raise = false;
    bool topLevel;
    RECT now;
    platform::NativeWindow native = 0;
    DWORD exStyle;
    {
        LockedWindow window(hwnd);
        if (!window || window == State().desktop) return FALSE;
        topLevel = !window->IsChild();
        RECT old = window->rect;
        now = old;
        if (!(flags & SWP_NOMOVE)) {
            now = RECT{x, y, x + window->Width(), y + window->Height()};
            moved = now.left != old.left || now.top != old.top;
        }
        if (!(flags & SWP_NOSIZE)) {
            now.right = now.left + std::max(width, 0);
            now.bottom = now.top + std::max(height, 0);
            sized = now.right - now.left != old.right - old.left ||
                    now.bottom - now.top != old.bottom - old.top;
        }
        // The new surface first: a resize that finds no memory changes nothing.
        std::shared_ptr<platform::Surface> resized;
        if (sized && window->surface)
            resized = Resized(*window->surface, now.right - now.left, now.bottom - now.top);
        if (!(flags & SWP_NOZORDER) && topLevel) {
            if (insertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
            if (insertAfter == HWND_NOTOPMOST) window->exStyle &= ~WS_EX_TOPMOST;
            raise = insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
                    insertAfter == HWND_TOP;
        }
        window->rect = now;
        if (resized) window->surface = std::move(resized);
        if ((moved || sized) && !(flags & SWP_NOREDRAW)) {
            if (window->IsChild() && window->IsVisibleFlag()) {
                InvalidateLocked(window->parent, &old, true);
                InvalidateLocked(window->parent, &now, true);
            }
            if (sized || window->IsChild()) InvalidateLocked(window, nullptr, true);
        }
        native = window->native;
        exStyle = window->exStyle;
    }
    if (native && (moved || sized || raise)) {
        BackendTurn backend;
        if (moved || sized)
            backend->MoveTopLevel(native, now.left, now.top, now.right - now.left,
                                  now.bottom - now.top);
        if (raise) backend->RaiseTopLevel(native, (exStyle & WS_EX_TOPMOST) != 0);
    }
    if (moved) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    if (sized)
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(now.right - now.left, now.bottom - now.top));
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    if (topLevel && !(flags & SWP_NOACTIVATE) && IsWindowVisible(hwnd)) Activate(hwnd);
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags) {
    return platform::Guarded(FALSE, [&] {
        return SetWindowPosUnguarded(hwnd, insertAfter, x, y, width, height, flags);
    });
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
}
