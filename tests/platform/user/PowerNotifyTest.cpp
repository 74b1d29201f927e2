// The display's state as a window hears it: a window registered for it is sent WM_POWERBROADCAST
// when its top-level window stops or starts being seen (the backend's Visibility), once per
// change, with the display's state in a POWERBROADCAST_SETTING; a window whose holder of another
// program is destroyed goes with it.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include <windows.h>

#include "backend/headless/Headless.h"
#include "user/Support.h"

namespace {

namespace headless = platform::headless;
using usertest::RecordingClass;
using usertest::TheRecorder;

struct Notice {
    HWND hwnd;
    WPARAM event;
    bool display;  // the setting is one of the display's state
    DWORD state;
};

std::vector<Notice> notices;

// Reads the notices as they are sent: the setting lives only for the call.
void ReadNoticesAsSent() {
    notices.clear();
    TheRecorder().reply = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) {
        if (message != WM_POWERBROADCAST) return false;
        const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
        DWORD state = 0xFFFF;
        if (setting && setting->DataLength == sizeof(DWORD))
            std::memcpy(&state, setting->Data, sizeof state);
        const bool display =
            setting && (IsEqualGUID(setting->PowerSetting, GUID_SESSION_DISPLAY_STATUS) ||
                        IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE));
        notices.push_back({hwnd, wParam, display, state});
        result = TRUE;
        return true;
    };
}

platform::NativeWindow NativeOfTopmost() {
    const auto windows = headless::Windows();
    return windows.empty() ? 0 : windows.back().id;
}

class PowerNotify : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(headless::Get(), nullptr);
        top = recording.Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
        ASSERT_NE(top, nullptr);
        usertest::PumpPending();
        native = NativeOfTopmost();
        ASSERT_NE(native, 0u);
        ReadNoticesAsSent();
    }
    void TearDown() override {
        if (IsWindow(top)) DestroyWindow(top);
        usertest::PumpPending();
    }

    // Tells the window's state and lets the notices arrive.
    void Seen(bool seen) {
        headless::SetSeen(native, seen);
        usertest::PumpPending();
    }

    RecordingClass recording;
    HWND top = nullptr;
    platform::NativeWindow native = 0;
};

TEST_F(PowerNotify, ARegisteredWindowHearsEachChangeOfWhetherItIsSeen) {
    HPOWERNOTIFY session = RegisterPowerSettingNotification(top, &GUID_SESSION_DISPLAY_STATUS,
                                                            DEVICE_NOTIFY_WINDOW_HANDLE);
    ASSERT_NE(session, nullptr);
    // A window starts out seen, and saying so again is no change.
    Seen(true);
    EXPECT_TRUE(notices.empty());
    Seen(false);
    Seen(false);
    Seen(true);
    ASSERT_EQ(notices.size(), 2u);
    for (const Notice& notice : notices) {
        EXPECT_EQ(notice.hwnd, top);
        EXPECT_EQ(notice.event, static_cast<WPARAM>(PBT_POWERSETTINGCHANGE));
        EXPECT_TRUE(notice.display);
    }
    EXPECT_EQ(notices[0].state, 0u) << "off: nobody can see it";
    EXPECT_EQ(notices[1].state, 1u) << "on";

    EXPECT_TRUE(UnregisterPowerSettingNotification(session));
    EXPECT_FALSE(UnregisterPowerSettingNotification(session)) << "a handle undone twice";
    notices.clear();
    Seen(false);
    EXPECT_TRUE(notices.empty()) << "no notice after the registration is undone";
}

TEST_F(PowerNotify, AChildHearsItsTopLevelWindowAndOnlyThat) {
    HWND child = recording.Create(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top);
    HWND other = recording.Create(WS_POPUP | WS_VISIBLE, 300, 0, 50, 50);
    ASSERT_NE(child, nullptr);
    ASSERT_NE(other, nullptr);
    usertest::PumpPending();
    for (HWND hwnd : {child, other})
        ASSERT_NE(RegisterPowerSettingNotification(hwnd, &GUID_CONSOLE_DISPLAY_STATE,
                                                   DEVICE_NOTIFY_WINDOW_HANDLE),
                  nullptr);
    Seen(false);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].hwnd, child);
    EXPECT_EQ(notices[0].state, 0u);
    DestroyWindow(other);
}

TEST_F(PowerNotify, RefusesWhatItCannotRegister) {
    struct Case {
        HANDLE recipient;
        LPCGUID setting;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {nullptr, &GUID_SESSION_DISPLAY_STATUS, DEVICE_NOTIFY_WINDOW_HANDLE,
         static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)},
        {top, nullptr, DEVICE_NOTIFY_WINDOW_HANDLE, static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
        {top, &GUID_SESSION_DISPLAY_STATUS, 1, static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(RegisterPowerSettingNotification(c.recipient, c.setting, c.flags), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(PowerNotify, ADestroyedWindowIsForgotten) {
    ASSERT_NE(RegisterPowerSettingNotification(top, &GUID_SESSION_DISPLAY_STATUS,
                                               DEVICE_NOTIFY_WINDOW_HANDLE),
              nullptr);
    Seen(false);
    DestroyWindow(top);
    usertest::PumpPending();
    // A new window starts out seen, whatever its predecessor was.
    top = recording.Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    usertest::PumpPending();
    native = NativeOfTopmost();
    ASSERT_NE(RegisterPowerSettingNotification(top, &GUID_SESSION_DISPLAY_STATUS,
                                               DEVICE_NOTIFY_WINDOW_HANDLE),
              nullptr);
    notices.clear();
    Seen(false);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].hwnd, top);
    EXPECT_EQ(notices[0].state, 0u);
}

TEST_F(PowerNotify, AWindowGoesWithTheHolderOfAnotherProgram) {
    headless::DestroyHolder(native);
    usertest::PumpPending();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_EQ(TheRecorder().Of(WM_DESTROY).size(), 1u);
}

// As the saver does: its WM_DESTROY waits for its drawing thread, looking at its queue
// meanwhile, then asks the message loop to end. The loop must end, though all this ran inside
// the pump of the GetMessage that is waiting.
TEST_F(PowerNotify, AWindowGoneWithItsHolderCanEndTheMessageLoop) {
    TheRecorder().reply = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_DESTROY) return false;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        PostQuitMessage(3);
        result = 0;
        return true;
    };
    usertest::Watchdog watchdog(5000);
    // While GetMessage waits for input.
    std::thread holderGoes([this] {
        Sleep(100);
        headless::DestroyHolder(native);
    });
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == usertest::kWatchdogMessage) break;
        DispatchMessageA(&msg);
    }
    holderGoes.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the loop never heard the quit";
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace
