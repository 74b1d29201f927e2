// The compositor's outputs as they come and go: each one's place and size in the compositor's
// logical space (wl_output geometry, mode, scale and transform), known once its first "done"
// has come. Our screen is their bounding box (OutputLayout.h).
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDOUTPUTS_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDOUTPUTS_H

#include <windows.h>

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct zxdg_output_v1_listener;
struct zwlr_output_power_manager_v1;
struct zwlr_output_power_v1;
struct zwlr_output_power_v1_listener;

namespace platform::wayland {

struct WaylandOutput {
    std::uint32_t name = 0;  // the registry's
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    int x = 0;  // logical position
    int y = 0;
    int logicalWidth = 0;  // from xdg-output; 0: worked out from the mode
    int logicalHeight = 0;
    int modeWidth = 0;  // pixels of the current mode
    int modeHeight = 0;
    int scale = 1;
    int transform = WL_OUTPUT_TRANSFORM_NORMAL;
    int millimetresWide = 0;
    int millimetresHigh = 0;
    zwlr_output_power_v1* power = nullptr;  // a sample of the power mode under way
    DWORD powerSampledAt = 0;
    bool poweredOff = false;  // as the compositor's power management last reported it
    bool ready = false;       // a "done" has come (xdg-output's, where there is one)
    // Its rectangle in the compositor's logical space.
    RECT Logical() const;
};

class WaylandOutputs {
public:
    WaylandOutputs() = default;
    ~WaylandOutputs();
    WaylandOutputs(const WaylandOutputs&) = delete;
    WaylandOutputs& operator=(const WaylandOutputs&) = delete;

    // Called when an output is first ready (after its first "done") and when it changes.
    std::function<void(const WaylandOutput&)> onReady;
    // Called before an output goes.
    std::function<void(const WaylandOutput&)> onRemoved;

    // xdg-output, when the compositor has it, for every output added after.
    void SetManager(zxdg_output_manager_v1* manager) { this->manager = manager; }
    // Power management, when the compositor has it.
    void SetPowerManager(zwlr_output_power_manager_v1* manager) { powerManager = manager; }
    // Asks again for the power mode of every output not asked for kPowerSampleMs. The
    // compositor lets one client at a time hold an output's power control (wlroots refuses a
    // second), so ours is held only until it has told the mode: an idle daemon that powers the
    // outputs off through it must not find it taken by the screen saver.
    void SamplePower(DWORD now);
    static constexpr DWORD kPowerSampleMs = 1000;
    void Add(std::uint32_t name, wl_output* output);
    // Whether `name` was an output of ours.
    bool Remove(std::uint32_t name);

    // The outputs that are ready, in the order the compositor announced them.
    std::vector<const WaylandOutput*> Ready() const;
    const WaylandOutput* Find(wl_output* output) const;
    // Our screen: every ready output's rectangle on it, as Ready() orders them.
    std::vector<RECT> ScreenRects() const;
    // Counts the changes of the layout.
    unsigned Changes() const { return changes; }

private:
    static void OnGeometry(void* data, wl_output* output, std::int32_t x, std::int32_t y,
                           std::int32_t widthMm, std::int32_t heightMm, std::int32_t subpixel,
                           const char* make, const char* model, std::int32_t transform);
    static void OnMode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width,
                       std::int32_t height, std::int32_t refresh);
    static void OnDone(void* data, wl_output* output);
    static void OnScale(void* data, wl_output* output, std::int32_t factor);
    static void OnName(void* data, wl_output* output, const char* name);
    static void OnDescription(void* data, wl_output* output, const char* description);
    static void OnLogicalPosition(void* data, zxdg_output_v1* output, std::int32_t x,
                                  std::int32_t y);
    static void OnLogicalSize(void* data, zxdg_output_v1* output, std::int32_t width,
                              std::int32_t height);
    static void OnXdgDone(void* data, zxdg_output_v1* output);
    static void OnXdgName(void* data, zxdg_output_v1* output, const char* name);
    static void OnXdgDescription(void* data, zxdg_output_v1* output, const char* description);
    static const wl_output_listener kListener;
    static const ::zxdg_output_v1_listener kXdgListener;
    static void OnPowerMode(void* data, zwlr_output_power_v1* power, std::uint32_t mode);
    static void OnPowerFailed(void* data, zwlr_output_power_v1* power);
    static void OnBrightness(void* data, zwlr_output_power_v1* power, std::uint32_t value);
    static const ::zwlr_output_power_v1_listener kPowerListener;

    struct Entry {
        WaylandOutputs* owner;
        WaylandOutput output;
    };
    void Ready(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries;
    zxdg_output_manager_v1* manager = nullptr;
    zwlr_output_power_manager_v1* powerManager = nullptr;
    unsigned changes = 0;
};

}  // namespace platform::wayland

#endif
