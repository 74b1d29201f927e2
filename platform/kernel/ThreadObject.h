// The kernel object of a thread: signalled once the thread has ended. Threads made by
// CreateThread own one from the start; any other thread gets one when it first names itself
// with GetCurrentThread.
#ifndef NIMBOLUX_PLATFORM_KERNEL_THREADOBJECT_H
#define NIMBOLUX_PLATFORM_KERNEL_THREADOBJECT_H

#include "kernel/KernelObject.h"

#include <windows.h>

#include <sys/types.h>

#include <memory>

namespace platform {

class Waiter;

class ThreadObject final : public WaitableObject {
public:
    ThreadObject(pid_t tid, bool createdHere) : tid(tid), createdHere(createdHere) {}

    bool IsSignalledLocked() const override { return finished; }

    // Set before anyone else can see the object (a new thread sets it before CreateThread
    // returns).
    pid_t tid;
    bool createdHere;

    // Guarded by the wait lock; while the lock is held an unfinished thread is still running,
    // so its tid is still its own.
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
    bool terminating = false;
    DWORD terminateCode = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    Waiter* waiter = nullptr;  // the thread's own, while it runs
};

// The calling thread's object; null (last error set) only when memory runs out.
std::shared_ptr<ThreadObject> CurrentThreadObject();
// A thread handle or the GetCurrentThread pseudo-handle; null (last error set) otherwise.
std::shared_ptr<ThreadObject> ResolveThread(HANDLE handle);

}  // namespace platform

#endif
