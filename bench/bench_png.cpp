// PNG encoding of rendered pictures (the 4-rule Linear IFS, 10 million points, on all cores) at
// 1920x1080 and 3840x2160: libpng at its defaults (every row filter tried, level 6), as the
// writer once encoded, against the writer's `fast` (no filter, Z_RLE) and `small` (no filter,
// level 9). Each reports milliseconds per picture and the file's bytes.
//   bench_png [benchmark options]
//   bench_png --file PICTURE.png   one `fast` encoding of that picture's pixels: "MS BYTES"
#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "bench/EngineReference.h"
#include "gdi/Png.h"
#include "render/Renderer.h"
#include "render/ThreadedRenderer.h"

#include <windows.h>

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

enum Encoder { LibpngDefaults, Fast, Small };

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// A picture drawn once per size and kept for every benchmark of that size.
render::MemoryBitmap& Picture(int width, int height) {
    static std::unique_ptr<render::MemoryBitmap> pictures[2];
    std::unique_ptr<render::MemoryBitmap>& picture = pictures[width > 1920 ? 1 : 0];
    if (!picture) {
        picture = std::make_unique<render::MemoryBitmap>(width, height);
        GuiIFSFractal fractal;
        static_cast<IFSFractal&>(fractal) = FourRuleIFS(Linear, true);
        fractal.colourSystem = Solid;
        fractal.solidColour = {255, 160, 32};
        IFSSeedRandom(1);
        fractal.FitRange(10000);
        std::string error;
        render::RenderFractalThreaded(fractal, *picture, 10'000'000,
                                      static_cast<int>(std::thread::hardware_concurrency()), {},
                                      error);
    }
    return *picture;
}

// The picture's rows as 8-bit RGB, taken once so that the defaults encoder pays nothing for them.
const std::vector<png_byte>& RowsOf(render::MemoryBitmap& picture) {
    static std::vector<png_byte> rows[2];
    std::vector<png_byte>& bytes = rows[picture.Width() > 1920 ? 1 : 0];
    if (bytes.empty()) {
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const COLORREF pixel = GetPixel(picture.Dc(), x, y);
                bytes.insert(bytes.end(), {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
            }
        }
    }
    return bytes;
}

// libpng with nothing chosen: the adaptive filter over all five row filters and zlib's level 6.
bool EncodeWithDefaults(render::MemoryBitmap& picture, const std::string& path) {
    const int width = picture.Width(), height = picture.Height();
    const std::vector<png_byte>& rows = RowsOf(picture);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rows[static_cast<std::size_t>(y) * width * 3]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool Encode(Encoder encoder, render::MemoryBitmap& picture, const std::string& path) {
    if (encoder == LibpngDefaults) return EncodeWithDefaults(picture, path);
    platform::PngOptions options;
    options.compression =
        encoder == Small ? platform::PngCompression::Small : platform::PngCompression::Fast;
    return platform::WritePng(picture.Dc(), path, nullptr, options);
}

void EncodePicture(benchmark::State& state) {
    const auto encoder = static_cast<Encoder>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    render::MemoryBitmap& picture = Picture(height * 16 / 9, height);
    RowsOf(picture);
    const std::string path = ScratchFile("bench_png.png");
    for (auto _ : state) {
        if (!Encode(encoder, picture, path)) state.SkipWithError("cannot write the PNG");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(EncodePicture)
    ->ArgNames({"encoder", "height"})
    ->ArgsProduct({{LibpngDefaults, Fast, Small}, {1080, 2160}})
    ->Unit(benchmark::kMillisecond);

// The pixels of an 8-bit RGB PNG in a bitmap of its size; false when it cannot be read.
bool ReadPicture(const char* path, std::unique_ptr<render::MemoryBitmap>& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    picture = std::make_unique<render::MemoryBitmap>(width, height);
    if (!picture->Ready()) return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const png_byte* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            SetPixel(picture->Dc(), x, y, RGB(p[0], p[1], p[2]));
        }
    }
    return true;
}

int EncodeFile(const char* path) {
    std::unique_ptr<render::MemoryBitmap> picture;
    if (!ReadPicture(path, picture)) {
        std::fprintf(stderr, "bench_png: %s: cannot read the picture\n", path);
        return 1;
    }
    const std::string out = ScratchFile("bench_png_file.png");
    const auto start = std::chrono::steady_clock::now();
    const bool written = Encode(Fast, *picture, out);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!written) return 1;
    std::printf("%.1f %ju\n", took.count(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(out)));
    std::filesystem::remove(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("NIMBOLUX_BACKEND", "headless", 0);
    if (argc == 3 && std::strcmp(argv[1], "--file") == 0) return EncodeFile(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
