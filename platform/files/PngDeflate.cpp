#include "files/PngDeflate.h"

#include "files/PngPixels.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t kWindow = 32768;
// The longest match deflate makes.
constexpr std::size_t kLongestMatch = 258;

// Rows [first, end) as PNG scanlines: filter byte 0, then red, green, blue per pixel.
void Scanlines(const PngPixels& picture, int first, int end, unsigned char* out) {
    for (int y = first; y < end; ++y) {
        *out++ = 0;
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t pixel = picture.Load(x, y);
            *out++ = static_cast<unsigned char>(pixel >> 16);
            *out++ = static_cast<unsigned char>(pixel >> 8);
            *out++ = static_cast<unsigned char>(pixel);
        }
    }
}

// The two bytes before the deflate data, as zlib writes them for `settings`.
void ZlibHeader(PngDeflateSettings settings, unsigned char* out) {
    const unsigned levelFlags = settings.strategy >= Z_HUFFMAN_ONLY || settings.level < 2 ? 0
                                : settings.level < 6                                      ? 1
                                : settings.level == 6                                     ? 2
                                                                                          : 3;
    const unsigned method = 0x78;  // deflate, 32 KB window
    unsigned flags = levelFlags << 6;
    flags += 31 - (method << 8 | flags) % 31;
    out[0] = static_cast<unsigned char>(method);
    out[1] = static_cast<unsigned char>(flags);
}

}  // namespace

PngDeflate::PngDeflate(const PngPixels& picture, PngDeflateSettings settings)
    : picture(picture),
      settings(settings),
      blockCount((picture.Height() + kRowsPerBlock - 1) / kRowsPerBlock),
      threads(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u))) {}

void PngDeflate::Deflate(int block, DeflatedBlock& out) const {
    out.ok = false;
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(picture.Width());
    const int first = block * kRowsPerBlock;
    const int end = std::min(first + kRowsPerBlock, picture.Height());
    // Run-length deflate refers back one byte only, so one row before the block primes it as
    // well as the whole window would, and the bytes come out the same.
    const std::size_t window = settings.strategy == Z_RLE ? kLongestMatch : kWindow;
    const int primed = std::min<int>(first, static_cast<int>((window + rowBytes - 1) / rowBytes));
    try {
        // Buffers left uninitialised: every byte used is written first.
        const std::size_t rawSize = static_cast<std::size_t>(end - first + primed) * rowBytes;
        const std::unique_ptr<unsigned char[]> raw(new unsigned char[rawSize]);
        Scanlines(picture, first - primed, end, raw.get());
        const std::size_t primedBytes = static_cast<std::size_t>(primed) * rowBytes;
        unsigned char* rows = raw.get() + primedBytes;
        out.rawLength = rawSize - primedBytes;
        out.adler = adler32(adler32(0, nullptr, 0), rows, static_cast<uInt>(out.rawLength));

        z_stream stream{};
        if (deflateInit2(&stream, settings.level, Z_DEFLATED, -15, 8, settings.strategy) != Z_OK)
            return;
        const std::size_t dictionary = std::min(primedBytes, window);
        if (dictionary > 0)
            deflateSetDictionary(&stream, rows - dictionary, static_cast<uInt>(dictionary));
        const std::size_t header = first == 0 ? 2 : 0;
        // The bound of a whole stream, and room for the flush's empty block and the checksum.
        const std::size_t bound =
            header + deflateBound(&stream, static_cast<uLong>(out.rawLength)) + 16;
        const std::unique_ptr<unsigned char[]> deflated(new unsigned char[bound]);
        if (header) ZlibHeader(settings, deflated.get());
        stream.next_in = rows;
        stream.avail_in = static_cast<uInt>(out.rawLength);
        stream.next_out = deflated.get() + header;
        stream.avail_out = static_cast<uInt>(bound - header);
        const bool last = end == picture.Height();
        const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        out.ok = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0;
        out.bytes.assign(deflated.get(), deflated.get() + header + stream.total_out);
        deflateEnd(&stream);
    } catch (...) {
        out.ok = false;
    }
}

bool PngDeflate::NextBlocks(std::vector<DeflatedBlock>& blocks) {
    try {
        return TakeBlocks(blocks);
    } catch (...) {
        return false;
    }
}

bool PngDeflate::TakeBlocks(std::vector<DeflatedBlock>& blocks) {
    // A round of a few blocks per thread, taken one by one, so that no thread waits long for the
    // slowest while what is held stays a few blocks per thread.
    const int count = std::min(kBlocksPerThread * threads, blockCount - nextBlock);
    blocks.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0) return true;
    const int first = nextBlock;
    nextBlock += count;
    std::atomic<int> next{0};
    const auto work = [this, first, count, &next, &blocks] {
        for (int i = next++; i < count; i = next++)
            Deflate(first + i, blocks[static_cast<std::size_t>(i)]);
    };
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < std::min(threads, count); ++i) helpers.emplace_back(work);
    } catch (...) {
        // Without another thread this one deflates what is left.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    for (DeflatedBlock& block : blocks) {
        if (!block.ok) return false;
        adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.rawLength));
    }
    if (nextBlock == blockCount) {
        std::vector<unsigned char>& bytes = blocks.back().bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(adler >> shift));
    }
    return true;
}

}  // namespace platform
