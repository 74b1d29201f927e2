/*
 * Holds at most one repeating key and the tick its next repeat is due; Pressed sets both, and Due
 * moves the tick on.
 */
#include "backend/wayland/KeyRepeat.h"

#include <algorithm>

namespace platform::wayland {

void KeyRepeat::SetRate(int perSecond, int delay) {
    enabled = perSecond > 0;
    // 25 a second gives 40 ms; rates above 1000 would divide to 0, so 1 is the least.
    if (enabled) intervalMs = std::max(1, 1000 / perSecond);
    delayMs = std::max(0, delay);
    if (!enabled) held.reset();
}

void KeyRepeat::Pressed(std::uint32_t key, bool repeats, DWORD now) {
    if (!enabled || !repeats) {
        held.reset();
        return;
    }
    held = key;
    next = now + static_cast<DWORD>(delayMs);
}

void KeyRepeat::Released(std::uint32_t key) {
    if (held == key) held.reset();
}

std::optional<std::uint32_t> KeyRepeat::Due(DWORD now) {
    // Signed difference of tick counts: right across the counter's wrap.
    if (!held || static_cast<std::int32_t>(now - next) < 0) return std::nullopt;
    next += static_cast<DWORD>(intervalMs);
    // With 40 ms and a repeat due at 600, a look at 610 sets 640; one at 700 finds 640 past too
    // and sets 740.
    if (static_cast<std::int32_t>(now - next) >= 0) next = now + static_cast<DWORD>(intervalMs);
    return held;
}

DWORD KeyRepeat::Until(DWORD now) const {
    if (!held) return INFINITE;
    const auto left = static_cast<std::int32_t>(next - now);
    return left <= 0 ? 0 : static_cast<DWORD>(left);
}

}  // namespace platform::wayland
