// Turning backend input into queued window messages on the GUI thread: the target window, the
// Win32 layouts of wParam and lParam, double clicks for CS_DBLCLKS classes, and the key state.
#include "user/Input.h"

#include <cstdlib>

#include "pixels/Surface.h"
#include "user/KeyState.h"
#include "user/MessagePump.h"
#include "user/PowerNotify.h"
#include "user/UserState.h"
#include "user/WindowFrame.h"
#include "user/WindowGeometry.h"

namespace platform::user {

namespace {

BYTE asyncKeys[256];
POINT cursor{};
UINT buttonsDown = 0;     // MK_LBUTTON, MK_MBUTTON, MK_RBUTTON
bool keyUsedAlt = false;  // another key went down while Alt was held

struct LastClick {
    HWND hwnd = nullptr;
    int button = 0;
    DWORD time = 0;
    POINT at{};
} lastClick;

constexpr UINT kButtonMasks[] = {0, MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
constexpr UINT kButtonKeys[] = {0, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
constexpr UINT kDownMessages[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
constexpr UINT kUpMessages[] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
constexpr UINT kDoubleMessages[] = {0, WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};

Window* TopLevelFor(NativeWindow native) {
    for (Window* top : State().topLevels)
        if (top->native == native) return top;
    return nullptr;
}

bool Enabled(Window* window) {
    for (; window; window = window->IsChild() ? window->parent : nullptr)
        if (window->style & WS_DISABLED) return false;
    return true;
}

void Press(UINT vk, bool down) {
    PressKey(asyncKeys[vk & 0xFF], down);
}

// The generic key the messages carry for a left or right modifier key.
UINT GenericKey(UINT vk) {
    switch (vk) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return vk;
    }
}

bool Extended(UINT vk) {
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE ||
           vk == VK_DIVIDE || vk == VK_NUMLOCK || vk == VK_RCONTROL || vk == VK_RMENU;
}

void PostInput(Window* target, UINT message, WPARAM wParam, LPARAM lParam, DWORD time,
               std::string text, DWORD bit) {
    ThreadQueue* queue = target->queue.get();
    if (!queue || queue->ended) return;
    MSG msg{target->handle, message, wParam, lParam, time, cursor};
    // Only the latest position matters to a window, so motion replaces motion still queued.
    if (message == WM_MOUSEMOVE && !queue->input.empty()) {
        MSG& last = queue->input.back().msg;
        if (last.message == WM_MOUSEMOVE && last.hwnd == target->handle) {
            last = msg;
            return;
        }
    }
    queue->input.push_back(QueuedMessage{msg, std::move(text)});
    queue->newBits |= bit;
    Notify(*queue);
}

struct Hit {
    HWND hwnd = nullptr;
    POINT point{};  // in its client coordinates
};

// The deepest shown window under a point of a top-level window's client area, found without the
// USER lock since windows of this thread are asked (WM_NCHITTEST) whether they let the point
// through to what lies below them. Windows earlier among their siblings lie above later ones.
Hit HitTest(const InputEvent& event) {
    ThreadQueue& me = CurrentQueue();
    Hit hit{nullptr, POINT{event.x, event.y}};
    {
        std::lock_guard<std::mutex> hold(State().lock);
        Window* top = TopLevelFor(event.window);
        if (!top) return hit;
        hit.hwnd = top->handle;
    }
    const LPARAM screen =
        MAKELPARAM(static_cast<short>(event.screenX), static_cast<short>(event.screenY));
    for (;;) {
        struct Candidate {
            HWND hwnd;
            RECT rect;
            bool mine;
        };
        std::vector<Candidate> candidates;
        {
            LockedWindow window(hit.hwnd, LockedWindow::kSilent);
            if (!window) return Hit{};
            for (Window* child : window->children)
                if (child->IsVisibleFlag() && PtInRect(&child->rect, hit.point))
                    candidates.push_back({child->handle, child->rect, child->queue.get() == &me});
        }
        const Candidate* chosen = nullptr;
        for (const Candidate& candidate : candidates) {
            if (candidate.mine &&
                CallProc(candidate.hwnd, WM_NCHITTEST, 0, screen) == HTTRANSPARENT)
                continue;
            chosen = &candidate;
            break;
        }
        if (!chosen) return hit;
        hit.hwnd = chosen->hwnd;
        hit.point.x -= chosen->rect.left;
        hit.point.y -= chosen->rect.top;
    }
}

void KeyEvent(const InputEvent& event, Window* top) {
    const bool down = event.kind == InputKind::KeyDown;
    const UINT vk = GenericKey(event.virtualKey);
    const bool wasDown = (asyncKeys[vk & 0xFF] & kKeyDown) != 0;
    Press(event.virtualKey, down);
    if (vk != event.virtualKey) Press(vk, down);
    Window* target = top;
    if (Window* focus = State().windows.Find(top->queue ? top->queue->focus : nullptr))
        if (TopLevelOf(focus) == top) target = focus;
    if (!Enabled(target)) return;
    const bool alt = event.altDown && !(event.modifiers & MK_CONTROL);
    // Alt pressed and released alone is a system key (it opens a menu); released after a
    // combination with it, it is an ordinary key up.
    bool system = alt || vk == VK_F10;
    if (vk == VK_MENU) {
        if (down && !wasDown) keyUsedAlt = false;
        system = down || !keyUsedAlt;
    } else if (down && alt) {
        keyUsedAlt = true;
    }
    LPARAM lParam = 1;  // one repeat
    if (Extended(event.virtualKey)) lParam |= KeyFlag(KF_EXTENDED);
    if (alt) lParam |= KeyFlag(KF_ALTDOWN);
    if (!down || event.repeat || wasDown) lParam |= KeyFlag(KF_REPEAT);
    if (!down) lParam |= KeyFlag(KF_UP);
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostInput(target, message, vk, lParam, event.time, down ? event.text : std::string(), QS_KEY);
}

void MouseEvent(const InputEvent& event, const Hit& hit) {
    POINT point = hit.point;
    Window* target = State().windows.Find(State().capture);
    if (target) {
        POINT origin = ClientOriginOnScreen(target);
        point = POINT{event.screenX - origin.x, event.screenY - origin.y};
    } else {
        target = State().windows.Find(hit.hwnd);
    }
    if (!target || !Enabled(target)) return;
    const int button = event.button >= 1 && event.button <= 3 ? event.button : 0;
    if (event.kind == InputKind::ButtonDown && button) {
        buttonsDown |= kButtonMasks[button];
        Press(kButtonKeys[button], true);
    } else if (event.kind == InputKind::ButtonUp && button) {
        buttonsDown &= ~kButtonMasks[button];
        Press(kButtonKeys[button], false);
    }
    WPARAM keys = buttonsDown | (event.modifiers & (MK_SHIFT | MK_CONTROL));
    LPARAM at = MAKELPARAM(static_cast<short>(point.x), static_cast<short>(point.y));
    switch (event.kind) {
        case InputKind::Motion:
            PostInput(target, WM_MOUSEMOVE, keys, at, event.time, {}, QS_MOUSEMOVE);
            break;
        case InputKind::ButtonDown: {
            if (!button) break;
            UINT message = kDownMessages[button];
            POINT screen{event.screenX, event.screenY};
            bool doubleClick =
                target->cls && (target->cls->style & CS_DBLCLKS) &&
                lastClick.hwnd == target->handle && lastClick.button == button &&
                event.time - lastClick.time <= GetDoubleClickTime() &&
                std::abs(screen.x - lastClick.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::abs(screen.y - lastClick.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
            if (doubleClick) {
                message = kDoubleMessages[button];
                lastClick = LastClick{};
            } else {
                lastClick = LastClick{target->handle, button, event.time, screen};
            }
            PostInput(target, message, keys, at, event.time, {}, QS_MOUSEBUTTON);
            break;
        }
        case InputKind::ButtonUp:
            if (button)
                PostInput(target, kUpMessages[button], keys, at, event.time, {}, QS_MOUSEBUTTON);
            break;
        default:
            break;
    }
}

void WheelEvent(const InputEvent& event, Window* top) {
    Window* target = top;
    if (Window* focus = State().windows.Find(top->queue ? top->queue->focus : nullptr))
        if (TopLevelOf(focus) == top) target = focus;
    if (!Enabled(target)) return;
    WPARAM keys = buttonsDown | (event.modifiers & (MK_SHIFT | MK_CONTROL));
    WPARAM wParam = MAKEWPARAM(keys, static_cast<short>(event.wheelDelta));
    LPARAM at = MAKELPARAM(static_cast<short>(event.screenX), static_cast<short>(event.screenY));
    PostInput(target, event.wheelHorizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, wParam, at,
              event.time, {}, QS_MOUSEBUTTON);
}

bool IsPointer(InputKind kind) {
    return kind == InputKind::Motion || kind == InputKind::ButtonDown ||
           kind == InputKind::ButtonUp || kind == InputKind::Wheel;
}

void PostClose(Window* top, DWORD time) {
    if (!top->queue) return;
    QueuedMessage close;
    close.msg = MSG{top->handle, WM_SYSCOMMAND, SC_CLOSE, 0, time, cursor};
    top->queue->posted.push_back(close);
    top->queue->newBits |= QS_POSTMESSAGE;
    Notify(*top->queue);
}

void ProcessInputEvent(const InputEvent& event) {
    Hit hit;
    if (IsPointer(event.kind) && event.kind != InputKind::Wheel) hit = HitTest(event);
    std::shared_ptr<Surface> exposed;
    HWND resized = nullptr;
    HWND seenChanged = nullptr;
    HWND destroyed = nullptr;
    HWND framed = nullptr;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        if (IsPointer(event.kind)) cursor = POINT{event.screenX, event.screenY};
        Window* top = TopLevelFor(event.window);
        // Where the display's focus is, even when it leaves a window that is gone by now.
        if (event.kind == InputKind::FocusIn || event.kind == InputKind::FocusOut)
            State().displayFocusOurs = event.kind == InputKind::FocusIn && top;
        if (!top) return;
        switch (event.kind) {
            case InputKind::KeyDown:
            case InputKind::KeyUp:
                KeyEvent(event, top);
                break;
            case InputKind::ButtonDown:
            case InputKind::ButtonUp:
            case InputKind::Motion:
                MouseEvent(event, hit);
                break;
            case InputKind::Wheel:
                WheelEvent(event, top);
                break;
            case InputKind::CloseRequest:
                PostClose(top, event.time);
                break;
            case InputKind::Exposed:
                exposed = top->surface;
                break;
            case InputKind::Resized:
                resized = top->handle;
                break;
            case InputKind::Visibility:
                seenChanged = top->handle;
                break;
            case InputKind::Destroyed:
                destroyed = top->handle;
                break;
            case InputKind::Framed:
                framed = top->handle;
                break;
            default:
                break;
        }
    }
    if (exposed) exposed->MarkDirty(RECT{0, 0, exposed->Width(), exposed->Height()});
    // As if a program had sized the window: a new surface, repainted, and WM_SIZE.
    if (resized)
        SetWindowPos(resized, nullptr, 0, 0, event.width, event.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (seenChanged) NoteTopLevelSeen(seenChanged, event.visible);
    if (destroyed) DestroyWithForeignHolder(destroyed);
    if (framed) KeepCentreInNewFrame(framed);
}

}  // namespace

void ProcessInputEvents(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        // An event that finds no memory for its message is lost, as a full input queue loses
        // it; the call that pumped it (GetMessage, PeekMessage) goes on.
        try {
            ProcessInputEvent(event);
        } catch (const std::bad_alloc&) {
        }
    }
}

POINT LastCursorPos() {
    return cursor;
}

void NoteCursorPos(POINT point) {
    cursor = point;
}

BYTE* AsyncKeyState() {
    return asyncKeys;
}

}  // namespace platform::user
