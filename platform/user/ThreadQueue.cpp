// Each thread's queue lives as long as the thread. When a thread ends, its windows go with it
// (no messages: there is no thread left to run them) and senders still waiting get 0.
#include "user/ThreadQueue.h"

#include "kernel/ThreadExitHook.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/UserState.h"
#include "user/WindowUnlink.h"

namespace platform::user {

namespace {

void EndQueue(const std::shared_ptr<ThreadQueue>& queue) {
    std::vector<NativeToDestroy> natives;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        UserState& state = State();
        queue->ended = true;
        while (!queue->windows.empty()) UnlinkWindow(queue->windows.back(), natives);
        for (auto& sent : queue->incoming) CompleteSend(*sent, 0);
        queue->incoming.clear();
        state.queues.erase(queue->threadId);
        if (state.guiQueue == queue.get()) {
            state.guiQueue = nullptr;
            SetGuiThread(std::thread::id{});
        }
    }
    DestroyNativeWindows(natives);
}

struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (queue) EndQueue(queue);
    }
};

thread_local QueueHolder holder;

// Our threads end their queue before their handle is signalled, so whoever waits for the thread
// finds its windows gone and nothing of it left running.
void EndCurrentThreadQueue() {
    if (std::shared_ptr<ThreadQueue> queue = std::move(holder.queue)) EndQueue(queue);
}

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueueShared() {
    if (!holder.queue) {
        SetThreadExitHook(EndCurrentThreadQueue);
        auto queue = std::make_shared<ThreadQueue>();
        queue->threadId = GetCurrentThreadId();
        std::lock_guard<std::mutex> hold(State().lock);
        State().queues[queue->threadId] = queue;
        holder.queue = queue;
    }
    return holder.queue;
}

ThreadQueue* CurrentQueueIfAny() {
    return holder.queue.get();
}

ThreadQueue& CurrentQueue() {
    if (!holder.queue) CurrentQueueShared();
    return *holder.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
    auto it = State().queues.find(threadId);
    if (it == State().queues.end()) return nullptr;
    return it->second.lock();
}

// A thread that posts to itself is not waiting, and looks at its queue before it waits; only
// what its pump delivers arrives while it waits.
void Notify(ThreadQueue& queue) {
    if (&queue == CurrentQueueIfAny() && !InsidePump()) return;
    queue.wake.Notify();
    if (&queue == State().guiQueue) {
        if (Backend* backend = StartedBackend()) backend->Wake();
    }
}

}  // namespace platform::user
