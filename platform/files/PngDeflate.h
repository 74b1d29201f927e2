// The pixels of a PNG as one zlib stream, deflated on several threads: the rows are cut into
// blocks of a fixed number of rows, each block deflated on its own (primed with the 32 KB of rows
// before it, as one stream would see them) and ended on a byte boundary, so that the blocks join
// into one stream. The cut does not depend on the number of threads: the bytes are the same for
// any number of them.
#ifndef NIMBOLUX_PLATFORM_FILES_PNGDEFLATE_H
#define NIMBOLUX_PLATFORM_FILES_PNGDEFLATE_H

#include "files/PngPixels.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PngDeflateSettings {
    int level;
    int strategy;
};

// One block's share of the stream: the zlib header before the first, the checksum after the
// last.
struct DeflatedBlock {
    std::vector<unsigned char> bytes;
    unsigned long adler = 1;
    std::size_t rawLength = 0;
    bool ok = false;
};

class PngDeflate {
public:
    PngDeflate(const PngPixels& picture, PngDeflateSettings settings);

    // Deflates the next blocks, a few per thread; empty when all were taken. False when a block
    // could not be deflated (out of memory).
    bool NextBlocks(std::vector<DeflatedBlock>& blocks);

    static constexpr int kRowsPerBlock = 32;
    static constexpr int kBlocksPerThread = 4;

private:
    bool TakeBlocks(std::vector<DeflatedBlock>& blocks);
    void Deflate(int block, DeflatedBlock& out) const;

    PngPixels picture;
    PngDeflateSettings settings;
    int blockCount;
    int threads;
    int nextBlock = 0;
    unsigned long adler = 1;  // of the rows of the blocks taken so far
};

}  // namespace platform

#endif
