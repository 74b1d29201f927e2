// The process's table of kernel handles. A handle carries a slot index and that slot's
// generation, so a closed, stale or made-up handle is recognised and refused instead of reaching
// some other object.
#ifndef NIMBOLUX_PLATFORM_KERNEL_HANDLETABLE_H
#define NIMBOLUX_PLATFORM_KERNEL_HANDLETABLE_H

#include "kernel/KernelObject.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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
    struct Slot {
        std::uint32_t generation = 1;
        std::shared_ptr<KernelObject> object;
    };

    bool Decode(HANDLE handle, std::size_t& index) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

}  // namespace platform

#endif
