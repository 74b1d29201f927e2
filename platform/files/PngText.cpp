/*
 * Checks the signature of a file, then lets libpng walk the whole picture while the texts are
 * copied out. ReadPngTexts owns what must outlive a libpng error: the file, the row buffer and the
 * ReadFailure. Decode jumps back to its own setjmp on such an error, frees the libpng structures
 * and returns false, and ReadPngTexts turns the stored message into the caller's error.
 */
#include "files/PngText.h"

#include <png.h>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {
namespace {

struct ReadFailure {
    std::jmp_buf jump;
    char message[256];
};

// Must not return, since libpng cannot go on after an error; the message is copied first, cut to
// 255 characters if longer.
void OnReadError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<ReadFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    std::longjmp(failure->jump, 1);
}

void OnReadWarning(png_structp, png_const_charp) {}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void CollectTexts(png_structp png, png_infop info, std::vector<PngText>& texts) {
    png_textp chunks = nullptr;
    const int count = png_get_text(png, info, &chunks, nullptr);
    for (int i = 0; i < count; ++i) {
        const png_text& chunk = chunks[i];
        // libpng keeps the length of an iTXt text in a field of its own; the iTXt constants (1 and
        // 2) lie above those of tEXt and zTXt (-1 and 0), so one comparison picks the field.
        const std::size_t length =
            chunk.compression >= PNG_ITXT_COMPRESSION_NONE ? chunk.itxt_length : chunk.text_length;
        texts.push_back({chunk.key ? chunk.key : "",
                         chunk.text ? std::string(chunk.text, length) : std::string(),
                         chunk.compression == PNG_TEXT_COMPRESSION_zTXt ||
                             chunk.compression == PNG_ITXT_COMPRESSION_zTXt});
    }
}

// libpng reports errors by longjmp: nothing here has a destructor that must run. The text
// chunks before the pixels are taken, then the rows are read into `row` one by one (which checks
// them) and the chunks after them are taken too.
bool Decode(std::FILE* file, std::vector<PngText>& texts, std::vector<png_byte>& row,
            ReadFailure& failure) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnReadError, OnReadWarning);
    if (!png) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = info ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 at first and 1 after an error, which leads into this cleanup. The three
    // pointers are assigned before it and unchanged while reading, so they still hold their values
    // after the jump.
    if (!endInfo || setjmp(failure.jump)) {
        if (!endInfo) std::snprintf(failure.message, sizeof failure.message, "out of memory");
        png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    CollectTexts(png, info, texts);
    const png_uint_32 height = png_get_image_height(png, info);
    // 1 for a plain picture, 7 for an interlaced one, whose rows are all gone through once per
    // pass.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // png_read_row is not told the buffer's size, so this test is what keeps a wide row from
    // running past its end.
    if (png_get_rowbytes(png, info) > row.size()) png_error(png, "picture too wide");
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
    // The chunks after the pixels go to a second info structure, so the first one's texts are not
    // collected twice.
    png_read_end(png, endInfo);
    CollectTexts(png, endInfo, texts);
    png_destroy_read_struct(&png, &info, &endInfo);
    return true;
}

}  // namespace

PngTextRead ReadPngTexts(const std::string& path, std::vector<PngText>& texts, std::string& error) {
    texts.clear();
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::strerror(errno);
        return PngTextRead::NotPng;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        error = "not a PNG file";
        return PngTextRead::NotPng;
    }
    // libpng is not told that the signature was consumed and expects to read it itself.
    std::rewind(file.get());
    ReadFailure failure{};
    std::vector<png_byte> row;
    try {
        // Made before libpng runs, so no allocation throws past its frames: room for a row of
        // 65536 pixels of 16-bit RGBA.
        row.resize(std::size_t{1} << 19);
        if (Decode(file.get(), texts, row, failure)) return PngTextRead::Read;
    } catch (...) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
    }
    // Drops texts collected before the error, so a failed read hands back none.
    texts.clear();
    error = failure.message;
    return PngTextRead::Failed;
}

}  // namespace platform
