// Work that must be done on a thread of ours before its handle is signalled, such as ending the
// thread's message queue and windows. A thread's thread_local destructors run only after its
// routine has returned, so without this a waiter could go on (and the process exit) while the
// thread is still tearing down shared state.
#ifndef NIMBOLUX_PLATFORM_KERNEL_THREADEXITHOOK_H
#define NIMBOLUX_PLATFORM_KERNEL_THREADEXITHOOK_H

namespace platform {

using ThreadExitHook = void (*)();

// Installs the one hook; CreateThread's threads run it as they end, returned or terminated.
void SetThreadExitHook(ThreadExitHook hook);
void RunThreadExitHook();

}  // namespace platform

#endif
