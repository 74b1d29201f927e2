#include "kernel/WaitEngine.h"

#include "kernel/Deadline.h"
#include "kernel/LastError.h"
#include "kernel/Waitable.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>

namespace platform {
namespace {

// A forked child must not share its parent's eventfds: a wake meant for one would reach both.
std::atomic<unsigned> forkGeneration{0};

thread_local std::unique_ptr<Waiter> threadWaiter;

[[maybe_unused]] const bool forkHandlerInstalled = [] {
    pthread_atfork(nullptr, nullptr, [] { forkGeneration.fetch_add(1); });
    return true;
}();

// Registers the waiting thread with the objects for the length of one wait.
class Registration {
public:
    Registration(std::unique_lock<std::mutex>& lock, Waiter& waiter,
                 const std::shared_ptr<WaitableObject>* objects, DWORD count, WaitableObject* extra)
        : lock(lock), waiter(waiter), objects(objects), count(count), extra(extra) {}
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    ~Registration() {
        if (!active) return;
        if (!lock.owns_lock()) lock.lock();
        for (DWORD i = 0; i < count; ++i) Remove(Waiters(*objects[i]));
        if (extra) Remove(Waiters(*extra));
    }

    // Lock held. Active first: should a push_back throw, the destructor still removes the
    // entries already made.
    void Activate() {
        active = true;
        for (DWORD i = 0; i < count; ++i) Waiters(*objects[i]).push_back(&waiter);
        if (extra) Waiters(*extra).push_back(&waiter);
    }

private:
    static std::vector<Waiter*>& Waiters(WaitableObject& object) {
        return WaitEngine::WaitersOf(object);
    }

    void Remove(std::vector<Waiter*>& list) {
        auto it = std::find(list.begin(), list.end(), &waiter);
        if (it != list.end()) list.erase(it);
    }

    std::unique_lock<std::mutex>& lock;
    Waiter& waiter;
    const std::shared_ptr<WaitableObject>* objects;
    DWORD count;
    WaitableObject* extra;
    bool active = false;
};

DWORD TrySatisfyLocked(const std::shared_ptr<WaitableObject>* objects, DWORD count, bool all,
                       WaitableObject* extra) {
    if (all && count > 0) {
        bool every = std::all_of(objects, objects + count,
                                 [](const auto& object) { return object->IsSignalledLocked(); });
        if (every) {
            for (DWORD i = 0; i < count; ++i) objects[i]->ConsumeLocked();
            return WAIT_OBJECT_0;
        }
    } else {
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->IsSignalledLocked()) {
                objects[i]->ConsumeLocked();
                return WAIT_OBJECT_0 + i;
            }
        }
    }
    if (extra && extra->IsSignalledLocked()) {
        extra->ConsumeLocked();
        return WAIT_OBJECT_0 + count;
    }
    return WAIT_TIMEOUT;
}

}  // namespace

Waiter* Waiter::ForThisThread() {
    if (!threadWaiter) threadWaiter.reset(new (std::nothrow) Waiter);
    if (!threadWaiter) return nullptr;
    Waiter& waiter = *threadWaiter;
    // A forked child gets an eventfd of its own; the object stays, as others may point at it.
    unsigned generation = forkGeneration.load();
    if (waiter.fd >= 0 && waiter.forkGenerationSeen != generation) {
        close(waiter.fd);
        waiter.fd = -1;
    }
    if (waiter.fd < 0) {
        waiter.fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (waiter.fd < 0) return nullptr;
        waiter.forkGenerationSeen = generation;
    }
    return &waiter;
}

Waiter::~Waiter() {
    if (fd >= 0) close(fd);
}

std::unique_ptr<Waiter> Waiter::ForCallback(void (*callback)(void*), void* context) {
    std::unique_ptr<Waiter> waiter(new Waiter);
    waiter->callback = callback;
    waiter->context = context;
    return waiter;
}

void Waiter::Wake() {
    if (callback) {
        callback(context);
        return;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(fd, &one, sizeof one);
}

void Waiter::Sleep(int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    poll(&entry, 1, timeoutMs);
    std::uint64_t count;
    [[maybe_unused]] ssize_t drained = read(fd, &count, sizeof count);
}

std::mutex& WaitEngine::Lock() {
    static std::mutex* lock = new std::mutex;  // never destroyed: threads may outlive main
    return *lock;
}

std::vector<Waiter*>& WaitEngine::WaitersOf(WaitableObject& object) {
    return object.waiters;
}

WaitableObject& WaitEngine::ObjectOf(WakeSignal& signal) {
    return *signal.object;
}

void WaitEngine::SignalLocked(WaitableObject& object) {
    for (Waiter* waiter : object.waiters) waiter->Wake();
}

DWORD WaitEngine::Wait(const std::shared_ptr<WaitableObject>* objects, DWORD count, bool all,
                       DWORD timeoutMs, WaitableObject* alsoWakeOn) {
    const Deadline deadline(timeoutMs);

    std::unique_lock lock(Lock());
    Waiter* waiter = nullptr;
    std::optional<Registration> registration;
    for (;;) {
        // Unwinding from here releases the lock and the registration on the way out.
        if (TerminationRequestedLocked()) EndTerminatedThread();
        DWORD result = TrySatisfyLocked(objects, count, all, alsoWakeOn);
        if (result != WAIT_TIMEOUT) return result;
        const DWORD remaining = deadline.LeftMs();
        if (remaining == 0) return WAIT_TIMEOUT;
        if (!registration) {
            waiter = Waiter::ForThisThread();
            if (!waiter) return FailWith(ERROR_NOT_ENOUGH_MEMORY, WAIT_FAILED);
            registration.emplace(lock, *waiter, objects, count, alsoWakeOn);
            registration->Activate();
        }
        lock.unlock();
        waiter->Sleep(PollTimeout(remaining));
        lock.lock();
    }
}

}  // namespace platform
