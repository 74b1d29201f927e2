// The last step of a window's life, shared by DestroyWindow and the end of its thread.
#include "user/WindowUnlink.h"

#include <algorithm>

#include "gdi/SurfaceDC.h"
#include "pixels/Surface.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/Present.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

template <typename T>
void Erase(std::vector<T>& list, const T& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void CompleteSend(SentMessage& sent, LRESULT result) {
    if (sent.done) return;
    sent.result = result;
    sent.done = true;
    if (sent.sender) Notify(*sent.sender);
}

void UnlinkWindow(Window* window, std::vector<NativeToDestroy>& nativesToDestroy) {
    UserState& state = State();
    for (Window* child : std::vector<Window*>(window->children))
        UnlinkWindow(child, nativesToDestroy);
    if (window->parent) Erase(window->parent->children, window);
    for (Window* top : state.topLevels)
        if (top->owner == window) top->owner = nullptr;
    Erase(state.topLevels, window);
    if (state.foreground == window->handle) state.foreground = nullptr;
    if (state.capture == window->handle) state.capture = nullptr;
    if (ThreadQueue* queue = window->queue.get()) {
        Erase(queue->windows, window);
        if (queue->focus == window->handle) queue->focus = nullptr;
        auto& timers = queue->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [&](const Timer& t) { return t.hwnd == window->handle; }),
                     timers.end());
        auto& incoming = queue->incoming;
        for (auto it = incoming.begin(); it != incoming.end();) {
            if ((*it)->hwnd == window->handle) {
                CompleteSend(**it, 0);
                it = incoming.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A lent DC lives on (it holds the surface) until its ReleaseDC, which no longer finds the
    // window and frees it; a parked one goes now.
    HDC parked = window->cachedDC && !window->cachedLent ? window->cachedDC : nullptr;
    window->cachedDC = nullptr;
    if (window->native || parked)
        nativesToDestroy.push_back({window->native, window->surface, parked});
    if (window->cls) --window->cls->windows;
    window->parent = nullptr;
    window->children.clear();
    state.windows.Remove(window->handle);  // the record itself goes when its last user lets go
}

void DestroyNativeWindows(const std::vector<NativeToDestroy>& natives) {
    bool anyNative = false;
    for (const NativeToDestroy& window : natives) {
        if (window.parkedDC) ReleaseSurfaceDC(window.parkedDC);
        anyNative = anyNative || window.native;
    }
    if (!anyNative) return;
    const bool gui = IsGuiThread(CurrentQueue());
    std::vector<RECT> dirty;
    BackendTurn backend;
    for (const NativeToDestroy& window : natives) {
        if (!window.native) continue;
        dirty.clear();
        if (gui && window.surface && window.surface->TakeDirty(dirty))
            PresentAreas(backend.Get(), window.native, *window.surface, dirty);
        backend->DestroyTopLevel(window.native);
    }
}

}  // namespace platform::user
