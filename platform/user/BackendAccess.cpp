#include "user/BackendAccess.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

#include "backend/LostDisplay.h"
#include "user/LifecycleHooks.h"

namespace platform::user {

namespace {

std::atomic<Backend*> started{nullptr};
std::mutex turnLock;
thread_local int turnsHeld = 0;  // by this thread: turns inside turns do not lock again
std::atomic<int> turnsWanted{0};
std::mutex turnsDoneLock;
std::condition_variable turnsDone;
// How long the GUI thread stands back for a thread that wants a turn before it goes on with its
// own messages; that thread may run at idle priority and take a while to be scheduled.
constexpr auto kTurnPatience = std::chrono::milliseconds(50);
std::atomic<std::thread::id> guiThread{};
std::unique_ptr<Backend> afterLoss;  // set once, with the turn held

struct Holding {
    Holding() { ++turnsHeld; }
    ~Holding() { --turnsHeld; }
};

// With the turn held: when the backend reports its display lost, the do-nothing backend takes
// its place, so no later turn reaches the dead connection.
void ReplaceIfLost(Backend& current, const std::vector<InputEvent>& events, std::size_t from) {
    if (afterLoss) return;
    const bool lost =
        std::any_of(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(),
                    [](const InputEvent& e) { return e.kind == InputKind::DisplayLost; });
    if (!lost) return;
    afterLoss = CreateLostDisplayBackend(current.Screen(), current.CursorPos());
    started.store(afterLoss.get(), std::memory_order_release);
}

}  // namespace

Backend& TheBackend() {
    Backend* backend = started.load(std::memory_order_acquire);
    if (backend) return *backend;
    backend = &CurrentBackend();
    Backend* expected = nullptr;
    // A backend that replaced the first one is not replaced back.
    if (!started.compare_exchange_strong(expected, backend, std::memory_order_acq_rel))
        return *expected;
    LifecycleBackendStarted();
    return *backend;
}

Backend* StartedBackend() {
    return started.load(std::memory_order_acquire);
}

BackendTurn::BackendTurn() {
    if (turnsHeld > 0) {
        nested = true;
        ++turnsHeld;
        backend = &TheBackend();
        return;
    }
    Backend& current = TheBackend();
    turnsWanted.fetch_add(1);
    if (guiThread.load() != std::this_thread::get_id()) current.Wake();
    turnLock.lock();
    ++turnsHeld;
    // Read again with the turn held: the backend may have been replaced while this thread waited.
    backend = &TheBackend();
}

BackendTurn::~BackendTurn() {
    --turnsHeld;
    if (nested) return;
    turnLock.unlock();
    if (turnsWanted.fetch_sub(1) == 1) {
        std::lock_guard<std::mutex> hold(turnsDoneLock);
        turnsDone.notify_all();
    }
}

void SetGuiThread(std::thread::id id) {
    guiThread.store(id);
}

bool WaitForBackendInput(int timeoutMs, std::vector<InputEvent>& events) {
    bool any;
    {
        std::lock_guard<std::mutex> hold(turnLock);
        Holding held;
        Backend& backend = TheBackend();
        const std::size_t before = events.size();
        any = backend.WaitForInput(turnsWanted.load() > 0 ? 0 : timeoutMs, events);
        if (any) ReplaceIfLost(backend, events, before);
    }
    // Blocking, not spinning, lets the other thread run even when it has the lowest priority.
    std::unique_lock<std::mutex> waiting(turnsDoneLock);
    turnsDone.wait_for(waiting, kTurnPatience, [] { return turnsWanted.load() == 0; });
    return any;
}

}  // namespace platform::user
