/*
 * Shows a window's pixels on a Wayland surface through a pool of buffers. The constructor asks for
 * a role and commits without pixels; the configure events that answer settle the size and create
 * the pool, and until then Present does nothing. Present fills a buffer and commits it at once, or
 * leaves it filled while a frame is in flight. The frame callback only records its answer, so the
 * owner must call CommitIfDue afterwards to send what was held back.
 */
#include "backend/wayland/WaylandSurface.h"

#include "backend/wayland/WaylandProtocols.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::wayland {

namespace {

// Beyond this many rectangles a commit damages their bounding box instead.
constexpr std::size_t kMostDamageRects = 64;

// Tables libwayland calls by position, in the protocols' event order. They stand outside the
// class, so the handlers they name have to be public.
const zwlr_layer_surface_v1_listener kLayerListener = {&WaylandSurface::OnLayerConfigure,
                                                       &WaylandSurface::OnLayerClosed};
const xdg_surface_listener kXdgListener = {&WaylandSurface::OnXdgConfigure};
const xdg_toplevel_listener kToplevelListener = {
    &WaylandSurface::OnToplevelConfigure, &WaylandSurface::OnToplevelClose,
    &WaylandSurface::OnToplevelBounds, &WaylandSurface::OnToplevelCapabilities};
const wl_callback_listener kFrameListener = {&WaylandSurface::OnFrameDone};

}  // namespace

WaylandSurface::WaylandSurface(WaylandConnection& connection, Role role, wl_output* output,
                               SIZE initial, const std::string& title)
    : connection(connection), role(role), output(output), size(initial) {
    surface = wl_compositor_create_surface(connection.Compositor());
    MakeRole(title);
    // The first commit carries no buffer: the compositor answers with the size to use.
    wl_surface_commit(surface);
}

// The callback goes first, so that it cannot fire into a dead object; then the role objects,
// toplevel before xdg surface, since the protocol wants them gone before the wl_surface.
WaylandSurface::~WaylandSurface() {
    if (frame != nullptr) wl_callback_destroy(frame);
    if (toplevel != nullptr) xdg_toplevel_destroy(toplevel);
    if (xdg != nullptr) xdg_surface_destroy(xdg);
    if (layer != nullptr) zwlr_layer_surface_v1_destroy(layer);
    pool.reset();
    wl_surface_destroy(surface);
}

