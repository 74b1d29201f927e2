#include "user/BackendAccess.h"

#include <chrono>
#include <condition_variable>
#include <thread>

namespace platform::user {

namespace {

std::atomic<Backend*> started{nullptr};
std::mutex turnLock;
std::atomic<int> turnsWanted{0};
std::mutex turnsDoneLock;
std::condition_variable turnsDone;
// How long the GUI thread stands back for a thread that wants a turn before it goes on with its
// own messages; that thread may run at idle priority and take a while to be scheduled.
constexpr auto kTurnPatience = std::chrono::milliseconds(50);
std::atomic<std::thread::id> guiThread{};

}  // namespace

Backend& TheBackend() {
    Backend* backend = started.load(std::memory_order_acquire);
    if (backend) return *backend;
    backend = &CurrentBackend();
    started.store(backend, std::memory_order_release);
    return *backend;
}

Backend* StartedBackend() {
    return started.load(std::memory_order_acquire);
}

BackendTurn::BackendTurn() : backend(TheBackend()) {
    turnsWanted.fetch_add(1);
    if (guiThread.load() != std::this_thread::get_id()) backend.Wake();
    turnLock.lock();
}

BackendTurn::~BackendTurn() {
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
    Backend& backend = TheBackend();
    bool any;
    {
        std::lock_guard<std::mutex> hold(turnLock);
        any = backend.WaitForInput(turnsWanted.load() > 0 ? 0 : timeoutMs, events);
    }
    // Blocking, not spinning, lets the other thread run even when it has the lowest priority.
    std::unique_lock<std::mutex> waiting(turnsDoneLock);
    turnsDone.wait_for(waiting, kTurnPatience, [] { return turnsWanted.load() == 0; });
    return any;
}

}  // namespace platform::user
