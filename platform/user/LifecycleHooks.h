// Where the program's lifecycle (platform/lifecycle/: close signals, display loss, the exit
// snapshot) hears from USER. The lifecycle lies above USER and hands in its answers when it is
// linked; USER calls them at fixed points of the GUI thread's pump and of the backend's start,
// and an answer not handed in is no call at all.
#ifndef NIMBOLUX_PLATFORM_USER_LIFECYCLEHOOKS_H
#define NIMBOLUX_PLATFORM_USER_LIFECYCLEHOOKS_H

#include <string>

namespace platform::user {

struct LifecycleHooks {
    void (*backendStarted)() = nullptr;  // once, when the process's backend has started
    void (*pumped)() = nullptr;  // GUI thread, inside its pump, after each look at the backend
    void (*displayLost)(const std::string& what) = nullptr;  // GUI thread, inside its pump
};

// During static initialisation, before any window exists.
void SetLifecycleHooks(const LifecycleHooks& hooks);

void LifecycleBackendStarted();
void LifecyclePumped();
void LifecycleDisplayLost(const std::string& what);

}  // namespace platform::user

#endif
