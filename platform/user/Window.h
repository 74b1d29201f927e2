// The window manager's records of window classes and windows. Every field is guarded by the USER
// lock (UserState.h); procedures are always called with the lock released.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOW_H
#define NIMBOLUX_PLATFORM_USER_WINDOW_H

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"

namespace platform {
class Surface;
}

namespace platform::user {

class ThreadQueue;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr;
    std::vector<unsigned char> extra;
    int windows = 0;  // live windows of the class; such a class cannot be unregistered
};

enum class WindowState { Creating, Alive, Destroying };

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    std::shared_ptr<ThreadQueue> queue;  // the owner thread's; null for the desktop
    WindowState state = WindowState::Creating;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<unsigned char> extra;
    std::string text;

    Window* parent = nullptr;  // child windows only
    Window* owner = nullptr;   // owned top-level windows only
    std::vector<Window*> children;
    RECT rect{};  // in the parent's client coordinates; on the screen for top-level windows

    // Top-level windows: the pixels their children share, and the backend's window.
    std::shared_ptr<Surface> surface;
    NativeWindow native = 0;
    bool foreign = false;  // another program's window (ForeignWindows.h)

    // The DC GetDC keeps for the window: lent out (`cachedLent`) or parked after a ReleaseDC that
    // left it unchanged, with where it draws. The next GetDC lends a parked one again without a
    // new DC when the window has not moved; a lent one is forgotten when the window dies.
    HDC cachedDC = nullptr;
    bool cachedLent = false;
    const Surface* cachedSurface = nullptr;
    POINT cachedOrigin{};
    RECT cachedClip{};

    // Update region (client coordinates) as a union rectangle.
    RECT update{};
    bool updateErase = false;

    bool IsChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
    bool IsVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

}  // namespace platform::user

#endif
