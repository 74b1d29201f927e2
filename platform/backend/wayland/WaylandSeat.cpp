/*
 * Turns the compositor's pointer events into InputEvents in a list the owner supplies, and keeps a
 * keyboard object that is given the same list. The capabilities event creates and drops both
 * devices, so either may be absent when a method runs. An enter event looks up the window under
 * the pointer; motion, button and axis events are dropped while there is none. PointerEvent builds
 * its event from the state the handlers keep, so a handler must update that state before calling
 * it.
 */
#include "backend/wayland/WaylandSeat.h"

#include <cmath>

namespace platform::wayland {

namespace {

// Linux input's button codes.
constexpr std::uint32_t kButtonLeft = 0x110;
constexpr std::uint32_t kButtonRight = 0x111;
constexpr std::uint32_t kButtonMiddle = 0x112;
// Release is a request of later versions; before, the proxies are only destroyed.
void ReleasePointer(wl_pointer* pointer) {
    if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(pointer);
    else
        wl_pointer_destroy(pointer);
}

// The axis motion of one wheel step, in the units wl_pointer.axis counts.
constexpr double kWheelStep = 10.0;

}  // namespace

// libwayland calls the entries by position, so they follow the protocol's event order. It aborts
// on an event whose entry is null, hence the empty handlers for events of no use here.
const wl_seat_listener WaylandSeat::kSeatListener = {&WaylandSeat::OnCapabilities,
                                                     &WaylandSeat::OnName};
const wl_pointer_listener WaylandSeat::kPointerListener = {
    &WaylandSeat::OnEnter,        &WaylandSeat::OnLeave,    &WaylandSeat::OnMotion,
    &WaylandSeat::OnButton,       &WaylandSeat::OnAxis,     &WaylandSeat::OnFrame,
    &WaylandSeat::OnAxisSource,   &WaylandSeat::OnAxisStop, &WaylandSeat::OnAxisDiscrete,
    &WaylandSeat::OnAxisValue120,
};

// The event list is held by reference and must outlive the seat.
WaylandSeat::WaylandSeat(std::uint32_t name, wl_seat* seat, PlaceOf placeOf,
                         std::vector<InputEvent>& out)
    : name(name), seat(seat), placeOf(std::move(placeOf)), out(out) {
    wl_seat_add_listener(seat, &kSeatListener, this);
}

WaylandSeat::~WaylandSeat() {
    // Reset by hand: left to the member's own destructor, the keyboard would go only after the
    // seat had been released.
    keyboard.reset();
    if (pointer != nullptr) ReleasePointer(pointer);
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
}

// The event carries the whole set of capabilities, so it is compared with the devices held: a
// repeated set changes nothing, and a missing bit drops the device.
void WaylandSeat::UpdateCapabilities(std::uint32_t capabilities) {
    const bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (hasKeyboard && !keyboard) {
        keyboard = std::make_unique<WaylandKeyboard>(
            wl_seat_get_keyboard(seat),
            [this](wl_surface* surface) { return placeOf(surface).window; }, out);
    } else if (!hasKeyboard && keyboard) {
        keyboard.reset();
    }
    if (hasPointer && pointer == nullptr) {
        pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer, &kPointerListener, this);
    } else if (!hasPointer && pointer != nullptr) {
        ReleasePointer(pointer);
        pointer = nullptr;
        // A pointer that is gone sends no leave event, so its place is emptied here.
        under = SurfacePlace{};
    }
}

void WaylandSeat::SetCursorHidden(bool hidden) {
    cursorHidden = hidden;
    ApplyCursor();
}

// FIXME: a cursor shown again over our surfaces keeps the compositor's last image; drawing one
// of our own needs a cursor theme (libwayland-cursor), and no window of ours needs it yet.
void WaylandSeat::ApplyCursor() {
    // The request must carry the serial of the latest enter event; a null surface hides the
    // cursor.
    if (pointer != nullptr && under.window != 0 && cursorHidden)
        wl_pointer_set_cursor(pointer, enterSerial, nullptr, 0, 0);
}

UINT WaylandSeat::Modifiers() const {
    return buttons | (keyboard ? keyboard->Modifiers() : 0);
}

// Window coordinates add the surface's corner in the window to the position on the surface: a
// corner at (1920, 0) and a local (100, 50) give (2020, 50). Screen coordinates come from the
// stored cursor.
InputEvent WaylandSeat::PointerEvent(InputKind kind) const {
    InputEvent event;
    event.kind = kind;
    event.window = under.window;
    event.x = under.inWindow.x + local.x;
    event.y = under.inWindow.y + local.y;
    event.screenX = cursor.x;
    event.screenY = cursor.y;
    event.modifiers = Modifiers();
    event.altDown = keyboard && keyboard->AltDown();
    event.time = GetTickCount();
    return event;
}

