// RegisterPowerSettingNotification and the WM_POWERBROADCAST notices of the display's state,
// kept per top-level window: a registered window hears whether its own top-level window can be
// seen. Registrations of windows that are gone are dropped as they are met.
#include "user/PowerNotify.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "kernel/LastError.h"
#include "user/UserState.h"
#include "user/WindowGeometry.h"

namespace platform::user {

namespace {

struct Registration {
    HPOWERNOTIFY id;
    HWND hwnd;
    GUID setting;
};

// Taken after State().lock when both are needed, never before it.
std::mutex registryLock;
std::vector<Registration> registrations;
std::set<HWND> unseen;  // top-level windows nobody can see; every other one can be seen
std::uintptr_t nextId = 1;

bool IsDisplaySetting(const GUID& setting) {
    return IsEqualGUID(setting, GUID_CONSOLE_DISPLAY_STATE) ||
           IsEqualGUID(setting, GUID_SESSION_DISPLAY_STATUS);
}

HWND TopLevelHandle(HWND hwnd) {
    Window* window = State().windows.Find(hwnd);
    if (!window) return nullptr;
    Window* top = TopLevelOf(window);
    return top ? top->handle : nullptr;
}

// POWERBROADCAST_SETTING with its DWORD of data.
struct DisplayStateNotice {
    alignas(
        POWERBROADCAST_SETTING) unsigned char bytes[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)];
    DisplayStateNotice(const GUID& setting, DWORD state) {
        std::memset(bytes, 0, sizeof bytes);
        auto* notice = reinterpret_cast<POWERBROADCAST_SETTING*>(bytes);
        notice->PowerSetting = setting;
        notice->DataLength = sizeof(DWORD);
        std::memcpy(notice->Data, &state, sizeof state);
    }
    LPARAM Param() { return reinterpret_cast<LPARAM>(bytes); }
};

}  // namespace

void NoteTopLevelSeen(HWND top, bool seen) {
    std::vector<Registration> told;
    {
        std::lock_guard<std::mutex> holdState(State().lock);
        std::lock_guard<std::mutex> hold(registryLock);
        for (auto it = unseen.begin(); it != unseen.end();)
            it = State().windows.Find(*it) ? std::next(it) : unseen.erase(it);
        const bool wasSeen = unseen.count(top) == 0;
        if (wasSeen == seen) return;
        if (seen) {
            unseen.erase(top);
        } else {
            unseen.insert(top);
        }
        std::erase_if(registrations, [](const Registration& registration) {
            return State().windows.Find(registration.hwnd) == nullptr;
        });
        for (const Registration& registration : registrations)
            if (IsDisplaySetting(registration.setting) && TopLevelHandle(registration.hwnd) == top)
                told.push_back(registration);
    }
    // The notice is sent, as Windows sends it; the window's own thread takes it.
    for (const Registration& registration : told) {
        DisplayStateNotice notice(registration.setting, seen ? 1 : 0);
        SendMessageA(registration.hwnd, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, notice.Param());
    }
}

bool TopLevelSeen(HWND hwnd) {
    std::lock_guard<std::mutex> holdState(State().lock);
    std::lock_guard<std::mutex> hold(registryLock);
    return unseen.count(TopLevelHandle(hwnd)) == 0;
}

void DestroyWithForeignHolder(HWND top) {
    bool mine = false;
    {
        LockedWindow window(top, LockedWindow::kSilent);
        if (!window) return;
        mine = window->queue.get() == &CurrentQueue();
    }
    // Only a window's own thread may destroy it; another thread's window is asked to close.
    if (mine) {
        DestroyWindow(top);
    } else {
        PostMessageA(top, WM_CLOSE, 0, 0);
    }
}

}  // namespace platform::user

using namespace platform::user;
using platform::FailWith;
using platform::Guarded;

HPOWERNOTIFY WINAPI RegisterPowerSettingNotification(HANDLE recipient, LPCGUID powerSetting,
                                                     DWORD flags) {
    return Guarded<HPOWERNOTIFY>(nullptr, [&]() -> HPOWERNOTIFY {
        if (!powerSetting || flags != DEVICE_NOTIFY_WINDOW_HANDLE)
            return FailWith<HPOWERNOTIFY>(ERROR_INVALID_PARAMETER, nullptr);
        HWND hwnd = static_cast<HWND>(recipient);
        std::lock_guard<std::mutex> holdState(State().lock);
        if (!State().windows.Find(hwnd))
            return FailWith<HPOWERNOTIFY>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
        std::lock_guard<std::mutex> hold(registryLock);
        auto id = reinterpret_cast<HPOWERNOTIFY>(nextId++);
        registrations.push_back(Registration{id, hwnd, *powerSetting});
        return id;
    });
}

BOOL WINAPI UnregisterPowerSettingNotification(HPOWERNOTIFY handle) {
    std::lock_guard<std::mutex> hold(registryLock);
    auto found = std::find_if(registrations.begin(), registrations.end(),
                              [&](const Registration& r) { return r.id == handle; });
    if (found == registrations.end()) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    registrations.erase(found);
    return TRUE;
}
