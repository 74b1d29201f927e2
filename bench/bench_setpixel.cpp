
// SetPixel through a real device context, in nanoseconds per call: RGB on a true-colour DC,
// PALETTEINDEX on a palette display's window DC with the realised colour cube, RGB on that
// palette DC, and a bare store into an array of the same size as the reference.
#include "backend/headless/Headless.h"
#include "gdi/SurfaceDC.h"
#include "pixels/Surface.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPoints = 4096;

// Points scattered over the whole bitmap (the stores miss the cache, as a fractal's do), or
// within one 64x64 tile (what the call itself costs).
struct Points {
    std::vector<int> x, y;
    explicit Points(int mask) {
        std::uint32_t state = 12345;
        for (int i = 0; i < kPoints; ++i) {
            state = state * 1664525u + 1013904223u;
            x.push_back(static_cast<int>((state >> 8) % kWidth) & mask);
            state = state * 1664525u + 1013904223u;
            y.push_back(static_cast<int>((state >> 8) % kHeight) & mask);
        }
    }
};

bool scattered = true;

const Points& ThePoints() {
    static const Points wide(~0);
    static const Points local(63);
    return scattered ? wide : local;
}

void BareStore(benchmark::State& state) {
    scattered = state.range(0) != 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    const Points& p = ThePoints();
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i) {
            pixels[static_cast<std::size_t>(p.y[i]) * kWidth + p.x[i]] = 0x00FF8000u + i;
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BareStore)->ArgName("scattered")->Arg(0)->Arg(1);

void SetPixelRgbMemoryDc(benchmark::State& state) {
    scattered = state.range(0) != 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const Points& p = ThePoints();
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i)
            benchmark::DoNotOptimize(SetPixel(dc, p.x[i], p.y[i], RGB(255, 128, i)));
    state.SetItemsProcessed(state.iterations() * kPoints);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(SetPixelRgbMemoryDc)->ArgName("scattered")->Arg(0)->Arg(1);

// A window DC on an 8-bit headless screen with the drawing loop's palette selected.
class PaletteWindow {
public:
    PaletteWindow() {
        platform::ScreenInfo screen;
        screen.width = kWidth;
        screen.height = kHeight;
        screen.bitsPerPixel = 8;
        platform::headless::Reconfigure(screen);
        surface = std::make_shared<platform::Surface>(kWidth, kHeight);
        dc = platform::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
        std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 236 * sizeof(PALETTEENTRY));
        auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
        description->palVersion = 0x300;
        description->palNumEntries = 236;
        GetSystemPaletteEntries(dc, 0, 20, description->palPalEntry);
        for (int n = 0; n < 216; ++n)
            description->palPalEntry[20 + n] =
                PALETTEENTRY{static_cast<BYTE>(51 * (n / 36)), static_cast<BYTE>(51 * (n / 6 % 6)),
                             static_cast<BYTE>(51 * (n % 6)), PC_NOCOLLAPSE};
        palette = CreatePalette(description);
        previous = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    ~PaletteWindow() {
        SelectPalette(dc, previous, FALSE);
        DeleteObject(palette);
        platform::ReleaseSurfaceDC(dc);
    }
    HDC dc = nullptr;

private:
    std::shared_ptr<platform::Surface> surface;
    HPALETTE palette = nullptr;
    HPALETTE previous = nullptr;
};

void SetPixelPaletteIndex(benchmark::State& state) {
    scattered = state.range(0) != 0;
    PaletteWindow window;
    const Points& p = ThePoints();
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i)
            benchmark::DoNotOptimize(
                SetPixel(window.dc, p.x[i], p.y[i], PALETTEINDEX(20 + i % 216)));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(SetPixelPaletteIndex)->ArgName("scattered")->Arg(0)->Arg(1);

// RGB on a palette device: the nearest system colour, cached for a run of the same colour.
void SetPixelRgbPaletteDc(benchmark::State& state) {
    scattered = state.range(0) != 0;
    PaletteWindow window;
    const Points& p = ThePoints();
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i)
            benchmark::DoNotOptimize(
                SetPixel(window.dc, p.x[i], p.y[i], RGB(255, 128, (i / 100) * 2)));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(SetPixelRgbPaletteDc)->ArgName("scattered")->Arg(0)->Arg(1);

void SetPixelOutsideTheClip(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    for (auto _ : state)
        for (int i = 0; i < kPoints; ++i)
            benchmark::DoNotOptimize(SetPixel(dc, i + 5, -i, RGB(1, 2, 3)));
    state.SetItemsProcessed(state.iterations() * kPoints);
    DeleteDC(dc);
}
BENCHMARK(SetPixelOutsideTheClip);

}  // namespace

// The palette cases need the headless screen, whose depth the benchmark sets.
int main(int argc, char** argv) {
    setenv("NIMBOLUX_BACKEND", "headless", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
