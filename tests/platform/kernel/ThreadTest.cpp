// Threads: start, exit codes, ids, closing a running thread's handle, priorities and
// TerminateThread, the last resort.
#include <windows.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace {

// An event that a test's threads wait for; closed at the end of the test.
class Gate {
public:
    // Manual reset and not signalled at first: threads block until Open(), after which every wait
    // succeeds, because a satisfied wait does not reset the event.
    Gate() : handle(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Gate() { CloseHandle(handle); }
    // A copy would close the same event handle a second time.
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void Open() { SetEvent(handle); }
    HANDLE handle;
};

// Hands the parameter back as the exit code, which shows both that it arrived and that the result
// was kept.
DWORD WINAPI ReturnParameter(LPVOID parameter) {
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(parameter));
}

TEST(KernelThread, RunsTheRoutineAndKeepsItsResult) {
    DWORD id = 0;
    HANDLE thread =
        CreateThread(nullptr, 0, ReturnParameter, reinterpret_cast<LPVOID>(1234), 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 1234u);
    // An ended thread stays signalled.
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(CloseHandle(thread));
}

// Shared between the test and its thread, hence the atomics. It lives on the test's stack, so the
// test must not return before the thread has finished with it.
struct Probe {
    Gate gate;
    std::atomic<DWORD> idSeen{0};
    std::atomic<int> policySeen{-1};
    std::atomic<bool> finished{false};
};

DWORD WINAPI WaitAtGate(LPVOID parameter) {
    auto& probe = *static_cast<Probe*>(parameter);
    probe.idSeen = GetCurrentThreadId();
    WaitForSingleObject(probe.gate.handle, INFINITE);
    probe.policySeen = sched_getscheduler(0);
    // Set last: once it reads true, the policy is recorded and the routine no longer touches the
    // probe.
    probe.finished = true;
    return 7;
}

TEST(KernelThread, IsStillActiveUntilItReturns) {
    Probe probe;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, WaitAtGate, &probe, 0, &id);
    ASSERT_NE(thread, nullptr);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // The gate is still shut, so the thread cannot end and the 20 ms must run out.
    EXPECT_EQ(WaitForSingleObject(thread, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    probe.gate.Open();
    EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    // Read only after the wait, when the thread has surely stored its id.
    EXPECT_EQ(probe.idSeen.load(), id);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(thread);
}

TEST(KernelThread, HandleMayBeClosedWhileTheThreadRuns) {
    Probe probe;
    HANDLE thread = CreateThread(nullptr, 0, WaitAtGate, &probe, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    probe.gate.Open();
    // With the handle closed there is nothing to wait on, so the flag is polled, up to 500 times
    // 10 ms, or 5 seconds. The probe must also stay alive until the thread is done.
    for (int i = 0; i < 500 && !probe.finished; ++i) Sleep(10);
    EXPECT_TRUE(probe.finished);
    // The closed handle is dead, even once its slot holds a new object.
    HANDLE reused = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    // The variable still holds the old handle value, which must be refused and not be taken for
    // the new event.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(thread));
    // The failed CloseHandle() must not have closed the event in place of the thread.
    EXPECT_EQ(WaitForSingleObject(reused, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(reused);
}

TEST(KernelThread, IdlePriorityIsSchedIdle) {
    Probe probe;
    HANDLE thread = CreateThread(nullptr, 0, WaitAtGate, &probe, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    // Set while the thread waits at the gate, so that the policy it reads after the gate is the
    // new one.
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_IDLE));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_IDLE);
    probe.gate.Open();
    WaitForSingleObject(thread, 5000);
    // The thread asked the system about itself, so this checks the real scheduling policy and not
    // just the number that GetThreadPriority() remembers.
    EXPECT_EQ(probe.policySeen.load(), SCHED_IDLE);
    // Raising may be refused by the system; the call does not fail for it.
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST));
    // 7 is not one of the accepted levels, and this is an error, unlike a raise that the system
    // turns down.
    EXPECT_FALSE(SetThreadPriority(thread, 7));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(thread);
}

// Also on a thread the kernel did not start (a std::thread), as the program's main thread is.
TEST(KernelThread, CurrentThreadPseudoHandleNamesTheCaller) {
    // Pseudo-handles are fixed values, -2 and -1, that stand for whichever thread or process uses
    // them.
    EXPECT_EQ(GetCurrentThread(), reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)));
    EXPECT_EQ(GetCurrentProcess(), reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)));
    std::thread([] {
        EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST));
        EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_LOWEST);
        // On Linux the nice value belongs to the single thread, and who 0 means the caller; lowest
        // priority maps to nice 10. Since this runs on a short-lived thread, the test's own thread
        // keeps its priority.
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 10);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(GetCurrentThread(), &code));
        EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
        EXPECT_FALSE(TerminateThread(GetCurrentThread(), 0));  // not ours to end
    }).join();
    // Closing a pseudo-handle succeeds and has nothing to release.
    EXPECT_TRUE(CloseHandle(GetCurrentThread()));
    EXPECT_TRUE(CloseHandle(GetCurrentProcess()));
}

