/*
 * Opens the Wayland display, binds the globals the backend uses and moves events and requests
 * across the socket. Open connects and collects globals in one round trip; outputs and seats
 * announced by then are held back until SetHandlers supplies someone to receive them. After that,
 * Wait sleeps on the socket and the wake channel, and DispatchPending runs the listeners. A
 * failure sets `lost`, which is never cleared and turns the later calls into no-ops or plain
 * waits.
 */
#include "backend/wayland/WaylandConnection.h"

#include "backend/WakeChannel.h"
#include "kernel/Deadline.h"

#include "backend/wayland/WaylandProtocols.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::wayland {

namespace {

// The versions our listeners are written for: a newer one could send events they lack.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 2;
constexpr std::uint32_t kLayerShellVersion = 3;
constexpr std::uint32_t kWmBaseVersion = 2;
constexpr std::uint32_t kOutputManagerVersion = 2;
constexpr std::uint32_t kPowerManagerVersion = 1;

// Takes the lower of the two versions: offered 6 and wanted 4 binds 4, offered 3 binds 3. Asking
// for more than was offered is a protocol error, which ends the connection. T must be the type
// that belongs to `interface`, since the cast checks nothing.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// A compositor may treat a client that leaves pings unanswered as hung.
void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener = {OnPing};

const wl_registry_listener kRegistryListener = {&WaylandConnection::OnGlobal,
                                                &WaylandConnection::OnGlobalRemove};

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open(std::string& reason) {
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string displayName = named && *named ? named : "wayland-0";
    // Cleared so that the message below does not carry the reason of some earlier, unrelated
    // failure.
    errno = 0;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        reason = "cannot connect to the Wayland display \"" + displayName + "\"";
        if (errno != 0) reason += std::string(": ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display, displayName));
    // On failure the destructor releases whatever was bound and disconnects.
    if (!connection->BindGlobals(reason)) return nullptr;
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display, std::string name)
    : display(display), name(std::move(name)) {}

// Objects made from the connection, here and by its users, must go before wl_display_disconnect.
// Globals that were not offered are null and skipped. The flush sends the queued destroy requests,
// which is pointless once the connection is lost.
WaylandConnection::~WaylandConnection() {
    if (powerManager != nullptr) zwlr_output_power_manager_v1_destroy(powerManager);
    if (outputManager != nullptr) zxdg_output_manager_v1_destroy(outputManager);
    if (wmBase != nullptr) xdg_wm_base_destroy(wmBase);
    if (layerShell != nullptr) zwlr_layer_shell_v1_destroy(layerShell);
    if (shm != nullptr) wl_shm_destroy(shm);
    if (compositor != nullptr) wl_compositor_destroy(compositor);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (!lost) wl_display_flush(display);
    wl_display_disconnect(display);
}

bool WaylandConnection::BindGlobals(std::string& reason) {
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, this);
    // The registry answers with events, so OnGlobal runs inside this round trip. A pointer still
    // null afterwards means the compositor did not announce that global.
    if (!Roundtrip()) {
        reason = "the Wayland display \"" + name + "\" broke the connection";
        return false;
    }
    if (compositor == nullptr || shm == nullptr) {
        reason = "the Wayland display \"" + name + "\" offers no wl_compositor or wl_shm";
        return false;
    }
    // Either shell is enough to show a window.
    if (layerShell == nullptr && wmBase == nullptr) {
        reason = "the Wayland display \"" + name + "\" offers neither a layer shell nor xdg-shell";
        return false;
    }
    return true;
}

void WaylandConnection::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
    auto* self = static_cast<WaylandConnection*>(data);
    const std::string_view kind = interface;
    if (kind == wl_compositor_interface.name) {
        self->compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version,
                                               kCompositorVersion);
    } else if (kind == wl_shm_interface.name) {
        self->shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, kShmVersion);
    } else if (kind == zwlr_layer_shell_v1_interface.name) {
        self->layerShell = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface,
                                                     version, kLayerShellVersion);
    } else if (kind == xdg_wm_base_interface.name) {
        self->wmBase =
            Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, kWmBaseVersion);
        xdg_wm_base_add_listener(self->wmBase, &kWmBaseListener, self);
    } else if (kind == zxdg_output_manager_v1_interface.name) {
        self->outputManager = Bind<zxdg_output_manager_v1>(
            registry, name, &zxdg_output_manager_v1_interface, version, kOutputManagerVersion);
    } else if (kind == zwlr_output_power_manager_v1_interface.name) {
        self->powerManager = Bind<zwlr_output_power_manager_v1>(
            registry, name, &zwlr_output_power_manager_v1_interface, version, kPowerManagerVersion);
    } else if (kind == wl_output_interface.name || kind == wl_seat_interface.name) {
        const bool output = kind == wl_output_interface.name;
        // Held unbound, because an output or seat sends its description soon after binding, when
        // nobody would be listening yet. `outputAdded` stands for both handlers, so they must be
        // set together.
        if (!self->handlers.outputAdded) {
            self->early.push_back(Pending{name, version, output});
            return;
        }
        if (output) {
            self->handlers.outputAdded(name, Bind<wl_output>(registry, name, &wl_output_interface,
                                                             version, kOutputVersion));
        } else {
            self->handlers.seatAdded(
                name, Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion));
        }
    }
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<WaylandConnection*>(data);
    // A global that vanishes before SetHandlers must not be bound there.
    std::erase_if(self->early, [&](const Pending& pending) { return pending.name == name; });
    // Called for globals of any kind, so the handler has to ignore names it does not know.
    if (self->handlers.removed) self->handlers.removed(name);
}

