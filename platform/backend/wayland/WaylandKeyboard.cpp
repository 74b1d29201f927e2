/*
 * Turns the compositor's keyboard events into InputEvents appended to the caller's `out`. The
 * listener callbacks keep the state the rest reads: OnKeymap installs the keymap and its xkb
 * state, OnModifiers updates that state, and OnEnter and OnLeave set the focused window. Key
 * presses, releases and repeats all pass through Emit, which has ReadKey translate the code and
 * drops the event when no window has the focus. `keysDown` outlives a loss of focus, so that
 * OnEnter can release what was let go elsewhere.
 */
#include "backend/wayland/WaylandKeyboard.h"

#include "backend/KeysymTable.h"

#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace platform::wayland {

namespace {

// Evdev key codes are xkb's less 8.
constexpr std::uint32_t kXkbOffset = 8;

// The time is our own tick count, not the compositor's timestamp, so events share a clock with the
// key repeat.
InputEvent KeyEventFor(InputKind kind, NativeWindow window) {
    InputEvent event;
    event.kind = kind;
    event.window = window;
    event.time = GetTickCount();
    return event;
}

// Asks the keymap, not the state, so held modifiers do not change the answer. A level with several
// symbols gives its first; a level the key lacks gives kNone. The array belongs to the keymap and
// is not freed.
Keysym SymAtLevel(xkb_keymap* keymap, xkb_keycode_t code, xkb_layout_index_t layout,
                  xkb_level_index_t level) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &syms);
    return count > 0 ? static_cast<Keysym>(syms[0]) : keysym::kNone;
}

}  // namespace

// Shift and 1 on a US layout type an exclamation mark, yet the virtual key comes from level 0, the
// digit. The text is read separately and does follow the modifiers. Without a state the key is
// unmapped and types nothing.
KeyMeaning ReadKey(xkb_state* state, std::uint32_t key) {
    KeyMeaning meaning;
    meaning.virtualKey = NIMBOLUX_VK_UNMAPPED;
    if (state == nullptr) return meaning;
    xkb_keymap* keymap = xkb_state_get_keymap(state);
    const xkb_keycode_t code = key + kXkbOffset;
    const auto typed = static_cast<Keysym>(xkb_state_key_get_one_sym(state, code));
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state, code);
    const Keysym unshifted = SymAtLevel(keymap, code, layout, 0);
    // Num Lock acts as a modifier, so only the typed symbol tells a keypad digit from a movement
    // key; level 0 is the same either way.
    if (IsKeypadKeysym(unshifted) && typed != keysym::kNone) {
        meaning.virtualKey = VirtualKeyFromKeysym(typed);
    } else {
        meaning.virtualKey = VirtualKeyFromKeysym(unshifted != keysym::kNone ? unshifted : typed);
        if (meaning.virtualKey == NIMBOLUX_VK_UNMAPPED)
            meaning.virtualKey = VirtualKeyFromKeysym(SymAtLevel(keymap, code, layout, 1));
    }
    // xkb returns the length the whole text needs, even when it had to cut it. Up to 63 bytes fit
    // beside the terminating NUL; a longer text is dropped whole rather than kept with a broken
    // UTF-8 character.
    char text[64];
    const int length = xkb_state_key_get_utf8(state, code, text, sizeof text);
    // Delete types DEL to xkb but no character in Windows.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof text &&
        meaning.virtualKey != VK_DELETE)
        meaning.text.assign(text, static_cast<std::size_t>(length));
    return meaning;
}

const wl_keyboard_listener WaylandKeyboard::kListener = {
    &WaylandKeyboard::OnKeymap, &WaylandKeyboard::OnEnter,     &WaylandKeyboard::OnLeave,
    &WaylandKeyboard::OnKey,    &WaylandKeyboard::OnModifiers, &WaylandKeyboard::OnRepeatInfo,
};

// Takes over the proxy, which the destructor releases. The listener holds `this` and events go to
// `out` by reference, so this object must stay in place and `out` must outlive it. A context that
// could not be made stays null, and OnKeymap then ignores every keymap.
WaylandKeyboard::WaylandKeyboard(wl_keyboard* keyboard, WindowOf windowOf,
                                 std::vector<InputEvent>& out)
    : keyboard(keyboard),
      windowOf(std::move(windowOf)),
      out(out),
      context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    wl_keyboard_add_listener(keyboard, &kListener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
    if (state != nullptr) xkb_state_unref(state);
    if (keymap != nullptr) xkb_keymap_unref(keymap);
    if (context != nullptr) xkb_context_unref(context);
    // Release is a request from version 3 on; before, the proxy is only destroyed.
    if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(keyboard);
    else
        wl_keyboard_destroy(keyboard);
}

// Effective covers held, latched and locked modifiers. The comparison with 0 matters: xkb answers
// -1 for a modifier the keymap does not have, which would otherwise count as active.
UINT WaylandKeyboard::Modifiers() const {
    if (state == nullptr) return 0;
    UINT modifiers = 0;
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
        modifiers |= MK_SHIFT;
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
        modifiers |= MK_CONTROL;
    return modifiers;
}

