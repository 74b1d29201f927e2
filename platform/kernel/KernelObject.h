// The objects behind kernel handles. A waitable object's state and its list of waiting threads
// are guarded by the one wait lock of WaitEngine; see WaitEngine.h.
#ifndef NIMBOLUX_PLATFORM_KERNEL_KERNELOBJECT_H
#define NIMBOLUX_PLATFORM_KERNEL_KERNELOBJECT_H

#include <vector>

namespace platform {

class Waiter;

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

class WaitableObject : public KernelObject {
public:
    // Both are called with the wait lock held.
    virtual bool IsSignalledLocked() const = 0;
    // A wait was satisfied by this object: auto-reset objects reset here.
    virtual void ConsumeLocked() {}

private:
    friend class WaitEngine;
    std::vector<Waiter*> waiters;
};

}  // namespace platform

#endif
