// How threads sleep on kernel objects. One process-wide wait lock guards every waitable
// object's state; each thread sleeps on its own eventfd, which a signalling thread writes to, so
// waits for several objects (and for a WakeSignal) need no polling.
#ifndef NIMBOLUX_PLATFORM_KERNEL_WAITENGINE_H
#define NIMBOLUX_PLATFORM_KERNEL_WAITENGINE_H

#include "kernel/KernelObject.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class WakeSignal;

// The sleeping side of one thread.
class Waiter {
public:
    // Null when the system has no file descriptor left to give.
    static Waiter* ForThisThread();

    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    ~Waiter();

    void Wake();
    // Returns when woken or after timeoutMs (negative: no limit). A terminated thread ends here.
    void Sleep(int timeoutMs);

private:
    explicit Waiter(int fd) : fd_(fd) {}
    int fd_;
};

class WaitEngine {
public:
    static std::mutex& Lock();
    static WaitableObject& ObjectOf(WakeSignal& signal);
    static std::vector<Waiter*>& WaitersOf(WaitableObject& object);
    // The object's state has changed towards signalled: its waiters look again. Lock held.
    static void SignalLocked(WaitableObject& object);
    // The objects must be distinct when all is true. Returns WAIT_OBJECT_0 + i,
    // WAIT_OBJECT_0 + count for alsoWakeOn, WAIT_TIMEOUT or WAIT_FAILED.
    static DWORD Wait(const std::shared_ptr<WaitableObject>* objects, DWORD count, bool all,
                      DWORD timeoutMs, WaitableObject* alsoWakeOn);
};

// While one of these lives, a TerminateThread aimed at this thread takes effect at the next
// cancellation point. Threads made by CreateThread have cancellation off everywhere else.
class CancellationWindow {
public:
    CancellationWindow();
    ~CancellationWindow();
    CancellationWindow(const CancellationWindow&) = delete;
    CancellationWindow& operator=(const CancellationWindow&) = delete;

private:
    int previousState_;
};

}  // namespace platform

#endif
