#include "user/WindowTable.h"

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

}  // namespace platform::user