TEST(KernelThread, BadArgumentsFailTheWin32Way) {
    // A thread without a start routine is refused before anything runs.
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DWORD code;
    // The event's handle is valid but names the wrong kind of object, and the error is the same as
    // for a dead handle.
    EXPECT_FALSE(GetExitCodeThread(event, &code));  // not a thread
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(TerminateThread(event, 0));
    // Zero could not signal failure here, as it is the normal priority, so a separate error value
    // is returned.
    EXPECT_EQ(GetThreadPriority(event), THREAD_PRIORITY_ERROR_RETURN);
    CloseHandle(event);
}

// Something on the thread's stack whose destructor shows that the thread unwound.
struct UnwindWitness {
    // Points outside the thread's stack, so the flag can still be read once the stack is gone.
    std::atomic<bool>* unwound;
    ~UnwindWitness() { *unwound = true; }
};

// What a terminated thread leaves for the test to inspect; it must outlive the thread, so each
// test waits for the end before returning.
struct Victim {
    Gate never;
    std::atomic<bool> unwound{false};
    // True from the start, so the thread spins until the test clears it.
    std::atomic<bool> busy{true};
    // Becomes true only if a routine runs on past the point where it should have ended.
    std::atomic<bool> passedTheEnd{false};
};

DWORD WINAPI BlockForEver(LPVOID parameter) {
    auto& victim = *static_cast<Victim*>(parameter);
    // Declared before the wait, so it is on the stack when termination strikes and its destructor
    // has to run.
    UnwindWitness witness{&victim.unwound};
    WaitForSingleObject(victim.never.handle, INFINITE);
    victim.passedTheEnd = true;
    return 1;
}

DWORD WINAPI SpinThenSleep(LPVOID parameter) {
    auto& victim = *static_cast<Victim*>(parameter);
    UnwindWitness witness{&victim.unwound};
    // The loop makes no call in which a termination could take effect. Because busy is atomic, the
    // test's change is seen and the loop ends.
    while (victim.busy) {
    }
    Sleep(INFINITE);
    victim.passedTheEnd = true;
    return 1;
}

DWORD WINAPI TerminateItself(LPVOID parameter) {
    auto& victim = *static_cast<Victim*>(parameter);
    UnwindWitness witness{&victim.unwound};
    // Must not return: exit code 9 instead of 1, and passedTheEnd still false, show that it did
    // not.
    TerminateThread(GetCurrentThread(), 9);
    victim.passedTheEnd = true;
    return 1;
}

TEST(KernelThread, TerminateEndsAWaitingThreadWithTheGivenCode) {
    Victim victim;
    HANDLE thread = CreateThread(nullptr, 0, BlockForEver, &victim, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Gives the thread time to enter its wait, the state this test is about.
    Sleep(20);
    EXPECT_TRUE(TerminateThread(thread, 42));
    EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 42u);
    // Checked after the wait on the handle, when the thread's destructors have run.
    EXPECT_TRUE(victim.unwound);
    EXPECT_FALSE(victim.passedTheEnd);
    // The wait machinery is intact afterwards.
    victim.never.Open();
    // The event opened above can still be waited on, so the thread that died inside its wait left
    // no lock held on it.
    EXPECT_EQ(WaitForSingleObject(victim.never.handle, 1000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(TerminateThread(thread, 5));  // already ended: nothing changes
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 42u);
    CloseHandle(thread);
}

TEST(KernelThread, TerminateReachesABusyThreadWhenItNextSleeps) {
    Victim victim;
    HANDLE thread = CreateThread(nullptr, 0, SpinThenSleep, &victim, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Returns TRUE at once although the thread is still spinning: the request is noted, not
    // carried out yet.
    EXPECT_TRUE(TerminateThread(thread, 3));
    // The timeout after 50 ms proves that the busy thread was not stopped in the middle of its
    // loop.
    EXPECT_EQ(WaitForSingleObject(thread, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    // Lets the thread leave its loop and reach Sleep(INFINITE), where the pending request ends it
    // with code 3.
    victim.busy = false;
    EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(victim.unwound);
    EXPECT_FALSE(victim.passedTheEnd);
    CloseHandle(thread);
}

TEST(KernelThread, AThreadCanTerminateItself) {
    Victim victim;
    HANDLE thread = CreateThread(nullptr, 0, TerminateItself, &victim, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    // The code given to TerminateThread() counts, not the 1 that the routine would have returned.
    EXPECT_EQ(code, 9u);
    EXPECT_TRUE(victim.unwound);
    EXPECT_FALSE(victim.passedTheEnd);
    CloseHandle(thread);
}

DWORD WINAPI SetOwnError(LPVOID) {
    SetLastError(1111);
    // The pause leaves time for the creating thread to set its own error; a shared variable would
    // then hold 2222 here.
    Sleep(20);
    // The exit code carries the value back to the test.
    return GetLastError();
}

TEST(KernelThread, LastErrorBelongsToEachThread) {
    SetLastError(2222);
    HANDLE thread = CreateThread(nullptr, 0, SetOwnError, nullptr, 0, nullptr);
    // Set again after the start, so that it falls within the other thread's pause and the two
    // values would collide if they shared storage.
    SetLastError(2222);
    WaitForSingleObject(thread, 5000);
    // Read before any other call that might change this thread's error.
    EXPECT_EQ(GetLastError(), 2222u);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 1111u);
    CloseHandle(thread);
}

}  // namespace
