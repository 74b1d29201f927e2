// A one-line progress bar on a terminal for renders that take a while: it appears only after
// half a second, redraws at most ten times a second and stays silent when disabled.
#ifndef NIMBOLUX_TOOLS_PROGRESSBAR_H
#define NIMBOLUX_TOOLS_PROGRESSBAR_H

#include <chrono>
#include <cstdint>
#include <ostream>

namespace tools {

class ProgressBar {
public:
    // `delay`: how long a render runs before the bar appears.
    ProgressBar(std::ostream& err, bool enabled,
                std::chrono::milliseconds delay = std::chrono::milliseconds(500));
    void Update(std::int64_t done, std::int64_t total);
    // Completes the line if the bar was shown.
    void Finish();

private:
    void Draw(std::int64_t done, std::int64_t total);

    using Clock = std::chrono::steady_clock;
    std::ostream& err;
    bool enabled;
    std::chrono::milliseconds delay;
    bool shown = false;
    Clock::time_point start;
    Clock::time_point lastDrawn;
    std::int64_t lastDone = 0;
    std::int64_t lastTotal = 0;
};

}  // namespace tools

#endif
