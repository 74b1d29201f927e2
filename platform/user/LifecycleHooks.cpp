#include "user/LifecycleHooks.h"

namespace platform::user {

namespace {

// Zero until static initialisation fills it in, and read only after it.
constinit LifecycleHooks hooks{};

}  // namespace

void SetLifecycleHooks(const LifecycleHooks& given) {
    hooks = given;
}

void LifecycleBackendStarted() {
    if (hooks.backendStarted) hooks.backendStarted();
}

void LifecyclePumped() {
    if (hooks.pumped) hooks.pumped();
}

void LifecycleDisplayLost(const std::string& what) {
    if (hooks.displayLost) hooks.displayLost(what);
}

}  // namespace platform::user
