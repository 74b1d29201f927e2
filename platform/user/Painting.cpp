// Update regions and window device contexts. A window's DC draws on its top-level surface at the
// window's place, clipped to what its ancestors leave visible; the surface marks what changed
// and the GUI thread presents it. The USER lock is taken once per DC, never per pixel.
#include <windows.h>

#include <cstring>

#include "gdi/SurfaceDC.h"
#include "kernel/LastError.h"
#include "user/BackendAccess.h"
#include "user/UserState.h"
#include "user/WindowGeometry.h"
#include "user/WindowOps.h"

using namespace platform::user;

namespace {

// A window whose update region was empty and is not now has a WM_PAINT for its thread.
void NoteUpdateChanged(Window* window, bool wasEmpty) {
    if (wasEmpty && !IsRectEmpty(&window->update) && window->queue) {
        window->queue->newBits |= QS_PAINT;
        Notify(*window->queue);
    }
}

}  // namespace

namespace platform::user {

void InvalidateLocked(Window* window, const RECT* area, bool erase) {
    RECT client{0, 0, window->Width(), window->Height()};
    RECT part = client;
    if (area && !IntersectRect(&part, area, &client)) return;
    if (IsRectEmpty(&part)) return;
    bool wasEmpty = IsRectEmpty(&window->update) != 0;
    if (wasEmpty)
        window->update = part;
    else
        UnionRect(&window->update, &window->update, &part);
    window->updateErase = window->updateErase || erase;
    NoteUpdateChanged(window, wasEmpty);
    if (window->style & WS_CLIPCHILDREN) return;
    for (Window* child : window->children) {
        RECT covered;
        if (!child->IsVisibleFlag() || !IntersectRect(&covered, &part, &child->rect)) continue;
        OffsetRect(&covered, -child->rect.left, -child->rect.top);
        InvalidateLocked(child, &covered, erase);
    }
}

}  // namespace platform::user

namespace {

struct DCArea {
    std::shared_ptr<platform::Surface> surface;
    POINT origin{};
    RECT clip{};
};

// Where a window's DC draws, with the lock held; no surface for a window without one.
DCArea AreaOf(Window* window) {
    DCArea area;
    Window* top = TopLevelOf(window);
    if (!top || !top->surface) return area;
    area.surface = top->surface;
    area.origin = ClientOriginOnSurface(window);
    area.clip = VisibleClientOnSurface(window);
    return area;
}

bool SameArea(POINT origin, const RECT& clip, POINT otherOrigin, const RECT& otherClip) {
    return origin.x == otherOrigin.x && origin.y == otherOrigin.y && clip.left == otherClip.left &&
           clip.top == otherClip.top && clip.right == otherClip.right &&
           clip.bottom == otherClip.bottom;
}

// Takes away `area` from the update rectangle where what remains is still a rectangle.
void Subtract(RECT& update, const RECT& area) {
    RECT overlap;
    if (!IntersectRect(&overlap, &update, &area)) return;
    if (EqualRect(&overlap, &update)) {
        SetRectEmpty(&update);
        return;
    }
    bool fullWidth = overlap.left == update.left && overlap.right == update.right;
    bool fullHeight = overlap.top == update.top && overlap.bottom == update.bottom;
    if (fullWidth && overlap.top == update.top)
        update.top = overlap.bottom;
    else if (fullWidth && overlap.bottom == update.bottom)
        update.bottom = overlap.top;
    else if (fullHeight && overlap.left == update.left)
        update.left = overlap.right;
    else if (fullHeight && overlap.right == update.right)
        update.right = overlap.left;
}

}  // namespace

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    std::lock_guard<std::mutex> hold(State().lock);
    if (!hwnd) {
        for (Window* top : State().topLevels) InvalidateLocked(top, nullptr, erase);
        return TRUE;
    }
    Window* window = State().windows.Find(hwnd);
    if (!window) return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    InvalidateLocked(window, rect, erase);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    LockedWindow window(hwnd);
    if (!window) return FALSE;
    if (rect)
        Subtract(window->update, *rect);
    else
        SetRectEmpty(&window->update);
    if (IsRectEmpty(&window->update)) window->updateErase = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    bool eraseNow;
    {
        LockedWindow window(hwnd);
        if (!window) return FALSE;
        if (rect) *rect = window->update;
        if (IsRectEmpty(&window->update)) return FALSE;
        eraseNow = erase && window->updateErase;
        if (eraseNow) window->updateErase = false;
    }
    if (eraseNow) {
        HDC dc = GetDC(hwnd);
        if (dc) {
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(hwnd, dc);
        }
    }
    return TRUE;
}

// Paints at once: a direct call on the owner thread, a send from any other thread.
static BOOL UpdateWindowUnguarded(HWND hwnd) {
    bool needsPaint;
    std::vector<HWND> children;
    {
        LockedWindow window(hwnd);
        if (!window) return FALSE;
        needsPaint = !IsRectEmpty(&window->update);
        for (Window* child : window->children) children.push_back(child->handle);
    }
    if (needsPaint) SendMessageA(hwnd, WM_PAINT, 0, 0);
    for (HWND child : children) UpdateWindow(child);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    return platform::Guarded(FALSE, [&] { return UpdateWindowUnguarded(hwnd); });
}

