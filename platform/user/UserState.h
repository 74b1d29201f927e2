// The window manager's shared state: one lock over the window table, the classes and the queues,
// handles with generations (a destroyed or forged HWND finds nothing), and the process-wide
// windows (foreground, capture). Nothing here calls a window procedure or the backend.
#ifndef NIMBOLUX_PLATFORM_USER_USERSTATE_H
#define NIMBOLUX_PLATFORM_USER_USERSTATE_H

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/SlotTable.h"
#include "user/ThreadQueue.h"
#include "user/Window.h"

namespace platform::user {

// Windows by handle. Used with State().lock held.
class WindowTable {
public:
    // Gives the window its handle; NULL when the table is full.
    HWND Add(std::shared_ptr<Window> window);
    void Remove(HWND hwnd);
    Window* Find(HWND hwnd) const { return slots.Peek(hwnd); }
    std::shared_ptr<Window> FindShared(HWND hwnd) const { return slots.Find(hwnd); }

private:
    SlotTable<Window, HWND, 0x9> slots;
};

struct UserState {
    std::mutex lock;
    WindowTable windows;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::map<DWORD, std::weak_ptr<ThreadQueue>> queues;
    Window* desktop = nullptr;
    HWND foreground = nullptr;
    HWND capture = nullptr;
    ThreadQueue* guiQueue = nullptr;      // the thread that talks to the backend
    std::vector<Window*> topLevels;       // every live top-level window, any thread
    std::vector<Window*> foreignWindows;  // other programs' windows we have handed out
    bool displayFocusOurs = false;        // the display's keyboard focus is on one of our windows
};

UserState& State();

// The window of a handle, with State().lock held for as long as this lives: the lock-find-check
// every USER call that reads or changes a window starts with. Empty when the handle names no
// window, and then the last error says so, unless asked to stay silent (USER's own look-ups of a
// window that may have gone meanwhile, which are no failure of the call they serve).
class LockedWindow {
public:
    struct Silent {};
    static constexpr Silent kSilent{};

    explicit LockedWindow(HWND hwnd);
    LockedWindow(HWND hwnd, Silent);
    LockedWindow(const LockedWindow&) = delete;
    LockedWindow& operator=(const LockedWindow&) = delete;

    operator Window*() const { return window; }
    Window* operator->() const { return window; }

private:
    std::lock_guard<std::mutex> hold;
    Window* window;
};

// Helpers for code holding State().lock.
Window* TopLevelOf(Window* window);
POINT ClientOriginOnSurface(Window* window);  // client (0, 0) in top-level surface coordinates
POINT ClientOriginOnScreen(Window* window);   // and on the screen
bool IsShown(Window* window);                 // it and all its ancestors are visible
RECT VisibleClientOnSurface(Window* window);  // client area clipped by the ancestors
std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom);
void Notify(ThreadQueue& queue);  // wakes the queue's thread
void NoteUpdateChanged(Window* window, bool wasEmpty);
// Forgets a window whose destruction is complete (or whose thread ended): its handle dies, sends
// still waiting for it return 0, and its backend window is handed back for the caller to destroy
// once the lock is released.
struct NativeToDestroy {
    NativeWindow native;  // 0 when only the parked DC goes
    std::shared_ptr<Surface> surface;
    HDC parkedDC = nullptr;  // the window's cached DC, released along with it
};
void UnlinkWindow(Window* window, std::vector<NativeToDestroy>& nativesToDestroy);
// Without the lock. On the GUI thread what was drawn last is presented first, so the screen
// keeps the window's final picture.
void DestroyNativeWindows(const std::vector<NativeToDestroy>& natives);
void CompleteSend(SentMessage& sent, LRESULT result);

// A pointer-sized value at a byte offset of the extra bytes of a class or a window.
bool ExtraValue(std::vector<unsigned char>& bytes, int offset, LONG_PTR* value, bool write);

DWORD CurrentThreadIdOfUser();

}  // namespace platform::user

#endif
