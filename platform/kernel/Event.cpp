// Events: manual-reset ones stay signalled until ResetEvent; auto-reset ones let exactly one wait
// through and reset themselves.
#include "kernel/HandleTable.h"
#include "kernel/LastError.h"
#include "kernel/WaitEngine.h"

namespace platform {
namespace {

class EventObject final : public WaitableObject {
public:
    EventObject(bool manualReset, bool signalled)
        : manualReset(manualReset), signalled(signalled) {}

    bool IsSignalledLocked() const override { return signalled; }
    void ConsumeLocked() override {
        if (!manualReset) signalled = false;
    }
    void SetLocked(bool set) {
        signalled = set;
        if (set) WaitEngine::SignalLocked(*this);
    }

private:
    bool manualReset;
    bool signalled;
};

BOOL SetEventState(HANDLE event, bool signalled) {
    auto object = HandleTable::Instance().LookupAs<EventObject>(event);
    if (!object) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    std::lock_guard lock(WaitEngine::Lock());
    object->SetLocked(signalled);
    return TRUE;
}

}  // namespace
}  // namespace platform

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState,
                           LPCSTR name) {
    using namespace platform;
    if (name) return FailWith(ERROR_NOT_SUPPORTED, HANDLE{});
    return Guarded(HANDLE{}, [&] {
        HANDLE handle = HandleTable::Instance().Insert(
            std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
        if (!handle) return FailWith(ERROR_NOT_ENOUGH_MEMORY, HANDLE{});
        SetLastError(ERROR_SUCCESS);
        return handle;
    });
}

BOOL WINAPI SetEvent(HANDLE event) {
    return platform::SetEventState(event, true);
}

BOOL WINAPI ResetEvent(HANDLE event) {
    return platform::SetEventState(event, false);
}
