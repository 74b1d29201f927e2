// The process's table of kernel handles (threads, events): a SlotTable under a lock of its own,
// so a closed, stale or made-up handle is refused instead of reaching some other object.
#ifndef NIMBOLUX_PLATFORM_KERNEL_HANDLETABLE_H
#define NIMBOLUX_PLATFORM_KERNEL_HANDLETABLE_H

#include "kernel/KernelObject.h"
#include "kernel/SlotTable.h"

#include <windows.h>

#include <memory>
#include <mutex>

namespace platform {

class HandleTable {
public:
    static HandleTable& Instance();

    // NULL when the table is full.
    HANDLE Insert(std::shared_ptr<KernelObject> object);
    // Null for anything that is not an open handle.
    std::shared_ptr<KernelObject> Lookup(HANDLE handle) const;
    bool Close(HANDLE handle);

    template <typename T>
    std::shared_ptr<T> LookupAs(HANDLE handle) const {
        return std::dynamic_pointer_cast<T>(Lookup(handle));
    }

private:
    mutable std::mutex lock;
    SlotTable<KernelObject, HANDLE, 0xB> slots;
};

}  // namespace platform

#endif
