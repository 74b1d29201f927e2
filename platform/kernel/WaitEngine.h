// How threads sleep on kernel objects. One process-wide wait lock guards every waitable
// object's state; each thread sleeps on its own eventfd, which a signalling thread writes to, so
// waits for several objects (and for a WakeSignal) need no polling. Waits are also where
// TerminateThread takes effect: a thread asked to end leaves from its next wait.
#ifndef NIMBOLUX_PLATFORM_KERNEL_WAITENGINE_H
#define NIMBOLUX_PLATFORM_KERNEL_WAITENGINE_H

#include "kernel/KernelObject.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class WakeSignal;

// The sleeping side of one thread, or a callback that stands in for one (HandleWatch).
class Waiter {
public:
    // Null when the system has no file descriptor left to give.
    static Waiter* ForThisThread();
    static std::unique_ptr<Waiter> ForCallback(void (*callback)(void*), void* context);

    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    ~Waiter();

    void Wake();
    // Returns when woken or after timeoutMs (negative: no limit).
    void Sleep(int timeoutMs);

private:
    Waiter() = default;
    int fd = -1;
    unsigned forkGenerationSeen = 0;
    void (*callback)(void*) = nullptr;
    void* context = nullptr;
};

class WaitEngine {
public:
    static std::mutex& Lock();
    static WaitableObject& ObjectOf(WakeSignal& signal);
    static std::vector<Waiter*>& WaitersOf(WaitableObject& object);
    // The object's state has changed towards signalled: its waiters look again. Lock held.
    static void SignalLocked(WaitableObject& object);
    // The objects must be distinct when all is true. Returns WAIT_OBJECT_0 + i,
    // WAIT_OBJECT_0 + count for alsoWakeOn, WAIT_TIMEOUT or WAIT_FAILED. With no objects it is
    // a plain sleep.
    static DWORD Wait(const std::shared_ptr<WaitableObject>* objects, DWORD count, bool all,
                      DWORD timeoutMs, WaitableObject* alsoWakeOn);
};

// Thread.cpp: whether the calling thread has been asked to end (lock held), and ending it.
bool TerminationRequestedLocked();
[[noreturn]] void EndTerminatedThread();

}  // namespace platform

#endif
