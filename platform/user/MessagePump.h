// How a thread waits in USER: it serves messages other threads send to it, and the GUI thread
// also takes the backend's input and presents dirty surfaces, whatever call it waits in.
#ifndef NIMBOLUX_PLATFORM_USER_MESSAGEPUMP_H
#define NIMBOLUX_PLATFORM_USER_MESSAGEPUMP_H

#include <windows.h>

#include "user/ThreadQueue.h"

namespace platform::user {

// Calls the window's procedure if it is a live window of the calling thread; else 0.
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handles every message other threads have sent to this one. Returns whether there was any.
bool ServeIncoming(ThreadQueue& me);

// Sleeps until the queue's signal, one of the handles or (GUI thread) input, or the time-out.
// Returns as WaitForHandles does; WAIT_OBJECT_0 + count stands for the queue.
DWORD WaitForWork(ThreadQueue& me, const HANDLE* handles, DWORD count, BOOL waitAll,
                  DWORD timeoutMs);

// GUI thread, without waiting: takes pending input, presents when due, answers close signals.
void PumpBackendOnce(ThreadQueue& me);
// Whether the calling thread is inside its pump, delivering input or close requests to queues
// (its own among them, which must then wake it out of the wait it pumps for).
bool InsidePump();
bool IsGuiThread(ThreadQueue& me);
void ClaimGuiThread(ThreadQueue& me);  // with the USER lock held

}  // namespace platform::user

#endif
