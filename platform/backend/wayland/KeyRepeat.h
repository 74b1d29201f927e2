// Key repeat on our side, as Wayland asks of its clients: the compositor names a rate and a
// delay (wl_keyboard.repeat_info) and sends each press once. The last key pressed that repeats
// repeats until it is released, the focus goes, or another key is pressed. Times are GetTickCount
// values, passed in, so that the timing is tested with a clock of the test's.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_KEYREPEAT_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_KEYREPEAT_H

#include <windows.h>

#include <cstdint>
#include <optional>

namespace platform::wayland {

class KeyRepeat {
public:
    // Repeats a second; 0 turns repeat off. Delay before the first repeat, in milliseconds.
    void SetRate(int perSecond, int delayMs);
    // `repeats`: whether the keymap lets this key repeat.
    void Pressed(std::uint32_t key, bool repeats, DWORD now);
    void Released(std::uint32_t key);
    void Stop() { held.reset(); }

    // The key whose repeat is due at `now`, at most one a call: a late look does not bring a
    // burst of repeats.
    std::optional<std::uint32_t> Due(DWORD now);
    // Milliseconds until the next repeat; INFINITE when none is coming.
    DWORD Until(DWORD now) const;

private:
    int intervalMs = 40;  // 25 a second, until the compositor says otherwise
    int delayMs = 600;
    bool enabled = true;
    std::optional<std::uint32_t> held;
    DWORD next = 0;
};

}  // namespace platform::wayland

#endif
