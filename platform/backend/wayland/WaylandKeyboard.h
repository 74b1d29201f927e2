// The seat's keyboard: the keymap the compositor sends, read by xkbcommon; key events as virtual
// keys (the keysym table both backends share) with the text they type; the modifiers; and key
// repeat, which Wayland leaves to its clients, done here from the compositor's repeat_info.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDKEYBOARD_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDKEYBOARD_H

#include "backend/Backend.h"
#include "backend/wayland/KeyRepeat.h"

#include <wayland-client.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform::wayland {

// What a key means in an xkb state: its virtual key and the text it types (UTF-8). As on X11,
// the unshifted keysym names the key; keypad keys follow Num Lock (digits or movement), and a key
// whose unshifted symbol has no code tries its shifted one (digits on AZERTY keyboards).
struct KeyMeaning {
    UINT virtualKey = 0;
    std::string text;
};
// `key`: the evdev code wl_keyboard.key sends.
KeyMeaning ReadKey(xkb_state* state, std::uint32_t key);

class WaylandKeyboard {
public:
    // Which of our windows a surface shows; 0 when none.
    using WindowOf = std::function<NativeWindow(wl_surface*)>;

    WaylandKeyboard(wl_keyboard* keyboard, WindowOf windowOf, std::vector<InputEvent>& out);
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // MK_SHIFT and MK_CONTROL as they stand.
    UINT Modifiers() const;
    bool AltDown() const;
    // Repeats that are due; milliseconds until the next (INFINITE: none coming).
    void Repeat(DWORD now);
    DWORD UntilRepeat(DWORD now) const { return repeat.Until(now); }
    // A window goes: its focus with it.
    void Forget(NativeWindow window);

private:
    void Emit(std::uint32_t key, bool press, bool repeated);

    static void OnKeymap(void* data, wl_keyboard* keyboard, std::uint32_t format, std::int32_t fd,
                         std::uint32_t size);
    static void OnEnter(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                        wl_surface* surface, wl_array* keys);
    static void OnLeave(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                        wl_surface* surface);
    static void OnKey(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time,
                      std::uint32_t key, std::uint32_t state);
    static void OnModifiers(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                            std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                            std::uint32_t group);
    static void OnRepeatInfo(void* data, wl_keyboard* keyboard, std::int32_t rate,
                             std::int32_t delay);
    static const wl_keyboard_listener kListener;

    wl_keyboard* keyboard;
    WindowOf windowOf;
    std::vector<InputEvent>& out;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    NativeWindow focus = 0;
    std::bitset<256> keysDown;  // by evdev code: a press of a key already down is a repeat
    KeyRepeat repeat;
};

}  // namespace platform::wayland

#endif
