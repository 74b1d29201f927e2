#include "files/Png.h"

#include "files/OutputFile.h"
#include "files/PngDeflate.h"

#include <png.h>
#include <zlib.h>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

struct PngFailure {
    std::jmp_buf jump;
    char message[256];
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    std::longjmp(failure->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The file keeps the reason of a failed write; libpng only needs to stop.
void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
    if (!static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, length))
        png_error(png, "write failed");
}

void OnPngFlush(png_structp) {}

// Chosen by measurement on rendered fractals at 1920x1080 and 3840x2160: no row filter beats
// every filter at every level on these pictures, and run-length deflate is the fastest coding.
// The rows go unfiltered, as the filter byte PngDeflate writes says.
PngDeflateSettings Compression(PngCompression compression) {
    if (compression == PngCompression::Small) return {Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY};
    return {Z_BEST_SPEED, Z_RLE};
}

// libpng reports errors by longjmp, so this frame holds nothing with a destructor: the caller
// owns the file, the deflated blocks, the text chunks and the failure record. libpng writes the
// header and the text chunks; the pixels come deflated (PngDeflate) as IDAT chunks, one a block.
bool Encode(const PngPixels& picture, OutputFile& file, PngDeflate& pixels,
            std::vector<DeflatedBlock>& blocks, std::vector<png_text>& texts, PngFailure& failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (!png) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(failure.jump)) {
        if (!info) std::snprintf(failure.message, sizeof failure.message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &file, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()),
                 static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    static constexpr png_byte kIdat[5] = "IDAT";
    static constexpr png_byte kIend[5] = "IEND";
    for (;;) {
        if (!pixels.NextBlocks(blocks)) png_error(png, "out of memory");
        if (blocks.empty()) break;
        for (const DeflatedBlock& block : blocks)
            png_write_chunk(png, kIdat, block.bytes.data(), block.bytes.size());
    }
    png_write_chunk(png, kIend, nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// libpng's view of the text chunks; it copies them when they are set, so these point into
// `options` only until then.
bool TextChunks(const PngOptions& options, std::vector<png_text>& texts, std::string* error) {
    for (const PngText& text : options.texts) {
        if (text.keyword.empty() || text.keyword.size() > 79 ||
            text.keyword.find('\0') != std::string::npos) {
            return Fail(error,
                        "the PNG text keyword '" + text.keyword + "' is not 1 to 79 characters");
        }
        png_text chunk{};
        chunk.compression = text.compressed ? PNG_TEXT_COMPRESSION_zTXt : PNG_TEXT_COMPRESSION_NONE;
        chunk.key = const_cast<png_charp>(text.keyword.c_str());
        chunk.text = const_cast<png_charp>(text.text.c_str());
        chunk.text_length = text.text.size();
        texts.push_back(chunk);
    }
    return true;
}

}  // namespace

bool WritePng(const PngPixels& picture, const std::string& path, std::string* error,
              const PngOptions& options) {
    if (path.empty()) return Fail(error, "no file name");
    std::vector<DeflatedBlock> blocks;
    std::vector<png_text> texts;
    try {
        if (!TextChunks(options, texts, error)) return false;
    } catch (...) {
        return Fail(error, "out of memory");
    }
    std::string reason;
    std::unique_ptr<OutputFile> file = OutputFile::Open(path, reason);
    if (!file) return Fail(error, reason);
    PngFailure failure{};
    PngDeflate pixels(picture, Compression(options.compression));
    if (!Encode(picture, *file, pixels, blocks, texts, failure)) {
        // A failed write has a better reason than libpng's summary of it.
        if (file->WriteFailed() && !file->Commit(reason)) return Fail(error, reason);
        return Fail(error, file->Name() + ": " + failure.message);
    }
    if (!file->Commit(reason)) return Fail(error, reason);
    return true;
}

}  // namespace platform
