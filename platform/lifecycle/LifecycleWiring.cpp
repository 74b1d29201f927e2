// Hands USER the lifecycle's answers as the program starts: the exit snapshot is armed when the
// backend starts, close signals are answered at each turn of the GUI thread's pump, and a lost
// display closes the program. The lifecycle's target tells the linker to keep this object in
// every program (it is named as undefined there), since nothing below calls into it by name.
#include "lifecycle/CloseSignals.h"
#include "lifecycle/DisplayLoss.h"
#include "lifecycle/ExitSnapshot.h"
#include "user/LifecycleHooks.h"

extern "C" {
extern const bool nimbolux_lifecycle_wired;
const bool nimbolux_lifecycle_wired = [] {
    using namespace platform::user;
    LifecycleHooks hooks;
    hooks.backendStarted = &ArmExitSnapshot;
    hooks.pumped = &AnswerCloseSignals;
    hooks.displayLost = &CloseForLostDisplay;
    SetLifecycleHooks(hooks);
    return true;
}();
}
