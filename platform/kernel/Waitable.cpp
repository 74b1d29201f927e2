// WakeSignal and WaitForHandles (see Waitable.h), and the Win32 waits built on them.
#include "kernel/Waitable.h"

#include "kernel/HandleTable.h"
#include "kernel/LastError.h"
#include "kernel/WaitEngine.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

// The latch behind a WakeSignal: set until a wait consumes it.
class WakeLatch final : public WaitableObject {
public:
    bool IsSignalledLocked() const override { return set; }
    void ConsumeLocked() override { set = false; }
    bool set = false;
};
}  // namespace

WakeSignal::WakeSignal() : object(std::make_shared<WakeLatch>()) {}
WakeSignal::~WakeSignal() = default;

void WakeSignal::Notify() {
    std::lock_guard lock(WaitEngine::Lock());
    static_cast<WakeLatch&>(*object).set = true;
    WaitEngine::SignalLocked(*object);
}

void WakeSignal::Reset() {
    std::lock_guard lock(WaitEngine::Lock());
    static_cast<WakeLatch&>(*object).set = false;
}

bool WakeSignal::IsSet() const {
    std::lock_guard lock(WaitEngine::Lock());
    return static_cast<const WakeLatch&>(*object).set;
}

DWORD WaitForHandles(const HANDLE* handles, DWORD count, BOOL waitAll, DWORD timeoutMs,
                     WakeSignal* alsoWakeOn) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles))
        return FailWith(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    std::array<std::shared_ptr<WaitableObject>, MAXIMUM_WAIT_OBJECTS> objects;
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = HandleTable::Instance().LookupAs<WaitableObject>(handles[i]);
        if (!objects[i]) return FailWith(ERROR_INVALID_HANDLE, WAIT_FAILED);
        // Waiting for all of a list that names one object twice is refused, as on Win32.
        if (waitAll) {
            for (DWORD j = 0; j < i; ++j)
                if (objects[j] == objects[i]) return FailWith(ERROR_INVALID_PARAMETER, WAIT_FAILED);
        }
    }
    WaitableObject* extra = alsoWakeOn ? &WaitEngine::ObjectOf(*alsoWakeOn) : nullptr;
    return Guarded(WAIT_FAILED, [&] {
        return WaitEngine::Wait(objects.data(), count, waitAll != FALSE, timeoutMs, extra);
    });
}

struct HandleWatch::Registration {
    std::unique_ptr<Waiter> waiter;
    std::vector<std::shared_ptr<WaitableObject>> objects;
};

HandleWatch::HandleWatch(const HANDLE* handles, DWORD count, void (*callback)(void*), void* context)
    : registration(std::make_unique<Registration>()) {
    registration->waiter = Waiter::ForCallback(callback, context);
    auto& objects = registration->objects;
    for (DWORD i = 0; handles && i < count; ++i) {
        auto object = HandleTable::Instance().LookupAs<WaitableObject>(handles[i]);
        if (object && std::find(objects.begin(), objects.end(), object) == objects.end())
            objects.push_back(std::move(object));
    }
    // Room first, so that nothing is registered unless everything can be.
    std::lock_guard lock(WaitEngine::Lock());
    for (auto& object : objects) {
        auto& waiters = WaitEngine::WaitersOf(*object);
        waiters.reserve(waiters.size() + 1);
    }
    for (auto& object : objects)
        WaitEngine::WaitersOf(*object).push_back(registration->waiter.get());
}

HandleWatch::~HandleWatch() {
    std::lock_guard lock(WaitEngine::Lock());
    for (auto& object : registration->objects) {
        auto& waiters = WaitEngine::WaitersOf(*object);
        auto it = std::find(waiters.begin(), waiters.end(), registration->waiter.get());
        if (it != waiters.end()) waiters.erase(it);
    }
}

}  // namespace platform

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return platform::WaitForHandles(&handle, 1, FALSE, milliseconds, nullptr);
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                    DWORD milliseconds) {
    if (count == 0) return platform::FailWith(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    return platform::WaitForHandles(handles, count, waitAll, milliseconds, nullptr);
}
