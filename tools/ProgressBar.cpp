#include "tools/ProgressBar.h"

#include <cstdio>
#include <string>

namespace tools {

namespace {

constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

std::string Millions(std::int64_t points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fM", static_cast<double>(points) / 1e6);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& err, bool enabled, std::chrono::milliseconds delay)
    : err(err), enabled(enabled), delay(delay), start(Clock::now()), lastDrawn(start) {}

void ProgressBar::Update(std::int64_t done, std::int64_t total) {
    lastDone = done;
    lastTotal = total;
    if (!enabled) return;
    const Clock::time_point now = Clock::now();
    if (now - start < delay || (shown && now - lastDrawn < kInterval)) return;
    lastDrawn = now;
    Draw(done, total);
}

void ProgressBar::Finish() {
    if (!shown) return;
    Draw(lastDone, lastTotal);
    err << '\n' << std::flush;
}

void ProgressBar::Draw(std::int64_t done, std::int64_t total) {
    shown = true;
    const double fraction = total > 0 ? static_cast<double>(done) / total : 1.0;
    const int filled = static_cast<int>(fraction * kBarWidth);
    err << "\rrendering [" << std::string(filled, '#') << std::string(kBarWidth - filled, '-')
        << "] " << static_cast<int>(fraction * 100) << "%  " << Millions(done) << " of "
        << Millions(total) << " points" << std::flush;
}

}  // namespace tools
