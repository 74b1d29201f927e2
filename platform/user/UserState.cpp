#include "user/UserState.h"

#include <strings.h>
#include <cstring>

#include "user/BackendAccess.h"
#include "user/MessagePump.h"

namespace platform::user {

HWND WindowTable::Add(std::shared_ptr<Window> window) {
    Window* added = window.get();
    HWND hwnd = slots.Insert(std::move(window));
    if (hwnd) added->handle = hwnd;
    return hwnd;
}

void WindowTable::Remove(HWND hwnd) {
    slots.Remove(hwnd);
}

UserState& State() {
    // Never destroyed: threads that outlive main (ending, or abandoned by TerminateThread) may
    // still take the lock and unlink their windows while the process exits.
    static UserState& state = *new UserState;
    return state;
}

LockedWindow::LockedWindow(HWND hwnd) : LockedWindow(hwnd, kSilent) {
    if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
}

LockedWindow::LockedWindow(HWND hwnd, Silent)
    : hold(State().lock), window(State().windows.Find(hwnd)) {}

Window* TopLevelOf(Window* window) {
    while (window && window->IsChild()) window = window->parent;
    return window;
}

POINT ClientOriginOnSurface(Window* window) {
    POINT origin{0, 0};
    for (; window && window->IsChild(); window = window->parent) {
        origin.x += window->rect.left;
        origin.y += window->rect.top;
    }
    return origin;
}

POINT ClientOriginOnScreen(Window* window) {
    POINT origin = ClientOriginOnSurface(window);
    Window* top = TopLevelOf(window);
    if (top) {
        origin.x += top->rect.left;
        origin.y += top->rect.top;
    }
    return origin;
}

bool IsShown(Window* window) {
    for (; window; window = window->IsChild() ? window->parent : nullptr)
        if (!window->IsVisibleFlag()) return false;
    return true;
}

RECT VisibleClientOnSurface(Window* window) {
    POINT origin = ClientOriginOnSurface(window);
    RECT area{origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
    for (Window* up = window; up->IsChild(); up = up->parent) {
        POINT o = ClientOriginOnSurface(up->parent);
        RECT parentArea{o.x, o.y, o.x + up->parent->Width(), o.y + up->parent->Height()};
        IntersectRect(&area, &area, &parentArea);
    }
    return area;
}

std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom) {
    if (nameOrAtom == nullptr) return nullptr;
    for (auto& cls : State().classes) {
        if (IS_INTRESOURCE(nameOrAtom)) {
            if (cls->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom)))
                return cls;
        } else if (strcasecmp(cls->name.c_str(), nameOrAtom) == 0) {
            return cls;
        }
    }
    return nullptr;
}

// A thread that posts to itself is not waiting, and looks at its queue before it waits; only
// what its pump delivers arrives while it waits.
void Notify(ThreadQueue& queue) {
    if (&queue == CurrentQueueIfAny() && !InsidePump()) return;
    queue.wake.Notify();
    if (&queue == State().guiQueue) {
        if (Backend* backend = StartedBackend()) backend->Wake();
    }
}

void NoteUpdateChanged(Window* window, bool wasEmpty) {
    if (wasEmpty && !IsRectEmpty(&window->update) && window->queue) {
        window->queue->newBits |= QS_PAINT;
        Notify(*window->queue);
    }
}

bool ExtraValue(std::vector<unsigned char>& bytes, int offset, LONG_PTR* value, bool write) {
    if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(LONG_PTR) > bytes.size())
        return false;
    if (write)
        std::memcpy(bytes.data() + offset, value, sizeof(LONG_PTR));
    else
        std::memcpy(value, bytes.data() + offset, sizeof(LONG_PTR));
    return true;
}

DWORD CurrentThreadIdOfUser() {
    return GetCurrentThreadId();
}

}  // namespace platform::user
