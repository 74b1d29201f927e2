#include "gdi/Png.h"

#include "gdi/OutputFile.h"
#include "gdi/Surface.h"
#include "gdi/SurfaceDC.h"

#include <png.h>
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

// libpng reports errors by longjmp, so this frame holds nothing with a destructor: the caller
// owns the file, the row buffer and the failure record.
bool Encode(const Surface& surface, OutputFile& file, png_bytep row, PngFailure& failure) {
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t pixel = surface.Load(x, y);
            row[3 * x] = static_cast<png_byte>(pixel >> 16);
            row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
            row[3 * x + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

bool WritePng(const Surface& surface, const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "no file name");
    std::vector<png_byte> row;
    try {
        row.resize(static_cast<std::size_t>(surface.Width()) * 3);
    } catch (...) {
        return Fail(error, "out of memory");
    }
    std::string reason;
    std::unique_ptr<OutputFile> file = OutputFile::Open(path, reason);
    if (!file) return Fail(error, reason);
    PngFailure failure{};
    if (!Encode(surface, *file, row.data(), failure)) {
        // A failed write has a better reason than libpng's summary of it.
        if (file->WriteFailed() && !file->Commit(reason)) return Fail(error, reason);
        return Fail(error, file->Name() + ": " + failure.message);
    }
    if (!file->Commit(reason)) return Fail(error, reason);
    return true;
}

bool WritePng(HDC dc, const std::string& path, std::string* error) {
    std::shared_ptr<Surface> surface = SurfaceOfDC(dc);
    if (!surface) return Fail(error, "not a device context");
    return WritePng(*surface, path, error);
}

}  // namespace platform
