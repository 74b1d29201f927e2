// The defined order of a threaded render's points: batch b (batchSize points, as the drawing
// step draws them) is the orbit whose generator state starts b * drawsPerBatch draws after the
// render's first state. drawsPerBatch is what a batch draws when its orbit runs to the end, so
// the batches of an IFS whose orbits never escape follow each other in the saver's one stream
// exactly; an escaping orbit draws less, and the next batch still starts at its own place. Each
// batch's state follows from the first by a jump, so any thread may draw any batch.
#ifndef NIMBOLUX_RENDER_BATCHORDER_H
#define NIMBOLUX_RENDER_BATCHORDER_H

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"

#include <algorithm>
#include <cstdint>

namespace render {

class BatchOrder {
public:
    BatchOrder(const IFSFractal& fractal, std::int32_t batchSize, std::uint32_t firstState)
        : first(firstState),
          drawsPerBatch(DrawsPerBatch(fractal, batchSize)),
          toNextBatch(drawsPerBatch) {}

    // Start point (two draws), start colour (three for Shade), warm-up and one draw per point.
    static std::uint64_t DrawsPerBatch(const IFSFractal& fractal, std::int32_t batchSize) {
        return 2u + (fractal.colourSystem == Shade ? 3u : 0u) +
               static_cast<std::uint64_t>(std::max(fractal.warmUp, 0)) +
               static_cast<std::uint64_t>(std::max(batchSize, 0));
    }

    std::uint32_t StateOf(std::uint64_t batch) const {
        return IFSRandomJump(batch * drawsPerBatch).Apply(first);
    }
    std::uint32_t NextAfter(std::uint32_t batchState) const {
        return toNextBatch.Apply(batchState);
    }

private:
    std::uint32_t first;
    std::uint64_t drawsPerBatch;
    IFSRandomJump toNextBatch;
};

}  // namespace render

#endif
