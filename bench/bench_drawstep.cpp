// DrawStep into a 1920x1080 memory DC for each colour system (a 4-rule Linear IFS of equal
// weights), against a bare loop of the same arithmetic storing into a plain array: the ratio is
// what Iterate's point buffer, the per-point colour and SetPixel's device context cost.
//   bench_drawstep [benchmark options]
//   bench_drawstep --batches KIND N   runs only N batches of Solid, Shade, Intensity or Reference
//                                     (for instruction counts: callgrind two values of N)
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/IFSRandom.h"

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

// The first seed from 1 whose 4-rule Linear IFS stays bounded: a picture, not a point at the
// escape limit.
void MakePicture(GuiIFSFractal& fractal, IFSColourSystem colourSystem) {
    for (unsigned seed = 1;; ++seed) {
        IFSSeedRandom(seed);
        fractal.NewRandom(Linear, 4, 4, 128, colourSystem);
        fractal.FitRange(10000);
        if (fractal.xMax - fractal.xMin < 100 && fractal.yMax - fractal.yMin < 100) break;
    }
    fractal.PrepareDisplay(NULL, kWidth, kHeight, 0, 0);
}

class MemoryDc {
public:
    MemoryDc() {
        dc = CreateCompatibleDC(NULL);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        previous = SelectObject(dc, bitmap);
    }
    ~MemoryDc() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC Dc() const { return dc; }

private:
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

// The engine's arithmetic written flat: one batch is a random start, 20 warm-up steps and 100
// plotted steps of generator, branch-free rule choice, Linear map and clamping; then the same
// pixel mapping and a plain store.
struct Reference {
    struct Rule {
        double weight, a, b, c, d, e, f;
    };
    std::vector<Rule> rules;
    double totalWeight = 0;
    double limit = 0;
    guiifs::PixelMapping mapping;
    std::uint32_t colour = 0;
    std::vector<std::uint32_t> pixels;

    explicit Reference(const GuiIFSFractal& fractal)
        : limit(fractal.limit),
          mapping(fractal.xMin, fractal.yMin, fractal.xMax, fractal.yMax, fractal.xScale,
                  fractal.yScale, fractal.xCentre, fractal.yCentre, fractal.width, fractal.height),
          colour(RGB(fractal.solidColour.red, fractal.solidColour.green, fractal.solidColour.blue)),
          pixels(static_cast<std::size_t>(kWidth) * kHeight) {
        for (int i = 0; i < fractal.ruleCount; ++i) {
            const IFSRule& r = fractal.rules[i];
            rules.push_back({r.weight, r.a, r.b, r.c, r.d, r.e, r.f});
            totalWeight += r.weight;
        }
    }

    void Batch() {
        std::uint32_t state = ifsRandomState;
        state = IFSNextRandomState(state);
        double x = IFSRandomValue(state) * IFSUnitScale;
        state = IFSNextRandomState(state);
        double y = IFSRandomValue(state) * IFSUnitScale;
        const Rule* r = rules.data();
        const int count = static_cast<int>(rules.size());
        auto step = [&] {
            state = IFSNextRandomState(state);
            double t = IFSRandomValue(state) * IFSUnitScale * totalWeight;
            int chosen = 0, pending = 1;
            for (int i = 0; i < count - 1; ++i) {
                t -= r[i].weight;
                pending &= !(t <= 0.0);
                chosen += pending;
            }
            const Rule& rule = r[chosen];
            const double nx = rule.a * x + rule.b * y + rule.c;
            const double ny = rule.d * x + rule.e * y + rule.f;
            x = nx;
            y = ny;
        };
        for (int i = 0; i < 20; ++i) step();
        for (int i = 0; i < GuiIFSFractal::batchSize; ++i) {
            step();
            if (!(x >= -limit && x <= limit && y >= -limit && y <= limit)) break;
            const double u = mapping.U(x);
            const double v = mapping.V(y);
            if (!mapping.Inside(u, v)) continue;
            pixels[static_cast<std::size_t>(mapping.Py(v)) * kWidth + mapping.Px(u)] = colour;
        }
        ifsRandomState = state;
    }
};

void DrawStep(benchmark::State& state) {
    GuiIFSFractal fractal;
    MakePicture(fractal, static_cast<IFSColourSystem>(state.range(0)));
    MemoryDc canvas;
    for (auto _ : state) fractal.DrawStep(canvas.Dc());
    state.SetItemsProcessed(state.iterations() * GuiIFSFractal::batchSize);
}
BENCHMARK(DrawStep)->ArgName("colourSystem")->Arg(Solid)->Arg(Shade)->Arg(Intensity);

void ReferenceLoop(benchmark::State& state) {
    GuiIFSFractal fractal;
    MakePicture(fractal, Solid);
    Reference reference(fractal);
    for (auto _ : state) {
        reference.Batch();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * GuiIFSFractal::batchSize);
}
BENCHMARK(ReferenceLoop);

int RunBatches(const std::string& kind, long batches) {
    if (kind == "Reference") {
        GuiIFSFractal fractal;
        MakePicture(fractal, Solid);
        Reference reference(fractal);
        for (long i = 0; i < batches; ++i) reference.Batch();
        return reference.pixels[reference.pixels.size() / 2] == 1 ? 1 : 0;
    }
    const IFSColourSystem colourSystem = kind == "Shade"       ? Shade
                                         : kind == "Intensity" ? Intensity
                                                               : Solid;
    GuiIFSFractal fractal;
    MakePicture(fractal, colourSystem);
    MemoryDc canvas;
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
