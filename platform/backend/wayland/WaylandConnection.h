// The connection to the Wayland compositor: the display, the registry and the globals we bind
// (compositor, shm, layer shell or xdg-shell, seat, outputs), and the one wait that reads and
// dispatches the event queue or ends early on a wake-up. Only the GUI thread uses it.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDCONNECTION_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDCONNECTION_H

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zwlr_output_power_manager_v1;

namespace platform {
class WakeChannel;
}

namespace platform::wayland {

class WaylandConnection {
public:
    // What the registry tells of outputs and seats as they come and go.
    struct GlobalHandlers {
        std::function<void(std::uint32_t name, wl_output* output)> outputAdded;
        std::function<void(std::uint32_t name, wl_seat* seat)> seatAdded;
        // Any global gone; the handler knows whether it was one of its own.
        std::function<void(std::uint32_t name)> removed;
    };

    // Null, with the reason, when the compositor cannot be reached or lacks what we need.
    static std::unique_ptr<WaylandConnection> Open(std::string& reason);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Announces the outputs and seats seen so far, then those to come, to `handlers`.
    void SetHandlers(GlobalHandlers handlers);

    wl_display* Display() const { return display; }
    wl_compositor* Compositor() const { return compositor; }
    wl_shm* Shm() const { return shm; }
    // Null when the compositor has no layer shell (GNOME's): then the xdg-shell fallback.
    zwlr_layer_shell_v1* LayerShell() const { return layerShell; }
    xdg_wm_base* WmBase() const { return wmBase; }
    // Where outputs lie in the compositor's space (wl_output's own position is 0, 0 on wlroots);
    // null when the compositor does not say.
    zxdg_output_manager_v1* OutputManager() const { return outputManager; }
    // Whether outputs are powered; null when the compositor does not say.
    zwlr_output_power_manager_v1* PowerManager() const { return powerManager; }
    const std::string& Name() const { return name; }

    // The connection failed (the compositor went away or ended it); no more requests reach it.
    bool Lost() const { return lost; }

    // Dispatches what has been read already; sends what is queued.
    void DispatchPending();
    void Flush();
    // Waits up to timeoutMs (negative: forever) for the compositor's events or `wake`, and
    // dispatches what came. Whether it was woken.
    bool Wait(int timeoutMs, const WakeChannel& wake);
    // A round trip: every request so far answered and its events dispatched.
    bool Roundtrip();

    // The registry's listener.
    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);

private:
    WaylandConnection(wl_display* display, std::string name);
    bool BindGlobals(std::string& reason);
    void CheckError();

    wl_display* display;
    std::string name;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
    zwlr_output_power_manager_v1* powerManager = nullptr;
    struct Pending {
        std::uint32_t name;
        std::uint32_t version;
        bool output;
    };
    std::vector<Pending> early;  // outputs and seats announced before SetHandlers
    GlobalHandlers handlers;
    bool lost = false;
};

}  // namespace platform::wayland

#endif
