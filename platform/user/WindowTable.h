// Windows by handle: handles with generations, so a destroyed or forged HWND finds nothing.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWTABLE_H
#define NIMBOLUX_PLATFORM_USER_WINDOWTABLE_H

#include <windows.h>

#include <memory>

#include "kernel/SlotTable.h"
#include "user/Window.h"

namespace platform::user {

// Used with the USER lock held.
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

}  // namespace platform::user

#endif
