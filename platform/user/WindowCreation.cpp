// Creating and destroying windows. A top-level window gets its own surface and backend window;
// a child draws on its top-level window's surface. Destruction sends WM_DESTROY to the window,
// then destroys its children, then sends WM_NCDESTROY, and only then does its handle die.
#include <windows.h>

#include <algorithm>

#include "kernel/LastError.h"
#include "pixels/Surface.h"
#include "user/Activation.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/SystemClassHook.h"
#include "user/UserState.h"
#include "user/WindowClasses.h"
#include "user/WindowGeometry.h"
#include "user/WindowIcon.h"
#include "user/WindowOps.h"
#include "user/WindowUnlink.h"

using namespace platform::user;

namespace {

void PlaceDefault(int& x, int& y, int& width, int& height, bool child) {
    platform::ScreenInfo screen = BackendScreen();
    if (x == CW_USEDEFAULT) x = y = child ? 0 : screen.width / 8;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screen.width * 3 / 4;
        height = child ? 0 : screen.height * 3 / 4;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
}

// Creates the surface and the backend window of a new top-level window; false on failure.
bool AttachNative(HWND hwnd, DWORD style, DWORD exStyle, const RECT& rect, LPCSTR title) {
    std::shared_ptr<platform::Surface> surface;
    try {
        surface = std::make_shared<platform::Surface>(
            std::max(1, static_cast<int>(rect.right - rect.left)),
            std::max(1, static_cast<int>(rect.bottom - rect.top)));
    } catch (const std::bad_alloc&) {
        return platform::FailWith(ERROR_NOT_ENOUGH_MEMORY, false);
    }
    platform::TopLevelStyle native;
    native.x = rect.left;
    native.y = rect.top;
    native.width = surface->Width();
    native.height = surface->Height();
    native.popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    native.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    native.title = title ? title : "";
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window) return false;
        // The system's dialog class, which message boxes use too, or a dialog's frame.
        native.dialog = (window->cls && window->cls->name == "#32770") || (style & DS_MODALFRAME) ||
                        (exStyle & WS_EX_DLGMODALFRAME);
        if (window->owner) native.owner = window->owner->native;
    }
    platform::NativeWindow made;
    {
        BackendTurn backend;
        made = backend->CreateTopLevel(native);
    }
    if (!made) return false;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window) return false;
        window->surface = std::move(surface);
        window->native = made;
    }
    ShowClassIcon(hwnd);
    return true;
}

// Ends a window that never finished creation, without WM_DESTROY.
void Discard(HWND hwnd) {
    std::vector<NativeToDestroy> natives;
    {
        if (LockedWindow window(hwnd, LockedWindow::kSilent); window) UnlinkWindow(window, natives);
    }
    DestroyNativeWindows(natives);
}

void SendDestroyMessages(HWND hwnd) {
    std::vector<HWND> children;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window) return;
        window->state = WindowState::Destroying;
    }
    CallProc(hwnd, WM_DESTROY, 0, 0);
    {
        if (LockedWindow window(hwnd, LockedWindow::kSilent); window)
            for (Window* child : window->children) children.push_back(child->handle);
    }
    for (HWND child : children) SendDestroyMessages(child);
    CallProc(hwnd, WM_NCDESTROY, 0, 0);
}

// Room for one more, so that adding the next item cannot fail.
template <class T>
void ReserveOneMore(std::vector<T>& list) {
    if (list.size() == list.capacity()) list.reserve(list.size() * 2 + 1);
}

bool Contains(Window* ancestor, Window* window) {
    for (; window; window = window->IsChild() ? window->parent : nullptr)
        if (window == ancestor) return true;
    return false;
}

}  // namespace

