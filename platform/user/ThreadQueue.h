// One thread's message queue and input state, created on the thread's first USER call and ended
// with the thread. Fields are guarded by the USER lock; the wake signal is notified whenever
// something arrives, so a waiting owner thread never misses it.
#ifndef NIMBOLUX_PLATFORM_USER_THREADQUEUE_H
#define NIMBOLUX_PLATFORM_USER_THREADQUEUE_H

#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Waitable.h"

namespace platform::user {

struct Window;

// A message sent from another thread; the sender waits until `done`.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<class ThreadQueue> sender;
};

struct QueuedMessage {
    MSG msg{};
    std::string text;  // key downs from the keyboard: the characters the key types
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    DWORD interval = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
};

class ThreadQueue {
public:
    DWORD threadId = 0;
    bool ended = false;

    std::deque<QueuedMessage> posted;
    std::deque<QueuedMessage> input;
    std::deque<std::shared_ptr<SentMessage>> incoming;
    bool quitPosted = false;
    int quitCode = 0;
    DWORD newBits = 0;  // QS_ bits of what arrived since the thread last looked at its queue

    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 1;  // for timers without a window

    std::vector<Window*> windows;  // in creation order, parents before their children

    HWND focus = nullptr;
    BYTE keyState[256] = {};  // as of the last input message the thread took
    MSG lastMessage{};        // for GetMessageTime and GetMessagePos
    std::string lastKeyText;  // of the last key down taken, for TranslateMessage
    MSG lastKeyMessage{};
    int sendDepth = 0;  // > 0 while a message sent by another thread is being handled

    WakeSignal wake;
};

// The calling thread's queue, created on first use.
ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> CurrentQueueShared();
// The calling thread's queue if it has one yet (with or without the USER lock held).
ThreadQueue* CurrentQueueIfAny();
// The queue of a live thread that has one, or null.
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
// Wakes the queue's thread. With the USER lock held.
void Notify(ThreadQueue& queue);

}  // namespace platform::user

#endif
