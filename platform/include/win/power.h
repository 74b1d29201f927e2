// Power-setting notifications of USER: a window registers for a setting and is sent
// WM_POWERBROADCAST with PBT_POWERSETTINGCHANGE when the setting's value changes. Of the
// settings, the display's state is the one we keep: for a registered window it says whether the
// window's viewer can see it (the monitor is on and the window is shown, not covered).
#ifndef NIMBOLUX_WIN_POWER_H
#define NIMBOLUX_WIN_POWER_H

#include "types.h"

typedef unsigned char UCHAR;

typedef struct _GUID {  // NOLINT(bugprone-reserved-identifier): the API's tag
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID;
typedef const GUID* LPCGUID;

inline bool IsEqualGUID(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

// The display's state: Data[0] (a DWORD) 0 off, 1 on, 2 dimmed.
inline constexpr GUID GUID_CONSOLE_DISPLAY_STATE = {
    0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}};
inline constexpr GUID GUID_SESSION_DISPLAY_STATUS = {
    0x2B84C20E, 0xAD23, 0x4DDF, {0x93, 0xDB, 0x05, 0xFF, 0xBD, 0x7E, 0xFC, 0xA5}};

#define WM_POWERBROADCAST 0x0218
#define PBT_POWERSETTINGCHANGE 0x8013
#define DEVICE_NOTIFY_WINDOW_HANDLE 0x00000000

typedef struct {
    GUID PowerSetting;
    DWORD DataLength;
    UCHAR Data[1];
} POWERBROADCAST_SETTING, *PPOWERBROADCAST_SETTING;

typedef void* HPOWERNOTIFY;

// The registered window is sent each change of the setting's value (a window starts out seen:
// the display on). The window's thread gets the message, the handle stays valid until the
// registration is undone or the window is destroyed.
HPOWERNOTIFY WINAPI RegisterPowerSettingNotification(HANDLE recipient, LPCGUID powerSetting,
                                                     DWORD flags);
BOOL WINAPI UnregisterPowerSettingNotification(HPOWERNOTIFY handle);

#endif
