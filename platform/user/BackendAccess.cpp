#include "user/BackendAccess.h"

#include <thread>

namespace platform::user {

namespace {

std::atomic<Backend*> started{nullptr};
std::mutex turnLock;
std::atomic<int> turnsWanted{0};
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
    turnsWanted.fetch_sub(1);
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
    while (turnsWanted.load() > 0) std::this_thread::yield();
    return any;
}

}  // namespace platform::user