static HDC BeginPaintUnguarded(HWND hwnd, LPPAINTSTRUCT paint) {
    ThreadQueue& me = CurrentQueue();
    if (!paint) return nullptr;
    std::memset(paint, 0, sizeof(*paint));
    DCArea area;
    bool erase;
    {
        LockedWindow window(hwnd);
        if (!window || window->queue.get() != &me) return nullptr;
        paint->rcPaint = window->update;
        erase = window->updateErase;
        SetRectEmpty(&window->update);
        window->updateErase = false;
        area = AreaOf(window);
    }
    if (!area.surface) return nullptr;
    RECT onSurface = paint->rcPaint;
    OffsetRect(&onSurface, area.origin.x, area.origin.y);
    RECT clip{};
    IntersectRect(&clip, &onSurface, &area.clip);
    HDC dc = platform::CreateSurfaceDC(area.surface, area.origin, clip);
    paint->hdc = dc;
    if (erase && dc)
        paint->fErase =
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    return platform::Guarded(HDC{}, [&] { return BeginPaintUnguarded(hwnd, paint); });
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) platform::ReleaseSurfaceDC(paint->hdc);
    return TRUE;
}

// GetDC(NULL) and the desktop's DC: the screen, drawn on when it is memory.
static HDC ScreenDC() {
    return platform::CreateScreenDC(TheBackend().MemoryScreen());
}

// The common path lends the window's cached DC: one lock, a handle-table index, the window's
// place worked out again and compared with where the DC draws. A new DC is made only for a
// window without a parked one (the first GetDC, or a second one while the first is out).
static HDC GetDCUnguarded(HWND hwnd) {
    if (!hwnd) return ScreenDC();
    DCArea area;
    HDC retarget = nullptr;
    bool adopt = false;
    {
        UserState& state = State();
        std::lock_guard<std::mutex> hold(state.lock);
        Window* window = state.windows.Find(hwnd);
        if (!window) return nullptr;
        if (window == state.desktop) return ScreenDC();
        Window* top = TopLevelOf(window);
        if (!top || !top->surface) return nullptr;
        const POINT origin = ClientOriginOnSurface(window);
        const RECT clip = VisibleClientOnSurface(window);
        const bool same = window->cachedSurface == top->surface.get() &&
                          SameArea(window->cachedOrigin, window->cachedClip, origin, clip);
        if (window->cachedDC && !window->cachedLent) {
            window->cachedLent = true;
            if (same) return window->cachedDC;
            retarget = window->cachedDC;
        }
        if (retarget || !window->cachedDC) {
            window->cachedSurface = top->surface.get();
            window->cachedOrigin = origin;
            window->cachedClip = clip;
        }
        adopt = !window->cachedDC;
        area = DCArea{top->surface, origin, clip};
    }
    // The lent DC is this caller's alone now, so it can be pointed elsewhere without the lock.
    if (retarget) {
        platform::SetSurfaceDCTarget(retarget, std::move(area.surface), area.origin, area.clip);
        return retarget;
    }
    HDC dc = platform::CreateSurfaceDC(area.surface, area.origin, area.clip);
    if (adopt && dc) {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (window && !window->cachedDC && window->cachedSurface == area.surface.get() &&
            SameArea(window->cachedOrigin, window->cachedClip, area.origin, area.clip)) {
            window->cachedDC = dc;
            window->cachedLent = true;
        }
    }
    return dc;
}

HDC WINAPI GetDC(HWND hwnd) {
    return platform::Guarded(HDC{}, [&] { return GetDCUnguarded(hwnd); });
}

static HDC GetWindowDCUnguarded(HWND hwnd) {
    return GetDC(hwnd);
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    return platform::Guarded(HDC{}, [&] { return GetWindowDCUnguarded(hwnd); });
}

namespace {

// The window (this one or a descendant) whose cached DC `dc` is; for a ReleaseDC that names
// another window than the one the DC came from.
Window* HolderOf(Window* window, HDC dc) {
    if (window->cachedDC == dc) return window;
    for (Window* child : window->children)
        if (Window* found = HolderOf(child, dc)) return found;
    return nullptr;
}

}  // namespace

// A window's cached DC handed back with its default objects still selected is parked for the
// next GetDC; any other DC (or a cached one left changed) is freed.
int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc) return 0;
    {
        UserState& state = State();
        std::lock_guard<std::mutex> hold(state.lock);
        Window* window = state.windows.Find(hwnd);
        if (!window || window->cachedDC != dc) {
            window = nullptr;
            for (Window* top : state.topLevels)
                if ((window = HolderOf(top, dc))) break;
        }
        if (window) {
            if (!window->cachedLent) return 0;  // released already: parked, not the caller's
            window->cachedLent = false;
            if (platform::SurfaceDCHoldsDefaults(dc)) return 1;
            window->cachedDC = nullptr;
        }
    }
    return platform::ReleaseSurfaceDC(dc) ? 1 : 0;
}
