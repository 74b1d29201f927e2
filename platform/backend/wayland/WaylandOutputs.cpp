/*
 * Gathers what the compositor tells of each output, piece by piece, into its entry, and announces
 * it once a "done" closes the batch. Add attaches the listeners, their callbacks fill in the
 * fields, and the private Ready marks the entry, counts the change and calls onReady. Each entry
 * lives on the heap because its address is the listeners' user data and must not move as the list
 * grows. SetManager has to come before Add, which asks for xdg-output only then. Power is sampled
 * apart from this, through short-lived objects.
 */
#include "backend/wayland/WaylandOutputs.h"

#include "backend/wayland/OutputLayout.h"
#include "backend/wayland/WaylandProtocols.h"

#include <algorithm>

namespace platform::wayland {

const wl_output_listener WaylandOutputs::kListener = {
    &WaylandOutputs::OnGeometry, &WaylandOutputs::OnMode, &WaylandOutputs::OnDone,
    &WaylandOutputs::OnScale,    &WaylandOutputs::OnName, &WaylandOutputs::OnDescription,
};

const zxdg_output_v1_listener WaylandOutputs::kXdgListener = {
    &WaylandOutputs::OnLogicalPosition, &WaylandOutputs::OnLogicalSize, &WaylandOutputs::OnXdgDone,
    &WaylandOutputs::OnXdgName, &WaylandOutputs::OnXdgDescription};

const zwlr_output_power_v1_listener WaylandOutputs::kPowerListener = {
    &WaylandOutputs::OnPowerMode, &WaylandOutputs::OnPowerFailed, &WaylandOutputs::OnBrightness};

namespace {

// The objects made from the output go before the output itself. Either is null when there is none:
// no sample under way, or no xdg-output manager when the output was added.
void Release(WaylandOutput& output) {
    if (output.power != nullptr) zwlr_output_power_v1_destroy(output.power);
    if (output.xdgOutput != nullptr) zxdg_output_v1_destroy(output.xdgOutput);
    wl_output_destroy(output.output);
}

}  // namespace

// The size xdg-output gives is already scaled and turned, so it is used as it is. Otherwise a 3840
// by 2160 mode turned by 90 degrees at scale 2 swaps to 2160 by 3840 and ends as 1080 by 1920.
// Before any mode has come the rectangle is empty.
RECT WaylandOutput::Logical() const {
    if (logicalWidth > 0 && logicalHeight > 0)
        return RECT{x, y, x + logicalWidth, y + logicalHeight};
    int width = modeWidth;
    int height = modeHeight;
    // Turned a quarter either way, the output is as wide as its mode is high.
    if (transform == WL_OUTPUT_TRANSFORM_90 || transform == WL_OUTPUT_TRANSFORM_270 ||
        transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 || transform == WL_OUTPUT_TRANSFORM_FLIPPED_270)
        std::swap(width, height);
    // Keeps the divisor at 1 or more, whatever scale was received.
    const int factor = std::max(scale, 1);
    return RECT{x, y, x + width / factor, y + height / factor};
}

// onRemoved is not called here; only Remove reports an output as gone.
WaylandOutputs::~WaylandOutputs() {
    for (auto& entry : entries) Release(entry->output);
}

// Takes over `output`, which Release destroys later. The entry is listed at once, so Find sees it,
// but Ready() leaves it out until its "done".
void WaylandOutputs::Add(std::uint32_t name, wl_output* output) {
    auto entry = std::make_unique<Entry>();
    entry->owner = this;
    entry->output.name = name;
    entry->output.output = output;
    wl_output_add_listener(output, &kListener, entry.get());
    if (manager != nullptr) {
        entry->output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager, output);
        zxdg_output_v1_add_listener(entry->output.xdgOutput, &kXdgListener, entry.get());
    }
    entries.push_back(std::move(entry));
}

// The power state is only read, never set; the compositor answers with the mode at once.
void WaylandOutputs::SamplePower(DWORD now) {
    if (powerManager == nullptr) return;
    for (auto& entry : entries) {
        WaylandOutput& output = entry->output;
        // A non-null `power` is a sample still waiting for its answer; a second one would
        // overwrite the pointer and leak the first.
        if (!output.ready || output.power != nullptr) continue;
        // Unsigned subtraction keeps this right when the tick count wraps: sampled at 0xFFFFFF00
        // and asked at 0x200, the difference is 0x300, or 768 ms, still too soon.
        if (output.powerSampledAt != 0 && now - output.powerSampledAt < kPowerSampleMs) continue;
        // 0 stands for never sampled, so a tick count of exactly 0 is stored as 1.
        output.powerSampledAt = now == 0 ? 1 : now;
        output.power = zwlr_output_power_manager_v1_get_output_power(powerManager, output.output);
        zwlr_output_power_v1_add_listener(output.power, &kPowerListener, entry.get());
    }
}

// The registry tells only the name of what went, so false lets the caller look among its other
// globals. The handler runs while the output is still whole and listed, and only if it was ever
// announced as ready. The reference it gets is dead once this returns.
bool WaylandOutputs::Remove(std::uint32_t name) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const auto& entry) { return entry->output.name == name; });
    if (found == entries.end()) return false;
    if ((*found)->output.ready && onRemoved) onRemoved((*found)->output);
    Release((*found)->output);
    entries.erase(found);
    ++changes;
    return true;
}