static HWND CreateWindowExAUnguarded(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                     DWORD style, int x, int y, int width, int height, HWND parent,
                                     HMENU menu, HINSTANCE instance, LPVOID param) {
    EnsureSystemClasses();
    std::shared_ptr<ThreadQueue> me = CurrentQueueShared();
    HWND desktop = GetDesktopWindow();
    bool child = (style & WS_CHILD) && parent && parent != desktop;
    if ((style & WS_CHILD) && !parent) return nullptr;
    PlaceDefault(x, y, width, height, child);
    const RECT rect{x, y, x + width, y + height};

    HWND hwnd;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        UserState& state = State();
        std::shared_ptr<WindowClass> cls = FindClass(className);
        Window* parentWindow = parent && parent != desktop ? state.windows.Find(parent) : nullptr;
        if (!cls || (parent && parent != desktop && !parentWindow)) return nullptr;
        auto window = std::make_shared<Window>();
        window->cls = cls;
        window->queue = me;
        window->proc = cls->proc;
        window->style = style & ~WS_VISIBLE;
        window->exStyle = exStyle;
        window->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
        window->instance = instance;
        window->extra.assign(static_cast<std::size_t>(cls->windowExtra), 0);
        window->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
        window->rect = rect;
        if (!child) window->style &= ~WS_CHILD;
        // Every list the window joins has room first: nothing fails once it has a handle.
        ReserveOneMore(child ? parentWindow->children : state.topLevels);
        ReserveOneMore(me->windows);
        hwnd = state.windows.Add(window);
        if (!hwnd) return platform::FailWith(ERROR_NOT_ENOUGH_MEMORY, HWND{});
        if (child) {
            window->parent = parentWindow;
            parentWindow->children.push_back(window.get());
        } else {
            window->owner = TopLevelOf(parentWindow);
            state.topLevels.push_back(window.get());
            ClaimGuiThread(*me);
        }
        me->windows.push_back(window.get());
        ++cls->windows;
    }
    if (!child && !AttachNative(hwnd, style, exStyle, rect, windowName)) {
        Discard(hwnd);
        return nullptr;
    }

    CREATESTRUCTA create{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    auto createParam = reinterpret_cast<LPARAM>(&create);
    if (!CallProc(hwnd, WM_NCCREATE, 0, createParam)) {
        CallProc(hwnd, WM_NCDESTROY, 0, 0);
        Discard(hwnd);
        return nullptr;
    }
    if (CallProc(hwnd, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window) return nullptr;
        window->state = WindowState::Alive;
    }
    CallProc(hwnd, WM_SIZE, 0, MAKELPARAM(width, height));
    CallProc(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    return platform::Guarded(HWND{}, [&] {
        return CreateWindowExAUnguarded(exStyle, className, windowName, style, x, y, width, height,
                                        parent, menu, instance, param);
    });
}

static BOOL DestroyWindowUnguarded(HWND hwnd) {
    ThreadQueue& me = CurrentQueue();
    std::vector<HWND> owned;
    HWND owner = nullptr;
    bool wasForeground;
    bool topLevel;
    bool visible;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        UserState& state = State();
        Window* window = state.windows.Find(hwnd);
        if (!window || window == state.desktop || window->queue.get() != &me ||
            window->state == WindowState::Destroying)
            return FALSE;
        for (Window* top : state.topLevels)
            if (top->owner == window) owned.push_back(top->handle);
        if (Window* focus = state.windows.Find(me.focus); focus && Contains(window, focus))
            me.focus = nullptr;
        if (Window* capture = state.windows.Find(state.capture);
            capture && Contains(window, capture))
            state.capture = nullptr;
        if (window->IsChild() && window->IsVisibleFlag()) {
            RECT area = window->rect;
            InvalidateLocked(window->parent, &area, true);
        }
        wasForeground = state.foreground == hwnd;
        if (window->owner) owner = window->owner->handle;
        topLevel = !window->IsChild();
        visible = window->IsVisibleFlag();
    }
    for (HWND ownedWindow : owned) DestroyWindow(ownedWindow);
    // A visible top-level window leaves the screen before it hears WM_DESTROY: the user sees it
    // go at once, however long its own clean-up (a drawing thread to stop) takes.
    if (topLevel && visible) ShowWindow(hwnd, SW_HIDE);
    SendDestroyMessages(hwnd);
    std::vector<NativeToDestroy> natives;
    {
        if (LockedWindow window(hwnd, LockedWindow::kSilent); window) UnlinkWindow(window, natives);
    }
    DestroyNativeWindows(natives);
    if (wasForeground && owner && IsWindowVisible(owner)) Activate(owner);
    return TRUE;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    return platform::Guarded(FALSE, [&] { return DestroyWindowUnguarded(hwnd); });
}

static HWND GetDesktopWindowUnguarded(void) {
    platform::ScreenInfo screen = BackendScreen();
    std::lock_guard<std::mutex> hold(State().lock);
    UserState& state = State();
    if (!state.desktop) {
        auto desktop = std::make_shared<Window>();
        desktop->state = WindowState::Alive;
        desktop->style = WS_VISIBLE | WS_POPUP | WS_CLIPCHILDREN;
        desktop->rect = RECT{0, 0, screen.width, screen.height};
        state.windows.Add(desktop);
        state.desktop = desktop.get();
    }
    return state.desktop->handle;
}

HWND WINAPI GetDesktopWindow(void) {
    return platform::Guarded(HWND{}, [&] { return GetDesktopWindowUnguarded(); });
}
