// CreateThread and the life of a thread: its start, its exit code, its end by TerminateThread.
#include "kernel/HandleTable.h"
#include "kernel/LastError.h"
#include "kernel/ThreadExitHook.h"
#include "kernel/ThreadObject.h"
#include "kernel/WaitEngine.h"

#include <limits.h>  // NOLINT(modernize-deprecated-headers): POSIX's, for PTHREAD_STACK_MIN
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <semaphore>

namespace platform {
namespace {

thread_local std::shared_ptr<ThreadObject> currentThread;

// gettid() is a system call; the id never changes, except in a forked child.
thread_local DWORD cachedThreadId = 0;
[[maybe_unused]] const bool forkHandlerInstalled = [] {
    pthread_atfork(nullptr, nullptr, [] {
        cachedThreadId = 0;
        if (currentThread) currentThread->tid = static_cast<pid_t>(gettid());
    });
    return true;
}();

// Records how the thread ended, whether its routine returned or it unwinds after a
// TerminateThread.
class ExitRecorder {
public:
    explicit ExitRecorder(ThreadObject& thread) : thread(thread) {}
    ExitRecorder(const ExitRecorder&) = delete;
    ExitRecorder& operator=(const ExitRecorder&) = delete;
    ~ExitRecorder() {
        RunThreadExitHook();
        std::lock_guard lock(WaitEngine::Lock());
        thread.finished = true;
        thread.waiter = nullptr;
        thread.exitCode = returned ? code : thread.terminateCode;
        WaitEngine::SignalLocked(thread);
    }
    void Returned(DWORD routineCode) {
        returned = true;
        code = routineCode;
    }

private:
    ThreadObject& thread;
    bool returned = false;
    DWORD code = 0;
};

struct StartRequest {
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
    std::shared_ptr<ThreadObject> thread;
    std::binary_semaphore started{0};
};

void* ThreadMain(void* argument) {
    auto& request = *static_cast<StartRequest*>(argument);
    LPTHREAD_START_ROUTINE routine = request.routine;
    LPVOID parameter = request.parameter;
    currentThread = request.thread;
    currentThread->tid = static_cast<pid_t>(GetCurrentThreadId());
    std::shared_ptr<ThreadObject> self = currentThread;
    Waiter* waiter = Waiter::ForThisThread();
    {
        std::lock_guard lock(WaitEngine::Lock());
        self->waiter = waiter;
    }
    request.started.release();  // the request is gone from here on

    ExitRecorder recorder(*self);
    recorder.Returned(routine(parameter));
    return nullptr;
}

// A thread that does not exist yet for the handle table: fresh object, no thread id yet.
std::shared_ptr<ThreadObject> NewThreadObject() {
    return std::make_shared<ThreadObject>(0, true);
}

// Starts the pthread for `request`; false with the last error set when it cannot.
bool StartThread(StartRequest& request, SIZE_T stackSize) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackSize > 0) {
        long page = sysconf(_SC_PAGESIZE);
        SIZE_T size = std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN);
        size = (size + page - 1) / page * page;
        pthread_attr_setstacksize(&attributes, size);
    }
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, ThreadMain, &request);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        SetLastError(error == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : Win32ErrorFromErrno(error));
        return false;
    }
    request.started.acquire();
    return true;
}

}  // namespace

std::shared_ptr<ThreadObject> CurrentThreadObject() {
    if (!currentThread) {
        // A thread we did not create: adopt it. Its object is never signalled, as the thread's
        // end cannot be observed from here.
        try {
            currentThread =
                std::make_shared<ThreadObject>(static_cast<pid_t>(GetCurrentThreadId()), false);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    return currentThread;
}

bool TerminationRequestedLocked() {
    return currentThread && currentThread->terminating;
}

void EndTerminatedThread() {
    // Unwinds the thread's stack (destructors run) up to ThreadMain, which records the end.
    pthread_exit(nullptr);
}

std::shared_ptr<ThreadObject> ResolveThread(HANDLE handle) {
    if (handle == GetCurrentThread()) return CurrentThreadObject();
    auto thread = HandleTable::Instance().LookupAs<ThreadObject>(handle);
    if (!thread) SetLastError(ERROR_INVALID_HANDLE);
    return thread;
}

}  // namespace platform

DWORD WINAPI GetCurrentThreadId() {
    if (platform::cachedThreadId == 0) platform::cachedThreadId = static_cast<DWORD>(gettid());
    return platform::cachedThreadId;
}

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE startAddress, LPVOID parameter,
                           DWORD creationFlags, LPDWORD threadId) {
    using namespace platform;
    if (!startAddress || (creationFlags & ~DWORD{STACK_SIZE_PARAM_IS_A_RESERVATION}) != 0)
        return FailWith(ERROR_INVALID_PARAMETER, HANDLE{});
    return Guarded(HANDLE{}, [&] {
        StartRequest request{startAddress, parameter, NewThreadObject()};
        HANDLE handle = HandleTable::Instance().Insert(request.thread);
        if (!handle) return FailWith(ERROR_NOT_ENOUGH_MEMORY, HANDLE{});
        if (!StartThread(request, stackSize)) {
            DWORD error = GetLastError();
            HandleTable::Instance().Close(handle);
            return FailWith(error, HANDLE{});
        }
        if (threadId) *threadId = static_cast<DWORD>(request.thread->tid);
        SetLastError(ERROR_SUCCESS);
        return handle;
    });
}

BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto object = platform::ResolveThread(thread);
    if (!object) return FALSE;
    if (!exitCode) return platform::FailWith(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard lock(platform::WaitEngine::Lock());
    *exitCode = object->exitCode;
    return TRUE;
}

BOOL WINAPI TerminateThread(HANDLE thread, DWORD exitCode) {
    using namespace platform;
    auto object = ResolveThread(thread);
    if (!object) return FALSE;
    if (!object->createdHere) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    {
        std::lock_guard lock(WaitEngine::Lock());
        if (object->finished || object->terminating) return TRUE;
        object->terminating = true;
        object->terminateCode = exitCode;
        // A thread asleep in a wait wakes up and leaves from there.
        if (object->waiter) object->waiter->Wake();
    }
    if (object == currentThread) EndTerminatedThread();
    return TRUE;
}

namespace platform {

namespace {
std::atomic<ThreadExitHook> threadExitHook{nullptr};
}  // namespace

void SetThreadExitHook(ThreadExitHook hook) {
    threadExitHook.store(hook);
}

void RunThreadExitHook() {
    if (ThreadExitHook hook = threadExitHook.load()) hook();
}

}  // namespace platform
