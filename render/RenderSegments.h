// How a threaded render's batches are shared out: cut into runs of consecutive batches, which the
// threads take in order, each run drawn in its batches' order by one thread. Later runs hold
// later batches, so a run's number orders the points of different threads. The runs shrink
// towards the end, each about what is left divided by twice the threads, so the threads finish
// close together however the machine schedules them.
#ifndef NIMBOLUX_RENDER_RENDERSEGMENTS_H
#define NIMBOLUX_RENDER_RENDERSEGMENTS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

class RenderSegments {
public:
    // Runs shorter than this cost more in taking them than they share out.
    static constexpr std::int64_t kFewestBatches = 16;

    // At most `mostSegments` (at least 1) runs: the last one takes whatever is left.
    RenderSegments(std::int64_t batches, int threads, std::size_t mostSegments) {
        mostSegments = std::max<std::size_t>(mostSegments, 1);
        const std::int64_t share = 2 * static_cast<std::int64_t>(std::max(threads, 1));
        std::int64_t begin = 0;
        starts.push_back(0);
        while (begin < batches) {
            const std::int64_t left = batches - begin;
            std::int64_t length = std::max(kFewestBatches, (left + share - 1) / share);
            if (starts.size() == mostSegments) length = left;
            begin += std::min(length, left);
            starts.push_back(begin);
        }
    }

    std::size_t Count() const { return starts.size() - 1; }
    std::int64_t Begin(std::size_t segment) const { return starts[segment]; }
    std::int64_t End(std::size_t segment) const { return starts[segment + 1]; }

private:
    std::vector<std::int64_t> starts;  // Count() + 1 bounds, from 0 to the batches
};

}  // namespace render

#endif
