// Thread priorities on Linux's scheduler: the idle level is SCHED_IDLE, the lowest class there
// is; the others are nice values under SCHED_OTHER. What the system refuses is left as it was.
#include "kernel/LastError.h"
#include "kernel/ThreadObject.h"
#include "kernel/WaitEngine.h"

#include <sched.h>
#include <sys/resource.h>

namespace platform {
namespace {

bool NiceValueFor(int priority, int& nice) {
    switch (priority) {
        case THREAD_PRIORITY_LOWEST:
            nice = 10;
            return true;
        case THREAD_PRIORITY_BELOW_NORMAL:
            nice = 5;
            return true;
        case THREAD_PRIORITY_NORMAL:
            nice = 0;
            return true;
        case THREAD_PRIORITY_ABOVE_NORMAL:
            nice = -5;
            return true;
        case THREAD_PRIORITY_HIGHEST:
            nice = -10;
            return true;
        case THREAD_PRIORITY_TIME_CRITICAL:
            nice = -20;
            return true;
        default:
            return false;
    }
}

// Best effort: an unprivileged thread may not raise itself, nor leave SCHED_IDLE again.
void ApplyToScheduler(pid_t tid, int priority) {
    sched_param parameters{};
    if (priority == THREAD_PRIORITY_IDLE) {
        sched_setscheduler(tid, SCHED_IDLE, &parameters);
        return;
    }
    int nice = 0;
    NiceValueFor(priority, nice);
    if (sched_getscheduler(tid) != SCHED_OTHER) sched_setscheduler(tid, SCHED_OTHER, &parameters);
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

}  // namespace
}  // namespace platform

BOOL WINAPI SetThreadPriority(HANDLE thread, int priority) {
    using namespace platform;
    int nice;
    if (priority != THREAD_PRIORITY_IDLE && !NiceValueFor(priority, nice))
        return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    auto object = ResolveThread(thread);
    if (!object) return FALSE;
    std::lock_guard lock(WaitEngine::Lock());
    object->priority = priority;
    // A finished thread's id may already belong to another thread.
    if (!object->finished) ApplyToScheduler(object->tid, priority);
    return TRUE;
}

int WINAPI GetThreadPriority(HANDLE thread) {
    auto object = platform::ResolveThread(thread);
    if (!object) return THREAD_PRIORITY_ERROR_RETURN;
    std::lock_guard lock(platform::WaitEngine::Lock());
    return object->priority;
}
