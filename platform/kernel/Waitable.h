// Waiting for kernel objects together with a wake-up from another layer. The USER layer builds
// MsgWaitForMultipleObjects and GetMessage on this: each message queue owns a WakeSignal that
// posting and sending notify, and a waiting thread sleeps on its handles and that signal at once.
#ifndef NIMBOLUX_PLATFORM_KERNEL_WAITABLE_H
#define NIMBOLUX_PLATFORM_KERNEL_WAITABLE_H

#include <windows.h>

#include <memory>

namespace platform {

class WaitableObject;

// A latch any thread may set; a thread waiting on it wakes up. It stays set until a wait that
// returns because of it clears it, or until Reset(), so a notification that arrives just before
// the wait begins is never lost. It must outlive every wait that uses it.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void Notify();  // thread-safe; cheap when nobody waits
    void Reset();
    bool IsSet() const;

private:
    friend class WaitEngine;
    std::shared_ptr<WaitableObject> object;
};

// Sleeps (no polling) until the handles are signalled (any of them, or all at once with waitAll),
// alsoWakeOn is set, or timeoutMs passes (INFINITE: never; 0: just look).
// Returns WAIT_OBJECT_0 + i for the first signalled handle i (WAIT_OBJECT_0 with waitAll),
// WAIT_OBJECT_0 + count when alsoWakeOn woke it (and clears it), WAIT_TIMEOUT, or WAIT_FAILED
// with ERROR_INVALID_HANDLE / ERROR_INVALID_PARAMETER. Handles take precedence over alsoWakeOn.
// Satisfying a wait resets auto-reset events. count may be 0 (handles may then be NULL) to wait
// for alsoWakeOn alone; at most MAXIMUM_WAIT_OBJECTS handles.
// TerminateThread ends a thread only in a wait (here, or in Sleep): the thread unwinds from this
// call as from an exception that cannot be caught, so callers must hold what they own in RAII
// objects, must not call it from noexcept code, and a catch (...) on the way must rethrow.
DWORD WaitForHandles(const HANDLE* handles, DWORD count, BOOL waitAll, DWORD timeoutMs,
                     WakeSignal* alsoWakeOn);

// While it lives, `callback(context)` runs whenever one of the handles becomes signalled, so a
// thread that sleeps elsewhere (the GUI thread in the backend's input wait, woken by the
// backend's Wake()) can still take part in waits for kernel handles: on waking it looks with
// WaitForHandles(..., 0, ...). The callback runs on the signalling thread with the kernel's wait
// lock held: it must be short and must not call back into the kernel. Invalid handles are
// ignored.
class HandleWatch {
public:
    HandleWatch(const HANDLE* handles, DWORD count, void (*callback)(void*), void* context);
    ~HandleWatch();
    HandleWatch(const HandleWatch&) = delete;
    HandleWatch& operator=(const HandleWatch&) = delete;

private:
    struct Registration;
    std::unique_ptr<Registration> registration;
};

}  // namespace platform

#endif