void WaylandConnection::SetHandlers(GlobalHandlers given) {
    // The handlers are in place before the replay, so a global announced from now on goes straight
    // to them. The replay keeps the order of announcement.
    handlers = std::move(given);
    std::vector<Pending> announced;
    announced.swap(early);
    for (const Pending& pending : announced) {
        if (pending.output) {
            handlers.outputAdded(pending.name,
                                 Bind<wl_output>(registry, pending.name, &wl_output_interface,
                                                 pending.version, kOutputVersion));
        } else {
            handlers.seatAdded(pending.name,
                               Bind<wl_seat>(registry, pending.name, &wl_seat_interface,
                                             pending.version, kSeatVersion));
        }
    }
}

void WaylandConnection::CheckError() {
    // Catches errors the calls themselves did not return, such as a protocol error reported by the
    // compositor.
    if (!lost && wl_display_get_error(display) != 0) lost = true;
}

void WaylandConnection::DispatchPending() {
    if (lost) return;
    if (wl_display_dispatch_pending(display) < 0) lost = true;
    CheckError();
}

void WaylandConnection::Flush() {
    if (lost) return;
    // A full socket (EAGAIN) is sent on the next flush; the wait below polls for it.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) lost = true;
    CheckError();
}

// Blocks until the compositor has handled all requests sent so far, and runs listeners meanwhile.
bool WaylandConnection::Roundtrip() {
    if (lost) return false;
    if (wl_display_roundtrip(display) < 0) lost = true;
    CheckError();
    return !lost;
}

// Returns whether the wake channel fired; arriving events are dispatched but not reported, so the
// caller checks its own queue. A successful prepare_read must be matched by one read_events or
// cancel_read, and each way out of the loop below does one of them.
bool WaylandConnection::Wait(int timeoutMs, const WakeChannel& wake) {
    if (lost) return wake.Wait(timeoutMs);
    DispatchPending();
    // Another queue reader could have read events since; prepare_read fails until they are
    // dispatched.
    while (!lost && wl_display_prepare_read(display) != 0) DispatchPending();
    if (lost) return false;
    // Requests must be sent before sleeping, or both sides could wait for each other.
    Flush();
    const Deadline deadline = Deadline::ForPoll(timeoutMs);
    pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {wake.Descriptor(), POLLIN, 0}};
    bool woken = false;
    for (;;) {
        const int ready = poll(fds, 2, PollTimeout(deadline.LeftMs()));
        // A signal does not end the wait: poll starts again with the time that is left.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            break;
        }
        if (fds[1].revents & POLLIN) {
            woken = true;
            // Drains the channel, so that the same wake does not end the next wait too.
            wake.Wait(0);
        }
        // Errors and hang-ups also go to the read, whose failure marks the connection lost.
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            if (wl_display_read_events(display) < 0) lost = true;
        } else {
            // Only the wake fired, so the prepared read is given back.
            wl_display_cancel_read(display);
        }
        break;
    }
    // Reading merely queued the events; this runs their listeners before the caller looks at the
    // results.
    DispatchPending();
    return woken;
}

}  // namespace platform::wayland
