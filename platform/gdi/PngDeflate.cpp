#include "gdi/PngDeflate.h"

#include "pixels/Surface.h"

#include <zlib.h>

#include <algorithm>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t kWindow = 32768;

// Rows [first, end) as PNG scanlines: filter byte 0, then red, green, blue per pixel.
void Scanlines(const Surface& surface, int first, int end, unsigned char* out) {
    for (int y = first; y < end; ++y) {
        *out++ = 0;
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t pixel = surface.Load(x, y);
            *out++ = static_cast<unsigned char>(pixel >> 16);
            *out++ = static_cast<unsigned char>(pixel >> 8);
            *out++ = static_cast<unsigned char>(pixel);
        }
    }
}

// The two bytes before the deflate data, as zlib writes them for `settings`.
void ZlibHeader(PngDeflateSettings settings, unsigned char* out) {
    const unsigned levelFlags = settings.strategy >= Z_HUFFMAN_ONLY || settings.level < 2 ? 0
                                : settings.level < 6                                     ? 1
                                : settings.level == 6                                    ? 2
                                                                                         : 3;
    const unsigned method = 0x78;  // deflate, 32 KB window
    unsigned flags = levelFlags << 6;
    flags += 31 - (method << 8 | flags) % 31;
    out[0] = static_cast<unsigned char>(method);
    out[1] = static_cast<unsigned char>(flags);
}

}  // namespace

PngDeflate::PngDeflate(const Surface& surface, PngDeflateSettings settings)
    : surface(surface),
      settings(settings),
      blockCount((surface.Height() + kRowsPerBlock - 1) / kRowsPerBlock),
      threads(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u))) {}

void PngDeflate::Deflate(int block, DeflatedBlock& out) const {
    out.ok = false;
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(surface.Width());
    const int first = block * kRowsPerBlock;
    const int end = std::min(first + kRowsPerBlock, surface.Height());
    const int primed = std::min<int>(first, static_cast<int>((kWindow + rowBytes - 1) / rowBytes));
    try {
        std::vector<unsigned char> raw(static_cast<std::size_t>(end - first + primed) * rowBytes);
        Scanlines(surface, first - primed, end, raw.data());
        const std::size_t primedBytes = static_cast<std::size_t>(primed) * rowBytes;
        unsigned char* rows = raw.data() + primedBytes;
        out.rawLength = raw.size() - primedBytes;
        out.adler = adler32(adler32(0, nullptr, 0), rows, static_cast<uInt>(out.rawLength));

        z_stream stream{};
        if (deflateInit2(&stream, settings.level, Z_DEFLATED, -15, 8, settings.strategy) != Z_OK)
            return;
        const std::size_t dictionary = std::min(primedBytes, kWindow);
        if (dictionary > 0)
            deflateSetDictionary(&stream, rows - dictionary, static_cast<uInt>(dictionary));
        const std::size_t header = first == 0 ? 2 : 0;
        // The bound of a whole stream, and room for the flush's empty block and the checksum.
        out.bytes.resize(header + deflateBound(&stream, static_cast<uLong>(out.rawLength)) + 16);
        if (header) ZlibHeader(settings, out.bytes.data());
        stream.next_in = rows;
        stream.avail_in = static_cast<uInt>(out.rawLength);
        stream.next_out = out.bytes.data() + header;
        stream.avail_out = static_cast<uInt>(out.bytes.size() - header);
        const bool last = end == surface.Height();
        const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        out.ok = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0;
        out.bytes.resize(header + stream.total_out);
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
    const int count = std::min(threads, blockCount - nextBlock);
    blocks.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0) return true;
    const int first = nextBlock;
    nextBlock += count;
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < count; ++i)
            helpers.emplace_back([this, first, i, &blocks] {
                Deflate(first + i, blocks[static_cast<std::size_t>(i)]);
            });
    } catch (...) {
        // Without another thread this one deflates what is left.
    }
    Deflate(first, blocks[0]);
    for (std::thread& helper : helpers) helper.join();
    for (std::size_t i = helpers.size() + 1; i < blocks.size(); ++i)
        Deflate(first + static_cast<int>(i), blocks[i]);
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
