/*
 * Records the messages sent to test windows and pumps the calling thread's queue while a test
 * waits. Windows of every RecordingClass share one window procedure, which logs into a single
 * process-wide Recorder and offers each message to the test's `reply` hook before DefWindowProcA.
 * Constructing a RecordingClass clears both log and hook, so a test sets its hook after that. The
 * pumps dispatch on the calling thread, which is how messages for its windows reach that
 * procedure.
 */
#include "user/Support.h"

namespace usertest {

namespace {

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorder& recorder = TheRecorder();
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> reply;
    {
        // The lock covers only the logging and the copying of the hook. The hook runs unlocked
        // because it may pump or send messages that enter this procedure again, and locking a
        // std::mutex twice on one thread would deadlock.
        std::lock_guard<std::mutex> hold(recorder.lock);
        recorder.messages.push_back({hwnd, message, wParam, lParam});
        reply = recorder.reply;
    }
    LRESULT result = 0;
    if (reply && reply(hwnd, message, wParam, lParam, result)) return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

// A null `hwnd` selects the messages of all windows. The result is a copy, so it stays valid while
// other threads go on recording.
std::vector<UINT> Recorder::Messages(HWND hwnd, bool inputOnly) {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<UINT> out;
    for (const Recorded& r : messages)
        if ((!hwnd || r.hwnd == hwnd) && (!inputOnly || IsInput(r.message)))
            out.push_back(r.message);
    return out;
}

std::vector<Recorded> Recorder::Of(UINT message) {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<Recorded> out;
    for (const Recorded& r : messages)
        if (r.message == message) out.push_back(r);
    return out;
}

void Recorder::Clear() {
    std::lock_guard<std::mutex> hold(lock);
    messages.clear();
}

RecordingClass::RecordingClass(UINT style, HBRUSH background, int windowExtra) {
    // The running number gives each instance its own class name, so two that live at once do not
    // clash on registration.
    static std::atomic<int> serial{0};
    name = "UserTest " + std::to_string(serial.fetch_add(1));
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.cbWndExtra = windowExtra;
    wc.hbrBackground = background;
    wc.lpszClassName = name.c_str();
    RegisterClassA(&wc);
    TheRecorder().Clear();
    TheRecorder().reply = nullptr;
}

RecordingClass::~RecordingClass() {
    // The hook often captures a test's locals by reference, so it must not outlast the test.
    TheRecorder().reply = nullptr;
    UnregisterClassA(name.c_str(), nullptr);
}

HWND RecordingClass::Create(DWORD style, int x, int y, int width, int height, HWND parent,
                            DWORD exStyle, LPVOID param, HMENU menu) const {
    return CreateWindowExA(exStyle, name.c_str(), "", style, x, y, width, height, parent, menu,
                           nullptr, param);
}

Watchdog::Watchdog(DWORD ms) {
    // Taken here on the creating thread; inside the lambda the call would name the watchdog's own
    // thread.
    DWORD owner = GetCurrentThreadId();
    thread = std::thread([this, owner, ms] {
        // Polling every 5 ms keeps the destructor's join short. The unsigned difference of tick
        // counts stays right when the count wraps.
        for (DWORD start = GetTickCount(); !done.load(); Sleep(5)) {
            if (GetTickCount() - start >= ms) {
                fired = true;
                PostThreadMessageA(owner, kWatchdogMessage, 0, 0);
                return;
            }
        }
    });
}

Watchdog::~Watchdog() {
    done = true;
    thread.join();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            // The wait ends after 5 ms even without a message, because another thread may make
            // `done` true without posting anything here.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    return true;
}

void PumpPending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace usertest
