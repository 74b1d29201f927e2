// Shared pieces of the USER tests: a window class that records the messages of its windows, and
// pumping the calling thread's queue until something has happened.
#ifndef NIMBOLUX_TESTS_PLATFORM_USER_SUPPORT_H
#define NIMBOLUX_TESTS_PLATFORM_USER_SUPPORT_H

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace usertest {

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message a window of a RecordingClass receives, from any thread, in order. A test may
// set `reply` to answer some messages itself instead of DefWindowProcA.
struct Recorder {
    std::mutex lock;
    std::vector<Recorded> messages;
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> reply;

    std::vector<UINT> Messages(HWND hwnd = nullptr, bool inputOnly = false);
    std::vector<Recorded> Of(UINT message);
    void Clear();
};

Recorder& TheRecorder();

class RecordingClass {
public:
    explicit RecordingClass(UINT style = 0, HBRUSH background = nullptr, int windowExtra = 0);
    ~RecordingClass();
    RecordingClass(const RecordingClass&) = delete;
    RecordingClass& operator=(const RecordingClass&) = delete;
    const char* Name() const { return name.c_str(); }
    HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                DWORD exStyle = 0, LPVOID param = nullptr, HMENU menu = nullptr) const;

private:
    std::string name;
};

// Posts kWatchdogMessage to the creating thread if it is still alive after `ms`, so a test that
// waits without a time-out fails instead of hanging.
constexpr UINT kWatchdogMessage = WM_APP + 0x3FFF;
class Watchdog {
public:
    explicit Watchdog(DWORD ms);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    bool Fired() const { return fired.load(); }

private:
    std::atomic<bool> done{false};
    std::atomic<bool> fired{false};
    std::thread thread;
};

// Dispatches messages of the calling thread until `done` holds or the time runs out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 2000);
// Dispatches whatever is pending now, input from the backend included.
void PumpPending();

}  // namespace usertest

#endif