// The pointers lead into the entries: adding outputs leaves them valid, removing one ends its own.
std::vector<const WaylandOutput*> WaylandOutputs::Ready() const {
    std::vector<const WaylandOutput*> ready;
    for (const auto& entry : entries)
        if (entry->output.ready) ready.push_back(&entry->output);
    return ready;
}

// Also finds outputs that are not ready yet, whose place may still be incomplete; check `ready`
// where that matters.
const WaylandOutput* WaylandOutputs::Find(wl_output* output) const {
    for (const auto& entry : entries)
        if (entry->output.output == output) return &entry->output;
    return nullptr;
}

std::vector<RECT> WaylandOutputs::ScreenRects() const {
    std::vector<RECT> logical;
    for (const WaylandOutput* output : Ready()) logical.push_back(output->Logical());
    // The qualifier is needed, as the bare name would find this member instead of the free
    // function. The order is kept so that an index here can be used with Ready().
    return wayland::ScreenRects(logical);
}

void WaylandOutputs::OnGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y,
                                std::int32_t widthMm, std::int32_t heightMm, std::int32_t,
                                const char*, const char*, std::int32_t transform) {
    WaylandOutput& output = static_cast<Entry*>(data)->output;
    // xdg-output's position, where there is one, is the one to believe.
    if (output.xdgOutput == nullptr) {
        output.x = x;
        output.y = y;
    }
    output.millimetresWide = widthMm;
    output.millimetresHigh = heightMm;
    // Needed by Logical() when the size has to be worked out from the mode.
    output.transform = transform;
}

// An output may list modes it is not using; taking those would leave the size of whichever came
// last. The size is in pixels before scale and transform.
void WaylandOutputs::OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                            std::int32_t height, std::int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    WaylandOutput& output = static_cast<Entry*>(data)->output;
    output.modeWidth = width;
    output.modeHeight = height;
}

// Runs at every closing "done", not just the first, so onReady also reports later changes. The
// counter goes up first, so a handler that reads Changes() sees the new value; it goes up even if
// the values turn out the same.
void WaylandOutputs::Ready(Entry& entry) {
    entry.output.ready = true;
    ++changes;
    if (onReady) onReady(entry.output);
}

void WaylandOutputs::OnDone(void* data, wl_output*) {
    auto* entry = static_cast<Entry*>(data);
    // With xdg-output the place is complete only at its own "done".
    if (entry->output.xdgOutput == nullptr) entry->owner->Ready(*entry);
}

// Replaces any position from wl_output; OnGeometry leaves these two fields alone once xdg-output
// is there.
void WaylandOutputs::OnLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x,
                                       std::int32_t y) {
    WaylandOutput& output = static_cast<Entry*>(data)->output;
    output.x = x;
    output.y = y;
}

void WaylandOutputs::OnLogicalSize(void* data, zxdg_output_v1*, std::int32_t width,
                                   std::int32_t height) {
    WaylandOutput& output = static_cast<Entry*>(data)->output;
    output.logicalWidth = width;
    output.logicalHeight = height;
}

void WaylandOutputs::OnXdgDone(void* data, zxdg_output_v1*) {
    auto* entry = static_cast<Entry*>(data);
    entry->owner->Ready(*entry);
}

// Unused, but the listener needs an entry for it: libwayland aborts when an event arrives for a
// null handler. The same holds for the other empty handlers below.
void WaylandOutputs::OnXdgName(void*, zxdg_output_v1*, const char*) {}

void WaylandOutputs::OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

// Stored as received; Logical() does the clamping.
void WaylandOutputs::OnScale(void* data, wl_output*, std::int32_t factor) {
    static_cast<Entry*>(data)->output.scale = factor;
}

void WaylandOutputs::OnName(void*, wl_output*, const char*) {}

void WaylandOutputs::OnDescription(void*, wl_output*, const char*) {}

}  // namespace platform::wayland

namespace platform::wayland {

// One answer is enough. Destroying the object gives the output's control back to other clients,
// and clearing the pointer lets SamplePower ask again. Any mode but off counts as powered.
void WaylandOutputs::OnPowerMode(void* data, zwlr_output_power_v1* power, std::uint32_t mode) {
    WaylandOutput& output = static_cast<Entry*>(data)->output;
    output.poweredOff = mode == ZWLR_OUTPUT_POWER_V1_MODE_OFF;
    zwlr_output_power_v1_destroy(power);
    output.power = nullptr;
}

// The output cannot say, or another client holds its control just now: the last answer stands
// until the next sample, and frame callbacks tell meanwhile.
void WaylandOutputs::OnPowerFailed(void* data, zwlr_output_power_v1* power) {
    WaylandOutput& output = static_cast<Entry*>(data)->output;
    // Without this the pointer would stay set and SamplePower would skip the output from then on.
    // `poweredOff` is left untouched on purpose.
    zwlr_output_power_v1_destroy(power);
    output.power = nullptr;
}

void WaylandOutputs::OnBrightness(void*, zwlr_output_power_v1*, std::uint32_t) {}

}  // namespace platform::wayland