void WaylandSurface::MakeRole(const std::string& title) {
    if (role == Role::Layer) {
        layer =
            zwlr_layer_shell_v1_get_layer_surface(connection.LayerShell(), surface, output,
                                                  ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "nimbolux");
        zwlr_layer_surface_v1_set_anchor(
            layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                       ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // Zero leaves both sizes to the compositor, which the protocol allows only for a surface
        // anchored to opposite edges.
        zwlr_layer_surface_v1_set_size(layer, 0, 0);
        zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(
            layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
        zwlr_layer_surface_v1_add_listener(layer, &kLayerListener, this);
        return;
    }
    xdg = xdg_wm_base_get_xdg_surface(connection.WmBase(), surface);
    xdg_surface_add_listener(xdg, &kXdgListener, this);
    toplevel = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_add_listener(toplevel, &kToplevelListener, this);
    xdg_toplevel_set_app_id(toplevel, "nimbolux");
    xdg_toplevel_set_title(toplevel, title.c_str());
    if (role == Role::Fullscreen) {
        xdg_toplevel_set_fullscreen(toplevel, output);
    } else {
        // Our windows have a fixed size.
        xdg_toplevel_set_min_size(toplevel, size.cx, size.cy);
        xdg_toplevel_set_max_size(toplevel, size.cx, size.cy);
    }
}

bool WaylandSurface::TakeCloseRequest() {
    // Reading clears the flag, so a request is reported once.
    return std::exchange(closeRequested, false);
}

bool WaylandSurface::TakeResized() {
    return std::exchange(resized, false);
}

void WaylandSurface::AddDamage(const RECT& area) {
    if (damage.size() < kMostDamageRects) {
        damage.push_back(area);
        return;
    }
    // The full list collapses into one box, then grows again from there. The box may cover
    // unchanged pixels, which costs the compositor work but shows nothing wrong.
    RECT box = area;
    for (const RECT& r : damage) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    // Assigned rather than resized: GCC 12 at -O3 warns falsely (-Warray-bounds) of resize(1).
    damage.assign(1, box);
}

void WaylandSurface::Present(const PixelView& pixels, const std::vector<RECT>& areas, DWORD now) {
    // Changes are not noted before the first configure; TakeResized then tells the owner to show
    // everything.
    if (!configured || closed || !pool) return;
    BufferBook& book = pool->Book();
    for (const RECT& area : areas) {
        RECT here;
        if (!part.ToSurface(area, here)) continue;
        book.Changed(here);
        AddDamage(here);
    }
    // Damage left by a present that found no buffer still counts, so a later call can go on even
    // with no area of its own.
    if (damage.empty()) return;
    const int slot = pool->Writable();
    // Every buffer held and no more to be had: the change stays stale and waits for a release.
    if (slot < 0) return;
    Fill(static_cast<std::size_t>(slot), pixels);
    filled = true;
    if (!clock.InFlight()) Commit(now);
}

// Brings the buffer up to date: its stale tiles from the window's pixels, black where the
// surface lies beyond the window.
void WaylandSurface::Fill(std::size_t slot, const PixelView& pixels) {
    BufferBook& book = pool->Book();
    std::vector<RECT> stale;
    book.StaleAreas(slot, stale);
    std::uint32_t* target = pool->Pixels(slot);
    const std::ptrdiff_t stride = pool->Stride();
    const RECT inside = part.WindowInSurface(SIZE{pixels.width, pixels.height});
    for (const RECT& area : stale) {
        // Both rectangles are in surface coordinates. An area from 0 to 100 over a window that
        // ends at 80 copies 0 to 80 and blackens 80 to 100.
        RECT shown{std::max(area.left, inside.left), std::max(area.top, inside.top),
                   std::min(area.right, inside.right), std::min(area.bottom, inside.bottom)};
        const bool any = shown.left < shown.right && shown.top < shown.bottom;
        for (LONG y = area.top; y < area.bottom; ++y) {
            std::uint32_t* row = target + y * stride;
            // Without an overlap the edges of shown may be crossed, so the whole row is blackened
            // before they are used.
            if (!any || y < shown.top || y >= shown.bottom) {
                std::fill(row + area.left, row + area.right, 0u);
                continue;
            }
            std::fill(row + area.left, row + shown.left, 0u);
            std::fill(row + shown.right, row + area.right, 0u);
        }
        if (!any) continue;
        // Back to the window's pixels: with an offset of 1920, surface column 0 reads window
        // column 1920.
        const RECT source{shown.left + part.offset.x, shown.top + part.offset.y,
                          shown.right + part.offset.x, shown.bottom + part.offset.y};
        pixels.CopyOut(source, target + shown.top * stride + shown.left, stride);
    }
    book.Written(slot);
}

void WaylandSurface::Commit(DWORD now) {
    const auto slot = pool->Book().Filling();
    if (!slot) return;
    // Attach, damage and the frame request are pending state that the commit applies together, so
    // all of them must come before it.
    wl_surface_attach(surface, pool->Buffer(*slot), 0, 0);
    for (const RECT& area : damage)
        wl_surface_damage_buffer(surface, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top);
    damage.clear();
    frame = wl_surface_frame(surface);
    wl_callback_add_listener(frame, &kFrameListener, this);
    clock.Requested(now);
    wl_surface_commit(surface);
    pool->Book().Committed(*slot);
    filled = false;
}

void WaylandSurface::CommitIfDue(DWORD now) {
    // A resize clears filled, so a new pool's buffer is not sent before a present has filled it.
    if (filled && !clock.InFlight() && configured && !closed) Commit(now);
}

void WaylandSurface::OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
    auto* self = static_cast<WaylandSurface*>(data);
    wl_callback_destroy(callback);
    if (self->frame == callback) self->frame = nullptr;
    self->clock.Done(GetTickCount());
}

void WaylandSurface::OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer,
                                      std::uint32_t serial, std::uint32_t width,
                                      std::uint32_t height) {
    auto* self = static_cast<WaylandSurface*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    // A zero would leave the choice to us; at least 1 keeps the buffers from being empty.
    self->TakeConfiguredSize(SIZE{static_cast<LONG>(std::max<std::uint32_t>(width, 1)),
                                  static_cast<LONG>(std::max<std::uint32_t>(height, 1))});
}

void WaylandSurface::OnLayerClosed(void* data, zwlr_layer_surface_v1*) {
    // Nothing sets this back, so Present and CommitIfDue do nothing from then on.
    static_cast<WaylandSurface*>(data)->closed = true;
}

void WaylandSurface::OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                         std::int32_t height, wl_array*) {
    auto* self = static_cast<WaylandSurface*>(data);
    // Only noted: the xdg_surface configure that ends the sequence acts on it.
    self->proposed = SIZE{width, height};
}

void WaylandSurface::OnXdgConfigure(void* data, xdg_surface* xdg, std::uint32_t serial) {
    auto* self = static_cast<WaylandSurface*>(data);
    xdg_surface_ack_configure(xdg, serial);
    // A toplevel of 800x600 offered 1000x700 stays 800x600; a full-screen surface offered 0x0
    // keeps the size it has.
    SIZE given = self->size;
    // A full-screen surface takes the size it is given; a toplevel keeps its own.
    if (self->role == Role::Fullscreen && self->proposed.cx > 0 && self->proposed.cy > 0)
        given = self->proposed;
    self->TakeConfiguredSize(SIZE{std::max<LONG>(given.cx, 1), std::max<LONG>(given.cy, 1)});
}

void WaylandSurface::TakeConfiguredSize(SIZE given) {
    // A new size needs buffers of that size, and the next present fills them whole.
    if (!configured || !pool || given.cx != size.cx || given.cy != size.cy) {
        // The first configure comes through here even if the size is the initial one, since there
        // is no pool yet. Damage and filled refer to the old buffers, so they are dropped with
        // them.
        size = given;
        pool = std::make_unique<WaylandBufferPool>(connection.Shm(), given.cx, given.cy);
        damage.clear();
        filled = false;
        resized = true;
    }
    configured = true;
}

void WaylandSurface::OnToplevelClose(void* data, xdg_toplevel*) {
    // Nothing is destroyed here; the owner learns of it through TakeCloseRequest.
    static_cast<WaylandSurface*>(data)->closeRequested = true;
}

void WaylandSurface::OnToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}

void WaylandSurface::OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

}  // namespace platform::wayland
