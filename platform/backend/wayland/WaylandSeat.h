// The seat: its keyboard (WaylandKeyboard.h) and its pointer. Pointer events on our surfaces
// become motion and buttons in window and screen coordinates; the cursor is hidden over our
// surfaces by a null cursor surface, set on every pointer enter while it is to be hidden.
// Wayland tells no client where the pointer is elsewhere, so the cursor position is the last
// one seen over our surfaces (or set by a warp, which only we see).
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDSEAT_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDSEAT_H

#include "backend/Backend.h"
#include "backend/wayland/WaylandKeyboard.h"

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::wayland {

// Where a surface of ours shows a window: the window, and the surface's top-left corner in the
// window's pixels and on our screen.
struct SurfacePlace {
    NativeWindow window = 0;
    POINT inWindow{};
    POINT onScreen{};
};

class WaylandSeat {
public:
    using PlaceOf = std::function<SurfacePlace(wl_surface*)>;

    WaylandSeat(std::uint32_t name, wl_seat* seat, PlaceOf placeOf, std::vector<InputEvent>& out);
    ~WaylandSeat();
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    std::uint32_t Name() const { return name; }
    void SetCursorHidden(bool hidden);
    POINT CursorPos() const { return cursor; }
    void SetCursorPos(POINT at) { cursor = at; }

    void Repeat(DWORD now);
    DWORD UntilRepeat(DWORD now) const;
    // A window goes: the seat forgets it had the focus or the pointer.
    void Forget(NativeWindow window);

private:
    void UpdateCapabilities(std::uint32_t capabilities);
    void ApplyCursor();
    InputEvent PointerEvent(InputKind kind) const;
    UINT Modifiers() const;

    static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    static void OnName(void* data, wl_seat* seat, const char* name);
    static void OnEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                        wl_fixed_t x, wl_fixed_t y);
    static void OnLeave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
    static void OnMotion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x,
                         wl_fixed_t y);
    static void OnButton(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                         std::uint32_t button, std::uint32_t state);
    static void OnAxis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis,
                       wl_fixed_t value);
    static void OnFrame(void* data, wl_pointer* pointer);
    static void OnAxisSource(void* data, wl_pointer* pointer, std::uint32_t source);
    static void OnAxisStop(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis);
    static void OnAxisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis,
                               std::int32_t discrete);
    static void OnAxisValue120(void* data, wl_pointer* pointer, std::uint32_t axis,
                               std::int32_t value);
    static const wl_seat_listener kSeatListener;
    static const wl_pointer_listener kPointerListener;

    std::uint32_t name;
    wl_seat* seat;
    PlaceOf placeOf;
    std::vector<InputEvent>& out;
    std::unique_ptr<WaylandKeyboard> keyboard;
    wl_pointer* pointer = nullptr;
    bool cursorHidden = false;
    std::uint32_t enterSerial = 0;
    SurfacePlace under;  // where the pointer is; window 0 when over none of ours
    POINT local{};       // its position on the surface under it
    POINT cursor{};
    UINT buttons = 0;  // MK_LBUTTON, MK_MBUTTON, MK_RBUTTON
    double wheel = 0;  // vertical axis motion not yet sent as a wheel step
};

}  // namespace platform::wayland

#endif