void WaylandSeat::Repeat(DWORD now) {
    if (keyboard) keyboard->Repeat(now);
}

DWORD WaylandSeat::UntilRepeat(DWORD now) const {
    return keyboard ? keyboard->UntilRepeat(now) : INFINITE;
}

void WaylandSeat::Forget(NativeWindow window) {
    if (keyboard) keyboard->Forget(window);
    // Pointer events are then dropped until the next enter, even if the pointer has not moved
    // away.
    if (under.window == window) under = SurfacePlace{};
}

void WaylandSeat::OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    static_cast<WaylandSeat*>(data)->UpdateCapabilities(capabilities);
}

void WaylandSeat::OnName(void*, wl_seat*, const char*) {}

void WaylandSeat::OnEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface,
                          wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<WaylandSeat*>(data);
    self->enterSerial = serial;
    self->under = self->placeOf(surface);
    if (self->under.window == 0) return;
    self->local = POINT{wl_fixed_to_int(x), wl_fixed_to_int(y)};
    // Entering moves nothing: the position is noted, as an X window mapped under the pointer
    // notes it without a motion event.
    self->cursor =
        POINT{self->under.onScreen.x + self->local.x, self->under.onScreen.y + self->local.y};
    self->ApplyCursor();
}

void WaylandSeat::OnLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    // Only the place is emptied; the cursor position stays, for CursorPos to report.
    static_cast<WaylandSeat*>(data)->under = SurfacePlace{};
}

void WaylandSeat::OnMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<WaylandSeat*>(data);
    if (self->under.window == 0) return;
    self->local = POINT{wl_fixed_to_int(x), wl_fixed_to_int(y)};
    self->cursor =
        POINT{self->under.onScreen.x + self->local.x, self->under.onScreen.y + self->local.y};
    InputEvent event = self->PointerEvent(InputKind::Motion);
    // A run of movements is worth only its last position, as Windows coalesces WM_MOUSEMOVE.
    if (!self->out.empty() && self->out.back().kind == InputKind::Motion &&
        self->out.back().window == event.window) {
        // Only the newest entry is replaced, so a click between two movements keeps its place:
        // moves to 10 and 12, a press and a move to 15 leave 12, press, 15.
        self->out.back() = std::move(event);
    } else {
        self->out.push_back(std::move(event));
    }
}

void WaylandSeat::OnButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t,
                           std::uint32_t button, std::uint32_t state) {
    auto* self = static_cast<WaylandSeat*>(data);
    if (self->under.window == 0) return;
    int number = 0;
    UINT flag = 0;
    switch (button) {
        case kButtonLeft:
            number = 1;
            flag = MK_LBUTTON;
            break;
        case kButtonMiddle:
            number = 2;
            flag = MK_MBUTTON;
            break;
        case kButtonRight:
            number = 3;
            flag = MK_RBUTTON;
            break;
        default:
            return;
    }
    const bool press = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // As in Windows, the button's own flag shows its state after the event.
    self->buttons = press ? self->buttons | flag : self->buttons & ~flag;
    // Built after the flags are updated: pressing left while right is held reports both, and
    // releasing it reports only right.
    InputEvent event = self->PointerEvent(press ? InputKind::ButtonDown : InputKind::ButtonUp);
    event.button = number;
    self->out.push_back(std::move(event));
}

void WaylandSeat::OnAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis,
                         wl_fixed_t value) {
    auto* self = static_cast<WaylandSeat*>(data);
    if (self->under.window == 0) return;
    const double amount = wl_fixed_to_double(value);
    const bool horizontal = axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL;
    if (horizontal) {
        // Horizontal motion is not summed: an event other than zero counts as one whole step,
        // whatever its amount.
        if (amount == 0) return;
        InputEvent event = self->PointerEvent(InputKind::Wheel);
        event.wheelHorizontal = true;
        event.wheelDelta = amount > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        self->out.push_back(std::move(event));
        return;
    }
    // Positive axis values scroll down, towards the user; Windows counts away from the user.
    self->wheel += amount;
    // One event for each whole step, with the rest kept for later: 25 sends two steps down and
    // leaves 5, then 6 makes 11, sends one and leaves 1. Motion the other way first uses up the
    // rest.
    while (std::abs(self->wheel) >= kWheelStep) {
        InputEvent event = self->PointerEvent(InputKind::Wheel);
        event.wheelDelta = self->wheel > 0 ? -WHEEL_DELTA : WHEEL_DELTA;
        self->wheel -= self->wheel > 0 ? kWheelStep : -kWheelStep;
        self->out.push_back(std::move(event));
    }
}

// Wheel steps come from the axis events alone, so these carry nothing needed.
void WaylandSeat::OnFrame(void*, wl_pointer*) {}
void WaylandSeat::OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void WaylandSeat::OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void WaylandSeat::OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void WaylandSeat::OnAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

}  // namespace platform::wayland
