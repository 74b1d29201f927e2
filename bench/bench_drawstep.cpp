// DrawStep into a 1920x1080 memory DC for each colour system (a 4-rule Linear IFS of equal
// weights), against the limit loop (LimitLoop.h: the same algorithm as one tight pass with a
// plain store into an array): the ratio is what the layers and SetPixel cost.
//   bench_drawstep [benchmark options]
//   bench_drawstep --batches KIND N   runs only N batches of Solid, Shade, Intensity (each also
//                                     as SolidLent and so on, ShadeOffScreen and ShadePalette)
//                                     or Reference
//                                     (for instruction counts: callgrind two values of N)
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/IFSRandom.h"
#include "bench/EngineReference.h"
#include "bench/LimitLoop.h"
#include "render/Renderer.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Where the saver's colour cube starts on a palette screen: after the 10 reserved colours.
constexpr int kCubeBase = 10;

// The engine benchmarks' 4-rule Linear IFS of equal weights (bounded orbits), fitted and
// prepared for the whole DC. Shade gets a colour and blend per rule.
void MakePicture(GuiIFSFractal& fractal, IFSColourSystem colourSystem) {
    static_cast<IFSFractal&>(fractal) = FourRuleIFS(Linear, true);
    fractal.colourSystem = colourSystem;
    fractal.solidColour = {255, 160, 32};
    const double colours[4][4] = {
        {1, 0.5, 0, 0.5}, {0, 0.75, 1, 0.25}, {0.5, 1, 0.25, 0.5}, {1, 1, 1, 0.125}};
    for (int i = 0; i < fractal.ruleCount; ++i) {
        fractal.rules[i].red = colours[i][0];
        fractal.rules[i].green = colours[i][1];
        fractal.rules[i].blue = colours[i][2];
        fractal.rules[i].blend = colours[i][3];
    }
    IFSSeedRandom(1);
    fractal.FitRange(10000);
    fractal.PrepareDisplay(NULL, kWidth, kHeight, 0, 0);
}

// With SetPixel on every pixel that changes, as the saver plots into its window.
void DrawStep(benchmark::State& state) {
    GuiIFSFractal fractal;
    MakePicture(fractal, static_cast<IFSColourSystem>(state.range(0)));
    render::MemoryBitmap canvas(kWidth, kHeight);
    for (auto _ : state) fractal.DrawStep(canvas.Dc());
    state.SetItemsProcessed(state.iterations() * GuiIFSFractal::batchSize);
}
BENCHMARK(DrawStep)->ArgName("colourSystem")->Arg(Solid)->Arg(Shade)->Arg(Intensity);

// With the DIB section's pixels lent, as the tool's serial render plots; and also keeping the
// box of the pixels touched, as the saver draws a Shade screen off screen.
void DrawStepLent(benchmark::State& state) {
    GuiIFSFractal fractal;
    MakePicture(fractal, static_cast<IFSColourSystem>(state.range(0)));
    render::MemoryBitmap canvas(kWidth, kHeight);
    fractal.lentPixels = canvas.Lend();
    guiifs::TouchedBands touched(kWidth, kHeight);
    if (state.range(1)) fractal.lentPixels.Track(&touched);
    for (auto _ : state) fractal.DrawStep(canvas.Dc());
    state.SetItemsProcessed(state.iterations() * GuiIFSFractal::batchSize);
}
BENCHMARK(DrawStepLent)
    ->ArgNames({"colourSystem", "offScreen"})
    ->Args({Solid, 0})
    ->Args({Shade, 0})
    ->Args({Intensity, 0})
    ->Args({Shade, 1});

// Solid with the drawing loop's bitmap of plotted pixels lent, as once a picture has its
// MinPoints: against DrawStep/colourSystem:0 it is what watching for a still picture costs.
void DrawStepMarked(benchmark::State& state) {
    GuiIFSFractal fractal;
    MakePicture(fractal, Solid);
    std::vector<std::uint64_t> marks((static_cast<std::size_t>(kWidth) * kHeight + 63) / 64);
    fractal.plottedPixels = marks.data();
    render::MemoryBitmap canvas(kWidth, kHeight);
    for (auto _ : state) fractal.DrawStep(canvas.Dc());
    state.SetItemsProcessed(state.iterations() * GuiIFSFractal::batchSize);
}
BENCHMARK(DrawStepMarked);

// What a frame of an off-screen Shade screen costs to show at most: the whole area copied with
// BitBlt, here into another memory DC.
void CopyFrame(benchmark::State& state) {
    render::MemoryBitmap from(kWidth, kHeight), to(kWidth, kHeight);
    for (auto _ : state) BitBlt(to.Dc(), 0, 0, kWidth, kHeight, from.Dc(), 0, 0, SRCCOPY);
}
BENCHMARK(CopyFrame)->Unit(benchmark::kMillisecond);

void ReferenceLoop(benchmark::State& state) {
    GuiIFSFractal fractal;
    MakePicture(fractal, Solid);
    LimitLoop reference(fractal);
    for (auto _ : state) {
        reference.Batch(GuiIFSFractal::batchSize);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * GuiIFSFractal::batchSize);
}
BENCHMARK(ReferenceLoop);

int RunBatches(const std::string& kind, long batches) {
    if (kind == "Reference") {
        GuiIFSFractal fractal;
        MakePicture(fractal, Solid);
        LimitLoop reference(fractal);
        for (long i = 0; i < batches; ++i) reference.Batch(GuiIFSFractal::batchSize);
        return reference.pixels[reference.pixels.size() / 2] == 1 ? 1 : 0;
    }
    // A kind ending in "Lent" plots into the lent pixels of the DIB section, one ending in
    // "OffScreen" also keeps the box it touched, as the saver's Shade screens do, and one ending
    // in "Palette" plots with SetPixel in the colour cube, as on a 256-colour screen.
    std::string system = kind;
    auto strip = [&system](const std::string& suffix) {
        if (system.size() <= suffix.size() || !system.ends_with(suffix)) return false;
        system.resize(system.size() - suffix.size());
        return true;
    };
    const bool offScreen = strip("OffScreen");
    const bool palette = !offScreen && strip("Palette");
    const bool lending = offScreen || strip("Lent");
    const IFSColourSystem colourSystem = system == "Shade"       ? Shade
                                         : system == "Intensity" ? Intensity
                                                                 : Solid;
    GuiIFSFractal fractal;
    MakePicture(fractal, colourSystem);
    render::MemoryBitmap canvas = palette ? render::MemoryBitmap(kWidth, kHeight, kCubeBase)
                                          : render::MemoryBitmap(kWidth, kHeight);
    if (palette) fractal.paletteBase = canvas.PaletteBase();
    guiifs::TouchedBands touched(kWidth, kHeight);
    if (lending) fractal.lentPixels = canvas.Lend();
    if (offScreen) fractal.lentPixels.Track(&touched);
    for (long i = 0; i < batches; ++i) fractal.DrawStep(canvas.Dc());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("NIMBOLUX_BACKEND", "headless", 0);
    if (argc == 4 && std::strcmp(argv[1], "--batches") == 0) {
        return RunBatches(argv[2], std::atol(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
