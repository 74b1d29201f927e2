// Window binding, class registration, destruction and centring of qbWindow. The message
// router lives in qbWindowRouter.cpp, the Ctl3d32.dll bookkeeping in qbWindowCtl3d.cpp.
#include "framework/qbWindow.h"

#include <cstdio>
#include <cstring>

int qbWindow::defaultClassRegistered = 0;

qbWindow::qbWindow() {
    AcquireCtl3d();
}

qbWindow::qbWindow(HWND parent, const char* title, DWORD style, int x, int y, int width, int height,
                   int uniqueClass) {
    AcquireCtl3d();
    if (uniqueClass) {
        char name[64];
        std::snprintf(name, sizeof name, "Quillbox %08lx:%08lx",
                      static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetCurrentProcess())),
                      static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(this)));
        std::size_t length = std::strlen(name);
        className = std::make_unique<char[]>(length + 1);
        std::memcpy(className.get(), name, length + 1);
    }
    RegisterWindowClass(className.get());
    // hwnd is set only when creation returns: operations called during creation see null.
    hwnd = CreateWindowExA(0, className ? className.get() : qbDefaultClassName, title, style, x, y,
                           width, height, parent, nullptr, GetModuleHandleA(nullptr), this);
}

qbWindow::~qbWindow() {
    // The WM_DESTROY this causes reaches only qbWindow's own OnDestroyed: the derived parts of
    // the object are already gone.
    if (hwnd) DestroyWindow(hwnd);
    ReleaseCtl3d();
    if (className) UnregisterClassA(className.get(), GetModuleHandleA(nullptr));
}

void qbWindow::RegisterWindowClass(const char* name) {
    if (!name && defaultClassRegistered) return;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = name ? name : qbDefaultClassName;
    RegisterClassA(&windowClass);
    if (!name) defaultClassRegistered = 1;
}

LRESULT CALLBACK qbWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* object = reinterpret_cast<qbWindow*>(GetWindowLongA(hwnd, GWL_USERDATA));
    if (msg == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongA(hwnd, GWL_USERDATA, reinterpret_cast<LONG>(create->lpCreateParams));
        return 0;
    }
    if (msg == WM_DESTROY) {
        if (object) {
            // Unbind first: whatever reaches the dying window from now on (a paint sent by
            // another thread while OnDestroyed waits for it) is the default procedure's, never
            // that of an object whose hwnd is already null.
            SetWindowLongA(hwnd, GWL_USERDATA, 0);
            object->hwnd = nullptr;
            object->OnDestroyed();
        }
        return 0;
    }
    if (object) {
        LRESULT result = 0;
        if (object->HandleMessage(msg, wParam, lParam, &result)) return result;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void qbWindow::CentreOn(HWND other) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    LONG centreX = screenWidth / 2;
    LONG centreY = screenHeight / 2;
    if (other) {
        RECT target;
        GetWindowRect(other, &target);
        centreX = (target.left + target.right) / 2;
        centreY = (target.top + target.bottom) / 2;
    }
    RECT own;
    GetWindowRect(hwnd, &own);
    // Right and bottom edges are corrected first, so a window larger than the screen ends at 0.
    LONG dx = centreX - (own.left + own.right) / 2;
    if (own.right + dx > screenWidth) dx = screenWidth - own.right;
    if (own.left + dx < 0) dx = -own.left;
    LONG dy = centreY - (own.top + own.bottom) / 2;
    if (own.bottom + dy > screenHeight) dy = screenHeight - own.bottom;
    if (own.top + dy < 0) dy = -own.top;
    SetWindowPos(hwnd, nullptr, own.left + dx, own.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