bool WaylandKeyboard::AltDown() const {
    return state != nullptr &&
           xkb_state_mod_name_is_active(state, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
}

void WaylandKeyboard::Emit(std::uint32_t key, bool press, bool repeated) {
    if (focus == 0) return;
    const KeyMeaning meaning = ReadKey(state, key);
    InputEvent event = KeyEventFor(press ? InputKind::KeyDown : InputKind::KeyUp, focus);
    event.virtualKey = meaning.virtualKey;
    event.repeat = repeated;
    // Only a press types; the text of a release would enter the character twice.
    if (press) event.text = meaning.text;
    // The state is the one before the event; a modifier key counts as held once pressed.
    UINT modifiers = Modifiers();
    const UINT own = meaning.virtualKey == VK_SHIFT     ? MK_SHIFT
                     : meaning.virtualKey == VK_CONTROL ? MK_CONTROL
                                                        : 0;
    // With Shift held, pressing Control gives MK_SHIFT | MK_CONTROL (4 | 8 = 12), and releasing it
    // gives 4, though the state has not caught up either time.
    modifiers = press ? modifiers | own : modifiers & ~own;
    event.modifiers = modifiers;
    // Alt is down while its own key goes up, as for Windows' WM_SYSKEYUP.
    event.altDown = AltDown() || meaning.virtualKey == VK_MENU;
    out.push_back(std::move(event));
}

// Emits at most one repeat a call. `now` must come from GetTickCount, the clock OnKey starts the
// repeat with. The key is read afresh, so a modifier changed during the hold changes the text.
void WaylandKeyboard::Repeat(DWORD now) {
    if (auto key = repeat.Due(now)) Emit(*key, true, true);
}

// No FocusOut is sent, as its window is going. The keys stay marked as down, to be released when
// another of our windows gets the focus.
void WaylandKeyboard::Forget(NativeWindow window) {
    if (focus != window) return;
    focus = 0;
    repeat.Stop();
}

// The descriptor is ours to close on every path. A keymap that cannot be read or compiled leaves
// the previous one in use.
void WaylandKeyboard::OnKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                               std::uint32_t size) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || self->context == nullptr || size == 0) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (text == MAP_FAILED) return;
    // The size counts the terminating NUL, which is not part of the text; a size of 0, refused
    // above, would wrap around here.
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(self->context, static_cast<const char*>(text), size - 1,
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) return;
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return;
    }
    // The old pair goes only once both new objects exist, so keymap and state always match. The
    // new state has no modifiers set until OnModifiers brings them.
    if (self->state != nullptr) xkb_state_unref(self->state);
    if (self->keymap != nullptr) xkb_keymap_unref(self->keymap);
    self->keymap = keymap;
    self->state = state;
}

// A surface that is not ours clears the focus and leaves `keysDown` alone. Otherwise FocusIn goes
// out first, so the window has the focus before its late key releases arrive.
void WaylandKeyboard::OnEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface,
                              wl_array* keys) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->focus = self->windowOf(surface);
    if (self->focus == 0) return;
    self->out.push_back(KeyEventFor(InputKind::FocusIn, self->focus));
    // Keys let go while another window had the focus never reached us; they go up now, or
    // GetKeyState would report them held for good.
    std::bitset<256> held;
    const auto* codes = static_cast<const std::uint32_t*>(keys->data);
    for (std::size_t i = 0; i < keys->size / sizeof(std::uint32_t); ++i)
        if (codes[i] < held.size()) held.set(codes[i]);
    // If key 56 went down here and up elsewhere, keysDown[56] is set but held[56] is not, so it
    // gets a KeyUp. A key in the compositor's list that we never saw pressed produces no event.
    for (std::size_t code = 0; code < self->keysDown.size(); ++code) {
        if (!self->keysDown[code] || held[code]) continue;
        self->keysDown[code] = false;
        self->Emit(static_cast<std::uint32_t>(code), false, false);
    }
}

// Uses the stored focus rather than the surface, so nothing is sent for a window already
// forgotten. `keysDown` is kept for the next OnEnter to compare.
void WaylandKeyboard::OnLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->repeat.Stop();
    if (self->focus != 0) self->out.push_back(KeyEventFor(InputKind::FocusOut, self->focus));
    self->focus = 0;
}

void WaylandKeyboard::OnKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t,
                            std::uint32_t key, std::uint32_t state) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    const bool press = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    // Read before the next line overwrites it, or every press would look like a repeat. Codes from
    // 256 up are not tracked, so their presses never count as repeats here.
    const bool wasDown = key < self->keysDown.size() && self->keysDown[key];
    if (key < self->keysDown.size()) self->keysDown[key] = press;
    self->Emit(key, press, press && wasDown);
    if (press) {
        // The keymap decides which keys repeat; modifiers normally do not. Without a keymap none
        // does.
        const bool repeats =
            self->keymap != nullptr && xkb_keymap_key_repeats(self->keymap, key + kXkbOffset);
        self->repeat.Pressed(key, repeats, GetTickCount());
    } else {
        self->repeat.Released(key);
    }
}

// The compositor's masks replace the state's modifiers outright, so key events must not also be
// fed into it. The group goes in as the locked layout, with the depressed and latched layouts at
// 0. Masks that come before a keymap are dropped.
void WaylandKeyboard::OnModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                                  std::uint32_t latched, std::uint32_t locked,
                                  std::uint32_t group) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    if (self->state != nullptr)
        xkb_state_update_mask(self->state, depressed, latched, locked, 0, 0, group);
}

// The rate is in repeats per second, the delay in milliseconds.
void WaylandKeyboard::OnRepeatInfo(void* data, wl_keyboard*, std::int32_t rate,
                                   std::int32_t delay) {
    static_cast<WaylandKeyboard*>(data)->repeat.SetRate(rate, delay);
}

}  // namespace platform::wayland
