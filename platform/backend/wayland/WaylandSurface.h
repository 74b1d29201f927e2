// One wl_surface that shows (part of) one of our windows: for the saver, an overlay layer surface
// on one output, anchored to all edges, exclusive zone -1, keyboard exclusive (or, without a
// layer shell, a full-screen xdg toplevel on that output); for other windows an xdg toplevel of
// the window's size. It copies the window's changed pixels into a buffer the compositor does not
// hold, damages only them, and commits paced by frame callbacks: at most one in flight, the
// latest pixels committed when it is answered. Nothing here waits for the compositor.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDSURFACE_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDSURFACE_H

#include "backend/PixelView.h"
#include "backend/wayland/FrameClock.h"
#include "backend/wayland/OutputLayout.h"
#include "backend/wayland/WaylandBufferPool.h"
#include "backend/wayland/WaylandConnection.h"

#include <windows.h>

#include <wayland-client.h>

#include <memory>
#include <string>
#include <vector>

struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

namespace platform::wayland {

class WaylandSurface {
public:
    enum class Role { Layer, Fullscreen, Toplevel };

    // `output`: the output a layer or full-screen surface covers. `size`: a toplevel's size.
    WaylandSurface(WaylandConnection& connection, Role role, wl_output* output, SIZE size,
                   const std::string& title);
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    wl_surface* Surface() const { return surface; }
    wl_output* Output() const { return output; }
    Role SurfaceRole() const { return role; }
    // The compositor has told the size and the surface may show buffers.
    bool Configured() const { return configured; }
    SIZE Size() const { return size; }
    // The compositor will not show it again (a layer surface whose output went).
    bool Closed() const { return closed; }
    // The user asked to close a toplevel.
    bool TakeCloseRequest();
    // The size changed since the last look (a first configure counts): all of it must be shown
    // again.
    bool TakeResized();

    // The window's pixels that show here, and where.
    void SetPart(const OutputPart& part) { this->part = part; }
    const OutputPart& Part() const { return part; }

    // `areas` of the window's pixels changed: copies what shows here into the buffer being
    // filled and commits it now unless a frame is in flight (then when its callback comes).
    void Present(const PixelView& pixels, const std::vector<RECT>& areas, DWORD now);
    // Shows a buffer filled but held back, if the frame in flight has been answered.
    void CommitIfDue(DWORD now);

    const FrameClock& Clock() const { return clock; }

    // The compositor's events, for the listeners.
    static void OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                                 std::uint32_t width, std::uint32_t height);
    static void OnLayerClosed(void* data, zwlr_layer_surface_v1* layer);
    static void OnXdgConfigure(void* data, xdg_surface* xdg, std::uint32_t serial);
    static void OnToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width,
                                    std::int32_t height, wl_array* states);
    static void OnToplevelClose(void* data, xdg_toplevel* toplevel);
    static void OnToplevelBounds(void* data, xdg_toplevel* toplevel, std::int32_t width,
                                 std::int32_t height);
    static void OnToplevelCapabilities(void* data, xdg_toplevel* toplevel, wl_array* caps);
    static void OnFrameDone(void* data, wl_callback* callback, std::uint32_t time);

private:
    // The size a configure event settled on: new buffers when it changed.
    void TakeConfiguredSize(SIZE given);
    void MakeRole(const std::string& title);
    void Fill(std::size_t slot, const PixelView& pixels);
    void Commit(DWORD now);
    void AddDamage(const RECT& area);

    WaylandConnection& connection;
    Role role;
    wl_output* output;
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_callback* frame = nullptr;
    bool configured = false;
    bool closed = false;
    bool closeRequested = false;
    bool resized = false;
    SIZE size{};
    SIZE proposed{};  // a toplevel's size from its last configure; 0: ours to choose
    OutputPart part;
    std::unique_ptr<WaylandBufferPool> pool;
    std::vector<RECT> damage;  // in surface coordinates, since the last commit
    bool filled = false;       // a buffer waits for its commit
    FrameClock clock;
};

}  // namespace platform::wayland

#endif
