// Input injected into the headless screen: keys go to the focused window, the pointer's events
// to the window under it (or, while a button is held, to the window the press went to).
#include "backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "backend/KeyText.h"

namespace platform {
namespace {

UINT ButtonFlag(int button) {
    switch (button) {
        case 1:
            return MK_LBUTTON;
        case 2:
            return MK_MBUTTON;
        case 3:
            return MK_RBUTTON;
        default:
            return 0;
    }
}

}  // namespace

UINT HeadlessBackend::Modifiers() const {
    UINT flags = buttonsDown;
    if (keysDown[VK_SHIFT] || keysDown[VK_LSHIFT] || keysDown[VK_RSHIFT]) flags |= MK_SHIFT;
    if (keysDown[VK_CONTROL] || keysDown[VK_LCONTROL] || keysDown[VK_RCONTROL]) flags |= MK_CONTROL;
    return flags;
}

InputEvent HeadlessBackend::PointerEvent(InputKind kind, NativeWindow target) const {
    InputEvent event;
    event.kind = kind;
    event.window = target;
    event.screenX = static_cast<int>(cursor.x);
    event.screenY = static_cast<int>(cursor.y);
    if (const HeadlessWindow* found = Find(target)) {
        event.x = static_cast<int>(cursor.x - found->rect.left);
        event.y = static_cast<int>(cursor.y - found->rect.top);
    }
    event.modifiers = Modifiers();
    event.altDown = keysDown[VK_MENU] || keysDown[VK_LMENU] || keysDown[VK_RMENU];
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
        event.text = text ? *text
                          : UsKeyText(virtualKey, event.modifiers & MK_SHIFT,
                                      event.modifiers & MK_CONTROL, false);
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

void HeadlessBackend::InjectVisibility(NativeWindow window, bool visible) {
    Lock guard(lock);
    if (!Find(window)) return;
    InputEvent event;
    event.kind = InputKind::Visibility;
    event.window = window;
    event.visible = visible;
    event.time = GetTickCount();
    Post(std::move(event));
}

void HeadlessBackend::InjectHolderDestroyed(NativeWindow window) {
    Lock guard(lock);
    if (!Find(window)) return;
    InputEvent event;
    event.kind = InputKind::Destroyed;
    event.window = window;
    event.time = GetTickCount();
    Post(std::move(event));
}

}  // namespace platform
