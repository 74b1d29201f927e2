#include "kernel/HandleTable.h"

namespace platform {

HandleTable& HandleTable::Instance() {
    static HandleTable* table = new HandleTable;  // never destroyed: threads may outlive main
    return *table;
}

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object) {
    std::lock_guard hold(lock);
    return slots.Insert(std::move(object));
}

std::shared_ptr<KernelObject> HandleTable::Lookup(HANDLE handle) const {
    std::lock_guard hold(lock);
    return slots.Find(handle);
}

bool HandleTable::Close(HANDLE handle) {
    std::shared_ptr<KernelObject> released;  // destroyed after the lock is let go
    std::lock_guard hold(lock);
    released = slots.Remove(handle);
    return released != nullptr;
}

}  // namespace platform
