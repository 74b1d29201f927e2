// Input injected into the headless screen: keys go to the focused window, the pointer's events
// to the window under it (or, while a button is held, to the window the press went to).
#include "backend/headless/HeadlessBackend.h"

#include <algorithm>

namespace platform {
namespace {

// Virtual-key codes and mouse-message flags, as <windows.h> defines them.
constexpr UINT kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11,
               kVkMenu = 0x12, kVkEscape = 0x1B, kVkSpace = 0x20, kVkLShift = 0xA0,
               kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3, kVkLMenu = 0xA4,
               kVkRMenu = 0xA5;
constexpr UINT kMkLButton = 0x01, kMkRButton = 0x02, kMkShift = 0x04, kMkControl = 0x08,
               kMkMButton = 0x10;

UINT ButtonFlag(int button) {
    switch (button) {
        case 1:
            return kMkLButton;
        case 2:
            return kMkMButton;
        case 3:
            return kMkRButton;
        default:
            return 0;
    }
}

// What a US keyboard types for the key, as a display's keyboard mapping would say.
std::string TextOfKey(UINT key, bool shift, bool control) {
    if (key >= 'A' && key <= 'Z') {
        if (control) return std::string(1, static_cast<char>(key & 0x1F));
        return std::string(1, static_cast<char>(shift ? key : key - 'A' + 'a'));
    }
    if (key >= '0' && key <= '9' && !shift) return std::string(1, static_cast<char>(key));
    switch (key) {
        case kVkSpace:
            return " ";
        case kVkReturn:
            return "\r";
        case kVkBack:
            return "\b";
        case kVkTab:
            return "\t";
        case kVkEscape:
            return "\x1b";
        default:
            return "";
    }
}

}  // namespace

UINT HeadlessBackend::Modifiers() const {
    UINT flags = buttonsDown;
    if (keysDown[kVkShift] || keysDown[kVkLShift] || keysDown[kVkRShift]) flags |= kMkShift;
    if (keysDown[kVkControl] || keysDown[kVkLControl] || keysDown[kVkRControl]) flags |= kMkControl;
    return flags;
}

InputEvent HeadlessBackend::PointerEvent(InputKind kind, NativeWindow target) const {
    InputEvent event;
    event.kind = kind;
    event.window = target;
    event.screenX = static_cast<int>(cursor.x);
    event.screenY = static_cast<int>(cursor.y);
    auto found = std::find_if(stack.begin(), stack.end(),
                              [target](const HeadlessWindow& w) { return w.id == target; });
    if (found != stack.end()) {
        event.x = static_cast<int>(cursor.x - found->rect.left);
        event.y = static_cast<int>(cursor.y - found->rect.top);
    }
    event.modifiers = Modifiers();
    event.altDown = keysDown[kVkMenu] || keysDown[kVkLMenu] || keysDown[kVkRMenu];
    event.time = GetTickCount();
    return event;
}

void HeadlessBackend::InjectKey(UINT virtualKey, bool down, std::optional<std::string> text) {
    Lock guard(lock);
    virtualKey &= 0xFF;
    const bool repeat = down && keysDown[virtualKey];
    keysDown[virtualKey] = down;
    NativeWindow target = focus;
    if (!target) {
        auto top = std::find_if(stack.rbegin(), stack.rend(),
                                [](const HeadlessWindow& w) { return w.visible; });
        if (top == stack.rend()) return;
        target = top->id;
    }
    InputEvent event = PointerEvent(down ? InputKind::KeyDown : InputKind::KeyUp, target);
    event.virtualKey = virtualKey;
    event.repeat = repeat;
    if (down)
        event.text =
            text ? *text
                 : TextOfKey(virtualKey, event.modifiers & kMkShift, event.modifiers & kMkControl);
    Post(std::move(event));
}

void HeadlessBackend::InjectButton(int button, bool down) {
    Lock guard(lock);
    const UINT flag = ButtonFlag(button);
    if (!flag) return;
    if (down) {
        if (!buttonsDown) grab = WindowAt(static_cast<int>(cursor.x), static_cast<int>(cursor.y));
        buttonsDown |= flag;
    } else {
        buttonsDown &= ~flag;
    }
    const NativeWindow target =
        grab ? grab : WindowAt(static_cast<int>(cursor.x), static_cast<int>(cursor.y));
    if (!buttonsDown) grab = 0;
    if (!target) return;
    InputEvent event = PointerEvent(down ? InputKind::ButtonDown : InputKind::ButtonUp, target);
    event.button = button;
    Post(std::move(event));
}

void HeadlessBackend::InjectMotion(int x, int y) {
    Lock guard(lock);
    const POINT to{std::clamp(x, 0, info.width - 1), std::clamp(y, 0, info.height - 1)};
    if (to.x == cursor.x && to.y == cursor.y) return;
    cursor = to;
    const NativeWindow target =
        grab ? grab : WindowAt(static_cast<int>(cursor.x), static_cast<int>(cursor.y));
    if (target) Post(PointerEvent(InputKind::Motion, target));
}

void HeadlessBackend::InjectWheel(int delta, bool horizontal) {
    Lock guard(lock);
    const NativeWindow target = WindowAt(static_cast<int>(cursor.x), static_cast<int>(cursor.y));
    if (!target || delta == 0) return;
    InputEvent event = PointerEvent(InputKind::Wheel, target);
    event.wheelDelta = delta;
    event.wheelHorizontal = horizontal;
    Post(std::move(event));
}

void HeadlessBackend::InjectCloseRequest(NativeWindow window) {
    Lock guard(lock);
    if (!Find(window)) return;
    InputEvent event;
    event.kind = InputKind::CloseRequest;
    event.window = window;
    event.time = GetTickCount();
    Post(std::move(event));
}

void HeadlessBackend::InjectDisplayLoss() {
    Lock guard(lock);
    InputEvent event;
    event.kind = InputKind::DisplayLost;
    event.text = "the headless screen";
    event.time = GetTickCount();
    Post(std::move(event));
}

}  // namespace platform
